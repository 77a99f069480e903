#include "wx/modalwatch.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <cstdio>

namespace {

void Report(const char* what, const wxString& text) {
    wxString line = text;
    line.Replace("\n", " ");
    std::printf("%s %s\n", what, line.utf8_str().data());
    std::fflush(stdout);
}

}  // namespace

int ModalWatch::Enter(wxDialog* dialog) {
    if (m_testSwitch) {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            Report("message", box->GetMessage());
            if (box->HasFlag(wxYES_NO))
                return box->HasFlag(wxNO_DEFAULT) ? wxID_NO : wxID_YES;
            return box->HasFlag(wxCANCEL_DEFAULT) ? wxID_CANCEL : wxID_OK;
        }
        // Reported from the dialog's own event loop: it is up and can be ended.
        // The desktop's page setup carries its title in its own window only.
        const bool pageSetup = dynamic_cast<wxPageSetupDialogBase*>(dialog) != nullptr;
        dialog->CallAfter([dialog, pageSetup] {
            const wxString title = dialog->GetTitle();
            Report("dialog", title.empty() && pageSetup ? wxString(kPageSetupTitle) : title);
        });
    }
    m_open.push_back(dialog);
    return wxID_NONE;  // show it as usual
}

void ModalWatch::Exit(wxDialog* dialog) {
    m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
}
