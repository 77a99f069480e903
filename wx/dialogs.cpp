/*
 * Builds the About dialog from nested sizers, an icon beside two texts with OK below, and blocks
 * until it is closed.
 */
#include "wx/dialogs.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/programidentity.h"
#include "wx/dialogfit.h"
#include "wx/programicon.h"

void ShowAboutDialog(wxWindow* parent) {
    // On the stack: its destructor also destroys the controls made with new below.
    wxDialog dialog(parent, wxID_ANY, kAboutTitle);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(&dialog, wxID_ANY, ProgramIconBitmap(32)), 0, wxALL, 10);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(&dialog, wxID_ANY, kAboutVersion), 0, wxBOTTOM, 6);
    texts->Add(new wxStaticText(&dialog, wxID_ANY, kAboutMaker));
    row->Add(texts, 1, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    top->Add(row, 1, wxEXPAND);
    top->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, 10);
    dialog.SetSizerAndFit(top);
    // Needs the fitted size, so it follows SetSizerAndFit.
    PlaceOnScreen(dialog);
    dialog.ShowModal();
}
