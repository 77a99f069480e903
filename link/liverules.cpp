/*
 * Pure functions over plain values: they keep no state, so the decoders pass in positions and raw
 * readings and store the results themselves. Out-of-range input is mostly folded into a usable
 * result instead of being reported.
 */
#include "link/liverules.h"

#include <array>
#include <cmath>

int CurveTimeBaseFor(int lastFrameKind) {
    if (lastFrameKind == kFrameKindLegacyType14)
        return 2;
    if (lastFrameKind == kFrameKindPhase)
        return 1;
    return 3;
}

int NextHistPos(int pos) {
    if (!HistPosValid(pos))
        return 0;
    return pos < kHistoryLength - 1 ? pos + 1 : pos;
}

int NextScopePos(int pos, int captureSamples) {
    const int next = pos + 1;
    // For a 512-sample capture, 510 goes to 511 and 511 wraps to 0.
    if (pos < 0 || next >= captureSamples || next >= kScopeLength)
        return 0;
    return next;
}

std::string_view GearText(int gear) {
    static constexpr std::array<std::string_view, 4> kTexts = {"Empty", "Forward", "Reverse",
                                                               "Lowspeed"};
    // The mask keeps the index inside the table for any int: 5 reads as 1, and -1 as 3.
    return kTexts[static_cast<unsigned>(gear) & 3];
}

std::string_view HallText(int code) {
    static constexpr std::array<std::string_view, 8> kTexts = {"000E", "001", "010", "011",
                                                               "100",  "101", "110", "111E"};
    if (code < 0 || code > 7)
        return "error";
    return kTexts[code];
}

Rotation RotationFor(int t, int gear) {
    if (t == 0)
        return {0, "Stop"};
    // Gear 3 is forward in both senses; gears 0 and 1 are forward only when t is 1, gear 2 only
    // when it is not.
    const bool forward = t == 1 ? (gear == 0 || gear == 1 || gear == 3) : (gear == 2 || gear == 3);
    return forward ? Rotation{1, "Forward"} : Rotation{-1, "Reverse"};
}

double PhaseRmsCurrent(uint8_t msb, uint8_t mid, uint8_t lsb) {
    const uint32_t x = (uint32_t{msb} << 16) | (uint32_t{mid} << 8) | lsb;
    // Bytes 0, 64, 0 join to 16384, whose root 128 scales to 250 A.
    return std::sqrt(static_cast<double>(x)) * 125.0 / 64.0;
}

int TruncScaled(double value, double factor) {
    return static_cast<int>(std::trunc(value * factor));
}

int16_t ConvertScopeSample3(int16_t s3, uint16_t ratedVoltageWord, uint16_t word1) {
    if ((static_cast<uint16_t>(s3) & 0xC000) != 0x4000)
        return s3;
    const int32_t reading = s3 & 0x3FFF;
    const int32_t gain = ratedVoltageWord == 1080 ? 33 * 54 : 33 * 41;
    // With rated word 1080 and word1 256, a reading of 2048 gives 2048 * 1782 >> 12 = 891, then
    // 892 after scaling, and -188 as the result.
    const int16_t volts = static_cast<int16_t>((reading * gain) >> 12);
    const int16_t scaled = static_cast<int16_t>(((int32_t{volts} * word1) >> 8) + 1);
    return static_cast<int16_t>(int32_t{scaled} - int32_t{ratedVoltageWord});
}
