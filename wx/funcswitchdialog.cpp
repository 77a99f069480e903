/*
 * Builds a modal dialog from tables of labels and dialog-unit positions and shows the members of a
 * CFuncTionSwitch in it. The constructor creates the controls and collects the sizes that boxes
 * and buttons need, then grows those together at the end. Values flow from the core to the
 * controls: once when the dialog opens, and again after each press of the refresh button.
 */
#include "wx/funcswitchdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "wx/coretext.h"
#include "wx/dialogfit.h"

namespace {

class FuncSwitchWindow : public wxDialog {
  public:
    FuncSwitchWindow(wxWindow* parent, CFuncTionSwitch& core)
        : wxDialog(parent, wxID_ANY, CoreText(kFuncSwitchCaption)), m_core(core) {
        // Dialog units scale with the window's font, so the font is set before any position or
        // size is converted.
        UseTemplateFont(*this);
        const wxSize client = DialogSize(*this, kFuncSwitchSize.width, kFuncSwitchSize.height);
        SetClientSize(client);
        // Boxes and buttons as wide as their labels need, the template's the least.
        std::vector<wxWindow*> grown;
        // Runs parallel to grown: entry i is the size that control i needs.
        std::vector<wxSize> needed;
        const auto grow = [&](wxWindow* control, const DialogRect& at) {
            grown.push_back(control);
            needed.push_back(SizeForText(*control, DialogSize(*this, at.width, 0)));
        };
        for (const FuncSwitchBox& box : FuncSwitchBitMap) {
            m_boxes.push_back(new wxCheckBox(this, box.controlId, CoreText(box.label),
                                             Position(box.at.x, box.at.y), Size(box.at)));
            grow(m_boxes.back(), box.at);
        }
        for (const FuncSwitchField& field : FuncSwitchFields) {
            // The label ends a little left of its field, whatever its width.
            auto* label = new wxStaticText(this, wxID_ANY, CoreText(field.label),
                                           Position(field.labelX, field.labelY));
            // The label must end three dialog units before its field. If that limit is pixel 195,
            // a label at 150 that is 60 wide would end at 210, so it moves left to 135.
            const int right = Position(field.at.x, 0).x - DialogSize(*this, 3, 0).x;
            if (label->GetPosition().x + label->GetSize().x > right)
                label->Move(right - label->GetSize().x, label->GetPosition().y);
            m_fields.push_back(new wxTextCtrl(this, field.controlId, "",
                                              Position(field.at.x, field.at.y), Size(field.at)));
        }
        auto* refresh = new wxButton(this, wxID_ANY, CoreText(kFuncSwitchRefreshLabel),
                                     Position(kFuncSwitchRefreshAt.x, kFuncSwitchRefreshAt.y),
                                     Size(kFuncSwitchRefreshAt));
        refresh->SetDefault();
        grow(refresh, kFuncSwitchRefreshAt);
        refresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            m_core.OnBnClickedRefresh();
            ShowMembers();
        });
        // wxDialog itself ends the modal loop for a button with wxID_CANCEL, so no handler is
        // bound.
        grow(new wxButton(this, wxID_CANCEL, CoreText(kFuncSwitchCancelLabel),
                          Position(kFuncSwitchCancelAt.x, kFuncSwitchCancelAt.y),
                          Size(kFuncSwitchCancelAt)),
             kFuncSwitchCancelAt);
        GrowControls(*this, grown, needed, client);
        PlaceOnScreen(*this);
    }

    // The members as the controls show them; nothing is read back.
    void ShowMembers() {
        // Control i shows array entry i, so the tables must keep the order of the core's arrays
        // and be no longer than they are.
        for (size_t i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->SetValue(m_core.m_abChecked[i] != 0);
        for (size_t i = 0; i < m_fields.size(); ++i)
            m_fields[i]->ChangeValue(wxString::Format("%d", m_core.m_anField[i]));
    }

  private:
    wxPoint Position(int x, int y) { return DialogPoint(*this, x, y); }
    // The template's width; the height the theme needs, which can be more
    // than the template's on this platform.
    wxSize Size(const DialogRect& r) {
        return wxSize(DialogSize(*this, r.width, 0).x, wxDefaultCoord);
    }

    // Borrowed from DoModal's caller; the window lives on DoModal's stack and is gone before the
    // reference can dangle.
    CFuncTionSwitch& m_core;
    std::vector<wxCheckBox*> m_boxes;
    std::vector<wxTextCtrl*> m_fields;
};

}  // namespace

void WxFuncSwitchDialog::DoModal(CFuncTionSwitch& dialog) {
    FuncSwitchWindow window(m_parent, dialog);
    // Runs before ShowMembers, so the first values shown include what it sets in the members.
    dialog.OnInitDialog();
    window.ShowMembers();
    window.ShowModal();
}
