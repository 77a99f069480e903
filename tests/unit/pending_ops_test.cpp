// The view's multi-step operations driven by the scheduler's ticks: what goes
// out on which 200 ms step in either dialect, the time stamp of a save across
// midnight, a sequence replaced while it runs, and states no sequence uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/statusbar.h"
#include "link/download.h"
#include "link/liveimage.h"
#include "link/processstate.h"
#include "link/serialport.h"
#include "support/ctrlframes.h"
#include "support/fakeribbon.h"
#include "support/hexbytes.h"
#include "support/portsink.h"

namespace {

constexpr int kCrc = 1;
constexpr int kOlder = 0;
constexpr int kTicksPerStep = 5;  // one step every 200 ms at 40 ms a tick

LocalDateTime At(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return {year, month, day, hour, minute, second, ms};
}

// What went out, and on which tick since the test began.
// Notes the program shows the user in the status bar, apart from the panes'
// regular texts.
struct NoteRecordingStatusBar : IStatusBar {
    void SetPaneText(int, const std::string&) override {}
    void ShowNote(int paneId, const std::string& text) override { notes.push_back({paneId, text}); }
    std::vector<std::pair<int, std::string>> notes;
};

struct SentBlock {
    int tick;
    Bytes bytes;
};

class PendingOpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        frame.m_pView = &view;
        frame.m_pStatusBar = &statusBar;
        frame.m_bInitPending = 0;
        frame.m_bPortOpen = 1;
        frame.m_pRibbon = &ribbon;
        // Each read of the clock takes the next moment; the last one stays.
        view.m_readLocalTime = [this] {
            const LocalDateTime now = clock[std::min(reads, clock.size() - 1)];
            ++reads;
            return now;
        };
    }

    // Ticks with the watchdog and the keep-alive held off, so only the
    // pending operation sends.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            view.m_ctrl.m_nRxIdleTicks = 0;
            frame.m_bCommOn = 0;
            const size_t before = sink.blocks.size();
            view.OnTimer(IDT_VIEW_REFRESH);
            ++ticks;
            for (size_t k = before; k < sink.blocks.size(); ++k)
                sent.push_back({ticks, sink.blocks[k]});
        }
    }

    // Runs the scheduler until the step that is due has run.
    void TickToNextStep() {
        const int startReads = static_cast<int>(reads);
        while (static_cast<int>(reads) == startReads) Tick();
    }

    std::vector<Bytes> SentBytes() const {
        std::vector<Bytes> out;
        for (const SentBlock& s : sent) out.push_back(s.bytes);
        return out;
    }

    CMainFrame frame;
    CKestroView view{frame};
    PortRecordingSink sink{frame};
    FakeRibbon ribbon;
    NoteRecordingStatusBar statusBar;
    std::vector<LocalDateTime> clock{At(2026, 12, 31, 23, 59, 59)};
    size_t reads = 0;
    int ticks = 0;
    std::vector<SentBlock> sent;
};

// ---- The save ---------------------------------------------------------------

TEST_F(PendingOpTest, SaveStampsTimeAndDateThenSavesOneStepApartInEitherDialect) {
    struct Case {
        const char* name;
        int crcProtocol;
        std::vector<const char*> frames;  // one per step from the second on
    } cases[] = {
        // The newer dialect sends time and date in one frame, after the
        // time step has kept the time.
        {"CRC", kCrc, {"AA CA 22 22 1A 0C 1F 17 3B 3B 9A 3E", "AA C6 A0 A0 88 04 C5 0C"}},
        {"older",
         kOlder,
         {"AA 15 EA 18 3C 3C 39 C6", "AA 14 EB 1A 0C 1F EE 11", "AA 05 FA 01 5F 5F 68 97"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        frame.m_bCrcProtocol = c.crcProtocol;
        Tick(3);  // the command comes at some point of the 200 ms cycle
        ASSERT_TRUE(view.m_commands.Run(IDC_RESET_CFG));
        const int commandTick = ticks;
        Tick(6 * kTicksPerStep);

        ASSERT_EQ(sent.size(), c.frames.size());
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(sent[i].bytes, HexBytes(c.frames[i]));
        // The first step only starts the sequence; the last frame goes out on
        // the fourth step, and the frames go 200 ms apart.
        const int lastStepTick = sent.back().tick;
        EXPECT_GT(lastStepTick - commandTick, 3 * kTicksPerStep);
        EXPECT_LE(lastStepTick - commandTick, 4 * kTicksPerStep);
        for (size_t i = 1; i < sent.size(); ++i)
            EXPECT_EQ(sent[i].tick - sent[i - 1].tick, kTicksPerStep);
        EXPECT_EQ(view.m_nPendingOp, PENDOP_IDLE);
    }
}

TEST_F(PendingOpTest, SaveAcrossMidnightStampsOneMoment) {
    struct Case {
        const char* name;
        int crcProtocol;
        std::vector<const char*> stamp;
    } cases[] = {
        {"CRC", kCrc, {"AA CA 22 22 1A 0C 1F 17 3B 3B 9A 3E"}},
        {"older", kOlder, {"AA 15 EA 18 3C 3C 39 C6", "AA 14 EB 1A 0C 1F EE 11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        frame.m_bCrcProtocol = c.crcProtocol;
        ASSERT_TRUE(view.m_commands.Run(IDC_RESET_CFG));
        // The time step falls at 23:59:59.9, the date step on the new year.
        reads = 0;
        clock = {At(2026, 12, 31, 23, 59, 59, 700), At(2026, 12, 31, 23, 59, 59, 900),
                 At(2027, 1, 1, 0, 0, 0, 100), At(2027, 1, 1, 0, 0, 0, 300)};
        Tick(5 * kTicksPerStep);
        ASSERT_EQ(sent.size(), c.stamp.size() + 1);
        for (size_t i = 0; i < c.stamp.size(); ++i)
            EXPECT_EQ(sent[i].bytes, HexBytes(c.stamp[i])) << "23:59:59 on 31 December";
    }
}

TEST_F(PendingOpTest, SaveTwiceWithin600MsRestartsAndSavesOnce) {
    frame.m_bCrcProtocol = kOlder;
    clock = {At(2027, 1, 1, 8, 30, 5)};
    ASSERT_TRUE(view.m_commands.Run(IDC_RESET_CFG));
    TickToNextStep();  // started
    TickToNextStep();  // time sent
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(view.m_commands.Run(IDC_RESET_CFG));
    Tick(6 * kTicksPerStep);
    const std::vector<Bytes> expected = {
        HexBytes("AA 15 EA 09 1F 06 D7 28"),  // 08:30:05, the first save's time
        HexBytes("AA 15 EA 09 1F 06 D7 28"),  // the restarted save's time
        HexBytes("AA 14 EB 1B 01 01 C6 39"),  // 2027-01-01
        HexBytes("AA 05 FA 01 5F 5F 68 97"),
    };
    EXPECT_EQ(SentBytes(), expected);
}

TEST_F(PendingOpTest, StatesNoSequenceUsesAreLeftAsTheyAre) {
    for (int state : {-1, 9, 10, 15, 19, 20, 21, 23, 100}) {
        SCOPED_TRACE(state);
        sent.clear();
        view.m_nPendingOp = state;
        Tick(10 * kTicksPerStep);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(view.m_nPendingOp, state);
    }
}

// ---- The small-current preset ------------------------------------------------

class SmallCurrentPresetTest : public PendingOpTest {
  protected:
    // The controller reports word 8 (low throttle 20, high 80) in a newer
    // frame, and the refresh shows it.
    void ReceiveThrottleWord() {
        for (int id = 0; id < kAddressedBlockCount; ++id) {
            const int first = BlockAddrTable[id];
            if (first <= 8 && 8 < first + kBlockWords) {
                std::array<uint16_t, 6> words{};
                words[8 - first] = 0x5014;
                for (uint8_t b : MakeCrcFrame(id, words)) view.m_ctrl.OnRxByte(b, 3);
                Tick(kTicksPerStep);
                sent.clear();
                return;
            }
        }
        FAIL() << "no block carries word 8";
    }
};

TEST_F(SmallCurrentPresetTest, SetsFourLimitsAndCancelsLearningOneStepApart) {
    struct Case {
        const char* name;
        int crcProtocol;
        std::vector<const char*> frames;
    } cases[] = {
        {"CRC",
         kCrc,
         {"AA C6 19 19 A0 00 2E 76",    // word 25: 40 A
          "AA C6 2D 2D 08 02 9F 89",    // word 45: 130 A
          "AA C6 08 08 14 48 0C 79",    // word 8: low throttle as shown, high 72
          "AA C6 D5 D5 00 00 A9 19",    // word 213 cleared
          "AA C6 A0 A0 88 03 84 CE"}},  // cancel learn
        {"older",
         kOlder,
         {"AA 12 ED 1B A1 C0 25 DA", "AA 12 ED 1A 09 C2 8E 71", "AA 12 ED 15 49 B6 BD 42",
          "AA 04 FB 6F BB 55 28 D7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.m_bCrcProtocol = kCrc;
        ReceiveThrottleWord();
        frame.m_bCrcProtocol = c.crcProtocol;
        ASSERT_TRUE(view.m_commands.Run(ID_BUTTON_SETTEST2));
        const int commandTick = ticks;
        Tick(7 * kTicksPerStep);
        ASSERT_EQ(sent.size(), c.frames.size());
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(sent[i].bytes, HexBytes(c.frames[i])) << i;
        EXPECT_LE(sent[0].tick - commandTick, kTicksPerStep) << "the first item on the first step";
        EXPECT_EQ(view.m_nPendingOp, PENDOP_IDLE);
    }
}

TEST_F(SmallCurrentPresetTest, ControlsShowWhatWasSentAtOnce) {
    ReceiveThrottleWord();
    view.m_ctrl.m_dMaxlinecurr = 60.0;
    view.m_ctrl.m_strMaxlinecurr = "60A";
    Tick(kTicksPerStep);
    ASSERT_EQ(ribbon.GetText(ID_EDIT_MAXLINECURR), "60A");
    ASSERT_TRUE(view.m_commands.Run(ID_BUTTON_SETTEST2));

    // Each value shows on the tick that sends it, not a refresh cycle later.
    TickToNextStep();
    EXPECT_EQ(ribbon.GetText(ID_EDIT_MAXLINECURR), "40A");
    EXPECT_EQ(view.ShownCopy(ID_EDIT_MAXLINECURR), 40.0);
    TickToNextStep();
    EXPECT_EQ(ribbon.GetText(ID_EDIT_MAXPHASECURR), "130A");
    EXPECT_EQ(view.ShownCopy(ID_EDIT_MAXPHASECURR), 130.0);
    TickToNextStep();
    EXPECT_EQ(ribbon.GetText(ID_EDIT_THROTTLE_HIGH), "3.60V");
    EXPECT_EQ(view.ShownCopy(ID_EDIT_THROTTLE_HIGH), 72.0);
    EXPECT_EQ(ribbon.GetText(ID_EDIT_THROTTLE_LOW), "1.00V") << "the partner stays as shown";
    ribbon.SetText(ID_EDITONELINEESEQH, "9");
    for (int id : {ID_COMBO_OLCIDLE, ID_COMBO_OLCSTOP, ID_COMBO_DATA9}) ribbon.SetSelection(id, 1);
    TickToNextStep();
    for (int id : {ID_COMBO_OLCIDLE, ID_COMBO_OLCSTOP, ID_COMBO_DATA9})
        EXPECT_EQ(ribbon.GetSelection(id), 0) << id;
    EXPECT_EQ(ribbon.GetText(ID_EDITONELINEESEQH), "0");
    EXPECT_EQ(view.ShownCopy(ID_COMBO_OLCIDLE), 0.0);

    // A controller that keeps its old value gets it shown again.
    Tick(2 * kTicksPerStep);
    EXPECT_EQ(ribbon.GetText(ID_EDIT_MAXLINECURR), "60A");
}

TEST_F(SmallCurrentPresetTest, ThrottleWordNeverReportedIsNotWrittenOnANewerLink) {
    ForgetReceivedWords();
    ASSERT_TRUE(view.m_commands.Run(ID_BUTTON_SETTEST2));
    Tick(7 * kTicksPerStep);
    for (const SentBlock& s : sent)
        EXPECT_FALSE(s.bytes.size() > 3 && s.bytes[2] == 8 && s.bytes[3] == 8)
            << "word 8 went out: " << ::testing::PrintToString(s.bytes);
    EXPECT_EQ(sent.size(), 4u) << "the other steps still run";
    EXPECT_NE(ribbon.GetText(ID_EDIT_THROTTLE_HIGH), "3.60V");
    EXPECT_NE(view.ShownCopy(ID_EDIT_THROTTLE_HIGH), 72.0);
    ASSERT_EQ(statusBar.notes.size(), 1u);
    EXPECT_EQ(statusBar.notes[0].first, kStatusPaneMessage);
    EXPECT_NE(statusBar.notes[0].second.find("HighThrottle"), std::string::npos);
}

// A low throttle an older controller refused stays as typed in its shown
// copy (6.67e10 steps for "3333333333"); that is no byte of word 8, so the
// word goes out with the controller's own low throttle instead.
TEST_F(SmallCurrentPresetTest, AShownLowThrottleThatIsNoByteIsNotSent) {
    ReceiveThrottleWord();
    view.ShownCopy(ID_EDIT_THROTTLE_LOW) = 6.6666666666e10;
    view.ShownCopyFrom(ID_EDIT_THROTTLE_LOW) = ShownFrom::Typed;
    ASSERT_TRUE(view.m_commands.Run(ID_BUTTON_SETTEST2));
    Tick(7 * kTicksPerStep);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[2].bytes, HexBytes("AA C6 08 08 14 48 0C 79"));
}

TEST_F(SmallCurrentPresetTest, ReplacesARunningSaveAndASaveReplacesIt) {
    frame.m_bCrcProtocol = kOlder;
    ASSERT_TRUE(view.m_commands.Run(IDC_RESET_CFG));
    TickToNextStep();
    TickToNextStep();  // the save has sent its time
    ASSERT_TRUE(view.m_commands.Run(ID_BUTTON_SETTEST2));
    TickToNextStep();  // line current
    ASSERT_TRUE(view.m_commands.Run(IDC_RESET_CFG));
    Tick(6 * kTicksPerStep);
    std::vector<uint8_t> codes;
    for (const SentBlock& s : sent) codes.push_back(s.bytes[1]);
    // Time; line current; then the whole save afresh: time, date, save.
    EXPECT_EQ(codes, (std::vector<uint8_t>{0x15, 0x12, 0x15, 0x14, 0x05}));
}

}  // namespace
