#pragma once
// The controller's alarm texts, kept as data, and the two ways a set of alarm
// bits becomes the status line.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Status texts that are not built from bits.
inline constexpr std::string_view kStatusSystemOk = "Syetem OK";
inline constexpr std::string_view kStatusWorking = "Working";
inline constexpr std::string_view kStatusPassError = "Pass Error";
inline constexpr std::string_view kStatusPasswordWrong =
    "\xB2\xD9\xD7\xF7\xC3\xDC\xC2\xEB\xB4\xED";  // operation password wrong (GBK)
inline constexpr std::string_view kStatusDataFlashError = "---Data Flash Error";
inline constexpr std::string_view kBrakeAlarmText = "16.Brake Alarm";

// Quiet frames in a row before the status line says all is well.
constexpr int kCrcQuietFramesForOk = 32;
constexpr int kLegacyQuietFramesForOk = 8;

// Which bit table an alarm word is read with: the newer dialect's word 227,
// or the older dialect's b8/b9 from controllers of version '5' and up.
enum class AlarmList { Crc, LegacyV5 };

struct AlarmBitsText {
    std::string text;  // texts of the set bits 0..14 in ascending order, no separators
    int number = 0;    // entry number of the highest set bit (bit 15 is 16), 0 when none
};

// status: the controller's status words W0..W6; W2 bit 15 appends the brake
// alarm, W3 bit 11 and W4 bit 15 choose between two texts of one bit.
AlarmBitsText BuildAlarmBitsText(uint16_t bits, AlarmList list, const std::array<int, 7>& status);

// Older controllers below version '5' report a short list in b8/b9 and expect
// the PC to judge the current sensors' zero points.
struct OldListAlarmInput {
    uint8_t b8 = 0;
    uint8_t b9 = 0;
    int zeroPhaseA = 0;
    int zeroPhaseC = 0;
    // 0 means the line-current zero point was never reported: no frame
    // carries it, so it is not judged (see ZeroLineKnown).
    int zeroLine = 0;
};

struct OldListAlarm {
    bool quiet = false;
    std::string text;  // the alarm text; empty when quiet
};

constexpr int kZeroPointMin = 1900;
constexpr int kZeroPointMax = 2196;
inline bool ZeroPointInRange(int z) {
    return z >= kZeroPointMin && z <= kZeroPointMax;
}
inline bool ZeroLineKnown(int zeroLine) {
    return zeroLine != 0;
}

// The alarm part of the short list (without the data-flash and overflow
// amendments, which apply whether quiet or not).
OldListAlarm BuildOldListAlarm(const OldListAlarmInput& in);

// Applied to the status text after either outcome of the short list.
void AmendOldListStatus(std::string& status, uint8_t b9);
