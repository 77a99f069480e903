#pragma once
// Stand-ins for what the firmware update shows: message boxes and the file
// chooser, and the modal progress dialog, whose time is played by a script.
#include <functional>
#include <string>
#include <vector>

#include "app/uiservices.h"
#include "link/download.h"

class UpdateUi : public IUiServices {
  public:
    MessageResult MessageBox(const std::string& text, MessageKind, MessageButtons) override {
        messages.push_back(text);
        return MessageResult::Ok;
    }
    std::string ChooseOpenFile(const std::string& filter) override {
        filters.push_back(filter);
        return path;
    }
    std::string ChooseSaveFile(const std::string& filter, const std::string&) override {
        filters.push_back(filter);
        return {};
    }

    std::string path;  // the file the user picks, "" to cancel
    std::vector<std::string> messages, filters;
};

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
