/*
 * Turns alarm bits and zero-point readings into one line of alarm text. BuildAlarmBitsText looks
 * bits up in a table and lets status words choose between paired alarms; BuildOldListAlarm works
 * from two status bytes and three zero points, and AmendOldListStatus adds to a separate status
 * text what the second byte says beyond that. Texts are appended without a separator, so their
 * leading numbers are what divides them.
 */
#include "link/alarmtext.h"

namespace {

// One alarm bit. Some bits name one of two alarms depending on a bit of a
// status word: textWhenSet applies when that bit is set.
struct AlarmBitRow {
    std::string_view text;
    std::string_view textWhenSet;  // empty: the row has one text
    int statusWord;
    int statusBit;
};

// The row index is the bit number, so the order must stay. The number inside a text is separate:
// bit 4 alone reads "18." or "5.", depending on bit 15 of status word 4.
constexpr std::array<AlarmBitRow, 15> kCrcAlarmRows = {{
    {"1.Motor Encoder Alarm", {}, 0, 0},
    {"2.Acceleration pedal Alarm", {}, 0, 0},
    {"3.Current Protect Restart", {}, 0, 0},
    {"4.Phase Current Mutation", {}, 0, 0},
    {"18.Under Voltage Alarm", "5.Over Voltage Alarm", 4, 15},
    {"6.Burglar Alarm", {}, 0, 0},
    {"7.Motor Over Temp", {}, 0, 0},
    {"8.Controller Over Temp", {}, 0, 0},
    {"9.Phase Current Overflow", {}, 0, 0},
    {"10.Phase Zero Alarm", {}, 0, 0},
    {"11.Phase Short Alarm", "17.Phase Lost Alarm", 3, 11},
    {"12.Line Curr Zero Alarm", {}, 0, 0},
    {"13.MOSFET High-side Bridge Alarm", {}, 0, 0},
    {"14.MOSFET Low-side Bridge Alarm", {}, 0, 0},
    {"15.MOE Current Alarm", {}, 0, 0},
}};

// Older controllers of version '5' and up name the over-voltage alarm shorter.
constexpr std::string_view kLegacyV5OverVoltage = "5.Voltage Alarm";
constexpr int kOverVoltageBit = 4;

constexpr std::array<std::string_view, 8> kOldListB8Texts = {
    "1.Hall Error",   "2.Throttle Error",   "3.Braking Stat",    "4.Over PhaseCurr",
    "5.Over Voltage", "6.Throttle No Zero", "7.Over Motor Temp", "8.Over Controller Temp",
};
constexpr std::string_view kPhaseAZeroError = "9.Phase A Zero Point Error";
constexpr std::string_view kPhaseCZeroError = "10.Phase C Zero Point Error";
constexpr std::string_view kLineZeroError = "11.Line Current Zero Porint Error";
constexpr std::string_view kMoeError = "13.MOE Error";
constexpr std::string_view kPhaseCurrentOverflow = "12.Phase Current Overflow";

bool StatusBit(const std::array<int, 7>& status, int word, int bit) {
    return (static_cast<unsigned>(status[word]) >> bit) & 1u;
}

}  // namespace

AlarmBitsText BuildAlarmBitsText(uint16_t bits, AlarmList list, const std::array<int, 7>& status) {
    AlarmBitsText out;
    for (int bit = 0; bit < 16; ++bit) {
        if (!((bits >> bit) & 1))
            continue;
        // Overwritten at each set bit, so the highest one wins: bits 0x0005 give number 3 but the
        // texts of both alarms.
        out.number = bit + 1;
        if (bit >= static_cast<int>(kCrcAlarmRows.size()))
            continue;  // bit 15: parked, no text
        const AlarmBitRow& row = kCrcAlarmRows[bit];
        const bool alternate =
            !row.textWhenSet.empty() && StatusBit(status, row.statusWord, row.statusBit);
        if (alternate && bit == kOverVoltageBit && list == AlarmList::LegacyV5)
            out.text += kLegacyV5OverVoltage;
        else
            out.text += alternate ? row.textWhenSet : row.text;
    }
    // Independent of the alarm bits, so there can be text even when bits is 0.
    if (StatusBit(status, 2, 15))
        out.text += kBrakeAlarmText;
    return out;
}

OldListAlarm BuildOldListAlarm(const OldListAlarmInput& in) {
    // An unknown line zero point does not count as bad; the two phase zero points have no such
    // exemption.
    const bool zeroLineBad = ZeroLineKnown(in.zeroLine) && !ZeroPointInRange(in.zeroLine);
    OldListAlarm out;
    // The mask 0x88 covers bits 3 and 7 of b9. Bit 7 alone ends the quiet state but adds no text
    // here; AmendOldListStatus reports it.
    out.quiet = in.b8 == 0 && (in.b9 & 0x88) == 0 && ZeroPointInRange(in.zeroPhaseA) &&
                ZeroPointInRange(in.zeroPhaseC) && !zeroLineBad;
    if (out.quiet)
        return out;
    for (int bit = 0; bit < 8; ++bit)
        if ((in.b8 >> bit) & 1)
            out.text += kOldListB8Texts[bit];
    if (!ZeroPointInRange(in.zeroPhaseA))
        out.text += kPhaseAZeroError;
    if (!ZeroPointInRange(in.zeroPhaseC))
        out.text += kPhaseCZeroError;
    if (zeroLineBad)
        out.text += kLineZeroError;
    if (in.b9 & 0x08)
        out.text += kMoeError;
    return out;
}

void AmendOldListStatus(std::string& status, uint8_t b9) {
    // Replaces the status, so it must come before the append below: b9 0x90 then gives both texts.
    if (b9 & 0x10)
        status = kStatusDataFlashError;
    if (b9 & 0x80)
        status += kPhaseCurrentOverflow;
}
