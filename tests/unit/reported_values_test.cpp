// What the controller reported, in either dialect: a command that sends the
// other fields of a word along with its own takes them from what arrived, and
// refuses while they never did, rather than invent them. A new link forgets
// it all.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "link/liveimage.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

// An older controller's frame of type 9 whose bytes 12 and 13 carry the
// function word (word 124 of the newer dialect), high byte first.
void OlderFunctionWordArrives(CommandBench& b, uint16_t word) {
    b.c.m_abyRxBuf.fill(0);
    b.c.m_abyRxBuf[12] = static_cast<uint8_t>(word >> 8);
    b.c.m_abyRxBuf[13] = static_cast<uint8_t>(word & 0xFF);
    b.c.DecodeLegacyFrame(9);
}

TEST(ReportedValues, AnOlderControllersFunctionWordIsNotInventedButSentOnceReported) {
    CommandBench b;
    b.frame.m_bCrcProtocol = 0;
    // "MOE" Off once went out as AA 11 EE 05 01 41 F0 0F, built on a word of 0.
    b.Enter(ID_COMBO_MOE2, "#1");
    EXPECT_TRUE(b.line.blocks.empty());
    EXPECT_NE(b.status.message.find("not reported"), std::string::npos) << b.status.message;

    OlderFunctionWordArrives(b, 0x0800);
    ASSERT_EQ(b.c.m_wAnalogmeter1, 0x0800);
    b.Enter(ID_COMBO_MOE2, "#1");
    ASSERT_EQ(b.line.blocks.size(), 1u);
    EXPECT_EQ(b.line.blocks[0], EncoderFrame(kOlder, ENC(SetFunctionWord(0x4901))));
}

TEST(ReportedValues, TheMonitorWayOfAnOlderControllerWaitsForItsWord) {
    CommandBench b;
    b.frame.m_bCrcProtocol = 0;
    b.Enter(ID_COMBO_ANALOGMETER1, "#0");
    EXPECT_TRUE(b.line.blocks.empty());
    OlderFunctionWordArrives(b, 0x0000);
    b.Enter(ID_COMBO_ANALOGMETER1, "#0");
    ASSERT_EQ(b.line.blocks.size(), 1u);
    EXPECT_EQ(b.line.blocks[0], EncoderFrame(kOlder, ENC(SetFunctionWord(0x0101))));
}

// A row that sends nothing to an older controller still keeps its merged
// word as the shown copy, reported or not: nothing is invented on the line.
TEST(ReportedValues, AnOlderRowThatSendsNothingStillKeepsItsShownWord) {
    CommandBench b;
    b.frame.m_bCrcProtocol = 0;
    b.c.m_nEditrelaytime = 0x0100;
    b.Enter(ID_EDIT_BCENAB, "1");
    EXPECT_TRUE(b.line.blocks.empty());
    EXPECT_EQ(b.view.ShownCopy(ID_EDIT_BCENAB), 0x0101);
}

TEST(ReportedValues, ANewLinkForgetsBothDialectsRecords) {
    CommandBench newer;
    newer.Received("m_wAnalogmeter1", 0x0800, 124);
    newer.frame.OnLinkOpened();
    newer.Enter(ID_COMBO_MOE2, "#1");
    EXPECT_TRUE(newer.line.blocks.empty());
    EXPECT_FALSE(WordReceived(124));

    CommandBench older;
    older.frame.m_bCrcProtocol = 0;
    OlderFunctionWordArrives(older, 0x0800);
    older.frame.OnLinkOpened();
    older.Enter(ID_COMBO_MOE2, "#1");
    EXPECT_TRUE(older.line.blocks.empty());
    EXPECT_NE(older.status.message.find("not reported"), std::string::npos);
}

TEST(ReportedValues, AnOlderValueCountsOnceAFrameCarryingItWasDecoded) {
    CommandBench b;
    b.frame.m_bCrcProtocol = 0;
    EXPECT_FALSE(b.c.ValueReported("m_wAnalogmeter1"));
    b.c.m_abyRxBuf.fill(0);
    b.c.DecodeLegacyFrame(10);  // a frame of another type
    EXPECT_FALSE(b.c.ValueReported("m_wAnalogmeter1"));
    OlderFunctionWordArrives(b, 0x0800);
    EXPECT_EQ(b.c.ReportedValue("m_wAnalogmeter1"), 0x0800);
    // The limit points come in two frames: 1..12 in type 6, 13..18 in type 7.
    b.c.m_abyRxBuf.fill(0);
    b.c.DecodeLegacyFrame(6);
    EXPECT_TRUE(b.c.ValueReported("m_anNrpm", 1));
    EXPECT_TRUE(b.c.ValueReported("m_anNrpm", 12));
    EXPECT_FALSE(b.c.ValueReported("m_anNrpm", 13));
    b.c.ForgetReported();
    EXPECT_FALSE(b.c.ValueReported("m_wAnalogmeter1"));
    EXPECT_FALSE(b.c.ValueReported("m_anNrpm", 1));
}

// A word that arrived is not yet a report of its fields: the block that
// decodes them must have come round.
TEST(ReportedValues, ANewerValueCountsOnceItsFieldWasDecoded) {
    CommandBench b;
    EXPECT_FALSE(b.c.ValueReported("m_wAnalogmeter1"));
    MarkWordReceived(124);
    EXPECT_FALSE(b.c.ValueReported("m_wAnalogmeter1"));
    b.c.m_abyRxBuf.fill(0);
    b.c.m_abyRxBuf[2] = 0x34;  // word 124 = 0x1234
    b.c.m_abyRxBuf[3] = 0x12;
    b.c.DecodeCrcBlock(24);  // block 124
    EXPECT_EQ(b.c.ReportedValue("m_wAnalogmeter1"), 0x1234);
}

}  // namespace
