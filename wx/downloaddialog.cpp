/*
 * Shows a firmware update in a modal window. DoModal builds the window, attaches it to the
 * CDownload for as long as the modal loop runs, and reports the user's answer through OnOK or
 * OnCancel. The window keeps no copy of the update's state: ShowMembers rewrites every changing
 * control from the CDownload it is given.
 */
#include "wx/downloaddialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "wx/coretext.h"
#include "wx/dialogfit.h"

namespace {

// The dialog's layout in dialog units, as its template gives it.
constexpr int kProgressId = 1000;
constexpr int kFileNameId = 1002;
constexpr int kStateId = 1003;
constexpr int kPackageId = 1004;

class DownloadWindow : public IDownloadWindow {
  public:
    // Sized for the update's file name, its widest state and the most digits
    // "Completed" shows.
    DownloadWindow(wxWindow* parent, const CDownload& update)
        : m_window(parent, wxID_ANY, "Software Update") {
        UseTemplateFont(m_window);
        std::vector<wxWindow*> controls;
        std::vector<wxSize> needed;
        // The control and its needed size are added together, since GrowControls pairs the two
        // lists by index.
        const auto place = [&](wxWindow* control, int w, int h) {
            controls.push_back(control);
            needed.push_back(SizeForText(*control, DialogSize(m_window, w, h)));
        };
        const auto placeEdit = [&](wxTextCtrl* edit, const wxString& widest, int w, int h) {
            controls.push_back(edit);
            needed.push_back(SizeForText(*edit, widest, DialogSize(m_window, w, h)));
            return edit;
        };
        const auto at = [this](int x, int y) { return DialogPoint(m_window, x, y); };
        const auto size = [this](int w, int h) { return DialogSize(m_window, w, h); };
        const auto label = [&](int id, const char* text, int x, int y, int w, int h) {
            place(new wxStaticText(&m_window, id, text, at(x, y), size(w, h)), w, h);
        };
        const auto edit = [&](int id, int x, int y, int w, int h) {
            return new wxTextCtrl(&m_window, id, "", at(x, y), size(w, h), wxTE_READONLY);
        };
        // Compared in pixels, in the font set above: the text with the most characters need not be
        // the widest.
        wxString widestState;
        for (const char* state : kUpdateStateTexts)
            if (m_window.GetTextExtent(state).x > m_window.GetTextExtent(widestState).x)
                widestState = state;

        label(1001, "FileName", 6, 6, 32, 8);
        m_fileName =
            placeEdit(edit(kFileNameId, 46, 6, 256, 13), CoreText(update.m_strFileName), 256, 13);
        // A path too long for the screen keeps the dialog on it; the edit
        // then shows the path's end, the file's own name (see ShowMembers).
        const int roomBeside = size(309 - 256, 0).x;
        // The last entry is still the file name's edit, so this must come before the next label is
        // added.
        needed.back().x = std::min(needed.back().x, WorkAreaFor(m_window).width - roomBeside);
        // Brings back the template's size where the limit fell below it.
        needed.back().IncTo(size(256, 13));
        label(wxID_ANY, "Completed", 7, 29, 35, 8);
        m_package =
            placeEdit(edit(kPackageId, 47, 28, 34, 13), wxString('0', kPackageIndexDigits), 34, 13);
        label(wxID_ANY, "State", 7, 50, 23, 8);
        m_state = placeEdit(edit(kStateId, 38, 50, 71, 13), widestState, 71, 13);
        label(wxID_ANY, "Progress", 7, 71, 39, 8);
        // The range given here is only a start; ShowMembers sets the update's own.
        m_progress = new wxGauge(&m_window, kProgressId, 59, at(7, 81), size(295, 13));
        place(m_progress, 295, 13);
        auto* ok = new wxButton(&m_window, wxID_OK, "OK", at(150, 104), size(50, 14));
        ok->SetDefault();
        place(ok, 50, 14);
        place(new wxButton(&m_window, wxID_CANCEL, "Cancel", at(209, 104), size(50, 14)), 50, 14);
        // Every control must be listed by now: one left out would stay put while its neighbours
        // move.
        GrowControls(m_window, controls, needed, size(309, 125));
        PlaceOnScreen(m_window);
    }

    wxDialog& Window() { return m_window; }

    void ShowMembers(const CDownload& d) override {
        // ChangeValue, unlike SetValue, sends no text event.
        m_fileName->ChangeValue(CoreText(d.m_strFileName));
        m_fileName->SetInsertionPointEnd();
        m_package->ChangeValue(std::to_string(d.m_nPackage));
        m_state->ChangeValue(CoreText(d.m_strState));
        // The bar starts at 0 in every range the update sets.
        m_progress->SetRange(d.m_ctlProgress.m_nUpper);
        // Set after the range, because a gauge takes no value beyond its current range.
        m_progress->SetValue(d.m_ctlProgress.m_nPos);
    }

  private:
    wxDialog m_window;
    // The dialog owns its controls; these pointers are for access only and are not deleted here.
    wxTextCtrl* m_fileName;
    wxTextCtrl* m_package;
    wxTextCtrl* m_state;
    wxGauge* m_progress;
};

}  // namespace

void WxDownloadDialog::DoModal(CDownload& dialog) {
    DownloadWindow window(m_parent, dialog);
    dialog.OnInitDialog();
    // Attached before Transfer, so the window is already in place when the members are passed on
    // for the first time.
    dialog.m_pWindow = &window;
    dialog.Transfer();
    // OK, Cancel, Esc and the close box all stop the update.
    if (window.Window().ShowModal() == wxID_OK)
        dialog.OnOK();
    else
        dialog.OnCancel();
    // The window ends with this function while the CDownload belongs to the caller, so the pointer
    // must not outlive it. OnOK and OnCancel above still run with the window attached.
    dialog.m_pWindow = nullptr;
}
