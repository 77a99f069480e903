/*
 * Binds the ribbon's display controls to their handlers and turns the text of its edit fields into
 * settings. Screen commands set the view mode first and then have the frame send a request or stop
 * command. Spins and check boxes change g_ParaDoc, which ShowCurveChecks copies back to the check
 * boxes. The handlers hold references to the view and its frame, so both must outlive any use of
 * the command table.
 */
#include "app/displaycommands.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "link/frames.h"
#include "link/para.h"

namespace {

constexpr uint8_t kRequestAll = 0xF1;
constexpr uint8_t kStopHistory = 2;
constexpr uint8_t kActionGather = 6;
constexpr uint8_t kGatherCode = 0x07;
constexpr uint8_t kGatherSubcode = 0x01;
constexpr uint8_t kGatherChannelsFlag = 0xC0;
constexpr int kGatherStepMax = 255;
constexpr int kOffsetSamplesPerUnit = 100;

// The recorder's channel check boxes, by entry of the shown-channel flags.
constexpr int kCurveCheckIds[kCurveChannelCount] = {
    ID_CHECK_SPEED,       // "Speed"
    ID_CHECK_ACC,         // "ACC"
    ID_CHECK_POWER,       // "Power"
    ID_CHECK_TE,          // "Torque"
    ID_CHECK_LINECURR,    // "LineCurr"
    ID_CHECK_PHASECURR,   // "PhaseCurr"
    ID_CHECK_THROTTLE,    // "Throttle"
    ID_CHECK_GEAR,        // "Gear"
    ID_CHECK_STOP,        // "Brake"
    ID_CHECK_ROLL,        // "Direction"
    ID_CHECK_LINEVOL,     // "LineVol"
    ID_CHECK_WORKSTATUS,  // "WorkStat"
    ID_CHECK_ANGLE,       // "MTPA"
    ID_CHECK_ID,          // "id"
    ID_CHECK_IQ,          // "iq"
    ID_CHECK_IDOUT,       // "idout"
    ID_CHECK_IQOUT,       // "iqout"
    ID_CHECK_IS,          // "is"
    ID_CHECK_MODULATE,    // "Mod"
    ID_CHECK_WEAKANGLE,   // "Weak"
    ID_CHECK_VD,          // "Vd"
    ID_CHECK_VQ,          // "Vq"
    ID_CHECK_HALL,        // "Hall"
    ID_CHECK_REG,         // "Reg"
};

// The whole text as a number, blanks around it allowed.
bool ParseNumber(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would otherwise
    // reject a good number.
    errno = 0;
    value = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Trailing text such as "1.5x" fails here, and isfinite turns away "inf" and "nan", which
    // strtod accepts. value may have been written even when the result is false, so callers pass a
    // local.
    return *end == '\0' && std::isfinite(value);
}

void ShowScreen(CKestroView& view, int mode) {
    view.m_nViewMode = mode;
    if (view.m_pWindow)
        view.m_pWindow->Invalidate(false);
}

// A spin's text into one of the document's display settings.
template <typename T>
void ReadSpin(const CKestroView& view, int id, bool (*parse)(const std::string&, T&), T& setting) {
    IRibbon* ribbon = view.m_frame.m_pRibbon;
    // Parsed into a local first, so a text that does not parse leaves the setting as it was.
    T value{};
    if (ribbon && parse(ribbon->GetText(id), value))
        setting = value;
}

int Selection(const IRibbon& ribbon, int id) {
    // A negative index counts as the first item, which keeps it from upsetting the sum built from
    // several lists.
    return std::max(ribbon.GetSelection(id), 0);
}

void OnGetCurve(CKestroView& view) {
    IRibbon* ribbon = view.m_frame.m_pRibbon;
    int code = 0;
    int step = 1;
    if (ribbon) {
        // Packs three list indexes into two bits each, so each must be 0 to 3. Selections 1, 2 and
        // 3 give 1 + 8 + 48 = 57 (0x39), which becomes 0xF9 once kGatherChannelsFlag is added.
        code = Selection(*ribbon, ID_COMBO_GATHERITEM1) +
               4 * Selection(*ribbon, ID_COMBO_GATHERITEM2) +
               16 * Selection(*ribbon, ID_COMBO_GATHERITEM3);
        step = ParseGatherStep(ribbon->GetText(ID_COMBO_GATHERSTEP));
    }
    ShowScreen(view, VIEWMODE_SCOPE);
    view.m_ctrl.m_nScopePos = 0;  // the new capture fills the buffer from its start
    CMainFrame& frame = view.m_frame;
    if (frame.m_bCrcProtocol) {
        // This dialect's controller captures what it was set up to; the
        // channels and the step are not sent.
        frame.SendActionCommand(kActionGather);
        return;
    }
    BuildShortFrame(view.m_abyCmdFrame.data(), kGatherCode, kGatherSubcode,
                    static_cast<uint8_t>(code | kGatherChannelsFlag), static_cast<uint8_t>(step));
    // Without a sink the frame is built but not sent; the screen has changed by then all the same.
    if (IByteSink* sink = frame.TxSink())
        sink->SendBlock(view.m_abyCmdFrame.data(), view.m_abyCmdFrame.size());
}

}  // namespace

bool ParseCurveScale(const std::string& text, float& scale) {
    double value = 0;
    if (!ParseNumber(text, value) || !(value > 0))
        return false;
    const float narrowed = static_cast<float>(value);
    // Checked again after narrowing: 1e-60 is positive as a double but becomes 0 as a float, and
    // 1e39 is finite as a double but too large for a float.
    if (!std::isfinite(narrowed) || !(narrowed > 0))
        return false;
    scale = narrowed;
    return true;
}

bool ParseCurveOffset(const std::string& text, int& firstSample) {
    double value = 0;
    if (!ParseNumber(text, value))
        return false;
    // Drops the fraction before scaling, so "2.9" gives 200 and "-0.5" counts as 0 and is
    // accepted.
    const double whole = std::trunc(value);
    // The limit is divided rather than the value multiplied, so the product below cannot overflow:
    // the largest whole value, 21474836, gives 2147483600.
    if (whole < 0 || whole > INT_MAX / kOffsetSamplesPerUnit)
        return false;
    firstSample = static_cast<int>(whole) * kOffsetSamplesPerUnit;
    return true;
}

int ParseGatherStep(const std::string& text) {
    // Text without a leading number yields 0 and so becomes step 1, while "300" becomes 255; the
    // result always fits the single byte it is sent in.
    const long step = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(step, 1, kGatherStepMax));
}

void ShowCurveChecks(IRibbon& ribbon, const CPara& para) {
    for (int entry = 0; entry < kCurveChannelCount; ++entry)
        ribbon.SetCheck(kCurveCheckIds[entry], para.m_abShowCurve[entry] != 0);
}

void RegisterDisplayCommands(CKestroView& view) {
    CCommandTable& commands = view.m_commands;
    // Capturing this reference binds the handlers to the frame object itself, so they stay valid
    // after this function returns.
    CMainFrame& frame = view.m_frame;

    commands.Add(ID_SPEEDCURVE, [&view, &frame] {
        ShowScreen(view, VIEWMODE_DASHBOARD);
        frame.SendRequest(kRequestAll);
    });
    commands.Add(ID_CURRCURVE, [&view, &frame] {
        ShowScreen(view, VIEWMODE_RECORDER);
        view.m_ctrl.m_nHistPos = 0;  // the receiver writes the history from its start again
        frame.SendStopCommand(kStopHistory);
    });
    commands.Add(ID_BUTTON_DYNCURVE, [&view, &frame] {
        ShowScreen(view, VIEWMODE_STATUS);
        frame.SendRequest(kRequestAll);
    });
    commands.Add(ID_BUTTON_GATHERCURVE, [&view, &frame] {
        ShowScreen(view, VIEWMODE_SCOPE);
        // Flips on each press, even when the press also brings the scope up from another screen.
        view.m_bScopeMode = view.m_bScopeMode ? 0 : 1;
        frame.SendRequest(kRequestAll);
    });
    commands.Add(ID_BUTTON_TESTCURVE, [&view, &frame] {
        ShowScreen(view, VIEWMODE_TEST);
        frame.SendRequest(kRequestAll);
    });

    commands.Add(ID_SPIN_GAINX, [&view] {
        ReadSpin(view, ID_SPIN_GAINX, ParseCurveScale, g_ParaDoc.m_fCurveTimeScale);
    });
    commands.Add(ID_SPIN_GAINY, [&view] {
        ReadSpin(view, ID_SPIN_GAINY, ParseCurveScale, g_ParaDoc.m_fCurveGain);
    });
    commands.Add(ID_SPIN_CURVEOFFSETX, [&view] {
        ReadSpin(view, ID_SPIN_CURVEOFFSETX, ParseCurveOffset, g_ParaDoc.m_nCurveOffset);
    });

    commands.Add(IDC_GET_CURVE, [&view] { OnGetCurve(view); });
    // The capture's channels and step are read when "Gather" is pressed;
    // choosing one does nothing by itself, but the lists must be usable.
    for (int id :
         {ID_COMBO_GATHERITEM1, ID_COMBO_GATHERITEM2, ID_COMBO_GATHERITEM3, ID_COMBO_GATHERSTEP})
        commands.Add(id, [] {});

    for (int entry = 0; entry < kCurveChannelCount; ++entry) {
        const int id = kCurveCheckIds[entry];
        // entry and id are captured by value because both are gone when the handler runs.
        commands.Add(id, [&frame, entry, id] {
            int& shown = g_ParaDoc.m_abShowCurve[entry];
            // Any non-zero flag counts as shown and goes to 0. The check mark is then set from the
            // flag, so the control follows the document.
            shown = shown == 0 ? 1 : 0;
            if (frame.m_pRibbon)
                frame.m_pRibbon->SetCheck(id, shown != 0);
        });
    }
}
