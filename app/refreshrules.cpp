/*
 * Turns controller and view state into texts, list positions and labels. Functions that take the
 * view only compute a value, while those that take a CRibbonRefresh send results to the controls
 * through it. Several rules keep copies of what they last showed and update them together with the
 * controls, so unchanged values are not written again. Two pairs work through strings stored in
 * the view: FormatSpeedTexts fills what ShowSpeedTexts shows, and ModelDesignation can leave its
 * text for ProductAndVoltage to show.
 */
#include "app/refreshrules.h"

#include <cstdio>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonrefresh.h"
#include "app/statusbar.h"
#include "link/livetext.h"

namespace refreshrules {

// Index k belongs to the (k + 1) * 500 rpm edit, so ID_EDIT_1500RPM is at index 2. The symbol
// names below pair with the ids by index, and the label loops count from 1 and read k - 1; a
// change of order must be made in every table.
const int kLimitCoeffEditIds[18] = {
    ID_EDIT_500RPM,  ID_EDIT_1000RPM, ID_EDIT_1500RPM, ID_EDIT_2000RPM, ID_EDIT_2500RPM,
    ID_EDIT_3000RPM, ID_EDIT_3500RPM, ID_EDIT_4000RPM, ID_EDIT_4500RPM, ID_EDIT_5000RPM,
    ID_EDIT_5500RPM, ID_EDIT_6000RPM, ID_EDIT_6500RPM, ID_EDIT_7000RPM, ID_EDIT_7500RPM,
    ID_EDIT_8000RPM, ID_EDIT_8500RPM, ID_EDIT_9000RPM};
const char* const kLimitCoeffEditSymbols[18] = {
    "ID_EDIT_500RPM",  "ID_EDIT_1000RPM", "ID_EDIT_1500RPM", "ID_EDIT_2000RPM", "ID_EDIT_2500RPM",
    "ID_EDIT_3000RPM", "ID_EDIT_3500RPM", "ID_EDIT_4000RPM", "ID_EDIT_4500RPM", "ID_EDIT_5000RPM",
    "ID_EDIT_5500RPM", "ID_EDIT_6000RPM", "ID_EDIT_6500RPM", "ID_EDIT_7000RPM", "ID_EDIT_7500RPM",
    "ID_EDIT_8000RPM", "ID_EDIT_8500RPM", "ID_EDIT_9000RPM"};
const int kIsMinCoeffEditIds[18] = {
    ID_EDIT_ISMINCOEFF500,  ID_EDIT_ISMINCOEFF1000, ID_EDIT_ISMINCOEFF1500, ID_EDIT_ISMINCOEFF2000,
    ID_EDIT_ISMINCOEFF2500, ID_EDIT_ISMINCOEFF3000, ID_EDIT_ISMINCOEFF3500, ID_EDIT_ISMINCOEFF4000,
    ID_EDIT_ISMINCOEFF4500, ID_EDIT_ISMINCOEFF5000, ID_EDIT_ISMINCOEFF5500, ID_EDIT_ISMINCOEFF6000,
    ID_EDIT_ISMINCOEFF6500, ID_EDIT_ISMINCOEFF7000, ID_EDIT_ISMINCOEFF7500, ID_EDIT_ISMINCOEFF8000,
    ID_EDIT_ISMINCOEFF8500, ID_EDIT_ISMINCOEFF9000};
const char* const kIsMinCoeffEditSymbols[18] = {
    "ID_EDIT_ISMINCOEFF500",  "ID_EDIT_ISMINCOEFF1000", "ID_EDIT_ISMINCOEFF1500",
    "ID_EDIT_ISMINCOEFF2000", "ID_EDIT_ISMINCOEFF2500", "ID_EDIT_ISMINCOEFF3000",
    "ID_EDIT_ISMINCOEFF3500", "ID_EDIT_ISMINCOEFF4000", "ID_EDIT_ISMINCOEFF4500",
    "ID_EDIT_ISMINCOEFF5000", "ID_EDIT_ISMINCOEFF5500", "ID_EDIT_ISMINCOEFF6000",
    "ID_EDIT_ISMINCOEFF6500", "ID_EDIT_ISMINCOEFF7000", "ID_EDIT_ISMINCOEFF7500",
    "ID_EDIT_ISMINCOEFF8000", "ID_EDIT_ISMINCOEFF8500", "ID_EDIT_ISMINCOEFF9000"};

namespace {

constexpr int kStatusGroup = 1;
constexpr int kErrorCountGroup = 2;
constexpr int kTestGroup = 3;

// Texts made the C library's way: the model and label formats take
// characters and several numbers at once.
template <typename... Args>
std::string Printf(const char* format, Args... args) {
    // A longer text is cut to 159 characters. The arguments reach snprintf unchanged, so each must
    // match its conversion, and a std::string has to be passed as c_str().
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

std::string Int(int value) {
    return FormatPrintf("%d", value);
}

int Displayed(const CKestroView& view, int speed) {
    return DisplayedSpeedOf(speed, view.m_ctrl.m_nPolePairs);
}

bool Bit(unsigned word, int bit) {
    return ((word >> bit) & 1u) != 0;
}

// Same positions as kLimitCoeffEditIds: in angle mode the 500 rpm edit reads "Ang_0". The last
// three entries equal the ordinary labels, so those edits read the same in both modes of
// LimitLabels.
const char* const kAngleLabels[18] = {"Ang_0",    "Ang_1024", "Ang_1280", "Ang_1536", "Ang_2048",
                                      "Ang_2560", "Ang_3584", "Vmax0",    "Vmax1024", "Vmax1280",
                                      "Vmax1536", "Vmax2048", "Vmin",     "Vmin0",    "Vmin2048",
                                      "8000rpm",  "8500rpm",  "9000rpm"};

}  // namespace

void RpmLabels(CRibbonRefresh& r) {
    const CControllerState& c = r.m_ctrl;
    // While the limit edits stand for angles, their angle labels stay.
    if (c.m_bLimitAngleMode)
        return;
    // Counts below 16, zero included, use the divisor 4, giving labels 500 rpm apart, or 1000 in
    // high-speed mode. With 20 pole pairs the normal step is 2000 / 20 = 100 rpm.
    const int polePairs = c.m_nPolePairs >= 16 ? c.m_nPolePairs : 4;
    const int step = c.m_bHighSpeed ? 4000 : 2000;
    // Multiplying before dividing keeps rounding from adding up: with 24 pole pairs the third
    // label is 6000 / 24 = 250, not three times 83.
    for (int k = 1; k <= 18; ++k)
        r.Label(kLimitCoeffEditIds[k - 1], Int(k * step / polePairs) + "rpm");
}

void StatusPanes(CRibbonRefresh& r) {
    r.Pane(kStatusPaneMessage, r.m_ctrl.m_strStatus);
    // The message pane is written on every call, the code pane only when its text differs from the
    // last one shown.
    const std::string code = "Code" + Int(r.m_view.m_nPaneCode);
    if (code != r.m_view.m_strPaneCode) {
        r.m_view.m_strPaneCode = code;
        r.Pane(kStatusPaneCode, code);
    }
}

void PropertiesGroups(CRibbonRefresh& r) {
    const CControllerState& c = r.m_ctrl;
    // The order must follow the rows of the "Status" group, because the loop below uses the array
    // index as the sub-item number.
    const std::string status[13] = {
        c.m_strGear,
        c.m_strRotation,
        c.m_strFocTemp,
        FormatPrintf("%.2fV", c.m_fThrottleVoltage),
        FormatPrintf("%.1f", c.m_nPos / 10),
        c.m_strModRatio,
        c.m_strOneTime,
        FormatPrintf("%.1f", c.m_fMaxIs / 16),
        c.m_strHall,
        c.m_strZeroLine,
        Int(c.m_nZeroPhaseA),
        Int(c.m_nZeroPhaseC),
        c.m_strRunTime,
    };
    for (int k = 0; k < 13; ++k) r.Property(kStatusGroup, k, status[k]);
    // The pane is built with "Brake Vol", "14V" and "5V" at positions 4, 6 and 7, so they are
    // renamed to fit the values written above.
    r.PropertyName(kStatusGroup, 4, "POS");
    r.PropertyName(kStatusGroup, 6, "1Time");
    r.PropertyName(kStatusGroup, 7, "MaxIS");
    r.PropertyName(kStatusGroup, 8, "HALL");
    for (int k = 0; k < 12; ++k) r.Property(kErrorCountGroup, k, Int(c.m_anBytes93[k]));
    for (int k = 0; k < 6; ++k) r.Property(kTestGroup, k, Int(c.m_anWords220[k]));
}

int RatedSpeedDisplayValue(const CKestroView& view) {
    const CControllerState& c = view.m_ctrl;
    // The version characters are compared as characters: '7' followed by '8' or higher, or a first
    // character from '8' up, means the speed is used unscaled.
    if ((c.m_byCtrlVersion >= '7' && c.m_byCtrlVersion2 >= '8') || c.m_byCtrlVersion >= '8')
        return c.m_nRpm;
    // Older firmware's value is scaled, and above 75 the voltage takes part: 1100 at 96 gives 1100
    // * 648 / 1056 = 675, while 1100 at 60 gives 1100 * 9 / 11 = 900. The test also keeps the
    // divisor above zero.
    if (c.m_nVoltage > 75)
        return c.m_nRpm * 648 / (c.m_nVoltage * 11);
    return c.m_nRpm * 9 / 11;
}

std::string SpeedText(const CKestroView& view, int value) {
    return Int(Displayed(view, value));
}

// Only the view's strings change here. The rated speed is first converted by
// RatedSpeedDisplayValue, and the analog speed carries an "rpm" ending.
void FormatSpeedTexts(CRibbonRefresh& r) {
    CKestroView& v = r.m_view;
    const CControllerState& c = r.m_ctrl;
    v.m_strLowspeed = SpeedText(v, c.m_nLowspeed);
    v.m_strRpm = SpeedText(v, RatedSpeedDisplayValue(v));
    v.m_strMaxrpm = SpeedText(v, c.m_nMaxrpm);
    v.m_strMidspeed = SpeedText(v, c.m_nMidspeed);
    v.m_strSpeedAnalog = SpeedAnalogText(v, c.m_nSpeedAnalog);
    v.m_strBackspeed = SpeedText(v, c.m_nBackspeed);
}

// Nothing is recomputed, so FormatSpeedTexts has to run first for the edits to show current
// values.
void ShowSpeedTexts(CRibbonRefresh& r) {
    const CKestroView& v = r.m_view;
    r.Text(ID_EDIT_LOWSPEED, v.m_strLowspeed);
    r.Text(ID_EDIT_RPM, v.m_strRpm);
    r.Text(ID_EDIT_MAXRPM, v.m_strMaxrpm);
    r.Text(ID_EDIT_MIDSPEED, v.m_strMidspeed);
    r.Text(ID_EDIT_SPEED_ANALOG, v.m_strSpeedAnalog);
    r.Text(ID_EDIT_BACKSPEED, v.m_strBackspeed);
}

void RatedSpeed(CRibbonRefresh& r) {
    CKestroView& v = r.m_view;
    const CControllerState& c = r.m_ctrl;
    // A reference to the stored value, so assigning to it below is what the next call compares
    // with.
    double& shown = r.Shown(ID_EDIT_RPM);
    // New firmware characters change how the rated speed reads, and so does
    // the rated voltage on firmware that reports it scaled: either rewrites
    // the edit even when the number stayed.
    if (c.m_nRpm == shown && c.m_byCtrlVersion == v.m_byCtrlVersionShown &&
        c.m_byCtrlVersion2 == v.m_byCtrlVersion2Shown && c.m_nVoltage == v.m_nRpmVoltageShown)
        return;
    // The text is made from the values just compared, so the copies below
    // always describe what the edit shows.
    v.m_strRpm = SpeedText(v, RatedSpeedDisplayValue(v));
    r.Text(ID_EDIT_RPM, v.m_strRpm);
    shown = c.m_nRpm;
    v.m_byCtrlVersionShown = c.m_byCtrlVersion;
    v.m_byCtrlVersion2Shown = c.m_byCtrlVersion2;
    v.m_nRpmVoltageShown = c.m_nVoltage;
}

void ProductAndVoltage(CRibbonRefresh& r) {
    CKestroView& v = r.m_view;
    const CControllerState& c = r.m_ctrl;
    // A change in any one of the three values rewrites all three edits, and then all three copies,
    // so the copies stay in step with the edits. The model text compared here may come from
    // ModelDesignation.
    double& shownVoltage = r.Shown(ID_EDIT_VOLTAGE);
    if (c.m_strProductNumberShown == v.m_strProductNumberPrev &&
        v.m_strModelnum == v.m_strModelnumShown && c.m_nVoltage == shownVoltage)
        return;
    r.Text(ID_EDIT_VOLTAGE, c.m_strRatedVol);
    r.Text(ID_EDIT_MODELNUM, v.m_strModelnum);
    r.Text(ID_EDIT_SERIALNUMBER, c.m_strProductNumberShown);
    shownVoltage = c.m_nVoltage;
    v.m_strModelnumShown = v.m_strModelnum;
    v.m_strProductNumberPrev = c.m_strProductNumberShown;
}

int AnalogMeterItem(int word124) {
    const auto w = static_cast<unsigned>(word124);
    // Bits 0 and 8 are needed for either non-zero item, and bit 9 is tested first, so it wins over
    // bit 15. For example 0x0301 gives 2, 0x8101 gives 1 and 0x0300 gives 0.
    if (Bit(w, 0) && Bit(w, 8) && Bit(w, 9))
        return 2;
    if (Bit(w, 0) && Bit(w, 8) && Bit(w, 15))
        return 1;
    return 0;
}

std::string NoCanCountText(const CKestroView&, int value) {
    // The scale changes at 6: a value of 5 reads "2500ms" and 6 reads "12ms".
    return Int(value < 6 ? value * 500 : value * 2) + "ms";
}

void CanBaudItem(CRibbonRefresh& r) {
    // Code 15 names a fourth speed the list does not hold: the combo keeps
    // what it shows.
    int item = 2;
    switch (r.m_ctrl.m_nCanbaud) {
        case 8:
            item = 0;
            break;
        case 4:
            item = 1;
            break;
        case 15:
            item = 3;
            break;
        // Any code without a case of its own shows item 2, set above.
        default:
            break;
    }
    r.Item(ID_COMBO_CANBAUD, item);
}

std::string SpeedAnalogText(const CKestroView& view, int value) {
    return Int(Displayed(view, value)) + "rpm";
}

// The lowest bit comes first, the reverse of MorseText, in groups of four; bits from 12 up are
// left out. 0x013 gives "1100 1000 0000".
std::string PrechargeBitsText(const CKestroView&, int word) {
    std::string text;
    for (int bit = 0; bit < 12; ++bit) {
        if (bit == 4 || bit == 8)
            text += ' ';
        text += Bit(static_cast<unsigned>(word), bit) ? '1' : '0';
    }
    return text;
}

void StopEnableText(CRibbonRefresh& r) {
    // Without the CRC protocol the combo keeps the text it has.
    if (r.m_view.m_frame.m_bCrcProtocol)
        r.Text(ID_COMBO_STOP_ENABLE, r.m_ctrl.m_nStopEnable != 0 ? "Race Rsp" : "Normal Rsp");
}

void ProductDateAndTime(CRibbonRefresh& r) {
    const CControllerState& c = r.m_ctrl;
    // The numbers are not padded, so a time of 9, 5 and 3 reads "9:5:3".
    r.Text(ID_EDIT_PRODUCTNUM, Int(c.m_anProductDate[0]) + "-" + Int(c.m_anProductDate[1]) + "-" +
                                   Int(c.m_anProductDate[2]));
    r.Text(ID_EDIT_PRODUCTTIME, Int(c.m_anProductTime[0]) + ":" + Int(c.m_anProductTime[1]) + ":" +
                                    Int(c.m_anProductTime[2]));
}

std::string ModelDesignationText(const CKestroView& view) {
    const CControllerState& c = view.m_ctrl;
    const char l1 = c.m_byCtrlCode, l2 = c.m_byModelnum;
    const char c1 = c.m_byModelCodeChars[0], c2 = c.m_byModelCodeChars[1];
    const char v1 = c.m_byCtrlVersion, v2 = c.m_byCtrlVersion2;
    const int volts = c.m_nVoltage;
    // From version '7' on, the model current is divided by 4, so 400 reads as 100; earlier
    // versions use the maximum phase current with its fraction cut off.
    const int current =
        c.m_byCtrlVersion >= '7' ? c.m_nModelCurrent / 4 : static_cast<int>(c.m_dMaxphasecurr);
    const int family = view.m_frame.m_nCtrlFamily;
    std::string text;
    // The family is tested before the letters, so a "VX" controller of these families gets this
    // form and not the VXA one. In each branch with two formats, both share one argument list, so
    // a conversion changed in one must be changed in the other. Letters A and B, 72, 530, number
    // 24, C, D, version 7 and 8, and revision 1 give "AB72530_24_CD781".
    if (family == 0 || family == 2 || family == 3 || family == 4) {
        text = Printf(c.m_bModelB ? "%c%c%d%dB_%d_%c%c%c%c%d" : "%c%c%d%d_%d_%c%c%c%c%d", l1, l2,
                      volts, current, c.m_nModelNumber, c1, c2, v1, v2, c.m_nModelRevision);
    } else if (l1 == 'V' && l2 == 'X') {
        // One zero goes in front of anything under 100: 72 becomes "072" and 450 stays.
        auto threeDigits = [](int n) { return (n < 100 ? "0" : "") + Int(n); };
        // This form leaves out the model number and the B mark. The temporary strings live until
        // Printf has returned, so their pointers hold for the call.
        text = Printf("VXA%s%s%c%c%c%c%d", threeDigits(volts).c_str(), threeDigits(current).c_str(),
                      c1, c2, v1, v2, c.m_nModelRevision);
    } else if (c.m_nModelCode > 47) {
        text = Printf(c.m_bModelB ? "%c%c%dV%dAB_%d_%c%c%c%c%d" : "%c%c%dV%dA_%d_%c%c%c%c%d", l1,
                      l2, volts, current, c.m_nModelNumber, c1, c2, v1, v2, c.m_nModelRevision);
    } else {
        // Here power in hundreds replaces the current, so 2800 reads 28, and pole pairs and model
        // number run together: 4 and 12 give "412". The B model drops the "H".
        text = Printf(c.m_bModelB ? "%c%c%dV%d_%d%d_%c%c%c%c%d" : "%c%c%dV%dH_%d%d_%c%c%c%c%d", l1,
                      l2, volts, c.m_nMaxpower / 100, c.m_nPolePairs, c.m_nModelNumber, c1, c2, v1,
                      v2, c.m_nModelRevision);
    }
    if (c.m_bHighSpeed)
        text += "HS";
    return text;
}

void ModelDesignation(CRibbonRefresh& r) {
    CKestroView& v = r.m_view;
    const CControllerState& c = r.m_ctrl;
    const std::string text = ModelDesignationText(v);
    // New letters go straight to the edit and m_strModelnum keeps its old text. The next call with
    // the same letters stores the new text there, and ProductAndVoltage then finds it differs from
    // m_strModelnumShown.
    if (c.m_byCtrlCode != v.m_byCtrlCodeShown || c.m_byModelnum != v.m_byModelnumShown) {
        r.Text(ID_EDIT_MODELNUM, text);
        v.m_byCtrlCodeShown = c.m_byCtrlCode;
        v.m_byModelnumShown = c.m_byModelnum;
    } else {
        v.m_strModelnum = text;  // phase 2 shows it when it changed
    }
}

void LimitLabels(CRibbonRefresh& r) {
    CControllerState& c = r.m_ctrl;
    // The flag asks for one relabelling. Outside angle mode the labels are plain steps of 500 rpm,
    // without the pole-pair scaling of RpmLabels, so whichever of the two ran last decides what is
    // seen.
    if (!c.m_bRelabelLimits)
        return;
    for (int k = 1; k <= 18; ++k)
        r.Label(kLimitCoeffEditIds[k - 1],
                c.m_bLimitAngleMode ? kAngleLabels[k - 1] : Int(500 * k) + "rpm");
    c.m_bRelabelLimits = 0;
}

void ProductCodeItems(CRibbonRefresh& r) {
    // A number whose code no table holds shows the last item, "Wrong Type" for the types.
    const std::string& number = r.m_ctrl.m_strProductNumber;
    r.Item(ID_COMBO_PROV, r.m_view.FindControllerTypeIndex(number));
    r.Item(ID_COMBO_CITY2, r.m_view.FindRegionIndex(number));
}

std::string MorseText(const CKestroView&, int value) {
    // Values above 63 get a seventh digit, highest bit first: 5 gives "000101" and 64 gives
    // "1000000". Bits above the seventh are not shown.
    const int digits = value > 63 ? 7 : 6;
    std::string text;
    for (int bit = digits - 1; bit >= 0; --bit)
        text += Bit(static_cast<unsigned>(value), bit) ? '1' : '0';
    return text;
}

}  // namespace refreshrules
