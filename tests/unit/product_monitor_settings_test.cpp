// Setting commands of the product options (delays, enable switches, ratios,
// auto-learn, line sharing), of the speedometer and the one-line display, of
// the count panel, of the speed-loop gains, and the commands only the
// program's other ribbons carry: the frame each puts on the line in each
// dialect, its shown copy and the control's text.
#include <gtest/gtest.h>

#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "link/actioncodes.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

// Enters text or picks items in a ribbon's setting controls and checks the frame each command puts
// on the line, the shown copy it leaves and the control's text. Many settings share a 16-bit word,
// so a row first reports or shows the neighbouring bits, and the expected frame proves that they
// go out unharmed. Rows with an empty frame cover input that is refused, settings a dialect does
// not send and commands that do nothing. The tests after the tables cover notices, status
// messages, the motor temperature buttons and commands whose control is absent.
void Word6Low(CommandBench& b, int low) {
    // Only the low byte is set here. The high byte of word 6 comes from m_nMorse, which the rows
    // report separately as 0x33 so that its loss would show in the frame.
    b.Received("m_nPara6Low", low, 6);
}
// Reports word 33 as a whole. The relay delay is entered as the entire word (300 goes out as
// 0x012C), while the enable switches each change one bit of it. SeatEn sets bit 1, turning 0x0001
// into 0x0003, and RevEn clears bit 14, turning 0xFFFF into 0xBFFF. Starting from nearly empty or
// completely full words makes a stray change to a neighbouring bit visible.
void Word33(CommandBench& b, int w) {
    b.Received("m_nEditrelaytime", w, 33);
}
// Reports the function word, which several switches and the monitor way share. Every value
// expected from these rows has bits 0 and 8 set, even when the reported word had neither: FastRev
// on 0x0000 gives 0x1101, which is bit 12 plus those two. The monitor way uses bits 15 and 9:
// Analog sets only bit 15 (0x8101), None sets only bit 9 (0x0301), and Pulse clears both (0xFFFF
// becomes 0x7DFF). Without a reported word the monitor way sends nothing.
void Word124(CommandBench& b, int w) {
    b.Received("m_wAnalogmeter1", w, 124);
}

// ---- Product options ---------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    ProductSettings, SettingCommand,
    ::testing::Values(
        Case{"AlarmDelayWithItsUnit", ID_EDITALARMDELAY, kNewer, nullptr, "500ms",
             LongFrame(19, 500), 500, "500"},
        Case{"RelayDelayIsTheWholeWord", ID_EDITRELAYTIME, kNewer, nullptr, "300",
             LongFrame(33, 0x012C), 300, "300"},
        Case{"SlowDRpm", ID_EDITMAXPARKDD, kNewer, nullptr, "1500", LongFrame(198, 1500), 1500, {}},
        Case{"SlowDCoeff",
             ID_EDITPARKCOEFF,
             kNewer,
             [](CommandBench& b) {
                 // Word 206 carries three settings. This one is the low byte, which must come
                 // through as 0x40 when the coefficient in the high byte changes.
                 b.Received("m_nEditmidspeedcapcoeff", 0x40, 206);
                 // BattSource sits in the high byte above the four-bit coefficient. Source 2 and
                 // coefficient 5 make 2 * 16 + 5 = 0x25, so the word goes out as 0x2540. A
                 // coefficient of 16 needs a fifth bit and is refused in the next row.
                 b.Received("m_nCombobatsel", 2, 206);
             },
             "5",
             LongFrame(206, 0x2540),
             5,
             {}},
        Case{"SlowDCoeff16", ID_EDITPARKCOEFF, kNewer, nullptr, "16", {}, kBefore, {}},
        // A negative value would borrow into BattSource.
        Case{"SlowDCoeffNegativeRefused",
             ID_EDITPARKCOEFF,
             kNewer,
             [](CommandBench& b) {
                 // The neighbours match the accepted row above, so only the sign of the input can
                 // explain the refusal.
                 b.Received("m_nEditmidspeedcapcoeff", 0x40, 206);
                 // With source 2 the high byte is 0x20. Adding -1 to it would give 0x1F, which
                 // reads as source 1 with coefficient 15, so one typed value would change two
                 // settings.
                 b.Received("m_nCombobatsel", 2, 206);
             },
             "-1",
             {},
             kCleared,
             {}},
        Case{"InvTime", ID_EDITREVERSETOTAL, kNewer, nullptr, "30", LongFrame(194, 30), 30, {}},
        Case{"FollowSpeed",
             ID_EDITEXITFOLLOWSPEED,
             kNewer,
             [](CommandBench& b) { b.Received("m_nEditfunc6", 50, 201); },
             "10",
             LongFrame(201, 0x320A),
             10,
             {}},
        Case{"SlowStartIs", ID_EDITISINOPENSTART, kNewer, nullptr, "7", LongFrame(199, 7), 7, {}},
        Case{"RelayOut",
             ID_EDITREADYINIT,
             kNewer,
             [](CommandBench& b) { b.Received("m_wPcen", 0, 156); },
             "1",
             LongFrame(156, 0x0020),
             kBefore,
             {}},
        Case{"RelayOutNegativeRefused",
             ID_EDITREADYINIT,
             kNewer,
             [](CommandBench& b) { b.Received("m_wPcen", 0, 156); },
             "-1",
             {},
             kCleared,
             {}},
        Case{"CurrAntiTheft",
             ID_EDIT_CURRFD,
             kNewer,
             [](CommandBench& b) { b.Received("m_nPara11", 0, 11); },
             "1",
             LongFrame(11, 0x1000),
             1,
             {}},
        Case{"CurrAntiTheft2", ID_EDIT_CURRFD, kNewer, nullptr, "2", {}, kBefore, {}},
        Case{"AntiTheftPulse",
             ID_EDIT_FDPULSE,
             kNewer,
             [](CommandBench& b) {
                 // The low byte starts with all bits set so that a cleared bit stands out. The
                 // pulse setting takes bits 1 and 2: clearing them leaves 0xF9, and the value 2
                 // shifted up by one adds 0x04, which gives 0xFD. Bit 0 and the upper five bits
                 // stay as reported.
                 Word6Low(b, 0xFF);
                 // The high byte belongs to another setting and must leave as it came, hence
                 // 0x33FD and not 0x00FD.
                 b.Received("m_nMorse", 0x33, 6);
             },
             "2",
             LongFrame(6, 0x33FD),
             2,
             {}},
        Case{"Temp70",
             ID_EDIT_TEMP70,
             kNewer,
             [](CommandBench& b) {
                 // The setting is the upper half of the high byte, and its lower half is the
                 // throttle alarm, which this row supplies through the shown copy. Entering 2
                 // gives 2 * 16 + 5 = 0x25. The shown copy afterwards is that combined byte, not
                 // the 2 that was typed, because both settings are kept in one value.
                 b.view.ShownCopy(ID_COMBOTHROTTLEALARM) = 0x05;
                 // The low byte of word 203 is the CAN delay count. It has to be reported here so
                 // that the frame can carry it unchanged as the 0x20 in 0x2520.
                 b.Received("m_nEditnocancnt", 0x20, 203);
             },
             "2",
             LongFrame(203, 0x2520),
             0x25,
             {}},
        Case{"Protocol485_15",
             ID_EDIT_485PROT,
             kNewer,
             [](CommandBench& b) {
                 // The protocol number fills the upper four bits of the low byte, and the lower
                 // four hold other switches. From 0x0A, protocol 15 gives 0xF0 + 0x0A = 0xFA.
                 // Since 15 is the largest number four bits can hold, the next row expects 16 to
                 // send nothing.
                 Word6Low(b, 0x0A);
                 // As with the pulse setting, the high byte is reported so that the frame must
                 // repeat it: 0x33 in front of 0xFA.
                 b.Received("m_nMorse", 0x33, 6);
             },
             "15",
             LongFrame(6, 0x33FA),
             15,
             {}},
        Case{"Protocol485_16", ID_EDIT_485PROT, kNewer, nullptr, "16", {}, kBefore, {}},
        Case{"SeatEn",
             ID_EDIT_SEATEN,
             kNewer,
             [](CommandBench& b) { Word33(b, 0x0001); },
             "1",
             LongFrame(33, 0x0003),
             0x0003,
             {}},
        Case{"SeatEn2",
             ID_EDIT_SEATEN,
             kNewer,
             [](CommandBench& b) { Word33(b, 0x0001); },
             "2",
             {},
             kBefore,
             {}},
        Case{"RevEnClearsBit14",
             ID_EDIT_BACKEN,
             kNewer,
             [](CommandBench& b) { Word33(b, 0xFFFF); },
             "0",
             LongFrame(33, 0xBFFF),
             0xBFFF,
             {}},
        Case{"SideStandOlderStoresTheWord",
             ID_EDIT_BCENAB,
             kOlder,
             [](CommandBench& b) { b.c.m_nEditrelaytime = 6; },
             "1",
             {},
             7,
             {}},
        Case{"FastRev",
             ID_EDIT_FASTRE,
             kNewer,
             [](CommandBench& b) { Word124(b, 0); },
             "1",
             EncoderFrame(kNewer, ENC(SetFunctionWord(0x1101))),
             0x1101,
             {}},
        Case{"ZeroSpeedSwitchOff",
             ID_EDIT_0SPEEDSW,
             kNewer,
             [](CommandBench& b) { Word124(b, 0xFFFF); },
             "0",
             EncoderFrame(kNewer, ENC(SetFunctionWord(0xF7FF))),
             0xF7FF,
             {}},
        Case{"GapControlOlder",
             ID_EDIT_GEARGAP,
             kOlder,
             [](CommandBench& b) { b.ReceivedOlder("m_wAnalogmeter1", 0); },
             "1",
             EncoderFrame(kOlder, ENC(SetFunctionWord(0x0501))),
             0x0501,
             {}},
        Case{"GapControl2",
             ID_EDIT_GEARGAP,
             kNewer,
             [](CommandBench& b) { Word124(b, 0); },
             "2",
             {},
             kBefore,
             {}},
        Case{"BackCurrRatio",
             ID_EDITFUNC6,
             kNewer,
             [](CommandBench& b) { b.Received("m_nEditexitfollowspeed", 10, 201); },
             "50",
             LongFrame(201, 0x320A),
             50,
             {}},
        Case{"WeakCurrCoeff",
             ID_EDITSTAGE2SOC,
             kNewer,
             [](CommandBench& b) { b.Received("m_nEditstage1soc", 3, 189); },
             "7",
             LongFrame(189, 0x0703),
             7,
             {}},
        // Word 159's high byte is another setting: it goes as received.
        Case{"VoltageSelRatioKeepsTheHighByte",
             ID_EDITSELVOLTAGERATIO,
             kNewer,
             [](CommandBench& b) { b.ReceivedWord(159, 0x5A11); },
             "100",
             LongFrame(159, 0x5A64),
             100,
             {}},
        Case{"VoltageSelRatioAboveItsByte",
             ID_EDITSELVOLTAGERATIO,
             kNewer,
             [](CommandBench& b) { b.ReceivedWord(159, 0x5A11); },
             "300",
             {},
             kCleared,
             {}},
        Case{"ReAccCoeff", ID_EDITREISINACC, kNewer, nullptr, "5", LongFrame(207, 5), 5, {}},
        Case{"FwReSpeedRatio",
             ID_EDIT_FRGEARRATIO,
             kNewer,
             nullptr,
             "1000",
             LongFrame(30, 1000),
             1000,
             {}},
        Case{"LearnVql", ID_EDITLEARNVQL, kNewer, nullptr, "200", LongFrame(196, 200), 200, {}},
        Case{"LearnVqh", ID_EDITLEARNVQH, kNewer, nullptr, "300", LongFrame(197, 300), 300, {}},
        Case{"LearnThrottle48",
             ID_EDITLEARNTHROTTLE,
             kNewer,
             [](CommandBench& b) { b.Received("m_nEditlowspeedcap", 90, 204); },
             "48",
             LongFrame(204, 0x5A30),
             48,
             {}},
        // -5 would reach the controller as 251.
        Case{"LearnThrottleNegativeRefused",
             ID_EDITLEARNTHROTTLE,
             kNewer,
             [](CommandBench& b) { b.Received("m_nEditlowspeedcap", 90, 204); },
             "-5",
             {},
             kCleared,
             {}},
        Case{"LearnThrottle49", ID_EDITLEARNTHROTTLE, kNewer, nullptr, "49", {}, kBefore, {}},
        Case{"ComShareDriveSh", ID_COMBO_OLCP, kNewer,
             [](CommandBench& b) { b.Received("m_nPara26", 0x0012, 26); }, "#2",
             LongFrame(26, 0x0092), 2, "DriveSh"},
        Case{"ComShareRs485IsDisabled",
             ID_COMBO_OLCP,
             kNewer,
             [](CommandBench& b) { b.Received("m_nPara26", 0x0012, 26); },
             "#3",
             {},
             kBefore,
             "RS485"},
        // The older dialect has no such setting: the list goes back to the
        // controller's value at the next refresh.
        Case{"ComShareOlderSendsNothing",
             ID_COMBO_OLCP,
             kOlder,
             [](CommandBench& b) { b.view.ShownCopy(ID_COMBO_LOWGEAR) = 1; },
             "#2",
             {},
             kCleared,
             "DriveSh"},
        Case{"ChargeEnable",
             ID_EDIT_PCEN,
             kNewer,
             [](CommandBench& b) { b.Received("m_wPcen", 0x0005, 156); },
             "1",
             LongFrame(156, 0x8005),
             kBefore,
             {}},
        Case{"ChargeEnableNegativeRefused",
             ID_EDIT_PCEN,
             kNewer,
             [](CommandBench& b) { b.Received("m_wPcen", 0x0005, 156); },
             "-1",
             {},
             kCleared,
             {}},
        Case{"TempCoeffWholePart", ID_EDIT_TEMPCOEFF3, kNewer, nullptr, "12.9",
             EncoderFrame(kNewer, ENC(SetTempCoeff(12))), kBefore, "12"},
        Case{"TempCoeffOlder", ID_EDIT_TEMPCOEFF3, kOlder, nullptr, "12",
             EncoderFrame(kOlder, ENC(SetTempCoeff(12))), kBefore, "12"}));

// ---- Speedometer, wheel and one-line display -------------------------------

INSTANTIATE_TEST_SUITE_P(
    MonitorSettings, SettingCommand,
    ::testing::Values(
        Case{"PulseNum", ID_EDITSPEEDNUMLH, kNewer, nullptr, "20", LongFrame(53, 20), 20, "20"},
        Case{"CanDelay499", ID_EDITNOCANCNT, kNewer,
             [](CommandBench& b) { b.Received("m_byCombothrottlealarm", 0x81, 203); }, "499",
             LongFrame(203, 0x81F9), 249, {}},
        Case{"CanDelay500", ID_EDITNOCANCNT, kNewer,
             [](CommandBench& b) { b.Received("m_byCombothrottlealarm", 0x81, 203); }, "500ms",
             LongFrame(203, 0x8101), 1, {}},
        Case{"CanDelay2600", ID_EDITNOCANCNT, kNewer,
             [](CommandBench& b) { b.Received("m_byCombothrottlealarm", 0, 203); }, "2600", LongFrame(203, 5), 5,
             {}},
        Case{"CanDelay11", ID_EDITNOCANCNT, kNewer,
             [](CommandBench& b) { b.Received("m_byCombothrottlealarm", 0, 203); }, "11", LongFrame(203, 5), 5,
             {}},
        Case{"CanDelayNegativeRefused", ID_EDITNOCANCNT, kNewer,
             [](CommandBench& b) { b.Received("m_byCombothrottlealarm", 0, 203); }, "-4", {}, kCleared, {}},
        Case{"CanBaud500K", ID_COMBO_CANBAUD, kNewer, [](CommandBench& b) { b.Received("m_nReleasept", 0x3285, 188); },
             "#1", LongFrame(188, 0x3485), 0x3485, "500K"},
        Case{"CanBaud1M", ID_COMBO_CANBAUD, kNewer, [](CommandBench& b) { b.Received("m_nReleasept", 0x0000, 188); },
             "#2", LongFrame(188, 0x0200), 0x0200, "1M"},
        Case{"TorqueCoeff", ID_EDITTORQUECOEFF, kNewer, nullptr, "100", LongFrame(195, 100), 100, {}},
        Case{"TorqueCoeffOlder", ID_EDITTORQUECOEFF, kOlder, nullptr, "100",
             EncoderFrame(kOlder, ENC(SetTorqueCoeff(100))), 100, {}},
        Case{"WheelRatio", ID_EDITVOLTHROTTLE2, kNewer,
             [](CommandBench& b) { b.Received("m_nEditvolthrottle3", 12, 210); }, "10", LongFrame(210, 0x0C0A), 10,
             {}},
        Case{"WheelRadius", ID_EDITVOLTHROTTLE3, kNewer,
             [](CommandBench& b) { b.Received("m_nEditvolthrottle2", 10, 210); }, "12", LongFrame(210, 0x0C0A), 12,
             {}},
        Case{"WheelWidth", ID_EDITVTHROTTLE0, kNewer,
             [](CommandBench& b) { b.Received("m_nEditvolthrottle4", 25, 211); }, "3", LongFrame(211, 0x0319), 3,
             {}},
        Case{"SpeedRatio1_25", ID_EDITVTHROTTLE1, kNewer, nullptr, "1.25", LongFrame(212, 1250), 1, {}},
        // Rounded, not truncated through a float (699, 2299).
        Case{"SpeedRatio0_7", ID_EDITVTHROTTLE1, kNewer, nullptr, "0.7", LongFrame(212, 700), 0, {}},
        Case{"SpeedRatio2_3", ID_EDITVTHROTTLE1, kNewer, nullptr, "2.3", LongFrame(212, 2300), 2, {}},
        Case{"SpeedRatioAboveTheWord", ID_EDITVTHROTTLE1, kNewer, nullptr, "66", {}, kCleared, {}},
        Case{"SpeedRatioNegativeRefused", ID_EDITVTHROTTLE1, kNewer, nullptr, "-1", {}, kCleared, {}},
        Case{"DistanceSendsNothing", ID_EDITVTHROTTLE2, kNewer, nullptr, "12", {}, kBefore, {}},
        Case{"Step144ms", ID_COMBO_OLCSTOP, kNewer, [](CommandBench& b) { b.Received("m_nOlcidle", 0x1203, 213); },
             "#2", LongFrame(213, 0x120B), 0x120B, "144ms"},
        // The step is bits 2-3 alone: the byte option's bit 4 stays as received.
        Case{"StepKeepsTheByteOption", ID_COMBO_OLCSTOP, kNewer,
             [](CommandBench& b) { b.Received("m_nOlcidle", 0x1213, 213); }, "#2",
             LongFrame(213, 0x121B), 0x121B, "144ms"},
        Case{"Period", ID_COMBO_OLCIDLE, kNewer, [](CommandBench& b) { b.Received("m_nOlcidle", 0xFFFF, 213); },
             "#1", LongFrame(213, 0xFFFD), 0xFFFD, "0.9"},
        Case{"ByteOption", ID_COMBO_DATA9, kNewer, [](CommandBench& b) { b.Received("m_nOlcidle", 0x0000, 213); },
             "#15", LongFrame(213, 0x00F0), 0x00F0, "15"},
        // ESQH sends the shown low byte, then the shown copy is the received word with ESQH.
        Case{"Esqh", ID_EDITONELINEESEQH, kNewer,
             [](CommandBench& b) {
                 // This is the word as the controller last reported it. Its low byte, 0x03, is
                 // what the shown copy is expected to have after the command.
                 b.Received("m_nOlcidle", 0x1203, 213);
                 // The shown word differs from the reported one in bit 3 alone, as if a step of
                 // 144ms had been picked and not yet reported back. That difference tells the two
                 // sources apart: the frame takes 0x0B from here and becomes 0x070B, while the new
                 // shown copy takes 0x03 from the report and becomes 0x0703.
                 b.view.ShownCopy(ID_COMBO_OLCIDLE) = 0x120B;
             },
             "7", LongFrame(213, 0x070B), 0x0703, {}},
        Case{"Data0", ID_EDITONELINEHEAD, kNewer,
             [](CommandBench& b) {
                 // Reported and shown words differ in both bytes, so every byte of the results can
                 // be traced to its source.
                 b.Received("m_nEditonelinehead", 0x1122, 208);
                 // Data0 replaces the low byte. The frame keeps the shown high byte, so 5 goes out
                 // as 0x3305, but the shown copy is rebuilt on the reported word and becomes
                 // 0x1105. Building both on one source would break one of the two expectations.
                 b.view.ShownCopy(ID_EDITONELINEHEAD) = 0x3344;
             },
             "5", LongFrame(208, 0x3305), 0x1105, {}},
        Case{"Data1", ID_EDITONELINEHEAD2, kNewer,
             [](CommandBench& b) {
                 // The same pair of words as for Data0, now with the high byte replaced, so the
                 // two rows together cover both halves of word 208.
                 b.Received("m_nEditonelinehead", 0x1122, 208);
                 // The frame keeps the shown low byte 0x44 and sends 0x0944; the shown copy keeps
                 // the reported low byte 0x22 and ends as 0x0922.
                 b.view.ShownCopy(ID_EDITONELINEHEAD) = 0x3344;
             },
             "9", LongFrame(208, 0x0944), 0x0922, {}},
        // On an older controller nothing is sent; the shown word keeps its high byte.
        Case{"Data0OlderKeepsTheHighByte", ID_EDITONELINEHEAD, kOlder,
             [](CommandBench& b) { b.c.m_nEditonelinehead = 0x1122; }, "300", {}, 0x112C, {}},
        Case{"PulseAboveItsByte", ID_EDITONELINEPULSE, kNewer,
             [](CommandBench& b) {
                 // The pulse setting is the low byte of word 186 and Sqh the high byte. The typed
                 // 300 is 0x012C, one bit too long, and that bit would fall into Sqh. The whole
                 // entry is therefore refused and not cut down to 0x2C.
                 b.Received("m_nEditonelinepulse", 0x1122, 186);
                 // A shown value is planted first, so the cleared copy this row expects must be
                 // the command's doing and not simply a copy that was never filled.
                 b.view.ShownCopy(ID_EDITONELINEPULSE) = 0x1122;
             },
             "300", {}, kCleared, {}},
        Case{"Sqh", ID_EDIT_SQH, kNewer,
             [](CommandBench& b) {
                 // Sqh is the high byte of the word whose low byte is the pulse setting, so 2 has
                 // to leave with the reported 0x22 below it, as 0x0222.
                 b.Received("m_nEditonelinepulse", 0x1122, 186);
                 // Here the reported and the shown word agree. The frame and the new shown copy
                 // are therefore the same value, and this row does not tell which of the two words
                 // the low byte came from.
                 b.view.ShownCopy(ID_EDITONELINEPULSE) = 0x1122;
             },
             "2", LongFrame(186, 0x0222), 0x0222, {}},
        Case{"Sec3", ID_EDITONELINESEC3, kNewer, [](CommandBench& b) { b.Received("m_nEditonelinesec2", 0x40, 181); },
             "7", LongFrame(181, 0x0740), 7, {}},
        Case{"Sec6", ID_EDITONELINESEC6, kNewer, [](CommandBench& b) { b.Received("m_nEditonelinesec7", 0x01, 183); },
             "255", LongFrame(183, 0x01FF), 255, {}},
        Case{"PPos16", ID_EDITONELINEPCNT, kNewer, nullptr, "16", {}, kBefore, {}},
        Case{"AntiPos15", ID_EDITONELINEXHCNT, kNewer,
             [](CommandBench& b) { b.Received("m_nEditonelinepcnt", 0x0123, 184); }, "15", LongFrame(184, 0xF123),
             0xF123, {}},
        Case{"CurrCoeff", ID_EDITONELINECURRCOEFF, kNewer, nullptr, "10", LongFrame(187, 10), 10, {}}));

// ---- Count and BMS -------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    CountSettings, SettingCommand,
    ::testing::Values(
        Case{
            "WorkTime", ID_EDITLIMITSTARTVOL, kNewer, nullptr, "100", LongFrame(157, 100), 100, {}},
        Case{"CustomMaxLineCurr",
             ID_EDITCUSTOMLINECURR,
             kNewer,
             nullptr,
             "100",
             LongFrame(38, 400),
             400,
             {}},
        Case{"CustomMaxPhaseCurrWithItsUnit",
             ID_EDITCUSTOMPHASECURR,
             kNewer,
             nullptr,
             "250A",
             LongFrame(39, 1000),
             1000,
             {}},
        Case{"CustomMaxLineCurrAboveTheWord",
             ID_EDITCUSTOMLINECURR,
             kNewer,
             nullptr,
             "16384",
             {},
             kCleared,
             {}},
        Case{"CustomMaxLineCurrNegativeRefused",
             ID_EDITCUSTOMLINECURR,
             kNewer,
             nullptr,
             "-1",
             {},
             kCleared,
             {}},
        Case{"CustomMaxLineCurrOlderStoresOnly",
             ID_EDITCUSTOMLINECURR,
             kOlder,
             nullptr,
             "100",
             {},
             400,
             {}},
        Case{"Option2",
             ID_EDITSTAGE1SOC,
             kNewer,
             [](CommandBench& b) { b.Received("m_nEditstage2soc", 7, 189); },
             "3",
             LongFrame(189, 0x0703),
             3,
             {}},
        Case{"AvgSpeedSendsNothing", ID_EDITVOLTHROTTLE4, kNewer, nullptr, "30", {}, kBefore, {}},
        Case{"ErrorRecordSendsNothing", ID_EDITPRECHARGEEN, kNewer, nullptr, "1", {}, kBefore, {}},
        Case{"TempHigh",
             ID_EDIT_BMSTH2,
             kNewer,
             [](CommandBench& b) { b.Received("m_nBmsthlmt2", 80, 127); },
             "60",
             LongFrame(127, 0x503C),
             60,
             {}},
        Case{"TempHighPercent",
             ID_EDIT_BMSTHLMT2,
             kNewer,
             [](CommandBench& b) { b.Received("m_nBmsth2", 60, 127); },
             "80",
             LongFrame(127, 0x503C),
             80,
             {}},
        Case{"TempLow",
             ID_EDIT_BMSTL,
             kNewer,
             [](CommandBench& b) { b.Received("m_nBmstllmt", 10, 128); },
             "5",
             LongFrame(128, 0x0A05),
             5,
             {}},
        // The controller reads the byte unsigned: -5 would arrive as 251.
        Case{"TempLowNegativeDoesNotFit",
             ID_EDIT_BMSTL,
             kNewer,
             [](CommandBench& b) { b.Received("m_nBmstllmt", 10, 128); },
             "-5",
             {},
             kCleared,
             {}},
        Case{
            "TempLowPercentOlderStoresOnly", ID_EDIT_BMSTLLMT, kOlder, nullptr, "10", {}, 10, {}}));

// ---- Speed-loop gains and speedometer ------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    GainsAndSpeedometer, SettingCommand,
    ::testing::Values(
        Case{"SpeedSki", ID_EDIT_LOCKED_OVERTIME, kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_SPTYP) = 7; }, "5",
             LongFrame(7, 0x0705), 5, "5"},
        Case{"SpeedSkiOlder", ID_EDIT_LOCKED_OVERTIME, kOlder, nullptr, "5",
             EncoderFrame(kOlder, ENC(SetSpeedSki(5))), 5, "5"},
        Case{"MidKi40",
             ID_EDIT_MIDKI,
             kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_STARTKI) = 12; },
             "40",
             LongFrame(15, 0x280C),
             40,
             {}},
        Case{"StartKp",
             ID_EDIT_STARTKP,
             kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_MAXKI) = 3; },
             "9",
             LongFrame(16, 0x0903),
             9,
             {}},
        Case{"MidKpEchoes", ID_EDIT_MIDKP, kNewer,
             [](CommandBench& b) { b.view.ShownCopy(ID_EDIT_MAXKP) = 2; }, "5",
             LongFrame(17, 0x0205), 5, "5"},
        Case{"MaxKpBesideANeverShownMidKp", ID_EDIT_MAXKP, kNewer, nullptr, "5", {}, kCleared, {}},
        Case{"StartKiOlder",
             ID_EDIT_STARTKI,
             kOlder,
             nullptr,
             "12",
             EncoderFrame(kOlder, ENC(SetPiGain(12, 1))),
             12,
             {}},
        Case{"SpeedPulse20", ID_EDIT_PULSENUM, kNewer,
             [](CommandBench& b) { b.Received("m_nPara26", 0xFFFF, 26); }, "20",
             LongFrame(26, 0xF4FF), 20, "20"},
        // Five bits: 40 would reach the gear mode.
        Case{"SpeedPulse40",
             ID_EDIT_PULSENUM,
             kNewer,
             [](CommandBench& b) { b.Received("m_nPara26", 0, 26); },
             "40",
             {},
             kCleared,
             "40"},
        Case{"SpeedPulseOlder", ID_EDIT_PULSENUM, kOlder, nullptr, "20",
             EncoderFrame(kOlder, ENC(SetSpeedPulse(20))), 20, "20"},
        Case{"CapCoeff", ID_EDIT_ECOCURR, kNewer, nullptr, "20AH",
             EncoderFrame(kNewer, ENC(SetCapCoeff(20))), 20, "20AH"},
        Case{"CanKeepsTheVersionByte", ID_COMBO_CANCOMM, kNewer,
             [](CommandBench& b) { WriteReportedValue(b.c, "m_byCtrlVersion", -1, '5'); }, "#3",
             EncoderFrame(kNewer, ENC(SetCanComm(0x3503))), 3, "CAN3"},
        Case{"CanOlder", ID_COMBO_CANCOMM, kOlder, nullptr, "#3",
             EncoderFrame(kOlder, ENC(SetCanComm(3))), 3, "CAN3"},
        Case{"MonitorWayAnalog", ID_COMBO_ANALOGMETER1, kNewer,
             [](CommandBench& b) { Word124(b, 0x0000); }, "#1",
             EncoderFrame(kNewer, ENC(SetFunctionWord(0x8101))), 0x8101, "Analog"},
        Case{"MonitorWayPulse", ID_COMBO_ANALOGMETER1, kNewer,
             [](CommandBench& b) { Word124(b, 0xFFFF); }, "#0",
             EncoderFrame(kNewer, ENC(SetFunctionWord(0x7DFF))), 0x7DFF, "Pulse"},
        Case{"MonitorWayNone", ID_COMBO_ANALOGMETER1, kNewer,
             [](CommandBench& b) { Word124(b, 0x8000); }, "#3",
             EncoderFrame(kNewer, ENC(SetFunctionWord(0x0301))), 0x0301, "None"},
        Case{"MonitorWayBeforeTheWordIsReported",
             ID_COMBO_ANALOGMETER1,
             kNewer,
             nullptr,
             "#1",
             {},
             kCleared,
             "Analog"},
        Case{"Analog20PolePairs",
             ID_EDIT_SPEED_ANALOG,
             kNewer,
             [](CommandBench& b) { WriteReportedValue(b.c, "m_nPolePairs", -1, 20); },
             "1000rpm",
             EncoderFrame(kNewer, ENC(SetSpeedAnalog(5000))),
             1000,
             {}}));

// ---- Commands only other ribbons carry ------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    CommandsWithoutAControlHere, SettingCommand,
    ::testing::Values(
        Case{"Isg",
             ID_EDITACCDELTAPROTECT,
             kNewer,
             [](CommandBench& b) { b.Received("m_nPara101Lo", 0x05, 101); },
             "3",
             LongFrame(101, 0x0305),
             kBefore,
             {}},
        Case{"IsgOlderSendsNothing", ID_EDITACCDELTAPROTECT, kOlder, nullptr, "3", {}, kBefore, {}},
        Case{"SocHighByte",
             kCommandSocHighByte,
             kNewer,
             [](CommandBench& b) { b.Received("m_nEditmidspeedcap", 20, 205); },
             "9",
             LongFrame(205, 0x0914),
             kBefore,
             {}},
        Case{"MotorTempCoeff", ID_SPIN_MOTORTEMP, kNewer, nullptr, "12.7",
             EncoderFrame(kNewer, ENC(SetTempCoeff(12))), kBefore, "12"},
        Case{"MotorTempCoeffOlder", ID_SPIN_MOTORTEMP, kOlder, nullptr, "3",
             EncoderFrame(kOlder, ENC(SetTempCoeff(3))), kBefore, "3"},
        Case{"CurrDetectTypeDoesNothing",
             ID_EDITCURRDETECTTYPE,
             kNewer,
             nullptr,
             "1",
             {},
             kBefore,
             {}},
        Case{"Unnamed32994DoesNothing",
             kCommandNoSymbol32994,
             kNewer,
             nullptr,
             "1",
             {},
             kBefore,
             {}}));

// ---- Rules of their own ------------------------------------------------------------

TEST(ComShare, Rs485SaysCustomVersionDisabledAndSendsNothing) {
    CommandBench b;
    // The word is reported before the pick so that a missing report cannot explain the silence.
    // From this same word, item 2 does go out in the table above, as 0x0092.
    b.Received("m_nPara26", 0x0012, 26);
    b.Enter(ID_COMBO_OLCP, "#3");
    std::string text;
    // An assertion, because the text means something only if a notice was waiting. The notice is
    // taken from the view's queue, so the test needs no message box.
    ASSERT_TRUE(b.view.m_notices.Take(text));
    EXPECT_EQ(text, "Custom version disabled");
    // The notice alone is not enough: the reported word 26 must also stay unwritten in the
    // controller.
    EXPECT_TRUE(b.line.blocks.empty());
}

// Combos whose item is looked up (codes, pins) or rewritten (Gear, Park)
// send nothing while nothing is picked.
TEST(CombosWithNothingPicked, SendNothing) {
    for (int id : {ID_COMBO_CANBAUD, ID_COMBOBOOSTPIN2, ID_COMBO_SPEEDLMT, ID_GEAR, ID_COMBO_PARK,
                   ID_COMBO_ANALOGMETER1, ID_COMBO_OLCP}) {
        // A new bench for each id keeps frames, shown copies and selections of one combo from
        // reaching the next, so a failure belongs to the id that is printed.
        CommandBench b;
        // The CAN baud rate is two bits inside word 188. With the word reported, its command has
        // all it needs to build a frame except a picked item, which leaves the empty selection as
        // the reason for sending nothing.
        b.Received("m_nReleasept", 0x3285, 188);
        b.view.ShownCopy(ID_COMBOBOOSTPIN2) = 0;
        // -1 is the index of a combo with no selection. Used as an item number it would reach in
        // front of a lookup table, or, since its bits are all ones, spill over the neighbours in a
        // shared word.
        b.ribbon.SetSelection(id, -1);
        // Run has to report that it handled the id. A command that was never bound would send
        // nothing too, and the check below would then pass without testing anything.
        ASSERT_TRUE(b.view.m_commands.Run(id));
        EXPECT_TRUE(b.line.blocks.empty()) << id;
    }
}

// Checks the gains the main frame remembers, which the table rows do not look at. Gains travel in
// pairs, so entering MidKi also needs StartKi. The MidKi40 row shows the same two numbers on the
// line as 0x280C: 40 is 0x28 in the high byte and 12 is 0x0C in the low byte.
TEST(PiGains, EachFillsItsPairOfTheSentGains) {
    CommandBench b;
    // The partner has to be shown before the entry. When it never was, as in the row for MaxKp
    // beside MidKp, nothing is sent, because the frame would overwrite the partner with a value
    // nobody has seen.
    b.view.ShownCopy(ID_EDIT_STARTKI) = 12;
    b.Enter(ID_EDIT_MIDKI, "40");
    // The partner is stored as well as the typed gain: StartKi in slot 0 and MidKi in slot 1.
    // Swapped slots would exchange the two gains.
    EXPECT_EQ(b.frame.m_anPiGain[0], 12);
    EXPECT_EQ(b.frame.m_anPiGain[1], 40);
}

// These fields can be typed into but not set. Each entry must end in exactly one notice and no
// frame, whichever ribbon carries the field.
TEST(FactoryFields, DisabledOnesSayCustomVersionDisabledWhateverTheyHold) {
    for (int id : {ID_EDITFUNC7, ID_EDITFUNC8, ID_EDITFUNC9, ID_EDITPRODUCTLINECURR,
                   ID_EDITPRODUCTPHASECURR, ID_EDITISMAX, ID_EDITPRODMAXVOL, ID_EDITYJALARM}) {
        // The bench is built with the ribbon that belongs to the id, since text can be entered
        // only in a control that the ribbon has.
        CommandBench b(RibbonOf(id));
        // A plain whole number, so the refusal cannot be put down to text that does not parse.
        b.Enter(id, "123");
        std::string text;
        ASSERT_TRUE(b.view.m_notices.Take(text)) << id;
        EXPECT_EQ(text, "Custom version disabled");
        // Taking a notice removes it, so a second one found here would mean that the command had
        // reported the same refusal twice.
        EXPECT_FALSE(b.view.m_notices.Take(text));
        EXPECT_TRUE(b.line.blocks.empty()) << id;
    }
}

// The buttons work differently in the two dialects. On a newer link the command computes a new
// value from the reported coefficient: 10 becomes 11 or 9 and goes out as an ordinary coefficient
// frame. On an older link each button has one constant frame that carries no computed coefficient,
// so those rows spell out their bytes.
TEST(MotorTempButtons, StepTheReportedCoefficientOrSendTheOlderFixedFrames) {
    struct Row {
        int id;
        // Goes straight into m_bCrcProtocol and so selects the dialect in which the button speaks.
        int crc;
        Bytes frame;
    };
    const Row rows[] = {
        {ID_BUTTON_ADDTEMP, kNewer, EncoderFrame(kNewer, ENC(SetTempCoeff(11)))},
        {ID_BUTTON_DECTEMP, kNewer, EncoderFrame(kNewer, ENC(SetTempCoeff(9)))},
        {ID_BUTTON_ADDTEMP, kOlder, {0xAA, 0x03, 0xFC, 0x01, 0x01, 0xA5, 0x50, 0xAF}},
        {ID_BUTTON_DECTEMP, kOlder, {0xAA, 0x03, 0xFC, 0x02, 0x5A, 0x01, 0x06, 0xF9}},
    };
    for (const Row& r : rows) {
        CommandBench b(OtherRibbonControls());
        // The dialect must be set before the command runs, because the command chooses between
        // stepping and the fixed frame by it.
        b.frame.m_bCrcProtocol = r.crc;
        // Reported in both dialects, although only the newer one steps from it. The older rows
        // thus also show that a known coefficient leaves the fixed frames as they are.
        b.Received("m_nTempcoeff3", 10, 102);
        ASSERT_TRUE(b.view.m_commands.Run(r.id));
        // Asserted before the first block is read, since indexing an empty vector is undefined.
        // Exactly one block also rules out a button that sends both kinds of frame.
        ASSERT_EQ(b.line.blocks.size(), 1u) << r.id << " " << r.crc;
        EXPECT_EQ(b.line.blocks[0], r.frame) << r.id << " " << r.crc;
    }
}

// On a newer link a step needs a starting point. Counting from an assumed 0 would write 1 into the
// controller and lose the coefficient it really holds, so the command sends nothing and tells the
// user through the status bar.
TEST(MotorTempButtons, DoNotStepACoefficientNeverReported) {
    CommandBench b(OtherRibbonControls());
    // The command still counts as handled: refusing to step is its own decision and not a missing
    // binding.
    ASSERT_TRUE(b.view.m_commands.Run(ID_BUTTON_ADDTEMP));
    EXPECT_TRUE(b.line.blocks.empty());
    // Only a fragment of the message is compared, so the rest of the wording can change without
    // breaking the test. On failure the whole message is printed.
    EXPECT_NE(b.status.message.find("not reported"), std::string::npos) << b.status.message;
}

// Without their control (this program's ribbon) the commands read nothing
// and send nothing; the buttons need no control.
TEST(CommandsWithoutAControlHere, AreBoundAndSendNothingWithoutTheirControl) {
    CommandBench b;
    // With word 101 reported, the Isg command could build a frame if it had any text to read; the
    // row with its control present sends 0x0305 from the same report. What keeps it quiet here is
    // the missing control.
    b.Received("m_nPara101Lo", 0x05, 101);
    for (int id : {ID_EDITACCDELTAPROTECT, kCommandSocHighByte, ID_SPIN_MOTORTEMP,
                   ID_EDITCURRDETECTTYPE, kCommandNoSymbol32994}) {
        // Being bound is half of what is tested, since an id without a handler would leave the
        // line just as empty.
        ASSERT_TRUE(b.view.m_commands.Run(id)) << id;
    }
    // Checked once after the loop, because the bench is shared and a frame from any of the five
    // commands would still be in the list.
    EXPECT_TRUE(b.line.blocks.empty());
    // The button takes its value from the report and not from a control, so this is all it needs,
    // even on a ribbon without the coefficient field.
    b.Received("m_nTempcoeff3", 10, 102);
    ASSERT_TRUE(b.view.m_commands.Run(ID_BUTTON_ADDTEMP));
    // The list was empty before the button ran, so the one block is the button's own.
    EXPECT_EQ(b.line.blocks.size(), 1u);
}

}  // namespace
