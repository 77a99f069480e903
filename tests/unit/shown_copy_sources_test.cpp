// The shown copies a setting is sent with: a partner's copy goes out only when
// this controller gave it (typed for it, or reported by it). A port that
// reopens on another controller, or a controller that starts speaking the
// other dialect, forgets every copy with the reports; a copy typed outside
// its own row's range is shown until the refresh but never sent.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/pendingop.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "support/ctrlframes.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

constexpr int kPort = 3;
using Image = std::map<int, uint16_t>;

void Feed(CommandBench& b, const Bytes& bytes) {
    for (uint8_t byte : bytes) ASSERT_EQ(b.view.OnRxByte(byte, kPort), 0);
}

// A newer controller sends every block that carries a word of `image`, in
// the order its block cycle brings them round; the blocks' other words are 0.
void NewerReports(CommandBench& b, const Image& image) {
    std::set<int> sent;
    for (int id = 0; id < kAddressedBlockCount; ++id) {
        const int first = BlockAddrTable[static_cast<size_t>(id)];
        const auto carried = image.lower_bound(first);
        if (sent.count(first) || carried == image.end() || carried->first >= first + kBlockWords)
            continue;
        sent.insert(first);
        std::array<uint16_t, kBlockWords> words{};
        for (int k = 0; k < kBlockWords; ++k) {
            const auto it = image.find(first + k);
            words[static_cast<size_t>(k)] = it == image.end() ? 0 : it->second;
        }
        Feed(b, MakeCrcFrame(id, words));
    }
}

// An older controller's live-status frame (which also says which dialect it
// speaks) and its frame of type 18, whose byte 8 is the mid-speed line
// current limit in 1/128.
void OlderReportsMidCurrent(CommandBench& b, uint8_t steps) {
    Feed(b, MakeLegacyFrame(0, {}));
    std::array<uint8_t, 12> data{};
    data[8 - 2] = steps;
    Feed(b, MakeLegacyFrame(18, data));
}

// One whole refresh cycle: every control shows what the controller state holds.
void RefreshCycle(CommandBench& b) {
    b.view.RefreshRpmLabels();
    b.view.RefreshStatusValues();
    b.view.RefreshMotorParas();
    b.view.RefreshFunctionParas();
    b.view.RefreshLimitParas();
    b.view.RefreshProtectParas();
    b.view.RefreshLimitLabels();
    b.view.RefreshCoeffTables();
    b.view.RefreshWheelParas();
}

bool SaysNotReported(const CommandBench& b) {
    return b.status.message.find("has not reported the setting it is sent with yet") !=
           std::string::npos;
}

// A row whose word takes its other bits from a partner's shown copy, with
// what controller A and controller B report in that word and what the row
// then sends to each.
struct PartnerCase {
    const char* name;
    int id;
    std::string input;
    int word;
    uint16_t reportedByA, sentToA;
    uint16_t reportedByB, sentToB;
};

void PrintTo(const PartnerCase& c, std::ostream* os) {
    *os << c.name;
}

class ShownCopyAfterReopen : public ::testing::TestWithParam<PartnerCase> {};

// Controller A is shown (and a value typed for it sent); the port reopens on
// controller B, which has reported nothing: the refresh shows A's values
// still, but none of A's bits may go to B. Once B reports its word, B's bits go.
TEST_P(ShownCopyAfterReopen, SendsNoBitOfTheEarlierController) {
    const PartnerCase& k = GetParam();
    CommandBench b;
    NewerReports(b, {{k.word, k.reportedByA}});
    RefreshCycle(b);
    b.Enter(k.id, k.input);
    ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
    EXPECT_EQ(b.line.blocks[0], LongFrame(k.word, k.sentToA));

    b.frame.OnLinkOpened();
    RefreshCycle(b);
    b.line.blocks.clear();
    b.Enter(k.id, k.input);
    EXPECT_TRUE(b.line.blocks.empty()) << "sent A's bits to B";
    EXPECT_TRUE(SaysNotReported(b)) << b.status.message;

    // Before the refresh has shown B's value, and after.
    NewerReports(b, {{k.word, k.reportedByB}});
    b.Enter(k.id, k.input);
    ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
    EXPECT_EQ(b.line.blocks[0], LongFrame(k.word, k.sentToB));
    RefreshCycle(b);
    b.Enter(k.id, k.input);
    ASSERT_EQ(b.line.blocks.size(), 2u) << b.status.message;
    EXPECT_EQ(b.line.blocks[1], LongFrame(k.word, k.sentToB));
}

INSTANTIATE_TEST_SUITE_P(
    IssueRows, ShownCopyAfterReopen,
    ::testing::Values(
        // "PIN2" is pin code 10 in the top nibble; the other three pins go as reported.
        PartnerCase{"BoostPin", ID_COMBOBOOSTPIN2, "#1", 105, 0x37D0, 0xA7D0, 0x1234, 0xA234},
        // 1.0 V is 20 steps of 0.05 V beside the reported high threshold.
        PartnerCase{"LowThrottle", ID_EDIT_THROTTLE_LOW, "1.0", 8, 0xDD30, 0xDD14, 0x4830, 0x4814},
        // 50 % is 64 steps of 1/128 beside the reported mid-speed limit.
        PartnerCase{"LowCurr", ID_EDIT_LOWCURR, "50", 50, 0x9620, 0x9640, 0x5020, 0x5040},
        PartnerCase{"SpeedSkp", ID_EDIT_SPTYP, "7", 7, 0x2233, 0x0733, 0x1144, 0x0744},
        PartnerCase{"Data1", ID_EDITONELINEHEAD2, "18", 208, 0x4455, 0x1255, 0x7766, 0x1266},
        PartnerCase{"Esqh", ID_EDITONELINEESEQH, "9", 213, 0x3321, 0x0921, 0x5513, 0x0913},
        PartnerCase{"MidKi", ID_EDIT_MIDKI, "10", 15, 0x0905, 0x0A05, 0x0706, 0x0A06}));

// A older controller's mid-speed limit is a percentage; a newer controller
// takes 1/128 steps. Neither a port reopened on a newer controller nor a
// newer controller starting up on the open port sends A's 57 % as 57 steps.
TEST(ShownCopyAcrossDialects, AnOlderControllersPercentNeverGoesToANewerOne) {
    for (const bool reopen : {true, false}) {
        SCOPED_TRACE(reopen ? "port reopened" : "same port");
        CommandBench b;
        OlderReportsMidCurrent(b, 73);
        ASSERT_EQ(b.frame.m_bCrcProtocol, 0);
        ASSERT_EQ(b.c.m_nMidcurr, 57);
        RefreshCycle(b);
        ASSERT_EQ(b.view.ShownCopy(ID_EDIT_MIDCURR), 57);

        if (reopen)
            b.frame.OnLinkOpened();
        NewerReports(b, {{0, 0x0001}});  // any block: the controller now speaks the newer dialect
        ASSERT_EQ(b.frame.m_bCrcProtocol, 1);
        RefreshCycle(b);
        b.Enter(ID_EDIT_LOWCURR, "50");
        EXPECT_TRUE(b.line.blocks.empty()) << "sent 57 % as 57/128";
        EXPECT_TRUE(SaysNotReported(b)) << b.status.message;

        NewerReports(b, {{50, 0x5020}});
        b.Enter(ID_EDIT_LOWCURR, "50");
        ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
        EXPECT_EQ(b.line.blocks[0], LongFrame(50, 0x5040));
    }
}

// The change of dialect forgets what the set and the controller state hold as
// reported, as a port open does: the first frame of the new dialect counts.
TEST(ShownCopyAcrossDialects, AChangeOfDialectForgetsEveryReport) {
    CommandBench b;
    NewerReports(b, {{124, 0x0800}, {50, 0x9620}});
    ASSERT_TRUE(WordReceived(124));
    ASSERT_TRUE(g_ParaCtrl.WordReported(124));
    ASSERT_TRUE(b.c.ValueReported("m_wAnalogmeter1"));

    Feed(b, MakeLegacyFrame(0, {}));
    EXPECT_EQ(b.frame.m_bCrcProtocol, 0);
    EXPECT_FALSE(WordReceived(124));
    EXPECT_FALSE(WordReceived(50));
    EXPECT_FALSE(g_ParaCtrl.WordReported(124));
    EXPECT_FALSE(b.c.ValueReported("m_wAnalogmeter1"));
    EXPECT_TRUE(b.c.ValueReported("m_nSpeed")) << "the frame that showed the change counts";

    std::array<uint8_t, 12> data{};
    data[8 - 2] = 73;
    Feed(b, MakeLegacyFrame(18, data));
    ASSERT_TRUE(b.c.ValueReported("m_nMidcurr"));
    NewerReports(b, {{0, 0x0001}});
    EXPECT_EQ(b.frame.m_bCrcProtocol, 1);
    EXPECT_FALSE(b.c.ValueReported("m_nMidcurr"));

    // Frames of the dialect already spoken forget nothing.
    NewerReports(b, {{50, 0x9620}});
    NewerReports(b, {{124, 0x0800}});
    EXPECT_TRUE(WordReceived(50));
    EXPECT_TRUE(WordReceived(124));
}

// A shown copy typed for controller A goes with the port too.
TEST(ShownCopyAfterReopen, AValueTypedForTheEarlierControllerIsForgotten) {
    CommandBench b;
    NewerReports(b, {{50, 0x9620}});
    RefreshCycle(b);
    b.Enter(ID_EDIT_MIDCURR, "75");  // typed, not yet reported back
    b.Enter(ID_EDIT_LOWCURR, "50");
    ASSERT_EQ(b.line.blocks.size(), 2u);
    EXPECT_EQ(b.line.blocks[1], LongFrame(50, 0x6040));

    b.frame.OnLinkOpened();
    EXPECT_TRUE(std::isnan(b.view.ShownCopy(ID_EDIT_MIDCURR)));
    b.Enter(ID_EDIT_LOWCURR, "50");
    EXPECT_EQ(b.line.blocks.size(), 2u) << "sent the 75 % typed for A";
    EXPECT_TRUE(SaysNotReported(b)) << b.status.message;

    // Typed again for B, it goes with B's other byte.
    NewerReports(b, {{50, 0x5020}});
    b.Enter(ID_EDIT_MIDCURR, "75");
    b.Enter(ID_EDIT_LOWCURR, "50");
    ASSERT_EQ(b.line.blocks.size(), 4u);
    EXPECT_EQ(b.line.blocks[2], LongFrame(50, 0x6020));
    EXPECT_EQ(b.line.blocks[3], LongFrame(50, 0x6040));
}

// An older controller takes the throttle response and the weakening
// character as one code; neither half goes out from an earlier controller.
TEST(ShownCopyAfterReopen, TheOlderThrottleCodeTakesNoHalfOfAnEarlierController) {
    CommandBench b;
    b.frame.m_bCrcProtocol = 0;
    b.view.ShownCopy(ID_LOOP) = 2;
    b.Enter(ID_COMBO_LOWGEAR, "#1");
    ASSERT_EQ(b.line.blocks.size(), 1u);
    EXPECT_EQ(b.line.blocks[0], EncoderFrame(kOlder, ENC(SetThrottleRsp(1 + 4 * 2 + 1))));

    b.frame.OnLinkOpened();
    RefreshCycle(b);
    for (const int id : {ID_COMBO_LOWGEAR, ID_LOOP}) {
        b.Enter(id, "#1");
        EXPECT_EQ(b.line.blocks.size(), 1u) << id;
        EXPECT_TRUE(SaysNotReported(b)) << b.status.message;
    }
}

// ---- A partner's shown copy counts only within its own row's range ---------

// "MidCurr" stores what was typed before its range test, so the control keeps
// it until the refresh; a value the range refuses is no limit to send with
// "LowCurr", neither before the controller reported the word nor after.
TEST(ShownCopyInRange, ARefusedMidCurrentIsNotSentWithTheLowOne) {
    for (const char* refused : {"101", "150", "199"}) {
        for (const bool reported : {false, true}) {
            SCOPED_TRACE(std::string(refused) + (reported ? " reported" : " typed"));
            CommandBench b;
            if (reported) {
                NewerReports(b, {{50, 0x6420}});
                RefreshCycle(b);
            } else {
                b.view.ShownCopy(ID_EDIT_MIDCURR) = 100;
            }
            b.Enter(ID_EDIT_MIDCURR, refused);
            EXPECT_TRUE(b.line.blocks.empty());
            b.Enter(ID_EDIT_LOWCURR, "50");
            EXPECT_TRUE(b.line.blocks.empty()) << "sent a mid limit of " << refused << " %";
            EXPECT_NE(b.status.message.find("cannot send"), std::string::npos) << b.status.message;
            if (!reported)
                continue;
            // The refresh puts the controller's limit back, and that one goes.
            RefreshCycle(b);
            b.Enter(ID_EDIT_LOWCURR, "50");
            ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
            EXPECT_EQ(b.line.blocks[0], LongFrame(50, 0x6440));
        }
    }
}

// The bounds themselves are in the range: 100 % goes with its partner.
TEST(ShownCopyInRange, TheRangesBoundsStillGo) {
    for (const auto& [typed, step] : {std::pair{"0", 0}, std::pair{"100", 128}}) {
        CommandBench b;
        NewerReports(b, {{50, 0x6420}});
        RefreshCycle(b);
        b.Enter(ID_EDIT_MIDCURR, typed);
        b.Enter(ID_EDIT_LOWCURR, "50");
        ASSERT_EQ(b.line.blocks.size(), 2u) << typed << ": " << b.status.message;
        EXPECT_EQ(b.line.blocks[1], LongFrame(50, (step << 8) | 0x40)) << typed;
    }
}

// ---- What a command leaves as the shown copy --------------------------------

// The small-current preset clears the one-line word 213 before this
// controller has reported it, and the one-line display's ESQH byte goes out
// beside the preset's 0. The word the controller then holds is the one sent:
// what the ribbon shows of an opened file (or of an earlier controller) in
// the other byte never goes with the next ESQH.
TEST(ShownCopyAfterACommand, AWordTheControllerHasNotReportedIsTheOneSent) {
    CommandBench b;
    b.frame.OnLinkOpened();
    g_ParaDoc.m_wPara.fill(0);
    g_ParaDoc.m_wPara[213] = 0x00AB;
    b.view.ShowDocParas();
    ASSERT_EQ(b.c.m_nOlcidle, 0x00AB);
    b.view.m_nPendingOp = PENDOP_CLEAR_WORD213;
    b.view.StepPendingOp(LocalDateTime{2024, 5, 17, 13, 45, 30});
    ASSERT_EQ(b.line.blocks.size(), 1u);
    EXPECT_EQ(b.line.blocks[0], LongFrame(213, 0x0000));

    b.Enter(ID_EDITONELINEESEQH, "9");
    ASSERT_EQ(b.line.blocks.size(), 2u) << b.status.message;
    EXPECT_EQ(b.line.blocks[1], LongFrame(213, 0x0900));
    b.Enter(ID_EDITONELINEESEQH, "7");
    ASSERT_EQ(b.line.blocks.size(), 3u) << b.status.message;
    EXPECT_EQ(b.line.blocks[2], LongFrame(213, 0x0700)) << "sent the file's low byte";

    // Once the controller reports the word, its own low byte goes.
    NewerReports(b, {{213, 0x0712}});
    RefreshCycle(b);
    b.Enter(ID_EDITONELINEESEQH, "5");
    ASSERT_EQ(b.line.blocks.size(), 4u) << b.status.message;
    EXPECT_EQ(b.line.blocks[3], LongFrame(213, 0x0512));
}

}  // namespace
