// The buttons that make the controller do something rather than change one
// setting: learn and cancel learn, restore, cancel follow, reset, the saves,
// the angle test, the small-current preset, the throttle calibration with its
// limit-throttle switch, and the function-switch dialog.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "dialogs/functionswitch.h"
#include "link/actioncodes.h"

namespace {

// A reset or a save is not asked of a controller whose motor turns faster (rpm).
constexpr int kResetSpeedLimit = 600;
constexpr int kSaveSpeedLimit = 200;

// The reported speed is signed by direction: a motor turning backwards moves
// too. It is the controller's report, not the speed an opened file shows.
bool TurnsFasterThan(const CKestroView& view, int limit) {
    return std::fabs(view.m_ctrl.ReportedOr("m_nSpeed", 0)) > limit;
}

// The word the throttle calibration value goes to.
constexpr int kThrottleCalibrationWord = 227;

// A whole number as the calibration edit holds it, blanks around it allowed;
// anything else, or a number that no 16-bit word holds, is refused.
std::optional<int> ParseWordValue(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (value < -32768 || value > 0xFFFF)
        return std::nullopt;
    return value;
}

// On a CRC link the action code; to an older controller the fixed frame, or
// nothing where the controller has no such request.
void SendAction(CKestroView& view, uint8_t crcCode, const FixedShortFrame* legacy) {
    CMainFrame& frame = view.m_frame;
    if (frame.m_bCrcProtocol)
        frame.SendActionCommand(crcCode);
    else if (legacy)
        SendFixedFrame(*legacy, view.m_abyCmdFrame, frame.TxSink());
}

void StartSave(CKestroView& view) {
    if (TurnsFasterThan(view, kSaveSpeedLimit))
        return;
    // A save already running starts again from its first step.
    view.m_nPendingOp = PENDOP_SAVE;
}

}  // namespace

void CKestroView::RegisterActionCommands() {
    m_commands.Add(ID_BUTTON_AUTOLEARN, [this] { OnButtonAutolearn(); });
    m_commands.Add(ID_BUTTON_QUITLEARN, [this] { OnButtonQuitlearn(); });
    m_commands.Add(ID_BUTTON_RESTORE, [this] { OnButtonRestore(); });
    m_commands.Add(ID_BUTTON_CANCELFOLLOW, [this] { OnButtonCancelfollow(); });
    m_commands.Add(IDC_RESET_CPU, [this] { OnResetCpu(); });
    m_commands.Add(IDC_RESET_CFG, [this] { OnResetCfg(); });
    m_commands.Add(ID_BUTTON_WRITENUM, [this] { OnButtonWritenum(); });
    m_commands.Add(ID_BUTTON_CLOSEEN, [this] { OnButtonCloseen(); });
    m_commands.Add(ID_BUTTON_SETTEST2, [this] { OnButtonSettest2(); });
    m_commands.Add(ID_SPIN_THTOTTLE, [this] { OnSpinThtottle(); });
    m_commands.Add(ID_VIEW_PROPWND, [this] { OnCheckSendmax(); });
    m_commands.Add(ID_BUTTON_FUNC2, [this] { OnButtonFunc2(); });
}

void CKestroView::OnButtonAutolearn() {
    SendAction(*this, ACTION_AUTOLEARN, &kLegacyAutoLearn);
}

void CKestroView::OnButtonQuitlearn() {
    SendAction(*this, ACTION_CANCEL_LEARN, &kLegacyCancelLearn);
}

void CKestroView::OnButtonRestore() {
    SendAction(*this, ACTION_RESTORE, nullptr);
}

void CKestroView::OnButtonCancelfollow() {
    SendAction(*this, ACTION_CANCEL_FOLLOW, &kLegacyCancelFollow);
}

void CKestroView::OnResetCpu() {
    if (TurnsFasterThan(*this, kResetSpeedLimit))
        return;
    SendAction(*this, ResetActionCode(static_cast<char>(m_ctrl.ReportedOr("m_byCtrlVersion", 0))),
               &kLegacyReset);
}

void CKestroView::OnResetCfg() {
    StartSave(*this);
}

void CKestroView::OnButtonWritenum() {
    StartSave(*this);
}

void CKestroView::OnButtonCloseen() {
    SendFixedFrame(kAngleTest, m_abyCmdFrame, m_frame.TxSink());
}

void CKestroView::OnButtonSettest2() {
    m_nPendingOp = PENDOP_SMALL_CURRENT;
}

void CKestroView::OnSpinThtottle() {
    if (!m_bLimitThrottle || !m_frame.m_bCrcProtocol || !m_frame.m_pRibbon)
        return;
    const std::optional<int> value = ParseWordValue(m_frame.m_pRibbon->GetText(ID_SPIN_THTOTTLE));
    if (!value)
        return;
    m_frame.m_abyLongFrame[4] = static_cast<uint8_t>(*value & 0xFF);
    m_frame.m_abyLongFrame[5] = static_cast<uint8_t>((*value >> 8) & 0xFF);
    m_frame.SendFrame(kThrottleCalibrationWord, 2);
}

void CKestroView::OnCheckSendmax() {
    m_bLimitThrottle = m_bLimitThrottle ? 0 : 1;
    // The check box has already changed its own mark; make it show the switch.
    if (m_frame.m_pRibbon)
        OnUpdateCheckSendmax(*m_frame.m_pRibbon);
}

void CKestroView::OnUpdateCheckSendmax(IRibbon& ribbon) const {
    ribbon.SetCheck(ID_VIEW_PROPWND, m_bLimitThrottle != 0);
}

void CKestroView::OnButtonFunc2() {
    if (m_pFuncSwitchDialog)
        m_pFuncSwitchDialog->DoModal(g_dlgFuncSwitch);
}
