#pragma once
// The encoders of the controller settings that the older dialect knows as
// commands of their own, as one table: a row per encoder says which values it
// accepts in each dialect, how it scales them, which parameter word the newer
// dialect writes and how the older dialect's ShortFrame carries the value.
// EncodeCommand is the one piece of code that reads the rows; the main frame
// puts what it returns into its build buffers and sends it.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

// One per encoder, in table order.
enum class Encoder : uint8_t {
    EcoAccRatio,
    SpeedSkp,
    Ld,
    Lq,
    TorqueCoeff,
    Morse,
    Park,
    Pc13,
    An,
    Lm,
    Gear,
    CanComm,
    CapCoeff,
    TempCoeff,
    PhaseOffset,
    TempDetect,
    PolePairs,
    MotorDir,
    MaxSpeed,
    LowSpeed,
    MidSpeed,
    BackSpeed,
    RatedPower,
    RatedVoltage,
    RatedSpeed,
    Brake,
    LowVolProtect,
    Cap0Coeff,
    Cap100Coeff,
    SpeedSki,
    LowThrottle,
    HighThrottle,
    Follow,
    ThrottleRsp,
    SpeedPulse,
    RpmPoint,
    IsMinCoeffPoint,
    CurrentPoint,
    PiGain,
    StopBackCurr,
    BackThrottleZero,
    CurveSample,
    MaxBackCurr,
    MaxPhaseCurr,
    MaxLineCurr,
    BattInnerRes,
    AccStep,
    DecStep,
    SpeedAnalog,
    FunctionWord,
    Count
};

// value · mul / div + add, in double precision.
struct EncoderScale {
    double mul = 1;
    double div = 1;
    double add = 0;
    double Apply(double value) const { return value * mul / div + add; }
};

// The values an encoder takes: t = value · mul + add must lie in lo..hi.
// `whole` reads the limits as those of the integer t truncates to, so a
// fraction above hi still counts (trunc(t) in lo..hi) while a
// value below lo never does, not even one that truncates onto lo.
struct EncoderRange {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    double mul = 1;
    double add = 0;
    bool whole = false;
    bool Accepts(double value) const;
};

// Where one data byte (3, 4 or 5) of the older dialect's ShortFrame comes
// from; n is the row's scaled older-dialect value, k the rule's constant.
enum class ByteFrom : uint8_t {
    Const,         // k
    Low,           // low byte of n + k
    High,          // high byte of n, with the bits of k set
    Complement,    // complement of the low byte of n + k
    Negate,        // two's complement of n
    SubtractFrom,  // k − n
    Point,         // the point (or which) argument + k
};

struct ByteRule {
    ByteFrom from = ByteFrom::Const;
    uint8_t k = 0;
};

// What a row cannot say as data.
enum class EncoderRule : uint8_t {
    None,
    PhaseOffset,      // bytes 4 and 5 depend on where a + 1 stands against 256
    PiGainPair,       // the word carries two stored gains, not the value
    InductanceGuard,  // the word goes out only when both its bytes are at most 225
};

constexpr int kNoWord = -1;

struct EncoderRow {
    Encoder id;
    // Newer dialect: the word written (kNoWord: the ShortFrame goes out in
    // both dialects), the word's value and the values accepted.
    int word = kNoWord;
    EncoderScale wordScale{};
    EncoderRange newerRange{};
    // Older dialect: command code, data bytes 3 to 5, the value n the bytes
    // are made of, and the values accepted.
    uint8_t code = 0;
    std::array<ByteRule, 3> bytes{};
    EncoderScale olderScale{};
    EncoderRange olderRange{};
    // Both dialects: the value and the point (or which) argument.
    EncoderRange range{};
    EncoderRange pointRange{};
    EncoderRule rule = EncoderRule::None;
};

const EncoderRow& EncoderTableRow(Encoder id);

// What the main frame sends for one encoder call.
struct EncodedCommand {
    bool longFrame = false;
    int word = 0;                      // LongFrame: the word address
    std::array<uint8_t, 2> payload{};  // LongFrame: the word, low byte first
    uint8_t code = 0;                  // ShortFrame: command code
    std::array<uint8_t, 3> data{};     // ShortFrame: bytes 3 to 5
};

// How much of a number a frame carries: its width in bits and whether the
// controller reads it as two's complement.
struct FieldFit {
    int bits = 16;
    bool isSigned = false;
    // Tested in double precision, so NaN, infinities and numbers far beyond
    // any integer type are refused without being converted. An unsigned
    // field refuses every negative number, a negative zero too.
    bool Holds(double value) const;
};

// The number an encoder puts into its frame for `value` (before any byte is
// cut from it) and the place the frame has for it: the newer dialect's word,
// signed where the parameter word catalogue reads it so, or the older
// dialect's value bytes with the constant a low byte adds, unsigned unless
// the encoder takes negative values. Nothing where the bytes follow a rule of
// the encoder's own (the phase offset, a PI gain pair) or carry no value.
struct EncoderCarriage {
    double value = 0;
    FieldFit fit;
};
std::optional<EncoderCarriage> EncoderCarries(Encoder id, double value, bool crcProtocol);

// Whether EncodeCommand would send the value (its own ranges only).
bool EncoderAccepts(Encoder id, double value, int point, bool crcProtocol);

// Encodes one call in the dialect given; nothing when the value (or point) is
// refused. piGain are the six stored gains the PI gain words are made of.
// A real value is tested against its range in double precision before it is
// truncated, so NaN, infinities and huge values are refused, never converted.
std::optional<EncodedCommand> EncodeCommand(Encoder id, double value, int point, bool crcProtocol,
                                            const std::array<int, 6>& piGain);
