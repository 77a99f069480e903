// Bootloader replies reaching the firmware updater while it owns the link.
#include <gtest/gtest.h>

#include <map>

#include "support/receiverfixture.h"

namespace {

// All eight bytes of the two values differ, so a swapped byte order or exchanged values cannot
// pass.
constexpr uint32_t kFirst = 0x12345678;
constexpr uint32_t kSecond = 0xCAFEF00D;

// One reply and all it may change. An updateState of 255 in a row means the state stayed idle.
struct ReplyCase {
    const char* name;
    Bytes reply;
    int answer;                          // m_nAnswer afterwards (starts at 0)
    int updateState;                     // m_nUpdateState afterwards (starts idle)
    std::map<int, uint32_t> packageCrc;  // entries written; all others stay 0
};

// ReceiverTest is already a fixture, so the parameter comes in through WithParamInterface.
class BootReplyTest : public ReceiverTest, public ::testing::WithParamInterface<ReplyCase> {
  protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        frame.m_bMonitor = 0;  // an update is running
        g_dlgDownload.m_bRun = 1;
    }
};

TEST_P(BootReplyTest, ReachesTheUpdater) {
    const ReplyCase& c = GetParam();
    Feed(c.reply);
    // The frame counts as received even when its code is ignored, so a case expecting no effect
    // did not merely lose its frame.
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 1);
    EXPECT_EQ(g_dlgDownload.m_nAnswer, c.answer);
    EXPECT_EQ(g_dlgDownload.m_nUpdateState, c.updateState);
    // Walks the whole table, so a CRC written to a wrong entry fails too.
    for (int i = 0; i < kPackageCrcCount; ++i) {
        const auto it = c.packageCrc.find(i);
        EXPECT_EQ(frame.m_adwCtrlPackageCrc[i], it == c.packageCrc.end() ? 0u : it->second)
            << "entry " << i;
    }
}

// The code is sent twice, followed by kFirst and kSecond, low byte first. Building the frame by
// hand lets the two code bytes differ.
Bytes ReplyWithCodes(uint8_t code, uint8_t copy) {
    return MakeLegacyFrame(0x1F, {code, copy, 0x78, 0x56, 0x34, 0x12, 0x0D, 0xF0, 0xFE, 0xCA});
}

// Codes 5 to 125 are also table positions: code n stores its two CRCs at n and n + 1, so 125 fills
// 125 and 126. Code 1 is the exception and fills 4 and 5. Codes 2 and 4 answer -1, code 3 answers
// 1. Codes above 125 and unequal copies change nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, BootReplyTest,
    ::testing::Values(ReplyCase{"NoAction", MakeBootReply(0, kFirst, kSecond), 0, 255, {}},
                      ReplyCase{"StatusEvenWithNoUpdateWaiting",
                                MakeBootReply(1, kFirst, kSecond),
                                0,
                                1,
                                {{4, kFirst}, {5, kSecond}}},
                      ReplyCase{"Refused", MakeBootReply(2, kFirst, kSecond), -1, 255, {}},
                      ReplyCase{"Acknowledged", MakeBootReply(3, kFirst, kSecond), 1, 255, {}},
                      ReplyCase{"RefusedToo", MakeBootReply(4, kFirst, kSecond), -1, 255, {}},
                      ReplyCase{"FirstPackageCrc",
                                MakeBootReply(5, kFirst, kSecond),
                                1,
                                255,
                                {{5, kFirst}, {6, kSecond}}},
                      ReplyCase{"LastPackageCrc",
                                MakeBootReply(125, kFirst, kSecond),
                                1,
                                255,
                                {{125, kFirst}, {126, kSecond}}},
                      ReplyCase{"CodeAbove125", MakeBootReply(126, kFirst, kSecond), 0, 255, {}},
                      ReplyCase{"Code255", MakeBootReply(255, kFirst, kSecond), 0, 255, {}},
                      ReplyCase{"CodeCopiesDiffer", ReplyWithCodes(3, 5), 0, 255, {}},
                      ReplyCase{"StatusCopiesDiffer", ReplyWithCodes(1, 0), 0, 255, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiverTest, DuringAnUpdateOnlyBootRepliesAreAssembled) {
    // Set by hand, since this test uses the plain fixture and not BootReplyTest.
    frame.m_bMonitor = 0;
    Feed({0xAA, 0x83});
    EXPECT_EQ(frame.m_nRxState, 0) << "dropped at its identifier";

    // (Payloads chosen so no check byte reads as a start byte or a row digit.)
    Feed(Concat({MakeCrcFrame(3, {}), MakeLegacyFrame(0, {1}), MakeBootReply(3, 0, 0)}));
    // Three whole frames went in; only the boot reply was counted.
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 1);
    EXPECT_EQ(g_dlgDownload.m_nAnswer, 1);
    EXPECT_EQ(frame.m_bCrcProtocol, 1) << "the type-0 frame never got through";
}

TEST_F(ReceiverTest, TheReceiverNeverClearsTheUpdaterAnswer) {
    Feed(MakeBootReply(3, 0, 0));
    // Neither code 0 nor 200 gives an answer, and the earlier 1 must survive both. Clearing it
    // before the next wait is therefore not the receiver's job.
    Feed(MakeBootReply(0, 0, 0));
    Feed(MakeBootReply(200, 0, 0));
    EXPECT_EQ(g_dlgDownload.m_nAnswer, 1);
}

}  // namespace
