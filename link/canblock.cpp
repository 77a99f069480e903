/*
 * Translates the CAN settings of a parameter set between raw bytes and the texts of a grid. A list
 * of items gives each value a name, a CanField and a byte offset; CanItemText and ParseCanItemText
 * choose the conversion from the CanField alone. Their reads and writes end in CanBlockByte and
 * SetCanBlockByte, which map a block byte to one half of a parameter word. Apart from the item
 * list, built once, no state is kept here: values live in the CPara passed in. Fields narrower
 * than a byte are written by read and merge, so their neighbours survive.
 */
#include "link/canblock.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "link/para.h"

namespace {

constexpr std::string_view kIdDescription = "ID";
constexpr std::string_view kPositionDescription = "0,1,2,3,4,5,6,7";
constexpr std::string_view kFrameTypeDescription = "Standard,Extended";
constexpr std::string_view kFastTimerDescription = "0-10ms,1-20ms,2-30ms,3-40ms,4-50ms,...";
constexpr std::string_view kSlowTimerDescription = "5-50ms,6-60ms,10-100ms,20-200ms,100-1s";
// "标准" in GBK: a frame type typed in Chinese means standard as well.
constexpr std::string_view kStandardGbk = "\xB1\xEA\xD7\xBC";

// The position in this list is the record number: BuildGridItems gives entry r the bytes from 72 +
// 6 · r, so Voltage, entry 7, starts at byte 114. Swapping or inserting a name would label other
// bytes.
constexpr std::array<std::string_view, kCanRecordCount> kRecordNames{
    // Data
    "CustomCode", "SN0", "SN1", "SN2", "HardVer", "SoftVer0", "SoftVer1", "Voltage", "LineCurr",
    "PhaseCurr", "ThrottleDepth", "ThrottleVoltage", "Torque", "CurrentSpeed", "CurrentRotation",
    "TotalDistanceMSB", "TotalDistanceLSB", "CurrentDistance", "MosTemp", "MotorTemp", "BatterySOC",
    // Stat
    "GearStat", "SpeedStat", "AntiTheftStat", "CruiseStat", "SeatStat", "SideStandStat",
    "SpeedLimitStat", "FixStat", "ReverseStat", "AssistStat", "PushStat", "ParkStat", "ChargeStat",
    "READYStat", "ECOStat", "EABSStat", "BOOSTStat",
    // Alarm
    "HallAlarm", "HandBarAlarm", "BrakeAlarm", "MOSFETalarm", "PhaseShortenAlarm", "PhaseLostAlarm",
    "MosOverTemp", "MotorOverTemp", "OverCurrAlarm", "OverVoltageAlarm", "LowVoltageAlarm",
    "BlockedStat", "AntitheftAlarm", "ControllerAlarm"};

// Several items share a byte: SOPMSB, SOPLSB and DataFormat split byte 34 into bits 0..2, 3..5 and
// 6..7. The descriptions are plain text; no code here parses them or takes a limit from them.
constexpr std::array<CanGridItem, kCanControlItems> kControlItems{{
    {"DataFormat", "INTEL/MOTOROLA", CanField::DataFormat, 34},
    {"RcvFrameType", kFrameTypeDescription, CanField::RcvFrameType, 32},
    {"SendFrameType", kFrameTypeDescription, CanField::SendFrameType, 32},
    {"SOP_ID", kIdDescription, CanField::Identifier, 0},
    {"SOC_ID", kIdDescription, CanField::Identifier, 4},
    {"ChargeID", kIdDescription, CanField::Identifier, 8},
    {"SideStandID", kIdDescription, CanField::Identifier, 12},
    {"SpeedLimitID", kIdDescription, CanField::Identifier, 16},
    {"GearID", kIdDescription, CanField::Identifier, 20},
    {"ControlID", kIdDescription, CanField::Identifier, 24},
    {"OBD_ID", kIdDescription, CanField::Identifier, 28},
    {"ControlType", "", CanField::Byte, 33},
    {"SOPUnit", "0.1A,1A", CanField::SopUnit, 35},
    {"SOPMSB", kPositionDescription, CanField::Low3, 34},
    {"SOPLSB", kPositionDescription, CanField::Mid3, 34},
    {"SOCPos", kPositionDescription, CanField::Low3, 36},
    {"Charge BytePos", kPositionDescription, CanField::Low3, 37},
    {"CHarge BitPos", kPositionDescription, CanField::Mid3, 37},
    {"SideStand BytePos", kPositionDescription, CanField::Low3, 38},
    {"SideStand BitPos", kPositionDescription, CanField::Mid3, 38},
    {"LimitSpeed BytePos", kPositionDescription, CanField::Low3, 39},
    {"LimitSpeed BitPos", kPositionDescription, CanField::Mid3, 39},
    {"Gear BytePos", kPositionDescription, CanField::Low3, 64},
    {"Gear BitPos", kPositionDescription, CanField::Mid3, 64},
    {"Control BytePos", kPositionDescription, CanField::Low3, 65},
}};

constexpr std::array<std::string_view, kCanSendIdItems> kSendIdNames{
    "SendID0", "SendID0 Timer", "SendID1", "SendID1 Timer", "SendID2", "SendID2 Timer",
    "SendID3", "SendID3 Timer", "SendID4", "SendID4 Timer", "SendID5", "SendID5 Timer"};
// The identifiers fill bytes 40..63, four each, and the one-byte timers bytes 66..71, directly
// before the first record at 72.
constexpr int kSendIdFirstByte = 40;
constexpr int kSendTimerFirstByte = 66;

struct RecordField {
    std::string_view name;
    std::string_view description;
    CanField field;
    int offset;  // within the record
};
// ID and Valid are the two halves of record byte 3, and Offset takes bytes 4 and 5, which
// completes the six bytes of a record.
constexpr std::array<RecordField, kCanRecordFields> kRecordFields{{
    {"Length", "0~63BIT", CanField::Byte, 0},
    {"Pos", "0~63", CanField::Byte, 1},
    {"Gain", "0~63", CanField::Byte, 2},
    {"ID", "0~5", CanField::LowNibble, 3},
    {"Valid", "0~5", CanField::HighNibble, 3},
    {"Offset", "0", CanField::Signed16, 4},
}};

// Fills the list in grid order. n runs through 25 control items, 12 send items and 52 · 6 record
// items, 349 in all, exactly the size of the array, so a longer table needs its count constant
// raised as well.
std::array<CanGridItem, kCanGridItemCount> BuildGridItems() {
    std::array<CanGridItem, kCanGridItemCount> items{};
    size_t n = 0;
    for (const CanGridItem& item : kControlItems) items[n++] = item;
    for (int s = 0; s < kCanSendIdItems; ++s) {
        // Even s is an identifier and odd s the timer of the same sender: s = 3 gives sender 1,
        // SendID1 Timer, at byte 67.
        const int sender = s / 2;
        if (s % 2 == 0) {
            items[n++] = {kSendIdNames[s], kIdDescription, CanField::Identifier,
                          kSendIdFirstByte + 4 * sender};
        } else {
            items[n++] = {kSendIdNames[s],
                          sender < 2 ? kFastTimerDescription : kSlowTimerDescription,
                          CanField::Byte, kSendTimerFirstByte + sender};
        }
    }
    for (int r = 0; r < kCanRecordCount; ++r) {
        // The last item, Offset of record 51, starts at 72 + 6 · 51 + 4 = 382 and so ends on byte
        // 383, the last one of the block.
        for (const RecordField& f : kRecordFields)
            items[n++] = {f.name, f.description, f.field,
                          kCanRecordFirstByte + kCanRecordBytes * r + f.offset};
    }
    return items;
}

// Begins with the highest byte, so that each shift moves it further up: the bytes 0x34, 0x12 give
// 0x1234.
uint32_t ReadLe(const CPara& set, int offset, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | CanBlockByte(set, offset + i);
    return value;
}

void WriteLe(CPara& set, int offset, int bytes, uint32_t value) {
    for (int i = 0; i < bytes; ++i, value >>= 8)
        SetCanBlockByte(set, offset + i, static_cast<uint8_t>(value & 0xFF));
}

struct BitField {
    int first;
    int count;
};

// Serves only fields that lie within one byte. The default is for Byte; Identifier, SopUnit and
// Signed16 have their own cases in CanItemText and ParseCanItemText and do not get here.
BitField BitsOf(CanField field) {
    switch (field) {
        case CanField::DataFormat:
            return {6, 2};
        case CanField::RcvFrameType:
        case CanField::LowNibble:
            return {0, 4};
        case CanField::SendFrameType:
        case CanField::HighNibble:
            return {4, 4};
        case CanField::Low3:
            return {0, 3};
        case CanField::Mid3:
            return {3, 3};
        default:
            return {0, 8};
    }
}

int ReadBits(const CPara& set, const CanGridItem& item) {
    const BitField f = BitsOf(item.field);
    return (CanBlockByte(set, item.offset) >> f.first) & ((1 << f.count) - 1);
}

// Surplus bits of value are cut off by the mask and do not spill into the neighbouring field. Mid3
// has the mask 0x38: 5 is stored as 0x28, while 9 shifts to 0x48, leaves 0x08 and reads back as 1.
void WriteBits(CPara& set, const CanGridItem& item, uint32_t value) {
    const BitField f = BitsOf(item.field);
    const unsigned mask = ((1u << f.count) - 1u) << f.first;
    const unsigned old = CanBlockByte(set, item.offset);
    SetCanBlockByte(set, item.offset,
                    static_cast<uint8_t>((old & ~mask) | ((value << f.first) & mask)));
}

// A decimal integer from the start of the text: blanks skipped, an optional
// sign, digits; 0 without one. Only low bits are kept by the callers, so the
// value may wrap.
uint32_t LeadingInteger(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    uint32_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10u + static_cast<uint32_t>(text[at] - '0');
    // Unsigned subtraction wraps, so "-3" gives 0xFFFFFFFD. Its low 16 bits, 0xFFFD, show as -3
    // again in a Signed16 field.
    return negative ? 0u - value : value;
}

// A plain decimal number from the start of the text: blanks, an optional
// sign, digits with at most one point. Anything else ends it, so "0x10" reads
// as 0 and "1e1" as 1, as a technician typing a current means them; no
// number at all reads as 0.
double LeadingDecimal(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    std::string number;
    // std::from_chars takes a leading minus but no plus, so a plus is skipped and not copied.
    if (at < text.size() && text[at] == '-')
        number.push_back(text[at++]);
    else if (at < text.size() && text[at] == '+')
        ++at;
    bool digits = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(c);
    }
    double value = 0.0;
    // A lone "-" or "." has no digit to convert, and value keeps its 0.
    if (digits)  // the locale's decimal point plays no part
        std::from_chars(number.data(), number.data() + number.size(), value,
                        std::chars_format::fixed);
    return value;
}

// format must consume exactly one double. The largest value passed here is 240 / 40 = 6, so the
// text is far shorter than the buffer.
std::string Printf(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Decimal(long value) {
    return std::to_string(value);
}

}  // namespace

// byte must lie in 0..383, since it selects the parameter word directly. Byte 34 is the low half
// of word 287 and byte 35 its high half.
uint8_t CanBlockByte(const CPara& set, int byte) {
    const uint16_t word = set.m_wPara[kCanBlockFirstWord + byte / 2];
    return static_cast<uint8_t>(byte % 2 == 0 ? word & 0xFF : word >> 8);
}

// The other half of the word is put back unchanged: 0xAB written to an odd byte turns 0x1234 into
// 0xAB34.
void SetCanBlockByte(CPara& set, int byte, uint8_t value) {
    uint16_t& word = set.m_wPara[kCanBlockFirstWord + byte / 2];
    word = byte % 2 == 0 ? static_cast<uint16_t>((word & 0xFF00) | value)
                         : static_cast<uint16_t>((word & 0x00FF) | (value << 8));
}

std::span<const CanGridItem> CanGridItems() {
    // Built on the first call and kept until the program ends, so the returned span stays valid,
    // as do the names, which point at string literals.
    static const std::array<CanGridItem, kCanGridItemCount> items = BuildGridItems();
    return items;
}

std::span<const std::string_view> CanRecordNames() {
    return kRecordNames;
}

std::string CanItemText(const CPara& set, const CanGridItem& item) {
    switch (item.field) {
        case CanField::DataFormat:
            // The two bits can hold 0..3, and 1, 2 and 3 all read as Motorola; ParseCanItemText
            // stores 1 for it.
            return ReadBits(set, item) != 0 ? "Motorola" : "INTEL";
        case CanField::RcvFrameType:
        case CanField::SendFrameType:
            return ReadBits(set, item) != 0 ? "Extended" : "Standard";
        case CanField::Identifier: {
            // The longest text, "0x" with eight digits and the closing zero, takes 11 characters.
            char text[16];
            std::snprintf(text, sizeof text, "0x%X",
                          static_cast<unsigned>(ReadLe(set, item.offset, 4)));
            return text;
        }
        case CanField::SopUnit:
            return SopUnitText(CanBlockByte(set, item.offset));
        case CanField::Signed16:
            // The cast to int16_t restores the sign: the bytes 0xFE, 0xFF are read as 0xFFFE and
            // shown as -2.
            return Decimal(static_cast<int16_t>(ReadLe(set, item.offset, 2)));
        default:
            return Decimal(ReadBits(set, item));
    }
}

// Only the identifier case can fail, and it converts the whole text before it writes. The other
// cases turn any text into some value; the decimal fields store 0 when no number is found.
bool ParseCanItemText(CPara& set, const CanGridItem& item, std::string_view text) {
    switch (item.field) {
        case CanField::DataFormat:
            // Only an upper-case M names Motorola: "motorola" is INTEL.
            WriteBits(set, item, text.find('M') != std::string_view::npos ? 1 : 0);
            return true;
        case CanField::RcvFrameType:
        case CanField::SendFrameType: {
            const bool standard = text.find("Standard") != std::string_view::npos ||
                                  text.find(kStandardGbk) != std::string_view::npos;
            // Whatever lacks both spellings becomes Extended, including the empty text and a
            // lower-case "standard".
            WriteBits(set, item, standard ? 0 : 1);
            return true;
        }
        case CanField::Identifier: {
            // One leading 0 and then one x are taken off, so "0x18FF", "x18FF" and "18FF" mean the
            // same. A plain "0" shrinks to the empty text, which converts to 0. The limit of eight
            // digits applies after this, so "012345678" is accepted.
            std::string_view digits = text;
            if (!digits.empty() && digits.front() == '0')
                digits.remove_prefix(1);
            if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X'))
                digits.remove_prefix(1);
            const std::optional<uint32_t> value = HexStringToInt(digits);
            if (!value)
                return false;
            WriteLe(set, item.offset, 4, *value);
            return true;
        }
        case CanField::SopUnit:
            SetCanBlockByte(set, item.offset, SopUnitCode(text));
            return true;
        case CanField::Signed16:
            WriteLe(set, item.offset, 2, LeadingInteger(text) & 0xFFFF);
            return true;
        default:
            // WriteBits keeps the low bits of the number: in a Byte field 256 is stored as 0 and
            // -1 as 255.
            WriteBits(set, item, LeadingInteger(text));
            return true;
    }
}

int HexCharToInt(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<uint32_t> HexStringToInt(std::string_view text) {
    constexpr size_t kMaxDigits = 8;
    // Eight digits are exactly 32 bits, so the shift below never pushes a digit out. Leading zeros
    // count towards the limit.
    if (text.size() > kMaxDigits)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        const int digit = HexCharToInt(c);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

std::string SopUnitText(uint8_t code) {
    constexpr int kSmallCurrentBase = 240;
    // Code 240 still belongs to the 1/40 A steps and shows "6.0A", while 241 shows "0.01A".
    if (code > kSmallCurrentBase)
        return Printf("%0.2fA", (code - kSmallCurrentBase) / 100.0);
    // c / 40 A is a multiple of 0.025 A: one decimal when the code is a
    // multiple of 4, two when even, three otherwise.
    const char* format = code % 4 == 0 ? "%0.1fA" : code % 2 == 0 ? "%0.2fA" : "%0.3fA";
    return Printf(format, code / 40.0);
}

uint8_t SopUnitCode(std::string_view text) {
    // The letter is dropped wherever it stands, because LeadingDecimal would stop at it.
    std::string number;
    for (char c : text)
        if (c != 'A' && c != 'a')
            number.push_back(c);
    const double x = LeadingDecimal(number);
    // Below the limit one code step is 0.01 A, so 0.05 gives 245. From the limit on a step is
    // 0.025 A, so 0.1 gives 4 and 2.5 gives 100.
    const double code = x < 0.095 ? x * 100 + 240 : x * 40;
    // Low 8 bits of the value truncated toward zero, also for values far outside a byte.
    double low = std::fmod(std::trunc(code), 256.0);
    // std::fmod keeps the sign of its first argument. For -3 the code is -60, which becomes 196
    // here; without this step the cast of such a negative double to an unsigned type would be
    // undefined.
    if (low < 0)
        low += 256.0;
    return static_cast<uint8_t>(low);
}
