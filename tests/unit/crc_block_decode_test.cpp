// The newer dialect's blocks: where their words go and what they show.
#include <gtest/gtest.h>

#include "support/decodefixture.h"

namespace {

// Walks the id table until an entry equals the wanted start address and returns its index as the
// block id. A missing address is a mistake in the test itself, so it is reported before 127 is
// handed back.
int IdOf(int address) {
    for (int id = 0; id < kAddressedBlockCount; ++id)
        if (BlockAddrTable[id] == address)
            return id;
    ADD_FAILURE() << "no block at " << address;
    return 127;
}

// The six words are consecutive from the given address, so words[i] lands in word address + i: in
// Block(18, {0, 0, 4, 5000, 1000, 480}) the 480 is word 23.
Bytes Block(int address, const std::array<uint16_t, 6>& words) {
    return MakeCrcFrame(IdOf(address), words);
}

// A live-status block: word 226 flags, 227 alarms, 228 angle/mod, 229 speed, 230/231 id/iq out.
Bytes Live(uint16_t w226, uint16_t w227 = 0, uint16_t w228 = 0, uint16_t speed = 0) {
    return Block(226, {w226, w227, w228, speed, 0, 0});
}

// Bit 11 of live word 226, 0x0800. Family 2 shows the password error in place of its alarms while
// this bit is clear, so tests about alarms or the recorder keep it set.
constexpr uint16_t kPasswordBit = 1 << 11;
constexpr uint16_t kForwardGear = 1;

}  // namespace

using CrcBlockDecode = DecodeTest;

TEST_F(CrcBlockDecode, LiveBlocksStayOutOfTheParameterSet) {
    g_ParaCtrl.m_wPara[226] = 0x1234;
    g_ParaCtrl.m_wPara[232] = 0x4321;
    Feed(Live(0x0021, 0, 0, 1500));
    Feed(Block(232, {480, 0, 0, 0, 0, 0}));
    Feed(Block(220, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(g_ParaCtrl.m_wPara[226], 0x1234);
    EXPECT_EQ(g_ParaCtrl.m_wPara[232], 0x4321);
    EXPECT_EQ(g_ParaCtrl.m_wPara[220], 0);
    EXPECT_EQ(g_awLiveImage[226], 0x0021);
    EXPECT_EQ(g_awLiveImage[229], 1500);
    EXPECT_EQ(V().m_ctrl.m_anWords220[5], 6);
    // A settings block as the contrast: its last word, 18 + 5 = 23, reaches both the parameter set
    // and the live image.
    Feed(Block(18, {0, 0, 4, 5000, 1000, 480}));
    EXPECT_EQ(g_ParaCtrl.m_wPara[23], 480);
    EXPECT_EQ(g_awLiveImage[23], 480);
}

TEST_F(CrcBlockDecode, QuietFramesClearTheAlarmOnlyAtTheThirtySecond) {
    Feed(Live(kForwardGear | kPasswordBit, 0x0001));
    EXPECT_EQ(V().m_ctrl.m_bFault, 1);
    for (int i = 0; i < 31; ++i) Feed(Live(kForwardGear | kPasswordBit, 0));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "1.Motor Encoder Alarm");
    EXPECT_EQ(V().m_ctrl.m_bFault, 1);
    Feed(Live(kForwardGear | kPasswordBit, 0));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "Syetem OK");
    EXPECT_EQ(V().m_ctrl.m_bFault, 0);
}

TEST_F(CrcBlockDecode, EncoderAndVoltageAlarmsWithTheirRecorderNumber) {
    Feed(Block(214, {0, 0, 0, 0, 0, 0}));
    // 0x0011 sets alarm bits 0 and 4. With bit 15 of status word 4 clear, bit 4 reads as
    // under-voltage, number 18 in the text but 5 in row 8 of the recorder; with it set, the same
    // bit reads as over-voltage.
    Feed(Live(kForwardGear | kPasswordBit, 0x0011));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "1.Motor Encoder Alarm18.Under Voltage Alarm");
    EXPECT_EQ(V().m_ctrl.m_anHistory[8][V().m_ctrl.m_nHistPos], 5);
    Feed(Block(214, {0, 0, 0x8000, 0, 0, 0}));  // word 216, status word 4: bit 15 over-voltage
    Feed(Live(kForwardGear | kPasswordBit, 0x0011));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "1.Motor Encoder Alarm5.Over Voltage Alarm");
}

TEST_F(CrcBlockDecode, PasswordErrorHidesAlarmsForGuardedFamilies) {
    Feed(Block(99, {0, 0, 2, 0, 0, 0}));  // family code 2 in word 101
    EXPECT_EQ(F().m_nCtrlFamily, 2);
    // Bit 11 is clear, so both alarm bits stay hidden behind the password text, yet the fault flag
    // is still raised.
    Feed(Live(kForwardGear | (1 << 12), 0x0011));  // bit 12 does not count for family 2
    EXPECT_EQ(V().m_ctrl.m_strStatus, "Pass Error");
    EXPECT_EQ(V().m_ctrl.m_bFault, 1);
    Feed(Live(kForwardGear | kPasswordBit, 0x0001));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "1.Motor Encoder Alarm");
    // Family 1 (the start value) never shows the password error.
    Feed(Block(99, {0, 0, 1, 0, 0, 0}));
    Feed(Live(kForwardGear, 0x0002));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "2.Acceleration pedal Alarm");
}

TEST_F(CrcBlockDecode, NeutralGearRestartsTheRecorder) {
    V().m_ctrl.m_nHistPos = 14399;
    // A frame in gear 1 is recorded in slot 14399 and leaves the position there. Gear 0 below
    // sends the position back to 0 and records into that slot.
    Feed(Live(kForwardGear | kPasswordBit, 0, 0, 321));
    EXPECT_EQ(V().m_ctrl.m_nHistPos, 14399);
    EXPECT_EQ(V().m_ctrl.m_anHistory[0][14399], 321);
    Feed(Live(0 | kPasswordBit, 0, 0, 123));
    EXPECT_EQ(V().m_ctrl.m_nHistPos, 0);
    EXPECT_EQ(V().m_ctrl.m_anHistory[0][0], 123);
    Feed(Live(kForwardGear | kPasswordBit));
    EXPECT_EQ(V().m_ctrl.m_nHistPos, 1);
    V().m_ctrl.m_nHistPos = 99999;  // left out of range by someone else: recorded safely
    Feed(Live(kForwardGear | kPasswordBit));
    EXPECT_EQ(V().m_ctrl.m_nHistPos, 0);
}

TEST_F(CrcBlockDecode, PhaseBytesGiveTheRmsCurrent) {
    // Phase A bytes 00 10 00: word 240 = 0x1000, word 241 low byte 0.
    // Phase C bytes 00 10 00: word 241 high byte 0, word 242 = 0x0010 -> low 0x10, high 0x00.
    Feed(Block(238, {0, 0, 0x1000, 0x0000, 0x0010, 32}));
    // Both phases carry the same three bytes, so both must give 125.0; row 5 of the recorder holds
    // the value in tenths, 1250.
    EXPECT_DOUBLE_EQ(V().m_ctrl.m_dPhaseACurrentNeedle, 125.0);
    EXPECT_DOUBLE_EQ(V().m_ctrl.m_dPhaseACurrentText, 125.0);
    EXPECT_EQ(V().m_ctrl.m_strPhaseA, "125.0A");
    EXPECT_DOUBLE_EQ(V().m_ctrl.m_dPhaseCCurrentNeedle, 125.0);
    EXPECT_EQ(V().m_ctrl.m_anHistory[5][0], 1250);
    EXPECT_DOUBLE_EQ(V().m_ctrl.m_dIsCommand, 2.0);
    Feed(Live(kForwardGear | kPasswordBit));
    EXPECT_EQ(V().m_ctrl.m_nCurveTimeBase, 1);  // the phase frame was the last kind noted
}

TEST_F(CrcBlockDecode, ExtendedBlocksCountOnlyInOrder) {
    Feed(MakeCrcFrame(56, {1, 2, 3, 4, 5, 6}));
    Feed(MakeCrcFrame(57, {7, 8, 9, 10, 11, 12}));
    // Block 59 arrives before 58 and does not raise the count: 56, 57 and 58 make 3. Its words are
    // stored all the same, from 270 + (59 - 56) x 6 = 288 onward.
    Feed(MakeCrcFrame(59, {19, 20, 21, 22, 23, 24}));
    Feed(MakeCrcFrame(58, {13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(F().m_nExtBlocks, 3);
    Feed(MakeCrcFrame(56, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(F().m_nExtBlocks, 3);
    for (int w = 270; w < 294; ++w) EXPECT_EQ(g_ParaCtrl.m_wPara[w], w - 269) << w;
    // Id 87 starts at word 270 + 31 x 6 = 456, so its sixth word is 461.
    Feed(MakeCrcFrame(87, {0, 0, 0, 0, 0, 0x4D2}));
    EXPECT_EQ(g_ParaCtrl.m_wPara[461], 0x4D2);
    EXPECT_EQ(g_awLiveImage[0], 0);  // extended words never reach the live image
}

TEST_F(CrcBlockDecode, ProductNumberCharactersByBlock) {
    // Words 161..166 are characters 0..11; 0x7F and 0x1F show as '?'.
    Feed(Block(160, {0, 0x4241, 0x4443, 0x4645, 0x4847, 0x7F49}));
    // Each word holds two characters, low byte first: 0x4241 is "AB". Characters 10 and 11 belong
    // to word 166, which block 160 does not carry.
    EXPECT_EQ(V().m_ctrl.m_strProductNumber, "ABCDEFGHI???00010100");  // word 166 not yet received
    // Block 166 carries words 166..171 but sets characters 12..19 (words 167..170) only.
    Feed(Block(166, {0x1F4A, 0x3231, 0x3433, 0x3635, 0x3837, 0}));
    EXPECT_EQ(V().m_ctrl.m_strProductNumber, "ABCDEFGHI???12345678");
    // Sending block 160 again decodes characters 10 and 11 from the stored word 166, 0x1F4A: 'J',
    // then '?' for 0x1F.
    Feed(Block(160, {0, 0x4241, 0x4443, 0x4645, 0x4847, 0x7F49}));
    EXPECT_EQ(V().m_ctrl.m_strProductNumber, "ABCDEFGHI?J?12345678");
    EXPECT_EQ(V().m_ctrl.m_strProductNumberShown, V().m_ctrl.m_strProductNumber);
}

TEST_F(CrcBlockDecode, RemembersWhichWordsTheControllerHasSent) {
    EXPECT_FALSE(WordReceived(24));
    Feed(Block(24, {1, 2, 3, 4, 5, 6}));
    for (int w = 24; w < 30; ++w) EXPECT_TRUE(WordReceived(w)) << w;
    EXPECT_FALSE(WordReceived(23));
    EXPECT_FALSE(WordReceived(30));
    EXPECT_FALSE(WordReceived(-1));
    EXPECT_FALSE(WordReceived(256));
}
