#pragma once
// The main view's state: everything the controller reports, the shown copies
// of the ribbon's settings, and the receiver's working buffers. The wx window
// forwards its events here; nothing in this class knows about widgets.
//
// BOOL members are ints holding 0 or 1; texts are 8-bit strings.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/canvas.h"
#include "app/commandtable.h"
#include "app/localtime.h"
#include "app/noticequeue.h"
#include "app/pendingop.h"
#include "app/viewhost.h"
#include "link/ctrlstate.h"
#include "link/linkframe.h"

class CMainFrame;
class CListenSocket;
class IPasswordDialog;
class IScanBlueDialog;
class IFuncSwitchDialog;
class IRibbon;
class ICanvas;

// Screen modes.
constexpr int VIEWMODE_DASHBOARD = 0;
constexpr int VIEWMODE_RECORDER = 1;
constexpr int VIEWMODE_STATUS = 2;
constexpr int VIEWMODE_SCOPE = 3;
constexpr int VIEWMODE_TEST = 4;

// Ticks a login waits for the controller to permit saving (checked once per
// refresh cycle of five ticks).
constexpr int kLoginWaitCycles = 100;

// Where a setting group's shown copy came from, which decides whether it
// may go out with another setting of its word (PartnerShownCopy).
enum class ShownFrom : uint8_t {
    Typed,     // stored by a command: what the user typed for the controller on the line
    Received,  // the refresh's copy of the received value (or forgotten): it is
               // this controller's only once the controller has reported it
    Refused,   // typed, but outside its row's range: shown until the refresh, never sent
};

class CKestroView : public IReceivedCopies {
  public:
    explicit CKestroView(CMainFrame& frame);
    ~CKestroView();
    CKestroView(const CKestroView&) = delete;
    CKestroView& operator=(const CKestroView&) = delete;

    // ---- Receiver -------------------------------------------------------
    // One received byte for the receiver (see CControllerState::OnRxByte).
    long OnRxByte(uintptr_t wParam, intptr_t lParam) { return m_ctrl.OnRxByte(wParam, lParam); }

    // ---- Painting and link start-up -------------------------------------
    // Paints the whole view into dc (the off-screen picture the window then
    // shows in one copy); runs the link start-up first when it is due.
    void OnDraw(ICanvas& dc);
    // Opens the saved COM port (or the first that opens) and starts polling.
    void InitCommunication();
    void DrawNoConnection(ICanvas& dc);
    void DrawStatusLine(ICanvas& dc);

    IViewWindow* m_pWindow = nullptr;  // the window showing the view; null in tests
    ViewPageHooks m_pages;             // screens drawn by the paint
    ViewLinkHooks m_linkHooks;
    // The text colour the last drawing step left; screens that set none draw in it.
    Rgb m_rgbText{255, 0, 0};

    // ---- Scheduler: the 40 ms view timer ---------------------------------
    // One tick. The window calls it from its timer and afterwards shows the
    // messages waiting in m_notices (see CNoticeQueue).
    void OnTimer(uintptr_t nIDEvent);
    // Whether the last tick asked for a repaint of (0, 0)-(1000, 800); the
    // window invalidates that rectangle without erasing when it is set.
    bool RepaintRequested() const { return m_bRepaintRequested; }

    // Shown copies of the setting rows' groups (see app/settingrow.h): what
    // was last put into each group's controls. The refresh compares the
    // received value with it; a setting command stores what it sent.
    std::vector<double> m_shown;
    // The shown copy of the group of a control's setting row (a scratch
    // copy for an id without a row).
    double& ShownCopy(int id);
    double m_noShownCopy = 0;
    // Where each group's shown copy came from. A copy set before the first
    // port open counts as typed; every port open, and every change of
    // dialect, forgets them all (ForgetReceivedCopies).
    std::vector<ShownFrom> m_shownFrom;
    ShownFrom& ShownCopyFrom(int id);
    ShownFrom m_noShownFrom = ShownFrom::Typed;
    // The shown copy of a control's group as the value another setting of
    // its word is sent with: what the user typed for this controller, or
    // the controller's own value once it has reported it. Nothing, with the
    // status note's reason in `why`, for a copy of no known source: never
    // shown, typed outside its range, or an earlier controller's value that
    // the refresh showed before this one reported its own.
    std::optional<double> PartnerShownCopy(int id, std::string& why) const;
    // The controller on the line has shown nothing yet: every shown copy is
    // cleared (the refresh writes each control again) and counts as received.
    void ForgetReceivedCopies() override;

    // Ribbon refresh, split over the scheduler's phases 1 to 4.
    void RefreshRpmLabels();
    void RefreshStatusValues();
    void RefreshMotorParas();
    void RefreshFunctionParas();
    void RefreshLimitParas();
    void RefreshProtectParas();
    void RefreshLimitLabels();
    void RefreshCoeffTables();
    void RefreshWheelParas();
    // Puts a freshly opened parameter file on the ribbon.
    void ShowDocParas();
    // One step of the pending multi-step operation, with the tick's local time.
    void StepPendingOp(const LocalDateTime& now);

    // ---- Dashboard page (view mode 0) --------------------------------------
    // The whole page over a white surface: background, then the nine gauges in
    // the order speed, power, motor temperature, line current, voltage,
    // phase A, phase C, controller temperature, throttle. The status lines are
    // the caller's. Pictures are named by DashboardImages.
    void DrawDashboard(ICanvas& dc);
    void DrawDashboardBackground(ICanvas& dc);
    void DrawSpeedGauge(ICanvas& dc);
    void DrawPowerGauge(ICanvas& dc);
    void DrawMotorTempGauge(ICanvas& dc);
    void DrawControllerTempGauge(ICanvas& dc);
    void DrawCurrentGauge(ICanvas& dc);
    void DrawThrottleGauge(ICanvas& dc);
    void DrawPhaseACurrentGauge(ICanvas& dc);
    void DrawPhaseCCurrentGauge(ICanvas& dc);
    void DrawVoltageGauge(ICanvas& dc);
    // A red needle from (500 + dx, 250 + dy), angle in degrees: 90 points up,
    // -30 to the lower left, 210 to the lower right.
    void DrawNeedle(double dx, double dy, double angle, double length, ICanvas& dc);
    // Speed as shown: rescaled by 4 / pole pairs from 16 pole pairs on.
    int DisplayedSpeed() const;
    const char* GearIconName() const;
    const char* DirectionIconName() const;
    const char* FaultIconName() const;

    // ---- Recorder (mode 1), status table (2), scope (3), the value table of
    // every connected page but the dashboard, and the id-iq diagram of the
    // not-connected page. Display settings come from g_ParaDoc.
    void DrawCurveGrid(ICanvas& dc);
    void DrawCurveTraces(ICanvas& dc);
    void DrawStatusFlags(ICanvas& dc);
    void DrawScopeGrid(ICanvas& dc);
    void DrawScopeTraces(ICanvas& dc);
    void DrawValueTable(ICanvas& dc);
    void DrawIdIqDiagram(ICanvas& dc, int top);
    void DrawCurrentLimitCircle(double radius, ICanvas& dc, int top);
    void DrawVoltageLimitEllipse(double speed, ICanvas& dc, int top, Rgb pen);
    void DrawMtpaCurve(ICanvas& dc, int top);
    void DrawTorqueCurve(double torque, ICanvas& dc, int top);
    // Points m_pages at the screens above and the dashboard.
    void InstallScreens();

    // ---- Commands ---------------------------------------------------------
    // Every ribbon command the view handles, by id; filled by the constructor.
    CCommandTable m_commands;
    // Each command area adds its handlers to m_commands (one function per area).
    void RegisterCommands();
    // The setting commands: one per setting row with a command
    // (commands/settingcommands.cpp).
    void RegisterSettingCommands();

    // ---- Controller login ("login" button) -------------------------------
    void OnButtonPassword2();

    // ---- Product number panel ("SerialNumber") ----------------------------
    void RegisterProductNumberCommands();
    void OnEditSerialnumber();  // "Serialnumber": a text too short gets the number back
    void OnComboCity2();        // "Region": writes the picked region code into the number
    void OnComboProv();         // "Controller Type": writes the picked type code into it
    // Position of the first code of its table found anywhere in text (lower
    // table index wins), or the table's size when none is found: the item the
    // Region and Controller Type lists show for a number.
    int FindRegionIndex(std::string text) const;
    int FindControllerTypeIndex(std::string text) const;

    // ---- Connection panel ("ComPort") and Bluetooth module ----------------
    void RegisterConnectionCommands();
    void OnComport();     // "Port": picks the COM number, opens nothing
    void OnBaudrate();    // "Baud": read when the link is switched on
    void OnCommonoff();   // "OnOff": switches the link on or off
    void OnButtonScan();  // "Bluetooth": the module dialog
    // Runs the Bluetooth module dialog modally; set by the window. Without
    // one the command does nothing.
    IScanBlueDialog* m_pScanBlueDialog = nullptr;

    // ---- Action commands: learn, restore, follow, reset, save, presets ----
    void RegisterActionCommands();
    void OnButtonAutolearn();
    void OnButtonQuitlearn();
    void OnButtonRestore();
    void OnButtonCancelfollow();
    void OnResetCpu();
    void OnResetCfg();
    void OnButtonWritenum();
    void OnButtonCloseen();
    void OnButtonSettest2();
    void OnSpinThtottle();
    void OnCheckSendmax();
    void OnUpdateCheckSendmax(IRibbon& ribbon) const;  // the check mark of 32802
    void OnButtonFunc2();
    // Runs the function-switch dialog modally; set by the window. Without one
    // the command does nothing.
    IFuncSwitchDialog* m_pFuncSwitchDialog = nullptr;

    // ---- Members --------------------------------------------------------
    CMainFrame& m_frame;      // how commands and the timer reach the link
    CControllerState m_ctrl;  // what the controller reports, kept by the receiver
    std::shared_ptr<CListenSocket> m_pListenSocket;  // UDP label listener, from link start-up

    uint8_t m_bLimitThrottle = 0;
    int m_nLoginWait = 0;
    int m_nSlowTick = 0;
    int m_bKeepAliveToggle = 0;
    int m_nPendingOp = PENDOP_IDLE;
    char m_byCtrlCodeShown = 0;
    char m_byModelnumShown = 0;
    char m_byCtrlVersionShown = 0;
    char m_byCtrlVersion2Shown = 0;
    // The rated voltage the rated speed's text was made with (older firmware
    // reports the speed scaled by it).
    int m_nRpmVoltageShown = 0;
    std::string m_strRpm, m_strSpeedAnalog, m_strMaxrpm, m_strLowspeed, m_strMidspeed,
        m_strBackspeed;
    std::string m_strProductNumberPrev = m_ctrl.m_strProductNumber;
    int m_nStatusLineNumber = 0;
    std::string m_strModelnum;
    std::string m_strModelnumShown = m_strModelnum;
    int m_nPaneCode = 0;
    std::array<uint8_t, 8> m_abyCmdFrame{};
    int m_bScopeMode = 0;
    int m_nViewMode = VIEWMODE_DASHBOARD;
    std::string m_strPaneCode = "No SN.";
    double m_dFlux = 0.0257;
    int m_nTimerPhase = 0;
    int m_nDiagramPolePairs = 4;

    // Message boxes waiting to be shown by the window (see CNoticeQueue).
    CNoticeQueue m_notices;
    // Runs the login dialog modally; set by the window. Without one the login
    // command does nothing.
    IPasswordDialog* m_pPasswordDialog = nullptr;
    // The clock the scheduler reads its local time from (replaced by tests).
    std::function<LocalDateTime()> m_readLocalTime = ReadLocalDateTime;
    // The moment a save sequence stamps on the controller, read once when it
    // starts so its time and date always belong together.
    LocalDateTime m_saveStamp;
    int m_nLoginAccessMark = 0;

  private:
    // Scheduler steps.
    bool RunRefreshPhase();  // false: the tick ends here
    void LoginCountdown();
    void CloseLinkAfterCommError();
    void LinkWatchdog();
    void SlowTick();
    bool m_bRepaintRequested = false;
    // The small-current preset's high-throttle step; false when nothing was sent.
    bool PresetHighThrottle();
};
