// Each alarm and status bit alone, in both dialects: the status text, the
// recorder's alarm number, the fault state, the park state and the quiet
// count it gives, so a mask that lets one bit through, or drops one, shows.
// Each case follows an earlier alarm, so a bit that is no alarm keeps its text.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "support/fieldreader.h"

namespace {

using namespace fieldreader;

// Status text, alarm number (recorder channel 8), fault, parked, quiet count.
const Reader kAlarmState =
    READ(s.m_strStatus, Channel(s, 8), s.m_bFault, s.m_nParkState, s.m_byQuietCount);

struct BitCase {
    const char* what;
    std::vector<Bytes> frames;
    const char* expected;
};

void Check(const BitCase& c) {
    Rig rig;
    for (const Bytes& frame : c.frames) rig.Feed(frame);
    EXPECT_EQ(kAlarmState(rig.view.m_ctrl, rig.frame), c.expected) << c.what;
}

// ---- Newer dialect: word 227 ------------------------------------------------

constexpr uint16_t kForwardWithPassword = 0x0801;  // gear 1, password bit 11

Bytes Live(uint16_t alarms) {
    return MakeCrcFrame(0, {kForwardWithPassword, alarms, 0, 0, 0, 0});
}
// Status words 3 and 4 (words 215, 216) and 2 (word 252).
Bytes Status34(uint16_t w3, uint16_t w4) {
    return MakeCrcFrame(48 + 3, {0, w3, w4, 0, 0, 0});
}
Bytes Status2(uint16_t w2) {
    return MakeCrcFrame(48 + 6, {0, 0, w2, 0, 0, 0});
}

const Bytes kEarlierCrcAlarm = Live(0x4001);

BitCase Crc(const char* what, int bit, const char* expected, std::vector<Bytes> status = {}) {
    // A fresh view starts with every status flag set: clear them first.
    std::vector<Bytes> frames = {Status34(0, 0), Status2(0)};
    frames.insert(frames.end(), status.begin(), status.end());
    frames.push_back(kEarlierCrcAlarm);
    frames.push_back(Live(static_cast<uint16_t>(1u << bit)));
    return {what, frames, expected};
}

TEST(AlarmBitsAlone, NewerDialectWord227) {
    ASSERT_EQ(BlockAddrTable[51], 214);
    ASSERT_EQ(BlockAddrTable[54], 250);
    const BitCase cases[] = {
        Crc("bit 0", 0, "1.Motor Encoder Alarm 1 1 0 0"),
        Crc("bit 1", 1, "2.Acceleration pedal Alarm 2 1 0 0"),
        Crc("bit 2", 2, "3.Current Protect Restart 3 1 0 0"),
        Crc("bit 3", 3, "4.Phase Current Mutation 4 1 0 0"),
        Crc("bit 4", 4, "18.Under Voltage Alarm 5 1 0 0"),
        Crc("bit 4, over-voltage flag", 4, "5.Over Voltage Alarm 5 1 0 0", {Status34(0, 0x8000)}),
        Crc("bit 5", 5, "6.Burglar Alarm 6 1 0 0"),
        Crc("bit 6", 6, "7.Motor Over Temp 7 1 0 0"),
        Crc("bit 7", 7, "8.Controller Over Temp 8 1 0 0"),
        Crc("bit 8", 8, "9.Phase Current Overflow 9 1 0 0"),
        Crc("bit 9", 9, "10.Phase Zero Alarm 10 1 0 0"),
        Crc("bit 10", 10, "11.Phase Short Alarm 11 1 0 0"),
        Crc("bit 10, phase-lost flag", 10, "17.Phase Lost Alarm 11 1 0 0", {Status34(0x0800, 0)}),
        Crc("bit 11", 11, "12.Line Curr Zero Alarm 12 1 0 0"),
        Crc("bit 12", 12, "13.MOSFET High-side Bridge Alarm 13 1 0 0"),
        Crc("bit 13", 13, "14.MOSFET Low-side Bridge Alarm 14 1 0 0"),
        Crc("bit 14", 14, "15.MOE Current Alarm 15 1 0 0"),
        // Parked is no alarm: a quiet frame that keeps the earlier text.
        Crc("bit 15", 15, "1.Motor Encoder Alarm15.MOE Current Alarm 16 1 1 1"),
        Crc("bit 0, brake flag", 0, "1.Motor Encoder Alarm16.Brake Alarm 1 1 0 0",
            {Status2(0x8000)}),
        // The flags of the status words name no alarm by themselves.
        Crc("status flags only", 15,
            "1.Motor Encoder Alarm15.MOE Current Alarm16.Brake Alarm 16 1 1 1",
            {Status2(0x8000), Status34(0x0800, 0x8000)}),
    };
    for (const BitCase& c : cases) Check(c);
}

// ---- Older dialect: b8 and b9 of type 0 -------------------------------------

using Data = std::array<uint8_t, 12>;  // b2..b13

Bytes Version(char version) {
    Data d{};
    d[10 - 2] = static_cast<uint8_t>(version);
    return MakeLegacyFrame(13, d);
}
// Phase zero points both at 2000, inside 1900..2196.
Bytes GoodZeroPoints() {
    return MakeLegacyFrame(3, {0x07, 0xD0, 0x07, 0xD0});
}
// b4 = 1: forward gear; b5 carries the operation password in bits 2 and 3.
Bytes LiveOld(uint8_t b8, uint8_t b9, uint8_t b5 = 0) {
    Data d{};
    d[4 - 2] = 1;
    d[5 - 2] = b5;
    d[8 - 2] = b8;
    d[9 - 2] = b9;
    return MakeLegacyFrame(0, d);
}
// Status words 2, 3 and 4 (type 15, b4b5 .. b8b9, high byte first).
Bytes StatusOld(uint16_t w2, uint16_t w3, uint16_t w4) {
    Data d{};
    d[4 - 2] = static_cast<uint8_t>(w2 >> 8);
    d[5 - 2] = static_cast<uint8_t>(w2);
    d[6 - 2] = static_cast<uint8_t>(w3 >> 8);
    d[7 - 2] = static_cast<uint8_t>(w3);
    d[8 - 2] = static_cast<uint8_t>(w4 >> 8);
    d[9 - 2] = static_cast<uint8_t>(w4);
    return MakeLegacyFrame(15, d);
}

BitCase Old(const char* what, char version, uint8_t b8, uint8_t b9, const char* expected,
            std::vector<Bytes> before = {}) {
    std::vector<Bytes> frames = {Version(version), GoodZeroPoints(), StatusOld(0, 0, 0)};
    frames.insert(frames.end(), before.begin(), before.end());
    frames.push_back(LiveOld(0x81, 0));  // an earlier alarm
    frames.push_back(LiveOld(b8, b9));
    return {what, frames, expected};
}

TEST(AlarmBitsAlone, OlderShortListBelowVersionFive) {
    const BitCase cases[] = {
        Old("b8 bit 0", '4', 0x01, 0, "1.Hall Error 1 1 0 0"),
        Old("b8 bit 1", '4', 0x02, 0, "2.Throttle Error 1 1 0 0"),
        Old("b8 bit 2: braking alone is no fault", '4', 0x04, 0, "3.Braking Stat 1 0 0 0"),
        Old("b8 bit 3", '4', 0x08, 0, "4.Over PhaseCurr 1 1 0 0"),
        Old("b8 bit 4", '4', 0x10, 0, "5.Over Voltage 1 1 0 0"),
        Old("b8 bit 5", '4', 0x20, 0, "6.Throttle No Zero 1 1 0 0"),
        Old("b8 bit 6", '4', 0x40, 0, "7.Over Motor Temp 1 1 0 0"),
        Old("b8 bit 7", '4', 0x80, 0, "8.Over Controller Temp 1 1 0 0"),
        Old("b8 bits 2 and 3", '4', 0x0C, 0, "3.Braking Stat4.Over PhaseCurr 1 1 0 0"),
        // b9: bit 3 is an alarm, bit 7 an alarm with its own text, bit 4 replaces the
        // text, bit 5 is the park state; the rest leave the frame quiet.
        Old("b9 bit 0", '4', 0, 0x01, "1.Hall Error8.Over Controller Temp 0 1 0 1"),
        Old("b9 bit 1", '4', 0, 0x02, "1.Hall Error8.Over Controller Temp 0 1 0 1"),
        Old("b9 bit 2", '4', 0, 0x04, "1.Hall Error8.Over Controller Temp 0 1 0 1"),
        Old("b9 bit 3", '4', 0, 0x08, "13.MOE Error 1 1 0 0"),
        Old("b9 bit 4", '4', 0, 0x10, "---Data Flash Error 0 1 0 1"),
        Old("b9 bit 5", '4', 0, 0x20, "1.Hall Error8.Over Controller Temp 0 1 1 1"),
        Old("b9 bit 6", '4', 0, 0x40, "1.Hall Error8.Over Controller Temp 0 1 0 1"),
        Old("b9 bit 7", '4', 0, 0x80, "12.Phase Current Overflow 1 1 0 0"),
    };
    for (const BitCase& c : cases) Check(c);
}

TEST(AlarmBitsAlone, OlderBitListFromVersionFive) {
    const BitCase cases[] = {
        Old("b8 bit 0", '5', 0x01, 0, "1.Motor Encoder Alarm 1 1 0 0"),
        Old("b8 bit 1", '5', 0x02, 0, "2.Acceleration pedal Alarm 2 1 0 0"),
        Old("b8 bit 2", '5', 0x04, 0, "3.Current Protect Restart 3 1 0 0"),
        Old("b8 bit 3", '5', 0x08, 0, "4.Phase Current Mutation 4 1 0 0"),
        Old("b8 bit 4", '5', 0x10, 0, "18.Under Voltage Alarm 5 1 0 0"),
        Old("b8 bit 4, over-voltage flag", '5', 0x10, 0, "5.Voltage Alarm 5 1 0 0",
            {StatusOld(0, 0, 0x8000)}),
        Old("b8 bit 5", '5', 0x20, 0, "6.Burglar Alarm 6 1 0 0"),
        Old("b8 bit 6", '5', 0x40, 0, "7.Motor Over Temp 7 1 0 0"),
        Old("b8 bit 7", '5', 0x80, 0, "8.Controller Over Temp 8 1 0 0"),
        Old("b9 bit 0", '5', 0, 0x01, "9.Phase Current Overflow 9 1 0 0"),
        Old("b9 bit 1", '5', 0, 0x02, "10.Phase Zero Alarm 10 1 0 0"),
        Old("b9 bit 2", '5', 0, 0x04, "11.Phase Short Alarm 11 1 0 0"),
        Old("b9 bit 2, phase-lost flag", '5', 0, 0x04, "17.Phase Lost Alarm 11 1 0 0",
            {StatusOld(0, 0x0800, 0)}),
        Old("b9 bit 3", '5', 0, 0x08, "12.Line Curr Zero Alarm 12 1 0 0"),
        Old("b9 bit 4", '5', 0, 0x10, "13.MOSFET High-side Bridge Alarm 13 1 0 0"),
        Old("b9 bit 5", '5', 0, 0x20, "14.MOSFET Low-side Bridge Alarm 14 1 0 0"),
        Old("b9 bit 6", '5', 0, 0x40, "15.MOE Current Alarm 15 1 0 0"),
        // Parked: no alarm, the earlier text stays, the alarm number is 16.
        Old("b9 bit 7", '5', 0, 0x80, "1.Motor Encoder Alarm8.Controller Over Temp 16 1 1 1"),
        Old("b9 bit 7 with an alarm: the highest number wins", '5', 0x01, 0x80,
            "1.Motor Encoder Alarm 16 1 1 0"),
        Old("b8 bit 0, brake flag", '5', 0x01, 0, "1.Motor Encoder Alarm16.Brake Alarm 1 1 0 0",
            {StatusOld(0x8000, 0, 0)}),
        // From version '8' a quiet frame needs the operation password.
        Old("quiet, version 8, no password", '8', 0, 0x80,
            "\xB2\xD9\xD7\xF7\xC3\xDC\xC2\xEB\xB4\xED 0 1 1 0"),
    };
    for (const BitCase& c : cases) Check(c);
}

TEST(AlarmBitsAlone, OlderVersionEightQuietWithThePassword) {
    for (uint8_t passwordBit : {0x04, 0x08}) {
        Rig rig;
        rig.Feed(Version('8'));
        rig.Feed(LiveOld(0x01, 0));
        rig.Feed(LiveOld(0, 0x80, passwordBit));
        EXPECT_EQ(kAlarmState(rig.view.m_ctrl, rig.frame), "1.Motor Encoder Alarm 16 1 1 1")
            << int{passwordBit};
    }
}

}  // namespace
