// Scaled settings at values their scale does not divide: each scale's rounding
// or truncation decides the number sent, so a dropped rounding, a rounding
// where the value is cut, or a scale applied in the wrong order shows.
#include <gtest/gtest.h>

#include "app/commandids.h"
#include "support/commandcheck.h"

namespace {

using namespace commandcheck;
using settingbench::EncoderFrame;
using settingbench::kNewer;
using settingbench::kOlder;
using settingbench::LongFrame;

void PartnersShowZero(CommandBench& b) {
    b.view.ShownCopy(ID_EDIT_LOWCURR) = 0;
    b.view.ShownCopy(ID_EDIT_MIDCURR) = 0;
    b.view.ShownCopy(ID_EDIT_THROTTLE_LOW) = 0;
    b.view.ShownCopy(ID_EDIT_THROTTLE_HIGH) = 0;
}

// Ld and Lq as reported: 1003, whose quarter 250.75 is cut to 250 (0xFA).
void InductancesReported(CommandBench& b) {
    b.Received("m_nLd", 1003, 18);
    b.Received("m_nLq", 1003, 27);
}

TEST(SettingScaleEdges, PercentQuartersTenthsAndHalves) {
    const SentCase cases[] = {
        // Percent to 1/128, rounded: 57 % is 72.96 -> 73, 1 % is 1.28 -> 1.
        {"LineCurr 57", ID_EDIT_LOWCURR, kNewer, "57", LongFrame(50, 73), PartnersShowZero, "57"},
        {"MidLineCurr 1", ID_EDIT_MIDCURR, kNewer, "1", LongFrame(50, 0x0100), PartnersShowZero},
        {"LineCurr 57 older", ID_EDIT_LOWCURR, kOlder, "57",
         EncoderFrame(kOlder, ENC(SetCurrentPoint(57, 1)))},
        // L2 and L4: a quarter of the typed value high, of the received value low, both cut.
        {"L2 601", ID_EDIT_WK3, kNewer, "601", LongFrame(18, 0x96FA), InductancesReported},
        {"L2 899", ID_EDIT_WK3, kNewer, "899", LongFrame(18, 0xE0FA), InductancesReported},
        {"L4 603", ID_EDIT_WK5, kNewer, "603", LongFrame(27, 0x96FA), InductancesReported},
        // BackPRelease: a tenth, cut before the range test.
        {"BackPRelease 19", ID_EDIT_RELEASEPT, kNewer, "19", LongFrame(188, 1)},
        {"BackPRelease 305", ID_EDIT_RELEASEPT, kNewer, "305", LongFrame(188, 30)},
        // CurveSample: half the typed number, cut, less one.
        {"CurveSample 11", ID_EDITCURVETIME1, kNewer, "11", LongFrame(10, 4)},
        {"CurveSample 11 older", ID_EDITCURVETIME1, kOlder, "11",
         EncoderFrame(kOlder, ENC(SetCurveSample(4)))},
    };
    for (const SentCase& c : cases) CheckSent(c);
}

TEST(SettingScaleEdges, TimesAndDelays) {
    const SentCase cases[] = {
        // ParkDelay: x * 500 cut toward zero, limited to 65535.
        {"ParkDelay 10.5", ID_EDITPARKTIME, kNewer, "10.5", LongFrame(193, 5250)},
        {"ParkDelay 0.0031", ID_EDITPARKTIME, kNewer, "0.0031", LongFrame(193, 1)},
        {"ParkDelay 131.0719", ID_EDITPARKTIME, kNewer, "131.0719", LongFrame(193, 65535)},
        {"ParkDelay 131.072", ID_EDITPARKTIME, kNewer, "131.072", LongFrame(193, 65535)},
        // BOOSTTime: 500 v, from 65500 on sent as 65535; BOOSTStep refuses above 65535.
        {"BOOSTTime 130", ID_EDITBOOSTTIME, kNewer, "130", LongFrame(191, 65000)},
        {"BOOSTTime 131", ID_EDITBOOSTTIME, kNewer, "131", LongFrame(191, 65535)},
        {"BOOSTStep 131", ID_EDITBOOSTRELEASETIME, kNewer, "131", LongFrame(192, 65500)},
        {"BOOSTStep 132", ID_EDITBOOSTRELEASETIME, kNewer, "132", {}},
        // CANDelay: v / 2 below 500, else v / 500, both cut.
        {"CANDelay 11", ID_EDITNOCANCNT, kNewer, "11", LongFrame(203, 5)},
        {"CANDelay 499", ID_EDITNOCANCNT, kNewer, "499", LongFrame(203, 249)},
        {"CANDelay 500", ID_EDITNOCANCNT, kNewer, "500", LongFrame(203, 1)},
        {"CANDelay 999", ID_EDITNOCANCNT, kNewer, "999", LongFrame(203, 1)},
        {"CANDelay 2600", ID_EDITNOCANCNT, kNewer, "2600", LongFrame(203, 5)},
        // SpeedRatio in thousandths, rounded: 1.3 held as a float is just below 1.3.
        {"SpeedRatio 1.3", ID_EDITVTHROTTLE1, kNewer, "1.3", LongFrame(212, 1300)},
        {"SpeedRatio 0.0016", ID_EDITVTHROTTLE1, kNewer, "0.0016", LongFrame(212, 2)},
    };
    for (const SentCase& c : cases) CheckSent(c);
}

// Pole pairs as the controller reported them.
template <int kPairs>
void PolePairs(CommandBench& b) {
    b.Received("m_nPolePairs", kPairs, 20);
}

// Version characters and rated voltage for the older rated-speed conversion.
template <char kVersion, char kVersion2, int kVolts>
void RatedSpeedController(CommandBench& b) {
    b.Received("m_byCtrlVersion", kVersion, 134);
    b.Received("m_byCtrlVersion2", kVersion2, 135);
    b.Received("m_nVoltage", kVolts, 23);
}

TEST(SettingScaleEdges, RealsAndSpeeds) {
    const SentCase cases[] = {
        // Throttle thresholds: (int)((volts + 0.005) * 20), in 0.05 V.
        {"LowThrottle 1.149", ID_EDIT_THROTTLE_LOW, kNewer, "1.149", LongFrame(8, 23),
         PartnersShowZero, "1.15V"},
        {"LowThrottle 1.14", ID_EDIT_THROTTLE_LOW, kNewer, "1.14", LongFrame(8, 22),
         PartnersShowZero, "1.14V"},
        {"HighThrottle 3.6", ID_EDIT_THROTTLE_HIGH, kNewer, "3.6", LongFrame(8, 72 << 8),
         PartnersShowZero, "3.60V"},
        {"LowThrottle 1.15 older", ID_EDIT_THROTTLE_LOW, kOlder, "1.15",
         EncoderFrame(kOlder, ENC(SetLowThrottle(23))), PartnersShowZero},
        // Currents in 0.25 A and voltages in 0.1 V, cut.
        {"MaxPhaseCurr 1.3", ID_EDIT_MAXPHASECURR, kNewer, "1.3", LongFrame(45, 5)},
        {"MaxLineCurr 1.3", ID_EDIT_MAXLINECURR, kNewer, "1.3", LongFrame(25, 5)},
        {"MaxLineCurr 1.3 older", ID_EDIT_MAXLINECURR, kOlder, "1.3",
         EncoderFrame(kOlder, ENC(SetMaxLineCurr(1.3)))},
        {"LowVolProtect 42.57", ID_EDIT_LOWVOL_PROTECT, kNewer, "42.57", LongFrame(31, 425)},
        {"AccStep 3.9", ID_EDIT_MAXWEAKANGLE, kNewer, "3.9", LongFrame(47, 3)},
        {"TempCoeff 7.9", ID_EDIT_TEMPCOEFF3, kNewer, "7.9", LongFrame(102, 7)},
        // Speeds with 16 pole pairs or more: v * pairs / 4, cut.
        {"LowSpeed 3 at 17 pairs", ID_EDIT_LOWSPEED, kNewer, "3", LongFrame(40, 12), PolePairs<17>},
        {"MidSpeed 1001 at 18 pairs", ID_EDIT_MIDSPEED, kNewer, "1001", LongFrame(42, 4504),
         PolePairs<18>},
        {"LowSpeed 3 at 15 pairs", ID_EDIT_LOWSPEED, kNewer, "3", LongFrame(40, 3), PolePairs<15>},
        // Rated speed on controllers before version 7.8: v * 11 / 9, or v * 11 * volts / 648
        // above 75 V, cut.
        {"RatedSpeed 1000 at 60 V", ID_EDIT_RPM, kNewer, "1000", LongFrame(24, 1222),
         RatedSpeedController<'6', '0', 60>, "1222"},
        {"RatedSpeed 1000 at 96 V", ID_EDIT_RPM, kNewer, "1000", LongFrame(24, 1629),
         RatedSpeedController<'6', '0', 96>, "1629"},
        {"RatedSpeed 1000 at 75 V", ID_EDIT_RPM, kNewer, "1000", LongFrame(24, 1222),
         RatedSpeedController<'7', '7', 75>, "1222"},
        {"RatedSpeed 1000 at version 7.8", ID_EDIT_RPM, kNewer, "1000", LongFrame(24, 1000),
         RatedSpeedController<'7', '8', 96>, "1000"},
    };
    for (const SentCase& c : cases) CheckSent(c);
}

}  // namespace
