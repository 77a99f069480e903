// Setting commands: what typing into a ribbon edit (or picking a combo item)
// puts on the line in each dialect, byte for byte, what the control's shown
// copy then holds and what the edit is rewritten with; values that do not
// fit their field, partners the controller never reported and text that is
// not a number send nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "app/settingrow.h"
#include "app/statusbar.h"
#include "commands/settingcommands.h"
#include "link/framecrc.h"
#include "link/liveimage.h"
#include "link/livetext.h"
#include "link/para.h"
#include "link/paracatalogue.h"
#include "link/statetargets.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

// Runs one Case from the tables below. The bench is built on the ribbon that holds the control,
// and the dialect is set before anything else so that the setup and the command both see it. The
// command is then judged on three separate results: the bytes on the line, the control's shown
// copy and the text left in the edit. A value can be refused on the line and still be stored and
// echoed, as Point4Older is.
TEST_P(SettingCommand, SendsExactFrameStoresShownCopyAndEchoes) {
    const Case& k = GetParam();
    CommandBench b(RibbonOf(k.id));
    b.frame.m_bCrcProtocol = k.crc;
    // A known mark goes into the copy first, so a case that expects kBefore proves the command
    // left the copy alone, as SpeedLimit127 does. It has to come before the case's own setup,
    // which may write shown copies itself.
    b.view.ShownCopy(k.id) = kBefore;
    if (k.given)
        k.given(b);
    b.Enter(k.id, k.input);
    // An empty frame in a Case means that nothing may go out. Otherwise exactly one block is
    // wanted, so a command that sends its frame twice fails too, and the ASSERT keeps the index
    // below from reading an empty list.
    if (k.frame.empty()) {
        EXPECT_TRUE(b.line.blocks.empty());
    } else {
        ASSERT_EQ(b.line.blocks.size(), 1u);
        EXPECT_EQ(b.line.blocks[0], k.frame);
    }
    const SettingRow* row = FindSettingRow(k.id);
    ASSERT_NE(row, nullptr);
    const double shown = b.view.ShownCopy(k.id);
    // A command whose value no control shows keeps no shown copy.
    if (ShownGroupOf(*row) >= 0) {
        // NaN is the mark of a cleared copy and compares unequal to itself, so EXPECT_EQ would
        // fail even when both sides are cleared. It needs its own test.
        if (std::isnan(k.shown)) {
            EXPECT_TRUE(std::isnan(shown)) << shown;
        } else {
            EXPECT_EQ(shown, k.shown);
        }
    }
    // A Case with no echo expects the edit to keep the typed text. The echo is the formatted
    // value, which may differ from both the typed text and the stored copy: 1.1 typed for the low
    // throttle is stored as 22 steps of 0.05 V and shown as 1.10V, and 40.4 for the line current
    // is stored whole but shown as 40A.
    EXPECT_EQ(b.ribbon.GetText(k.id), k.echo.value_or(k.input));
}

// ---- Low-speed, mid-speed and motor spec settings ---------------------------

INSTANTIATE_TEST_SUITE_P(
    SpeedLimitsAndMotorSpec, SettingCommand,
    ::testing::Values(
        // The percent goes out in 1/128 steps beside the partner's shown step.
        Case{"LineCurr100", ID_EDIT_LOWCURR, kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_MIDCURR) = 64; }, "100",
             LongFrame(50, 0x4080), 128, "100"},
        Case{"MidLineCurr50", ID_EDIT_MIDCURR, kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_LOWCURR) = 10; }, "50",
             LongFrame(50, 0x400A), 64, "50"},
        // Out of range: nothing sent, but stored first (in steps), so the
        // refresh puts the controller's value back.
        Case{"LineCurr101",
             ID_EDIT_LOWCURR,
             kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_MIDCURR) = 64; },
             "101",
             {},
             129,
             "101"},
        Case{"LineCurr3Older", ID_EDIT_LOWCURR, kOlder, nullptr, "3",
             EncoderFrame(kOlder, ENC(SetCurrentPoint(3, 1))), 3, "3"},
        Case{"PhaseCurr60Older", ID_EDIT_MIDPHASE, kOlder, nullptr, "60",
             EncoderFrame(kOlder, ENC(SetCurrentPoint(60, 4))), 60, "60"},
        Case{"Ld10", ID_SPIN_LD, kNewer, nullptr, "10", LongFrame(18, 10), 10, {}},
        Case{"Ld20000", ID_SPIN_LD, kNewer, nullptr, "20000", LongFrame(18, 20000), 20000, {}},
        Case{"Ld9", ID_SPIN_LD, kNewer, nullptr, "9", {}, 9, {}},
        Case{"Ld20001", ID_SPIN_LD, kNewer, nullptr, "20001", {}, 20001, {}},
        Case{"Ld25000Older",
             ID_SPIN_LD,
             kOlder,
             nullptr,
             "25000",
             EncoderFrame(kOlder, ENC(SetLd(25000))),
             25000,
             {}},
        Case{"Lq2001", ID_SPIN_LQ, kNewer, nullptr, "2001", {}, 2001, {}},
        Case{"Faif", ID_SPIN_FAIF, kNewer, nullptr, "700", LongFrame(9, 700), 700, {}},
        Case{"FaifOlderStoresOnly", ID_SPIN_FAIF, kOlder, nullptr, "700", {}, 700, {}},
        Case{"FaifWiderThanItsWord", ID_SPIN_FAIF, kNewer, nullptr, "70000", {}, kCleared, {}},
        Case{"SpeedLimit127", ID_EDIT_SPEEDLIMITRPM, kNewer, nullptr, "127", {}, kBefore, {}},
        Case{"SpeedLimit128",
             ID_EDIT_SPEEDLIMITRPM,
             kNewer,
             nullptr,
             "128",
             LongFrame(108, 128),
             128,
             {}},
        Case{"SpeedLimit12000",
             ID_EDIT_SPEEDLIMITRPM,
             kNewer,
             nullptr,
             "12000",
             LongFrame(108, 12000),
             12000,
             {}},
        Case{"SpeedLimit12001", ID_EDIT_SPEEDLIMITRPM, kNewer, nullptr, "12001", {}, kBefore, {}},
        Case{"SpeedLimitOlderStoresOnly",
             ID_EDIT_SPEEDLIMITRPM,
             kOlder,
             nullptr,
             "5000",
             {},
             5000,
             {}},
        // L2: the typed value / 4 above the received Ld / 4.
        Case{"L2_601",
             ID_EDIT_WK3,
             kNewer,
             [](CommandBench& b) { b.Received("m_nLd", 1000, 18); },
             "601",
             LongFrame(18, 0x96FA),
             601,
             {}},
        Case{"L2_599",
             ID_EDIT_WK3,
             kNewer,
             [](CommandBench& b) { b.Received("m_nLd", 1000, 18); },
             "599",
             {},
             599,
             {}},
        Case{"L2OlderStoresOnly", ID_EDIT_WK3, kOlder, nullptr, "601", {}, 601, {}},
        Case{"L4_900",
             ID_EDIT_WK5,
             kNewer,
             [](CommandBench& b) { b.Received("m_nLq", 339, 27); },
             "900",
             LongFrame(27, 0xE154),
             900,
             {}},
        Case{"L4OlderChangesNothing", ID_EDIT_WK5, kOlder, nullptr, "601", {}, kBefore, {}},
        // The speed thresholds go through their encoders, by the pole-pair rule.
        Case{"LowSpeed8PolePairs",
             ID_EDIT_LOWSPEED,
             kNewer,
             [](CommandBench& b) { WriteReportedValue(b.c, "m_nPolePairs", -1, 8); },
             "3000",
             EncoderFrame(kNewer, ENC(SetLowSpeed(3000))),
             kBefore,
             {}},
        Case{"LowSpeed32PolePairs",
             ID_EDIT_LOWSPEED,
             kNewer,
             [](CommandBench& b) { WriteReportedValue(b.c, "m_nPolePairs", -1, 32); },
             "1000",
             EncoderFrame(kNewer, ENC(SetLowSpeed(8000))),
             kBefore,
             {}},
        Case{"MidSpeedOlder20PolePairs",
             ID_EDIT_MIDSPEED,
             kOlder,
             [](CommandBench& b) { WriteReportedValue(b.c, "m_nPolePairs", -1, 20); },
             "1000",
             EncoderFrame(kOlder, ENC(SetMidSpeed(5000))),
             kBefore,
             {}}));

// ---- Motor and control parameters ---------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    MotorAndControlParameters, SettingCommand,
    ::testing::Values(
        Case{"AN12", ID_EDIT_KI, kNewer,
             [](CommandBench& b) { b.Received("m_wPcen", 0x8123, 156); }, "12",
             LongFrame(156, 0x812C), 12, "12"},
        // Wider than its five bits: refused, RelayOut and NoLoad untouched.
        Case{"AN40",
             ID_EDIT_KI,
             kNewer,
             [](CommandBench& b) { b.Received("m_wPcen", 0x8123, 156); },
             "40",
             {},
             kCleared,
             "40"},
        Case{"AN12Older", ID_EDIT_KI, kOlder, nullptr, "12", EncoderFrame(kOlder, ENC(SetAn(12))),
             12, "12"},
        Case{"LM100", ID_EDIT_KP, kNewer,
             [](CommandBench& b) { b.Received("m_wPcen", 0x8005, 156); }, "100",
             LongFrame(156, 0xE405), 100, "100"},
        // 200 would set ChargeEnable (bit 15).
        Case{"LM200",
             ID_EDIT_KP,
             kNewer,
             [](CommandBench& b) { b.Received("m_wPcen", 0x0005, 156); },
             "200",
             {},
             kCleared,
             "200"},
        Case{"SpeedSKP",
             ID_EDIT_SPTYP,
             kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_LOCKED_OVERTIME) = 5; },
             "7",
             LongFrame(7, 0x0705),
             7,
             {}},
        Case{"SpeedSKPOlder",
             ID_EDIT_SPTYP,
             kOlder,
             nullptr,
             "7",
             EncoderFrame(kOlder, ENC(SetSpeedSkp(1, 7))),
             7,
             {}},
        Case{"MoeOff", ID_COMBO_MOE2, kNewer,
             [](CommandBench& b) { b.Received("m_wAnalogmeter1", 0, 124); }, "#1",
             EncoderFrame(kNewer, ENC(SetFunctionWord(0x4101))), 0x4101, "Off"},
        Case{"MoeOn", ID_COMBO_MOE2, kNewer,
             [](CommandBench& b) { b.Received("m_wAnalogmeter1", 0xFFFF, 124); }, "#0",
             EncoderFrame(kNewer, ENC(SetFunctionWord(0xBFFF))), 0xBFFF, "On"},
        Case{"MoeOffOlder", ID_COMBO_MOE2, kOlder,
             [](CommandBench& b) { b.ReceivedOlder("m_wAnalogmeter1", 0x0800); }, "#1",
             EncoderFrame(kOlder, ENC(SetFunctionWord(0x4901))), 0x4901, "Off"},
        Case{"WeakResponseNone", ID_COMBO_WEAKTIME, kNewer,
             [](CommandBench& b) { b.Received("m_wAnalogmeter1", 0, 124); }, "#7",
             EncoderFrame(kNewer, ENC(SetFunctionWord(0x010F))), 0x010F, "\xE6\x97\xA0"},
        Case{"BackThrottle5", ID_COMBO_QUICKDOWN, kNewer,
             [](CommandBench& b) { b.Received("m_wAnalogmeter1", 0xFFFF, 124); }, "#5",
             EncoderFrame(kNewer, ENC(SetFunctionWord(0xFFBF))), 0xFFBF, "5"},
        // Half of 1 is 0, one less is -1: word 10 would read 65535.
        Case{"CurveSample1", ID_EDITCURVETIME1, kNewer, nullptr, "1", {}, kCleared, {}},
        Case{"CurveSample10ms",
             ID_EDITCURVETIME1,
             kOlder,
             nullptr,
             "10ms",
             EncoderFrame(kOlder, ENC(SetCurveSample(4))),
             5,
             {}},
        Case{"WeakCharcSlow", ID_LOOP, kNewer,
             [](CommandBench& b) { b.Received("m_nPara26", 0xFFFF, 26); }, "#2",
             LongFrame(26, 0xFFEF), 2, "Slow"},
        Case{"WeakCharcOlder", ID_LOOP, kOlder,
             [](CommandBench& b) { b.view.ShownCopy(ID_COMBO_LOWGEAR) = 1; }, "#2",
             EncoderFrame(kOlder, ENC(SetThrottleRsp(10))), 2, "Slow"},
        Case{"AngelDetect60Hall", ID_COMBO_BMQHALL, kNewer,
             [](CommandBench& b) { b.Received("m_nEdityjalarm", 40, 209); }, "#16",
             LongFrame(209, 0x0A10), 16, "60Hall"},
        Case{"AngelDetectOlderStoresOnly",
             ID_COMBO_BMQHALL,
             kOlder,
             nullptr,
             "#1",
             {},
             1,
             "Encoder"}));

// ---- Regenerative current coefficients -----------------------------------------

INSTANTIATE_TEST_SUITE_P(
    RegenerativeCoefficients, SettingCommand,
    ::testing::Values(
        Case{"Point1FillsBothBytes", ID_EDIT_ISMINCOEFF500, kNewer, nullptr, "-20",
             LongFrame(146, 0xECEC), -20, "-20"},
        Case{"Point18FillsBothBytes", ID_EDIT_ISMINCOEFF9000, kNewer, nullptr, "3",
             LongFrame(155, 0x0303), 3, "3"},
        Case{"Point6BesideReceivedPoint7", ID_EDIT_ISMINCOEFF3000, kNewer,
             [](CommandBench& b) { b.Received("m_anIsmincoeff", -3, 149, 7); }, "5",
             LongFrame(149, 0xFD05), 5, "5"},
        Case{"Point7BesideReceivedPoint6", ID_EDIT_ISMINCOEFF3500, kNewer,
             [](CommandBench& b) { b.Received("m_anIsmincoeff", 4, 149, 6); }, "-1",
             LongFrame(149, 0xFF04), -1, "-1"},
        // Refused by the encoder's range, yet stored and echoed.
        Case{"Point4Older", ID_EDIT_ISMINCOEFF2000, kOlder, nullptr, "10", {}, 10, "10"},
        Case{"Point4OlderInRange", ID_EDIT_ISMINCOEFF2000, kOlder, nullptr, "-50",
             EncoderFrame(kOlder, ENC(SetIsMinCoeffPoint(-50, 4))), -50, "-50"},
        Case{"PointBelowItsByte",
             ID_EDIT_ISMINCOEFF500,
             kNewer,
             nullptr,
             "-129",
             {},
             kCleared,
             "-129"},
        Case{"BackThrottleZero", ID_EDITFUNC1, kNewer, nullptr, "5",
             EncoderFrame(kNewer, ENC(SetBackThrottleZero(5))), 5, "5"}));

// ---- Motor, acceleration and throttle -------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    MotorAccelerationAndThrottle, SettingCommand,
    ::testing::Values(
        Case{"RatedSpeedOnAVersion6", ID_EDIT_RPM, kNewer,
             [](CommandBench& b) {
                 // The version is reported as a character, '6' and not the number 6. With this
                 // version and 60 V the typed 3000 becomes 3666, and that converted number goes to
                 // the encoder, the shown copy and the edit alike, so the operator sees what was
                 // really sent.
                 WriteReportedValue(b.c, "m_byCtrlVersion", -1, '6');
                 WriteReportedValue(b.c, "m_byCtrlVersion2", -1, '0');
                 WriteReportedValue(b.c, "m_nVoltage", -1, 60);
                 WriteReportedValue(b.c, "m_nPolePairs", -1, 4);
             },
             "3000", EncoderFrame(kNewer, ENC(SetRatedSpeed(3666))), 3666, "3666"},
        Case{"RatedSpeedOnAVersion6At96V", ID_EDIT_RPM, kOlder,
             [](CommandBench& b) {
                 // The same typed 3000 and the same pole pairs as the case before, but at 96 V the
                 // result is 4888. The reported voltage therefore takes part in the conversion and
                 // must be set before the command runs.
                 WriteReportedValue(b.c, "m_byCtrlVersion", -1, '6');
                 WriteReportedValue(b.c, "m_nVoltage", -1, 96);
                 WriteReportedValue(b.c, "m_nPolePairs", -1, 4);
             },
             "3000", EncoderFrame(kOlder, ENC(SetRatedSpeed(4888))), 4888, "4888"},
        Case{"RatedSpeedOnAVersion78", ID_EDIT_RPM, kNewer,
             [](CommandBench& b) {
                 // Voltage and pole pairs are those of the first version 6 case and only the
                 // version characters differ. The typed 3000 now passes unchanged, which ties the
                 // conversion to the reported version.
                 WriteReportedValue(b.c, "m_byCtrlVersion", -1, '7');
                 WriteReportedValue(b.c, "m_byCtrlVersion2", -1, '8');
                 WriteReportedValue(b.c, "m_nVoltage", -1, 60);
                 WriteReportedValue(b.c, "m_nPolePairs", -1, 4);
             },
             "3000", EncoderFrame(kNewer, ENC(SetRatedSpeed(3000))), 3000, "3000"},
        Case{"EcoAccRatioItem8", ID_COMBO_ACC, kNewer, nullptr, "#8", {}, kBefore, "9"},
        Case{"EcoAccRatioItem8Older", ID_COMBO_ACC, kOlder, nullptr, "#8",
             EncoderFrame(kOlder, ENC(SetEcoAccRatio(9))), 9, "9"},
        Case{"EcoAccRatioItem2", ID_COMBO_ACC, kNewer,
             [](CommandBench& b) {
                 // Word 190 is put together from three parts: the item plus one in the top nibble,
                 // the reported 0x0A in the high byte's low nibble, and the reported 5 in the low
                 // byte. Item 2 gives 0x3000 + 0x0A00 + 0x0005 = 0x3A05. The shown copy holds the
                 // item index 2, while the echo is that item's text, 3.
                 b.Received("m_nCombocurrlmtway", 5, 190);
                 b.Received("m_nPara190High", 0x0A, 190);
             },
             "#2", LongFrame(190, 0x3A05), 2, "3"},
        Case{"LowThrottle1V1", ID_EDIT_THROTTLE_LOW, kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 80; }, "1.1",
             LongFrame(8, 0x5016), 22, "1.10V"},
        Case{"HighThrottle4V2", ID_EDIT_THROTTLE_HIGH, kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_THROTTLE_LOW) = 22; }, "4.2V",
             LongFrame(8, 0x5416), 84, "4.20V"},
        // 13 V is 260 steps: more than the byte holds.
        Case{"LowThrottleAboveItsByte",
             ID_EDIT_THROTTLE_LOW,
             kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 80; },
             "13",
             {},
             kCleared,
             "13"},
        Case{"LowThrottleOlder", ID_EDIT_THROTTLE_LOW, kOlder, nullptr, "1.1",
             EncoderFrame(kOlder, ENC(SetLowThrottle(22))), 22, "1.10V"},
        Case{"MotorDirSetsBit15", ID_COMBO_RATATION, kNewer,
             [](CommandBench& b) { b.Received("m_nPara11", 0x1234, 11); }, "#1",
             LongFrame(11, 0x9234), 1, "1"},
        Case{"MotorDirClearsBit15", ID_COMBO_RATATION, kNewer,
             [](CommandBench& b) { b.Received("m_nPara11", 0xFFFF, 11); }, "#0",
             LongFrame(11, 0x7FFF), 0, "0"},
        Case{"MotorDirOlder", ID_COMBO_RATATION, kOlder, nullptr, "#1",
             EncoderFrame(kOlder, ENC(SetMotorDir(1))), 1, "1"},
        Case{"TempDetect", ID_MOTORTEMP_EN, kNewer,
             [](CommandBench& b) { b.Received("m_nPara11", 0xFFFF, 11); }, "#3",
             LongFrame(11, 0xFFBF), 3, "KTY84-130"},
        Case{"ThrottleRspEco", ID_COMBO_LOWGEAR, kNewer,
             [](CommandBench& b) { b.Received("m_nPara26", 0x1200, 26); }, "#2",
             LongFrame(26, 0x1208), 2, "Eco"},
        Case{"ThrottleRspOlder", ID_COMBO_LOWGEAR, kOlder,
             [](CommandBench& b) { b.view.ShownCopy(ID_LOOP) = 2; }, "#1",
             EncoderFrame(kOlder, ENC(SetThrottleRsp(10))), 1, "Sport"},
        Case{"PolePairs", ID_EDIT_POLE_PAIRS, kNewer, nullptr, " 4 ",
             EncoderFrame(kNewer, ENC(SetPolePairs(4))), 4, "4"},
        Case{"MaxSpeed20PolePairs", ID_EDIT_MAXRPM, kNewer,
             [](CommandBench& b) { WriteReportedValue(b.c, "m_nPolePairs", -1, 20); }, "3000",
             EncoderFrame(kNewer, ENC(SetMaxSpeed(15000))), 3000, "3000"},
        Case{"MaxSpeed4PolePairs", ID_EDIT_MAXRPM, kOlder,
             [](CommandBench& b) { WriteReportedValue(b.c, "m_nPolePairs", -1, 4); }, "3000",
             EncoderFrame(kOlder, ENC(SetMaxSpeed(3000))), 3000, "3000"},
        Case{"RatedVoltage", ID_EDIT_VOLTAGE, kNewer, nullptr, "48V",
             EncoderFrame(kNewer, ENC(SetRatedVoltage(48))), 48, "48V"},
        Case{"MaxPhaseCurrWithItsUnit", ID_EDIT_MAXPHASECURR, kNewer, nullptr, "130A",
             EncoderFrame(kNewer, ENC(SetMaxPhaseCurr(130))), 130, "130A"},
        Case{"MaxLineCurrOlder", ID_EDIT_MAXLINECURR, kOlder, nullptr, "40.4",
             EncoderFrame(kOlder, ENC(SetMaxLineCurr(40.4))), 40.4, "40A"},
        Case{"BackSpeedStoresNothing",
             ID_EDIT_BACKSPEED,
             kNewer,
             [](CommandBench& b) { WriteReportedValue(b.c, "m_nPolePairs", -1, 4); },
             "800",
             EncoderFrame(kNewer, ENC(SetBackSpeed(800))),
             kBefore,
             {}},
        Case{"AccStep", ID_EDIT_MAXWEAKANGLE, kNewer, nullptr, "12.6",
             EncoderFrame(kNewer, ENC(SetAccStep(12.6))), 12.6, "13"},
        Case{"DecStep", ID_EDIT_MINWEAKRPM, kOlder, nullptr, "30",
             EncoderFrame(kOlder, ENC(SetDecStep(30))), 30, "30"},
        Case{"PhaseOffset", ID_SPIN_PHASEMOVE, kNewer, nullptr, "100",
             EncoderFrame(kNewer, ENC(SetPhaseOffset(100))), 100, "100"},
        Case{"RatedPower", ID_EDIT_MAXPOWER, kNewer, nullptr, "1000",
             EncoderFrame(kNewer, ENC(SetRatedPower(1000))), 1000, "1000"}));

// ---- Motor limit coefficients ------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    MotorLimitCoefficients, SettingCommand,
    ::testing::Values(
        Case{"Point2BesideReceivedPoint3", ID_EDIT_1000RPM, kNewer,
             [](CommandBench& b) { b.Received("m_anNrpm", 7, 137, 3); }, "100",
             LongFrame(137, 0x0764), 100, "100"},
        Case{"Point17BesideReceivedPoint16", ID_EDIT_8500RPM, kNewer,
             [](CommandBench& b) { b.Received("m_anNrpm", 200, 144, 16); }, "90",
             LongFrame(144, 0x5AC8), 90, "90"},
        Case{"Point1FillsBothBytes", ID_EDIT_500RPM, kNewer, nullptr, "80", LongFrame(136, 0x5050),
             80, "80"},
        Case{"Point18FillsBothBytes", ID_EDIT_9000RPM, kNewer, nullptr, "60",
             LongFrame(145, 0x3C3C), 60, "60"},
        // 300 would reach the controller as 44.
        Case{"Point1Value300", ID_EDIT_500RPM, kNewer, nullptr, "300", {}, kCleared, "300"},
        Case{"Point1Value300Older", ID_EDIT_500RPM, kOlder, nullptr, "300", {}, 300, "300"},
        Case{"Point5Older", ID_EDIT_2500RPM, kOlder, nullptr, "120",
             EncoderFrame(kOlder, ENC(SetRpmPoint(120, 5))), 120, "120"}));

// ---- What is refused -------------------------------------------------------

TEST(SettingCommandInput, ReadsANumberFollowedOnlyByTheControlsUnit) {
    // One call of the parser: the text, whether a fraction is accepted, the unit that may follow
    // the number, and the result. An empty value means the text must be refused, which is
    // different from reading it as zero.
    struct Row {
        const char* text;
        bool real;
        const char* unit;
        std::optional<double> value;
    };
    // The pairs mark where acceptance ends. Blanks around the number and before the unit are
    // allowed, but another control's unit is not: 130V fails where A is expected. 2147483648 is
    // one past the largest 32-bit integer and is refused, while -2147483648 is the smallest and is
    // read. Exponents, inf and nan are refused even where a fraction is accepted.
    const Row rows[] = {
        {"130", false, "A", 130},
        {"130A", false, "A", 130},
        {" 130 A ", false, "A", 130},
        {"-5", false, "", -5},
        {"+5", false, "", 5},
        {"1.10V", true, "V", 1.1},
        {".5", true, "", 0.5},
        {"12abc", false, "", std::nullopt},
        {"abc", false, "", std::nullopt},
        {"", false, "", std::nullopt},
        {"   ", true, "V", std::nullopt},
        {"A", false, "A", std::nullopt},
        {"130V", false, "A", std::nullopt},
        {"12.5", false, "", std::nullopt},
        {"+-5", false, "", std::nullopt},
        {"2147483648", false, "", std::nullopt},
        {"-2147483648", false, "", -2147483648.0},
        {"1e999", true, "", std::nullopt},
        {"inf", true, "", std::nullopt},
        {"nan", true, "", std::nullopt},
        {"1e3", true, "", std::nullopt},
        {"13 13", false, "", std::nullopt},
    };
    // The optionals are compared whole, so a text that should be refused fails the row if it
    // yields a number, zero included. The quotes in the message make empty and blank texts
    // visible.
    for (const Row& r : rows)
        EXPECT_EQ(ParseSettingNumber(r.text, r.real, r.unit), r.value) << '"' << r.text << '"';
}

// Three ways for text to be no number: digits with a tail, nothing at all, and no digits. Each
// gets a fresh bench, so neither a status message nor a sent block from one text can satisfy or
// spoil the checks of the next.
TEST(SettingCommandInput, TextThatIsNotANumberSendsNothingAndSaysWhy) {
    for (const char* text : {"12abc", "", "abc"}) {
        CommandBench b;
        // Without this start value a copy that is NaN afterwards would not prove that the command
        // cleared it, since the copy might have been NaN from the beginning.
        b.view.ShownCopy(ID_SPIN_FAIF) = kBefore;
        b.Enter(ID_SPIN_FAIF, text);
        EXPECT_TRUE(b.line.blocks.empty()) << text;
        EXPECT_TRUE(std::isnan(b.view.ShownCopy(ID_SPIN_FAIF))) << text;
        EXPECT_NE(b.status.message.find("not a number"), std::string::npos) << b.status.message;
    }
}

// Unlike bad text, an empty selection is no input at all: the shown copy is kept rather than
// cleared. The command is run directly, because there is nothing to type or pick beforehand.
TEST(SettingCommandInput, AComboWithNothingPickedSendsNothing) {
    CommandBench b;
    // Word 11 carries this control's bits beside others, and a word that was never reported would
    // stop the send by itself. Reporting it first leaves the empty selection as the reason that
    // nothing goes out.
    b.Received("m_nPara11", 0x1234, 11);
    b.ribbon.SetSelection(ID_MOTORTEMP_EN, -1);
    b.view.ShownCopy(ID_MOTORTEMP_EN) = kBefore;
    ASSERT_TRUE(b.view.m_commands.Run(ID_MOTORTEMP_EN));
    EXPECT_TRUE(b.line.blocks.empty());
    EXPECT_EQ(b.view.ShownCopy(ID_MOTORTEMP_EN), kBefore);
}

// Point 2 shares word 137 with point 3, so sending it needs the other byte from the controller.
// The first entry finds no report and must refuse instead of sending a made-up zero for point 3;
// the status names the word so that the operator can see what is missing.
TEST(SettingCommandPartners, AWordNeverReportedIsNotInventedButSendsOnceReported) {
    CommandBench b;
    b.Enter(ID_EDIT_1000RPM, "100");
    EXPECT_TRUE(b.line.blocks.empty());
    EXPECT_NE(b.status.message.find("word 137"), std::string::npos) << b.status.message;

    // Once point 3 is known to be 7, the same text goes out: 100 is 0x64 in the low byte and 7
    // fills the high byte, giving 0x0764.
    b.Received("m_anNrpm", 7, 137, 3);
    b.Enter(ID_EDIT_1000RPM, "100");
    // Exactly one block, so the entry refused earlier was dropped and not held back to be sent
    // when the report arrived.
    ASSERT_EQ(b.line.blocks.size(), 1u);
    EXPECT_EQ(b.line.blocks[0], LongFrame(137, 0x0764));
}

// Here the missing partner is a control's shown copy and not a reported word. The low-speed limit
// shares word 50 with the mid-speed limit, and a new bench has no shown value for the latter, so
// there is nothing truthful to put in the other byte.
TEST(SettingCommandPartners, APartnerNeverShownIsNotInvented) {
    CommandBench b;
    b.Enter(ID_EDIT_LOWCURR, "50");  // the mid-speed limit has never been shown
    EXPECT_TRUE(b.line.blocks.empty());
    EXPECT_FALSE(b.status.message.empty());
    // The older dialect's ThrottleRsp needs the weakening character's shown item.
    CommandBench older;
    // The dialect is switched because this partner rule belongs to the older path, which packs
    // both combos into one number: with the weakening character shown as item 2, picking item 1
    // sends 10. On the newer path the control is merged into the received word 26 instead.
    older.frame.m_bCrcProtocol = 0;
    older.Enter(ID_COMBO_LOWGEAR, "#1");
    EXPECT_TRUE(older.line.blocks.empty());
}

// 300 does not fit the byte of point 1, so the command sends nothing and clears the shown copy,
// while the refused text stays in the edit. The next refresh must then notice that the edit no
// longer shows the controller's 40 and write it back.
TEST(SettingCommandRefresh, ARefusedValueIsReplacedByTheControllersAtTheNextRefresh) {
    CommandBench b;
    b.Received("m_anNrpm", 40, 136, 1);
    b.Enter(ID_EDIT_500RPM, "300");
    // The test is about a refused value, so it stops here if 300 went out after all; the refresh
    // check below would then say nothing about refusals.
    ASSERT_TRUE(b.line.blocks.empty());
    b.view.RefreshCoeffTables();
    EXPECT_EQ(b.ribbon.GetText(ID_EDIT_500RPM), "40");
}

// The counterpart of the test above. The accepted 80 is already in the shown copy, so when the
// controller reports 80 as well the refresh finds no difference and must leave the edit alone.
TEST(SettingCommandRefresh, AnAdoptedValueIsNotWrittenAgain) {
    CommandBench b;
    b.Received("m_anNrpm", 40, 136, 1);
    b.view.RefreshCoeffTables();
    b.Enter(ID_EDIT_500RPM, "80");
    b.c.m_anNrpm[1] = 80;  // the controller took it
    // The count is taken after Enter because echoing the value may itself write to the edit. Only
    // writes made by the following refresh are on trial.
    const int writes = b.ribbon.Writes(ID_EDIT_500RPM);
    b.view.RefreshCoeffTables();
    EXPECT_EQ(b.ribbon.Writes(ID_EDIT_500RPM), writes);
    EXPECT_EQ(b.ribbon.GetText(ID_EDIT_500RPM), "80");
}

// This command neither sends nor stores in either dialect, so both are run and the copy must still
// hold its mark. Its one effect is the notice to the user.
TEST(SettingCommandSpecial, ExchangePhaseOnlySaysCustomVersionDisabled) {
    for (int crc : {kNewer, kOlder}) {
        CommandBench b;
        b.frame.m_bCrcProtocol = crc;
        b.view.ShownCopy(ID_EDITEXCHANGEPHASELINE) = kBefore;
        b.Enter(ID_EDITEXCHANGEPHASELINE, "3");
        EXPECT_TRUE(b.line.blocks.empty());
        EXPECT_EQ(b.view.ShownCopy(ID_EDITEXCHANGEPHASELINE), kBefore);
        std::string text;
        ASSERT_TRUE(b.view.m_notices.Take(text));
        EXPECT_EQ(text, "Custom version disabled");
        // Take hands over a notice and removes it, so a second call that finds nothing shows that
        // the message was queued once and not twice.
        EXPECT_FALSE(b.view.m_notices.Take(text));
    }
}

// The edit holds text and not a number: its first character goes to one member of the view and its
// second to another, so KX5 leaves K and X.
TEST(SettingCommandSpecial, TypeStoresTheModelCharactersAndSendsNothing) {
    CommandBench b;
    b.Enter(ID_EDIT_MODELNUM, "KX5");
    EXPECT_EQ(b.view.m_byCtrlCodeShown, 'K');
    EXPECT_EQ(b.view.m_byModelnumShown, 'X');
    // Empty text must reset both members to zero. If they were left alone, the K and X of the
    // entry before would still be there.
    b.Enter(ID_EDIT_MODELNUM, "");
    EXPECT_EQ(b.view.m_byCtrlCodeShown, 0);
    EXPECT_EQ(b.view.m_byModelnumShown, 0);
    EXPECT_TRUE(b.line.blocks.empty());
}

// ---- Every bit field of the table -----------------------------------------

// Rows whose value is merged into a word on the newer dialect.
std::vector<const SettingRow*> MergingRows() {
    // A row qualifies when the newer path builds a word itself or hands a built word to an
    // encoder. These are the rows that could disturb bits belonging to other settings.
    std::vector<const SettingRow*> rows;
    for (const SettingRow& row : SettingRows()) {
        const CommandSpec& c = row.command;
        const bool merges = c.newer == NewerPath::Word ||
                            (c.newer == NewerPath::Encoder && c.gets == EncoderGets::Word);
        bool fillsTwice = false;
        // Some rows copy the typed value into a second part of the word, as the first coefficient
        // does when 80 goes out as 0x5050. Those bits change on purpose, so such rows would fail a
        // test that allows changes in one field only.
        for (const WordSource& s : c.rest) fillsTwice = fillsTwice || s.from == From::Typed;
        // A 16-bit field leaves no outside bits to watch, and a row with a rule of its own does
        // not follow the common recipe whose field positions the test relies on.
        if (merges && c.count < 16 && !fillsTwice && !c.rule)
            rows.push_back(&row);
    }
    return rows;
}

// Every source of the word's other bits holds `base`.
void GiveEverySource(CommandBench& b, const SettingRow& row, int base) {
    // Each source kind keeps its bits in a different place, so base has to be written where the
    // command will look for it: a member of the live state, another control's shown copy or a
    // parameter word.
    for (const WordSource& s : row.command.rest) {
        if (s.from == From::State) {
            WriteReportedValue(b.c, s.state.Name(), s.state.Index(), base);
        } else if (s.from == From::ReceivedOf) {
            // This source names a control, not a member. The row of that control tells which
            // reported member and index hold its value.
            const StateValue& v = FindSettingRow(s.control)->value;
            WriteReportedValue(b.c, v.Name(), v.Index(), base);
        } else if (s.from == From::ShownOf) {
            // A partner shows a number its own bits hold (a word, where its
            // copy is one).
            const unsigned mask = s.count >= 16 ? 0xFFFFu : (1u << s.count) - 1u;
            // The copy gets only the bits the source can take from it. With base 0xFFFF, a source
            // of eight bits at shift 0 is given 255, a number that control could really show, and
            // not 65535, which its byte could not hold.
            b.view.ShownCopy(s.control) = static_cast<unsigned>(base) & (mask << s.shift);
        } else if (s.from == From::ParaWord) {
            // The word is written straight into the shared parameter image, so it must also be
            // marked as received. A word that was never reported makes the command refuse, however
            // good its content is.
            g_ParaCtrl.m_wPara[static_cast<size_t>(s.control)] = static_cast<uint16_t>(base);
            MarkWordReceived(s.control);
        }
    }
    // The row's own word is marked even when none of the sources above did so. Otherwise the
    // command could refuse for want of a report, and the test, which accepts refusals, would pass
    // without having looked at a frame.
    MarkWordReceived(row.command.word);
}

TEST(SettingCommandFields, NoValueChangesABitOutsideItsField) {
    const auto rows = MergingRows();
    // The loop would pass on an empty list, so a floor on the row count catches a filter or table
    // change that silently drops the rows.
    ASSERT_GE(rows.size(), 20u);
    for (const SettingRow* row : rows) {
        const RibbonModel& ribbon = RibbonOf(row->id);
        const CommandSpec& c = row->command;
        // The mask of the row's own bits. SeatDelay's three bits starting at bit 5 give (8 - 1) <<
        // 5 = 0x00E0.
        const unsigned field = ((1u << c.count) - 1u) << c.first;
        // Bits that the command forces to one are left out here, since they may rightly differ
        // from base. They get a check of their own further down.
        const unsigned outside = 0xFFFFu & ~field & ~c.setBits;
        // What to try: every item of a combo; for an edit the field's top,
        // and one past it, which no row may cut into the field.
        std::vector<std::string> inputs;
        const RibbonControl* control = ribbon.Find(row->id);
        ASSERT_NE(control, nullptr) << row->symbol;
        if (c.read == CommandRead::Item) {
            for (size_t i = 0; i < control->items.size(); ++i)
                inputs.push_back("#" + std::to_string(i));
        } else {
            // For a three-bit field these are 7 and 8: the largest number that fits, and the first
            // that would spill into the neighbouring bit or be cut to 0.
            inputs = {std::to_string((1 << c.count) - 1), std::to_string(1 << c.count)};
        }
        // Both fills are needed. Over all ones only a wrongly cleared bit can be seen, and over
        // all zeros only a wrongly set one.
        for (int base : {0xFFFF, 0x0000}) {
            for (const std::string& input : inputs) {
                CommandBench b(ribbon);
                GiveEverySource(b, *row, base);
                b.Enter(row->id, input);
                const std::string what = std::string(row->symbol) + " " + input;
                if (b.line.blocks.empty())
                    continue;  // refused (range or width): nothing at all went out
                ASSERT_EQ(b.line.blocks.size(), 1u) << what;
                const Bytes& f = b.line.blocks[0];
                // In the long frame byte 2 is the word number, and bytes 4 and 5 hold the value
                // with the low byte first. Checking the number first makes sure that the bits
                // compared below belong to the right word.
                ASSERT_EQ(f[2], c.word) << what;
                const unsigned word = f[4] | (f[5] << 8);
                EXPECT_EQ(word & outside, static_cast<unsigned>(base) & outside) << what;
                EXPECT_EQ(word & c.setBits, c.setBits) << what;
                // One past the field's top never reaches the line.
                if (c.read != CommandRead::Item && c.read != CommandRead::Text && !c.scale &&
                    !c.convert) {
                    // This line is reached only when a frame went out, so it demands that the
                    // value one past the top was refused. Rows that scale or convert are exempt
                    // because their typed number is not the field's: BackPRelease takes 309 and
                    // puts 30 into its five bits.
                    EXPECT_NE(input, std::to_string(1 << c.count)) << what;
                }
            }
        }
    }
}

// ---- The net: every row that sends, at and beyond every edge ---------------

// What a row is typed with: every item of a combo; for the morse pattern,
// patterns of every length; for an edit, the edges of every field width and
// one past them, the edges of the row's and its encoder's ranges and one past
// them, the largest and smallest whole numbers the edit reads, and digit
// strings far longer than any of them.
std::vector<std::string> NetInputs(const SettingRow& row, const RibbonControl& control) {
    const CommandSpec& c = row.command;
    std::vector<std::string> inputs;
    // A combo can only yield its own items, so trying each of them covers its whole input and the
    // numeric edges below do not apply.
    if (c.read == CommandRead::Item) {
        for (size_t i = 0; i < control.items.size(); ++i) inputs.push_back("#" + std::to_string(i));
        return inputs;
    }
    if (c.read == CommandRead::Text) {
        return {"",
                "0",
                "1",
                "1011",
                "1111111",
                "11111111",
                "10000001",
                "abc1",
                std::string(100, '1'),
                std::string(300, '0') + "1"};
    }
    // Neighbours on both sides of the common width limits, signed and unsigned: 127 and 128, 255
    // and 256, 32767 and 32768, 65535 and 65536. A value cut to its field shows up best just past
    // such a limit, where 256 would turn into 0 in a byte.
    std::vector<double> numbers = {-65537, -65536, -32769, -32768, -129,  -128, -2,  -1,
                                   0,      1,      2,      3,      4,     7,    8,   15,
                                   16,     31,     32,     63,     64,    127,  128, 255,
                                   256,    32767,  32768,  65535,  65536, 65537};
    // Adds each bound together with the numbers just below and above it, so 128..12000 yields 127,
    // 128, 129, 11999, 12000 and 12001. An infinite bound means that side is open and has no edge
    // to try.
    auto edges = [&](double lo, double hi) {
        for (double x : {lo, hi})
            if (std::isfinite(x))
                for (double d : {-1.0, 0.0, 1.0}) numbers.push_back(x + d);
    };
    edges(c.newerRange.lo, c.newerRange.hi);
    edges(c.olderRange.lo, c.olderRange.hi);
    // Encoder::Count is the mark for a row without an encoder and has no table entry to look up,
    // so it must be ruled out first.
    if (c.encoder != Encoder::Count) {
        const EncoderRow& e = EncoderTableRow(c.encoder);
        // Only ranges checked on the plain number are used. Where the encoder multiplies or adds
        // before it compares, the bounds are in other units and would not be edges of the typed
        // value.
        for (const EncoderRange& r : {e.range, e.newerRange, e.olderRange})
            if (r.mul == 1 && r.add == 0)
                edges(r.lo, r.hi);
    }
    for (double x : numbers) inputs.push_back(FormatPrintf("%d", x));
    // The last and first numbers of a 32-bit integer, one past each, and digit strings beyond even
    // 64 bits, which must be refused and not wrapped into a small number that looks valid.
    for (const char* text : {"2147483647", "-2147483648", "2147483648", "-2147483649",
                             "99999999999999999999", "-99999999999999999999"})
        inputs.push_back(text);
    // Only these edits accept fractions and larger magnitudes. 308 nines is still a finite double,
    // so the parser cannot turn it away as infinite, and 9223372036854775808 is one past the
    // largest signed 64-bit integer, where a careless conversion to an integer would break.
    if (c.read == CommandRead::Real) {
        inputs.push_back("0.5");
        inputs.push_back("-0.5");
        inputs.push_back(std::string(308, '9'));
        inputs.push_back("-" + std::string(308, '9'));
        inputs.push_back("9223372036854775808");
    }
    return inputs;
}

// The number a row reads from its control, as the recipe reads it.
std::optional<double> Typed(const SettingRow& row, const std::string& input) {
    // Repeats the reading step outside the command, so that the net has an expected number to hold
    // the sent bytes against. A combo input such as #2 loses its mark and becomes 2, a text row
    // uses its own parser, and other rows use the number parser with the control's unit.
    const CommandSpec& c = row.command;
    if (c.read == CommandRead::Item)
        return std::stod(input.substr(1));
    if (c.read == CommandRead::Text)
        return c.parse(input);
    return ParseSettingNumber(input, c.read == CommandRead::Real, UnitOf(row));
}

// Bits first..first+count-1 of a word, read as two's complement when signed.
double FieldOf(unsigned word, int first, int count, bool isSigned) {
    // Shifts the field down and masks it. A signed field with its top bit set has 2^count taken
    // off: the high byte of 0xFD05 is 253, and 253 - 256 gives -3.
    const unsigned raw = (word >> first) & ((1u << count) - 1u);
    if (isSigned && (raw & (1u << (count - 1))) != 0)
        return static_cast<double>(raw) - std::ldexp(1.0, count);
    return raw;
}

// Whether the controller reads the row's own field as two's complement, by
// the parameter word catalogue.
bool RowFieldSigned(const CommandSpec& c) {
    // The typed value may also be copied into other bits of the word. If the catalogue calls
    // either the field or one of those copies signed, the number is read as signed, unless the
    // row's noSign flag overrules it.
    bool isSigned = IsSignedParaBits(c.word, c.first, c.count);
    for (const WordSource& s : c.rest)
        if (s.from == From::Typed)
            isSigned = isSigned || IsSignedParaBits(c.word, s.first, s.count);
    return isSigned && !c.noSign;
}

// The number an encoder frame carries, read back from its bytes.
double CarriedOnTheLine(const Bytes& f, const EncoderRow& e, bool longFrame, bool isSigned) {
    // A long frame holds the complete word in bytes 4 and 5, so the encoder's byte layout matters
    // only for the short form handled below.
    if (longFrame)
        return FieldOf(f[4] | (f[5] << 8), 0, 16, isSigned);
    unsigned value = 0;
    int bits = 8;
    for (size_t i = 0; i < e.bytes.size(); ++i) {
        // The table's entry i describes frame byte 3 + i. Once a low byte has given a value, a
        // further one is passed over, so a number sent twice in a frame is not merged with itself.
        if (e.bytes[i].from == ByteFrom::Low && bits == 8 && value == 0)
            value |= f[3 + i];
        if (e.bytes[i].from == ByteFrom::High) {
            // The entry's k holds constant bits that share the high byte with the value. They are
            // masked out first, or they would be read back as part of the number.
            value |= static_cast<unsigned>(f[3 + i] & ~e.bytes[i].k) << 8;
            bits = 16;
            // Each leading one in k takes a bit away from the value, and with it moves the sign
            // bit. A k of 0xC0 leaves 14 bits, so a negative number has its sign in bit 13 and not
            // in bit 15.
            for (int bit = 7; bit >= 0 && (e.bytes[i].k & (1u << bit)) != 0; --bit) --bits;
        }
    }
    return FieldOf(value, 0, bits, isSigned);
}

// Every row that sends, in both dialects, typed at and beyond the edges of
// its field: either nothing at all goes out, or one frame whose field reads
// back exactly the number the row made of the typed text, never a number cut
// or wrapped to fit. Each dialect a row sends in sends for some input.
// The rows the net types into: those whose command reads its control and
// sends without a rule of its own (indexes into SettingRows()).
std::vector<size_t> NetRows() {
    std::vector<size_t> rows;
    const auto all = SettingRows();
    for (size_t i = 0; i < all.size(); ++i) {
        const CommandSpec& c = all[i].command;
        const bool reads = c.read == CommandRead::Integer || c.read == CommandRead::Real ||
                           c.read == CommandRead::Text || c.read == CommandRead::Item;
        // A row without a control id has nothing to type into, and a row with its own rule does
        // not follow the recipe that the net works out beforehand. Indexes are collected because
        // they serve as the test parameters.
        if (all[i].id != 0 && reads && !c.rule)
            rows.push_back(i);
    }
    return rows;
}

// The net makes one test per row, so a shorter list would only mean fewer tests and no failure.
// This floor makes such a loss visible.
TEST(SettingCommandFields, TheNetTypesIntoEverySendingRow) {
    EXPECT_GE(NetRows().size(), 150u);
}

// One row of the net a test, so the rows run side by side.
class SettingCommandNet : public testing::TestWithParam<size_t> {};

TEST_P(SettingCommandNet, SendsExactlyWhatWasTypedOrNothing) {
    const SettingRow& row = SettingRows()[GetParam()];
    const CommandSpec& c = row.command;
    const RibbonModel& ribbon = RibbonOf(row.id);
    const RibbonControl* control = ribbon.Find(row.id);
    ASSERT_NE(control, nullptr) << row.symbol;
    {
        for (int crc : {kNewer, kOlder}) {
            // A newer controller is reached through any path other than None, and an older one
            // only when the row says so. The flag decides at the end whether some input had to be
            // sent or none at all.
            const bool hasPath = crc ? c.newer != NewerPath::None : c.older;
            int sent = 0;
            for (const std::string& input : NetInputs(row, *control)) {
                // Names the row, dialect and text in failure messages. The text is cut to 24
                // characters because some inputs are hundreds of digits long.
                const std::string what = std::string(row.symbol) + (crc ? " newer " : " older ") +
                                         "\"" + input.substr(0, 24) + "\"";
                CommandBench b(ribbon);
                b.frame.m_bCrcProtocol = crc;
                // Speeds are rescaled: 3000 rpm goes out as 15000.
                WriteReportedValue(b.c, "m_nPolePairs", -1, 20);
                WriteReportedValue(b.c, "m_byCtrlVersion", -1, '5');
                // Every partner copy needs a shown number, or commands would refuse for want of a
                // partner. This has to run before the row's own sources are filled, since it would
                // overwrite their all-ones pattern with 1.
                for (const SettingRow& other : SettingRows())
                    if (other.id != 0)
                        b.view.ShownCopy(other.id) = 1;
                GiveEverySource(b, row, 0xFFFF);
                // Reports the members with the values they have at this point, so it must follow
                // the writes above.
                b.ReportEveryMemberAsItStands();
                // Everything counts as reported: here only the fields are on trial.
                for (int word = 0; word < kLiveImageWords; ++word) MarkWordReceived(word);

                // What the recipe makes of the text, worked out beforehand.
                const std::optional<double> typed = Typed(row, input);
                // The stages of the recipe: v is the typed number after conversion, n is v scaled
                // to the field, and arg is what the encoder is called with. They are worked out
                // before Enter because the hooks read the view, which the command itself may
                // change.
                double v = 0, n = 0, arg = 0;
                if (typed) {
                    v = c.convert ? c.convert(b.view, *typed) : *typed;
                    n = c.scale ? c.scale(b.view, v) : v;
                    // A row's own argument function goes first. Without one, an encoder that takes
                    // the value gets the unscaled v, and the others get n.
                    arg = c.encoderArg ? c.encoderArg(b.view, v, n)
                                       : (c.gets == EncoderGets::Value ? v : n);
                }
                b.Enter(row.id, input);
                if (b.line.blocks.empty()) {
                    // Only a refusal for width is checked further. Other refusals treat the copy
                    // differently: LineCurr 101 is out of range, yet its 129 steps are stored.
                    if (b.status.message.find("does not fit") != std::string::npos) {
                        // An edit must still hold exactly what was typed. A combo's input is an
                        // item mark such as #3 and never its text, so for a combo the text is
                        // compared with itself and the check has no effect.
                        EXPECT_EQ(b.ribbon.GetText(row.id), control->kind == RibbonKind::Combo
                                                                ? b.ribbon.GetText(row.id)
                                                                : input)
                            << what << ": a refused value is not echoed";
                        EXPECT_TRUE(std::isnan(b.view.ShownCopy(row.id))) << what;
                    }
                    continue;
                }
                ASSERT_EQ(b.line.blocks.size(), 1u) << what;
                // Something went out, so the text must have been readable. This also guards the
                // expected numbers, which stay at zero when nothing was parsed.
                ASSERT_TRUE(typed.has_value()) << what << ": no number, yet sent";
                ++sent;
                const Bytes& f = b.line.blocks[0];
                const bool viaWord = crc && c.newer == NewerPath::Word;
                const bool mergedWord = c.gets == EncoderGets::Word && !c.encoderArg;
                // The command built the word itself, so the row's bits are read back and compared
                // with n, its fraction dropped because a field holds whole numbers. A value cut to
                // fit would differ here: 300 in a byte reads back as 44.
                if (viaWord) {
                    ASSERT_EQ(f[2], c.word) << what;
                    EXPECT_EQ(FieldOf(f[4] | (f[5] << 8), c.first, c.count, RowFieldSigned(c)),
                              std::trunc(n))
                        << what;
                    continue;
                }
                const EncoderRow& e = EncoderTableRow(c.encoder);
                // Even on the newer dialect an encoder without a word of its own does not use the
                // long frame, so the dialect alone does not tell how to read the bytes.
                const bool longFrame = crc && e.word != kNoWord;
                // The encoder was given a finished word in which the row owns only some bits. The
                // whole is read unsigned and just the row's field is compared, as the rest came
                // from the other sources.
                if (mergedWord) {
                    // The function word: the row's field of the word on the line.
                    const double word = CarriedOnTheLine(f, e, longFrame, false);
                    EXPECT_EQ(FieldOf(static_cast<unsigned>(word), c.first, c.count, false),
                              std::trunc(n))
                        << what;
                    continue;
                }
                // The frame must equal what the encoder produces when called directly with the
                // expected argument and point. PiGainPair rows skip this comparison only; the
                // number they carry is still checked below.
                if (e.rule != EncoderRule::PiGainPair) {
                    EXPECT_EQ(f, EncoderFrame(crc,
                                              [&](CMainFrame& m) {
                                                  return m.SendEncoded(c.encoder, arg, c.point);
                                              }))
                        << what;
                }
                // Gives the number the encoder's bytes should hold for this argument and dialect.
                // Where it gives none, there is nothing to read back, and the frame comparison
                // above has to do.
                const std::optional<EncoderCarriage> carried =
                    EncoderCarries(c.encoder, arg, crc != 0);
                if (!carried)
                    continue;
                // The word as the catalogue reads it; an older command's
                // bytes unsigned unless its encoder takes negative values.
                const bool isSigned =
                    !c.noSign &&
                    (longFrame ? IsSignedParaBits(e.word, 0, 16)
                               : (std::isfinite(e.range.lo) && e.range.lo < 0) ||
                                     (std::isfinite(e.olderRange.lo) && e.olderRange.lo < 0));
                EXPECT_EQ(CarriedOnTheLine(f, e, longFrame, isSigned), carried->value) << what;
            }
            // Refusals are accepted one by one, so a row that refused every input would otherwise
            // pass. A dialect with a path must have sent at least once, and one without a path
            // must have stayed silent throughout.
            if (hasPath)
                EXPECT_GT(sent, 0) << row.symbol
                                   << (crc ? " never sends to a newer controller"
                                           : " never sends to an older one");
            else
                EXPECT_EQ(sent, 0) << row.symbol;
        }
    }
}

// NetRows() is evaluated while gtest registers its tests, so the setting table has to be usable
// before any test body runs.
INSTANTIATE_TEST_SUITE_P(EveryRow, SettingCommandNet, testing::ValuesIn(NetRows()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             // gtest wants parameter names that are unique, not empty and made of
                             // letters, digits and underscores. A row without a symbol is
                             // therefore named after its control id, as in Command123.
                             const SettingRow& row = SettingRows()[info.param];
                             return row.symbol.empty() ? "Command" + std::to_string(row.id)
                                                       : std::string(row.symbol);
                         });

// ---- Which controls have commands ----------------------------------------------

TEST(SettingCommandTable, EveryRowWithACommandIsBoundAndItsEncoderAndWordAreNamed) {
    CommandBench b;
    int commands = 0;
    for (const SettingRow& row : SettingRows()) {
        // Rows without a command are passed over; the checks below hold only for a row that can be
        // run.
        if (!row.command.Has())
            continue;
        ++commands;
        EXPECT_TRUE(b.view.m_commands.Has(row.id)) << row.symbol;
        const CommandSpec& c = row.command;
        // The older path goes through an encoder, and so may the newer one. A row using either
        // must name a real entry, because Count is only the mark for none.
        if (c.older || c.newer == NewerPath::Encoder) {
            EXPECT_NE(c.encoder, Encoder::Count) << row.symbol;
        }
        if (c.newer == NewerPath::Word) {
            EXPECT_GE(c.word, 0) << row.symbol;
        }
        // Controls that are not on the main ribbon are skipped here. For the rest the match must
        // hold both ways: a combo is read by its item, and an edit must not be, since it has no
        // selected item to read.
        if (const RibbonControl* control = MainRibbon().Find(row.id)) {
            EXPECT_EQ(c.read == CommandRead::Item, control->kind == RibbonKind::Combo)
                << row.symbol;
        }
    }
    // Keeps the test from passing on a table that has lost its commands, as the loop itself would
    // accept an empty one.
    EXPECT_GE(commands, 77);
}

}  // namespace
