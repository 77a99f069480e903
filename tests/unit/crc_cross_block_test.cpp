// Fields decoded by a neighbouring block, coefficient curves, model letters,
// 32-bit values and the scope block.
#include <gtest/gtest.h>

#include "link/crcfields.h"
#include "support/decodefixture.h"

namespace {

// Returns the index whose table entry is the wanted start address, or 127 when there is none,
// without failing the test.
int IdOf(int address) {
    for (int id = 0; id < kAddressedBlockCount; ++id)
        if (BlockAddrTable[id] == address)
            return id;
    return 127;
}

Bytes Block(int address, const std::array<uint16_t, 6>& words) {
    return MakeCrcFrame(IdOf(address), words);
}

}  // namespace

using CrcCrossBlock = DecodeTest;

TEST_F(CrcCrossBlock, FieldsChangeWhenTheirDecodingBlockArrives) {
    Feed(Block(6, {0x2A00, 0, 0, 0, 0, 0}));  // Morse 0x2A in word 6 high byte
    Feed(Block(18, {700, 0, 0, 0, 0, 0}));    // Ld in word 18
    Feed(Block(42, {0, 3300, 0, 0, 0, 0}));   // DecStep in word 43
    EXPECT_EQ(V().m_ctrl.m_nMorse, 0);
    EXPECT_EQ(V().m_ctrl.m_nLd, 0);
    EXPECT_EQ(V().m_ctrl.m_nMinweakrpm, 0);
    // The three decoding blocks carry nothing but zeros, so the values read below must come from
    // words kept from the earlier blocks: 0x2A00 >> 8 = 0x2A for word 6.
    Feed(Block(0, {0, 0, 0, 0, 0, 0}));
    Feed(Block(12, {0, 0, 0, 0, 0, 0}));
    Feed(Block(48, {0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(V().m_ctrl.m_nMorse, 0x2A);
    EXPECT_EQ(V().m_ctrl.m_nLd, 700);
    EXPECT_EQ(V().m_ctrl.m_nMinweakrpm, 3300);
}

TEST_F(CrcCrossBlock, ModelNumberUsesTheNibbleLastDecoded) {
    Feed(Block(99, {0, 0, 0x0003, 0, 0, 0}));
    EXPECT_EQ(V().m_ctrl.m_nModelNumber, 13);  // nibble 0: family + 10
    // Bits 8 to 11 of word 190 hold the nibble, here 4. It is stored now, decoded when block 184
    // arrives, and used for the model number when block 99 arrives, so a change needs the order
    // 190, 184, 99.
    Feed(Block(190, {0x0400, 0, 0, 0, 0, 0}));
    Feed(Block(99, {0, 0, 0x0003, 0, 0, 0}));
    EXPECT_EQ(V().m_ctrl.m_nModelNumber, 13);  // block 184 has not decoded the new nibble
    Feed(Block(184, {0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(V().m_ctrl.m_nAcc, -1);
    Feed(Block(99, {0, 0, 0x0003, 0, 0, 0}));
    // Nibble 4 with family 3 gives 43; nibble 10 below gives 0.
    EXPECT_EQ(V().m_ctrl.m_nModelNumber, 43);
    Feed(Block(190, {0x0A00, 0, 0, 0, 0, 0}));
    Feed(Block(184, {0, 0, 0, 0, 0, 0}));
    Feed(Block(99, {0, 0, 0x0003, 0, 0, 0}));
    EXPECT_EQ(V().m_ctrl.m_nModelNumber, 0);
}

TEST_F(CrcCrossBlock, ModelLettersOfWord110) {
    struct Case {
        uint16_t word;
        char first, second;
    };
    // The low byte gives the first letter, the high byte the second. 0x354B is 'K' and '5'; a high
    // byte of 0x20 shows '_'. A low byte of 0x61 loses 0x20 to become 'A' and forces 'R' as the
    // second letter; 0x0C shows '2', also with 'R'.
    const Case cases[] = {{0x354B, 'K', '5'},
                          {0x204B, 'K', '_'},
                          {0x0061, 'A', 'R'},
                          {0x000C, '2', 'R'},
                          {0x0007, '7', '_'}};
    for (const Case& c : cases) {
        Feed(Block(105, {0, 0, 0, 0, 0, c.word}));
        Feed(Block(250, {0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(V().m_ctrl.m_byModelCodeChars[0], c.first) << std::hex << c.word;
        EXPECT_EQ(V().m_ctrl.m_byModelCodeChars[1], c.second) << std::hex << c.word;
    }
}

TEST_F(CrcCrossBlock, CoefficientPointsByBytePosition) {
    // Words 136..141: byte positions 0..11 of the limit run (position 0 unused).
    Feed(Block(136, {0x6400, 0x6665, 0x6867, 0x6A69, 0x6C6B, 0x6E6D}));
    EXPECT_EQ(V().m_ctrl.m_anNrpm[1], 0x64);  // 500 rpm
    EXPECT_EQ(V().m_ctrl.m_anNrpm[5], 0x68);  // block 136 decodes positions 0..5 only
    // Position p lies in word 136 + p / 2, in the low byte when p is even. Position 6 is in word
    // 139, which has arrived, but it keeps its start value until block 142 decodes it.
    EXPECT_EQ(V().m_ctrl.m_anNrpm[6], kLimitCoeffStart);
    EXPECT_EQ(g_ParaCtrl.m_anProdData[31], 0x64);
    // Words 142..147; word 145 low byte is position 18 (9000 rpm), word 146
    // high byte is position 1 of the signed negative-current run.
    Feed(Block(142, {0x7170, 0x7372, 0x7574, 0x0077, 0xFF80, 0}));
    EXPECT_EQ(V().m_ctrl.m_anNrpm[6], 0x69);     // word 139 low byte, from the image
    EXPECT_EQ(V().m_ctrl.m_anNrpm[11], 0x6E);    // word 141 high byte
    EXPECT_EQ(V().m_ctrl.m_anIsmincoeff[1], 0);  // as block 136 found word 146 before
    Feed(Block(154, {0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(V().m_ctrl.m_anNrpm[18], 0x77);
    EXPECT_EQ(g_ParaCtrl.m_anProdData[48], 0x77);
    // Word 146 is now 0xFF80, and its high byte 0xFF read as signed is -1; the second arrival of
    // block 136 picks it up.
    Feed(Block(136, {0x6400, 0x6665, 0x6867, 0x6A69, 0x6C6B, 0x6E6D}));
    EXPECT_EQ(V().m_ctrl.m_anIsmincoeff[1], -1);
}

TEST_F(CrcCrossBlock, ThirtyTwoBitValuesWithoutOverflow) {
    Feed(Block(105, {0, 0, 0, 0, 0xFFFF, 0}));
    Feed(Block(124, {0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(F().m_dwCtrlImageCrc1, 0xFFFFFFFFu);
    EXPECT_EQ(F().m_dwCtrlImageCrc2, 0xFFFFFFFFu);
    // The cast compares the bit pattern, so a signed field holding -1 matches 0xFFFFFFFF.
    EXPECT_EQ(static_cast<uint32_t>(V().m_ctrl.m_nOdometer), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<uint32_t>(V().m_ctrl.m_nEditlimitstartvol), 0xFFFFFFFFu);
}

TEST_F(CrcCrossBlock, ScopeBlockConvertsSampleThreeAndWraps) {
    Feed(Block(0, {0, 256, 0, 0, 0, 0}));    // word 1
    Feed(Block(18, {0, 0, 0, 0, 0, 1080}));  // word 23
    Feed(MakeCrcFrame(kScopeBlockId, {1, 0xFFFE, 3, 0x4010, 5, 6}));
    EXPECT_EQ(V().m_ctrl.ScopeSample(0, 0), 1);
    EXPECT_EQ(V().m_ctrl.ScopeSample(1, 0), -2);
    // Sample 1 is merely read as signed, 0xFFFE = -2, but sample 3 is converted: 0x4010 is 16400
    // as sent and is stored as -1073.
    EXPECT_EQ(V().m_ctrl.ScopeSample(3, 0), -1073);
    EXPECT_EQ(V().m_ctrl.m_nScopePos, 1);
    V().m_ctrl.m_nScopePos = 2047;
    Feed(MakeCrcFrame(kScopeBlockId, {9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(V().m_ctrl.ScopeSample(5, 2047), 9);
    EXPECT_EQ(V().m_ctrl.m_nScopePos, 0);
    V().m_ctrl.m_nScopePos = -4;  // never written outside the buffer
    Feed(MakeCrcFrame(kScopeBlockId, {7, 7, 7, 7, 7, 7}));
    // With the position at -4 the samples go to slot 0, where 7 replaces the earlier 1, and the
    // position moves on to 1.
    EXPECT_EQ(V().m_ctrl.ScopeSample(0, 0), 7);
    EXPECT_EQ(V().m_ctrl.m_nScopePos, 1);
}

TEST_F(CrcCrossBlock, UnusedBlockIdsOnlyCount) {
    Feed(MakeCrcFrame(100, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(V().m_ctrl.m_nRxFrameCount, 1);
    for (uint16_t w : g_awLiveImage) ASSERT_EQ(w, 0);
}

// Needs no decoder fixture: it asks the field table for the targets it cannot resolve and prints
// them if there are any.
TEST(CrcFieldTable, EveryPlainCatalogueRowNamesAKnownMember) {
    EXPECT_TRUE(UnresolvedCrcFieldTargets().empty())
        << ::testing::PrintToString(UnresolvedCrcFieldTargets());
}
