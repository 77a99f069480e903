// Shared rules of the live values: texts, direction, recorder and scope positions,
// the phase-current root and the scope voltage conversion.
#include <gtest/gtest.h>

#include "link/liveimage.h"
#include "link/liverules.h"

// Pins down the small pure rules behind the live values with worked inputs, calling each function
// directly without a link or a view. The cases cluster at the edges: the last sample, positions
// out of range, codes without a name, and products that overflow 16 bits. The recorder and the
// scope differ on purpose: the recorder position stays at its last sample, while the scope
// position goes back to 0.
TEST(BlockAddrTable, LiveBlocksRepeatEverySeventhIdAndOthersAppearOnce) {
    std::array<int, 256> seen{};
    // Counts how often each word address occurs over all the block ids.
    for (int id = 0; id < kAddressedBlockCount; ++id) ++seen[BlockAddrTable[id]];
    EXPECT_EQ(seen[226], 8);
    EXPECT_EQ(seen[232], 8);
    EXPECT_EQ(seen[238], 8);
    int distinct = 0;
    for (int n : seen) distinct += n > 0;
    EXPECT_EQ(distinct, 34);
    EXPECT_EQ(BlockAddrTable[3], 0);
    EXPECT_EQ(BlockAddrTable[18], 93);
    EXPECT_EQ(BlockAddrTable[47], 208);
    EXPECT_EQ(BlockAddrTable[54], 250);
    EXPECT_EQ(ExtBlockFirstWord(kFirstExtBlockId), 270);
    // The last block starts at word 456; adding 5 gives the last of its six words.
    EXPECT_EQ(ExtBlockFirstWord(kLastExtBlockId) + 5, 461);
}

// Gear 2 turns the direction round for either sense, while gear 3 reads Forward for both. Sense 0
// is Stop in the gears tried here.
TEST(RotationRule, DirectionDependsOnSenseAndGear) {
    struct Case {
        int t, gear, dir;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, 0, "Stop"},     {0, 2, 0, "Stop"},    {1, 0, 1, "Forward"},  {1, 1, 1, "Forward"},
        {1, 2, -1, "Reverse"}, {1, 3, 1, "Forward"}, {2, 0, -1, "Reverse"}, {2, 1, -1, "Reverse"},
        {2, 2, 1, "Forward"},  {2, 3, 1, "Forward"},
    };
    for (const Case& c : cases) {
        Rotation r = RotationFor(c.t, c.gear);
        EXPECT_EQ(r.runDir, c.dir) << c.t << "/" << c.gear;
        EXPECT_EQ(r.text, c.text) << c.t << "/" << c.gear;
    }
}

TEST(LiveTexts, GearAndHallCodes) {
    EXPECT_EQ(GearText(0), "Empty");
    EXPECT_EQ(GearText(3), "Lowspeed");
    // Codes 0 and 7 are still shown in binary but carry an E; from 8 on there are no three bits to
    // show.
    EXPECT_EQ(HallText(0), "000E");
    EXPECT_EQ(HallText(5), "101");
    EXPECT_EQ(HallText(7), "111E");
    EXPECT_EQ(HallText(8), "error");
    EXPECT_EQ(HallText(127), "error");
}

TEST(LiveRules, LegacySpeedLevelInvertsItsHighBit) {
    // The field is 01, and inverting its high bit gives 11, which is 3. In the same way 00 becomes
    // 2 and 10 becomes 0.
    EXPECT_EQ(LegacySpeedLevel(0x14), 3);  // bits 2..3 = 1
    EXPECT_EQ(LegacySpeedLevel(0x00), 2);
    EXPECT_EQ(LegacySpeedLevel(0x08), 0);
}

TEST(RecorderPosition, StopsAtTheLastSampleAndRecoversFromBadPositions) {
    EXPECT_EQ(NextHistPos(0), 1);
    EXPECT_EQ(NextHistPos(14398), 14399);
    // The position holds at the last sample and does not wrap, so a full recording keeps its
    // start.
    EXPECT_EQ(NextHistPos(14399), 14399);
    // Past the end or below zero, the position restarts at 0.
    EXPECT_EQ(NextHistPos(20000), 0);
    EXPECT_EQ(NextHistPos(-3), 0);
}

TEST(RecorderTimeBase, FollowsTheLastFrameKind) {
    EXPECT_EQ(CurveTimeBaseFor(kFrameKindLegacyType14), 2);
    EXPECT_EQ(CurveTimeBaseFor(kFrameKindPhase), 1);
    EXPECT_EQ(CurveTimeBaseFor(kFrameKindLegacyLive), 3);
    EXPECT_EQ(CurveTimeBaseFor(kFrameKindNone), 3);
}

TEST(ScopePosition, EachDialectWrapsAtItsCaptureSize) {
    EXPECT_EQ(NextScopePos(2046, kCrcScopeSamples), 2047);
    EXPECT_EQ(NextScopePos(2047, kCrcScopeSamples), 0);
    EXPECT_EQ(NextScopePos(510, kLegacyScopeSamples), 511);
    EXPECT_EQ(NextScopePos(511, kLegacyScopeSamples), 0);
    // A newer capture can leave the position far past the older one's end.
    EXPECT_EQ(NextScopePos(1500, kLegacyScopeSamples), 0);
    // The validity limit lies above both capture sizes: 2059 is still accepted although the newer
    // capture wraps after 2047.
    EXPECT_FALSE(ScopePosValid(2060));
    EXPECT_TRUE(ScopePosValid(2059));
}

TEST(PhaseCurrent, SquareRootOfTheThreeByteValue) {
    // The bytes form 0x001000 = 4096, highest first; the root is 64, and 64 * 125 / 64 = 125.
    EXPECT_DOUBLE_EQ(PhaseRmsCurrent(0x00, 0x10, 0x00), 125.0);
    EXPECT_DOUBLE_EQ(PhaseRmsCurrent(0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(PhaseRmsCurrent(0x01, 0x00, 0x00), 256.0 * 125 / 64);
}

TEST(ScopeSample3, ConvertsOnlyTaggedVoltageReadings) {
    // Bit 14 is the tag and the bits below it hold the reading, here 16. The gain for 1080 turns
    // it into 6, a word 1 of 256 leaves it unchanged, and 6 + 1 - 1080 = -1073.
    EXPECT_EQ(ConvertScopeSample3(0x4010, 1080, 256), -1073);
    // Any other rated voltage uses the second gain: 16 * 1353 >> 12 = 5.
    EXPECT_EQ(ConvertScopeSample3(0x4010, 720, 256), 5 + 1 - 720);
    // Bit 14 is clear, so the sample comes back unchanged.
    EXPECT_EQ(ConvertScopeSample3(0x0010, 1080, 256), 0x0010);
    // With bit 15 set as well the sample is negative and is passed through; the tag needs the top
    // two bits to be 01.
    EXPECT_EQ(ConvertScopeSample3(static_cast<int16_t>(0xC010), 1080, 256),
              static_cast<int16_t>(0xC010));
    // Largest reading and word 1: stays defined, wraps to 16 bits.
    const int16_t big = ConvertScopeSample3(0x7FFF, 1080, 0xFFFF);
    // 7127 * 65535 >> 8 is 1824484; adding 1 and keeping 16 bits gives -10523, and taking off 1080
    // leaves -11603.
    EXPECT_EQ(big,
              static_cast<int16_t>(static_cast<int16_t>(((7128 - 1) * 65535 >> 8) + 1) - 1080));
}

TEST(RecorderScaling, ProductsAreCutTowardZero) {
    // 125.9 becomes 125, where rounding would give 126. The negative case tells cutting from
    // rounding down, which would give -126.
    EXPECT_EQ(TruncScaled(12.59, 10), 125);
    EXPECT_EQ(TruncScaled(-12.59, 10), -125);
    EXPECT_EQ(TruncScaled(0.5, 100), 50);
}
