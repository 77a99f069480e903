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
#include <string>

#include "app/canvas.h"
#include "app/commandtable.h"
#include "app/heaparray.h"
#include "app/viewhost.h"
#include "app/localtime.h"
#include "app/noticequeue.h"

class CMainFrame;
class CScanBlue;
class CListenSocket;
class IPasswordDialog;
class ICanvas;

// Screen modes.
constexpr int VIEWMODE_DASHBOARD = 0;
constexpr int VIEWMODE_RECORDER = 1;
constexpr int VIEWMODE_STATUS = 2;
constexpr int VIEWMODE_SCOPE = 3;
constexpr int VIEWMODE_TEST = 4;

// The controller's access states.
constexpr int ACCESS_SAVE_FORBIDDEN = 0;
constexpr int ACCESS_PASSWORD = 1;
constexpr int ACCESS_SAVE_PERMITTED = 2;
constexpr int ACCESS_NONE = 3;

constexpr int PENDOP_IDLE = 0;

// Ticks a login waits for the controller to permit saving (checked once per
// refresh cycle of five ticks).
constexpr int kLoginWaitCycles = 100;

constexpr size_t kRxBufSize = 514;
constexpr int kHistoryChannels = 24;
constexpr int kHistoryLength = 14400;
constexpr int kHistoryLineVoltageChannel = 10;
constexpr int kHistoryLineVoltageStart = 600;
constexpr int kScopeChannels = 6;
constexpr int kScopeLength = 2060;
constexpr int kStatusWords = 7;
// Limit and negative-current coefficient points: entry k is the k x 500 rpm
// point, k = 1..18; entries 0 and 19 are unused.
constexpr int kCoeffPointSlots = 20;
constexpr int kCoeffPointFirst = 1;
constexpr int kCoeffPointLast = 18;
constexpr int kLimitCoeffStart = 255;

// A shown copy that no received value equals, so the first refresh writes
// its control.
constexpr int kNeverShown = INT_MIN;
constexpr double kNeverShownD = std::numeric_limits<double>::quiet_NaN();

class CKestroView {
  public:
    explicit CKestroView(CMainFrame& frame);
    ~CKestroView();
    CKestroView(const CKestroView&) = delete;
    CKestroView& operator=(const CKestroView&) = delete;

    // ---- Receiver -------------------------------------------------------
    // One received byte: wParam holds it in its low 8 bits, lParam the COM
    // port number. Returns -1 for a port number outside 1..64 (byte ignored),
    // else 0.
    long OnRxByte(uintptr_t wParam, intptr_t lParam);

    // Decoders of a frame that passed its check; the frame stands in
    // m_abyRxBuf[0..15].
    void DecodeCrcBlock(int blockId);
    void DecodeLegacyFrame(int type);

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

    // ---- Recorder and scope: writes at the current positions, which come
    // from the controller's data, so out-of-range positions write nothing.
    bool PutHistorySample(int channel, int value);
    bool PutScopeSample(int channel, int16_t value);
    int HistorySample(int channel, int position) const;
    int16_t ScopeSample(int channel, int position) const;

    // ---- Scheduler: the 40 ms view timer ---------------------------------
    // One tick. The window calls it from its timer and afterwards shows the
    // messages waiting in m_notices (see CNoticeQueue).
    void OnTimer(uintptr_t nIDEvent);
    // Whether the last tick asked for a repaint of (0, 0)-(1000, 800); the
    // window invalidates that rectangle without erasing when it is set.
    bool RepaintRequested() const { return m_bRepaintRequested; }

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

    // ---- Commands ---------------------------------------------------------
    // Every ribbon command the view handles, by id; filled by the constructor.
    CCommandTable m_commands;
    // Each command area adds its handlers to m_commands (one function per area).
    void RegisterCommands();

    // ---- Controller login ("login" button) -------------------------------
    void OnButtonPassword2();

    // ---- Members --------------------------------------------------------
    CMainFrame& m_frame;  // how commands, the receiver and the timer reach the link
    std::shared_ptr<CListenSocket> m_pListenSocket;  // UDP label listener, from link start-up

    uint8_t m_bLimitThrottle = 0;
    int m_nCode = 0;
    int m_bLimitAngleMode = 0;
    int m_nAccessState = ACCESS_NONE;
    int m_nLoginWait = 0;
    int m_nPara6Low = 0;
    int m_bRelabelLimits = 0;
    int m_nModelCode = 0;
    int m_nModelNumber = 0;
    int m_nStatusGear = 0;
    int m_nSlowTick = 0;
    int m_bKeepAliveToggle = 0;
    int m_nRxFrameCount = 0;
    int m_nPendingOp = PENDOP_IDLE;
    char m_byCtrlCode = '0';
    char m_byModelnum = '0';
    char m_byCtrlVersion = 0;
    char m_byCtrlVersion2 = 0;
    char m_byCtrlCodeShown = 0;
    char m_byModelnumShown = 0;
    char m_byCtrlVersionShown = 0;
    char m_byCtrlVersion2Shown = 0;
    std::array<int, 3> m_anProductDate{};
    std::array<int, 3> m_anProductTime{};
    int m_nParkState = 0;
    int m_nCurveTimeBase = 1;
    std::array<uint8_t, kRxBufSize> m_abyRxBuf{};
    std::array<char, 2> m_byModelCodeChars{};
    int m_nScopePos = 0;
    int m_nThrottle = 0;
    std::array<int, 12> m_anBytes93{};
    std::array<int, 6> m_anWords220{};
    HeapArray<std::array<int16_t, kScopeLength>, kScopeChannels> m_asScope;
    int m_nPara202Low = 0;
    uint8_t m_byQuietCount = 0;
    // Kind of the last frame that sets the recorder's time base (1 older live
    // status, 2 phase values, 3 older type 14; 0 none yet).
    int m_nLastFrameKind = 0;
    int m_nMotorTemp = 0;
    int m_nControllerTemp = 0;
    float m_fVoltage = 0;
    float m_fLineCurrent = 0;
    float m_fLinevol = 0;
    int m_nSpeed = 0;
    float m_fThrottleVoltage = 0;
    int m_nLockedCurrrate = 0;
    std::string m_strGear;
    int m_nGear = 0;
    std::string m_strRotation;
    uint16_t m_wAnalogmeter1 = 0;
    uint16_t m_wAnalogmeter1Shown = 0;
    std::string m_strLowcurr, m_strMidcurr, m_strLowphase, m_strMidphase, m_strRatedVol,
        m_strMaxpower, m_strMaxlinecurr, m_strRpm, m_strSpeedAnalog, m_strMaxrpm,
        m_strOvervolProtect, m_strLowvolProtect, m_strLowspeed, m_strMidspeed, m_strBackspeed;
    std::string m_strHall, m_strVoltage, m_strCurrent;
    float m_fMaxIs = 0;
    std::string m_strStatus;
    std::string m_strZeroLine;
    std::string m_strRunTime;
    std::string m_strIqIn, m_strIdIn, m_strIqOut, m_strIdOut;
    std::string m_strOneTime;
    double m_dCputempProtect = 0;
    double m_dCputempRestore = 0;
    std::string m_strProductNumber = "XXXX-XXXxx0000010100";
    std::string m_strProductNumberPrev = m_strProductNumber;
    int m_nStatusLineNumber = 0;
    int m_bModelB = 0;
    int m_nPos = 0;
    double m_dPhaseACurrentNeedle = 0;
    double m_dPhaseCCurrentNeedle = 0;
    double m_dOvervolRestore = 0;
    double m_dLowvolRestore = 0;
    int m_bHighSpeed = 0;
    int m_nPara103 = 0, m_nPara103b = 0, m_nPara99 = 0, m_nPara101Hi = 0, m_nPara190HiLow = 0,
        m_nModelCurrent = 0;
    int m_nPara101Lo = 0, m_nPara246Hi = 0, m_nPara247Lo = 0, m_nPara247Hi = 0;
    int m_nRunDir = 0;
    int m_bFault = 1;
    int m_nModelRevision = 0;
    std::string m_strModelnum;
    std::string m_strModelnumShown = m_strModelnum;
    int m_nZeroLine = 0, m_nZeroPhaseA = 0, m_nZeroPhaseC = 0;
    std::string m_strPhaseA, m_strPhaseC;
    float m_fPower = 0;
    int m_nPara26 = 0;
    int m_nPara11 = 0;
    int m_nPara190High = 0;
    float m_fBrakeVoltage = 0;
    std::string m_strWorkStat, m_strMtpaAngle, m_strFocTemp, m_strModRatio;
    // IO-pin words 105, 106, 107: received values and working copies.
    uint16_t m_wComboboostpin2Shown = 0, m_wCombofwpinShown = 0, m_wCombochgpinShown = 0;
    uint16_t m_wComboboostpin2 = 0, m_wCombofwpin = 0, m_wCombochgpin = 0;
    uint8_t m_byCombothrottlealarm = 0;
    uint8_t m_byCombothrottlealarmShown = 0;
    int m_nPaneCode = 0;
    int m_nRxIdleTicks = 0;
    int m_nEditvolthrottle4 = 0;
    int m_nEdityjalarm = 0;
    uint16_t m_wEditprechargeen = 0;
    int m_nOdometer = 0;
    uint16_t m_wPcen = 0;
    int m_nCanbaud = 0;
    int m_nPara205Hi = 0;
    int m_nSpeedLevel = 2;
    std::array<uint8_t, 8> m_abyCmdFrame{};
    int m_bScopeMode = 0;
    // Recorder: one sample per channel at m_nHistPos. Channel 10 (line
    // voltage) starts at 600, the others at 0 (set by the constructor).
    HeapArray<std::array<int, kHistoryLength>, kHistoryChannels> m_anHistory;
    // Status words W0..W6.
    std::array<int, kStatusWords> m_anStatus{0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    int m_nHistPos = 0;
    double m_dPhaseACurrentText = 0;
    double m_dPhaseCCurrentText = 0;
    int m_nVectorstartrpm = 0;
    double m_dIsCommand = 0;
    int m_nViewMode = VIEWMODE_DASHBOARD;
    std::string m_strPaneCode = "No SN.";
    std::string m_strProductNumberShown = m_strProductNumber;
    std::unique_ptr<CScanBlue> m_pScanBlue;  // created by the constructor
    double m_dLd = 0.000213;
    double m_dLq = 0.000339;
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
    // Frames that reported the access state, counted by the receiver, and the
    // count when the last login frame went out: a login succeeds only on a
    // report that came after it.
    int m_nAccessReports = 0;
    int m_nLoginAccessMark = 0;

    // ---- Settings: received value and the copy its control shows ---------
    int m_nLowcurr = 0, m_nLowcurrShown = kNeverShown;
    int m_nLowphase = 0, m_nLowphaseShown = kNeverShown;
    int m_nMidcurr = 0, m_nMidcurrShown = kNeverShown;
    int m_nMidphase = 0, m_nMidphaseShown = kNeverShown;
    int m_nSpeedlimitrpm = 0, m_nSpeedlimitrpmShown = kNeverShown;
    int m_nFdpulse = 0, m_nFdpulseShown = kNeverShown;
    int m_nN485prot = 0, m_nN485protShown = kNeverShown;
    int m_nFaif = 0, m_nFaifShown = kNeverShown;
    int m_nLd = 0, m_nLdShown = kNeverShown;
    int m_nLq = 339, m_nLqShown = kNeverShown;  // q-axis inductance in uH
    int m_nWk3 = 0, m_nWk3Shown = kNeverShown;
    int m_nWk5 = 0, m_nWk5Shown = kNeverShown;
    int m_nCurrfd = 0, m_nCurrfdShown = kNeverShown;
    int m_nSpnum = 0, m_nSpnumShown = kNeverShown;
    int m_nSptyp = 0, m_nSptypShown = kNeverShown;
    int m_nGear1 = 0, m_nGear1Shown = kNeverShown;
    int m_nAcc = 0, m_nAccShown = kNeverShown;
    int m_nEcocurr = 80, m_nEcocurrShown = kNeverShown;
    int m_nLowgear = 0, m_nLowgearShown = kNeverShown;
    int m_nPulsenum = 0, m_nPulsenumShown = kNeverShown;
    int m_nLoop = 0, m_nLoopShown = kNeverShown;
    int m_nInres = 0, m_nInresShown = kNeverShown;
    int m_nGear2 = 0, m_nGear2Shown = kNeverShown;
    // The BMS temperature edits keep the ribbon's initial text until a
    // non-zero value arrives, so value and copy start equal.
    int m_nBmsth2 = 0, m_nBmsth2Shown = 0;
    int m_nBmsthlmt2 = 0, m_nBmsthlmt2Shown = 0;
    int m_nBmstl = 0, m_nBmstlShown = 0;
    int m_nBmstllmt = 0, m_nBmstllmtShown = 0;
    // m_nN500rpm .. m_nN9000rpm and m_nIsmincoeff500 .. m_nIsmincoeff9000:
    // entry k is the k x 500 rpm point (see kCoeffPoint*).
    std::array<int, kCoeffPointSlots> m_anNrpm{};
    std::array<int, kCoeffPointSlots> m_anNrpmShown{};
    std::array<int, kCoeffPointSlots> m_anIsmincoeff{};
    std::array<int, kCoeffPointSlots> m_anIsmincoeffShown{};
    int m_nEditcurvetime1 = 0, m_nEditcurvetime1Shown = kNeverShown;
    int m_nSpeedlmt = 0, m_nSpeedlmtShown = kNeverShown;
    int m_nRepair = 0, m_nRepairShown = kNeverShown;
    int m_nStopbackcurr = 0, m_nStopbackcurrShown = kNeverShown;
    int m_nMaxbackcurr = 0, m_nMaxbackcurrShown = kNeverShown;
    int m_nLockedOvertime = 0, m_nLockedOvertimeShown = kNeverShown;
    int m_nTempcoeff3 = 0, m_nTempcoeff3Shown = kNeverShown;
    // At 16 pole pairs and above speeds are shown and typed rescaled by 4/P.
    int m_nPolePairs = 0, m_nPolePairsShown = kNeverShown;
    int m_nRatation = 0, m_nRatationShown = kNeverShown;
    int m_nVoltage = 0, m_nVoltageShown = kNeverShown;  // rated voltage in V
    int m_nRpm = 0, m_nRpmShown = kNeverShown;
    int m_nMaxpower = 0, m_nMaxpowerShown = kNeverShown;
    int m_nSpeedAnalog = 0, m_nSpeedAnalogShown = kNeverShown;
    int m_nMaxrpm = 0, m_nMaxrpmShown = kNeverShown;
    int m_nLowspeed = 0, m_nLowspeedShown = kNeverShown;
    int m_nBackspeed = 0, m_nBackspeedShown = kNeverShown;
    double m_dLowvolProtect = 0, m_dLowvolProtectShown = kNeverShownD;
    int m_nMotortempEn = 10, m_nMotortempEnShown = kNeverShown;
    int m_nChargeProtect = 0, m_nChargeProtectShown = kNeverShown;
    int m_nStopEnable = 0, m_nStopEnableShown = 8;  // the PC13 combo
    int m_nPark = 0, m_nParkShown = kNeverShown;
    int m_nThrottleLow = 0, m_nThrottleLowShown = kNeverShown;
    int m_nThrottleHigh = 0, m_nThrottleHighShown = kNeverShown;
    double m_dMaxphasecurr = 0, m_dMaxphasecurrShown = kNeverShownD;
    double m_dMaxlinecurr = 0, m_dMaxlinecurrShown = kNeverShownD;  // A; picks the scope scale
    int m_nStartki = 0, m_nStartkiShown = kNeverShown;
    int m_nStartkp = 0, m_nStartkpShown = kNeverShown;
    int m_nMidki = 0, m_nMidkiShown = kNeverShown;
    int m_nMidkp = 0, m_nMidkpShown = kNeverShown;
    int m_nMaxki = 0, m_nMaxkiShown = kNeverShown;
    int m_nMaxkp = 0, m_nMaxkpShown = kNeverShown;
    int m_nMidspeed = 0, m_nMidspeedShown = kNeverShown;
    double m_dMaxweakangle = 0, m_dMaxweakangleShown = kNeverShownD;
    int m_nMinweakrpm = 0, m_nMinweakrpmShown = kNeverShown;
    int m_nMorse = 0, m_nMorseShown = kNeverShown;
    int m_nEditalarmdelay = 0, m_nEditalarmdelayShown = kNeverShown;
    int m_nEditrelaytime = 0, m_nEditrelaytimeShown = kNeverShown;
    int m_nEditonelinecurrcoeff = 0, m_nEditonelinecurrcoeffShown = kNeverShown;
    int m_nEditonelinepcnt = 0, m_nEditonelinepcntShown = kNeverShown;
    int m_nEditnocancnt = 0, m_nEditnocancntShown = kNeverShown;
    int m_nOlcidle = 0, m_nOlcidleShown = kNeverShown;
    int m_nEditonelinehead = 0, m_nEditonelineheadShown = kNeverShown;
    int m_nEditonelinesec0 = 0, m_nEditonelinesec0Shown = kNeverShown;
    int m_nEditonelinesec1 = 0, m_nEditonelinesec1Shown = kNeverShown;
    int m_nEditonelinesec2 = 0, m_nEditonelinesec2Shown = kNeverShown;
    int m_nEditonelinesec3 = 0, m_nEditonelinesec3Shown = kNeverShown;
    int m_nEditonelinesec4 = 0, m_nEditonelinesec4Shown = kNeverShown;
    int m_nEditonelinesec5 = 0, m_nEditonelinesec5Shown = kNeverShown;
    int m_nEditonelinesec6 = 0, m_nEditonelinesec6Shown = kNeverShown;
    int m_nEditonelinesec7 = 0, m_nEditonelinesec7Shown = kNeverShown;
    int m_nEditonelinepulse = 0, m_nEditonelinepulseShown = kNeverShown;
    int m_nBmqhall = 0, m_nBmqhallShown = kNeverShown;
    int m_nEditvolthrottle2 = 0, m_nEditvolthrottle2Shown = kNeverShown;
    int m_nEditvolthrottle3 = 0, m_nEditvolthrottle3Shown = kNeverShown;
    int m_nEditparkcoeff = 0, m_nEditparkcoeffShown = kNeverShown;
    int m_nSlowdown1 = 0, m_nSlowdown1Shown = kNeverShown;
    int m_nOlcp = 0, m_nOlcpShown = kNeverShown;
    int m_nEditcustomlinecurr = 0, m_nEditcustomlinecurrShown = kNeverShown;
    int m_nEditcustomphasecurr = 0, m_nEditcustomphasecurrShown = kNeverShown;
    int m_nCombobatsel = 0, m_nCombobatselShown = kNeverShown;
    int m_nReleasept = 0, m_nReleaseptShown = kNeverShown;
    int m_nEditblocktime = 0, m_nEditblocktimeShown = kNeverShown;
    int m_nEditboosttime = 0, m_nEditboosttimeShown = kNeverShown;
    int m_nEditstage1soc = 0, m_nEditstage1socShown = kNeverShown;
    int m_nEditstage2soc = 0, m_nEditstage2socShown = kNeverShown;
    int m_nEditstage1current = 0, m_nEditstage1currentShown = kNeverShown;
    int m_nCombocurrlmtway = 0, m_nCombocurrlmtwayShown = kNeverShown;
    int m_nEdittorquecoeff = 0, m_nEdittorquecoeffShown = kNeverShown;
    int m_nEditlearnvql = 0, m_nEditlearnvqlShown = kNeverShown;
    int m_nEditlearnvqh = 0, m_nEditlearnvqhShown = kNeverShown;
    int m_nEditlearnthrottle = 0, m_nEditlearnthrottleShown = kNeverShown;
    int m_nEditlimitstartvol = 0, m_nEditlimitstartvolShown = kNeverShown;
    int m_nEditreisinacc = 0, m_nEditreisinaccShown = kNeverShown;
    int m_nEditthrottlesurgeprotect = 0, m_nEditthrottlesurgeprotectShown = kNeverShown;
    int m_nEditisinopenstart = 0, m_nEditisinopenstartShown = kNeverShown;
    int m_nEditlowspeedcap = 0, m_nEditlowspeedcapShown = kNeverShown;
    int m_nEditmidspeedcap = 0, m_nEditmidspeedcapShown = kNeverShown;
    int m_nEditselvoltageratio = 0, m_nEditselvoltageratioShown = kNeverShown;
    int m_nEditmidspeedcapcoeff = 0, m_nEditmidspeedcapcoeffShown = kNeverShown;
    int m_nEditboostreleasetime = 0, m_nEditboostreleasetimeShown = kNeverShown;
    int m_nEditparktime = 0, m_nEditparktimeShown = kNeverShown;
    int m_nEditvthrottle0 = 0, m_nEditvthrottle0Shown = kNeverShown;
    int m_nEditvthrottle1 = 0, m_nEditvthrottle1Shown = kNeverShown;
    int m_nEditexitfollowspeed = 0, m_nEditexitfollowspeedShown = kNeverShown;
    int m_nEditfunc6 = 0, m_nEditfunc6Shown = kNeverShown;
    int m_nEditreversetotal = 0, m_nEditreversetotalShown = kNeverShown;
    int m_nEditmaxparkdd = 0, m_nEditmaxparkddShown = kNeverShown;
    int m_nLargeloadRatio = 0, m_nLargeloadRatioShown = kNeverShown;
    int m_nLargeloadOvertime = 0, m_nLargeloadOvertimeShown = kNeverShown;
    int m_nEditfunc1 = 0, m_nEditfunc1Shown = kNeverShown;
    int m_nEditexchangephaseline = 0, m_nEditexchangephaselineShown = kNeverShown;
    int m_nFrgearratio = 0, m_nFrgearratioShown = kNeverShown;
    int m_nEditspeednumlh = 0, m_nEditspeednumlhShown = kNeverShown;
    int m_nKi = 0, m_nKiShown = kNeverShown;
    int m_nKp = 0, m_nKpShown = kNeverShown;
    int m_nPhaseOffset = 0, m_nPhaseOffsetShown = kNeverShown;  // found by auto-learning
    int m_nCancomm = 0, m_nCancommShown = kNeverShown;
    double m_dMotorovertempProtect = 0, m_dMotorovertempProtectShown = kNeverShownD;
    double m_dMotorovertempRestore = 0, m_dMotorovertempRestoreShown = kNeverShownD;

  private:
    // Scheduler steps.
    bool RunRefreshPhase();  // false: the tick ends here
    void LoginCountdown();
    void CloseLinkAfterCommError();
    void LinkWatchdog();
    void SlowTick();
    bool m_bRepaintRequested = false;

    // Receiver steps, one per state of m_nRxState.
    void RxIdleByte(uint8_t byte);
    void RxIdentifierByte(uint8_t byte);
    void RxFrameByte(uint8_t byte);
    void RxScanLineByte(uint8_t byte);
    void EndScanLine();
    void FinishScanLine(int signalPos);
    void HandleFrame();
    void HandleBootReply();
};
