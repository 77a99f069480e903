#pragma once
// The firmware update's progress dialog as the core sees it: the members the
// update's 10 ms steps and the receiver share, and the dialog's own
// behaviour. The window shows it modally through IDownloadDialog and mirrors
// the members in its controls whenever Transfer() is called.
#include <array>
#include <string>

// The texts the "State" edit shows.
constexpr const char* kStateDetect = "Detect Controller";
constexpr const char* kStateSendPackage = "Send Package";
constexpr const char* kStateWaitAnswer = "Wait answer";
constexpr const char* kStateSuccess = "Upgrade Success";
constexpr const char* kStateFailed = "Upgrade Failed";
constexpr const char* kStateNoAnswer = "No Answer";
// All of them, so the window can make room for the widest.
constexpr std::array<const char*, 6> kUpdateStateTexts{
    kStateDetect, kStateSendPackage, kStateWaitAnswer, kStateSuccess, kStateFailed, kStateNoAnswer};
// The most digits the "Completed" edit takes (the package index, 0 to 999999).
constexpr int kPackageIndexDigits = 6;

// m_nUpdateState values every side agrees on.
constexpr int UPDATE_STATE_DETECT = 0;     // handshakes until the bootloader answers
constexpr int UPDATE_STATE_SEND_NEXT = 1;  // the bootloader answered; send the next package
constexpr int UPDATE_STATE_WAIT = 2;       // waiting for the answer to a package
constexpr int UPDATE_STATE_SUCCESS = 3;
constexpr int UPDATE_STATE_FAILED = 4;
constexpr int UPDATE_STATE_STOPPED = 200;   // ask the controller to enter its bootloader
constexpr int UPDATE_STATE_ENTERING = 203;  // one quiet tick after the request
constexpr int UPDATE_STATE_NO_ANSWER = 254;
constexpr int UPDATE_STATE_IDLE = 255;  // main frame up, no update running / update over

// The dialog's progress bar: a range and a position that stays inside it.
struct CProgressBar {
    int m_nLower = 0;
    int m_nUpper = 59;
    int m_nPos = 0;

    void SetRange(int lower, int upper) {
        m_nLower = lower;
        m_nUpper = upper;
        SetPos(m_nPos);
    }
    void SetPos(int pos) { m_nPos = pos < m_nLower ? m_nLower : (pos > m_nUpper ? m_nUpper : pos); }
};

class CDownload;

// The window side of the dialog: mirrors the members in its controls.
class IDownloadWindow {
  public:
    virtual ~IDownloadWindow() = default;
    virtual void ShowMembers(const CDownload& dialog) = 0;
};

// Shows the dialog modally: calls OnInitDialog() when it is up, sets
// m_pWindow while it is shown, and ends with OnOK() or OnCancel() (the close
// box counts as Cancel). The update's steps run while it is open.
class IDownloadDialog {
  public:
    virtual ~IDownloadDialog() = default;
    virtual void DoModal(CDownload& dialog) = 0;
};

class CDownload {
  public:
    void OnInitDialog();
    // Both stop the update; the dialog then ends.
    void OnOK() { Stop(); }
    void OnCancel() { Stop(); }

    // Puts the members into the controls; ShowText sets the state text first.
    void Transfer() const;
    void ShowText(const char* text);

    int m_bRun = 0;
    std::string m_strFileName;
    int m_nPackage = 0;  // package index, shown as "Completed"
    int m_nUpdateState = UPDATE_STATE_STOPPED;
    int m_nWaitTicks = 0;
    int m_nRetries = 0;
    int m_nDetectCount = 0;
    // Answer to the last package: 1 acknowledged, -1 refused, 0 none yet. Set
    // by the receiver, consumed by the update's steps.
    int m_nAnswer = 0;
    std::string m_strState;
    CProgressBar m_ctlProgress;

    IDownloadWindow* m_pWindow = nullptr;  // while the dialog is shown

  private:
    void Stop();
};

extern CDownload g_dlgDownload;
