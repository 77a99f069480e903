// Setting encoders: the frame each one puts on the line in each dialect, byte
// for byte with its checksum, and the values each one refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "support/hexbytes.h"
#include "support/recordingsink.h"

namespace {

// Drives the setting encoders of CMainFrame through a table of calls and compares the bytes that
// reach a recording sink with literal hex frames. A case picks the dialect by writing 0 or 1 to
// m_bCrcProtocol, runs one encoder on a fresh frame object, and then expects either one exact
// block or a refusal. The gain tests stand apart from the table because their newer frame depends
// on values stored in the frame object beforehand. The last test feeds the encoders that take a
// double with numbers no field can carry.
constexpr int kOlder = 0;
constexpr int kNewer = 1;

// The call is kept as a std::function so that encoders with different argument lists fit in one
// table. The expected text holds the whole frame, checksum included, so a change in scaling, byte
// order or checksum shows up as a mismatch in the same comparison.
struct EncoderCase {
    const char* name;
    int crcProtocol;
    std::function<int(CMainFrame&)> call;
    const char* expected;  // nullptr: refused, nothing on the line
};

class Encoders : public ::testing::TestWithParam<EncoderCase> {};

// The sink is attached and the dialect set before the call, since the encoder sends at once. A
// refusal has to meet two conditions, the result -1 and an empty sink: an encoder that returned -1
// after sending would fail here. A success means 0 and exactly one block.
TEST_P(Encoders, SendExactFrameOrRefuse) {
    const EncoderCase& c = GetParam();
    CMainFrame frame;
    RecordingSink sink;
    frame.SetTxSink(&sink);
    frame.m_bCrcProtocol = c.crcProtocol;
    const int result = c.call(frame);
    if (c.expected == nullptr) {
        EXPECT_EQ(result, -1);
        EXPECT_TRUE(sink.blocks.empty());
        // Leaves before the success checks, because HexBytes must not be handed the null pointer
        // that marks a refusal.
        return;
    }
    EXPECT_EQ(result, 0);
    // Has to be an ASSERT: with an empty sink, the index on the next line would read outside the
    // vector.
    ASSERT_EQ(sink.blocks.size(), 1u);
    EXPECT_EQ(sink.blocks[0], HexBytes(c.expected));
}

// Wraps one encoder call in a lambda without captures, so the table row shows just the call. A
// call with two arguments, such as SetCurrentPoint(5, 1), still counts as one macro argument
// because its comma stands inside parentheses. The macro is undefined again right after the table.
#define CALL(expr) [](CMainFrame& f) { return f.expr; }

// In the older frames the third byte is the complement of the second, the seventh is the low byte
// of the sum of the first six, and the eighth is the complement of the seventh. SetMaxSpeed(49)
// sends 49 + 1 = 50 = 0x32, and AA + 12 + ED + 02 + 32 + 00 ends in DD, followed by 22. Scales
// differ per setting: 48.0 volts goes out as 480 = 0x01E0 in the newer dialect and as 481 in the
// older, while 1600.0 amperes of line current is 6400 = 0x1900. Most limits come as pairs, one
// value accepted and its neighbour refused.
INSTANTIATE_TEST_SUITE_P(
    WorkedFramesAndLimits, Encoders,
    ::testing::Values(
        // Pole pairs: the worked frames, and the refusals just outside 3..48.
        EncoderCase{"PolePairs4Newer", kNewer, CALL(SetPolePairs(4)), "AA C6 14 14 04 00 C7 D9"},
        EncoderCase{"PolePairs4Older", kOlder, CALL(SetPolePairs(4)), "AA 12 ED 01 04 FC AA 55"},
        EncoderCase{"PolePairs2Newer", kNewer, CALL(SetPolePairs(2)), nullptr},
        EncoderCase{"PolePairs2Older", kOlder, CALL(SetPolePairs(2)), nullptr},
        EncoderCase{"PolePairs49Newer", kNewer, CALL(SetPolePairs(49)), nullptr},
        EncoderCase{"PolePairs49Older", kOlder, CALL(SetPolePairs(49)), nullptr},
        // Maximum speed: only the older dialect checks, on the value plus one.
        EncoderCase{"MaxSpeed48Newer", kNewer, CALL(SetMaxSpeed(48)), "AA C6 15 15 30 00 81 25"},
        EncoderCase{"MaxSpeed48Older", kOlder, CALL(SetMaxSpeed(48)), nullptr},
        EncoderCase{"MaxSpeed49Older", kOlder, CALL(SetMaxSpeed(49)), "AA 12 ED 02 32 00 DD 22"},
        EncoderCase{"MaxSpeed65000Newer", kNewer, CALL(SetMaxSpeed(65000)),
                    "AA C6 15 15 E8 FD 1A A4"},
        EncoderCase{"MaxSpeed65000Older", kOlder, CALL(SetMaxSpeed(65000)), nullptr},
        // Rated speed: different limits per dialect.
        EncoderCase{"RatedSpeed12000Newer", kNewer, CALL(SetRatedSpeed(12000)),
                    "AA C6 18 18 E0 2E CF 96"},
        EncoderCase{"RatedSpeed12001Newer", kNewer, CALL(SetRatedSpeed(12001)), nullptr},
        EncoderCase{"RatedSpeed12001Older", kOlder, CALL(SetRatedSpeed(12001)),
                    "AA 12 ED 05 E2 2E BE 41"},
        // Phase offset: the three forms of the older frame around 256.
        EncoderCase{"PhaseOffset254Older", kOlder, CALL(SetPhaseOffset(254)),
                    "AA 0A F5 07 FF 55 04 FB"},
        EncoderCase{"PhaseOffset255Older", kOlder, CALL(SetPhaseOffset(255)),
                    "AA 0A F5 07 01 FF B0 4F"},
        EncoderCase{"PhaseOffset256Older", kOlder, CALL(SetPhaseOffset(256)),
                    "AA 0A F5 07 01 AA 5B A4"},
        EncoderCase{"PhaseOffset359Older", kOlder, CALL(SetPhaseOffset(359)),
                    "AA 0A F5 07 68 AA C2 3D"},
        EncoderCase{"PhaseOffset254Newer", kNewer, CALL(SetPhaseOffset(254)),
                    "AA C6 0C 0C EC 09 CF 78"},
        EncoderCase{"PhaseOffset360Older", kOlder, CALL(SetPhaseOffset(360)), nullptr},
        EncoderCase{"PhaseOffset360Newer", kNewer, CALL(SetPhaseOffset(360)), nullptr},
        // Inductances: the newer word goes out only when both bytes are at most 225.
        EncoderCase{"LdE200Newer", kNewer, CALL(SetLd(0xE200)), nullptr},
        EncoderCase{"LdE200Older", kOlder, CALL(SetLd(0xE200)), "AA 0B F4 07 00 E2 92 6D"},
        EncoderCase{"Ld225Newer", kNewer, CALL(SetLd(225)), "AA C6 12 12 E1 00 6D C0"},
        EncoderCase{"LqE1E1Newer", kNewer, CALL(SetLq(0xE1E1)), "AA C6 1B 1B E1 E1 7E 16"},
        EncoderCase{"LqE2E1Newer", kNewer, CALL(SetLq(0xE1E2)), nullptr},
        // Current points: a percentage as a rounded ratio of 128, in both dialects.
        EncoderCase{"CurrentPoint5Older", kOlder, CALL(SetCurrentPoint(5, 1)),
                    "AA 0E F1 01 06 F9 A9 56"},
        EncoderCase{"CurrentPoint100Newer", kNewer, CALL(SetCurrentPoint(100, 4)),
                    "AA 0E F1 04 80 7F AC 53"},
        EncoderCase{"CurrentPoint4", kOlder, CALL(SetCurrentPoint(4, 1)), nullptr},
        EncoderCase{"CurrentPointWhich5", kOlder, CALL(SetCurrentPoint(50, 5)), nullptr},
        // Maximum line current: a real number, checked before and after the + 1.
        EncoderCase{"MaxLineCurr1600Newer", kNewer, CALL(SetMaxLineCurr(1600.0)),
                    "AA C6 19 19 00 19 97 BC"},
        EncoderCase{"MaxLineCurr1600Older", kOlder, CALL(SetMaxLineCurr(1600.0)), nullptr},
        EncoderCase{"MaxLineCurr1599_75Older", kOlder, CALL(SetMaxLineCurr(1599.75)),
                    "AA 12 ED 1B 00 D9 9D 62"},
        EncoderCase{"MaxLineCurr10Older", kOlder, CALL(SetMaxLineCurr(10.0)),
                    "AA 12 ED 1B 29 C0 AD 52"},
        EncoderCase{"MaxLineCurr0_75Newer", kNewer, CALL(SetMaxLineCurr(0.75)), nullptr},
        EncoderCase{"MaxPhaseCurr130Newer", kNewer, CALL(SetMaxPhaseCurr(130.0)),
                    "AA C6 2D 2D 08 02 9F 89"},
        EncoderCase{"MaxPhaseCurr130Older", kOlder, CALL(SetMaxPhaseCurr(130.0)),
                    "AA 12 ED 1A 09 C2 8E 71"},
        EncoderCase{"RatedVoltage48Newer", kNewer, CALL(SetRatedVoltage(48.0)),
                    "AA C6 17 17 E0 01 BD 5D"},
        EncoderCase{"RatedVoltage48Older", kOlder, CALL(SetRatedVoltage(48.0)),
                    "AA 12 ED 04 E1 01 8F 70"},
        EncoderCase{"LowVolProtect42_5Newer", kNewer, CALL(SetLowVolProtect(42.5)),
                    "AA C6 1F 1F A9 01 09 6F"},
        EncoderCase{"LowVolProtect42_5Older", kOlder, CALL(SetLowVolProtect(42.5)),
                    "AA 12 ED 0C AA 01 60 9F"},
        EncoderCase{"AccStep224_9Newer", kNewer, CALL(SetAccStep(224.9)),
                    "AA C6 2F 2F E0 00 F0 30"},
        EncoderCase{"AccStep224_9Older", kOlder, CALL(SetAccStep(224.9)),
                    "AA 12 ED 1C E0 88 2D D2"},
        EncoderCase{"AccStep225", kNewer, CALL(SetAccStep(225.0)), nullptr},
        // Encoders without a word send their ShortFrame on a newer controller too.
        EncoderCase{"HighThrottle72Newer", kNewer, CALL(SetHighThrottle(72)),
                    "AA 12 ED 15 49 B6 BD 42"},
        EncoderCase{"SpeedPulse10Newer", kNewer, CALL(SetSpeedPulse(10)),
                    "AA 12 ED 10 0A F0 B3 4C"},
        EncoderCase{"SpeedSki999Newer", kNewer, CALL(SetSpeedSki(999)), "AA 12 ED 13 E8 83 27 D8"},
        EncoderCase{"SpeedSkpNewer", kNewer, CALL(SetSpeedSkp(1, 0x1234)),
                    "AA 08 F7 01 34 12 F0 0F"},
        EncoderCase{"Gear2Newer", kNewer, CALL(SetGear(2)), "AA 0D F2 03 44 5F 4F B0"},
        EncoderCase{"EcoAccRatio3Newer", kNewer, CALL(SetEcoAccRatio(3)),
                    "AA 0B F4 01 04 FC AA 55"},
        EncoderCase{"IsMinCoeffMinus100Point19", kNewer, CALL(SetIsMinCoeffPoint(-100, 19)),
                    "AA 10 EF 13 9C 63 BB 44"},
        EncoderCase{"IsMinCoeffPoint20", kNewer, CALL(SetIsMinCoeffPoint(0, 20)), nullptr},
        EncoderCase{"RpmPoint256", kOlder, CALL(SetRpmPoint(256, 1)), nullptr},
        // Words with the value scaled apart from the older frame.
        EncoderCase{"TempCoeff300Older", kOlder, CALL(SetTempCoeff(300)),
                    "AA 03 FC 03 B1 04 61 9E"},
        EncoderCase{"TempCoeff300Newer", kNewer, CALL(SetTempCoeff(300)),
                    "AA C6 66 66 2C 01 A3 7A"},
        EncoderCase{"CanComm2Older", kOlder, CALL(SetCanComm(2)), "AA 09 F6 03 64 2F 3F C0"},
        EncoderCase{"CanComm2Newer", kNewer, CALL(SetCanComm(2)), "AA C6 86 86 02 00 49 2C"},
        EncoderCase{"FunctionWordNewer", kNewer, CALL(SetFunctionWord(0x0101)),
                    "AA C6 7C 7C 01 01 98 F5"},
        EncoderCase{"FunctionWordOlder", kOlder, CALL(SetFunctionWord(0x0101)),
                    "AA 11 EE 05 01 01 B0 4F"}),
    [](const ::testing::TestParamInfo<EncoderCase>& info) { return std::string(info.param.name); });

#undef CALL

// On the newer dialect a gain's word carries the stored pair it belongs to,
// not the value passed; the older dialect sends the value with its number.
TEST(PiGain, NewerSendsStoredPairOlderSendsValue) {
    // Gain 3 is the first of the second pair, so the newer frame goes to address 0x10 with the
    // stored 30 and 40 as 1E 28. The older frame carries the passed 30 as 1E, followed by its
    // complement E1. Both dialects share one frame object and one sink, which makes the order of
    // the two blocks part of the expectation.
    CMainFrame frame;
    RecordingSink sink;
    frame.SetTxSink(&sink);
    frame.m_anPiGain = {10, 20, 30, 40, 50, 60};
    frame.m_bCrcProtocol = kNewer;
    EXPECT_EQ(frame.SetPiGain(30, 3), 0);
    frame.m_bCrcProtocol = kOlder;
    EXPECT_EQ(frame.SetPiGain(30, 3), 0);
    // Both refusals run in the older dialect: 252 is too large a gain, and 7 lies past the six
    // gain numbers. The block count checked below also shows that neither of them sent anything.
    EXPECT_EQ(frame.SetPiGain(252, 3), -1);
    EXPECT_EQ(frame.SetPiGain(30, 7), -1);
    ASSERT_EQ(sink.blocks.size(), 2u);
    EXPECT_EQ(sink.blocks[0], HexBytes("AA C6 10 10 1E 28 8C 56"));
    EXPECT_EQ(sink.blocks[1], HexBytes("AA 12 ED 1F 1E E1 C7 38"));
}

// Passes 100, a value found in none of the stored gains, so a frame that carried the argument
// instead of the stored pair would fail. The dialect is not set here; the expected layout is the
// newer one, so the test relies on a new CMainFrame starting in that dialect.
TEST(PiGain, EachPairHasItsWord) {
    CMainFrame frame;
    RecordingSink sink;
    frame.SetTxSink(&sink);
    frame.m_anPiGain = {1, 2, 3, 4, 5, 6};
    for (int which = 1; which <= 6; ++which) frame.SetPiGain(100, which);
    ASSERT_EQ(sink.blocks.size(), 6u);
    for (int which = 1; which <= 6; ++which) {
        const std::vector<uint8_t>& f = sink.blocks[which - 1];
        // Integer division puts gains 1 and 2 in pair 0, 3 and 4 in pair 1, 5 and 6 in pair 2. For
        // gain 6 that gives address 15 + 2 = 17 and the stored values 5 and 6; gain 5 must produce
        // the same two values.
        const int pair = (which - 1) / 2;
        EXPECT_EQ(f[2], 15 + pair) << which;
        EXPECT_EQ(f[4], 2 * pair + 1) << which;
        EXPECT_EQ(f[5], 2 * pair + 2) << which;
    }
}

// A real that no field can hold is refused whole, in both dialects, and never
// reaches a conversion to an integer.
TEST(RealEncoders, RefuseValuesNoFieldHolds) {
    // The lambdas give the five member functions one common signature, and the name beside each
    // goes into the failure message, since the nested loops below would otherwise not tell which
    // encoder failed.
    const std::vector<std::pair<const char*, std::function<int(CMainFrame&, double)>>> encoders = {
        {"SetRatedVoltage", [](CMainFrame& f, double v) { return f.SetRatedVoltage(v); }},
        {"SetLowVolProtect", [](CMainFrame& f, double v) { return f.SetLowVolProtect(v); }},
        {"SetMaxPhaseCurr", [](CMainFrame& f, double v) { return f.SetMaxPhaseCurr(v); }},
        {"SetMaxLineCurr", [](CMainFrame& f, double v) { return f.SetMaxLineCurr(v); }},
        {"SetAccStep", [](CMainFrame& f, double v) { return f.SetAccStep(v); }},
    };
    // These values slip past different kinds of check. A large magnitude overflows an int once
    // converted, which is undefined behaviour in C++. An unscaled -0.5 would truncate to 0 and
    // lose its sign. NaN makes both v < low and v > high false, so a test written only as those
    // two comparisons lets it through.
    const double bad[] = {1e12,
                          -1e12,
                          -0.5,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (const auto& [name, call] : encoders) {
        for (int dialect : {kOlder, kNewer}) {
            for (double v : bad) {
                // A new frame and sink for each combination keep a block sent by one value from
                // being counted against the next.
                CMainFrame frame;
                RecordingSink sink;
                frame.SetTxSink(&sink);
                frame.m_bCrcProtocol = dialect;
                EXPECT_EQ(call(frame, v), -1) << name << " " << v << " dialect " << dialect;
                EXPECT_TRUE(sink.blocks.empty()) << name << " " << v << " dialect " << dialect;
            }
        }
    }
}

}  // namespace
