// The "ComPort" panel: picking a port, switching the link off and on by hand
// through the real serial port against the controller simulator, what a
// failed open tells the user, and when the port settings are saved.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/statusbar.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/profile.h"
#include "link/statetargets.h"
#include "sim/controllersim.h"
#include "support/ctrlframes.h"
#include "support/currentdir.h"
#include "support/fakeribbon.h"
#include "support/livestream.h"
#include "support/tempdir.h"

namespace {

using namespace std::chrono_literals;

// Runs the port, baud and on/off commands of the view against a real CSerialPort-style link whose
// other end is a simulator on a pseudo-terminal. A test selects ribbon items, runs the command
// bound to them, and then looks at the port, the flags in the main frame, the ribbon text, the
// notices and the saved settings. Received bytes reach the view only when the test dispatches
// them, so waiting for frames means polling up to this limit. The final tests need no port: they
// check how a temporary note and the regular text share a status pane.
constexpr auto kPatience = 20s;  // generous: CI machines are busy
constexpr int kSimCom = 5;

// Regular texts and notes land in the same map, so a test reads whatever was written to a pane
// last, by either route.
struct RecordingStatusBar : IStatusBar {
    void SetPaneText(int paneId, const std::string& text) override { panes[paneId] = text; }
    void ShowNote(int paneId, const std::string& text) override { panes[paneId] = text; }
    std::map<int, std::string> panes;
};

class ConnectionPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim->IsOpen()) << "no pseudo-terminal available";
        // The settings document and the error counter are globals shared by all tests in the
        // program. The document is copied before it is cleared, so that TearDown can put it back.
        savedDoc = g_ParaDoc;
        g_ParaDoc = CPara{};
        g_nCommError = 0;
        frame.m_pRibbon = &ribbon;
        frame.m_pStatusBar = &statusBar;
        frame.m_pView = &view;
        // Only kSimCom reaches a device, and that device is whichever
        // simulator stands at the end of the cable just now.
        frame.m_serialPort.SetPortMap(
            CPortMap([path = simPath](int n) -> std::optional<std::string> {
                if (n == kSimCom)
                    return *path;
                return "/nonexistent/tty" + std::to_string(n);
            }));
        *simPath = sim->SlavePath();
        // The handler captures this and uses the view, so it must not run after the fixture is
        // gone; TearDown closes the port for that reason.
        frame.m_serialPort.SetRxHandler(
            [this](uint8_t byte, int port) { view.OnRxByte(byte, port); });
    }
    void TearDown() override {
        // Closes the link while the view, the ribbon and the simulator still exist, and before the
        // globals are reset, so that a late error from the link cannot undo the reset.
        frame.m_serialPort.CloseComPort();
        g_ParaDoc = savedDoc;
        g_nCommError = 0;
    }

    // The selection has to be set first, because the command takes its choice from the ribbon. The
    // ASSERT leaves only this helper, not the calling test.
    void Pick(int id, int item) {
        ribbon.SetSelection(id, item);
        ASSERT_TRUE(view.m_commands.Run(id));
    }
    void SwitchOn() { Pick(ID_COMMONOFF, 0); }
    void SwitchOff() { Pick(ID_COMMONOFF, kOnOffItemOff); }

    // Plays the user-interface thread: hands received bytes to the view
    // until a valid frame has been counted.
    bool FramesArrive() {
        // Returns as soon as one frame is counted and gives up at the deadline. The count is not
        // cleared here, so a second wait in the same test means something only if it was set to
        // zero in between.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            frame.m_serialPort.DispatchReceived();
            if (view.m_ctrl.m_nRxFrameCount > 0)
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    void StreamDashboard() {
        sim->StartStreaming(LiveBlockCycle(RunningMotorImage(RunningMotor{})), 0, true);
    }

    std::string Notice() {
        std::string text;
        return view.m_notices.Take(text) ? text : std::string();
    }

    // The order of these members matters. The working directory is set from dir, so dir is built
    // first and destroyed last; kestro.ini therefore lands in the temporary directory. Likewise
    // the view is built on frame and must be destroyed before it.
    TempDir dir;
    CurrentDirectory cwd{dir.Path()};
    CPara savedDoc;
    std::unique_ptr<ControllerSimulator> sim = std::make_unique<ControllerSimulator>();
    std::shared_ptr<std::string> simPath = std::make_shared<std::string>();
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    RecordingStatusBar statusBar;
};

TEST_F(ConnectionPanel, PickingAPortNamesItsDeviceAndOpensNothing) {
    // List items count from 0 and ports from 1, so item 4 is COM5.
    Pick(ID_COMPORT, kSimCom - 1);
    EXPECT_EQ(frame.m_nPortNumber, kSimCom);
    EXPECT_EQ(statusBar.panes[kStatusPaneMessage], "COM5 (" + sim->SlavePath() + ")");
    EXPECT_FALSE(frame.m_serialPort.IsOpen());

    Pick(ID_COMPORT, 2);
    EXPECT_EQ(statusBar.panes[kStatusPaneMessage], "COM3 (/nonexistent/tty3)");
}

TEST_F(ConnectionPanel, OffClosesAndOnReopensAndTheDashboardStreamsAgain) {
    Pick(ID_COMPORT, kSimCom - 1);
    StreamDashboard();
    SwitchOn();
    ASSERT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_bPortOpen, 1);
    EXPECT_EQ(frame.m_bCommOn, 1);
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "On");
    ASSERT_TRUE(FramesArrive());
    EXPECT_GT(view.m_ctrl.m_nSpeed, 0);

    SwitchOff();
    EXPECT_FALSE(frame.m_serialPort.IsOpen());
    EXPECT_FALSE(frame.m_serialPort.IsThreadRunning());
    EXPECT_EQ(frame.m_bPortOpen, 0);
    EXPECT_EQ(frame.m_bCommOn, 0);
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "Off");
    // With the count back at zero, the second FramesArrive below can succeed only on frames from
    // the reopened link.
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 0);

    // Clears the speed so that the later check proves a new frame was decoded. A leftover receive
    // state of 7 would make the parser take the first new bytes for the rest of an old frame, so
    // On has to set it to 0.
    view.m_ctrl.m_nSpeed = 0;
    frame.m_nRxState = 7;  // the last link ended in the middle of a frame
    SwitchOn();
    EXPECT_EQ(frame.m_nRxState, 0);
    ASSERT_TRUE(FramesArrive());
    EXPECT_GT(view.m_ctrl.m_nSpeed, 0);
    EXPECT_TRUE(view.m_notices.Empty());
}

// A second controller on the line must not inherit what the first reported:
// a command would merge its field into the first one's word.
TEST_F(ConnectionPanel, OnForgetsWhatTheLastControllerReported) {
    Pick(ID_COMPORT, kSimCom - 1);
    // Plants traces of an earlier controller in two places, the received mark of word 124 and a
    // reported field value. On must clear both; the field is then asked for with the older dialect
    // selected.
    MarkWordReceived(124);
    WriteReportedValue(view.m_ctrl, "m_wAnalogmeter1", -1, 0x0800);
    SwitchOn();
    ASSERT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_FALSE(WordReceived(124));
    frame.m_bCrcProtocol = 0;
    EXPECT_FALSE(view.m_ctrl.ValueReported("m_wAnalogmeter1"));
}

TEST_F(ConnectionPanel, OnWithAMissingDeviceSaysWhyAndLeavesTheLinkOff) {
    Pick(ID_COMPORT, 8);  // COM9: no such device
    SwitchOn();
    EXPECT_FALSE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_bPortOpen, 0);
    EXPECT_EQ(frame.m_bCommOn, 0);
    // The capitals tell two outcomes apart: "OFF" follows a failed open, "Off" a link that was
    // switched off or lost.
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "OFF");
    EXPECT_EQ(ribbon.GetSelection(ID_COMMONOFF), 0) << "the item stays \"On\"";
    EXPECT_EQ(Notice(), "Comm port Can not be opened.\nNo such device: /nonexistent/tty9.");
    EXPECT_FALSE(std::filesystem::exists(dir.File("kestro.ini"))) << "nothing saved";
    EXPECT_EQ(g_ParaDoc.m_bSettingsValid, 0);
}

TEST_F(ConnectionPanel, OnWithNoPortPickedFailsLikeAMissingDevice) {
    SwitchOn();  // the Port list has no selection: port number 0
    EXPECT_EQ(frame.m_nPortNumber, 0);
    EXPECT_FALSE(frame.m_serialPort.IsOpen());
    // The test's port map would give number 0 a path, /nonexistent/tty0, yet the message names
    // none: the number itself is turned down.
    EXPECT_EQ(Notice(), "Comm port Can not be opened.\nCOM0 names no device.");
}

TEST_F(ConnectionPanel, SuccessfulOnSavesPortAndBaudButTheLinkRunsAt19200) {
    Pick(ID_COMPORT, kSimCom - 1);
    Pick(ID_BAUDRATE, 2);  // 921600
    SwitchOn();
    ASSERT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_nPortBaud, 921600);
    // Reads the speed back from the terminal, so the check does not depend on what the program
    // believes it set. The picked baud is only stored, in m_nPortBaud and the ini file.
    const std::optional<termios> tio = sim->SlaveAttributes();
    ASSERT_TRUE(tio.has_value());
    EXPECT_EQ(cfgetospeed(&*tio), static_cast<speed_t>(B19200));

    const std::string ini = dir.File("kestro.ini");
    // The default of 0 differs from both expected values, so a missing key fails the check.
    EXPECT_EQ(ReadProfileInt(ini, "Parameters", "ComPort", 0), kSimCom);
    EXPECT_EQ(ReadProfileInt(ini, "Parameters", "BaudRate", 0), 921600);
    EXPECT_EQ(g_ParaDoc.m_bSettingsValid, 1);
}

TEST_F(ConnectionPanel, BaudItemsMapToTheUpdatersBaud) {
    Pick(ID_COMPORT, kSimCom - 1);
    struct Case {
        int item;
        int baud;
    };
    for (const Case c : {Case{0, 19200}, Case{1, 115200}, Case{2, 921600}, Case{-1, 19200}}) {
        SCOPED_TRACE(c.item);
        // On leaves an open port alone, so the link must be closed before each round for the next
        // baud to be taken up.
        SwitchOff();
        // Sets the item without running a command, which shows that On itself reads the baud list.
        // Item -1, no selection, falls back to 19200.
        ribbon.SetSelection(ID_BAUDRATE, c.item);
        SwitchOn();
        EXPECT_EQ(frame.m_nPortBaud, c.baud);
    }
}

TEST_F(ConnectionPanel, OnWhileOpenKeepsThePortAChangedPortNeedsOffAndOn) {
    Pick(ID_COMPORT, kSimCom - 1);
    SwitchOn();
    ASSERT_TRUE(frame.m_serialPort.IsOpen());

    Pick(ID_COMPORT, 2);  // COM3 while COM5 is open
    // The picked number and the open port now differ, 3 against 5. They meet again only when the
    // link is closed and opened anew.
    EXPECT_EQ(frame.m_nPortNumber, 3);
    SwitchOn();
    EXPECT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_serialPort.PortNumber(), kSimCom) << "the open port stays";
    EXPECT_TRUE(view.m_notices.Empty());

    SwitchOff();
    SwitchOn();
    EXPECT_FALSE(frame.m_serialPort.IsOpen()) << "now COM3 is tried";
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "OFF");
}

TEST_F(ConnectionPanel, OffWhileClosedResetsTheFrameCount) {
    // Plants leftovers of a link while the port is closed, to show that Off clears them even with
    // nothing to close.
    view.m_ctrl.m_nRxFrameCount = 12;
    frame.m_bCommOn = 1;
    SwitchOff();
    EXPECT_EQ(frame.m_bPortOpen, 0);
    EXPECT_EQ(frame.m_bCommOn, 0);
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 0);
    EXPECT_EQ(ribbon.GetSelection(ID_COMMONOFF), kOnOffItemOff);
}

// The cable is pulled: the scheduler closes the link and shows "Off"; once
// the cable is back, "On" opens it again and the controller's frames flow as
// before.
TEST_F(ConnectionPanel, AfterAPulledCableOnReopensTheLink) {
    Pick(ID_COMPORT, kSimCom - 1);
    SwitchOn();
    ASSERT_TRUE(frame.m_serialPort.IsOpen());

    sim->CloseEnd();
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The error is raised asynchronously, so the test waits for it before it runs the timer.
    while (g_nCommError == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_NE(g_nCommError, 0);
    // The refresh timer notices the error and closes the link, within five ticks at most.
    for (int i = 0; i < 5 && frame.m_bPortOpen; ++i) view.OnTimer(IDT_VIEW_REFRESH);
    EXPECT_EQ(frame.m_bPortOpen, 0);
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "Off");

    // The new simulator stands at a new terminal, so the shared path is updated before On. The
    // port map reads that path at each lookup and needs no replacement.
    sim = std::make_unique<ControllerSimulator>();  // plugged in again
    ASSERT_TRUE(sim->IsOpen());
    *simPath = sim->SlavePath();
    StreamDashboard();
    SwitchOn();
    ASSERT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_bPortOpen, 1);
    EXPECT_EQ(frame.m_bCommOn, 1);
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "On");
    EXPECT_TRUE(FramesArrive());
    // Nothing in the test resets the error, so the reopening must have cleared it.
    EXPECT_EQ(g_nCommError, 0);
}

}  // namespace

namespace {

// The refresh writes the "Message" pane every 200 ms: a note such as the
// picked port's device stays until that text changes.
TEST(StatusPaneNotes, ANoteStaysUntilTheRegularTextChanges) {
    // Regular returns the text to write, or nothing when the pane is to be left alone. After the
    // note, the unchanged "" is held back twice; "System OK" differs, so it is written and ends
    // the note. With no note standing, the same text is returned again and not suppressed.
    CStatusPaneTexts pane;
    EXPECT_EQ(pane.Regular(kStatusPaneMessage, ""), "");
    EXPECT_EQ(pane.Note(kStatusPaneMessage, "COM3 (/dev/ttyUSB2)"), "COM3 (/dev/ttyUSB2)");
    EXPECT_EQ(pane.Regular(kStatusPaneMessage, ""), std::nullopt);
    EXPECT_EQ(pane.Regular(kStatusPaneMessage, ""), std::nullopt);
    EXPECT_EQ(pane.Regular(kStatusPaneCode, "Code0"), "Code0") << "each pane on its own";
    EXPECT_EQ(pane.Regular(kStatusPaneMessage, "System OK"), "System OK");
    EXPECT_EQ(pane.Regular(kStatusPaneMessage, "System OK"), "System OK");
}

TEST(StatusPaneNotes, ANoteBeforeAnyRegularTextOutlastsTheFirst) {
    CStatusPaneTexts pane;
    pane.Note(kStatusPaneMessage, "COM5 (/dev/ttyUSB4)");
    // With no earlier regular text to compare with, the first one counts as the starting point and
    // not as a change.
    EXPECT_EQ(pane.Regular(kStatusPaneMessage, ""), std::nullopt);
    EXPECT_EQ(pane.Regular(kStatusPaneMessage, ""), std::nullopt);
    EXPECT_EQ(pane.Regular(kStatusPaneMessage, "System OK"), "System OK");
}

}  // namespace
