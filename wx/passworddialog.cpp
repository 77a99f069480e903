#include "wx/passworddialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "link/wipe.h"
#include "wx/coretext.h"
#include "wx/dialogfit.h"

namespace {

// The edit's text, overwritten in place before the string lets it go.
void WipeWxString(wxString& text) {
    for (auto it = text.begin(); it != text.end(); ++it) *it = wxUniChar(0);
    text.clear();
}

}  // namespace

void WxPasswordDialog::DoModal(Password& dialog) {
    wxDialog window(m_parent, wxID_ANY, "PASSWORD");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(&window, wxID_ANY, "Please Enter Password"), 0,
             wxLEFT | wxRIGHT | wxTOP, 12);
    auto* edit = new wxTextCtrl(&window, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                window.FromDIP(wxSize(370, -1)), wxTE_PASSWORD);
    edit->SetMaxLength(kPasswordMaxChars);  // a 31st character is refused while typing
    top->Add(edit, 0, wxEXPAND | wxALL, 12);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(&window, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(&window, wxID_CANCEL, "CANCEL"));
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    window.SetSizerAndFit(top);
    PlaceOnScreen(window);
    edit->SetFocus();

    if (window.ShowModal() == wxID_OK) {
        wxString typed = edit->GetValue();
        std::string bytes = ControllerBytes(typed);
        dialog.OnOK(bytes);
        WipeSecret(bytes);
        WipeWxString(typed);
    }
    // The control's own text goes with the window; leave it empty first.
    edit->ChangeValue(wxEmptyString);
}
