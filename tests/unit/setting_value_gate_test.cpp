// The one gate every setting value passes on its way into a frame: a value
// reaches the controller only in the form the user typed, on every path (a
// merged field, a whole word, an encoder in either dialect, a rule's own
// frame). A value the field cannot hold sends nothing, keeps no shown copy,
// is not echoed, and the note names the text as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/refreshrules.h"
#include "link/liveimage.h"
#include "link/livetext.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

// The IDs of point k (1..18) of the two coefficient curves.
int LimitPoint(int k) {
    return refreshrules::kLimitCoeffEditIds[k - 1];
}
int IsMinPoint(int k) {
    return refreshrules::kIsMinCoeffEditIds[k - 1];
}

void PolePairs(CommandBench& b, int pairs) {
    WriteReportedValue(b.c, "m_nPolePairs", -1, pairs);
}

// ---- Values the field cannot hold ------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    ValuesBeyondTheirField, SettingCommand,
    ::testing::Values(
        // Encoders that take any value in the newer dialect write a 16-bit word.
        Case{"RatedPower70000", ID_EDIT_MAXPOWER, kNewer, nullptr, "70000", {}, kCleared, "70000"},
        Case{"RatedPowerNegative", ID_EDIT_MAXPOWER, kNewer, nullptr, "-1", {}, kCleared, "-1"},
        Case{"RatedPower65535", ID_EDIT_MAXPOWER, kNewer, nullptr, "65535", LongFrame(22, 65535),
             65535, "65535"},
        Case{"LowSpeed70000", ID_EDIT_LOWSPEED, kNewer, nullptr, "70000", {}, kCleared, "70000"},
        Case{"LowSpeedNegative", ID_EDIT_LOWSPEED, kNewer, nullptr, "-5", {}, kCleared, "-5"},
        Case{"BattInnerRes70000", ID_EDIT_INRES, kNewer, nullptr, "70000", {}, kCleared, "70000"},
        Case{"BattInnerRes70000Older",
             ID_EDIT_INRES,
             kOlder,
             nullptr,
             "70000",
             {},
             kCleared,
             "70000"},
        Case{"BattInnerRes65535Older", ID_EDIT_INRES, kOlder, nullptr, "65535",
             EncoderFrame(kOlder, ENC(SetBattInnerRes(65535))), 65535, "65535"},
        Case{"CapCoeff70000", ID_EDIT_ECOCURR, kNewer, nullptr, "70000", {}, kCleared, "70000"},
        // The older dialect carries the coefficient in one byte.
        Case{"CapCoeff300Older", ID_EDIT_ECOCURR, kOlder, nullptr, "300", {}, kCleared, "300"},
        Case{"CapCoeff255Older", ID_EDIT_ECOCURR, kOlder, nullptr, "255",
             EncoderFrame(kOlder, ENC(SetCapCoeff(255))), 255, "255AH"},
        Case{"CapCoeff256Older", ID_EDIT_ECOCURR, kOlder, nullptr, "256", {}, kCleared, "256"},
        Case{"SpeedPulse300Older", ID_EDIT_PULSENUM, kOlder, nullptr, "300", {}, kCleared, "300"},
        Case{"SpeedPulse255Older", ID_EDIT_PULSENUM, kOlder, nullptr, "255",
             EncoderFrame(kOlder, ENC(SetSpeedPulse(255))), 255, "255"},
        // 65000 rpm at 48 pole pairs is 780000 in the controller's count.
        Case{"MaxSpeedScaledBeyondTheWord",
             ID_EDIT_MAXRPM,
             kNewer,
             [](CommandBench& b) { PolePairs(b, 48); },
             "65000",
             {},
             kCleared,
             "65000"},
        Case{"MaxSpeedScaledWithinTheWord", ID_EDIT_MAXRPM, kNewer,
             [](CommandBench& b) { PolePairs(b, 48); }, "5000", LongFrame(21, 60000), 5000, "5000"},
        // 268435457 x 16 / 4 would have wrapped round to 4 in an int.
        Case{"MaxSpeedThatWouldWrap",
             ID_EDIT_MAXRPM,
             kNewer,
             [](CommandBench& b) { PolePairs(b, 16); },
             "268435457",
             {},
             kCleared,
             "268435457"},
        // Byte fields hold what the controller reads: an unsigned point 0..255.
        Case{"LimitPointNegative",
             LimitPoint(2),
             kNewer,
             [](CommandBench& b) { b.Received("m_anNrpm", 7, 137, 3); },
             "-1",
             {},
             kCleared,
             "-1"},
        Case{"LimitPoint255", LimitPoint(2), kNewer,
             [](CommandBench& b) { b.Received("m_anNrpm", 7, 137, 3); }, "255",
             LongFrame(137, 0x07FF), 255, "255"},
        // A signed point -128..127: 200 would read as -56.
        Case{"IsMinPoint200",
             IsMinPoint(2),
             kNewer,
             [](CommandBench& b) { b.Received("m_anIsmincoeff", 3, 147, 3); },
             "200",
             {},
             kCleared,
             "200"},
        Case{"IsMinPoint128",
             IsMinPoint(2),
             kNewer,
             [](CommandBench& b) { b.Received("m_anIsmincoeff", 3, 147, 3); },
             "128",
             {},
             kCleared,
             "128"},
        Case{"IsMinPointMinus128", IsMinPoint(2), kNewer,
             [](CommandBench& b) { b.Received("m_anIsmincoeff", 3, 147, 3); }, "-128",
             LongFrame(147, 0x0380), -128, "-128"},
        Case{"IsMinPoint127", IsMinPoint(2), kNewer,
             [](CommandBench& b) { b.Received("m_anIsmincoeff", 3, 147, 3); }, "127",
             LongFrame(147, 0x037F), 127, "127"},
        Case{"IsMinPointMinus129",
             IsMinPoint(2),
             kNewer,
             [](CommandBench& b) { b.Received("m_anIsmincoeff", 3, 147, 3); },
             "-129",
             {},
             kCleared,
             "-129"},
        // -1 V would be 237 steps (11.85 V); 12.75 V is the last step the byte holds.
        Case{"LowThrottleNegative",
             ID_EDIT_THROTTLE_LOW,
             kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 72; },
             "-1",
             {},
             kCleared,
             "-1"},
        Case{"LowThrottleTop", ID_EDIT_THROTTLE_LOW, kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 72; }, "12.75",
             LongFrame(8, 0x48FF), 255, "12.75V"},
        Case{"LowThrottleOnePastTop",
             ID_EDIT_THROTTLE_LOW,
             kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 72; },
             "12.80",
             {},
             kCleared,
             "12.80"},
        // A small negative number truncates to zero but keeps its sign: an
        // unsigned field refuses it rather than send 0.
        Case{"LowThrottleJustBelowZero",
             ID_EDIT_THROTTLE_LOW,
             kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 72; },
             "-0.04",
             {},
             kCleared,
             "-0.04"},
        Case{"LowThrottleOneStep", ID_EDIT_THROTTLE_LOW, kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 72; }, "0.05",
             LongFrame(8, 0x4801), 1, "0.05V"},
        // The older encoder adds one: -0.04 V once went out as step 0 + 1.
        Case{"LowThrottleJustBelowZeroOlder",
             ID_EDIT_THROTTLE_LOW,
             kOlder,
             nullptr,
             "-0.04",
             {},
             kCleared,
             "-0.04"},
        Case{"LowThrottleOneStepOlder", ID_EDIT_THROTTLE_LOW, kOlder, nullptr, "0.05",
             EncoderFrame(kOlder, ENC(SetLowThrottle(1))), 1, "0.05V"},
        Case{"CanDelayMinusOne",
             ID_EDITNOCANCNT,
             kNewer,
             [](CommandBench& b) { b.Received("m_byCombothrottlealarm", 0xC5, 203); },
             "-1",
             {},
             kCleared,
             "-1"},
        Case{"CanDelayOneStep", ID_EDITNOCANCNT, kNewer,
             [](CommandBench& b) { b.Received("m_byCombothrottlealarm", 0xC5, 203); }, "2",
             LongFrame(203, 0xC501), 1, "2"},
        Case{"MotorOverTempJustBelowZero",
             ID_EDIT_MOTOROVERTEMP_PROTECT,
             kNewer,
             [](CommandBench& b) { b.Received("m_dMotorovertempRestore", 80, 132); },
             "-0.5",
             {},
             kCleared,
             "-0.5"},
        Case{"SpeedRatioJustBelowZero",
             ID_EDITVTHROTTLE1,
             kNewer,
             nullptr,
             "-0.0004",
             {},
             kCleared,
             "-0.0004"},
        Case{"ParkDelayJustBelowZero",
             ID_EDITPARKTIME,
             kNewer,
             nullptr,
             "-0.001",
             {},
             kCleared,
             "-0.001"},
        // Whole words the catalogue reads signed take -32768..32767.
        Case{"LearnVqlMinus32768", ID_EDITLEARNVQL, kNewer, nullptr, "-32768",
             LongFrame(196, 0x8000), -32768, "-32768"},
        Case{"LearnVql32768", ID_EDITLEARNVQL, kNewer, nullptr, "32768", {}, kCleared, "32768"},
        // Unsigned whole words take 0..65535.
        Case{"Faif65535", ID_SPIN_FAIF, kNewer, nullptr, "65535", LongFrame(9, 65535), 65535,
             "65535"},
        Case{"FaifNegative", ID_SPIN_FAIF, kNewer, nullptr, "-1", {}, kCleared, "-1"}));

// ---- Texts that once reached undefined conversions --------------------------

struct Extreme {
    const char* name;
    int id;
    int crc;
    const char* text;
    int polePairs = 0;
};

void PrintTo(const Extreme& e, std::ostream* os) {
    *os << e.name;
}

class ExtremeText : public ::testing::TestWithParam<Extreme> {};

// Each text sends nothing and the program goes on (the sanitizer build stops
// at any undefined conversion on the way); a note, where one is given, names
// the text as typed and no sign-wrapped number.
TEST_P(ExtremeText, SendsNothingAndNeverWraps) {
    const Extreme& e = GetParam();
    CommandBench b(RibbonOf(e.id));
    b.frame.m_bCrcProtocol = e.crc;
    WriteReportedValue(b.c, "m_nPolePairs", -1, e.polePairs);
    WriteReportedValue(b.c, "m_nVoltage", -1, 60);
    WriteReportedValue(b.c, "m_byCtrlVersion", -1, '6');
    WriteReportedValue(b.c, "m_byCtrlVersion2", -1, '0');
    b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 72;
    b.view.ShownCopy(ID_EDIT_THROTTLE_LOW) = 20;
    b.view.ShownCopy(ID_EDIT_MIDCURR) = 64;
    b.Enter(e.id, e.text);
    EXPECT_TRUE(b.line.blocks.empty());
    EXPECT_EQ(b.status.message.find("-9223372036854775808"), std::string::npos) << b.status.message;
    if (!b.status.message.empty()) {
        EXPECT_NE(b.status.message.find(std::string("\"") + e.text + "\""), std::string::npos)
            << b.status.message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    UndefinedOnceNowRefused, ExtremeText,
    ::testing::Values(
        // The throttle-step rule once converted 6.67e10 to int.
        Extreme{"LowThrottleOlder", ID_EDIT_THROTTLE_LOW, kOlder, "3333333333"},
        Extreme{"LowThrottleNewer", ID_EDIT_THROTTLE_LOW, kNewer, "3333333333"},
        Extreme{"HighThrottleHugeReal", ID_EDIT_THROTTLE_HIGH, kNewer,
                "76483333333333333333333333333333333333333333"},
        // The echo once converted a real of 2^63 and more to long long.
        Extreme{"MotorTempSpinNewer", ID_SPIN_MOTORTEMP, kNewer, "76483333333333333333"},
        Extreme{"MotorTempSpinOlder", ID_SPIN_MOTORTEMP, kOlder, "76483333333333333333"},
        Extreme{"TempCoeffHuge", ID_EDIT_TEMPCOEFF3, kNewer, "-76483333333333333333"},
        Extreme{"MotorOverTempHuge", ID_EDIT_MOTOROVERTEMP_PROTECT, kNewer, "76483333333333333333"},
        Extreme{"MaxWeakAngleHuge", ID_EDIT_MAXWEAKANGLE, kNewer, "76483333333333333333"},
        Extreme{"LowVolProtectHuge", ID_EDIT_LOWVOL_PROTECT, kOlder, "76483333333333333333"},
        Extreme{"ParkDelayHugeNegative", ID_EDITPARKTIME, kNewer, "-76483333333333333333"},
        Extreme{"SpeedRatioHuge", ID_EDITVTHROTTLE1, kNewer, "-76483333333333333333"},
        // The speed x pole pairs / 4 rule and the rated-speed rule in int.
        Extreme{"MaxSpeedIntMax", ID_EDIT_MAXRPM, kNewer, "2147483647", 48},
        Extreme{"MaxSpeedIntMin", ID_EDIT_MAXRPM, kOlder, "-2147483648", 48},
        Extreme{"RatedSpeedWrapsTo500", ID_EDIT_RPM, kNewer, "390451982"},
        Extreme{"RatedSpeedIntMax", ID_EDIT_RPM, kOlder, "2147483647"},
        Extreme{"AnalogSpeedIntMin", ID_EDIT_SPEED_ANALOG, kNewer, "-2147483648"},
        // The percent rule: 2147483647 x 1.28 is beyond int.
        Extreme{"LineCurrIntMax", ID_EDIT_LOWCURR, kNewer, "2147483647"},
        Extreme{"LineCurrIntMaxOlder", ID_EDIT_LOWCURR, kOlder, "2147483647"},
        // Halves, quarters and tenths of the extremes.
        Extreme{"CurveSampleIntMin", ID_EDITCURVETIME1, kNewer, "-2147483648"},
        Extreme{"L2IntMax", ID_EDIT_WK3, kNewer, "2147483647"},
        Extreme{"ReleasePointIntMin", ID_EDIT_RELEASEPT, kNewer, "-2147483648"},
        Extreme{"CanDelayIntMax", ID_EDITNOCANCNT, kNewer, "2147483647"},
        Extreme{"BoostTimeIntMin", ID_EDITBOOSTTIME, kNewer, "-2147483648"},
        Extreme{"CustomLineCurrIntMax", ID_EDITCUSTOMLINECURR, kNewer, "2147483647"}));

// ---- A negative zero is zero -------------------------------------------------

// "-0" (and in a real-valued edit "-0.0") is 0 in every edit, also where the
// field or the encoder's frame takes no sign: a real-valued edit once refused
// it as not fitting while a whole-number edit sent 0.
INSTANTIATE_TEST_SUITE_P(
    NegativeZero, SettingCommand,
    ::testing::Values(Case{"TempCoeffMinusZero", ID_EDIT_TEMPCOEFF3, kNewer, nullptr, "-0",
                           EncoderFrame(kNewer, ENC(SetTempCoeff(0))), kBefore, "0"},
                      Case{"TempCoeffMinusZeroPointZero", ID_EDIT_TEMPCOEFF3, kNewer, nullptr,
                           "-0.0", EncoderFrame(kNewer, ENC(SetTempCoeff(0))), kBefore, "0"},
                      Case{"TempCoeffMinusZeroOlder", ID_EDIT_TEMPCOEFF3, kOlder, nullptr, "-0",
                           EncoderFrame(kOlder, ENC(SetTempCoeff(0))), kBefore, "0"},
                      Case{"TempCoeffMinusZeroPointZeroOlder", ID_EDIT_TEMPCOEFF3, kOlder, nullptr,
                           "-0.0", EncoderFrame(kOlder, ENC(SetTempCoeff(0))), kBefore, "0"},
                      Case{"MotorTempSpinMinusZero", ID_SPIN_MOTORTEMP, kNewer, nullptr, "-0",
                           EncoderFrame(kNewer, ENC(SetTempCoeff(0))), kBefore, "0"},
                      Case{"MotorTempSpinMinusZeroPointZeroOlder", ID_SPIN_MOTORTEMP, kOlder,
                           nullptr, "-0.0", EncoderFrame(kOlder, ENC(SetTempCoeff(0))), kBefore,
                           "0"},
                      Case{"LowThrottleMinusZeroPointZero", ID_EDIT_THROTTLE_LOW, kNewer,
                           [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 72; },
                           "-0.0", LongFrame(8, 0x4800), 0, "0.00V"},
                      Case{"LowThrottleMinusZeroOlder", ID_EDIT_THROTTLE_LOW, kOlder, nullptr, "-0",
                           EncoderFrame(kOlder, ENC(SetLowThrottle(0))), 0, "0.00V"},
                      // Whole-number edits, as they always took it.
                      Case{"CapCoeffMinusZeroOlder", ID_EDIT_ECOCURR, kOlder, nullptr, "-0",
                           EncoderFrame(kOlder, ENC(SetCapCoeff(0))), 0, "0AH"},
                      Case{"BlockTimeMinusZero", ID_EDITBLOCKTIME, kNewer, nullptr, "-0",
                           LongFrame(52, 0), 0, std::nullopt}));

TEST(SettingValueGate, TheNoteNamesTheTypedTextAndNothingIsEchoed) {
    CommandBench b;
    b.view.ShownCopy(ID_EDIT_ECOCURR) = kBefore;
    b.Enter(ID_EDIT_ECOCURR, "70000AH");
    EXPECT_TRUE(b.line.blocks.empty());
    EXPECT_NE(b.status.message.find("\"70000AH\" does not fit"), std::string::npos)
        << b.status.message;
    EXPECT_EQ(b.ribbon.GetText(ID_EDIT_ECOCURR), "70000AH");
    EXPECT_TRUE(std::isnan(b.view.ShownCopy(ID_EDIT_ECOCURR)));
}

TEST(SettingValueGate, ATemperatureCoefficientStepDoesNotWrapRound) {
    for (const auto& [coefficient, step, sends] :
         {std::tuple{65535, ID_BUTTON_ADDTEMP, false}, std::tuple{0, ID_BUTTON_DECTEMP, false},
          std::tuple{65534, ID_BUTTON_ADDTEMP, true}, std::tuple{1, ID_BUTTON_DECTEMP, true}}) {
        CommandBench b(RibbonOf(ID_BUTTON_ADDTEMP));
        b.Received("m_nTempcoeff3", coefficient, 102);
        ASSERT_TRUE(b.view.m_commands.Run(step));
        const int next = coefficient + (step == ID_BUTTON_ADDTEMP ? 1 : -1);
        if (sends) {
            ASSERT_EQ(b.line.blocks.size(), 1u) << coefficient;
            EXPECT_EQ(b.line.blocks[0], LongFrame(102, next));
        } else {
            EXPECT_TRUE(b.line.blocks.empty()) << coefficient;
            EXPECT_NE(b.status.message.find("nothing was sent"), std::string::npos);
        }
    }
}

// ---- A partner's shown copy goes out only as a number it can send -----------

// A refused value stays the control's shown copy until the refresh (the
// current limits store theirs before the range test, an encoder refuses
// after the store); the partner's command must not cut it into its byte.
TEST(SettingValueGate, ARefusedCurrentLimitIsNotCutIntoItsPartnersWord) {
    CommandBench b;
    b.Received("m_nLowcurr", 10, 50);
    b.view.ShownCopy(ID_EDIT_MIDCURR) = 64;
    b.Enter(ID_EDIT_LOWCURR, "2147483647");
    EXPECT_TRUE(b.line.blocks.empty());
    b.Enter(ID_EDIT_MIDCURR, "50");
    EXPECT_TRUE(b.line.blocks.empty());  // once went out as 0x403C
    EXPECT_NE(b.status.message.find("cannot send"), std::string::npos) << b.status.message;

    // Once the refresh shows the controller's step again, the pair goes out.
    b.view.RefreshLimitParas();
    b.Enter(ID_EDIT_MIDCURR, "50");
    ASSERT_EQ(b.line.blocks.size(), 1u);
    EXPECT_EQ(b.line.blocks[0], LongFrame(50, 0x400A));
}

TEST(SettingValueGate, AGainTheEncoderRefusedIsNotCutIntoItsPartnersByte) {
    for (const char* refused : {"300", "256", "-1"}) {
        CommandBench b;
        b.view.ShownCopy(ID_EDIT_STARTKI) = 5;
        b.view.ShownCopy(ID_EDIT_MIDKI) = 6;
        b.Enter(ID_EDIT_STARTKI, refused);
        EXPECT_TRUE(b.line.blocks.empty()) << refused;
        b.Enter(ID_EDIT_MIDKI, "10");
        EXPECT_TRUE(b.line.blocks.empty()) << refused;  // "300" once went out as 44
        EXPECT_NE(b.status.message.find("cannot send"), std::string::npos) << b.status.message;
    }
    // A gain the controller reports outside the encoder's 1..251 goes back
    // unchanged beside its partner.
    for (const auto& [partner, word] : {std::pair{0, 0x0A00}, std::pair{255, 0x0AFF}}) {
        CommandBench b;
        b.view.ShownCopy(ID_EDIT_STARTKI) = partner;
        b.Enter(ID_EDIT_MIDKI, "10");
        ASSERT_EQ(b.line.blocks.size(), 1u) << partner;
        EXPECT_EQ(b.line.blocks[0], LongFrame(15, word));
    }
}

// The older dialect sends the locked-motor time alone, up to 999; a newer
// controller on the next link takes it as one byte of word 7.
TEST(SettingValueGate, AnOlderControllersShownTimeIsNotCutIntoANewerWord) {
    CommandBench b;
    b.frame.m_bCrcProtocol = 0;
    b.view.ShownCopy(ID_EDIT_SPTYP) = 3;
    b.Enter(ID_EDIT_LOCKED_OVERTIME, "999");
    ASSERT_EQ(b.line.blocks.size(), 1u);
    b.line.blocks.clear();
    b.frame.m_bCrcProtocol = 1;
    b.Enter(ID_EDIT_SPTYP, "4");
    EXPECT_TRUE(b.line.blocks.empty());  // once went out as 0x04E7
    b.view.ShownCopy(ID_EDIT_LOCKED_OVERTIME) = 255;
    b.Enter(ID_EDIT_SPTYP, "4");
    ASSERT_EQ(b.line.blocks.size(), 1u);
    EXPECT_EQ(b.line.blocks[0], LongFrame(7, 0x04FF));
}

TEST(SettingValueGate, AWholeNumberBeyondLongLongIsFormattedNotConverted) {
    EXPECT_EQ(FormatPrintf("%d", 7.6483333333333333e19), "76483333333333327872");
    EXPECT_EQ(FormatPrintf("%dV", -1e19), "-10000000000000000000V");
    EXPECT_EQ(FormatPrintf("%d", -9.0e18 + 1024), "-8999999999999998976");
    EXPECT_EQ(FormatPrintf("%d", 12.9), "12");
}

}  // namespace
