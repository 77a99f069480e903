#include <chrono>

#include "app/frameclose.h"
#include "app/mainfrm.h"
#include "link/para.h"

namespace {

// How long a close waits for the stop command to leave: a few frame times at
// 19200 baud, with room for a slow adapter.
constexpr auto kStopCommandPatience = std::chrono::seconds(2);

class MainFrameCloseTargets : public IFrameCloseTargets {
  public:
    explicit MainFrameCloseTargets(CMainFrame& frame) : m_frame(frame) {}

    void SaveCurveSettings() override { g_ParaDoc.SaveCurveSettings(); }
    bool IsPortOpen() const override { return m_frame.m_bPortOpen != 0; }
    void SendStopCommand() override { m_frame.SendStopCommand(1); }
    void DrainTransmit() override { m_frame.m_serialPort.FlushTransmit(kStopCommandPatience); }
    void ClosePort() override { m_frame.m_serialPort.CloseComPort(); }

  private:
    CMainFrame& m_frame;
};

}  // namespace

void CMainFrame::OnClose() {
    MainFrameCloseTargets targets(*this);
    RunFrameClose(targets);
}
