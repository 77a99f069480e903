// "Gather" against the controller simulator over a pseudo-terminal, in the
// dialect the controller streams: the request the view sends is answered
// with a whole capture, which lands sample for sample in the scope buffer
// even while the controller's live frames keep streaming around it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/serialport.h"
#include "sim/controllersim.h"
#include "sim/scopecapture.h"
#include "sim/simportmap.h"
#include "support/ctrlframes.h"
#include "support/fakeribbon.h"
#include "support/livestream.h"
#include "support/rxpump.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSimCom = 6;
constexpr int kLineBytesPerSecond = 1920;  // 19200 baud
constexpr auto kPatience = 20s;            // generous: CI machines are busy

// Distinct values on every channel and sample, kept within 14 bits so that
// the newer dialect's receiver takes channel 3 as it comes.
ScopeCapture KnownCapture() {
    ScopeCapture capture;
    for (int c = 0; c < kCaptureChannels; ++c) {
        capture[c].resize(kNewerCaptureLength);
        for (size_t i = 0; i < kNewerCaptureLength; ++i)
            capture[c][i] = static_cast<int16_t>(
                static_cast<int>((i * (37 + 11 * c) + 977 * c) % 32768) - 16384);
    }
    return capture;
}

struct DialectCase {
    const char* name;
    CaptureDialect dialect;
    std::vector<uint8_t> liveStream;  // what the controller streams meanwhile
    size_t samples;                   // in one capture
};

void PrintTo(const DialectCase& c, std::ostream* os) {
    *os << c.name;
}

class ScopeCaptureOverTheLine : public ::testing::TestWithParam<DialectCase> {};

TEST_P(ScopeCaptureOverTheLine, GatherIsAnsweredWithTheWholeCaptureInTheStreamsDialect) {
    const DialectCase& c = GetParam();
    ControllerSimulator sim;
    ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal available";
    g_nCommError = 0;
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    frame.m_pRibbon = &ribbon;
    CSerialPort& port = frame.m_serialPort;
    RxPump pump{port};
    port.SetRxHandler([&](uint8_t byte, int portNumber) { view.OnRxByte(byte, portNumber); });
    port.SetPortMap(SimulatorOnlyPortMap(sim, kSimCom));
    ASSERT_TRUE(port.OpenPort(kSimCom)) << port.LastOpenError().reason;
    ASSERT_TRUE(port.StartCommThread());

    const ScopeCapture capture = KnownCapture();
    ScopeCaptureResponder responder(sim, capture);
    sim.StartStreaming(c.liveStream, kLineBytesPerSecond, true);
    // The live frames tell the view which dialect the controller speaks.
    ASSERT_TRUE(pump.PumpUntil([&] { return view.m_ctrl.m_nRxFrameCount > 0; }, kPatience));
    EXPECT_EQ(frame.m_bCrcProtocol, c.dialect == CaptureDialect::Newer ? 1 : 0);

    view.m_ctrl.m_nScopePos = 700;  // left from an earlier capture
    ASSERT_TRUE(view.m_commands.Run(IDC_GET_CURVE));
    auto captured = [&] {
        for (int ch = 0; ch < kCaptureChannels; ++ch)
            for (size_t i = 0; i < c.samples; ++i)
                if (view.m_ctrl.m_asScope[ch][i] != capture[ch][i])
                    return false;
        return true;
    };
    ASSERT_TRUE(pump.PumpUntil(captured, kPatience))
        << "captures answered: " << responder.Answered();
    sim.StopStreaming();
    EXPECT_EQ(responder.Answered(), 1);
    EXPECT_EQ(view.m_ctrl.m_nScopePos, 0) << "one whole capture wraps the position once";
    EXPECT_EQ(FindCaptureRequests(sim.Received()), std::vector<CaptureDialect>{c.dialect});
    EXPECT_EQ(view.m_ctrl.m_asScope[0][c.samples], 0) << "nothing beyond the capture";
}

INSTANTIATE_TEST_SUITE_P(
    Dialects, ScopeCaptureOverTheLine,
    ::testing::Values(DialectCase{"newer", CaptureDialect::Newer,
                                  LiveBlockCycle(RunningMotorImage(RunningMotor{})),
                                  kNewerCaptureLength},
                      DialectCase{"older", CaptureDialect::Older,
                                  Concat({MakeLegacyFrame(0, {}), MakeLegacyFrame(1, {}),
                                          MakeLegacyFrame(2, {})}),
                                  kOlderCaptureLength}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
