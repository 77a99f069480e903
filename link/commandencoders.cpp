/*
 * Turns a parameter change into a controller command, driven by one constant table row per
 * encoder. EncodeCommand tests the value against the row's ranges, scales and truncates it, then
 * builds either a long frame for one parameter word or a command code with three data bytes. A row
 * without a word uses the second form in both dialects. EncoderAccepts makes the same tests
 * without building anything, and EncoderCarries reports the number that would travel and the field
 * that has to hold it. No call depends on an earlier one. The few encoders that do not fit the
 * table's pattern are marked with an EncoderRule.
 */
#include "link/commandencoders.h"

#include <cmath>

#include "link/paracatalogue.h"

namespace {

using B = ByteFrom;

// This and the following helpers keep the table short: each names the source of one data byte, and
// DataByte works it out. The number they refer to is the value after olderScale and truncation.
constexpr ByteRule C(uint8_t k) {
    return {B::Const, k};
}
// k is added to the low byte alone and its carry is lost, so no row combines Lo(1) with Hi.
// Two-byte rows add their one through olderScale instead: MaxSpeed turns 255 into 256 and sends
// 0x00, 0x01.
constexpr ByteRule Lo(uint8_t k = 0) {
    return {B::Low, k};
}
// bits is a marker ORed into the high byte, so the row's range must keep the number below it.
// MaxLineCurr sends 100 as 401, 0x0191, which gives 0x91 and 0xC1; its limit of 6400 is 0x1900 and
// never touches the two marker bits.
constexpr ByteRule Hi(uint8_t bits = 0) {
    return {B::High, bits};
}
// The complement does not include an offset given to Lo. Brake, with Lo(1), sends 5 as 6 and 250,
// the complement of 5; LowThrottle adds its one in olderScale, before both bytes, and sends 5 as 6
// and 249.
constexpr ByteRule Not(uint8_t k = 0) {
    return {B::Complement, k};
}
// PolePairs sends 4 as 4 and 252, two bytes whose sum is zero in eight bits.
constexpr ByteRule Neg() {
    return {B::Negate, 0};
}
// With SpeedPulse's 250, a 6 goes out as 6 and 244, so the two bytes add up to 250.
constexpr ByteRule SubFrom(uint8_t k) {
    return {B::SubtractFrom, k};
}
// Takes the point argument instead of the value, shifted by k: with 28, point 3 becomes
// sub-command 31, 0x1F.
constexpr ByteRule Pt(uint8_t k = 0) {
    return {B::Point, k};
}

constexpr EncoderScale kPlusOne{1, 1, 1};
// The value is tested before truncation: PolePairs, with 3..48, refuses 48.5 although it would be
// sent as 48.
constexpr EncoderRange Within(double lo, double hi) {
    return {lo, hi};
}
// Since the lower limit is infinite, EncoderCarries does not count it as naming negative values.
constexpr EncoderRange AtMost(double hi) {
    return {-INFINITY, hi};
}
// The range of lo..hi applied to value · mul + add.
constexpr EncoderRange Of(double mul, double add, double lo, double hi) {
    // The limits apply to the scaled number: MaxSpeed's 50..65000 on value + 1 accepts values from
    // 49 to 64999.
    return {lo, hi, mul, add};
}
// trunc(value · mul + add) in lo..hi.
constexpr EncoderRange Whole(double mul, double add, double lo, double hi) {
    // AccStep, with 0..224, accepts 224.9 because 224 is what gets sent. The lower limit is not
    // widened in this way: -0.5 is refused.
    return {lo, hi, mul, add, true};
}

// One row per encoder: accepted values, the newer dialect's
// word, the older dialect's command / byte 3 / byte 4 / byte 5.
constexpr EncoderRow kRows[] = {
    {.id = Encoder::EcoAccRatio, .code = 0x0B, .bytes = {C(0x01), Lo(1), Not()}},
    // The value goes in bytes 4 and 5, the first argument in byte 3.
    {.id = Encoder::SpeedSkp, .code = 0x08, .bytes = {Pt(), Lo(), Hi()}},
    {.id = Encoder::Ld,
     .word = 18,
     .code = 0x0B,
     .bytes = {C(0x07), Lo(), Hi()},
     .rule = EncoderRule::InductanceGuard},
    {.id = Encoder::Lq,
     .word = 27,
     .code = 0x0B,
     .bytes = {C(0x08), Lo(), Hi()},
     .rule = EncoderRule::InductanceGuard},
    {.id = Encoder::TorqueCoeff, .code = 0x0B, .bytes = {C(0x04), Lo(), C(0x15)}},
    {.id = Encoder::Morse, .code = 0x0B, .bytes = {C(0x02), Lo(), Not()}},
    {.id = Encoder::Park, .code = 0x12, .bytes = {C(0x0E), Lo(1), C(0x86)}},
    {.id = Encoder::Pc13, .code = 0x0F, .bytes = {C(0x05), Lo(1), C(0x5F)}},
    {.id = Encoder::An, .code = 0x0F, .bytes = {C(0x07), Lo(1), C(0x5F)}, .range = Within(0, 16)},
    {.id = Encoder::Lm, .code = 0x0F, .bytes = {C(0x0A), Lo(1), C(0x5F)}, .range = Within(0, 81)},
    {.id = Encoder::Gear, .code = 0x0D, .bytes = {Lo(1), C(0x44), C(0x5F)}},
    {.id = Encoder::CanComm, .word = 134, .code = 0x09, .bytes = {Lo(1), C(0x64), C(0x2F)}},
    {.id = Encoder::CapCoeff, .word = 28, .code = 0x0F, .bytes = {C(0x0F), Lo(), C(0x88)}},
    // 4·v + 1 in byte 4 and v shifted right by 6 in byte 5 are the low and
    // high byte of 4·v + 1.
    {.id = Encoder::TempCoeff,
     .word = 102,
     .code = 0x03,
     .bytes = {C(0x03), Lo(), Hi()},
     .olderScale = {4, 1, 1}},
    {.id = Encoder::PhaseOffset,
     .word = 12,
     .wordScale = {10},
     .code = 0x0A,
     .bytes = {C(0x07)},
     .olderScale = kPlusOne,
     .range = Within(0, 359),
     .rule = EncoderRule::PhaseOffset},
    {.id = Encoder::TempDetect, .code = 0x11, .bytes = {C(0x01), Lo(1), C(0x50)}},
    {.id = Encoder::PolePairs,
     .word = 20,
     .code = 0x12,
     .bytes = {C(0x01), Lo(), Neg()},
     .range = Within(3, 48)},
    {.id = Encoder::MotorDir, .code = 0x12, .bytes = {C(0x07), Lo(1), C(0x50)}},
    {.id = Encoder::MaxSpeed,
     .word = 21,
     .code = 0x12,
     .bytes = {C(0x02), Lo(), Hi()},
     .olderScale = kPlusOne,
     .olderRange = Of(1, 1, 50, 65000)},
    {.id = Encoder::LowSpeed,
     .word = 40,
     .code = 0x11,
     .bytes = {C(0x02), Lo(), Hi()},
     .olderScale = kPlusOne,
     .olderRange = Of(1, 1, 257, 65000)},
    {.id = Encoder::MidSpeed,
     .word = 42,
     .code = 0x11,
     .bytes = {C(0x06), Lo(), Hi()},
     .olderRange = Within(256, 65000)},
    {.id = Encoder::BackSpeed,
     .word = 41,
     .code = 0x11,
     .bytes = {C(0x03), Lo(), Hi()},
     .olderScale = kPlusOne,
     .olderRange = Of(1, 1, 1, 65000)},
    {.id = Encoder::RatedPower,
     .word = 22,
     .code = 0x12,
     .bytes = {C(0x03), Lo(), Hi()},
     .olderRange = Within(257, 65000)},
    // Any voltage in the newer dialect, as long as its tenths fit the word.
    {.id = Encoder::RatedVoltage,
     .word = 23,
     .wordScale = {10},
     .newerRange = Whole(10, 0, 0, 65535),
     .code = 0x12,
     .bytes = {C(0x04), Lo(), Hi()},
     .olderScale = {10, 1, 1},
     .olderRange = Whole(10, 1, 257, 4000)},
    {.id = Encoder::RatedSpeed,
     .word = 24,
     .newerRange = Within(500, 12000),
     .code = 0x12,
     .bytes = {C(0x05), Lo(), Hi()},
     .olderScale = kPlusOne,
     .olderRange = Of(1, 1, 500, 30001)},
    {.id = Encoder::Brake, .code = 0x0F, .bytes = {C(0x04), Lo(1), Not()}},
    {.id = Encoder::LowVolProtect,
     .word = 31,
     .wordScale = {10},
     .code = 0x12,
     .bytes = {C(0x0C), Lo(), Hi()},
     .olderScale = {10, 1, 1},
     .range = Within(26, 120)},
    {.id = Encoder::Cap0Coeff,
     .word = 13,
     .code = 0x12,
     .bytes = {C(0x11), Lo(), Hi()},
     .range = Within(696, 1024)},
    {.id = Encoder::Cap100Coeff,
     .word = 14,
     .code = 0x12,
     .bytes = {C(0x12), Lo(), Hi()},
     .range = Within(1050, 1600)},
    {.id = Encoder::SpeedSki,
     .code = 0x12,
     .bytes = {C(0x13), Lo(), Hi(0x80)},
     .olderScale = kPlusOne,
     .range = Within(0, 999)},
    {.id = Encoder::LowThrottle,
     .code = 0x12,
     .bytes = {C(0x14), Lo(), Not()},
     .olderScale = kPlusOne,
     .range = Within(0, 40)},
    {.id = Encoder::HighThrottle,
     .code = 0x12,
     .bytes = {C(0x15), Lo(), Not()},
     .olderScale = kPlusOne,
     .range = Within(50, 100)},
    {.id = Encoder::Follow, .code = 0x12, .bytes = {C(0x0D), Lo(1), C(0x59)}},
    {.id = Encoder::ThrottleRsp, .code = 0x12, .bytes = {C(0x0F), Lo(), C(0x79)}},
    {.id = Encoder::SpeedPulse, .code = 0x12, .bytes = {C(0x10), Lo(), SubFrom(250)}},
    {.id = Encoder::RpmPoint,
     .code = 0x0C,
     .bytes = {Pt(), Lo(), Not()},
     .range = Within(0, 255),
     .pointRange = Within(1, 19)},
    {.id = Encoder::IsMinCoeffPoint,
     .code = 0x10,
     .bytes = {Pt(), Lo(), Not()},
     .range = Within(-100, 5),
     .pointRange = Within(1, 19)},
    // The percentage becomes a ratio of 128, rounded.
    {.id = Encoder::CurrentPoint,
     .code = 0x0E,
     .bytes = {Pt(), Lo(), Not()},
     .olderScale = {128, 100, 0.5},
     .range = Within(5, 100),
     .pointRange = Within(1, 4)},
    // Gains 1..6 are sub-commands 1D..22; on the newer dialect each pair of
    // gains shares a word (1 and 2 word 15, 3 and 4 word 16, 5 and 6 word 17).
    {.id = Encoder::PiGain,
     .word = 15,
     .code = 0x12,
     .bytes = {Pt(28), Lo(), Not()},
     .range = Within(1, 251),
     .pointRange = Within(1, 6),
     .rule = EncoderRule::PiGainPair},
    {.id = Encoder::StopBackCurr,
     .word = 48,
     .code = 0x12,
     .bytes = {C(0x18), Lo(), C(0xC3)},
     .range = Within(2, 160)},
    {.id = Encoder::BackThrottleZero,
     .word = 44,
     .code = 0x12,
     .bytes = {C(0x21), Lo(), Not()},
     .range = Within(0, 192)},
    {.id = Encoder::CurveSample,
     .word = 10,
     .code = 0x12,
     .bytes = {C(0x22), Lo(), Hi()},
     .range = AtMost(999)},
    {.id = Encoder::MaxBackCurr,
     .word = 49,
     .code = 0x12,
     .bytes = {C(0x19), Lo(), C(0xC5)},
     .range = Within(4, 200)},
    {.id = Encoder::MaxPhaseCurr,
     .word = 45,
     .wordScale = {4},
     .code = 0x12,
     .bytes = {C(0x1A), Lo(), Hi(0xC0)},
     .olderScale = {4, 1, 1},
     .range = Of(4, 0, 5, 10001)},
    {.id = Encoder::MaxLineCurr,
     .word = 25,
     .wordScale = {4},
     .newerRange = Of(4, 0, 4, 6400),
     .code = 0x12,
     .bytes = {C(0x1B), Lo(), Hi(0xC0)},
     .olderScale = {4, 1, 1},
     .olderRange = Of(4, 1, 4, 6400)},
    {.id = Encoder::BattInnerRes, .word = 29, .code = 0x0F, .bytes = {C(0x08), Lo(), Hi()}},
    {.id = Encoder::AccStep,
     .word = 47,
     .code = 0x12,
     .bytes = {C(0x1C), Lo(), C(0x88)},
     .range = Whole(1, 0, 0, 224)},
    {.id = Encoder::DecStep,
     .word = 43,
     .code = 0x12,
     .bytes = {C(0x23), Lo(), C(0x86)},
     .range = Within(7, 224)},
    {.id = Encoder::SpeedAnalog,
     .word = 46,
     .code = 0x11,
     .bytes = {C(0x04), Lo(), Hi()},
     .range = Within(100, 32767)},
    {.id = Encoder::FunctionWord, .word = 124, .code = 0x11, .bytes = {C(0x05), Lo(), Hi()}},
};

// Together with RowsInEnumOrder this lets EncoderTableRow use the enum value as an index; an
// encoder added without its row stops the build.
static_assert(std::size(kRows) == static_cast<size_t>(Encoder::Count), "one row per encoder");

// A row out of place would send another encoder's command, so the order is checked while
// compiling.
constexpr bool RowsInEnumOrder() {
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<size_t>(kRows[i].id) != i)
            return false;
    return true;
}
static_assert(RowsInEnumOrder(), "rows stand in the order of Encoder");

// Far beyond every field, yet exactly representable and safe to convert.
constexpr double kConvertibleLimit = 1e15;

// The integer a scaled value stands for, or nothing when it is no number or
// too large to convert.
std::optional<int64_t> Truncate(double scaled) {
    // A comparison with NaN is false, so the limit alone would let it pass. Converting a double
    // that int64_t cannot hold is undefined, hence the test before the cast.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kConvertibleLimit)
        return std::nullopt;
    return static_cast<int64_t>(std::trunc(scaled));
}

// Negative numbers give their two's complement byte: -100 becomes 0x9C.
uint8_t Low8(int64_t x) {
    return static_cast<uint8_t>(x & 0xFF);
}

uint8_t DataByte(ByteRule r, int64_t n, int point) {
    switch (r.from) {
        case B::Const:
            return r.k;
        case B::Low:
            return Low8(n + r.k);
        case B::High:
            // The shift keeps the sign, so a small negative number such as -1 has the high byte
            // 0xFF.
            return static_cast<uint8_t>(Low8(n >> 8) | r.k);
        case B::Complement:
            return static_cast<uint8_t>(~Low8(n + r.k));
        case B::Negate:
            return Low8(-n);
        case B::SubtractFrom:
            return Low8(r.k - n);
        case B::Point:
            return Low8(point + r.k);
    }
    return 0;
}

// Degrees plus one do not fit one byte from 256 on: 256 has a form of its
// own, larger values go as the excess over 256 with another marker.
void PhaseOffsetBytes(int64_t n, std::array<uint8_t, 3>& data) {
    // n runs from 1 to 360. 254 degrees give 0xFF, 0x55; 255 give 0x01, 0xFF; 256 give 0x01, 0xAA;
    // 359 give 0x68, 0xAA. The last byte tells the two cases with 0x01 apart.
    if (n <= 255) {
        data[1] = Low8(n);
        data[2] = 0x55;
    } else if (n == 256) {
        data[1] = 0x01;
        data[2] = 0xFF;
    } else {
        data[1] = Low8(n - 256);
        data[2] = 0xAA;
    }
}

}  // namespace

bool EncoderRange::Accepts(double value) const {
    const double t = value * mul + add;
    if (std::isnan(t))
        return false;
    // The upper end is open at hi + 1, so that each number truncating to hi still passes.
    if (whole)
        return t >= lo && t < hi + 1;
    return t >= lo && t <= hi;
}

// Expects a number that is already truncated, as EncoderCarries delivers it: 255.5 would not pass
// for an unsigned field of 8 bits.
bool FieldFit::Holds(double value) const {
    if (!std::isfinite(value))
        return false;
    // A small negative number truncates to a zero that keeps its sign; an
    // unsigned field would take it as 0, which is not what was typed.
    if (!isSigned && std::signbit(value))
        return false;
    // This is 2 to the power of bits: 8 bits hold 0..255 unsigned or -128..127 signed.
    const double span = std::ldexp(1.0, bits);
    const double lo = isSigned ? -span / 2 : 0;
    const double hi = isSigned ? span / 2 - 1 : span - 1;
    return value >= lo && value <= hi;
}

// Checks no range; it only tells what would be sent and how wide its field is. An empty result
// means that no single field can be named for the value.
std::optional<EncoderCarriage> EncoderCarries(Encoder id, double value, bool crcProtocol) {
    const EncoderRow& row = EncoderTableRow(id);
    // PhaseOffsetBytes spreads the degrees in a form of its own, and a gain word is filled from
    // the piGain array, so neither is described by one low and one high byte.
    if (row.rule == EncoderRule::PhaseOffset || row.rule == EncoderRule::PiGainPair)
        return std::nullopt;
    if (crcProtocol && row.word != kNoWord)
        return EncoderCarriage{std::trunc(row.wordScale.Apply(value)),
                               {16, IsSignedParaBits(row.word, 0, 16)}};
    // The older dialect: a low byte of its own, or a low and a high byte
    // (whose marker bits, where it has them, are no longer the value's).
    const ByteRule* low = nullptr;
    const ByteRule* high = nullptr;
    for (const ByteRule& b : row.bytes) {
        if (b.from == B::Low && !low)
            low = &b;
        if (b.from == B::High)
            high = &b;
    }
    if (!low)
        return std::nullopt;
    int bits = 8;
    if (high) {
        bits = 16;
        // Marker bits are counted from the top down to the first clear bit: 0xC0 leaves 14 bits
        // for the value and 0x80 leaves 15.
        for (int bit = 7; bit >= 0 && (high->k & (1u << bit)) != 0; --bit) --bits;
    }
    // The older commands' bytes are unsigned, except where the encoder's own
    // range names negative values (an encoder that takes any value names none).
    auto namesNegatives = [](const EncoderRange& r) { return std::isfinite(r.lo) && r.lo < 0; };
    // IsMinCoeffPoint, with -100..5, is a row that qualifies and gets a signed field of 8 bits.
    const bool takesNegatives = namesNegatives(row.range) || namesNegatives(row.olderRange);
    // The offset of Lo is added after truncation, as in DataByte. For Park a 255 becomes 256,
    // which no longer fits into 8 bits.
    return EncoderCarriage{std::trunc(row.olderScale.Apply(value)) + low->k,
                           {bits, takesNegatives}};
}

// Tells whether EncodeCommand would return a command for the same arguments. Both functions spell
// out the tests, so a change in one has to be made in the other.
bool EncoderAccepts(Encoder id, double value, int point, bool crcProtocol) {
    const EncoderRow& row = EncoderTableRow(id);
    if (!row.range.Accepts(value) || !row.pointRange.Accepts(point))
        return false;
    if (crcProtocol && row.word != kNoWord) {
        const std::optional<int64_t> word = Truncate(row.wordScale.Apply(value));
        if (!row.newerRange.Accepts(value) || !word)
            return false;
        // Each byte of the word is limited to 225, not the word itself: 482 is 0x01E2 and is
        // refused for its low byte 226, while the larger 512, 0x0200, is accepted. The older form
        // has no such test.
        return row.rule != EncoderRule::InductanceGuard ||
               (Low8(*word) <= 225 && Low8(*word >> 8) <= 225);
    }
    return row.olderRange.Accepts(value) && Truncate(row.olderScale.Apply(value)).has_value();
}

// id is used as an index without a check, so it must be below Encoder::Count.
const EncoderRow& EncoderTableRow(Encoder id) {
    return kRows[static_cast<size_t>(id)];
}

// The limits common to both dialects are tested first, then those of the form actually sent. Any
// failed test returns nothing, so the caller never gets a partly filled command.
std::optional<EncodedCommand> EncodeCommand(Encoder id, double value, int point, bool crcProtocol,
                                            const std::array<int, 6>& piGain) {
    const EncoderRow& row = EncoderTableRow(id);
    if (!row.range.Accepts(value) || !row.pointRange.Accepts(point))
        return std::nullopt;

    EncodedCommand out;
    if (crcProtocol && row.word != kNoWord) {
        if (!row.newerRange.Accepts(value))
            return std::nullopt;
        const std::optional<int64_t> word = Truncate(row.wordScale.Apply(value));
        if (!word)
            return std::nullopt;
        out.longFrame = true;
        out.word = row.word;
        // The low byte goes first: 1000 is sent as 0xE8, 0x03.
        out.payload = {Low8(*word), Low8(*word >> 8)};
        if (row.rule == EncoderRule::InductanceGuard &&
            (out.payload[0] > 225 || out.payload[1] > 225))
            return std::nullopt;
        if (row.rule == EncoderRule::PiGainPair) {
            // Points 3 and 4 give pair 1, so word 16 with piGain[2] and piGain[3]. The value
            // argument is range-checked but not sent here, so piGain must already hold the new
            // gain. The point range 1..6 keeps the index within the array.
            const int pair = (point - 1) / 2;
            out.word = row.word + pair;
            out.payload = {Low8(piGain[2 * pair]), Low8(piGain[2 * pair + 1])};
        }
        return out;
    }

    if (!row.olderRange.Accepts(value))
        return std::nullopt;
    const std::optional<int64_t> n = Truncate(row.olderScale.Apply(value));
    if (!n)
        return std::nullopt;
    out.code = row.code;
    for (size_t i = 0; i < out.data.size(); ++i) out.data[i] = DataByte(row.bytes[i], *n, point);
    // Has to follow the loop, which writes all three bytes from the row; only the first one, 0x07,
    // is kept.
    if (row.rule == EncoderRule::PhaseOffset)
        PhaseOffsetBytes(*n, out.data);
    return out;
}
