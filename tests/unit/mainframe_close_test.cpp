// Closing the main window with the real port: the controller gets the stop
// command on the line before the port closes, and the curve settings are kept
// whether a controller is connected or not.
#include <gtest/gtest.h>

#include <chrono>

#include "app/mainfrm.h"
#include "link/para.h"
#include "sim/controllersim.h"
#include "sim/simportmap.h"
#include "support/currentdir.h"
#include "support/hexbytes.h"
#include "support/tempdir.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSimCom = 2;
const std::vector<uint8_t> kStopCommand = HexBytes("AA 13 EC 08 01 A3 55 AA");

class MainFrameClose : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal available";
        savedDoc = g_ParaDoc;
        frame.m_serialPort.SetPortMap(SimulatorOnlyPortMap(sim, kSimCom));
    }
    void TearDown() override { g_ParaDoc = savedDoc; }

    void Connect() {
        ASSERT_TRUE(frame.m_serialPort.OpenPort(kSimCom));
        ASSERT_TRUE(frame.m_serialPort.StartCommThread());
        frame.m_bPortOpen = frame.m_bCommOn = 1;
    }

    CPara savedDoc;
    TempDir dir;
    CurrentDirectory cd{dir.Path()};
    ControllerSimulator sim;
    CMainFrame frame;
};

TEST_F(MainFrameClose, StopCommandReachesTheLineBeforeThePortCloses) {
    Connect();
    // A long block still on its way must not push the stop command out.
    frame.m_abyLongFrame.fill(0x55);
    frame.SendFrame(1, 312);
    const size_t before = kLongFrameHeaderSize + 312 + 2;  // the block above with its CRC

    frame.OnClose();

    EXPECT_FALSE(frame.m_serialPort.IsOpen());
    ASSERT_TRUE(sim.WaitReceived(before + kStopCommand.size(), 20s));
    const std::vector<uint8_t> received = sim.Received();
    const std::vector<uint8_t> tail(received.end() - kStopCommand.size(), received.end());
    EXPECT_EQ(tail, kStopCommand);
    EXPECT_NE(ReadTextFile(dir.File("kestro.ini")).find("curvegain"), std::string::npos);
}

TEST_F(MainFrameClose, WithoutALinkOnlyTheCurveSettingsAreSaved) {
    g_ParaDoc.m_fCurveGain = 5;
    frame.OnClose();
    EXPECT_NE(ReadTextFile(dir.File("kestro.ini")).find("curvegain=5"), std::string::npos);
    EXPECT_TRUE(sim.Received().empty());
}

}  // namespace
