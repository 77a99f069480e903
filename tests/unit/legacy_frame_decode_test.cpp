// The older dialect's frame types: what each carries and the alarm lists.
#include <gtest/gtest.h>

#include "support/decodefixture.h"

namespace {

using Data = std::array<uint8_t, 12>;  // b2..b13

// Byte n of the layout (2..13) at its place in the data array.
constexpr int B(int n) {
    // The array starts at b2, so `B(2)` is 0 and `B(13)` is 11, the last element.
    return n - 2;
}

Bytes Type(int type, Data data) {
    return MakeLegacyFrame(type, data);
}

// A type 13 frame with the version character in b10 and zeros elsewhere. The version selects the
// alarm list used for later live status frames, so it is fed before them.
Bytes Version(char version) {
    Data d{};
    d[B(10)] = static_cast<uint8_t>(version);
    return Type(13, d);
}

// Both values go high byte first: 2196 is 0x0894 and travels as 0x08, 0x94. The remaining bytes,
// b6 to b13, are zero.
Bytes ZeroPoints(int a, int c) {
    Data d{};
    d[B(2)] = static_cast<uint8_t>(a >> 8);
    d[B(3)] = static_cast<uint8_t>(a);
    d[B(4)] = static_cast<uint8_t>(c >> 8);
    d[B(5)] = static_cast<uint8_t>(c);
    return Type(3, d);
}

// The parameters are not in byte order: b5 comes last, after b8 and b9, so that tests can leave it
// out.
Bytes LiveStatus(uint8_t b4, uint8_t b8 = 0, uint8_t b9 = 0, uint8_t b5 = 0) {
    Data d{};
    d[B(4)] = b4;
    d[B(5)] = b5;
    d[B(8)] = b8;
    d[B(9)] = b9;
    return Type(0, d);
}

}  // namespace

using LegacyFrameDecode = DecodeTest;

// Rotation depends on both halves of b4. 0x22 and 0x12 share the low half and differ in the upper
// one, which turns Forward into Reverse; 0x14 has the upper half of 0x12 and still reads Forward.
TEST_F(LegacyFrameDecode, GearSpeedLevelAndDirectionFromB4) {
    Feed(LiveStatus(0x14));
    EXPECT_EQ(V().m_ctrl.m_nGear, 0);
    EXPECT_EQ(V().m_ctrl.m_nSpeedLevel, 3);
    EXPECT_EQ(V().m_ctrl.m_strRotation, "Forward");
    EXPECT_EQ(V().m_ctrl.m_nRunDir, 1);
    EXPECT_EQ(V().m_ctrl.m_strGear, "Empty");
    Feed(LiveStatus(0x22));  // reverse gear, second sense
    EXPECT_EQ(V().m_ctrl.m_strRotation, "Forward");
    Feed(LiveStatus(0x12));  // reverse gear, first sense
    EXPECT_EQ(V().m_ctrl.m_strRotation, "Reverse");
    EXPECT_EQ(V().m_ctrl.m_nRunDir, -1);
}

TEST_F(LegacyFrameDecode, BrakingAloneIsNoFaultOnTheShortList) {
    Feed(Version('4'));
    // Without usable zero points the list would also carry entries 9 and 10, and the status text
    // would not be braking alone.
    Feed(ZeroPoints(2048, 2048));
    Feed(LiveStatus(0x01, 0x04));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "3.Braking Stat");
    EXPECT_EQ(V().m_ctrl.m_bFault, 0);
    // 0x05 is the braking bit 0x04 plus 0x01. Entries are joined with no separator, and the second
    // one is enough to raise the fault flag.
    Feed(LiveStatus(0x01, 0x05));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "1.Hall Error3.Braking Stat");
    EXPECT_EQ(V().m_ctrl.m_bFault, 1);
}

TEST_F(LegacyFrameDecode, ShortListQuietAfterEightFramesWithGoodZeroPoints) {
    Feed(Version('4'));
    Feed(LiveStatus(0x01));  // zero points still 0: out of range
    EXPECT_EQ(V().m_ctrl.m_strStatus, "9.Phase A Zero Point Error10.Phase C Zero Point Error");
    // Both values lie 148 away from 2048, one below and one above, and both are accepted.
    Feed(ZeroPoints(1900, 2196));
    // Seven quiet frames leave the fault flag set; the one fed after the loop is the eighth and
    // clears it.
    for (int i = 0; i < 7; ++i) Feed(LiveStatus(0x01));
    EXPECT_EQ(V().m_ctrl.m_bFault, 1);
    Feed(LiveStatus(0x01, 0, 0x20));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "Working");
    EXPECT_EQ(V().m_ctrl.m_bFault, 0);
    EXPECT_EQ(V().m_ctrl.m_nParkState, 1);
    // 0x90 sets two bits of b9 and yields two entries. An alarm shows after a single frame, unlike
    // the return to quiet.
    Feed(LiveStatus(0x01, 0, 0x90));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "---Data Flash Error12.Phase Current Overflow");
}

TEST_F(LegacyFrameDecode, BitListOfVersionFiveAndUp) {
    Feed(Version('5'));
    // 0x11 has bits 0 and 4 set, and an entry's number is its bit plus one: 1 and 5. History
    // channel 8 records 5, the higher of the two.
    Feed(LiveStatus(0x01, 0x11));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "1.Motor Encoder Alarm5.Voltage Alarm");  // W4 starts 0xFFFF
    EXPECT_EQ(V().m_ctrl.HistorySample(8, V().m_ctrl.m_nHistPos), 5);
    // Quiet needs eight frames on this list too, and channel 8 then holds 16. Park state 1 comes
    // here with 0x80 in b9, where the short list test had it with 0x20.
    for (int i = 0; i < 8; ++i) Feed(LiveStatus(0x01, 0, 0x80));
    EXPECT_EQ(V().m_ctrl.m_strStatus, "Syetem OK");
    EXPECT_EQ(V().m_ctrl.HistorySample(8, V().m_ctrl.m_nHistPos), 16);
    EXPECT_EQ(V().m_ctrl.m_nParkState, 1);
    // From version '8' a quiet frame needs the operation password.
    Feed(Version('8'));
    Feed(LiveStatus(0x01));
    // The expected text is written as raw bytes because it is not valid UTF-8, and it is compared
    // byte for byte.
    EXPECT_EQ(V().m_ctrl.m_strStatus, "\xB2\xD9\xD7\xF7\xC3\xDC\xC2\xEB\xB4\xED");
    EXPECT_EQ(V().m_ctrl.m_bFault, 1);
    EXPECT_EQ(V().m_ctrl.m_nAccessState, 0);
    // 0x04 in b5 moves the access state from 0 to 2.
    Feed(LiveStatus(0x01, 0, 0, 0x04));
    EXPECT_EQ(V().m_ctrl.m_nAccessState, 2);
}

TEST_F(LegacyFrameDecode, WorkedValuesOfSettingsFrames) {
    Data t4{};
    // The temperature byte is signed: 210 - 256 = -46.
    t4[B(4)] = 210;
    t4[B(5)] = 16;
    Feed(Type(4, t4));
    EXPECT_EQ(V().m_ctrl.m_nControllerTemp, -46);
    EXPECT_EQ(V().m_ctrl.m_strFocTemp, "-46\xA1\xE6");
    EXPECT_EQ(V().m_ctrl.m_nPos, 0);
    EXPECT_EQ(V().m_ctrl.m_strZeroLine, "0");
    // The array is reused, so b4 still holds 210; b5 and b3 are what differ from the first frame.
    t4[B(5)] = 0;
    t4[B(3)] = 2;
    Feed(Type(4, t4));
    EXPECT_EQ(V().m_ctrl.m_nPos, 1);

    // A short list fills from b2 onwards: b2 is 0xFF, b3 is 0xF1 and the rest are zero.
    Feed(Type(12, {0xFF, 0xF1}));
    EXPECT_EQ(V().m_ctrl.m_nPhaseOffset, -1);
    EXPECT_EQ(g_ParaCtrl.m_anProdData[19], -1);
    EXPECT_EQ(V().m_ctrl.m_nAcc, -1);

    Data t13{};
    t13[B(4)] = 0x08;  // 2048
    // Set directly, since the controller code arrives in type 3 frames and not in this one. It
    // selects the scale: the same 2048 reads 3.29 with '4' and 2.47 with '5'.
    V().m_ctrl.m_byCtrlCode = '4';
    Feed(Type(13, t13));
    EXPECT_FLOAT_EQ(V().m_ctrl.m_fThrottleVoltage, 3.29f);
    V().m_ctrl.m_byCtrlCode = '5';
    Feed(Type(13, t13));
    EXPECT_FLOAT_EQ(V().m_ctrl.m_fThrottleVoltage, 2.47f);

    Data t15{};
    t15[B(8)] = 0x01;  // status word 4 = 0x0100: bits 8..9 = 1
    Feed(Type(15, t15));
    EXPECT_EQ(V().m_ctrl.m_nStatusGear, 1);
    EXPECT_EQ(V().m_ctrl.m_nGear1, 2);
    EXPECT_EQ(g_ParaCtrl.m_anProdData[58], 2);
}

TEST_F(LegacyFrameDecode, ScopeWrapsAtFiveHundredTwelveWhereverItStood) {
    // Each frame carries six samples, high byte first, one per channel, and moves the position by
    // one. The closing 0xFF, 0xFF is channel 5 and reads as -1, so samples are signed.
    for (int i = 0; i < 511; ++i) Feed(Type(5, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0xFF, 0xFF}));
    EXPECT_EQ(V().m_ctrl.m_nScopePos, 511);
    // The 512th frame: 0x12, 0x34 lands as 0x1234 at position 511, and the position then wraps to
    // 0.
    Feed(Type(5, {0x12, 0x34}));
    EXPECT_EQ(V().m_ctrl.m_nScopePos, 0);
    EXPECT_EQ(V().m_ctrl.ScopeSample(0, 511), 0x1234);
    EXPECT_EQ(V().m_ctrl.ScopeSample(5, 510), -1);
    // A newer capture left the position far beyond 512: one write there, then back to 0.
    V().m_ctrl.m_nScopePos = 2000;
    Feed(Type(5, {0x00, 0x07}));
    EXPECT_EQ(V().m_ctrl.ScopeSample(0, 2000), 7);
    EXPECT_EQ(V().m_ctrl.m_nScopePos, 0);
    V().m_ctrl.m_nScopePos = 5000;  // outside the buffer: the capture restarts
    Feed(Type(5, {0x00, 0x09}));
    EXPECT_EQ(V().m_ctrl.ScopeSample(0, 0), 9);
    EXPECT_EQ(V().m_ctrl.m_nScopePos, 1);
}

TEST_F(LegacyFrameDecode, ProductNumberAndModelLetters) {
    // The first eight bytes are text. 0x7F and 0x1F lie just outside the printable range 0x20 to
    // 0x7E and each become '?'. b10 and b11 follow as a number, high byte first: 0x0102.
    Feed(Type(19, {'A', 'B', 0x7F, 'D', 'E', 'F', 'G', 0x1F, 0x01, 0x02, 0x03, 0x04}));
    // Twelve more characters complete the product number: 8 + 12 = 20.
    Feed(Type(20, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b'}));
    EXPECT_EQ(V().m_ctrl.m_strProductNumber, "AB?DEFG?0123456789ab");
    EXPECT_EQ(V().m_ctrl.m_strProductNumberShown, V().m_ctrl.m_strProductNumber);
    EXPECT_EQ(V().m_ctrl.m_nPara103, 0x0102);
    EXPECT_EQ(V().m_ctrl.m_nLq, 373);

    Data t10{};
    t10[B(5)] = 'K';
    t10[B(6)] = 23;
    Feed(Type(10, t10));
    EXPECT_EQ(V().m_ctrl.m_byModelCodeChars[0], 'K');
    EXPECT_EQ(V().m_ctrl.m_byModelCodeChars[1], '_');  // m_nCode still 0
    EXPECT_EQ(F().m_nCtrlFamily, 3);
    EXPECT_EQ(V().m_ctrl.m_nModelNumber, 23);
    Data t3{};
    // b13 of a type 3 frame is the controller code. It has to arrive before the type 10 frame,
    // which picks up the second letter when it is decoded.
    t3[B(13)] = '7';
    Feed(Type(3, t3));
    t10[B(5)] = '3';  // codes 20..57 take the controller code as second letter
    Feed(Type(10, t10));
    EXPECT_EQ(V().m_ctrl.m_byModelCodeChars[0], '3');
    EXPECT_EQ(V().m_ctrl.m_byModelCodeChars[1], '7');
    // 'A' is 65. The '7' from the step before must not linger as the second letter.
    t10[B(5)] = 'A';  // 58..90: no second letter
    Feed(Type(10, t10));
    EXPECT_EQ(V().m_ctrl.m_byModelCodeChars[1], '_');
    // 97 - 32 = 65, which is 'A'; the second letter 'R' tells this case from the plain 'A' above.
    t10[B(5)] = 97;  // lower case is raised, with 'R'
    Feed(Type(10, t10));
    EXPECT_EQ(V().m_ctrl.m_byModelCodeChars[0], 'A');
    EXPECT_EQ(V().m_ctrl.m_byModelCodeChars[1], 'R');
}

TEST_F(LegacyFrameDecode, TypesTwentyFourToThirtyOnlyCount) {
    // Status and count are taken beforehand, so the test compares against the fixture's own state
    // rather than fixed values.
    const std::string status = V().m_ctrl.m_strStatus;
    const int frames = V().m_ctrl.m_nRxFrameCount;
    // Both ends are included, which makes the seven frames added to the count below. Their payload
    // has no zero bytes, so data decoded by mistake has a chance to show.
    for (int type = 24; type <= 30; ++type)
        Feed(Type(type, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(V().m_ctrl.m_nRxFrameCount, frames + 7);
    EXPECT_EQ(V().m_ctrl.m_strStatus, status);
    // The history position has not moved either.
    EXPECT_EQ(V().m_ctrl.m_nHistPos, 0);
}
