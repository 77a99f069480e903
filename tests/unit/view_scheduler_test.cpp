// The view's 40 ms scheduler driven tick by tick: the watchdog towards a
// silent controller, the keep-alive towards a streaming one, the frame-count
// reset, the start-up gate, the close after a communication error and the
// login countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/ctrlframe.h"
#include "link/download.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/serialport.h"
#include "link/statetargets.h"
#include "sim/controllersim.h"
#include "sim/simportmap.h"
#include "support/ctrlframes.h"
#include "support/fakeribbon.h"
#include "support/hexbytes.h"
#include "support/portsink.h"

namespace {

// Calls the view's timer handler by hand, one call per tick, and checks what reached the line, the
// counters and the notice queue. The fixture joins a view, its frame, a fake ribbon and a
// recording sink in the state of a running link, and many tests then set a counter close to its
// limit instead of ticking up to it. Received frames go byte by byte through the view's receiver,
// which restarts the watchdog count and notes access reports. The login tests build on the same
// fixture, while one test stands apart and uses a simulated controller behind a real port with its
// communication thread running.
const Bytes kRequestF1 = {0xAA, 0x13, 0xEC, 0x07, 0x01, 0xF1, 0xA2, 0x5D};
const Bytes kPollBytes(8, 0xF0);

class SchedulerTest : public ::testing::Test {
  protected:
    // The communication error and the updater's run flag are globals that outlive a fixture, so
    // they are cleared here and again in TearDown. A run flag left at 1 would silence the watchdog
    // in the next test.
    void SetUp() override {
        g_nCommError = 0;
        g_dlgDownload.m_bRun = 0;
        // What the first paint and the link start-up leave behind.
        frame.m_pView = &view;
        frame.m_bInitPending = 0;
        frame.m_bPortOpen = 1;
        frame.m_bCommOn = 1;
        frame.m_pRibbon = &ribbon;
        ribbon.SetSelection(ID_COMMONOFF, 0);
    }
    void TearDown() override {
        g_nCommError = 0;
        g_dlgDownload.m_bRun = 0;
    }

    // Calls the handler directly, so no real time passes. Five calls make one full refresh cycle,
    // which is 5 × 40 = 200 ms to the view.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) view.OnTimer(IDT_VIEW_REFRESH);
    }

    // One valid frame from the controller, through the receiver.
    void ReceiveFrame(int blockId = 3, std::array<uint16_t, 6> words = {}) {
        for (uint8_t b : MakeCrcFrame(blockId, words)) view.OnRxByte(b, 3);
    }

    // Empties the queue as it reads, so each notice is returned once. The tests that expect a
    // notice exactly once depend on this when they call it after every tick.
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        std::string text;
        while (view.m_notices.Take(text)) texts.push_back(text);
        return texts;
    }

    // Members are constructed in the order of declaration, and both the view and the sink are
    // built from the frame, so the frame has to stay first.
    CMainFrame frame;
    CKestroView view{frame};
    PortRecordingSink sink{frame};
    FakeRibbon ribbon;
};

// Either condition alone, an unbound view or a pending start-up, must hold the whole tick back, so
// each is tried by itself and then both together.
TEST_F(SchedulerTest, TicksBeforeTheStartUpDoNothing) {
    struct Case {
        bool bound;
        int initPending;
    } cases[] = {{false, 0}, {true, 1}, {false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bound " << c.bound << " pending " << c.initPending);
        frame.m_pView = c.bound ? &view : nullptr;
        frame.m_bInitPending = c.initPending;
        view.m_nLoginWait = 5;
        view.m_ctrl.m_nAccessState = ACCESS_SAVE_PERMITTED;
        // With 20 idle ticks already counted, the keep-alive would go out on the first counted
        // tick if the gate let it through.
        frame.m_serialPort.m_nTxIdleTicks = 20;
        // Sixty ticks are more than any of the gated work needs: the watchdog takes 11, and a
        // login wait of 5 lasts five cycles, or 25 ticks.
        Tick(60);
        EXPECT_TRUE(sink.blocks.empty());
        EXPECT_FALSE(view.RepaintRequested());
        EXPECT_EQ(view.m_nTimerPhase, 0);
        EXPECT_EQ(view.m_nSlowTick, 0);
        EXPECT_EQ(view.m_ctrl.m_nRxIdleTicks, 0);
        EXPECT_EQ(view.m_nLoginWait, 5);
        EXPECT_TRUE(view.m_notices.Empty());
    }
    frame.m_pView = &view;
    frame.m_bInitPending = 0;
    // With both conditions lifted, the first tick runs phase 0 and leaves phase 1 behind, which
    // shows that the blocked ticks did not move the cycle on.
    Tick();
    EXPECT_TRUE(view.RepaintRequested());
    EXPECT_EQ(view.m_nTimerPhase, 1);
}

TEST_F(SchedulerTest, RefreshPhasesCycleOverFiveTicksAndEveryTickRepaints) {
    std::vector<int> phases;
    for (int i = 0; i < 10; ++i) {
        Tick();
        phases.push_back(view.m_nTimerPhase);
        EXPECT_TRUE(view.RepaintRequested());
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 0, 1, 2, 3, 4, 0}));
}

// The eleventh tick finds 10 silent ticks counted, sends and starts the count again, hence the
// even spacing. The kind of frame has to be remembered from one sending to the next, or the same
// one would go out each time.
TEST_F(SchedulerTest, SilentControllerGetsAWatchdogFrameEveryElevenTicksAlternating) {
    frame.m_bCommOn = 0;  // the watchdog does not look at the link; the keep-alive does
    std::vector<int> sentAt;
    for (int tick = 1; tick <= 44; ++tick) {
        const size_t before = sink.blocks.size();
        Tick();
        if (sink.blocks.size() != before)
            sentAt.push_back(tick);
    }
    EXPECT_EQ(sentAt, (std::vector<int>{11, 22, 33, 44}));
    ASSERT_EQ(sink.blocks.size(), 4u);
    EXPECT_EQ(sink.blocks[0], kRequestF1);
    EXPECT_EQ(sink.blocks[1], kPollBytes);
    EXPECT_EQ(sink.blocks[2], kRequestF1);
    EXPECT_EQ(sink.blocks[3], kPollBytes);
}

// Nine ticks before the frame and ten after it are 19 in all, well past the limit, yet nothing is
// sent because the frame set the count back to zero. The eleventh tick after it sends.
TEST_F(SchedulerTest, AValidFrameRestartsTheWatchdogCount) {
    frame.m_bCommOn = 0;
    Tick(9);
    ReceiveFrame();
    Tick(10);
    EXPECT_TRUE(sink.blocks.empty());
    Tick();
    EXPECT_EQ(sink.blocks.size(), 1u);
}

// The uneven last gap comes from the tick that does not count, the fifth of each cycle. Ticks 1 to
// 26 contain five of these (5, 10, 15, 20, 25), leaving 21 counted ones. Ticks 105 to 131 contain
// six (105, 110 and so on to 130), so that gap needs 27 ticks to reach 21.
TEST_F(SchedulerTest, StreamingControllerGetsOnlyAKeepAliveAfterTwentyCountedTicks) {
    std::vector<int> sentAt;
    for (int tick = 1; tick <= 135; ++tick) {
        ReceiveFrame();  // the controller keeps talking: no watchdog
        const size_t before = sink.blocks.size();
        Tick();
        if (sink.blocks.size() != before)
            sentAt.push_back(tick);
    }
    // Four ticks out of five count; the 21st counted tick finds 20 and sends:
    // about once a second.
    EXPECT_EQ(sentAt, (std::vector<int>{26, 52, 78, 104, 131}));
    for (const Bytes& b : sink.blocks) EXPECT_EQ(b, kRequestF1);
}

TEST_F(SchedulerTest, KeepAliveStaysQuietWithoutLinkOrWhileTheUpdaterOwnsIt) {
    struct Case {
        const char* name;
        int commOn, monitor, run;
    } cases[] = {
        {"link off", 0, 1, 0}, {"updater owns link", 1, 0, 0}, {"update running", 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.blocks.clear();
        frame.m_bCommOn = c.commOn;
        frame.m_bMonitor = c.monitor;
        g_dlgDownload.m_bRun = c.run;
        // Starting at the limit makes the very next counted tick a sending one, so silence proves
        // that the condition blocks it. The value must also still be 20 at the end: a blocked
        // keep-alive neither sends nor counts.
        frame.m_serialPort.m_nTxIdleTicks = 20;
        for (int i = 0; i < 60; ++i) {
            view.m_ctrl.m_nRxIdleTicks = 0;  // keeps the watchdog out of it
            Tick();
        }
        EXPECT_TRUE(sink.blocks.empty());
        EXPECT_EQ(frame.m_serialPort.m_nTxIdleTicks, 20);
    }
}

// Fifty silent ticks would otherwise bring four watchdog frames, at 11, 22, 33 and 44.
TEST_F(SchedulerTest, UpdateRunningSilencesTheWatchdogButTheViewStillRefreshes) {
    g_dlgDownload.m_bRun = 1;
    Tick(50);
    EXPECT_TRUE(sink.blocks.empty());
    EXPECT_TRUE(view.RepaintRequested());
    EXPECT_EQ(view.m_nTimerPhase, 0);  // 50 ticks: ten full cycles
}

// The reset takes the place of a watchdog frame that is due anyway, so it goes out at the same
// eleven-tick pace. Its action byte depends on the version character: 'I' gives 15, 'M' gives 16,
// and both '7' and 0 fall to the common value 5.
TEST_F(SchedulerTest, ResetRequestReplacesThePollAfter252000Frames) {
    struct Case {
        char version;
        uint8_t action;
    } cases[] = {{'I', 15}, {'M', 16}, {'7', 5}, {0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << int(c.version));
        sink.blocks.clear();
        // Turns the keep-alive off, so that each run of eleven ticks below yields exactly one
        // block, the watchdog's.
        frame.m_bCommOn = 0;
        view.m_ctrl.m_nRxIdleTicks = 0;
        WriteReportedValue(view.m_ctrl, "m_byCtrlVersion", -1, c.version);
        view.m_ctrl.m_nRxFrameCount = 251999;
        Tick(11);
        EXPECT_EQ(sink.blocks.size(), 1u) << "251999 frames: a plain watchdog frame";
        view.m_ctrl.m_nRxFrameCount = 252000;
        Tick(11);
        ASSERT_EQ(sink.blocks.size(), 2u);
        const Bytes& reset = sink.blocks[1];
        // Four leading bytes, the two payload bytes 0x88 and the action, and a two-byte CRC make
        // eight.
        ASSERT_EQ(reset.size(), 8u);  // LongFrame with a two-byte payload
        EXPECT_EQ(reset[0], 0xAA);
        EXPECT_EQ(reset[2], 160);
        EXPECT_EQ(reset[4], 0x88);
        EXPECT_EQ(reset[5], c.action);
        EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 0);
        Tick(11);
        ASSERT_EQ(sink.blocks.size(), 3u);
        // Either kind is accepted, because the alternation carries over from case to case and is
        // not set back here.
        EXPECT_TRUE(sink.blocks[2] == kRequestF1 || sink.blocks[2] == kPollBytes);
    }
}

TEST_F(SchedulerTest, CommunicationErrorTickClosesTheLinkAndDoesNothingElse) {
    Tick(5);  // back at phase 0; the next tick is phase 0, then phase 1
    Tick();
    ASSERT_EQ(view.m_nTimerPhase, 1);
    const int slowBefore = view.m_nSlowTick;
    const int txIdleBefore = frame.m_serialPort.m_nTxIdleTicks;
    // Ten is the value at which the next normal tick sends, so an empty sink after the error tick
    // shows that the watchdog was skipped and not merely early.
    view.m_ctrl.m_nRxIdleTicks = 10;  // a watchdog frame is due
    g_nCommError = 1;

    Tick();
    // The six normal ticks before this one each asked for a repaint and nobody read the answer, so
    // the request has to speak for the latest tick alone.
    EXPECT_FALSE(view.RepaintRequested());
    EXPECT_TRUE(sink.blocks.empty());
    EXPECT_EQ(view.m_ctrl.m_nRxIdleTicks, 10);
    EXPECT_EQ(view.m_nSlowTick, slowBefore);
    EXPECT_EQ(frame.m_serialPort.m_nTxIdleTicks, txIdleBefore);
    // The phase stays at 1, so the work of this phase is put off by one tick and not lost.
    EXPECT_EQ(view.m_nTimerPhase, 1);
    EXPECT_EQ(frame.m_bPortOpen, 0);
    EXPECT_EQ(frame.m_bCommOn, 0);
    EXPECT_EQ(g_nCommError, 0);
    EXPECT_EQ(ribbon.GetSelection(ID_COMMONOFF), kOnOffItemOff);
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "Off");
    EXPECT_TRUE(view.m_notices.Empty()) << "no message box for a lost link";

    Tick();  // phase 1 again, now a normal tick
    EXPECT_TRUE(view.RepaintRequested());
    EXPECT_EQ(view.m_nTimerPhase, 2);
    EXPECT_EQ(sink.blocks.size(), 1u) << "the watchdog still runs with the port closed";
}

// A pulled cable through the real port: the port reports the error, and the
// next refresh cycle closes the port and shows "Off".
TEST(SchedulerOverThePort, LostDeviceClosesThePortOnTheNextCycle) {
    using namespace std::chrono_literals;
    ControllerSimulator sim;
    ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal available";
    g_nCommError = 0;
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    frame.m_pRibbon = &ribbon;
    frame.m_pView = &view;
    // The map has to be in place before the port is opened, since it makes port 6 lead to the
    // simulator.
    frame.m_serialPort.SetPortMap(SimulatorOnlyPortMap(sim, 6));
    ASSERT_TRUE(frame.m_serialPort.OpenPort(6));
    ASSERT_TRUE(frame.m_serialPort.StartCommThread());
    frame.m_bPortOpen = 1;
    frame.m_bCommOn = 1;
    ribbon.SetSelection(ID_COMMONOFF, 0);

    sim.CloseEnd();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The error is reported while the communication thread runs, at a moment the test cannot
    // choose, so it polls with a limit of 20 seconds. The assertion after the loop tells a report
    // from a timeout.
    while (g_nCommError == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_NE(g_nCommError, 0);
    // Five ticks pass through every phase once, so the one that looks at the error is among them.
    // The loop ends early once the port is marked closed.
    for (int i = 0; i < 5 && frame.m_bPortOpen; ++i) view.OnTimer(IDT_VIEW_REFRESH);
    EXPECT_FALSE(frame.m_serialPort.IsOpen());
    EXPECT_FALSE(frame.m_serialPort.IsThreadRunning());
    EXPECT_EQ(frame.m_bPortOpen, 0);
    EXPECT_EQ(frame.m_bCommOn, 0);
    EXPECT_EQ(g_nCommError, 0);
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "Off");
}

// ---- Login countdown ------------------------------------------------------

class LoginCountdownTest : public SchedulerTest {
  protected:
    // What the login command leaves: the wait, and the access reports seen so far.
    void StartLogin() {
        view.m_nLoginWait = kLoginWaitCycles;
        // Remembers how many access reports had come in before the login. Only a count that has
        // moved past this mark lets the state be taken as the controller's answer.
        view.m_nLoginAccessMark = view.m_ctrl.m_nAccessReports;
    }
    // The controller's status block with the access state in word 188.
    void ReceiveAccessState(int state) {
        // The block starts at word 184 and carries six words, so the fifth is word 188. The shift
        // puts the state into the top four bits; a state of 2, for example, becomes 0x2000.
        ReceiveFrame(AccessBlockId(), {0, 0, 0, 0, static_cast<uint16_t>(state << 12), 0});
        ASSERT_EQ(view.m_ctrl.m_nAccessState, state);
    }
    static int AccessBlockId() {
        for (int id = 0; id < kAddressedBlockCount; ++id)
            if (BlockAddrTable[id] == 184)
                return id;
        return -1;
    }
};

TEST_F(LoginCountdownTest, AcceptedLoginShowsLoginOkOnceWithTheWaitAlreadyOver) {
    ReceiveAccessState(ACCESS_PASSWORD);
    StartLogin();
    Tick(5 * 7);
    EXPECT_TRUE(Notices().empty());
    ReceiveAccessState(ACCESS_SAVE_PERMITTED);
    std::vector<std::string> shown;
    int firstAt = 0;
    // Runs on for 120 cycles, beyond the 99 after which a login is given up, so a late "Login
    // Failed" or a second "Login OK" would show up in the list.
    for (int tick = 1; tick <= 5 * 120; ++tick) {
        Tick();
        for (const std::string& t : Notices()) {
            shown.push_back(t);
            if (!firstAt)
                firstAt = tick;
            EXPECT_EQ(view.m_nLoginWait, 0) << "the state is updated before the box shows";
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Login OK"}));
    EXPECT_LE(firstAt, 5) << "reported on the next refresh cycle";
}

TEST_F(LoginCountdownTest, RefusedLoginShowsLoginFailedOnceAfterAbout20Seconds) {
    ReceiveAccessState(ACCESS_PASSWORD);
    StartLogin();
    int phaseOneVisits = 0;
    int failedAtVisit = 0;
    std::vector<std::string> shown;
    for (int tick = 1; tick <= 5 * 130; ++tick) {
        // Has to be read before the tick, which moves the phase on. The countdown is stepped once
        // per cycle, so these visits measure its length.
        if (view.m_nTimerPhase == 1)
            ++phaseOneVisits;
        Tick();
        // Reports keep coming without permission, so the failure rests on the refused state and
        // not on a silent controller.
        if (tick % 5 == 0)
            ReceiveAccessState(ACCESS_PASSWORD);  // the controller keeps reporting
        for (const std::string& t : Notices()) {
            shown.push_back(t);
            failedAtVisit = phaseOneVisits;
            EXPECT_EQ(view.m_nLoginWait, 1);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Login Failed"}));
    // Ninety-nine cycles of 200 ms are 19.8 seconds. The box appears with one cycle left on the
    // wait, and the later ticks bring it to 0.
    EXPECT_EQ(failedAtVisit, 99);
    EXPECT_EQ(view.m_nLoginWait, 0);
}

// The state alone already says permitted when the login starts, so a check without the report
// count would announce success on the first cycle.
TEST_F(LoginCountdownTest, PermissionReportedBeforeTheLoginDoesNotCountAsSuccess) {
    ReceiveAccessState(ACCESS_SAVE_PERMITTED);
    StartLogin();
    Tick(5 * 10);
    EXPECT_TRUE(Notices().empty()) << "no status report since the login frame";
    EXPECT_GT(view.m_nLoginWait, 0);

    ReceiveAccessState(ACCESS_SAVE_PERMITTED);  // the controller confirms after the login
    Tick(5);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Login OK"}));
}

TEST_F(LoginCountdownTest, OtherFramesDoNotCountAsAnAccessReport) {
    ReceiveAccessState(ACCESS_SAVE_PERMITTED);
    StartLogin();
    for (int i = 0; i < 50; ++i) {
        ReceiveFrame(3);
        // The block right after the access block is the closest miss: it is a valid frame, but it
        // must not raise the report count.
        ReceiveFrame(AccessBlockId() + 1);
        Tick();
    }
    EXPECT_TRUE(Notices().empty());
}

TEST_F(LoginCountdownTest, OlderDialectLiveStatusFrameCountsAsAnAccessReport) {
    StartLogin();
    std::array<uint8_t, 12> data{};
    data[3] = 0x0C;  // b5: the password was entered
    for (uint8_t b : MakeLegacyFrame(kLegacyLiveStatusType, data)) view.OnRxByte(b, 3);
    // No other frame arrives after StartLogin, so this one must both set the state and count as a
    // report.
    Tick(5);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Login OK"}));
}

// A file opened meanwhile shows its own access state; the login goes by the
// controller's.
TEST_F(LoginCountdownTest, AnOpenedFilesAccessStateIsNoLogin) {
    StartLogin();
    ReceiveAccessState(ACCESS_PASSWORD);
    g_ParaDoc.m_wPara.fill(0);
    g_ParaDoc.m_wPara[188] = static_cast<uint16_t>(ACCESS_SAVE_PERMITTED << 12);
    view.ShowDocParas();
    // Now the displayed state says permitted and a report has come since the login, yet that
    // report said password. Success must therefore be judged by the state the controller sent, not
    // by the one on display.
    ASSERT_EQ(view.m_ctrl.m_nAccessState, ACCESS_SAVE_PERMITTED);
    Tick(5 * 10);
    EXPECT_TRUE(Notices().empty());
}

}  // namespace
