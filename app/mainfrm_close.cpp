#include <chrono>

#include "app/mainframeclose.h"
#include "app/mainfrm.h"
#include "link/para.h"

namespace {

// How long a close waits for the stop command to leave: a few frame times at
// 19200 baud, with room for a slow adapter.
constexpr auto kStopCommandPatience = std::chrono::seconds(2);

}  // namespace

void CMainFrameCloseTargets::SaveCurveSettings() {
    g_ParaDoc.SaveCurveSettings();
}

bool CMainFrameCloseTargets::IsPortOpen() const {
    return m_frame.m_bPortOpen != 0;
}

void CMainFrameCloseTargets::SendStopCommand() {
    m_frame.SendStopCommand(1);
}

void CMainFrameCloseTargets::DrainTransmit() {
    m_frame.m_serialPort.FlushTransmit(kStopCommandPatience);
}

void CMainFrameCloseTargets::ClosePort() {
    m_frame.m_serialPort.CloseComPort();
}

void CMainFrame::OnClose() {
    CMainFrameCloseTargets targets(*this);
    RunFrameClose(targets);
}
