// Every accepted range of the setting encoders, at its bound and one past it,
// in each dialect. A frame is named by its bytes 1..5: on a newer controller
// the length code, the word address twice and the word low byte first; on an
// older one the command, its complement, the sub-command and the two data
// bytes. The checks around them are pinned by the encoder frame tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/mainfrm.h"
#include "support/hexbytes.h"
#include "support/recordingsink.h"

namespace {

// Pushes boundary values through the setting encoders of CMainFrame and looks at what reaches the
// transmit sink. One table holds encoders that send the same form to both controllers, the other
// those with a form for each dialect. Both go through Check, which builds a new frame and sink for
// a row, selects the dialect and makes the call. Acceptance means a result of 0 and exactly one
// block of eight bytes; refusal means -1 and an empty sink. Rows share no state, so their order
// does not matter.
constexpr int kOlder = 0;
// Goes unchanged into m_bCrcProtocol, where 0 and 1 select the dialect, so these two numbers are
// not free to change.
constexpr int kNewer = 1;

// One row: a call under one dialect and its expected outcome. The rows fill the members by
// position, so reordering the members means reordering every row.
struct BoundCase {
    // Printed with a failure, because the checks sit in one shared function and their source line
    // does not tell which row failed.
    const char* name;
    int crcProtocol;
    // Holds the call back until Check has a frame with its sink and dialect in place, and passes
    // on the encoder's own result.
    std::function<int(CMainFrame&)> call;
    const char* sent;  // bytes 1..5 of the frame; nullptr: refused, nothing sent
};

// A failed ASSERT in here returns from Check alone, so the table loop still goes on to the next
// row.
void Check(const BoundCase& c) {
    // New for each row, so neither a setting nor a block left by an earlier call can influence
    // this one.
    CMainFrame frame;
    RecordingSink line;
    // Connected before the call because the encoder transmits during it; no later step here would
    // send a queued frame.
    frame.SetTxSink(&line);
    // Must be set before the call, since both the accepted range and the layout of the frame can
    // depend on it.
    frame.m_bCrcProtocol = c.crcProtocol;
    const int result = c.call(frame);
    if (c.sent == nullptr) {
        EXPECT_EQ(result, -1) << c.name;
        // A result of -1 is not enough: an encoder that sent first and checked its range
        // afterwards would pass the line above and fail here.
        EXPECT_TRUE(line.blocks.empty()) << c.name;
        return;
    }
    EXPECT_EQ(result, 0) << c.name;
    // Asserted because blocks[0] is read next. The exact count also catches a frame that is sent
    // twice or once in each dialect.
    ASSERT_EQ(line.blocks.size(), 1u) << c.name;
    const std::vector<uint8_t>& f = line.blocks[0];
    // Guards the iterators below, which need at least six bytes; eight is the length in both
    // dialects.
    ASSERT_EQ(f.size(), 8u) << c.name;
    // The end iterator is exclusive, so this takes bytes 1 to 5 and leaves out byte 0 and the last
    // two. Pole pairs 3 on a newer controller give C6 14 14 03 00: hex 14 is word 20, written
    // twice, and 03 00 is the value, low byte first. On an older one they give 12 ED 01 03 FD,
    // where ED is the complement of 12 and FD that of 03.
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 1, f.begin() + 6), HexBytes(c.sent)) << c.name;
}

// Turns CALL(SetAn(16)) into a lambda that returns f.SetAn(16), so encoders with different
// parameters fit one table. The text is pasted after "f.", so it has to be a member call. Commas
// are harmless inside the call's own parentheses, as in SetRpmPoint(255, 19): the preprocessor
// does not split there.
#define CALL(expr) [](CMainFrame& f) { return f.expr; }

// Ranges that hold in both dialects, on encoders that send their short frame
// to either controller.
const BoundCase kShortFrameOnly[] = {
    {"AN 0", kOlder, CALL(SetAn(0)), "0F F0 07 01 5F"},
    {"AN -1", kOlder, CALL(SetAn(-1)), nullptr},
    {"AN 16", kNewer, CALL(SetAn(16)), "0F F0 07 11 5F"},
    {"AN 17", kNewer, CALL(SetAn(17)), nullptr},
    {"LM 0", kNewer, CALL(SetLm(0)), "0F F0 0A 01 5F"},
    {"LM -1", kNewer, CALL(SetLm(-1)), nullptr},
    {"LM 81", kOlder, CALL(SetLm(81)), "0F F0 0A 52 5F"},
    {"LM 82", kOlder, CALL(SetLm(82)), nullptr},
    {"SpeedSKI 0", kOlder, CALL(SetSpeedSki(0)), "12 ED 13 01 80"},
    {"SpeedSKI -1", kNewer, CALL(SetSpeedSki(-1)), nullptr},
    {"SpeedSKI 1000", kOlder, CALL(SetSpeedSki(1000)), nullptr},
    {"LowThrottle 0", kNewer, CALL(SetLowThrottle(0)), "12 ED 14 01 FE"},
    {"LowThrottle -1", kOlder, CALL(SetLowThrottle(-1)), nullptr},
    {"LowThrottle 40", kOlder, CALL(SetLowThrottle(40)), "12 ED 14 29 D6"},
    {"LowThrottle 41", kNewer, CALL(SetLowThrottle(41)), nullptr},
    {"HighThrottle 50", kOlder, CALL(SetHighThrottle(50)), "12 ED 15 33 CC"},
    {"HighThrottle 49", kNewer, CALL(SetHighThrottle(49)), nullptr},
    {"HighThrottle 100", kNewer, CALL(SetHighThrottle(100)), "12 ED 15 65 9A"},
    {"HighThrottle 101", kOlder, CALL(SetHighThrottle(101)), nullptr},
    {"RpmPoint 0 at point 1", kOlder, CALL(SetRpmPoint(0, 1)), "0C F3 01 00 FF"},
    {"RpmPoint -1", kOlder, CALL(SetRpmPoint(-1, 1)), nullptr},
    {"RpmPoint 255 at point 19", kNewer, CALL(SetRpmPoint(255, 19)), "0C F3 13 FF 00"},
    {"RpmPoint 256", kNewer, CALL(SetRpmPoint(256, 19)), nullptr},
    {"RpmPoint at point 0", kOlder, CALL(SetRpmPoint(10, 0)), nullptr},
    {"RpmPoint at point 20", kOlder, CALL(SetRpmPoint(10, 20)), nullptr},
    {"IsMinCoeff 5", kOlder, CALL(SetIsMinCoeffPoint(5, 1)), "10 EF 01 05 FA"},
    {"IsMinCoeff 6", kOlder, CALL(SetIsMinCoeffPoint(6, 1)), nullptr},
    {"IsMinCoeff -100", kOlder, CALL(SetIsMinCoeffPoint(-100, 1)), "10 EF 01 9C 63"},
    {"IsMinCoeff -101", kNewer, CALL(SetIsMinCoeffPoint(-101, 1)), nullptr},
    {"IsMinCoeff at point 0", kOlder, CALL(SetIsMinCoeffPoint(0, 0)), nullptr},
    // A percentage as a ratio of 128: 5 % is 6.4 + 0.5 cut to 6, 100 % is 128.
    {"CurrentPoint 5", kNewer, CALL(SetCurrentPoint(5, 1)), "0E F1 01 06 F9"},
    {"CurrentPoint 4", kNewer, CALL(SetCurrentPoint(4, 1)), nullptr},
    {"CurrentPoint 100", kOlder, CALL(SetCurrentPoint(100, 1)), "0E F1 01 80 7F"},
    {"CurrentPoint 101", kOlder, CALL(SetCurrentPoint(101, 1)), nullptr},
    {"CurrentPoint 57 rounds up", kOlder, CALL(SetCurrentPoint(57, 1)), "0E F1 01 49 B6"},
    {"CurrentPoint which 1", kOlder, CALL(SetCurrentPoint(50, 1)), "0E F1 01 40 BF"},
    {"CurrentPoint which 0", kOlder, CALL(SetCurrentPoint(50, 0)), nullptr},
    {"CurrentPoint which 4", kOlder, CALL(SetCurrentPoint(50, 4)), "0E F1 04 40 BF"},
    {"CurrentPoint which 5", kNewer, CALL(SetCurrentPoint(50, 5)), nullptr},
};

// Encoders that write a word on a newer controller: each dialect's range.
const BoundCase kWordOrShortFrame[] = {
    // Pole pairs 3..48 in both.
    {"PolePairs 3 newer", kNewer, CALL(SetPolePairs(3)), "C6 14 14 03 00"},
    {"PolePairs 3 older", kOlder, CALL(SetPolePairs(3)), "12 ED 01 03 FD"},
    {"PolePairs 48 newer", kNewer, CALL(SetPolePairs(48)), "C6 14 14 30 00"},
    {"PolePairs 48 older", kOlder, CALL(SetPolePairs(48)), "12 ED 01 30 D0"},
    // Phase offset 0..359 degrees in both.
    {"PhaseOffset 0 newer", kNewer, CALL(SetPhaseOffset(0)), "C6 0C 0C 00 00"},
    {"PhaseOffset 0 older", kOlder, CALL(SetPhaseOffset(0)), "0A F5 07 01 55"},
    {"PhaseOffset -1 newer", kNewer, CALL(SetPhaseOffset(-1)), nullptr},
    {"PhaseOffset -1 older", kOlder, CALL(SetPhaseOffset(-1)), nullptr},
    {"PhaseOffset 359 newer", kNewer, CALL(SetPhaseOffset(359)), "C6 0C 0C 06 0E"},
    // Maximum speed: older a + 1 in 50..65000.
    {"MaxSpeed 64999 older", kOlder, CALL(SetMaxSpeed(64999)), "12 ED 02 E8 FD"},
    // Low speed: older a + 1 in 257..65000; the newer dialect takes any value.
    {"LowSpeed 256 older", kOlder, CALL(SetLowSpeed(256)), "11 EE 02 01 01"},
    {"LowSpeed 255 older", kOlder, CALL(SetLowSpeed(255)), nullptr},
    {"LowSpeed 255 newer", kNewer, CALL(SetLowSpeed(255)), "C6 28 28 FF 00"},
    {"LowSpeed 64999 older", kOlder, CALL(SetLowSpeed(64999)), "11 EE 02 E8 FD"},
    {"LowSpeed 65000 older", kOlder, CALL(SetLowSpeed(65000)), nullptr},
    // Middle speed: older a in 256..65000.
    {"MidSpeed 256 older", kOlder, CALL(SetMidSpeed(256)), "11 EE 06 00 01"},
    {"MidSpeed 255 older", kOlder, CALL(SetMidSpeed(255)), nullptr},
    {"MidSpeed 255 newer", kNewer, CALL(SetMidSpeed(255)), "C6 2A 2A FF 00"},
    {"MidSpeed 65000 older", kOlder, CALL(SetMidSpeed(65000)), "11 EE 06 E8 FD"},
    {"MidSpeed 65001 older", kOlder, CALL(SetMidSpeed(65001)), nullptr},
    // Reverse speed: older a + 1 in 1..65000.
    {"BackSpeed 0 older", kOlder, CALL(SetBackSpeed(0)), "11 EE 03 01 00"},
    {"BackSpeed -1 older", kOlder, CALL(SetBackSpeed(-1)), nullptr},
    {"BackSpeed 64999 older", kOlder, CALL(SetBackSpeed(64999)), "11 EE 03 E8 FD"},
    {"BackSpeed 65000 older", kOlder, CALL(SetBackSpeed(65000)), nullptr},
    {"BackSpeed 65000 newer", kNewer, CALL(SetBackSpeed(65000)), "C6 29 29 E8 FD"},
    // Rated power: older a in 257..65000.
    {"RatedPower 257 older", kOlder, CALL(SetRatedPower(257)), "12 ED 03 01 01"},
    {"RatedPower 256 older", kOlder, CALL(SetRatedPower(256)), nullptr},
    {"RatedPower 256 newer", kNewer, CALL(SetRatedPower(256)), "C6 16 16 00 01"},
    {"RatedPower 65000 older", kOlder, CALL(SetRatedPower(65000)), "12 ED 03 E8 FD"},
    {"RatedPower 65001 older", kOlder, CALL(SetRatedPower(65001)), nullptr},
    // Rated voltage: older n = trunc(10 v + 1) in 257..4000.
    {"RatedVoltage 25.65 older", kOlder, CALL(SetRatedVoltage(25.65)), "12 ED 04 01 01"},
    {"RatedVoltage 25.55 older", kOlder, CALL(SetRatedVoltage(25.55)), nullptr},
    {"RatedVoltage 25.55 newer", kNewer, CALL(SetRatedVoltage(25.55)), "C6 17 17 FF 00"},
    {"RatedVoltage 399.95 older", kOlder, CALL(SetRatedVoltage(399.95)), "12 ED 04 A0 0F"},
    {"RatedVoltage 400 older", kOlder, CALL(SetRatedVoltage(400.0)), nullptr},
    {"RatedVoltage 400 newer", kNewer, CALL(SetRatedVoltage(400.0)), "C6 17 17 A0 0F"},
    // Rated speed: newer 500..12000, older a + 1 in 500..30001.
    {"RatedSpeed 500 newer", kNewer, CALL(SetRatedSpeed(500)), "C6 18 18 F4 01"},
    {"RatedSpeed 499 newer", kNewer, CALL(SetRatedSpeed(499)), nullptr},
    {"RatedSpeed 499 older", kOlder, CALL(SetRatedSpeed(499)), "12 ED 05 F4 01"},
    {"RatedSpeed 498 older", kOlder, CALL(SetRatedSpeed(498)), nullptr},
    {"RatedSpeed 30000 older", kOlder, CALL(SetRatedSpeed(30000)), "12 ED 05 31 75"},
    {"RatedSpeed 30001 older", kOlder, CALL(SetRatedSpeed(30001)), nullptr},
    // Low-voltage protection 26..120 V in both.
    {"LowVolProtect 26 newer", kNewer, CALL(SetLowVolProtect(26.0)), "C6 1F 1F 04 01"},
    {"LowVolProtect 26 older", kOlder, CALL(SetLowVolProtect(26.0)), "12 ED 0C 05 01"},
    {"LowVolProtect 25.9 newer", kNewer, CALL(SetLowVolProtect(25.9)), nullptr},
    {"LowVolProtect 25.9 older", kOlder, CALL(SetLowVolProtect(25.9)), nullptr},
    {"LowVolProtect 120 newer", kNewer, CALL(SetLowVolProtect(120.0)), "C6 1F 1F B0 04"},
    {"LowVolProtect 120 older", kOlder, CALL(SetLowVolProtect(120.0)), "12 ED 0C B1 04"},
    {"LowVolProtect 120.1 newer", kNewer, CALL(SetLowVolProtect(120.1)), nullptr},
    {"LowVolProtect 120.1 older", kOlder, CALL(SetLowVolProtect(120.1)), nullptr},
    // Cap0Coeff 696..1024 and Cap100Coeff 1050..1600 in both.
    {"Cap0Coeff 696 newer", kNewer, CALL(SetCap0Coeff(696)), "C6 0D 0D B8 02"},
    {"Cap0Coeff 695 newer", kNewer, CALL(SetCap0Coeff(695)), nullptr},
    {"Cap0Coeff 1024 older", kOlder, CALL(SetCap0Coeff(1024)), "12 ED 11 00 04"},
    {"Cap0Coeff 1025 older", kOlder, CALL(SetCap0Coeff(1025)), nullptr},
    {"Cap0Coeff 695 older", kOlder, CALL(SetCap0Coeff(695)), nullptr},
    {"Cap0Coeff 1025 newer", kNewer, CALL(SetCap0Coeff(1025)), nullptr},
    {"Cap100Coeff 1050 older", kOlder, CALL(SetCap100Coeff(1050)), "12 ED 12 1A 04"},
    {"Cap100Coeff 1049 older", kOlder, CALL(SetCap100Coeff(1049)), nullptr},
    {"Cap100Coeff 1600 newer", kNewer, CALL(SetCap100Coeff(1600)), "C6 0E 0E 40 06"},
    {"Cap100Coeff 1601 newer", kNewer, CALL(SetCap100Coeff(1601)), nullptr},
    {"Cap100Coeff 1049 newer", kNewer, CALL(SetCap100Coeff(1049)), nullptr},
    {"Cap100Coeff 1601 older", kOlder, CALL(SetCap100Coeff(1601)), nullptr},
    // PI gains 1..251 and numbers 1..6 in both (the newer word carries the stored pair).
    {"PiGain 1 older", kOlder, CALL(SetPiGain(1, 1)), "12 ED 1D 01 FE"},
    {"PiGain 0 older", kOlder, CALL(SetPiGain(0, 1)), nullptr},
    {"PiGain 0 newer", kNewer, CALL(SetPiGain(0, 1)), nullptr},
    {"PiGain 251 older", kOlder, CALL(SetPiGain(251, 6)), "12 ED 22 FB 04"},
    {"PiGain 252 newer", kNewer, CALL(SetPiGain(252, 6)), nullptr},
    {"PiGain number 0 newer", kNewer, CALL(SetPiGain(10, 0)), nullptr},
    {"PiGain number 7 newer", kNewer, CALL(SetPiGain(10, 7)), nullptr},
    // Regeneration currents: stop 2..160 A, maximum 4..200 A, in both.
    {"StopBackCurr 2 newer", kNewer, CALL(SetStopBackCurr(2)), "C6 30 30 02 00"},
    {"StopBackCurr 1 newer", kNewer, CALL(SetStopBackCurr(1)), nullptr},
    {"StopBackCurr 160 older", kOlder, CALL(SetStopBackCurr(160)), "12 ED 18 A0 C3"},
    {"StopBackCurr 161 older", kOlder, CALL(SetStopBackCurr(161)), nullptr},
    {"StopBackCurr 1 older", kOlder, CALL(SetStopBackCurr(1)), nullptr},
    {"StopBackCurr 161 newer", kNewer, CALL(SetStopBackCurr(161)), nullptr},
    {"MaxBackCurr 4 older", kOlder, CALL(SetMaxBackCurr(4)), "12 ED 19 04 C5"},
    {"MaxBackCurr 3 older", kOlder, CALL(SetMaxBackCurr(3)), nullptr},
    {"MaxBackCurr 200 newer", kNewer, CALL(SetMaxBackCurr(200)), "C6 31 31 C8 00"},
    {"MaxBackCurr 201 newer", kNewer, CALL(SetMaxBackCurr(201)), nullptr},
    {"MaxBackCurr 3 newer", kNewer, CALL(SetMaxBackCurr(3)), nullptr},
    {"MaxBackCurr 201 older", kOlder, CALL(SetMaxBackCurr(201)), nullptr},
    // Reverse throttle zero 0..192, curve sample at most 999, in both.
    {"BackThrottleZero 0 newer", kNewer, CALL(SetBackThrottleZero(0)), "C6 2C 2C 00 00"},
    {"BackThrottleZero -1 newer", kNewer, CALL(SetBackThrottleZero(-1)), nullptr},
    {"BackThrottleZero 192 older", kOlder, CALL(SetBackThrottleZero(192)), "12 ED 21 C0 3F"},
    {"BackThrottleZero 193 older", kOlder, CALL(SetBackThrottleZero(193)), nullptr},
    {"BackThrottleZero -1 older", kOlder, CALL(SetBackThrottleZero(-1)), nullptr},
    {"BackThrottleZero 193 newer", kNewer, CALL(SetBackThrottleZero(193)), nullptr},
    {"CurveSample 999 newer", kNewer, CALL(SetCurveSample(999)), "C6 0A 0A E7 03"},
    {"CurveSample 999 older", kOlder, CALL(SetCurveSample(999)), "12 ED 22 E7 03"},
    {"CurveSample 1000 newer", kNewer, CALL(SetCurveSample(1000)), nullptr},
    {"CurveSample 1000 older", kOlder, CALL(SetCurveSample(1000)), nullptr},
    // Phase current: 4 v in 5..10001 in both; the older frame carries trunc(4 v) + 1.
    {"MaxPhaseCurr 1.25 newer", kNewer, CALL(SetMaxPhaseCurr(1.25)), "C6 2D 2D 05 00"},
    {"MaxPhaseCurr 1.25 older", kOlder, CALL(SetMaxPhaseCurr(1.25)), "12 ED 1A 06 C0"},
    {"MaxPhaseCurr 1 newer", kNewer, CALL(SetMaxPhaseCurr(1.0)), nullptr},
    {"MaxPhaseCurr 1 older", kOlder, CALL(SetMaxPhaseCurr(1.0)), nullptr},
    {"MaxPhaseCurr 2500.25 newer", kNewer, CALL(SetMaxPhaseCurr(2500.25)), "C6 2D 2D 11 27"},
    {"MaxPhaseCurr 2500.25 older", kOlder, CALL(SetMaxPhaseCurr(2500.25)), "12 ED 1A 12 E7"},
    {"MaxPhaseCurr 2500.5 newer", kNewer, CALL(SetMaxPhaseCurr(2500.5)), nullptr},
    {"MaxPhaseCurr 2500.5 older", kOlder, CALL(SetMaxPhaseCurr(2500.5)), nullptr},
    // Line current: newer 4 v in 4..6400, older 4 v + 1 in 4..6400.
    {"MaxLineCurr 1 newer", kNewer, CALL(SetMaxLineCurr(1.0)), "C6 19 19 04 00"},
    {"MaxLineCurr 0.75 older", kOlder, CALL(SetMaxLineCurr(0.75)), "12 ED 1B 04 C0"},
    {"MaxLineCurr 0.5 older", kOlder, CALL(SetMaxLineCurr(0.5)), nullptr},
    {"MaxLineCurr 1600.25 newer", kNewer, CALL(SetMaxLineCurr(1600.25)), nullptr},
    // Acceleration step: trunc(v) in 0..224; deceleration step 7..224; in both.
    {"AccStep 0 newer", kNewer, CALL(SetAccStep(0.0)), "C6 2F 2F 00 00"},
    {"AccStep 0 older", kOlder, CALL(SetAccStep(0.0)), "12 ED 1C 00 88"},
    {"AccStep -1 older", kOlder, CALL(SetAccStep(-1.0)), nullptr},
    {"AccStep 225 older", kOlder, CALL(SetAccStep(225.0)), nullptr},
    {"DecStep 7 newer", kNewer, CALL(SetDecStep(7)), "C6 2B 2B 07 00"},
    {"DecStep 7 older", kOlder, CALL(SetDecStep(7)), "12 ED 23 07 86"},
    {"DecStep 6 newer", kNewer, CALL(SetDecStep(6)), nullptr},
    {"DecStep 6 older", kOlder, CALL(SetDecStep(6)), nullptr},
    {"DecStep 224 newer", kNewer, CALL(SetDecStep(224)), "C6 2B 2B E0 00"},
    {"DecStep 224 older", kOlder, CALL(SetDecStep(224)), "12 ED 23 E0 86"},
    {"DecStep 225 newer", kNewer, CALL(SetDecStep(225)), nullptr},
    {"DecStep 225 older", kOlder, CALL(SetDecStep(225)), nullptr},
    // Analog speed 100..32767 in both.
    {"SpeedAnalog 100 newer", kNewer, CALL(SetSpeedAnalog(100)), "C6 2E 2E 64 00"},
    {"SpeedAnalog 100 older", kOlder, CALL(SetSpeedAnalog(100)), "11 EE 04 64 00"},
    {"SpeedAnalog 99 newer", kNewer, CALL(SetSpeedAnalog(99)), nullptr},
    {"SpeedAnalog 99 older", kOlder, CALL(SetSpeedAnalog(99)), nullptr},
    {"SpeedAnalog 32767 newer", kNewer, CALL(SetSpeedAnalog(32767)), "C6 2E 2E FF 7F"},
    {"SpeedAnalog 32767 older", kOlder, CALL(SetSpeedAnalog(32767)), "11 EE 04 FF 7F"},
    {"SpeedAnalog 32768 newer", kNewer, CALL(SetSpeedAnalog(32768)), nullptr},
    {"SpeedAnalog 32768 older", kOlder, CALL(SetSpeedAnalog(32768)), nullptr},
    // Inductances: the newer word only while both its bytes are at most 225.
    {"Ld 0xE1E1 newer", kNewer, CALL(SetLd(0xE1E1)), "C6 12 12 E1 E1"},
    {"Ld 0x00E2 newer", kNewer, CALL(SetLd(0x00E2)), nullptr},
    {"Ld 0x00E2 older", kOlder, CALL(SetLd(0x00E2)), "0B F4 07 E2 00"},
    {"Lq 0xE100 newer", kNewer, CALL(SetLq(0xE100)), "C6 1B 1B 00 E1"},
    {"Lq 0x00E2 newer", kNewer, CALL(SetLq(0x00E2)), nullptr},
};

#undef CALL

// As the frame does not depend on the dialect, a bound is tried under one of the two only. Some
// encoders send the value plus one: 16 for SetAn goes out as hex 11, and 81 for SetLm as hex 52.
// Those that take a point put its number in the sub-command byte, then the value and its
// complement: 255 at point 19 gives 13 FF 00. A negative value goes as its two's complement byte,
// so -100 becomes 9C, followed by 63.
TEST(EncoderBounds, ShortFrameEncodersAtTheirBounds) {
    // Among the current points, 57 is the row that proves the rounding: 57 times 1.28 is 72.96,
    // and adding 0.5 before the cut gives 73, hex 49, where a plain cut gives 72. The rows for 5
    // and 100 would come out the same either way.
    for (const BoundCase& c : kShortFrameOnly) Check(c);
}

// The dialects can differ in range and in what they send, so one may refuse what the other
// accepts. Where the older frame carries the value plus one, its range applies to the sum: rated
// speed 499 becomes 500, sent as F4 01, while 498 becomes 499 and is refused. The newer word
// carries the speed itself, so there 499 is already too low.
TEST(EncoderBounds, WordEncodersAtEachDialectsBounds) {
    // Fractions are scaled before they are cut. On an older controller a rated voltage of 25.65
    // gives 257.5, cut to 257 and accepted, while 25.55 gives 256.5, cut to 256 and refused. A
    // phase current of 2500.25 times 4 is 10001, the upper limit; 2500.5 gives 10002 and is
    // refused. The newer inductance limit applies to each byte, not to the number: 0xE1E1 passes
    // with 225 in both, yet the much smaller 0x00E2 is refused for its low byte of 226.
    for (const BoundCase& c : kWordOrShortFrame) Check(c);
}

}  // namespace
