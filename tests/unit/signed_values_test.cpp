// Signed values of both dialects at -1, 0, the largest positive value and the
// sign boundary, beside the values each dialect reads unsigned; and the older
// controller temperature, which turns negative above 200, not at its sign bit.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "support/fieldreader.h"

namespace {

using namespace fieldreader;

// The raw 16-bit patterns that the word rows send, in an order their expected texts must follow:
// read signed they are -1, 0, 32767 and -32768, read unsigned 65535, 0, 32767 and 32768. Only the
// first and last tell the two readings apart.
constexpr std::array<int, 4> kWordEdges = {0xFFFF, 0, 0x7FFF, 0x8000};
// For one byte the same places read -1, 0, 127 and -128 signed, or 255, 0, 127 and 128 unsigned.
constexpr std::array<int, 4> kByteEdges = {0xFF, 0, 0x7F, 0x80};

// One row ties fields to the wire: frames turns a raw pattern into bytes, a Rig decodes them, and
// read renders the touched fields as one text with spaces between. Comparing texts lets integers,
// fractions and strings with units share a table. values and expected are matched by index, so
// reordering one means reordering the other.
struct SignedCase {
    const char* what;
    std::function<Bytes(int)> frames;  // what the controller sends for a value
    Reader read;
    std::array<int, 4> values;
    std::array<const char*, 4> expected;  // one per value
};

// The checks are EXPECT, so a wrong value does not hide the results of the values and rows after
// it.
void Check(const SignedCase& c) {
    for (size_t i = 0; i < c.values.size(); ++i) {
        // Built anew for each value, so a field the frames fail to write cannot pass on what an
        // earlier value left in it.
        Rig rig;
        rig.Feed(c.frames(c.values[i]));
        EXPECT_EQ(c.read(rig.view.m_ctrl, rig.frame), c.expected[i])
            << c.what << " at 0x" << std::hex << c.values[i];
    }
}

// The cast keeps 0x8000 as it is, so the sign in an expected text can come only from the decoding.
Bytes Word(int word, int value) {
    return Carrying(word, static_cast<uint16_t>(value));
}

// Words 136..159 all holding `value` in both bytes, sent twice so every
// coefficient block decodes its byte positions from words already received.
Bytes CoefficientRuns(int byte) {
    // Multiplying by 0x0101 copies the byte into both halves: 0x80 becomes 0x8080. A point gets
    // the same byte whichever half it is read from. The argument must stay within 0..255, or one
    // half would carry into the other.
    const auto v = static_cast<uint16_t>(byte * 0x0101);
    const Bytes once = Concat({Filled(136, v), Filled(142, v), Filled(148, v), Filled(154, v)});
    return Concat({once, once});
}

// A macro and not a constant, because the expected texts rely on the compiler joining adjacent
// literals: "-1 -1" GBK_DEGREES is one const char*.
#define GBK_DEGREES "\xA1\xE6"

// Fields read from one word may scale it differently, so the expected numbers show the scale as
// well as the sign. The line current is a quarter of the word: 32767 gives 8191.75, while its
// channel keeps 32767. The commanded current is a sixteenth: 32767 gives 2047.9375, printed as
// 2047.94. The output current texts use the same sixteenth with one decimal, so -1 reads -0.1A.
TEST(SignedValues, NewerDialectWordsAndBytes) {
    // The last row passes CoefficientRuns itself, as its signature already fits frames.
    const SignedCase cases[] = {
        {"words 196..200",
         [](int v) { return Filled(196, static_cast<uint16_t>(v)); },
         READ(s.m_nEditlearnvql, s.m_nEditlearnvqh, s.m_nEditmaxparkdd, s.m_nEditisinopenstart,
              s.m_nEditthrottlesurgeprotect),
         kWordEdges,
         {"-1 -1 -1 -1 -1", "0 0 0 0 0", "32767 32767 32767 32767 32767",
          "-32768 -32768 -32768 -32768 -32768"}},
        {"REAccCoeff",
         [](int v) { return Word(207, v); },
         READ(s.m_nEditreisinacc),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"AccStep",
         [](int v) { return Word(47, v); },
         READ(s.m_dMaxweakangle, Prod(57)),
         kWordEdges,
         {"-1 -1", "0 0", "32767 32767", "-32768 -32768"}},
        {"controller temperature",
         [](int v) { return Word(219, v); },
         READ(s.m_nControllerTemp, s.m_strFocTemp),
         kWordEdges,
         {"-1 -1" GBK_DEGREES, "0 0" GBK_DEGREES, "32767 32767" GBK_DEGREES,
          "-32768 -32768" GBK_DEGREES}},
        {"output id",
         [](int v) { return Word(230, v); },
         READ(Channel(s, 18), s.m_strIdOut),
         kWordEdges,
         {"-1 -0.1A", "0 0.0A", "32767 2047.9A", "-32768 -2048.0A"}},
        {"output iq",
         [](int v) { return Word(231, v); },
         READ(Channel(s, 19), s.m_strIqOut),
         kWordEdges,
         {"-1 -0.1A", "0 0.0A", "32767 2047.9A", "-32768 -2048.0A"}},
        {"line current",
         [](int v) { return Word(234, v); },
         READ(s.m_fLineCurrent, Channel(s, 4)),
         kWordEdges,
         {"-0.25 -1", "0 0", "8191.75 32767", "-8192 -32768"}},
        {"input id",
         [](int v) { return Word(235, v); },
         READ(Channel(s, 16)),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"input iq",
         [](int v) { return Word(236, v); },
         READ(Channel(s, 17)),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"throttle",
         [](int v) { return Word(237, v); },
         READ(s.m_nThrottle, Channel(s, 6)),
         kWordEdges,
         {"-1 -1", "0 0", "32767 32767", "-32768 -32768"}},
        {"phase sample 1",
         [](int v) { return Word(238, v); },
         READ(Channel(s, 14)),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"phase sample 2",
         [](int v) { return Word(239, v); },
         READ(Channel(s, 15)),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"commanded current",
         [](int v) { return Word(243, v); },
         READ(s.m_dIsCommand, Channel(s, 20)),
         kWordEdges,
         {"-0.0625 -1", "0 0", "2047.94 32767", "-2048 -32768"}},
        {"motor temperature",
         [](int v) { return Word(244, v); },
         READ(s.m_nMotorTemp),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"zero points",
         [](int v) { return Filled(250, static_cast<uint16_t>(v)); },
         READ(s.m_nZeroPhaseA, s.m_nZeroPhaseC),
         kWordEdges,
         {"-1 -1", "0 0", "32767 32767", "-32768 -32768"}},
        // The negative-current points are signed bytes, the limit points beside them are not.
        {"coefficient runs",
         CoefficientRuns,
         READ(s.m_anIsmincoeff[1], s.m_anIsmincoeff[6], s.m_anIsmincoeff[12], s.m_anIsmincoeff[18],
              s.m_anNrpm[1], s.m_anNrpm[18]),
         kByteEdges,
         {"-1 -1 -1 -1 255 255", "0 0 0 0 0 0", "127 127 127 127 127 127",
          "-128 -128 -128 -128 128 128"}},
    };
    for (const SignedCase& c : cases) Check(c);
}

Bytes Pair(int type, int n, int v) {
    return Legacy(type, n, 2, v);
}
Bytes Byte(int type, int n, int v) {
    return Legacy(type, n, 1, v);
}
// One frame with the same value at two places: a byte (width 1) or a pair
// high byte first (width 2).
Bytes Twice(int type, int width, int n1, int n2, int v) {
    std::array<uint8_t, 12> data{};
    // Places are numbered from 2, so place n is data[n - 2]. A pair may start at 2..12 and a byte
    // sit at 2..13; anything else would fall outside the twelve bytes.
    for (int n : {n1, n2}) {
        if (width == 2)
            data[static_cast<size_t>(n - 2)] = static_cast<uint8_t>(v >> 8);
        // The low byte lands at n - 2 for a single byte and at n - 1 for a pair, just after its
        // high byte: place 13 with width 1 gives index 11, the last, and place 6 with width 2
        // fills indexes 4 and 5.
        data[static_cast<size_t>(n - 3 + width)] = static_cast<uint8_t>(v);
    }
    return MakeLegacyFrame(type, data);
}

// Signedness cannot be carried over from the newer table: throttle, zero points and AccStep turn
// 0xFFFF into 65535 here but into -1 there. Phase sample 1 is also scaled: its signed high byte
// counts 4096 and its low byte 16, so 0xFFFF gives -4096 + 4080 = -16 and 0x7FFF gives 520192 +
// 4080 = 524272.
TEST(SignedValues, OlderDialectPairsAndBytes) {
    // The negative-current rows use Twice to reach the first and last point of a block in one
    // frame: places 2 and 13 of type 22 hold points 1 and 12, places 2 and 7 of type 23 hold
    // points 13 and 18.
    const SignedCase cases[] = {
        {"speed",
         [](int v) { return Pair(0, 6, v); },
         READ(s.m_nSpeed, f.m_nLiveSpeed, Channel(s, 0)),
         kWordEdges,
         {"-1 -1 -1", "0 0 0", "32767 32767 32767", "-32768 -32768 -32768"}},
        {"output iq and its angle",
         [](int v) { return Pair(0, 10, v); },
         READ(Channel(s, 19), Channel(s, 12)),
         kWordEdges,
         {"-1 -1", "0 0", "32767 50133", "-32768 -50135"}},
        {"output id",
         [](int v) { return Pair(0, 12, v); },
         READ(Channel(s, 18), s.m_strIdOut),
         kWordEdges,
         {"-1 -0.1A", "0 0.0A", "32767 2047.9A", "-32768 -2048.0A"}},
        {"line current",
         [](int v) { return Pair(1, 4, v); },
         READ(s.m_fLineCurrent, Channel(s, 4)),
         kWordEdges,
         {"-0.25 -1", "0 0", "8191.75 32767", "-8192 -32768"}},
        {"input iq",
         [](int v) { return Pair(1, 8, v); },
         READ(Channel(s, 17)),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"input id",
         [](int v) { return Pair(1, 10, v); },
         READ(Channel(s, 16)),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"throttle, unsigned here",
         [](int v) { return Pair(1, 12, v); },
         READ(s.m_nThrottle, Channel(s, 6)),
         kWordEdges,
         {"65535 65535", "0 0", "32767 32767", "32768 32768"}},
        {"phase sample 1 from b5 signed and b6",
         [](int v) { return Pair(2, 5, v); },
         READ(Channel(s, 14)),
         kWordEdges,
         {"-16", "0", "524272", "-524288"}},
        {"phase sample 2",
         [](int v) { return Pair(2, 7, v); },
         READ(Channel(s, 15)),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"commanded current",
         [](int v) { return Pair(2, 12, v); },
         READ(s.m_dIsCommand, Channel(s, 20)),
         kWordEdges,
         {"-0.0625 -1", "0 0", "2047.94 32767", "-2048 -32768"}},
        {"zero points, unsigned here",
         [](int v) { return Twice(3, 2, 2, 4, v); },
         READ(s.m_nZeroPhaseA, s.m_nZeroPhaseC),
         kWordEdges,
         {"65535 65535", "0 0", "32767 32767", "32768 32768"}},
        {"battery voltage reading",
         [](int v) { return Pair(4, 12, v); },
         READ(s.m_fLinevol),
         kWordEdges,
         {"-1", "0", "32767", "-32768"}},
        {"rated and maximum speed",
         [](int v) { return Twice(9, 2, 4, 6, v); },
         READ(s.m_nRpm, Prod(2), s.m_nMaxrpm, Prod(3)),
         kWordEdges,
         {"-1 -1 -1 -1", "0 0 0 0", "32767 32767 32767 32767", "-32768 -32768 -32768 -32768"}},
        {"AccStep, unsigned here",
         [](int v) { return Pair(9, 10, v); },
         READ(s.m_dMaxweakangle, Prod(57)),
         kWordEdges,
         {"65535 65535", "0 0", "32767 32767", "32768 32768"}},
        // A tenth of a degree cut toward zero: -1 reads 0, not -1.
        {"phase offset",
         [](int v) { return Pair(12, 2, v); },
         READ(s.m_nPhaseOffset, Prod(19)),
         kWordEdges,
         {"0 0", "0 0", "3276 3276", "-3276 -3276"}},
        {"run time",
         [](int v) { return Pair(12, 11, v); },
         READ(s.m_strRunTime),
         kWordEdges,
         {"-1us", "0us", "32767us", "-32768us"}},
        {"reverse speed",
         [](int v) { return Pair(13, 12, v); },
         READ(s.m_nBackspeed, Prod(4)),
         kWordEdges,
         {"-1 -1", "0 0", "32767 32767", "-32768 -32768"}},
        {"low speed",
         [](int v) { return Pair(14, 12, v); },
         READ(s.m_nLowspeed, Prod(51)),
         kWordEdges,
         {"-1 -1", "0 0", "32767 32767", "-32768 -32768"}},
        {"negative-current points 500..6000 rpm",
         [](int v) { return Twice(22, 1, 2, 13, v); },
         READ(s.m_anIsmincoeff[1], s.m_anIsmincoeff[12]),
         kByteEdges,
         {"-1 -1", "0 0", "127 127", "-128 -128"}},
        {"negative-current points 6500..9000 rpm",
         [](int v) { return Twice(23, 1, 2, 7, v); },
         READ(s.m_anIsmincoeff[13], s.m_anIsmincoeff[18]),
         kByteEdges,
         {"-1 -1", "0 0", "127 127", "-128 -128"}},
    };
    for (const SignedCase& c : cases) Check(c);
}

// The older controller temperature reads negative from 201 on (minus 256);
// the motor temperature of type 13 is a plain byte.
TEST(SignedValues, OlderTemperaturesTurnNegativeAboveTwoHundred) {
    // kByteEdges would miss the turn, so these rows bring their own values: 200 is the last kept
    // as it is and 201 the first to turn, 201 - 256 = -55. The text must turn together with the
    // number. The motor row sends the same bytes to show that the rule does not reach it: 201
    // stays 201.
    const SignedCase cases[] = {
        {"controller temperature",
         [](int v) { return Byte(4, 4, v); },
         READ(s.m_nControllerTemp, s.m_strFocTemp),
         {200, 201, 255, 0},
         {"200 200" GBK_DEGREES, "-55 -55" GBK_DEGREES, "-1 -1" GBK_DEGREES, "0 0" GBK_DEGREES}},
        {"motor temperature",
         [](int v) { return Byte(13, 2, v); },
         READ(s.m_nMotorTemp),
         {200, 201, 255, 0},
         {"200", "201", "255", "0"}},
    };
    for (const SignedCase& c : cases) Check(c);
}

}  // namespace
