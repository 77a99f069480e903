// The link start-up of the first paint: which port it opens, what the
// connection panel shows afterwards, what reaches the controller, and the
// gate that runs it exactly once and only with valid settings.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/statetargets.h"
#include "sim/controllersim.h"
#include "sim/simportmap.h"
#include "support/fakeribbon.h"
#include "support/fakeviewwindow.h"
#include "support/hexbytes.h"
#include "support/recordingcanvas.h"

namespace {

using namespace std::chrono_literals;

// Drives the start-up by painting a view whose serial port leads to a simulated controller on a
// pseudo-terminal. The fixture replaces the global settings with fresh ones and arms
// m_bInitPending; a test then sets the saved port and baud and calls Paint, which runs OnDraw.
// Results are read from the frame's flags, the fake ribbon and window, and the bytes the simulator
// received. Both the pending flag and valid settings are needed before a paint starts anything.
// Bytes arrive some time after the paint, which is why checks on them wait up to this limit.
constexpr auto kPatience = 20s;  // generous: CI machines are busy

// The complete request, compared byte for byte with what the simulator has received.
const std::vector<uint8_t> kRequestAll = HexBytes("AA 13 EC 07 01 F1 A2 5D");

// Keeps the global settings, frame, view and simulator together for one test. A test that wants a
// second start-up must arm m_bInitPending again itself.
class LinkStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal available";
        // Saved before the reset, because g_ParaDoc is a global shared with other tests in the
        // same program; TearDown puts it back.
        savedDoc = g_ParaDoc;
        g_ParaDoc = CPara{};
        g_nCommError = 0;
        frame.m_pRibbon = &ribbon;
        frame.m_bInitPending = 1;  // the properties pane exists
        view.m_pWindow = &window;
        // COM5 is the one number that works unless a test chooses another.
        UseSimulatorAs(5);
    }
    void TearDown() override {
        // Closed first, while the simulator at the other end still exists.
        frame.m_serialPort.CloseComPort();
        g_ParaDoc = savedDoc;
        g_nCommError = 0;
    }

    // Only `simCom` reaches a device; every other number names a path that
    // does not exist, so the scan never touches the machine's real ports.
    void UseSimulatorAs(int simCom) {
        frame.m_serialPort.SetPortMap(SimulatorOnlyPortMap(sim, simCom));
    }

    void ValidSettings(int comPort, int baud) {
        g_ParaDoc.m_nComPort = comPort;
        g_ParaDoc.m_nBaudRate = baud;
        // This flag opens the gate; a port and a baud rate alone do not start the link.
        g_ParaDoc.m_bSettingsValid = 1;
    }

    void Paint() {
        RecordingCanvas canvas;
        view.OnDraw(canvas);
    }

    // Waits for the length and then compares everything received, so extra bytes already there
    // fail the check as well as wrong ones.
    bool RequestArrived() {
        return sim.WaitReceived(kRequestAll.size(), kPatience) && sim.Received() == kRequestAll;
    }

    CPara savedDoc;
    ControllerSimulator sim;
    // Declared before the view, which is constructed from it.
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    FakeViewWindow window;
};

TEST_F(LinkStartup, SavedPortOpensAndTheControllerIsAskedForData) {
    ValidSettings(5, 19200);
    Paint();

    EXPECT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_serialPort.PortNumber(), 5);
    EXPECT_EQ(frame.m_bPortOpen, 1);
    EXPECT_EQ(frame.m_bCommOn, 1);
    EXPECT_EQ(frame.m_nRxState, 0);
    EXPECT_EQ(frame.m_bInitPending, 0);
    EXPECT_EQ(frame.m_nPortNumber, 5);
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "On");
    // Items count from 0, so COM5 is item 4.
    EXPECT_EQ(ribbon.GetSelection(ID_COMPORT), 4);
    for (int id :
         {ID_COMBO_GATHERITEM1, ID_COMBO_GATHERITEM2, ID_COMBO_GATHERITEM3, ID_COMBO_GATHERSTEP})
        EXPECT_EQ(ribbon.GetSelection(id), 0) << id;
    // Checked with an assert because the next line indexes the list.
    ASSERT_EQ(window.timers.size(), 1u);
    EXPECT_EQ(window.timers[0], std::make_pair(IDT_VIEW_REFRESH, 40));
    // Calling back() on an empty list would be undefined, hence the assert.
    ASSERT_FALSE(window.invalidations.empty());
    EXPECT_FALSE(window.invalidations.back()) << "the start-up repaints without erasing";
    EXPECT_TRUE(RequestArrived());
    EXPECT_TRUE(ribbon.UnknownIds().empty());
}

TEST_F(LinkStartup, TheLinkStartsWithNothingReported) {
    ValidSettings(5, 19200);
    // Both kinds of report are planted before the paint, so that the start-up has something to
    // clear.
    MarkWordReceived(124);
    WriteReportedValue(view.m_ctrl, "m_wAnalogmeter1", -1, 0x0800);
    Paint();
    // Without an open port the checks below would say nothing about a link that has started.
    ASSERT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_FALSE(WordReceived(124));
    // Set after the paint, so that ValueReported is asked with this flag at 0 whatever the
    // start-up left in it.
    frame.m_bCrcProtocol = 0;
    EXPECT_FALSE(view.m_ctrl.ValueReported("m_wAnalogmeter1"));
}

TEST_F(LinkStartup, MissingSavedPortFallsBackToTheFirstPortThatOpens) {
    ValidSettings(9, 19200);  // COM9 names no device
    Paint();

    EXPECT_EQ(frame.m_serialPort.PortNumber(), 5);
    EXPECT_EQ(g_ParaDoc.m_nComPort, 5) << "the number in use replaces the saved one";
    EXPECT_EQ(frame.m_nPortNumber, 5);
    EXPECT_EQ(ribbon.GetSelection(ID_COMPORT), 4) << "the fifth Port item";
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "On");
    EXPECT_TRUE(RequestArrived());
}

TEST_F(LinkStartup, SavedBaudPicksTheBaudItemButTheLinkRunsAt19200) {
    struct Case {
        int baud;
        int item;
    };
    // 57600 has no item of its own and falls back to item 0, the same as 19200.
    for (const Case c : {Case{115200, 1}, Case{921600, 2}, Case{19200, 0}, Case{57600, 0}}) {
        SCOPED_TRACE(c.baud);
        // The port is closed and the flag armed again for each rate, since the previous pass has
        // used up the start-up.
        frame.m_serialPort.CloseComPort();
        frame.m_bInitPending = 1;
        ValidSettings(5, c.baud);
        Paint();

        EXPECT_EQ(ribbon.GetSelection(ID_BAUDRATE), c.item);
        // The saved rate is kept here even though the device is set to 19200.
        EXPECT_EQ(frame.m_nPortBaud, c.baud);
        // Read from the terminal itself, so the check covers the speed really set and not a number
        // the program stored.
        const std::optional<termios> tio = sim.SlaveAttributes();
        ASSERT_TRUE(tio.has_value());
        // termios speeds are compared with the B constants, which need not equal the baud number.
        EXPECT_EQ(cfgetospeed(&*tio), static_cast<speed_t>(B19200));
        EXPECT_EQ(cfgetispeed(&*tio), static_cast<speed_t>(B19200));
    }
}

TEST_F(LinkStartup, NoPortOpensLeavesTheLinkOffButTheTimerRunning) {
    UseSimulatorAs(0);  // nothing reaches a device
    ValidSettings(3, 19200);
    frame.m_bPortOpen = 1;  // flags from an earlier open are put right
    frame.m_bCommOn = 1;
    Paint();

    EXPECT_FALSE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_bPortOpen, 0);
    EXPECT_EQ(frame.m_bCommOn, 0);
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "Off");
    // With no port opened there is no number in use to replace the saved one.
    EXPECT_EQ(g_ParaDoc.m_nComPort, 3);
    // A failed start-up still counts as done, so later paints do not scan the ports again.
    EXPECT_EQ(frame.m_bInitPending, 0);
    EXPECT_EQ(window.timers.size(), 1u);
}

TEST_F(LinkStartup, WaitsForValidSettingsAndRunsExactlyOnce) {
    // The port number is there but m_bSettingsValid is not set, so both paints must leave the
    // start-up pending.
    g_ParaDoc.m_nComPort = 5;  // a settings file without "BaudRate"
    Paint();
    Paint();
    EXPECT_TRUE(window.timers.empty()) << "no scheduler before the start-up";
    EXPECT_FALSE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_bInitPending, 1);

    // The user switches the link on by hand: the connection panel opens the
    // port and saves the port settings, which makes them valid.
    ASSERT_TRUE(frame.m_serialPort.OpenPort(5));
    ASSERT_TRUE(frame.m_serialPort.StartCommThread());
    frame.m_bPortOpen = frame.m_bCommOn = 1;
    ValidSettings(5, 19200);
    // Any count other than 0 would do; it makes the reset visible.
    view.m_ctrl.m_nRxFrameCount = 17;

    Paint();
    EXPECT_EQ(window.timers.size(), 1u);
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 0) << "the frame count starts again from 0";
    // The port opened by hand must still be open after the start-up has run over it.
    EXPECT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_TRUE(RequestArrived());

    Paint();
    Paint();
    EXPECT_EQ(window.timers.size(), 1u) << "the start-up never runs twice";
    EXPECT_EQ(sim.Received(), kRequestAll);
}

}  // namespace
