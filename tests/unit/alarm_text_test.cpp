// Alarm texts of both alarm lists, built from plain bits and status words.
#include <gtest/gtest.h>

#include "link/alarmtext.h"

namespace {
// Seven status words, indexed by word number. Only words 2, 3 and 4 can be set, so Status(0, 1 <<
// 11) sets bit 11 of word 3.
std::array<int, 7> Status(int w2 = 0, int w3 = 0, int w4 = 0) {
    return {0, 0, w2, w3, w4, 0, 0};
}
}  // namespace

TEST(AlarmBits, EncoderAndVoltageAlarmConcatenatedWithoutSeparator) {
    // 0x0011 is bits 0 and 4. The number comes from the highest set bit plus one, so 4 + 1 = 5,
    // whatever the text says.
    AlarmBitsText under = BuildAlarmBitsText(0x0011, AlarmList::Crc, Status());
    EXPECT_EQ(under.text, "1.Motor Encoder Alarm18.Under Voltage Alarm");
    EXPECT_EQ(under.number, 5);
    AlarmBitsText over = BuildAlarmBitsText(0x0011, AlarmList::Crc, Status(0, 0, 0x8000));
    EXPECT_EQ(over.text, "1.Motor Encoder Alarm5.Over Voltage Alarm");
    AlarmBitsText v5 = BuildAlarmBitsText(0x0011, AlarmList::LegacyV5, Status(0, 0, 0x8000));
    EXPECT_EQ(v5.text, "1.Motor Encoder Alarm5.Voltage Alarm");
    AlarmBitsText v5under = BuildAlarmBitsText(0x0010, AlarmList::LegacyV5, Status());
    EXPECT_EQ(v5under.text, "18.Under Voltage Alarm");
}

TEST(AlarmBits, PhaseShortOrLostAndBrakeSuffix) {
    EXPECT_EQ(BuildAlarmBitsText(1 << 10, AlarmList::Crc, Status()).text, "11.Phase Short Alarm");
    // Bit 11 of status word 3 swaps the text of alarm bit 10; it adds no second text.
    EXPECT_EQ(BuildAlarmBitsText(1 << 10, AlarmList::Crc, Status(0, 1 << 11)).text,
              "17.Phase Lost Alarm");
    // The brake flag appends its text but leaves the number at 14 + 1 = 15.
    AlarmBitsText braked = BuildAlarmBitsText(1 << 14, AlarmList::Crc, Status(0x8000));
    EXPECT_EQ(braked.text, "15.MOE Current Alarm16.Brake Alarm");
    EXPECT_EQ(braked.number, 15);
}

TEST(AlarmBits, ParkBitHasNoTextButTheHighestNumber) {
    // 0x8004 is bits 2 and 15: bit 2 gives the text, bit 15 only the number 16.
    AlarmBitsText t = BuildAlarmBitsText(0x8004, AlarmList::Crc, Status());
    EXPECT_EQ(t.text, "3.Current Protect Restart");
    EXPECT_EQ(t.number, 16);
    EXPECT_EQ(BuildAlarmBitsText(0, AlarmList::Crc, Status()).number, 0);
}

TEST(OldAlarmList, QuietNeedsGoodZeroPointsAndNoAlarmBits) {
    OldListAlarmInput in{0, 0x20, 2000, 2100, 0};
    EXPECT_TRUE(BuildOldListAlarm(in).quiet);  // parked bit alone is quiet
    in.b9 = 0x08;
    OldListAlarm moe = BuildOldListAlarm(in);
    EXPECT_FALSE(moe.quiet);
    EXPECT_EQ(moe.text, "13.MOE Error");
    in = {0x05, 0, 1899, 2197, 0};
    // 0x05 is b8 bits 0 and 2. 1899 and 2197 each lie one count outside 1900..2196, so both zero
    // points are named.
    EXPECT_EQ(BuildOldListAlarm(in).text,
              "1.Hall Error3.Braking Stat9.Phase A Zero Point Error10.Phase C Zero Point Error");
}

TEST(OldAlarmList, LineZeroPointJudgedOnlyOnceKnown) {
    OldListAlarmInput in{0, 0, 2000, 2000, 0};
    EXPECT_TRUE(BuildOldListAlarm(in).quiet);
    // A line zero point of 0 means not known yet and is not judged; 2000 is judged and passes.
    in.zeroLine = 2000;
    EXPECT_TRUE(BuildOldListAlarm(in).quiet);
    in.zeroLine = 1500;
    // The alarm bit ends the quiet here as well, so this case pins the text and its place before
    // 13.
    in.b9 = 0x08;
    OldListAlarm a = BuildOldListAlarm(in);
    EXPECT_FALSE(a.quiet);
    EXPECT_EQ(a.text, "11.Line Current Zero Porint Error13.MOE Error");
}

TEST(OldAlarmList, DataFlashReplacesAndOverflowAppends) {
    std::string s = "1.Hall Error";
    // The text is edited in place, so the second call works on the result of the first.
    AmendOldListStatus(s, 0x10);
    EXPECT_EQ(s, "---Data Flash Error");
    AmendOldListStatus(s, 0x80);
    EXPECT_EQ(s, "---Data Flash Error12.Phase Current Overflow");
}
