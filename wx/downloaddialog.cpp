#include "wx/downloaddialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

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
    explicit DownloadWindow(wxWindow* parent) : m_window(parent, wxID_ANY, "Software Update") {
        UseTemplateFont(m_window);
        const auto at = [this](int x, int y) { return DialogPoint(m_window, x, y); };
        const auto size = [this](int w, int h) { return DialogSize(m_window, w, h); };
        const long readOnly = wxTE_READONLY;
        new wxStaticText(&m_window, 1001, "FileName", at(6, 6), size(32, 8));
        m_fileName = new wxTextCtrl(&m_window, kFileNameId, "", at(46, 6), size(256, 13), readOnly);
        new wxStaticText(&m_window, wxID_ANY, "Completed", at(7, 29), size(35, 8));
        m_package = new wxTextCtrl(&m_window, kPackageId, "", at(47, 28), size(34, 13), readOnly);
        new wxStaticText(&m_window, wxID_ANY, "State", at(7, 50), size(23, 8));
        m_state = new wxTextCtrl(&m_window, kStateId, "", at(38, 50), size(71, 13), readOnly);
        new wxStaticText(&m_window, wxID_ANY, "Progress", at(7, 71), size(39, 8));
        m_progress = new wxGauge(&m_window, kProgressId, 59, at(7, 81), size(295, 13));
        auto* ok = new wxButton(&m_window, wxID_OK, "OK", at(150, 104), size(50, 14));
        ok->SetDefault();
        new wxButton(&m_window, wxID_CANCEL, "Cancel", at(209, 104), size(50, 14));
        m_window.SetClientSize(size(309, 125));
        PlaceOnScreen(m_window);
    }

    wxDialog& Window() { return m_window; }

    void ShowMembers(const CDownload& d) override {
        m_fileName->ChangeValue(CoreText(d.m_strFileName));
        m_package->ChangeValue(std::to_string(d.m_nPackage));
        m_state->ChangeValue(CoreText(d.m_strState));
        // The bar starts at 0 in every range the update sets.
        m_progress->SetRange(d.m_ctlProgress.m_nUpper);
        m_progress->SetValue(d.m_ctlProgress.m_nPos);
    }

  private:
    wxDialog m_window;
    wxTextCtrl* m_fileName;
    wxTextCtrl* m_package;
    wxTextCtrl* m_state;
    wxGauge* m_progress;
};

}  // namespace

void WxDownloadDialog::DoModal(CDownload& dialog) {
    DownloadWindow window(m_parent);
    dialog.OnInitDialog();
    dialog.m_pWindow = &window;
    dialog.Transfer();
    // OK, Cancel, Esc and the close box all stop the update.
    if (window.Window().ShowModal() == wxID_OK)
        dialog.OnOK();
    else
        dialog.OnCancel();
    dialog.m_pWindow = nullptr;
}
