// What each refreshed control shows for a value the controller reports: the
// text of its format, the bit field it takes, the item it picks. One row per
// reported value, the expected texts written out from the display formats
// ("%.1fV" of a tenth of the line voltage, "%dms" of word 33, the IO-pin
// item table 0, 10, 7, 3, 8, 6, 2, 4, 12, 13, 1, 9, 5, 11, 13, 13, ...).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "support/decodefixture.h"
#include "support/fakeribbon.h"

namespace {

// Item indexes count from 0, so a negative value cannot be mistaken for one. A row that names no
// item gets this value by default.
constexpr int kText = -2;  // the control is checked for its text, not an item

// One expectation about one control. Either the text or the item is compared, not both: item
// decides, and text is ignored as soon as item differs from kText.
struct Shows {
    int id;
    std::string text;
    int item = kText;
};

// Builds the expectation for a combo. The empty text it fills in is not compared, because an item
// index sends the test down the selection branch; passing -2 here would turn the row into a check
// for an empty text.
Shows Item(int id, int item) {
    return {id, {}, item};
}

// One test instance. NameOf hands what to GoogleTest as the test name, so it must be unique within
// its suite and made of letters, digits or underscores, without spaces or dashes.
struct Case {
    const char* what;
    // Writes straight into the members of the state, so decoding a received frame plays no part
    // here and the numbers in the cases are the stored ones, before any scaling for display.
    std::function<void(CControllerState&)> received;
    std::vector<Shows> shows;
};

// GoogleTest finds this overload through the namespace of Case, so it has to stay beside that
// type. Without it a failing parameter would be printed as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Replaces the numeric suffix, so a case keeps its name when rows are added or moved and can be
// picked by a filter, as in
// StatusAndMotor/RefreshText.ShowsTheReportedValueInItsFormat/LineVoltage.
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    return info.param.what;
}

// The base is constructed before the members, so whatever it sets up is in place when frame and
// view are built. frame must stay declared above view, because members are initialized in
// declaration order and view takes frame.
struct RefreshedRibbon : private FreshProcessState {
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;

    RefreshedRibbon() {
        frame.m_pView = &view;
        frame.m_bInitPending = 0;
        frame.m_pRibbon = &ribbon;
    }
    // Calls the timer handler directly, so no real time passes. Five ticks stand for one full pass
    // over the controls; if the refresh were spread over more ticks, a late control would still
    // show its old value when it is compared.
    void Cycle() {
        for (int tick = 0; tick < 5; ++tick) view.OnTimer(IDT_VIEW_REFRESH);
    }
};

// The objects under test are built in the test body instead of here, so the fixture carries the
// parameter alone.
class RefreshText : public ::testing::TestWithParam<Case> {};

TEST_P(RefreshText, ShowsTheReportedValueInItsFormat) {
    const Case& c = GetParam();
    RefreshedRibbon r;
    // Without this cycle the second one would be the first write, and a refresh that missed later
    // changes of a value would still pass.
    r.Cycle();  // every control written once with the values before the report
    c.received(r.view.m_ctrl);
    r.Cycle();
    // EXPECT instead of ASSERT lets the remaining controls be compared after a mismatch, which
    // helps where one word feeds a dozen flags.
    for (const Shows& s : c.shows) {
        // Puts the control's symbol into the failure message. The lookup is tested for null first,
        // so an id that the ribbon lacks prints as "?" instead of crashing the test.
        SCOPED_TRACE(MainRibbon().Find(s.id) ? MainRibbon().Find(s.id)->symbol : "?");
        if (s.item == kText)
            EXPECT_EQ(r.ribbon.GetText(s.id), s.text);
        else
            EXPECT_EQ(r.ribbon.GetSelection(s.id), s.item);
    }
    // Looks at both cycles as a whole, beyond the ids that the case lists.
    EXPECT_TRUE(r.ribbon.UnknownIds().empty());
}

using S = CControllerState;

// Several cases pack more than one setting into a word and use a different digit for each part, so
// a swapped field shows up. Word 208 is split into bytes: 0x1234 gives 0x34 = 52 for the first
// control and 0x12 = 18 for the second. Word 184 is split into four-bit fields from the lowest up:
// 0x4321 gives 1, 2, 3, 4. Word 186 is split into bytes again: 0x0A05 gives 5 and 10. The line
// voltage is stored in tenths, so 523 reads 52.3V.
INSTANTIATE_TEST_SUITE_P(
    StatusAndMotor, RefreshText,
    ::testing::Values(
        Case{"LineVoltage", [](S& c) { c.m_fLinevol = 523; }, {{ID_EDIT_LINEVOL, "52.3V"}}},
        Case{"TempCoeff", [](S& c) { c.m_nTempcoeff3 = -3; }, {{ID_EDIT_TEMPCOEFF3, "-3"}}},
        Case{"PhaseOffset", [](S& c) { c.m_nPhaseOffset = 217; }, {{ID_SPIN_PHASEMOVE, "217"}}},
        Case{"CanProtocol", [](S& c) { c.m_nCancomm = 2; }, {Item(ID_COMBO_CANCOMM, 2)}},
        Case{"BmsTemperatures",
             [](S& c) {
                 c.m_nBmsth2 = 61;
                 c.m_nBmsthlmt2 = 62;
                 // The two low temperatures are negative to prove that the sign survives into the
                 // text.
                 c.m_nBmstl = -9;
                 c.m_nBmstllmt = -12;
             },
             {{ID_EDIT_BMSTH2, "61"},
              {ID_EDIT_BMSTHLMT2, "62"},
              {ID_EDIT_BMSTL, "-9"},
              {ID_EDIT_BMSTLLMT, "-12"}}},
        Case{"Acceleration", [](S& c) { c.m_nAcc = 5; }, {Item(ID_COMBO_ACC, 5)}},
        Case{"EcoCurrent", [](S& c) { c.m_nEcocurr = 25; }, {{ID_EDIT_ECOCURR, "25AH"}}},
        Case{"OneLineHeaderWord208",
             [](S& c) { c.m_nEditonelinehead = 0x1234; },
             {{ID_EDITONELINEHEAD, "52"}, {ID_EDITONELINEHEAD2, "18"}}},
        Case{"OneLineSections",
             [](S& c) {
                 c.m_nEditonelinesec0 = 10;
                 c.m_nEditonelinesec3 = 7;
                 // 201 lies above 127, so a section narrowed to a signed byte would show as -55.
                 c.m_nEditonelinesec6 = 201;
             },
             {{ID_EDITONELINESEC0, "10"}, {ID_EDITONELINESEC3, "7"}, {ID_EDITONELINESEC6, "201"}}},
        Case{"OneLinePositionsWord184",
             [](S& c) { c.m_nEditonelinepcnt = 0x4321; },
             {{ID_EDITONELINEPCNT, "1"},
              {ID_EDITONELINEBCCNT, "2"},
              {ID_EDITONELINEHBARCNT, "3"},
              {ID_EDITONELINEXHCNT, "4"}}},
        Case{"OneLinePulseWord186",
             [](S& c) { c.m_nEditonelinepulse = 0x0A05; },
             {{ID_EDITONELINEPULSE, "5"}, {ID_EDIT_SQH, "10"}}},
        Case{"OneLineCurrentCoeff",
             [](S& c) { c.m_nEditonelinecurrcoeff = 300; },
             {{ID_EDITONELINECURRCOEFF, "300"}}}),
    NameOf);

// Word 33 is shown whole in ms and also bit by bit. Bits 0 to 10 feed BCENAB to GEARREMEN in the
// order listed, but BACKEN follows bit 14: bit 11 is 0 in 0x4555 and 1 in 0x2AAA, the reverse of
// what BACKEN shows. The two values are complementary in all these bits, so each flag is seen both
// as 0 and as 1. In the high byte of word 203, 0x7C splits from the top into 0, 1, 3 and 12. The
// limit start value counts minutes: 90 reads 1.5h.
INSTANTIATE_TEST_SUITE_P(
    Function, RefreshText,
    ::testing::Values(
        Case{"SpeedLimitAndRepairPins",
             [](S& c) {
                 // A pin number is not the item index but a position in the IO-pin item table: pin
                 // 2 picks item 7. The next two cases send four pins in one word, highest four
                 // bits first, so 0x5678 looks up 5, 6, 7, 8 and picks items 6, 2, 4, 12.
                 c.m_nSpeedlmt = 2;
                 // Pins 9, 14 and 15 share item 13 in the table, so the item does not tell which
                 // of them was reported.
                 c.m_nRepair = 9;
             },
             {Item(ID_COMBO_SPEEDLMT, 7), Item(ID_COMBO_REPAIR, 13)}},
        Case{"PinsOfWord106",
             [](S& c) { c.m_wCombofwpin = 0x5678; },
             {Item(ID_COMBOFWPIN, 6), Item(ID_COMBOREPIN, 2), Item(ID_COMBOSDHPIN, 4),
              Item(ID_COMBOSDLPIN, 12)}},
        Case{"PinsOfWord107",
             [](S& c) { c.m_wCombochgpin = 0x9ABC; },
             {Item(ID_COMBOCHGPIN, 13), Item(ID_COMBOFDPIN, 1), Item(ID_COMBOSEATPIN, 9),
              Item(ID_COMBOVOLPIN, 5)}},
        Case{"HighByteOfWord203",
             [](S& c) { c.m_byCombothrottlealarm = 0x7C; },
             {Item(ID_COMBOTHROTTLEALARM, 0),
              Item(ID_COMBORELONG, 1),
              {ID_EDIT_TEMP70, "3"},
              Item(ID_COMBOSPMODE, 12)}},
        Case{"ReleasePointAndSeatDelay",
             [](S& c) { c.m_nReleasept = 0xA7; },
             {{ID_EDIT_RELEASEPT, "70s"}, {ID_EDIT_ZUOTONGTIME, "5s"}}},
        Case{"AlarmDelay", [](S& c) { c.m_nEditalarmdelay = 300; }, {{ID_EDITALARMDELAY, "300ms"}}},
        Case{"Word33OddBits",
             [](S& c) { c.m_nEditrelaytime = 0x4555; },
             {{ID_EDITRELAYTIME, "17749ms"},
              {ID_EDIT_BCENAB, "1"},
              {ID_EDIT_SEATEN, "0"},
              {ID_EDIT_PEN, "1"},
              {ID_EDIT_AUTOBACKP, "0"},
              {ID_EDIT_XHEN, "1"},
              {ID_EDIT_EABSENABLE, "0"},
              {ID_EDIT_PUSHEN, "1"},
              {ID_EDIT_FORCEFD, "0"},
              {ID_EDIT_OVERSPEEDALM, "1"},
              {ID_EDIT1_PACKCMDEN, "0"},
              {ID_EDIT_GEARREMEN, "1"},
              {ID_EDIT_BACKEN, "1"}}},
        Case{"Word33EvenBits",
             [](S& c) { c.m_nEditrelaytime = 0x2AAA; },
             {{ID_EDITRELAYTIME, "10922ms"},
              {ID_EDIT_BCENAB, "0"},
              {ID_EDIT_SEATEN, "1"},
              {ID_EDIT_PEN, "0"},
              {ID_EDIT_AUTOBACKP, "1"},
              {ID_EDIT_XHEN, "0"},
              {ID_EDIT_EABSENABLE, "1"},
              {ID_EDIT_PUSHEN, "0"},
              {ID_EDIT_FORCEFD, "1"},
              {ID_EDIT_OVERSPEEDALM, "0"},
              {ID_EDIT1_PACKCMDEN, "1"},
              {ID_EDIT_GEARREMEN, "0"},
              {ID_EDIT_BACKEN, "0"}}},
        Case{"BatterySelection", [](S& c) { c.m_nCombobatsel = 3; }, {Item(ID_COMBOBATSEL, 3)}},
        Case{"CoeffAndSocWords",
             [](S& c) {
                 // These words are shown as stored, without unit or scale. Each has its own value,
                 // so two controls exchanged with each other would fail.
                 c.m_nEdittorquecoeff = 1234;
                 c.m_nEditselvoltageratio = 95;
                 c.m_nEditreversetotal = 40;
                 c.m_nEditexitfollowspeed = 33;
                 c.m_nEditisinopenstart = 7;
                 c.m_nEditstage2soc = 20;
                 c.m_nEditstage1soc = 35;
                 c.m_nEditlowspeedcap = 44;
                 c.m_nEditmidspeedcap = 55;
             },
             {{ID_EDITTORQUECOEFF, "1234"},
              {ID_EDITSELVOLTAGERATIO, "95"},
              {ID_EDITREVERSETOTAL, "40"},
              {ID_EDITEXITFOLLOWSPEED, "33"},
              {ID_EDITISINOPENSTART, "7"},
              {ID_EDITSTAGE2SOC, "20"},
              {ID_EDITSTAGE1SOC, "35"},
              {ID_EDITLOWSPEEDCAP, "44"},
              {ID_EDITMIDSPEEDCAP, "55"}}},
        Case{"LimitStartVoltage",
             [](S& c) { c.m_nEditlimitstartvol = 90; },
             {{ID_EDITLIMITSTARTVOL, "1.5h"}}}),
    NameOf);

// In word 156, EMPTYSPEED takes bits 7 and 6: 0x80E0 gives 3 and 0x7F5F gives 1. The second value
// also has bits 0 to 4 and 8 to 14 set while PCEN and READYINIT stay 0, so neither flag may be
// read from those bits. Scaling differs from control to control: the custom phase current is
// stored in quarters of an ampere, so 1001 reads 250A and the remaining quarter is not shown,
// while 180.4 is already in amperes and reads 180A. The high throttle counts steps of 0.05 V, so
// 85 reads 4.25V.
INSTANTIATE_TEST_SUITE_P(
    LimitAndProtection, RefreshText,
    ::testing::Values(
        Case{"AutoLearnWords",
             [](S& c) {
                 c.m_nEditmidspeedcapcoeff = 12;
                 c.m_nEditlearnthrottle = 30;
                 c.m_nEditlearnvql = 410;
                 c.m_nEditlearnvqh = 820;
                 c.m_nEditstage1current = 150;
             },
             {{ID_EDITMIDSPEEDCAPCOEFF, "12"},
              {ID_EDITLEARNTHROTTLE, "30"},
              {ID_EDITLEARNVQL, "410"},
              {ID_EDITLEARNVQH, "820"},
              {ID_EDITSTAGE1CURRENT, "150"}}},
        Case{"CurrentLimitWay",
             [](S& c) { c.m_nCombocurrlmtway = 1; },
             {Item(ID_COMBOCURRLMTWAY, 1)}},
        Case{"SpeedsAtTwentyPolePairs",
             [](S& c) {
                 // The pole pairs are set together with the speeds because the texts depend on
                 // them: at 20 each speed shows as a fifth of its stored word, so 3000 reads
                 // 600rpm. The analog speed carries the unit, the other three are bare numbers.
                 c.m_nPolePairs = 20;
                 c.m_nSpeedAnalog = 3000;
                 c.m_nLowspeed = 1000;
                 c.m_nMidspeed = 2500;
                 c.m_nBackspeed = 1500;
             },
             {{ID_EDIT_SPEED_ANALOG, "600rpm"},
              {ID_EDIT_LOWSPEED, "200"},
              {ID_EDIT_MIDSPEED, "500"},
              {ID_EDIT_BACKSPEED, "300"}}},
        Case{"SpeedLoopGains",
             [](S& c) {
                 c.m_nKi = 9;
                 c.m_nKp = 40;
             },
             {{ID_EDIT_KI, "9"}, {ID_EDIT_KP, "40"}}},
        Case{"EnergyAlarm", [](S& c) { c.m_nEdityjalarm = 35; }, {{ID_EDITYJALARM, "35Wh/Km"}}},
        Case{"Word156HighBits",
             [](S& c) { c.m_wPcen = 0x80E0; },
             {{ID_EDIT_PCEN, "1"}, {ID_EDITREADYINIT, "1"}, {ID_EDIT_EMPTYSPEED, "3"}}},
        Case{"Word156LowBits",
             [](S& c) { c.m_wPcen = 0x7F5F; },
             {{ID_EDIT_PCEN, "0"}, {ID_EDITREADYINIT, "0"}, {ID_EDIT_EMPTYSPEED, "1"}}},
        Case{"CustomPhaseCurrent",
             [](S& c) { c.m_nEditcustomphasecurr = 1001; },
             {{ID_EDITCUSTOMPHASECURR, "250A"}}},
        Case{"MotorTempDetection", [](S& c) { c.m_nMotortempEn = 2; }, {Item(ID_MOTORTEMP_EN, 2)}},
        Case{"MaxPhaseCurrent",
             [](S& c) { c.m_dMaxphasecurr = 180.4; },
             {{ID_EDIT_MAXPHASECURR, "180A"}}},
        Case{"InnerResistanceAndSpeedLimit",
             [](S& c) {
                 c.m_nInres = 45;
                 c.m_nSpeedlimitrpm = 6000;
             },
             {{ID_EDIT_INRES, "45"}, {ID_EDIT_SPEEDLIMITRPM, "6000"}}},
        Case{"HighThrottle",
             [](S& c) { c.m_nThrottleHigh = 85; },
             {{ID_EDIT_THROTTLE_HIGH, "4.25V"}}},
        Case{"AntiTheftAnd485",
             [](S& c) {
                 c.m_nCurrfd = 1;
                 c.m_nFdpulse = 3;
                 c.m_nN485prot = 12;
             },
             {{ID_EDIT_CURRFD, "1"}, {ID_EDIT_FDPULSE, "3"}, {ID_EDIT_485PROT, "12"}}},
        Case{"ListsOfWords11And26",
             [](S& c) {
                 // For these lists the stored value is the item index itself, with no table
                 // between. Note the crossing of names: m_nGear2 drives ID_COMBO_GEAR and m_nGear1
                 // drives ID_GEAR.
                 c.m_nGear2 = 2;
                 c.m_nChargeProtect = 3;
                 c.m_nPark = 1;
                 c.m_nLowgear = 2;
                 c.m_nOlcp = 2;
                 c.m_nLoop = 1;
                 c.m_nGear1 = 3;
             },
             {Item(ID_COMBO_GEAR, 2), Item(IDC_CHARGE_PROTECT, 3), Item(ID_COMBO_PARK, 1),
              Item(ID_COMBO_LOWGEAR, 2), Item(ID_COMBO_OLCP, 2), Item(ID_LOOP, 1),
              Item(ID_GEAR, 3)}},
        Case{"SpeedPulses", [](S& c) { c.m_nPulsenum = 20; }, {{ID_EDIT_PULSENUM, "20"}}},
        Case{"ProductionDateAndTime",
             [](S& c) {
                 // Single-digit months, days, hours and minutes expect no leading zero, so a
                 // format with %02d would fail here.
                 c.m_anProductDate = {2024, 3, 9};
                 c.m_anProductTime = {8, 5, 30};
             },
             {{ID_EDIT_PRODUCTNUM, "2024-3-9"}, {ID_EDIT_PRODUCTTIME, "8:5:30"}}},
        Case{"VoltageRestore",
             [](S& c) {
                 // These limits are doubles already in volts, unlike the line voltage, so no
                 // factor is applied.
                 c.m_dOvervolRestore = 84.3;
                 c.m_dLowvolRestore = 41.7;
             },
             {{ID_EDIT_OVERVOL_RESTORE, "84.3V"}, {ID_EDIT_LOWVOL_RESTORE, "41.7V"}}},
        Case{"MotorTemperatures",
             [](S& c) {
                 // A whole number keeps its decimal place in the text: 120 reads 120.0, followed
                 // by the degree Celsius sign.
                 c.m_dMotorovertempProtect = 120;
                 c.m_dMotorovertempRestore = 99.5;
             },
             {{ID_EDIT_MOTOROVERTEMP_PROTECT, "120.0\u2103"},
              {ID_EDIT_MOTOROVERTEMP_RESTORE, "99.5\u2103"}}},
        Case{"LargeLoad",
             [](S& c) {
                 c.m_nLargeloadRatio = 150;
                 c.m_nLargeloadOvertime = 30;
             },
             {{ID_EDIT_LARGELOAD_RATIO, "150"}, {ID_EDIT_LARGELOAD_OVERTIME, "30"}}},
        Case{"LockedRotor",
             [](S& c) {
                 // The current rate gets a percent sign, while the overtime beside it stays a bare
                 // number.
                 c.m_nLockedCurrrate = 45;
                 c.m_nLockedOvertime = 12;
             },
             {{ID_EDIT_LOCKED_CURRRATE, "45%"}, {ID_EDIT_LOCKED_OVERTIME, "12"}}},
        Case{"CpuTemperatures",
             [](S& c) {
                 c.m_dCputempProtect = 85.5;
                 c.m_dCputempRestore = 70;
             },
             {{ID_EDIT_CPUTEMP_PROTECT, "85.5\u2103"}, {ID_EDIT_CPUTEMP_RESTORE, "70.0\u2103"}}}),
    NameOf);

// Two roundings and a step size are easy to get wrong here. The weakening angle is rounded to a
// whole number, so 12.6 reads 13, where cutting off the fraction would give 12. The curve time is
// stored in steps of 2 ms, so 7 reads 14ms.
INSTANTIATE_TEST_SUITE_P(
    CoeffAndWheel, RefreshText,
    ::testing::Values(
        Case{"LimitCoefficientPoints",
             [](S& c) {
                 // The index times 500 is the speed in the control's name: 1 belongs to 500rpm and
                 // 18 to 9000rpm. Testing both ends of the range catches a table shifted by one.
                 c.m_anNrpm[1] = 100;
                 c.m_anNrpm[18] = 250;
                 c.m_anIsmincoeff[1] = 30;
                 c.m_anIsmincoeff[18] = 60;
             },
             {{ID_EDIT_500RPM, "100"},
              {ID_EDIT_9000RPM, "250"},
              {ID_EDIT_ISMINCOEFF500, "30"},
              {ID_EDIT_ISMINCOEFF9000, "60"}}},
        Case{"Product2Words",
             [](S& c) {
                 c.m_nEditfunc6 = 9;
                 c.m_nEditthrottlesurgeprotect = 14;
                 c.m_nEditblocktime = 16;
                 c.m_nEditreisinacc = 18;
                 c.m_nFrgearratio = 21;
                 c.m_nEditfunc1 = 23;
                 c.m_nEditexchangephaseline = 1;
             },
             {{ID_EDITFUNC6, "9"},
              {ID_EDITTHROTTLESURGEPROTECT, "14"},
              {ID_EDITBLOCKTIME, "16"},
              {ID_EDITREISINACC, "18"},
              {ID_EDIT_FRGEARRATIO, "21"},
              {ID_EDITFUNC1, "23"},
              {ID_EDITEXCHANGEPHASELINE, "1"}}},
        Case{"CurveSample", [](S& c) { c.m_nEditcurvetime1 = 7; }, {{ID_EDITCURVETIME1, "14ms"}}},
        Case{"PiGainTable",
             [](S& c) {
                 // The tens digit tells the gain (1 for ki, 2 for kp) and the units digit tells
                 // start, mid or max, so a wrong text in a failure points at the member it came
                 // from.
                 c.m_nStartki = 11;
                 c.m_nMidki = 12;
                 c.m_nMaxki = 13;
                 c.m_nStartkp = 21;
                 c.m_nMidkp = 22;
                 c.m_nMaxkp = 23;
             },
             {{ID_EDIT_STARTKI, "11"},
              {ID_EDIT_MIDKI, "12"},
              {ID_EDIT_MAXKI, "13"},
              {ID_EDIT_STARTKP, "21"},
              {ID_EDIT_MIDKP, "22"},
              {ID_EDIT_MAXKP, "23"}}},
        Case{"SlowDown", [](S& c) { c.m_nSlowdown1 = 2; }, {Item(ID_COMBO_SLOWDOWN1, 2)}},
        Case{"SpeedPulsePercent", [](S& c) { c.m_nSpnum = 30; }, {{ID_EDIT_SPNUM, "30%"}}},
        Case{"Inductances",
             [](S& c) {
                 // Spins are compared by text just like edits; the words appear unscaled.
                 c.m_nSptyp = 5;
                 c.m_nFaif = 3;
                 c.m_nLd = 1000;
                 c.m_nWk3 = 700;
                 c.m_nWk5 = 800;
                 c.m_nLq = 339;
             },
             {{ID_EDIT_SPTYP, "5"},
              {ID_SPIN_FAIF, "3"},
              {ID_SPIN_LD, "1000"},
              {ID_EDIT_WK3, "700"},
              {ID_EDIT_WK5, "800"},
              {ID_SPIN_LQ, "339"}}},
        Case{"RegenerationCurrents",
             [](S& c) {
                 c.m_nStopbackcurr = 15;
                 c.m_nMaxbackcurr = 40;
             },
             {{ID_EDIT_STOPBACKCURR, "15A"}, {ID_EDIT_MAXBACKCURR, "40A"}}},
        Case{"WeakeningAngle",
             [](S& c) { c.m_dMaxweakangle = 12.6; },
             {{ID_EDIT_MAXWEAKANGLE, "13"}}},
        Case{"SpeedometerPulses",
             [](S& c) { c.m_nEditspeednumlh = 64; },
             {{ID_EDITSPEEDNUMLH, "64"}}},
        Case{"BrakeHall", [](S& c) { c.m_nBmqhall = 1; }, {Item(ID_COMBO_BMQHALL, 1)}},
        Case{"WheelGeometry",
             [](S& c) {
                 // Of these four values the one in m_nEditvolthrottle4 alone is shown with a unit.
                 c.m_nEditvolthrottle2 = 8;
                 c.m_nEditvolthrottle3 = 10;
                 c.m_nEditvolthrottle4 = 25;
                 c.m_nEditvthrottle0 = 3;
             },
             {{ID_EDITVOLTHROTTLE2, "8"},
              {ID_EDITVOLTHROTTLE3, "10"},
              {ID_EDITVOLTHROTTLE4, "25km/h"},
              {ID_EDITVTHROTTLE0, "3"}}},
        Case{
            "BoostAndParkTimes",
            [](S& c) {
                // The release time counts steps of 2 ms and is shown in seconds: 1000 reads 2s.
                // The 1500 below it is shown unscaled.
                c.m_nEditboostreleasetime = 1000;
                c.m_nEditmaxparkdd = 1500;
                c.m_nEditparkcoeff = 6;
            },
            {{ID_EDITBOOSTRELEASETIME, "2s"}, {ID_EDITMAXPARKDD, "1500"}, {ID_EDITPARKCOEFF, "6"}}},
        Case{"SpeedRatioAndDistance",
             [](S& c) {
                 // Two fixed-point values: thousandths for the ratio, so 1250 reads 1.250, and
                 // tenths of a kilometre for the distance, so 12345 reads 1234.5Km. The odometer
                 // has no control named after it and appears in ID_EDITVTHROTTLE2.
                 c.m_nEditvthrottle1 = 1250;
                 c.m_nOdometer = 12345;
             },
             {{ID_EDITVTHROTTLE1, "1.250"}, {ID_EDITVTHROTTLE2, "1234.5Km"}}},
        Case{"MinWeakeningSpeed",
             [](S& c) { c.m_nMinweakrpm = 1500; },
             {{ID_EDIT_MINWEAKRPM, "1500"}}},
        Case{"VectorStart",
             [](S& c) { c.m_nVectorstartrpm = 101; },  // x 360 / 256 = 142.03 degrees
             {{ID_EDIT_VECTORSTARTRPM, "142.0"}}}),
    NameOf);

}  // namespace
