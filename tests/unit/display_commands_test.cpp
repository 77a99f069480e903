// The View tab's commands: which screen each button shows and what it asks
// the controller for, the scope capture request in both dialects, the scale
// and offset spins with the texts they refuse, and the recorder's channel
// check boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/displaycommands.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/para.h"
#include "support/fakeribbon.h"
#include "support/fakeviewwindow.h"
#include "support/hexbytes.h"
#include "support/recordingsink.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The second and third bytes are complements, 13 + EC = FF. The last two are the low byte of the
// sum of all bytes before them, here 0x2A2, and its complement: A2 5D.
const Bytes kRequestAll = HexBytes("AA 13 EC 07 01 F1 A2 5D");

// Runs View tab commands against a real frame and view, with fakes for the ribbon, the window and
// the line. Commands write to the global g_ParaDoc, so it is saved before each test and put back
// after it.
class DisplayCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = g_ParaDoc;
        frame.SetTxSink(&sink);
        frame.m_pRibbon = &ribbon;
        view.m_pWindow = &window;
    }
    void TearDown() override { g_ParaDoc = saved; }

    // A true result means that the id is bound to a command, even if that command sends nothing.
    void Run(int id) { ASSERT_TRUE(view.m_commands.Run(id)) << id; }

    CPara saved;
    // Must stay ahead of view, which is built from it; members are initialised in the order of
    // declaration.
    CMainFrame frame;
    CKestroView view{frame};
    RecordingSink sink;
    FakeRibbon ribbon;
    FakeViewWindow window;
};

struct ScreenCase {
    const char* name;
    int id;
    int mode;
    Bytes frame;
};

TEST_F(DisplayCommands, ScreenButtonsShowTheirPageAtOnceAndAskForItsData) {
    // The expected stop frame is taken from a separate main frame, so the test follows the
    // sender's own encoding. at(0) throws if nothing was sent.
    const Bytes stopHistory = [] {
        CMainFrame f;
        RecordingSink s;
        f.SetTxSink(&s);
        f.SendStopCommand(2);
        return s.blocks.at(0);
    }();
    const ScreenCase cases[] = {
        {"Graph", ID_SPEEDCURVE, VIEWMODE_DASHBOARD, kRequestAll},
        {"Curve", ID_CURRCURVE, VIEWMODE_RECORDER, stopHistory},
        {"Status", ID_BUTTON_DYNCURVE, VIEWMODE_STATUS, kRequestAll},
        {"Acc_Curve", ID_BUTTON_GATHERCURVE, VIEWMODE_SCOPE, kRequestAll},
        {"Testing", ID_BUTTON_TESTCURVE, VIEWMODE_TEST, kRequestAll},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No screen has mode -1, so a command that fails to set the mode cannot pass on what the
        // last case left.
        view.m_nViewMode = -1;
        sink.blocks.clear();
        window.invalidations.clear();
        Run(c.id);
        EXPECT_EQ(view.m_nViewMode, c.mode);
        // Comparing the whole list also catches a second frame or a missing one.
        EXPECT_EQ(sink.blocks, std::vector<Bytes>{c.frame});
        EXPECT_EQ(window.invalidations, std::vector<bool>{false}) << "one repaint, no erase";
    }
}

TEST_F(DisplayCommands, OnlyCurveRestartsTheHistory) {
    for (int id : {ID_SPEEDCURVE, ID_BUTTON_DYNCURVE, ID_BUTTON_GATHERCURVE, ID_BUTTON_TESTCURVE}) {
        // Any position other than 0 serves here, as long as a restart would visibly change it.
        view.m_ctrl.m_nHistPos = 1234;
        Run(id);
        EXPECT_EQ(view.m_ctrl.m_nHistPos, 1234) << id;
    }
    Run(ID_CURRCURVE);
    EXPECT_EQ(view.m_ctrl.m_nHistPos, 0);
}

TEST_F(DisplayCommands, AccCurveSwitchesBetweenScopeAndAccelerationCurves) {
    // The starting mode is not assumed: the first press must flip it and the second must bring it
    // back.
    const int before = view.m_bScopeMode;
    Run(ID_BUTTON_GATHERCURVE);
    EXPECT_EQ(view.m_bScopeMode, before ? 0 : 1);
    Run(ID_BUTTON_GATHERCURVE);
    EXPECT_EQ(view.m_bScopeMode, before);
}

// Selections are list positions, with -1 for none. The step is the text as typed, so that
// unreadable input can be tested too.
struct GatherCase {
    const char* name;
    int yellow, green, blue;
    std::string step;
    Bytes frame;
};

TEST_F(DisplayCommands, GatherSendsTheChannelsAndStepInTheOlderDialect) {
    frame.m_bCrcProtocol = 0;
    // The fifth byte packs the three selections in two bits each on top of 0xC0, with green in
    // bits 2 and 3: 3, 2, 3 gives 0x3B and so FB. The step byte follows. The ending is again the
    // low byte of the sum and its complement, so FB 01 adds up to 0x2A6 and ends in A6 59.
    const GatherCase cases[] = {
        {"all last items, step 1", 3, 2, 3, "1", HexBytes("AA 07 F8 01 FB 01 A6 59")},
        {"first items", 0, 0, 0, "16", HexBytes("AA 07 F8 01 C0 10 7A 85")},
        {"step 0 goes out as 1", 3, 2, 3, "0", HexBytes("AA 07 F8 01 FB 01 A6 59")},
        {"a step that is no number goes out as 1", 3, 2, 3, "fast",
         HexBytes("AA 07 F8 01 FB 01 A6 59")},
        // One byte carries the step: more than it holds is sent as the most.
        {"256 is held at 255, not sent as 0", 3, 2, 3, "256", HexBytes("AA 07 F8 01 FB FF A4 5B")},
        {"300 is held at 255", 3, 2, 3, "300", HexBytes("AA 07 F8 01 FB FF A4 5B")},
        {"no item chosen counts as the first", -1, -1, -1, "1",
         HexBytes("AA 07 F8 01 C0 01 6B 94")},
    };
    for (const GatherCase& c : cases) {
        SCOPED_TRACE(c.name);
        ribbon.SetSelection(ID_COMBO_GATHERITEM1, c.yellow);
        ribbon.SetSelection(ID_COMBO_GATHERITEM2, c.green);
        ribbon.SetSelection(ID_COMBO_GATHERITEM3, c.blue);
        ribbon.SetText(ID_COMBO_GATHERSTEP, c.step);
        // Starts on another screen and partway into the buffer, so both the switch to the scope
        // and the reset to 0 must come from the command.
        view.m_nViewMode = VIEWMODE_DASHBOARD;
        view.m_ctrl.m_nScopePos = 700;
        sink.blocks.clear();
        Run(IDC_GET_CURVE);
        EXPECT_EQ(sink.blocks, std::vector<Bytes>{c.frame});
        EXPECT_EQ(view.m_nViewMode, VIEWMODE_SCOPE);
        EXPECT_EQ(view.m_ctrl.m_nScopePos, 0) << "the capture fills the buffer from its start";
    }
}

TEST_F(DisplayCommands, ChoosingACaptureChannelOrStepSendsNothing) {
    frame.m_bCrcProtocol = 0;
    for (int id :
         {ID_COMBO_GATHERITEM1, ID_COMBO_GATHERITEM2, ID_COMBO_GATHERITEM3, ID_COMBO_GATHERSTEP}) {
        view.m_nViewMode = VIEWMODE_STATUS;
        Run(id);  // bound, so the list can be used
        EXPECT_EQ(view.m_nViewMode, VIEWMODE_STATUS) << id;
    }
    EXPECT_TRUE(sink.blocks.empty());
}

TEST_F(DisplayCommands, GatherInTheCrcDialectSendsOnlyTheActionCommand) {
    frame.m_bCrcProtocol = 1;
    // Deliberately not the first item or step 1: the comparison with a plain action command then
    // shows that neither choice reaches the line.
    ribbon.SetSelection(ID_COMBO_GATHERITEM1, 3);
    ribbon.SetText(ID_COMBO_GATHERSTEP, "64");
    Run(IDC_GET_CURVE);

    CMainFrame reference;
    RecordingSink expected;
    reference.SetTxSink(&expected);
    reference.SendActionCommand(6);
    EXPECT_EQ(sink.blocks, expected.blocks);
    EXPECT_EQ(view.m_nViewMode, VIEWMODE_SCOPE);
}

// value is compared only when the text is accepted; a refused text must leave the old setting in
// place. A double holds whole numbers of int size exactly.
struct SpinCase {
    std::string text;
    bool accepted;
    double value;  // when accepted
};

TEST_F(DisplayCommands, ScaleSpinsTakePositiveFiniteNumbersOnly) {
    // 1e39 is a finite double but exceeds the largest float, about 3.4e38. Spaces around a number
    // are allowed, trailing letters are not.
    const SpinCase cases[] = {
        {"3", true, 3},    {"2.5", true, 2.5}, {" 7 ", true, 7},
        {"0", false, 0},   {"-2", false, 0},   {"nan", false, 0},
        {"inf", false, 0}, {"1e39", false, 0},  // beyond what the setting holds
        {"abc", false, 0}, {"4x", false, 0},   {"", false, 0},
    };
    const struct {
        int id;
        float* setting;
    } spins[] = {{ID_SPIN_GAINX, &g_ParaDoc.m_fCurveTimeScale},
                 {ID_SPIN_GAINY, &g_ParaDoc.m_fCurveGain}};
    for (const auto& spin : spins) {
        for (const SpinCase& c : cases) {
            // 9 is none of the accepted values, so an unchanged setting can be told from a new
            // one.
            SCOPED_TRACE(std::to_string(spin.id) + " \"" + c.text + "\"");
            *spin.setting = 9;
            ribbon.SetText(spin.id, c.text);
            Run(spin.id);
            EXPECT_FLOAT_EQ(*spin.setting, c.accepted ? c.value : 9);
        }
    }
}

TEST_F(DisplayCommands, OffsetSpinTakesWholeHundredsAndRefusesWhatWouldNotFit) {
    // The whole part is taken first and then multiplied: 2.5 becomes 2 and gives 200, not 250.
    // 21474836 * 100 = 2147483600 still fits a 32-bit int, whose limit is 2147483647, but
    // 2147483700 does not.
    const SpinCase cases[] = {
        {"45", true, 4500},
        {"2.5", true, 200},  // truncated before the multiplication
        {"0", true, 0},
        {"-0.5", true, 0},  // its whole part is 0
        {"21474836", true, 2147483600},
        {"21474837", false, 0},  // a hundred times it is no int
        {"-1", false, 0},
        {"1e300", false, 0},
        {"nan", false, 0},
        {"ten", false, 0},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        // 77 is no multiple of 100, so no accepted text could produce it.
        g_ParaDoc.m_nCurveOffset = 77;
        ribbon.SetText(ID_SPIN_CURVEOFFSETX, c.text);
        Run(ID_SPIN_CURVEOFFSETX);
        EXPECT_EQ(g_ParaDoc.m_nCurveOffset, c.accepted ? static_cast<int>(c.value) : 77);
    }
}

TEST_F(DisplayCommands, ChannelCheckBoxesToggleTheirFlagAndShowIt) {
    // Every check box with its label and the entry of the flags it stands for.
    const struct {
        int id;
        const char* label;
        int entry;
    } checks[] = {
        {ID_CHECK_SPEED, "Speed", 0},
        {ID_CHECK_ACC, "ACC", 1},
        {ID_CHECK_POWER, "Power", 2},
        {ID_CHECK_TE, "Torque", 3},
        {ID_CHECK_LINECURR, "LineCurr", 4},
        {ID_CHECK_PHASECURR, "PhaseCurr", 5},
        {ID_CHECK_THROTTLE, "Throttle", 6},
        {ID_CHECK_GEAR, "Gear", 7},
        {ID_CHECK_STOP, "Brake", 8},
        {ID_CHECK_ROLL, "Direction", 9},
        {ID_CHECK_LINEVOL, "LineVol", 10},
        {ID_CHECK_WORKSTATUS, "WorkStat", 11},
        {ID_CHECK_ANGLE, "MTPA", 12},
        {ID_CHECK_ID, "id", 13},
        {ID_CHECK_IQ, "iq", 14},
        {ID_CHECK_IDOUT, "idout", 15},
        {ID_CHECK_IQOUT, "iqout", 16},
        {ID_CHECK_IS, "is", 17},
        {ID_CHECK_MODULATE, "Mod", 18},
        {ID_CHECK_WEAKANGLE, "Weak", 19},
        {ID_CHECK_VD, "Vd", 20},
        {ID_CHECK_VQ, "Vq", 21},
        {ID_CHECK_HALL, "Hall", 22},
        {ID_CHECK_REG, "Reg", 23},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.label);
        // With all flags cleared first, the sum below is 1 only if this command set a single
        // entry.
        g_ParaDoc.m_abShowCurve.fill(0);
        Run(c.id);
        EXPECT_EQ(g_ParaDoc.m_abShowCurve[c.entry], 1);
        EXPECT_TRUE(ribbon.GetCheck(c.id));
        int others = 0;
        for (int flag : g_ParaDoc.m_abShowCurve) others += flag;
        EXPECT_EQ(others, 1) << "one check box, one channel";
        // A value other than 0 or 1 (from a hand-edited settings file) counts as on.
        g_ParaDoc.m_abShowCurve[c.entry] = 5;
        // The second press must turn the channel off from 5 to 0; adding or flipping a bit would
        // leave another value.
        Run(c.id);
        EXPECT_EQ(g_ParaDoc.m_abShowCurve[c.entry], 0);
        EXPECT_FALSE(ribbon.GetCheck(c.id));
        // The document's flag alone shows on this check box alone.
        CPara para;
        // A separate document is used while this channel's flag in g_ParaDoc is 0, so the boxes
        // must follow the argument. The box ticked in the previous round must also be cleared
        // again.
        para.m_abShowCurve.fill(0);
        para.m_abShowCurve[c.entry] = 1;
        ShowCurveChecks(ribbon, para);
        for (const auto& other : checks)
            EXPECT_EQ(ribbon.GetCheck(other.id), other.id == c.id) << other.label;
    }
}

TEST_F(DisplayCommands, EveryChannelHasItsCheckBox) {
    g_ParaDoc.m_abShowCurve.fill(0);
    int ran = 0;
    // Calls the command table directly because an id in this range may be unbound; such an id just
    // adds nothing to the count. Two boxes sharing an entry would switch it on and off again and
    // leave some flag at 0 below.
    for (int id = ID_CHECK_SPEED; id <= ID_CHECK_REG; ++id) ran += view.m_commands.Run(id) ? 1 : 0;
    EXPECT_EQ(ran, kCurveChannelCount);
    for (int entry = 0; entry < kCurveChannelCount; ++entry)
        EXPECT_EQ(g_ParaDoc.m_abShowCurve[entry], 1) << entry;
}

TEST_F(DisplayCommands, TheDocumentsFlagsAppearOnTheCheckBoxes) {
    CPara para;
    para.m_abShowCurve.fill(0);
    // Entries 0 and 22 are Speed and Hall; ACC and Reg stand for the channels left off.
    para.m_abShowCurve[0] = 1;
    para.m_abShowCurve[22] = 1;
    ShowCurveChecks(ribbon, para);
    EXPECT_TRUE(ribbon.GetCheck(ID_CHECK_SPEED));
    EXPECT_TRUE(ribbon.GetCheck(ID_CHECK_HALL));
    EXPECT_FALSE(ribbon.GetCheck(ID_CHECK_ACC));
    EXPECT_FALSE(ribbon.GetCheck(ID_CHECK_REG));
}

TEST_F(DisplayCommands, WithoutARibbonTheSpinsChangeNothing) {
    // The spin's text comes from the ribbon, so without one there is nothing to read. The command
    // must still count as handled and keep the old gain.
    frame.m_pRibbon = nullptr;
    g_ParaDoc.m_fCurveGain = 3;
    Run(ID_SPIN_GAINY);
    EXPECT_FLOAT_EQ(g_ParaDoc.m_fCurveGain, 3);
}

}  // namespace
