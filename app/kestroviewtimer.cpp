// The view's 40 ms scheduler: ribbon refresh in five phases, the repaint, the
// link watchdog, the keep-alive, the pending operation, the login countdown
// and the close after a communication error.
#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "link/actioncodes.h"
#include "link/download.h"
#include "link/serialport.h"

namespace {

constexpr int kRxIdlePollTicks = 10;       // watchdog: ticks without a frame before a poll
constexpr int kTxIdleKeepAliveTicks = 20;  // counted ticks without a send before a request
constexpr int kSlowTickDivider = 4;        // every fifth tick runs the 200 ms branch
constexpr int kFrameCountResetAt = 252000;
constexpr uint8_t kRequestCode = 0xF1;

}  // namespace

void CKestroView::OnTimer(uintptr_t /*nIDEvent*/) {
    m_bRepaintRequested = false;
    if (!RunRefreshPhase())
        return;
    m_bRepaintRequested = true;
    LinkWatchdog();
    SlowTick();
}

bool CKestroView::RunRefreshPhase() {
    switch (m_nTimerPhase) {
        case 0:
            // The view is bound to the frame by its first paint; until then, and
            // until the link start-up has run, a tick does nothing.
            if (m_frame.m_pView != this || m_frame.m_bInitPending)
                return false;
            m_nTimerPhase = 1;
            return true;
        case 1:
            if (m_frame.m_bRefreshFromDoc) {
                m_frame.m_bRefreshFromDoc = 0;
                ShowDocParas();
            }
            LoginCountdown();
            if (g_nCommError != 0) {
                CloseLinkAfterCommError();
                return false;  // phase 1 again on the next tick
            }
            RefreshRpmLabels();
            RefreshStatusValues();
            m_nTimerPhase = 2;
            return true;
        case 2:
            RefreshMotorParas();
            RefreshFunctionParas();
            m_nTimerPhase = 3;
            return true;
        case 3:
            RefreshLimitParas();
            RefreshProtectParas();
            RefreshLimitLabels();
            m_nTimerPhase = 4;
            return true;
        default:
            RefreshCoeffTables();
            RefreshWheelParas();
            m_nTimerPhase = 0;
            return true;
    }
}

void CKestroView::LoginCountdown() {
    if (m_nLoginWait <= 0)
        return;
    // Only an access report that arrived after the login frame counts: a
    // state left over from before says nothing about this login, nor does
    // the one an opened file shows.
    if (m_ctrl.ReportedOr("m_nAccessState", ACCESS_NONE) == ACCESS_SAVE_PERMITTED &&
        m_ctrl.m_nAccessReports != m_nLoginAccessMark) {
        m_nLoginWait = 0;
        m_notices.Post("Login OK");
        return;
    }
    --m_nLoginWait;
    if (m_nLoginWait == 1)
        m_notices.Post("Login Failed");
}

void CKestroView::CloseLinkAfterCommError() {
    if (m_frame.m_bPortOpen == 1)
        m_frame.m_serialPort.CloseComPort();
    m_frame.m_bPortOpen = 0;
    m_frame.m_bCommOn = 0;
    g_nCommError = 0;
    if (m_frame.m_pRibbon)
        m_frame.m_pRibbon->SetSelection(ID_COMMONOFF, kOnOffItemOff);
}

void CKestroView::LinkWatchdog() {
    // While the updater owns the link only bootloader traffic may go out.
    if (g_dlgDownload.m_bRun)
        return;
    if (m_ctrl.m_nRxIdleTicks < kRxIdlePollTicks) {
        ++m_ctrl.m_nRxIdleTicks;
        return;
    }
    if (m_ctrl.m_nRxFrameCount >= kFrameCountResetAt) {
        m_ctrl.m_nRxFrameCount = 0;
        m_frame.SendActionCommand(
            ResetActionCode(static_cast<char>(m_ctrl.ReportedOr("m_byCtrlVersion", 0))));
    } else if (m_bKeepAliveToggle) {
        m_frame.SendPollBytes();
        m_bKeepAliveToggle = 0;
    } else {
        m_frame.SendRequest(kRequestCode);
        m_bKeepAliveToggle = 1;
    }
    m_ctrl.m_nRxIdleTicks = 0;
}

void CKestroView::SlowTick() {
    if (m_nSlowTick < kSlowTickDivider) {
        const bool linkOn = m_frame.m_bCommOn || m_frame.m_bCanOpen;
        if (linkOn && m_frame.m_bMonitor && !g_dlgDownload.m_bRun) {
            int& idle = m_frame.m_serialPort.m_nTxIdleTicks;
            if (idle < kTxIdleKeepAliveTicks)
                ++idle;
            else
                m_frame.SendRequest(kRequestCode);  // the port zeroes the count
        }
        ++m_nSlowTick;
        return;
    }
    m_nSlowTick = 0;
    StepPendingOp(m_readLocalTime());
}
