#pragma once
// What the controller has told us: the receiver assembles frames from the
// line, checks them and decodes them into the members here (live values and
// their texts, the received settings, the recorder and scope buffers, the
// Bluetooth scan rows). The main view owns one and draws and refreshes from
// it; nothing here knows about windows.
//
// BOOL members are ints holding 0 or 1; texts are 8-bit strings (GBK where
// the controller sends Chinese).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/heaparray.h"

class CLinkFrame;
class CScanBlue;

// The controller's access states.
constexpr int ACCESS_SAVE_FORBIDDEN = 0;
constexpr int ACCESS_PASSWORD = 1;
constexpr int ACCESS_SAVE_PERMITTED = 2;
constexpr int ACCESS_NONE = 3;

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

class CControllerState {
  public:
    explicit CControllerState(CLinkFrame& link);
    ~CControllerState();
    CControllerState(const CControllerState&) = delete;
    CControllerState& operator=(const CControllerState&) = delete;

    // ---- Receiver -------------------------------------------------------
    // One received byte: wParam holds it in its low 8 bits, lParam the COM
    // port number. Returns -1 for a port number outside 1..64 (byte ignored),
    // else 0.
    long OnRxByte(uintptr_t wParam, intptr_t lParam);

    // Decoders of a frame that passed its check; the frame stands in
    // m_abyRxBuf[0..15].
    void DecodeCrcBlock(int blockId);
    void DecodeLegacyFrame(int type);

    // ---- What the controller reported since the link opened ---------------
    // A command that sends fields it was not typed takes them from values
    // the controller reported; one it never reported would be invented. A
    // value counts once a decoder decoded its field from the controller's
    // frames. In the newer dialect some fields are decoded with another block
    // than the one carrying their word: they count from the first time that
    // block comes round after their word arrived. The value kept is the one
    // decoded then: an opened file is shown in the same members but never
    // becomes the controller's. `target` is the
    // member's name as the catalogue and the layouts give it, `index` the
    // element of an array member (-1: the whole member, or for ValueReported
    // any element of it).
    bool ValueReported(std::string_view target, int index = -1) const;
    std::optional<double> ReportedValue(std::string_view target, int index = -1) const;
    // The reported value, or `otherwise` while the controller has not
    // reported it.
    double ReportedOr(std::string_view target, double otherwise) const;
    // A decoder's report; `slot` as statetargets.h gives it.
    void NoteReported(int slot, double value);
    void ForgetReported();

    // ---- Recorder and scope: writes at the current positions, which come
    // from the controller's data, so out-of-range positions write nothing.
    bool PutHistorySample(int channel, int value);
    bool PutScopeSample(int channel, int16_t value);
    int HistorySample(int channel, int position) const;
    int16_t ScopeSample(int channel, int position) const;

    // ---- Members --------------------------------------------------------
    CLinkFrame& m_link;  // the link's flags and state the receiver reads and sets
    std::unique_ptr<CScanBlue> m_pScanBlue;  // the Bluetooth scan rows; created by the constructor
    // Frames that reported the access state; a login succeeds only on a
    // report that came after its frame went out.
    int m_nAccessReports = 0;

    int m_nCode = 0;
    int m_bLimitAngleMode = 0;
    int m_nAccessState = ACCESS_NONE;
    int m_nPara6Low = 0;
    int m_bRelabelLimits = 0;
    int m_nModelCode = 0;
    int m_nModelNumber = 0;
    int m_nStatusGear = 0;
    int m_nRxFrameCount = 0;
    char m_byCtrlCode = '0';
    char m_byModelnum = '0';
    char m_byCtrlVersion = 0;
    char m_byCtrlVersion2 = 0;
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
    std::string m_strLowcurr, m_strMidcurr, m_strLowphase, m_strMidphase, m_strRatedVol,
        m_strMaxpower, m_strMaxlinecurr, m_strOvervolProtect, m_strLowvolProtect;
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
    // The product number as the ribbon shows it: the receiver assembles it
    // character by character, the product-number commands replace its codes.
    std::string m_strProductNumberShown = m_strProductNumber;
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
    int m_nZeroLine = 0, m_nZeroPhaseA = 0, m_nZeroPhaseC = 0;
    std::string m_strPhaseA, m_strPhaseC;
    float m_fPower = 0;
    int m_nPara26 = 0;
    int m_nPara11 = 0;
    int m_nPara190High = 0;
    float m_fBrakeVoltage = 0;
    std::string m_strWorkStat, m_strMtpaAngle, m_strFocTemp, m_strModRatio;
    uint16_t m_wComboboostpin2 = 0, m_wCombofwpin = 0, m_wCombochgpin = 0;
    uint8_t m_byCombothrottlealarm = 0;
    int m_nRxIdleTicks = 0;
    int m_nEditvolthrottle4 = 0;
    int m_nEdityjalarm = 0;
    uint16_t m_wEditprechargeen = 0;
    int m_nOdometer = 0;
    uint16_t m_wPcen = 0;
    int m_nCanbaud = 0;
    int m_nPara205Hi = 0;
    int m_nSpeedLevel = 2;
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
    double m_dLd = 0.000213;
    double m_dLq = 0.000339;

    // ---- Settings as the controller reports them -------------------------
    int m_nLowcurr = 0;
    int m_nLowphase = 0;
    int m_nMidcurr = 0;
    int m_nMidphase = 0;
    int m_nSpeedlimitrpm = 0;
    int m_nFdpulse = 0;
    int m_nN485prot = 0;
    int m_nFaif = 0;
    int m_nLd = 0;
    int m_nLq = 339;  // q-axis inductance in uH
    int m_nWk3 = 0;
    int m_nWk5 = 0;
    int m_nCurrfd = 0;
    int m_nSpnum = 0;
    int m_nSptyp = 0;
    int m_nGear1 = 0;
    int m_nAcc = 0;
    int m_nEcocurr = 80;
    int m_nLowgear = 0;
    int m_nPulsenum = 0;
    int m_nLoop = 0;
    int m_nInres = 0;
    int m_nGear2 = 0;
    int m_nBmsth2 = 0;
    int m_nBmsthlmt2 = 0;
    int m_nBmstl = 0;
    int m_nBmstllmt = 0;
    // m_nN500rpm .. m_nN9000rpm and m_nIsmincoeff500 .. m_nIsmincoeff9000:
    // entry k is the k x 500 rpm point (see kCoeffPoint*).
    std::array<int, kCoeffPointSlots> m_anNrpm{};
    std::array<int, kCoeffPointSlots> m_anIsmincoeff{};
    int m_nEditcurvetime1 = 0;
    int m_nSpeedlmt = 0;
    int m_nRepair = 0;
    int m_nStopbackcurr = 0;
    int m_nMaxbackcurr = 0;
    int m_nLockedOvertime = 0;
    int m_nTempcoeff3 = 0;
    // At 16 pole pairs and above speeds are shown and typed rescaled by 4/P.
    int m_nPolePairs = 0;
    int m_nRatation = 0;
    int m_nVoltage = 0;  // rated voltage in V
    int m_nRpm = 0;
    int m_nMaxpower = 0;
    int m_nSpeedAnalog = 0;
    int m_nMaxrpm = 0;
    int m_nLowspeed = 0;
    int m_nBackspeed = 0;
    double m_dLowvolProtect = 0;
    int m_nMotortempEn = 10;
    int m_nChargeProtect = 0;
    int m_nStopEnable = 0;  // the PC13 combo
    int m_nPark = 0;
    int m_nThrottleLow = 0;
    int m_nThrottleHigh = 0;
    double m_dMaxphasecurr = 0;
    double m_dMaxlinecurr = 0;  // A; picks the scope scale
    int m_nStartki = 0;
    int m_nStartkp = 0;
    int m_nMidki = 0;
    int m_nMidkp = 0;
    int m_nMaxki = 0;
    int m_nMaxkp = 0;
    int m_nMidspeed = 0;
    double m_dMaxweakangle = 0;
    int m_nMinweakrpm = 0;
    int m_nMorse = 0;
    int m_nEditalarmdelay = 0;
    int m_nEditrelaytime = 0;
    int m_nEditonelinecurrcoeff = 0;
    int m_nEditonelinepcnt = 0;
    int m_nEditnocancnt = 0;
    int m_nOlcidle = 0;
    int m_nEditonelinehead = 0;
    int m_nEditonelinesec0 = 0;
    int m_nEditonelinesec1 = 0;
    int m_nEditonelinesec2 = 0;
    int m_nEditonelinesec3 = 0;
    int m_nEditonelinesec4 = 0;
    int m_nEditonelinesec5 = 0;
    int m_nEditonelinesec6 = 0;
    int m_nEditonelinesec7 = 0;
    int m_nEditonelinepulse = 0;
    int m_nBmqhall = 0;
    int m_nEditvolthrottle2 = 0;
    int m_nEditvolthrottle3 = 0;
    int m_nEditparkcoeff = 0;
    int m_nSlowdown1 = 0;
    int m_nOlcp = 0;
    int m_nEditcustomlinecurr = 0;
    int m_nEditcustomphasecurr = 0;
    int m_nCombobatsel = 0;
    int m_nReleasept = 0;
    int m_nEditblocktime = 0;
    int m_nEditboosttime = 0;
    int m_nEditstage1soc = 0;
    int m_nEditstage2soc = 0;
    int m_nEditstage1current = 0;
    int m_nCombocurrlmtway = 0;
    int m_nEdittorquecoeff = 0;
    int m_nEditlearnvql = 0;
    int m_nEditlearnvqh = 0;
    int m_nEditlearnthrottle = 0;
    int m_nEditlimitstartvol = 0;
    int m_nEditreisinacc = 0;
    int m_nEditthrottlesurgeprotect = 0;
    int m_nEditisinopenstart = 0;
    int m_nEditlowspeedcap = 0;
    int m_nEditmidspeedcap = 0;
    int m_nEditselvoltageratio = 0;
    int m_nEditmidspeedcapcoeff = 0;
    int m_nEditboostreleasetime = 0;
    int m_nEditparktime = 0;
    int m_nEditvthrottle0 = 0;
    int m_nEditvthrottle1 = 0;
    int m_nEditexitfollowspeed = 0;
    int m_nEditfunc6 = 0;
    int m_nEditreversetotal = 0;
    int m_nEditmaxparkdd = 0;
    int m_nLargeloadRatio = 0;
    int m_nLargeloadOvertime = 0;
    int m_nEditfunc1 = 0;
    int m_nEditexchangephaseline = 0;
    int m_nFrgearratio = 0;
    int m_nEditspeednumlh = 0;
    int m_nKi = 0;
    int m_nKp = 0;
    int m_nPhaseOffset = 0;  // found by auto-learning
    int m_nCancomm = 0;
    double m_dMotorovertempProtect = 0;
    double m_dMotorovertempRestore = 0;

  private:
    // What the controller reported: one slot per member element
    // (statetargets.h), the value and whether it arrived since the link opened.
    std::vector<double> m_reportedValues;
    std::vector<uint8_t> m_reportedMarks;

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
