// The firmware update's commands, "Update" and "Flash": the file, the checks
// before anything is sent, the port at the update's baud, and the progress
// dialog in which the frame timer's steps (link/linkframe_update.cpp) run.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/commandids.h"
#include "app/commandtable.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "app/uiservices.h"
#include "app/updatecommands.h"
#include "link/download.h"
#include "link/para.h"

namespace {

using namespace std::chrono_literals;

// A moving motor must not lose its controller's firmware under it.
constexpr int kUpdateSpeedLimit = 200;

constexpr const char* kUpdateFileFilter =
    "升级文件(*.bin)|*.bin|升级文件(*.hex)|*.hex|所有文件 (*.*)|*.*";
constexpr const char* kUpdateFileExtension = ".bin";

}  // namespace

void RegisterFirmwareUpdateCommands(CCommandTable& commands, CMainFrame& frame) {
    commands.Add(ID_BUTTON_UPGRADE, [&frame] { frame.OnButtonUpgrade(); });
    commands.Add(ID_BUTTON_PROG, [&frame] { frame.OnButtonProg(); });
}

void CMainFrame::OnButtonUpgrade() {
    m_nUpgradeMode = UPGRADE_MODE_UPDATE;
    LoadUpgradeFile();
}

void CMainFrame::OnButtonProg() {
    m_nUpgradeMode = UPGRADE_MODE_FLASH;
    LoadUpgradeFile();
}

void CMainFrame::Message(const std::string& text) {
    if (m_pUi)
        m_pUi->MessageBox(text);
}

void CMainFrame::LoadUpgradeFile() {
    if (!m_bPortOpen) {
        Message("Please open commport or CAN port");
        return;
    }
    if (!m_pUi || !m_pDownloadDialog)
        return;
    const std::string path = m_pUi->ChooseOpenFile(kUpdateFileFilter, kUpdateFileExtension);
    if (path.empty())
        return;
    m_abyOwnHandshake = ReadOwnHandshakeSetting(SettingsFilePath());
    const FirmwareLoad loaded = LoadFirmwareFile(path);
    if (loaded != FirmwareLoad::Ok) {
        const std::string message = LoadMessage(loaded);
        if (!message.empty())
            Message(message);
        return;
    }
    // The speed is signed by direction: a motor turning backwards moves too.
    if (std::abs(m_nLiveSpeed) > kUpdateSpeedLimit) {
        Message("有速度不能升级");
        return;
    }

    CDownload& dialog = g_dlgDownload;
    dialog.m_strFileName = path;
    dialog.m_strState = kStateDetect;
    m_bMonitor = 0;
    ChooseStartPackage();
    if (m_nPortBaud != kLinkBaud)
        ReopenPort(m_nPortBaud);

    // The update starts by asking the controller into its bootloader; nothing
    // left from an earlier update or a stray reply may count for it.
    dialog.m_nUpdateState = UPDATE_STATE_STOPPED;
    dialog.m_nAnswer = 0;
    dialog.m_nDetectCount = 0;
    if (m_runFrameTimer)
        m_runFrameTimer(true);
    m_pDownloadDialog->DoModal(dialog);
    if (m_runFrameTimer)
        m_runFrameTimer(false);
    dialog.m_nUpdateState = UPDATE_STATE_STOPPED;
    dialog.m_nAnswer = 0;

    if (m_nPortBaud != kLinkBaud)
        ReopenPort(kLinkBaud);
    m_bMonitor = 1;
}

void CMainFrame::ReopenPort(int baud) {
    m_serialPort.CloseComPort();
    std::this_thread::sleep_for(10ms);
    // A port whose receive thread cannot start would look open and hear nothing.
    if (m_serialPort.OpenPort(m_nPortNumber, baud, 'N', 8, 1, kSendBufferSize) &&
        m_serialPort.StartCommThread()) {
        OnLinkOpened();
        return;
    }
    m_serialPort.CloseComPort();
    if (m_pRibbon)
        m_pRibbon->SetText(ID_COMMONOFF, "OFF");
    Message("Comm port Can not be opened.");
    m_bCommOn = 0;
    m_bPortOpen = 0;
}
