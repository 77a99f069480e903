// The view's multi-step operations driven by the scheduler's ticks: what goes
// out on which 200 ms step in either dialect, the time stamp of a save across
// midnight, a sequence replaced while it runs, and states no sequence uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/download.h"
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
struct SentBlock {
    int tick;
    Bytes bytes;
};

class PendingOpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_nCommError = 0;
        g_dlgDownload.m_bRun = 0;
        frame.m_pView = &view;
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

}  // namespace
