/*
 * Shows a CScanBlue in a modal window that lives for one DoModal call. The controls are built, the
 * rows filled in, and m_onRowsChanged is hooked up so that later changes reach the edits while the
 * dialog runs. Button clicks go to the CScanBlue; the edits' texts go back through OnBnClickedOk,
 * and a result other than wxID_OK goes to OnCancel.
 */
#include "wx/scanbluedialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <array>

#include "wx/coretext.h"
#include "wx/dialogfit.h"

namespace {

constexpr int kFirstRowEdit = 1036;
// The Connect ids run on from here, one a row: ten rows take 1046 to 1055, right up to
// kScanButton, so an eleventh would collide with it.
constexpr int kFirstConnect = 1046;
constexpr int kScanButton = 1056;
constexpr int kResetButton = 1057;

}  // namespace

void WxScanBlueDialog::DoModal(CScanBlue& dialog) {
    wxDialog window(m_parent, wxID_ANY, "Dialog");
    std::array<wxTextCtrl*, kScanRowCount> edits{};
    std::array<wxButton*, kScanRowCount> connects{};

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* rows = new wxFlexGridSizer(2, window.FromDIP(wxSize(4, 4)));
    rows->AddGrowableCol(0);
    for (int k = 0; k < kScanRowCount; ++k) {
        edits[k] = new wxTextCtrl(&window, kFirstRowEdit + k, wxEmptyString, wxDefaultPosition,
                                  window.FromDIP(wxSize(330, -1)));
        edits[k]->SetMaxLength(kScanEditMaxText);
        connects[k] = new wxButton(&window, kFirstConnect + k, "Connect");
        rows->Add(edits[k], 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        rows->Add(connects[k]);
    }
    top->Add(rows, 1, wxEXPAND | wxALL, 12);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&window, kScanButton, "Scan Bluetooth"));
    buttons->AddSpacer(window.FromDIP(24));
    buttons->Add(new wxButton(&window, kResetButton, "Reset Bluetooth"));
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(&window, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    window.SetSizerAndFit(top);
    PlaceOnScreen(window);

    // The rows as they stand, into the edits; Connect only where a device is.
    const auto showRows = [&] {
        for (int k = 0; k < kScanRowCount; ++k) {
            edits[k]->ChangeValue(CoreText(dialog.m_strDevice[k]));
            connects[k]->Enable(dialog.CanConnect(k));
        }
    };
    const auto editTexts = [&] {
        std::array<std::string, kScanRowCount> texts;
        for (int k = 0; k < kScanRowCount; ++k) texts[k] = ControllerBytes(edits[k]->GetValue());
        return texts;
    };
    const auto endWithOk = [&] {
        // The texts are handed over before the modal loop is told to end.
        dialog.OnBnClickedOk(editTexts());
        window.EndModal(wxID_OK);
    };

    window.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        const int id = event.GetId();
        // Id 1049 is row 3 (1049 - 1046). When OnConnectRow returns true, the dialog closes just
        // as OK closes it, with the edits' texts passed on.
        if (id >= kFirstConnect && id < kFirstConnect + kScanRowCount) {
            if (dialog.OnConnectRow(id - kFirstConnect))
                endWithOk();
        } else if (id == kScanButton) {
            dialog.OnScanBluetooth();
        } else if (id == kResetButton) {
            dialog.OnResetBluetooth();
        } else if (id == wxID_OK) {
            endWithOk();
        } else {
            // Lets wxDialog's own handling see the other buttons, such as wxID_CANCEL.
            event.Skip();
        }
    });

    showRows();
    dialog.m_onRowsChanged = showRows;
    if (window.ShowModal() != wxID_OK)
        dialog.OnCancel();  // Esc or the close box: the rows keep their values
    // showRows refers to locals of this call, so the hook must not outlive it.
    dialog.m_onRowsChanged = nullptr;
}
