// Setting commands of the special functions (PC13, gear, follow, brake, park,
// morse, the word-203 choices, boost, the function pins) and of protection
// (voltage, motor temperature, battery, state of charge, delays): the frame
// each puts on the line in each dialect, its shown copy and the control's text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

// Gives a case the word 11 its command will change. PC13, brake, park and slow-down each own a few
// bits of it and must resend the rest unchanged, so the start value shows which bits move: from
// 0x1234, Disconnect Stop sets bit 11 and gives 0x1A34; from 0xFFFF, slow-down 5 puts 101 into
// bits 8 to 10 and gives 0xFDFF.
void Word11(CommandBench& b, int w) {
    b.Received("m_nPara11", w, 11);
}
// Gear and follow share word 26. Gear sits in the top three bits: ButtonHigh goes out as 7, so
// 0x1234 becomes 0xF234, where 0xE000 is the gear and 0x1000 is the kept bit 12. Follow sits in
// the lowest two bits, so EABS, item 2, turns 0xFFFF into 0xFFFE.
void Word26(CommandBench& b, int w) {
    b.Received("m_nPara26", w, 26);
}
// Sets the version the controller reports, one character per field: pass '2' and '0', not 2 and 0.
// The brake cases need both fields, because 2.1 and 2.0 differ only in the second, and that alone
// decides whether the older dialect sends a frame.
void Version(CommandBench& b, char major, char minor) {
    WriteReportedValue(b.c, "m_byCtrlVersion", -1, major);
    WriteReportedValue(b.c, "m_byCtrlVersion2", -1, minor);
}

// ---- Special function, motor temperature, battery capacity, regeneration ----

INSTANTIATE_TEST_SUITE_P(
    SpecialFunctionAndRegeneration, SettingCommand,
    ::testing::Values(
        Case{"Pc13DisconnectStop", ID_COMBO_STOP_ENABLE, kNewer,
             [](CommandBench& b) { Word11(b, 0x1234); }, "#1", LongFrame(11, 0x1A34), 1,
             "Disconnect Stop"},
        Case{"Pc13ConnectStopClearsBit11", ID_COMBO_STOP_ENABLE, kNewer,
             [](CommandBench& b) { Word11(b, 0xFFFF); }, "#0", LongFrame(11, 0xF7FF), 0,
             "Connect Stop"},
        // Bit 11 holds two ways; the cruise items would reach CurrAntiTheft and Park.
        Case{"Pc13CruiseDoesNotFitBit11",
             ID_COMBO_STOP_ENABLE,
             kNewer,
             [](CommandBench& b) { Word11(b, 0x1234); },
             "#3",
             {},
             kCleared,
             "Connect Cruise"},
        Case{"Pc13CruiseOlder", ID_COMBO_STOP_ENABLE, kOlder, nullptr, "#3",
             EncoderFrame(kOlder, ENC(SetPc13(3))), 3, "Connect Cruise"},
        Case{"GearButtonHighIsSentAs7", ID_GEAR, kNewer, [](CommandBench& b) { Word26(b, 0x1234); },
             "#4", LongFrame(26, 0xF234), 4, "ButtonHigh"},
        Case{"GearInverseN", ID_GEAR, kNewer, [](CommandBench& b) { Word26(b, 0xFFFF); }, "#2",
             LongFrame(26, 0x5FFF), 2, "InverseN"},
        Case{"GearButtonHighOlder", ID_GEAR, kOlder, nullptr, "#4",
             EncoderFrame(kOlder, ENC(SetGear(7))), 4, "ButtonHigh"},
        Case{"FollowEabs", ID_COMBO_GEAR, kNewer, [](CommandBench& b) { Word26(b, 0xFFFF); }, "#2",
             LongFrame(26, 0xFFFE), 2, "EABS"},
        Case{"FollowOlder", ID_COMBO_GEAR, kOlder, nullptr, "#3",
             EncoderFrame(kOlder, ENC(SetFollow(3))), 3, "BackBar"},
        Case{"Brake", IDC_CHARGE_PROTECT, kNewer, [](CommandBench& b) { Word11(b, 0xFFFF); }, "#2",
             LongFrame(11, 0xFFF2), 2, "P&Conect  Stop"},
        Case{"BrakeOlder", IDC_CHARGE_PROTECT, kOlder,
             [](CommandBench& b) { Version(b, '2', '1'); }, "#1",
             EncoderFrame(kOlder, ENC(SetBrake(1))), 1, "Disconnect Stop"},
        // Version 2.0 takes the brake on port 5: nothing is sent, the pick is kept.
        Case{"BrakeOlderVersion20",
             IDC_CHARGE_PROTECT,
             kOlder,
             [](CommandBench& b) { Version(b, '2', '0'); },
             "#1",
             {},
             1,
             "Disconnect Stop"},
        Case{"ParkSlowDown", ID_COMBO_PARK, kNewer, [](CommandBench& b) { Word11(b, 0x0000); },
             "#3", LongFrame(11, 0x6000), 3, "SlowDownPark"},
        Case{"ParkKeepsOtherBits", ID_COMBO_PARK, kNewer,
             [](CommandBench& b) { Word11(b, 0xFFFF); }, "#0", LongFrame(11, 0x9FFF), 0,
             "GearPark"},
        // The older dialect knows two ways: the combo jumps to the one sent.
        Case{"ParkSlowDownOlder", ID_COMBO_PARK, kOlder, nullptr, "#3",
             EncoderFrame(kOlder, ENC(SetPark(1))), 1, "P_Park"},
        Case{"ParkPOlder", ID_COMBO_PARK, kOlder, nullptr, "#1",
             EncoderFrame(kOlder, ENC(SetPark(0))), 0, "GearPark"},
        Case{"LowVolProtect", ID_EDIT_LOWVOL_PROTECT, kNewer, nullptr, "42.5",
             EncoderFrame(kNewer, ENC(SetLowVolProtect(42.5))), 42.5, "42.5V"},
        Case{"LowVolProtectOlder", ID_EDIT_LOWVOL_PROTECT, kOlder, nullptr, "40V",
             EncoderFrame(kOlder, ENC(SetLowVolProtect(40))), 40, "40.0V"},
        // The partner is the other temperature as received, its fraction dropped.
        Case{"TempProtect",
             ID_EDIT_MOTOROVERTEMP_PROTECT,
             kNewer,
             [](CommandBench& b) { b.Received("m_dMotorovertempRestore", 70.6, 132); },
             "80.0\u2103",
             LongFrame(132, 0x4650),
             80,
             {}},
        Case{"TempRestore",
             ID_EDIT_MOTOROVERTEMP_RESTORE,
             kNewer,
             [](CommandBench& b) { b.Received("m_dMotorovertempProtect", 90, 132); },
             "70",
             LongFrame(132, 0x465A),
             70,
             {}},
        Case{"TempProtectOlderChangesNothing",
             ID_EDIT_MOTOROVERTEMP_PROTECT,
             kOlder,
             nullptr,
             "80",
             {},
             kBefore,
             {}},
        Case{"TempProtectAboveItsByte",
             ID_EDIT_MOTOROVERTEMP_PROTECT,
             kNewer,
             [](CommandBench& b) { b.Received("m_dMotorovertempRestore", 70, 132); },
             "300",
             {},
             kCleared,
             {}},
        Case{"Cap0Coeff", ID_EDIT_LARGELOAD_RATIO, kNewer, nullptr, "50",
             EncoderFrame(kNewer, ENC(SetCap0Coeff(50))), 50, "50"},
        Case{"Cap100CoeffOlder", ID_EDIT_LARGELOAD_OVERTIME, kOlder, nullptr, "30",
             EncoderFrame(kOlder, ENC(SetCap100Coeff(30))), 30, "30"},
        // Values the encoders take: 696..1024 and 1050..1600, in word 13 or 14.
        Case{"Cap0Coeff696", ID_EDIT_LARGELOAD_RATIO, kNewer, nullptr, "696", LongFrame(13, 696),
             696, "696"},
        Case{"Cap0Coeff1024Older", ID_EDIT_LARGELOAD_RATIO, kOlder, nullptr, "1024",
             EncoderFrame(kOlder, ENC(SetCap0Coeff(1024))), 1024, "1024"},
        Case{"Cap0Coeff695", ID_EDIT_LARGELOAD_RATIO, kNewer, nullptr, "695", {}, 695, "695"},
        Case{"Cap100Coeff1600", ID_EDIT_LARGELOAD_OVERTIME, kNewer, nullptr, "1600",
             LongFrame(14, 1600), 1600, "1600"},
        Case{"Cap100Coeff1050Older", ID_EDIT_LARGELOAD_OVERTIME, kOlder, nullptr, "1050",
             EncoderFrame(kOlder, ENC(SetCap100Coeff(1050))), 1050, "1050"},
        Case{"Cap100Coeff1601",
             ID_EDIT_LARGELOAD_OVERTIME,
             kNewer,
             nullptr,
             "1601",
             {},
             1601,
             "1601"},
        Case{"CurrentSocSendsNothing", ID_EDIT_SPNUM, kNewer, nullptr, "55", {}, kBefore, {}},
        Case{"StopBackCurr", ID_EDIT_STOPBACKCURR, kNewer, nullptr, "10",
             EncoderFrame(kNewer, ENC(SetStopBackCurr(10))), 10, "10A"},
        Case{"MaxBackCurrOlder", ID_EDIT_MAXBACKCURR, kOlder, nullptr, "20A",
             EncoderFrame(kOlder, ENC(SetMaxBackCurr(20))), 20, "20A"}));

// ---- Battery, state of charge, function protections, low-voltage way --------

void Word188(CommandBench& b, int w) {
    // Word 188 holds the seat delay in bits 5 to 7 and the back-P release in bits 0 to 4, and the
    // shown value is the whole word. From 0x0123, a seat delay of 7 gives 0x01E3. A release of 305
    // is divided by ten to 30 (0x1E) and gives 0x013E. Entries of 0 or 8 for the delay, and of 9
    // or 310 for the release, leave the word alone and send nothing.
    b.Received("m_nReleasept", w, 188);
}

// Most cases here guard a word shared by several settings or a scaled value. Park delay is stored
// in steps of 500 per unit typed: 10.5 becomes 5250, and 200 would be 100000, so it is held at
// 65535. The eleven-digit entry must reach the same limit, which it would miss if it were cut down
// to an integer first. An empty frame in a row means nothing may be sent; the older dialect still
// stores several of these values without sending them.
INSTANTIATE_TEST_SUITE_P(
    ProtectionSettings, SettingCommand,
    ::testing::Values(
        Case{"BattInnerRes",
             ID_EDIT_INRES,
             kNewer,
             nullptr,
             "100",
             EncoderFrame(kNewer, ENC(SetBattInnerRes(100))),
             100,
             {}},
        Case{"BattSourceCan", ID_COMBOBATSEL, kNewer,
             [](CommandBench& b) {
                 // Word 206 is put together from three separately received fields: the source in
                 // the top nibble, m_nEditparkcoeff in the next and the coefficient in the low
                 // byte. Picking source 2 with 5 and 0x40 in place must therefore give 0x2540.
                 // Distinct values in each position make a swapped or lost field visible.
                 b.Received("m_nEditmidspeedcapcoeff", 0x40, 206);
                 b.Received("m_nEditparkcoeff", 5, 206);
             },
             "#2", LongFrame(206, 0x2540), 2, "CAN"},
        Case{"BattSourceOlderStoresOnly", ID_COMBOBATSEL, kOlder, nullptr, "#3", {}, 3, "Lithium"},
        Case{"TurtleLimitCoeff",
             ID_EDITSTAGE1CURRENT,
             kNewer,
             nullptr,
             "1000",
             LongFrame(158, 1000),
             1000,
             {}},
        Case{"TurtleLimitCoeffOlderStoresOnly",
             ID_EDITSTAGE1CURRENT,
             kOlder,
             nullptr,
             "1000",
             {},
             1000,
             {}},
        Case{"LmitMaxSoc",
             ID_EDITLOWSPEEDCAP,
             kNewer,
             [](CommandBench& b) { b.Received("m_nEditlearnthrottle", 30, 204); },
             "90",
             LongFrame(204, 0x5A1E),
             90,
             {}},
        Case{"LimitStartSoc",
             ID_EDITMIDSPEEDCAP,
             kNewer,
             [](CommandBench& b) { b.Received("m_nPara205Hi", 7, 205); },
             "20",
             LongFrame(205, 0x0714),
             20,
             {}},
        Case{"LimitMaxCoeff",
             ID_EDITMIDSPEEDCAPCOEFF,
             kNewer,
             [](CommandBench& b) {
                 // The same word seen from its low byte: now the coefficient is typed and the
                 // source is the partner. 64 is 0x40, so source 3 and the 5 below give 0x3540; a
                 // command that forgot its partners would send 0x0040 and reset both.
                 b.Received("m_nCombobatsel", 3, 206);
                 b.Received("m_nEditparkcoeff", 5, 206);
             },
             "64",
             LongFrame(206, 0x3540),
             64,
             {}},
        Case{"ParkDelayHalfSteps",
             ID_EDITPARKTIME,
             kNewer,
             nullptr,
             "10.5",
             LongFrame(193, 5250),
             5250,
             {}},
        Case{"ParkDelayWithItsUnit",
             ID_EDITPARKTIME,
             kNewer,
             nullptr,
             "1.0s",
             LongFrame(193, 500),
             500,
             {}},
        Case{"ParkDelayLimited",
             ID_EDITPARKTIME,
             kNewer,
             nullptr,
             "200",
             LongFrame(193, 0xFFFF),
             65535,
             {}},
        Case{"ParkDelayHugeIsLimitedNotWrapped",
             ID_EDITPARKTIME,
             kNewer,
             nullptr,
             "99999999999",
             LongFrame(193, 0xFFFF),
             65535,
             {}},
        Case{"ParkDelayNegativeRefused", ID_EDITPARKTIME, kNewer, nullptr, "-1", {}, kCleared, {}},
        Case{"ParkDelayOlderStoresOnly", ID_EDITPARKTIME, kOlder, nullptr, "2", {}, 1000, {}},
        Case{"HBarInsertAlm",
             ID_EDITTHROTTLESURGEPROTECT,
             kNewer,
             nullptr,
             "3",
             LongFrame(200, 3),
             3,
             {}},
        Case{"BlockDelay", ID_EDITBLOCKTIME, kNewer, nullptr, "5", LongFrame(52, 5), 5, {}},
        Case{"SeatDelay0",
             ID_EDIT_ZUOTONGTIME,
             kNewer,
             [](CommandBench& b) { Word188(b, 0x0123); },
             "0",
             {},
             kBefore,
             {}},
        Case{"SeatDelay8",
             ID_EDIT_ZUOTONGTIME,
             kNewer,
             [](CommandBench& b) { Word188(b, 0x0123); },
             "8",
             {},
             kBefore,
             {}},
        Case{"SeatDelay7",
             ID_EDIT_ZUOTONGTIME,
             kNewer,
             [](CommandBench& b) { Word188(b, 0x0123); },
             "7",
             LongFrame(188, 0x01E3),
             0x01E3,
             {}},
        Case{"SeatDelayOlderChangesNothing",
             ID_EDIT_ZUOTONGTIME,
             kOlder,
             nullptr,
             "7",
             {},
             kBefore,
             {}},
        Case{"BackPRelease9",
             ID_EDIT_RELEASEPT,
             kNewer,
             [](CommandBench& b) { Word188(b, 0x0123); },
             "9",
             {},
             kBefore,
             {}},
        Case{"BackPRelease305",
             ID_EDIT_RELEASEPT,
             kNewer,
             [](CommandBench& b) { Word188(b, 0x0123); },
             "305",
             LongFrame(188, 0x013E),
             0x013E,
             {}},
        Case{"BackPRelease310",
             ID_EDIT_RELEASEPT,
             kNewer,
             [](CommandBench& b) { Word188(b, 0x0123); },
             "310",
             {},
             kBefore,
             {}},
        Case{"BackPReleaseOlderChangesNothing",
             ID_EDIT_RELEASEPT,
             kOlder,
             nullptr,
             "100",
             {},
             kBefore,
             {}},
        Case{"HBarLossAlmValid", ID_COMBOTHROTTLEALARM, kNewer,
             [](CommandBench& b) {
                 // The alarm is bit 7 of a byte it shares with other controls, so the starting
                 // 0x05 stands for their settings. Valid turns it into 0x85 and must keep the 5.
                 // The shown copy of this control holds the full byte, not just the alarm's own 0
                 // or 1.
                 b.view.ShownCopy(ID_COMBOTHROTTLEALARM) = 0x05;
                 // The low byte of word 203 comes from a different field, so it has to be received
                 // as well before the full word 0x8520 can be formed.
                 b.Received("m_nEditnocancnt", 0x20, 203);
             },
             "#1", LongFrame(203, 0x8520), 0x85, "Valid"},
        Case{"HBarLossAlmOlderStoresTheByte",
             ID_COMBOTHROTTLEALARM,
             kOlder,
             [](CommandBench& b) { b.view.ShownCopy(ID_COMBOTHROTTLEALARM) = 0x85; },
             "#0",
             {},
             0x05,
             "Invalid"},
        Case{"LowVolWay", ID_COMBOCURRLMTWAY, kNewer,
             [](CommandBench& b) {
                 // The high byte of word 190 has two sources. Its upper nibble is taken from the
                 // raw word and its lower nibble from m_nPara190High, so the two are given
                 // different digits here: the result 0xA305 has the A of 0xA700, the 3 of the
                 // field and the picked 5. A 7 in the frame would mean the raw word had been used
                 // for both.
                 b.ReceivedWord(190, 0xA700);
                 b.Received("m_nPara190High", 3, 190);
             },
             "#5", LongFrame(190, 0xA305), 5, "TutleCap5%"},
        Case{"LowVolWayOlderStoresOnly",
             ID_COMBOCURRLMTWAY,
             kOlder,
             nullptr,
             "#12",
             {},
             12,
             "Other"}));

// ---- Morse, word 203's high byte, slow-down, boost, function pins -----------

void PinsShown(CommandBench& b, int word105) {
    // The shown copy reached through this one control is the whole of word 105, which the P pin
    // case uses too. Boost pin 2 occupies the top nibble and the P pin the lowest, so 0x1230 with
    // None picked becomes 0x123F.
    b.view.ShownCopy(ID_COMBOBOOSTPIN2) = word105;
}

// Pin items are looked up, not sent by position: item 1 goes out as 10, item 3 as 3, item 12 as 8
// and item 13 as 15. The boost values scale by 500 but end differently: a time of 131 would be
// 65500 yet is sent as 65535, while a step of 131 is sent as 65500 and 132, which would be 66000,
// is refused. The largest int shows that the limit must be tested before multiplying, since the
// product would overflow. NoLoad2 writes 2 into bits 6 and 7, turning 0x00FF into 0x00BF.
INSTANTIATE_TEST_SUITE_P(
    FunctionSettings, SettingCommand,
    ::testing::Values(
        Case{"Morse1011", ID_EDIT_MORSE, kNewer, [](CommandBench& b) { b.Received("m_nPara6Low", 0x12, 6); },
             "1011", LongFrame(6, 0x0B12), 0x0B, {}},
        Case{"MorseEmptyIsNoPattern", ID_EDIT_MORSE, kNewer,
             [](CommandBench& b) { b.Received("m_nPara6Low", 0x12, 6); }, "", LongFrame(6, 0x0012), 0, {}},
        Case{"MorseSevenOnes", ID_EDIT_MORSE, kNewer, [](CommandBench& b) { b.Received("m_nPara6Low", 0, 6); },
             "0001111111", LongFrame(6, 0x7F00), 0x7F, {}},
        // The last seven characters decide; any character but '1' is a zero.
        Case{"MorseEightOnes", ID_EDIT_MORSE, kNewer, [](CommandBench& b) { b.Received("m_nPara6Low", 0, 6); },
             "11111111", LongFrame(6, 0x7F00), 0x7F, {}},
        Case{"MorseLettersAreZeros", ID_EDIT_MORSE, kNewer,
             [](CommandBench& b) { b.Received("m_nPara6Low", 0, 6); }, "abc1", LongFrame(6, 0x0100), 1, {}},
        Case{"MorseEighteenOnesOlder", ID_EDIT_MORSE, kOlder, nullptr, "111111111111111111",
             EncoderFrame(kOlder, ENC(SetMorse(0x7F))), 0x7F, {}},
        Case{"MorseEighthBitIsDroppedOlder", ID_EDIT_MORSE, kOlder, nullptr, "10000001",
             EncoderFrame(kOlder, ENC(SetMorse(0x01))), 1, {}},
        Case{"MorseBlanksAreZeros", ID_EDIT_MORSE, kNewer, [](CommandBench& b) { b.Received("m_nPara6Low", 0, 6); },
             "1 1", LongFrame(6, 0x0500), 5, {}},
        Case{"MorseOlder", ID_EDIT_MORSE, kOlder, nullptr, "101", EncoderFrame(kOlder, ENC(SetMorse(5))), 5,
             {}},
        Case{"HighLowCan3Speed", ID_COMBOSPMODE, kNewer,
             [](CommandBench& b) {
                 // Speed mode owns the low nibble of the shared byte. Item 13 is 0xD, so 0xC5
                 // becomes 0xCD; the C belongs to other controls and must survive.
                 b.view.ShownCopy(ID_COMBOTHROTTLEALARM) = 0xC5;
                 b.Received("m_nEditnocancnt", 0x20, 203);
             },
             "#13", LongFrame(203, 0xCD20), 0xCD, "CAN3Speed"},
        Case{"LongREInvalid", ID_COMBORELONG, kNewer,
             [](CommandBench& b) {
                 // Starting from all ones shows that Invalid clears bit 6 and nothing else: 0xFF
                 // becomes 0xBF. Starting from zero, a command that wiped the whole byte would
                 // pass unnoticed.
                 b.view.ShownCopy(ID_COMBOTHROTTLEALARM) = 0xFF;
                 b.Received("m_nEditnocancnt", 0x01, 203);
             },
             "#0", LongFrame(203, 0xBF01), 0xBF, "Invalid"},
        Case{"SlowDown5", ID_COMBO_SLOWDOWN1, kNewer, [](CommandBench& b) { Word11(b, 0xFFFF); }, "#5",
             LongFrame(11, 0xFDFF), 5, "5"},
        Case{"SlowDownOlderStoresOnly", ID_COMBO_SLOWDOWN1, kOlder, nullptr, "#5", {}, 5, "5"},
        Case{"BoostTime130", ID_EDITBOOSTTIME, kNewer, nullptr, "130", LongFrame(191, 65000), 65000, {}},
        Case{"BoostTime131IsFull", ID_EDITBOOSTTIME, kNewer, nullptr, "131", LongFrame(191, 0xFFFF), 65535,
             {}},
        Case{"BoostTimeNegativeRefused", ID_EDITBOOSTTIME, kNewer, nullptr, "-1", {}, kCleared, {}},
        Case{"BoostTimeLargestIntIsFull", ID_EDITBOOSTTIME, kNewer, nullptr, "2147483647",
             LongFrame(191, 0xFFFF), 65535, {}},
        Case{"BoostStep131", ID_EDITBOOSTRELEASETIME, kNewer, nullptr, "131", LongFrame(192, 65500), 65500,
             {}},
        Case{"BoostStep132Refused", ID_EDITBOOSTRELEASETIME, kNewer, nullptr, "132", {}, kCleared, {}},
        Case{"BoostStepNegativeRefused", ID_EDITBOOSTRELEASETIME, kNewer, nullptr, "-2", {}, kCleared, {}},
        Case{"NoLoad4", ID_EDIT_EMPTYSPEED, kNewer, [](CommandBench& b) { b.Received("m_wPcen", 0x00FF, 156); },
             "4", {}, kBefore, {}},
        Case{"NoLoad2", ID_EDIT_EMPTYSPEED, kNewer, [](CommandBench& b) { b.Received("m_wPcen", 0x00FF, 156); },
             "2", LongFrame(156, 0x00BF), kBefore, {}},
        Case{"BoostPinPin2", ID_COMBOBOOSTPIN2, kNewer, [](CommandBench& b) { PinsShown(b, 0x0000); }, "#1",
             LongFrame(105, 0xA000), 0xA000, "PIN2"},
        Case{"PPinNone", ID_COMBOPPIN, kNewer, [](CommandBench& b) { PinsShown(b, 0x1230); }, "#13",
             LongFrame(105, 0x123F), 0x123F, "None"},
        Case{"ChargePinPb4", ID_COMBOCHGPIN, kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_COMBOCHGPIN) = 0x0FFF; }, "#12", LongFrame(107, 0x8FFF),
             0x8FFF, "PB4"},
        Case{"PinOlderStoresTheWordOnly", ID_COMBOREPIN, kOlder,
             [](CommandBench& b) { b.view.ShownCopy(ID_COMBOFWPIN) = 0x0000; }, "#3", {}, 0x0300, "PIN5"},
        Case{"SpeedLimitPin", ID_COMBO_SPEEDLMT, kNewer,
             [](CommandBench& b) {
                 // Word 202 carries the repair pin in its top nibble, the speed-limit pin in the
                 // next and this separate low byte. With repair at 6, picking PIN5 gives 0x6311.
                 b.Received("m_nPara202Low", 0x11, 202);
                 b.Received("m_nRepair", 6, 202);
             },
             "#3", LongFrame(202, 0x6311), 3, "PIN5"},
        Case{"RepairPin", ID_COMBO_REPAIR, kNewer,
             [](CommandBench& b) {
                 // The mirror of the speed-limit case: repair changes and the speed-limit pin is
                 // the partner. PIN2 has code 10, so the frame is 0xA311 and the stored value is
                 // 10, the code, not the item's position 1.
                 b.Received("m_nPara202Low", 0x11, 202);
                 b.Received("m_nSpeedlmt", 3, 202);
             },
             "#1", LongFrame(202, 0xA311), 10, "PIN2"},
        Case{"RepairPinOlderStoresTheCode", ID_COMBO_REPAIR, kOlder, nullptr, "#1", {}, 10, "PIN2"}));

// ---- What more than one control shares --------------------------------------

// Commands issued one after another before the controller answers: those on
// a shown copy (word 203's high byte, the pin words) carry each other's
// change, those on a received word (word 188, the enable switches) each
// carry only their own.
TEST(SettingSequences, WhatASecondCommandOnTheSameWordCarries) {
    // One command of a sequence: the control, what is entered and the frame that this command
    // alone must put on the line.
    struct Step {
        int id;
        const char* input;
        Bytes frame;
    };
    // The given values are set once, before the first step. Nothing is received between steps, so
    // a later frame shows whether its command started from the earlier change or from the received
    // word.
    struct Row {
        const char* name;
        std::function<void(CommandBench&)> given;
        std::vector<Step> steps;
    };
    // In the first two rows the second frame holds both changes: 0x0320 is followed by 0x4320, and
    // 0xA000 by 0xA006. In the last two it holds only its own: a seat delay of 3 sends 0x0160, but
    // the release of 50 then sends 0x0105, not 0x0165, and the switches send 0x0002 and 0x0004,
    // not 0x0006. Moving a setting from one kind of source to the other changes these
    // expectations.
    const Row rows[] = {
        {"HighLowThenLongRE",
         [](CommandBench& b) {
             // The byte must be given even though it is zero, because a command on a byte that was
             // never shown is refused and would send no frame.
             b.view.ShownCopy(ID_COMBOTHROTTLEALARM) = 0x00;
             b.Received("m_nEditnocancnt", 0x20, 203);
         },
         {{ID_COMBOSPMODE, "#3", LongFrame(203, 0x0320)},
          {ID_COMBORELONG, "#1", LongFrame(203, 0x4320)}}},
        {"TwoPinsOfWord106",
         [](CommandBench& b) { b.view.ShownCopy(ID_COMBOFWPIN) = 0x0000; },
         {{ID_COMBOFWPIN, "#1", LongFrame(106, 0xA000)},
          {ID_COMBOSDLPIN, "#2", LongFrame(106, 0xA006)}}},
        {"SeatDelayThenBackPRelease",
         [](CommandBench& b) { b.Received("m_nReleasept", 0x0100, 188); },
         {{ID_EDIT_ZUOTONGTIME, "3", LongFrame(188, 0x0160)},
          {ID_EDIT_RELEASEPT, "50", LongFrame(188, 0x0105)}}},
        {"TwoEnableSwitches",
         [](CommandBench& b) { b.Received("m_nEditrelaytime", 0x0000, 33); },
         {{ID_EDIT_SEATEN, "1", LongFrame(33, 0x0002)}, {ID_EDIT_PEN, "1", LongFrame(33, 0x0004)}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new bench for each row keeps the frames and stored values of one row out of the next,
        // so the block count below belongs to this row alone.
        CommandBench b;
        r.given(b);
        // All steps are entered before any frame is compared, so the frames collect in the order
        // of the commands and index i of one list matches index i of the other.
        for (const Step& step : r.steps) b.Enter(step.id, step.input);
        // Has to stop the test on a mismatch: if a command was refused there would be fewer blocks
        // than steps, and the loop below would read past the end.
        ASSERT_EQ(b.line.blocks.size(), r.steps.size());
        for (size_t i = 0; i < r.steps.size(); ++i)
            EXPECT_EQ(b.line.blocks[i], r.steps[i].frame) << i;
    }
}

// The byte is split into the alarm in bit 7, long RE in bit 6, the ID_EDIT_TEMP70 value in bits 4
// and 5 and speed mode in bits 0 to 3. Changing it through one control and reading it through
// others proves that there is a single copy; with one copy per control, a later command would send
// back a neighbour's old bits.
TEST(SharedByte203, IsOneShownCopyForItsFourControls) {
    CommandBench b;
    b.view.ShownCopy(ID_COMBOTHROTTLEALARM) = 0x00;
    b.Received("m_nEditnocancnt", 0x20, 203);
    // 3 lands in bits 4 and 5, so the zero byte becomes 0x30.
    b.Enter(ID_EDIT_TEMP70, "3");
    // Neither of these two controls was touched, and both return the whole byte instead of their
    // own bits, so a reader of the copy has to mask out its part.
    EXPECT_EQ(b.view.ShownCopy(ID_COMBOSPMODE), 0x30);
    EXPECT_EQ(b.view.ShownCopy(ID_COMBORELONG), 0x30);
}

// Only the low byte of word 203 has arrived. Long RE supplies one bit of the high byte; sending
// 0x4020 on the assumption that the rest is zero would overwrite the alarm, temperature and
// speed-mode settings in the controller. The command must send nothing and say why in the status
// line.
TEST(SharedByte203, AByteNeverShownIsNotInvented) {
    CommandBench b;
    b.Received("m_nEditnocancnt", 0x20, 203);
    b.Enter(ID_COMBORELONG, "#1");
    EXPECT_TRUE(b.line.blocks.empty());
    // Only a part of the message is matched, so its wording may change around these words; the
    // full text is printed when the match fails.
    EXPECT_NE(b.status.message.find("not been shown"), std::string::npos) << b.status.message;
}

// Picks two different items in a row to show that the notice is tied to each command and is not
// given just once per connection.
TEST(Brake, AnOlderVersion20ControllerSaysUsePort5EveryTime) {
    CommandBench b;
    // Zero selects the older dialect; the version check on the brake is expected there, while the
    // newer dialect sends the brake in word 11.
    b.frame.m_bCrcProtocol = 0;
    Version(b, '2', '0');
    for (const char* item : {"#1", "#4"}) {
        b.Enter(IDC_CHARGE_PROTECT, item);
        std::string text;
        // Take hands over a waiting notice and removes it. A failure ends the test here, since the
        // text compared next would otherwise be empty and misleading.
        ASSERT_TRUE(b.view.m_notices.Take(text)) << item;
        EXPECT_EQ(text, "Use Port 5.");
        // A second Take must find nothing, which proves one notice per command. Without this
        // check, a doubled notice from the first pick could pass for the one expected from the
        // second.
        EXPECT_FALSE(b.view.m_notices.Take(text));
    }
    // Checked after both picks, so it covers the two commands together.
    EXPECT_TRUE(b.line.blocks.empty());
}

// The older dialect's frames of the two coefficients: command 12, sub-command
// 11 or 12, the value low byte first.
TEST(CapCoefficients, GoToAnOlderControllerLowByteFirst) {
    // Both values need two bytes, so a swapped order shows: 1024 is 0x0400 and goes out as 00 04,
    // 1050 is 0x041A and goes out as 1A 04. The numbers are spelled out here because the table
    // cases take their expected frame from the encoder and would follow it if its byte order
    // changed.
    for (const auto& [id, text, sub, lo, hi] :
         {std::tuple{ID_EDIT_LARGELOAD_RATIO, "1024", 0x11, 0x00, 0x04},
          std::tuple{ID_EDIT_LARGELOAD_OVERTIME, "1050", 0x12, 0x1A, 0x04}}) {
        CommandBench b;
        b.frame.m_bCrcProtocol = 0;
        b.Enter(id, text);
        // Guards the access to the first block: a refused value would leave the list empty.
        ASSERT_EQ(b.line.blocks.size(), 1u) << text;
        const Bytes& f = b.line.blocks[0];
        // The length must be certain before six bytes are copied from the frame.
        ASSERT_EQ(f.size(), 8u);
        // Compares the head of the frame: the start byte, command 0x12 with its complement 0xED,
        // the sub-command and the value. The last two bytes are left out, so only their presence
        // is checked, through the length. The casts are required because braces do not allow an
        // int variable to narrow to a byte.
        EXPECT_EQ(Bytes(f.begin(), f.begin() + 6),
                  (Bytes{0xAA, 0x12, 0xED, static_cast<uint8_t>(sub), static_cast<uint8_t>(lo),
                         static_cast<uint8_t>(hi)}))
            << text;
    }
}

}  // namespace
