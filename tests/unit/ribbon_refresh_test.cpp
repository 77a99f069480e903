// The ribbon refresh: what the controller reports reaches its control within
// one cycle of five ticks, an unchanged value is not written again, a typed
// text stays until the controller reports something else, and the display
// rules (pole pairs, rated speed, bit fields, pins, labels) hold at their
// boundaries. Driven through the scheduler and a ribbon without a display.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/propertiespane.h"
#include "app/refreshrules.h"
#include "app/ribbonrefresh.h"
#include "app/settingrow.h"
#include "app/statusbar.h"
#include "link/download.h"
#include "link/paracatalogue.h"
#include "support/ctrlframes.h"
#include "support/decodefixture.h"
#include "support/fakeribbon.h"

namespace {

using refreshrules::kLimitCoeffEditIds;

// One object plays both the status bar and the properties pane. The maps keep the last text
// written for a pane id or a group and row pair, and reading a key that was never written gives an
// empty string.
struct FakePanes : IStatusBar, IPropertiesPane {
    std::map<int, std::string> panes;
    std::map<std::pair<int, int>, std::string> values, names;
    void SetPaneText(int id, const std::string& text) override { panes[id] = text; }
    void SetSubItemValue(int g, int k, const std::string& t) override { values[{g, k}] = t; }
    void SetSubItemName(int g, int k, const std::string& n) override { names[{g, k}] = n; }
    void SetFileName(const std::string&) override {}
};

// The ribbon, the status bar and the properties pane of a running program,
// with the link started, so every scheduler tick runs its refresh phase.
struct RefreshedView : private FreshProcessState {
    // The order of these members matters: the view is built on a reference to the frame, so the
    // frame must be constructed first and destroyed last. The FreshProcessState base is
    // constructed before both.
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    FakePanes panes;

    // Call this before the first Cycle. The frame keeps plain pointers to this object's own
    // members, so a RefreshedView must stay where it is once started.
    void Start() {
        frame.m_pView = &view;
        frame.m_bInitPending = 0;
        frame.m_pRibbon = &ribbon;
        frame.m_pStatusBar = &panes;
        frame.m_pPropertiesPane = &panes;
    }
    // One refresh cycle is spread over five timer ticks, so Cycle(3) sends 15. After a full cycle
    // every control has had its turn, whichever tick it belongs to.
    void Cycle(int cycles = 1) {
        for (int i = 0; i < 5 * cycles; ++i) view.OnTimer(IDT_VIEW_REFRESH);
    }
    // Hands a frame over one byte at a time, as a serial line would, so the receiver's own framing
    // and decoding are exercised too.
    void Feed(const Bytes& frameBytes) {
        for (uint8_t b : frameBytes) view.OnRxByte(b, 3);
    }
    std::string Text(int id) const { return ribbon.GetText(id); }
};

// Tests set decoded values straight through c, which skips the receiver. It refers into v and is
// therefore declared after it.
class RibbonRefresh : public ::testing::Test {
  protected:
    void SetUp() override { v.Start(); }
    RefreshedView v;
    CControllerState& c = v.view.m_ctrl;
};

// True for the ways of showing that select an entry of a list, which need a combo; the others
// write text.
bool ShowsAnItem(ShowAs show) {
    return show == ShowAs::Item || show == ShowAs::PinItem || show == ShowAs::CustomItem;
}

}  // namespace

// ---- The rows ---------------------------------------------------------------

TEST(SettingRows, EachNamesAControlOfTheRibbonOnceAndOfTheRightKind) {
    std::set<int> seen;
    for (const SettingRow& row : SettingRows()) {
        // Rows with id 0 have no control of their own, so they would collide in the set of seen
        // ids.
        if (row.id == 0)
            continue;
        SCOPED_TRACE(std::string(row.symbol));
        EXPECT_TRUE(seen.insert(row.id).second) << "second row for the control";
        // Compares addresses, not contents: the lookup must return this very row, which also fails
        // if an earlier row has the same id.
        EXPECT_EQ(FindSettingRow(row.id), &row);
        const RibbonControl* control = MainRibbon().Find(row.id);
        if (!control) {
            // A command that only the program's other ribbons carry: nothing
            // on this one to refresh.
            EXPECT_EQ(row.refresh.routine, RefreshRoutine::None);
            EXPECT_TRUE(row.command.Has());
            continue;
        }
        EXPECT_EQ(control->symbol, row.symbol);
        // A row with a rule of its own decides itself what it writes, so its control kind is not
        // checked here or below.
        if (!row.refresh.rule && ShowsAnItem(row.refresh.show)) {
            EXPECT_EQ(control->kind, RibbonKind::Combo);
        }
        if (!row.refresh.rule && !ShowsAnItem(row.refresh.show)) {
            EXPECT_NE(control->kind, RibbonKind::Button);
        }
    }
}

// A setting's value is what the receiver decodes: a target of the word
// catalogue, or one of the live values the receiver computes itself.
TEST(SettingRows, ValuesAreWhatTheReceiverDecodes) {
    std::set<std::string_view> targets;
    std::set<std::pair<std::string_view, int>>
        points;  // the coefficient points, by the catalogue's names
    for (const ParaField& field : ParaWordCatalogue()) {
        targets.insert(field.target);
        // The catalogue has a separate target name for each coefficient point, while the rows
        // address them as an array with an index. Both are brought to the pair of array name and
        // index so they can be compared.
        if (field.target.starts_with("m_nN") && field.target.ends_with("rpm"))
            points.insert({"m_anNrpm", field.targetIndex});
        if (field.target.starts_with("m_nIsmincoeff"))
            points.insert({"m_anIsmincoeff", field.targetIndex});
    }
    const std::set<std::string_view> liveValues = {
        "m_fLinevol",
        "m_nEdityjalarm",
        "m_wEditprechargeen",
        "m_nLockedCurrrate",
        "m_nOdometer",
        "m_nEditvolthrottle4",
        "m_nVectorstartrpm",
        "m_dOvervolRestore",
        "m_dLowvolRestore",
        "m_dCputempProtect",
        "m_dCputempRestore",
        "m_dMotorovertempProtect",
        "m_dMotorovertempRestore",
        "m_dMaxphasecurr",
        "m_dMaxlinecurr",
        "m_dLowvolProtect",
        "m_nEcocurr",
        "m_nWk3",
        "m_nWk5"};  // L2 / L4: cleared by the rule of the Ld and Lq words
    for (const SettingRow& row : SettingRows()) {
        if (!row.value.IsSet())
            continue;
        EXPECT_TRUE(targets.count(row.value.Name()) || liveValues.count(row.value.Name()) ||
                    points.count({row.value.Name(), row.value.Index()}))
            << row.symbol << " shows " << row.value.Name();
    }
}

// ---- When controls are written ----------------------------------------------

TEST_F(RibbonRefresh, AReceivedValueShowsWithinOneCycle) {
    // This cycle shows the starting values first, so the texts checked below must come from a
    // change. The voltage arrives in tenths, 600 for 60 V, and 8 pole pairs leave the speed
    // unscaled.
    v.Cycle();
    v.Feed(
        MakeCrcFrame(6, {0, 0, 8, 4200, 0, 600}));  // words 18..23: pole pairs, max speed, voltage
    v.Cycle();
    EXPECT_EQ(v.Text(ID_EDIT_POLE_PAIRS), "8");
    EXPECT_EQ(v.Text(ID_EDIT_MAXRPM), "4200");
    EXPECT_EQ(v.Text(ID_EDIT_VOLTAGE), "60V");
}

TEST_F(RibbonRefresh, TheFirstCycleWritesEveryGuardedControlOnceButTheBmsTemperatures) {
    v.Cycle();
    const std::set<int> bms = {ID_EDIT_BMSTH2, ID_EDIT_BMSTHLMT2, ID_EDIT_BMSTL, ID_EDIT_BMSTLLMT};
    for (const SettingRow& row : SettingRows()) {
        if (row.id == 0 || row.refresh.rule || row.refresh.routine == RefreshRoutine::None)
            continue;
        SCOPED_TRACE(std::string(row.symbol));
        // Checks both directions at once: a row outside the set must have been written, and a row
        // in it must not have been.
        EXPECT_EQ(v.ribbon.Writes(row.id) > 0, bms.count(row.id) == 0);
    }
}

// The counts are taken after the first cycle, which writes starting values. Over the next three
// cycles an EachCycle row must gain exactly 3 writes and the other rows none.
TEST_F(RibbonRefresh, AnUnchangedValueIsNotWrittenAgain) {
    v.Cycle();
    std::map<int, int> before;
    for (const SettingRow& row : SettingRows()) before[row.id] = v.ribbon.Writes(row.id);
    v.Cycle(3);
    for (const SettingRow& row : SettingRows()) {
        if (row.id == 0 || row.refresh.rule)
            continue;
        SCOPED_TRACE(std::string(row.symbol));
        if (row.refresh.when == RefreshWhen::EachCycle)
            EXPECT_EQ(v.ribbon.Writes(row.id), before[row.id] + 3);
        else
            EXPECT_EQ(v.ribbon.Writes(row.id), before[row.id]);
    }
}

TEST_F(RibbonRefresh, ATypedTextStaysUntilTheControllerReportsAnotherValue) {
    v.Feed(MakeCrcFrame(10, {3000, 0, 0, 0, 0, 0}));
    c.m_byCtrlVersion = '8';
    v.Cycle();
    ASSERT_EQ(v.Text(ID_EDIT_RPM), "3000");
    // Stands for the user typing. The refresh compares the controller's value with the one it last
    // showed, not with the text in the control, so 77 survives until m_nKi itself changes.
    v.ribbon.SetText(ID_EDIT_KI, "77");
    v.Cycle(2);
    EXPECT_EQ(v.Text(ID_EDIT_KI), "77");
    c.m_nKi = 12;
    v.Cycle();
    EXPECT_EQ(v.Text(ID_EDIT_KI), "12");
}

// ---- Display rules ----------------------------------------------------------

TEST_F(RibbonRefresh, SpeedsAndLabelsFollowThePolePairRule) {
    // Up to 15 pole pairs speeds are shown as they are; from 16 on they are multiplied by 4 and
    // divided by the pole pairs. With 16, 15000 becomes 3750 and the label 500 becomes 125; with
    // 20 they become 3000 and 100. High speed doubles the labels but not the maximum speed.
    const struct {
        int polePairs, maxSpeed, highSpeed;
        const char* shown;
        const char* firstLabel;
        const char* lastLabel;
    } cases[] = {
        {4, 15000, 0, "15000", "500rpm", "9000rpm"},   {15, 15000, 0, "15000", "500rpm", "9000rpm"},
        {16, 15000, 0, "3750", "125rpm", "2250rpm"},   {20, 15000, 0, "3000", "100rpm", "1800rpm"},
        {4, 15000, 1, "15000", "1000rpm", "18000rpm"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.polePairs << " pole pairs");
        c.m_nPolePairs = k.polePairs;
        c.m_nMaxrpm = k.maxSpeed;
        c.m_bHighSpeed = k.highSpeed;
        v.Cycle();
        EXPECT_EQ(v.Text(ID_EDIT_MAXRPM), k.shown);
        EXPECT_EQ(v.ribbon.GetLabel(kLimitCoeffEditIds[0]), k.firstLabel);
        EXPECT_EQ(v.ribbon.GetLabel(kLimitCoeffEditIds[17]), k.lastLabel);
    }
}

TEST_F(RibbonRefresh, RatedSpeedReadsAsTheFirmwareReportsIt) {
    // The results are cut to whole numbers: 3000 x 9 / 11 is 2454.5 and shows 2454, and at 76 V
    // 3002 x 648 / 836 is 2326.9 and shows 2326. The pairs sit on both sides of the limits: 75 and
    // 76 V, versions 77 and 78. The speed differs in each case, so each one is a change to be
    // written.
    const struct {
        char v1, v2;
        int volts, rpm;
        const char* shown;
    } cases[] = {
        {'6', '0', 60, 3000, "2454"},                                // x 9 / 11
        {'6', '0', 75, 3001, "2455"}, {'6', '0', 76, 3002, "2326"},  // x 648 / (V x 11)
        {'7', '7', 60, 3003, "2457"}, {'7', '8', 60, 3004, "3004"}, {'8', '0', 60, 3005, "3005"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.v1 << k.v2 << " " << k.volts << " V");
        c.m_byCtrlVersion = k.v1;
        c.m_byCtrlVersion2 = k.v2;
        c.m_nVoltage = k.volts;
        c.m_nRpm = k.rpm;
        v.Cycle();
        EXPECT_EQ(v.Text(ID_EDIT_RPM), k.shown);
    }
}

TEST_F(RibbonRefresh, NewFirmwareCharactersRewriteTheRatedSpeed) {
    c.m_nRpm = 3000;
    c.m_nVoltage = 60;
    c.m_byCtrlVersion = '6';
    v.Cycle();
    v.ribbon.SetText(ID_EDIT_RPM, "typed");
    // The speed stays at 3000 and only the version changes. The rewrite must follow from that
    // alone, and it replaces the typed text with the unscaled value.
    c.m_byCtrlVersion = '8';
    v.Cycle();
    EXPECT_EQ(v.Text(ID_EDIT_RPM), "3000");
}

TEST_F(RibbonRefresh, PackedWordsReachTheirItems) {
    // Adds up to 0x576B. The 5 in bits 1 to 3 is the weak time item, the 3 from bit 5 the quick
    // down item, and bit 14 selects MOE item 1. Bits 0, 8 and 9 together give analog meter item 2.
    c.m_wAnalogmeter1 = 0x0301 | (1 << 14) | (5 << 1) | (3 << 5) | (1 << 12) | (1 << 10);
    // This is 0x2A97: bits 0 and 1 hold 3, bit 2 holds 1, bits 4 to 7 hold 9, and the high byte
    // 0x2A shows as 42.
    c.m_nOlcidle = 0x2A00 | (3 << 0) | (1 << 2) | (9 << 4);
    c.m_wComboboostpin2 = 0x1234;  // pins 1, 2, 3, 4 from the top
    c.m_byCombothrottlealarm = 0x80 | (2 << 4) | 5;
    v.Cycle();
    // Pin combos hold list positions, not pin numbers: the four nibbles of 0x1234 select items 10,
    // 7, 3 and 8 between them.
    const std::map<int, int> items = {
        {ID_COMBO_ANALOGMETER1, 2}, {ID_COMBO_MOE2, 1},      {ID_COMBO_WEAKTIME, 5},
        {ID_COMBO_QUICKDOWN, 3},    {ID_COMBO_OLCIDLE, 3},   {ID_COMBO_OLCSTOP, 1},
        {ID_COMBO_DATA9, 9},        {ID_COMBOBOOSTPIN2, 10}, {ID_COMBOXHPIN, 7},
        {ID_COMBOBCPIN, 3},         {ID_COMBOPPIN, 8},       {ID_COMBOTHROTTLEALARM, 1},
        {ID_COMBORELONG, 0},        {ID_COMBOSPMODE, 5},
    };
    for (const auto& [id, item] : items) EXPECT_EQ(v.ribbon.GetSelection(id), item) << id;
    EXPECT_EQ(v.Text(ID_EDIT_FASTRE), "1");
    EXPECT_EQ(v.Text(ID_EDIT_0SPEEDSW), "0");
    EXPECT_EQ(v.Text(ID_EDIT_GEARGAP), "1");
    EXPECT_EQ(v.Text(ID_EDITONELINEESEQH), "42");
    EXPECT_EQ(v.Text(ID_EDIT_TEMP70), "2");
}

// Item 2 needs bits 0, 8 and 9, and item 1 needs bits 0, 8 and 15. With all four set, as in
// 0x8301, item 2 wins. 0x0300 lacks bit 0 and 0x0101 has neither bit 9 nor bit 15, so both fall
// back to item 0.
TEST(RefreshRules, AnalogMeterItemNeedsAllThreeBits) {
    EXPECT_EQ(refreshrules::AnalogMeterItem(0x0301), 2);
    EXPECT_EQ(refreshrules::AnalogMeterItem(0x8101), 1);
    EXPECT_EQ(refreshrules::AnalogMeterItem(0x8301), 2);
    EXPECT_EQ(refreshrules::AnalogMeterItem(0x0300), 0);
    EXPECT_EQ(refreshrules::AnalogMeterItem(0x0101), 0);
}

TEST_F(RibbonRefresh, TextsOfTheirOwnRule) {
    // Up to 5 the count stands for steps of 500 ms, so 5 gives 2500ms, while 6 already counts in
    // steps of 2 ms and gives 12ms. The Morse value is written in binary with at least six digits:
    // 0 is padded to 000000 and 64 grows to seven.
    const struct {
        int nocan, morse;
        const char *nocanText, *morseText;
    } cases[] = {{5, 63, "2500ms", "111111"}, {6, 64, "12ms", "1000000"}, {0, 0, "0ms", "000000"}};
    for (const auto& k : cases) {
        c.m_nEditnocancnt = k.nocan;
        c.m_nMorse = k.morse;
        v.Cycle();
        EXPECT_EQ(v.Text(ID_EDITNOCANCNT), k.nocanText);
        EXPECT_EQ(v.Text(ID_EDIT_MORSE), k.morseText);
    }
    // The low 12 bits appear in groups of four. Park and boost times count 500 to the second, and
    // 1499 is cut to 2s, not rounded to 3s. The throttle counts 20 to the volt, so 22 is 1.10V.
    // The line current counts 4 to the ampere, and -5 is cut toward zero to -1A.
    c.m_wEditprechargeen = 0x0A05;
    c.m_nEditparktime = 250;
    c.m_nEditboosttime = 1499;
    c.m_nThrottleLow = 22;
    c.m_nEditcustomlinecurr = -5;
    v.Cycle();
    EXPECT_EQ(v.Text(ID_EDITPRECHARGEEN), "1010 0000 0101");
    EXPECT_EQ(v.Text(ID_EDITPARKTIME), "0.5s");
    EXPECT_EQ(v.Text(ID_EDITBOOSTTIME), "2s");
    EXPECT_EQ(v.Text(ID_EDIT_THROTTLE_LOW), "1.10V");
    EXPECT_EQ(v.Text(ID_EDITCUSTOMLINECURR), "-1A");
}

TEST_F(RibbonRefresh, CanBaudCodesPickTheirItemAndAFourthKeepsTheCombo) {
    // The order matters: the last case expects item 2 only because the case before it left the
    // combo there.
    const struct {
        int code, item;
    } cases[] = {{8, 0}, {4, 1}, {7, 2}, {15, 2}};  // 15 is beyond the list: the combo keeps item 2
    for (const auto& k : cases) {
        c.m_nCanbaud = k.code;
        ++c.m_nReleasept;  // the baud follows a change of its word
        v.Cycle();
        EXPECT_EQ(v.ribbon.GetSelection(ID_COMBO_CANBAUD), k.item) << k.code;
    }
}

TEST_F(RibbonRefresh, AngleLabelsStayWhileAngleModeHolds) {
    c.m_bLimitAngleMode = 1;
    c.m_bRelabelLimits = 1;
    // The first cycle uses up the relabel flag. The second runs with the flag cleared and must not
    // put the speed labels back while angle mode is on.
    v.Cycle(2);
    EXPECT_EQ(v.ribbon.GetLabel(kLimitCoeffEditIds[0]), "Ang_0");
    EXPECT_EQ(v.ribbon.GetLabel(kLimitCoeffEditIds[12]), "Vmin");
    EXPECT_EQ(c.m_bRelabelLimits, 0);
    c.m_bLimitAngleMode = 0;
    c.m_bRelabelLimits = 1;
    v.Cycle();
    EXPECT_EQ(v.ribbon.GetLabel(kLimitCoeffEditIds[0]), "500rpm");
}

TEST_F(RibbonRefresh, StatusBarAndPropertiesPane) {
    // The text goes to the pane letter for letter, so its spelling only has to be the same here
    // and in the check.
    c.m_strStatus = "Syetem OK";
    c.m_nPos = 37;
    c.m_anBytes93[11] = 9;
    c.m_anWords220[5] = 4321;
    v.Cycle();
    EXPECT_EQ(v.panes.panes[kStatusPaneMessage], "Syetem OK");
    EXPECT_EQ(v.panes.panes[kStatusPaneCode], "Code0");
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ((v.panes.values[{1, 4}]), "3.0");
    EXPECT_EQ((v.panes.names[{1, 4}]), "POS");
    EXPECT_EQ((v.panes.names[{1, 7}]), "MaxIS");
    EXPECT_EQ((v.panes.values[{2, 11}]), "9");
    EXPECT_EQ((v.panes.values[{3, 5}]), "4321");
}

TEST_F(RibbonRefresh, StopEnableShowsItsResponseOnACrcLink) {
    c.m_nStopEnable = 1;
    v.Cycle();
    EXPECT_EQ(v.Text(ID_COMBO_STOP_ENABLE), "Race Rsp");
    v.frame.m_bCrcProtocol = 0;
    // Going from 1 to 0 makes this a change, so the combo is written again under the older
    // protocol, where the item is selected but the response text must not appear.
    c.m_nStopEnable = 0;
    v.Cycle();
    EXPECT_EQ(v.ribbon.GetSelection(ID_COMBO_STOP_ENABLE), 0);
    EXPECT_NE(v.Text(ID_COMBO_STOP_ENABLE), "Normal Rsp");
}

TEST_F(RibbonRefresh, TheTypeEditComesBackWhenTheModelCharactersDiffer) {
    c.m_byCtrlCode = 'N';
    c.m_byModelnum = 'P';
    c.m_nVoltage = 72;
    c.m_dMaxphasecurr = 150;
    c.m_nModelNumber = 3;
    c.m_byModelCodeChars = {'A', 'B'};
    c.m_byCtrlVersion = '6';
    c.m_byCtrlVersion2 = '1';
    v.frame.m_nCtrlFamily = 2;
    v.Cycle();
    EXPECT_EQ(v.Text(ID_EDIT_MODELNUM), "NP72150_3_AB610");
    // The refresh compares this stored character with the controller's N. Making them differ
    // brings the full name back over the typed XY, although no value from the controller has
    // changed.
    v.view.m_byCtrlCodeShown = 'X';  // what the Type command stores
    v.ribbon.SetText(ID_EDIT_MODELNUM, "XY");
    v.Cycle();
    EXPECT_EQ(v.Text(ID_EDIT_MODELNUM), "NP72150_3_AB610");
}

// ---- Both dialects ----------------------------------------------------------

TEST(RibbonRefreshDialects, TheSameSettingsShowTheSameWay) {
    RefreshedView newer, older;
    newer.Start();
    older.Start();
    newer.Feed(MakeCrcFrame(6, {0, 0, 20, 15000, 0, 720}));  // pole pairs, max speed, 72.0 V
    newer.Feed(
        MakeCrcFrame(4, {0, 0, 22 | (80 << 8), 0, 0, 0x8000}));  // throttle 22 / 80, direction 1
    newer.Feed(MakeCrcFrame(10, {3000, 0, 0, 0, 0, 0}));         // rated speed
    newer.Feed(MakeCrcFrame(24, {0x0301, 0, 0, 0, 0, 0}));       // word 124
    // The older frames carry the same settings high byte first: 0x02D0 is 720, and in the next
    // frame 0x0BB8 is 3000 and 0x3A98 is 15000.
    older.Feed(MakeLegacyFrame(8, {0, 0, 0, 0, 0, 0, 0, 0, 20, 1, 0x02, 0xD0}));
    older.Feed(MakeLegacyFrame(9, {0, 0, 0x0B, 0xB8, 0x3A, 0x98, 0, 0, 0, 0, 0x03, 0x01}));
    older.Feed(MakeLegacyFrame(10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22, 80}));
    newer.Cycle();
    older.Cycle();
    for (int id :
         {ID_EDIT_POLE_PAIRS, ID_EDIT_MAXRPM, ID_EDIT_RPM, ID_EDIT_VOLTAGE, ID_EDIT_THROTTLE_LOW,
          ID_EDIT_THROTTLE_HIGH, ID_COMBO_RATATION, ID_COMBO_ANALOGMETER1, ID_EDIT_GEARGAP}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(newer.Text(id), older.Text(id));
        EXPECT_EQ(newer.ribbon.GetSelection(id), older.ribbon.GetSelection(id));
    }
    // Two controls that were both left empty would also compare equal, so a few values are checked
    // outright: 15000 x 4 / 20 is 3000, and 80 / 20 is 4.00V.
    EXPECT_EQ(newer.Text(ID_EDIT_MAXRPM), "3000");
    EXPECT_EQ(newer.Text(ID_EDIT_THROTTLE_HIGH), "4.00V");
    EXPECT_EQ(newer.ribbon.GetSelection(ID_COMBO_ANALOGMETER1), 2);
}
