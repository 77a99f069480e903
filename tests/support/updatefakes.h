#pragma once
// Stand-ins for what the firmware update shows: message boxes and the file
// chooser, and the modal progress dialog, whose time is played by a script.
#include <functional>
#include <string>
#include <vector>

#include "link/download.h"
#include "support/fakeui.h"

// The firmware update's messages and file chooser.
using UpdateUi = FakeUi;

// Runs `whileOpen` between the dialog's initialisation and its OK, and keeps
// what the dialog showed last.
class ScriptedDownloadDialog : public IDownloadDialog, public IDownloadWindow {
  public:
    void DoModal(CDownload& dialog) override {
        ++shown;
        dialog.m_pWindow = this;
        dialog.OnInitDialog();
        dialog.Transfer();  // as the window shows the members when it comes up
        if (whileOpen)
            whileOpen(dialog);
        dialog.OnOK();
        dialog.m_pWindow = nullptr;
    }
    void ShowMembers(const CDownload& dialog) override {
        ++transfers;
        shownState = dialog.m_strState;
        shownPackage = dialog.m_nPackage;
        progressUpper = dialog.m_ctlProgress.m_nUpper;
        progressPos = dialog.m_ctlProgress.m_nPos;
    }

    std::function<void(CDownload&)> whileOpen;
    int shown = 0;
    int transfers = 0;
    std::string shownState;
    int shownPackage = -1;
    int progressUpper = -1;
    int progressPos = -1;
};
