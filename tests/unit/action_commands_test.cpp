// The action buttons: what each puts on the line in either dialect, the speed
// guards of reset and save, the throttle calibration behind its switch, the
// switch's check mark, and the function-switch dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "dialogs/functionswitch.h"
#include "link/statetargets.h"
#include "support/ctrlframes.h"
#include "support/fakeribbon.h"
#include "support/hexbytes.h"
#include "support/portsink.h"

namespace {

// The two values Sent stores in m_bCrcProtocol to choose the dialect a command speaks.
constexpr int kCrc = 1;
constexpr int kOlder = 0;

// frame is declared first because view and sink are built on it; both are destroyed before it.
class ActionCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { frame.m_pRibbon = &ribbon; }

    // Runs one command with the given link state and returns just what that command put on the
    // line, since the sink is emptied first. Speed and version are written as reported values, the
    // place the guards and the reset request take them from. An unbound command fails the test
    // here, so an empty result cannot pass merely because nothing ran.
    std::vector<Bytes> Sent(int id, int crcProtocol, int speed = 0, char version = 0) {
        sink.blocks.clear();
        frame.m_bCrcProtocol = crcProtocol;
        WriteReportedValue(view.m_ctrl, "m_nSpeed", -1, speed);
        WriteReportedValue(view.m_ctrl, "m_byCtrlVersion", -1, version);
        EXPECT_TRUE(view.m_commands.Run(id)) << "command " << id << " is not bound";
        return sink.blocks;
    }

    CMainFrame frame;
    CKestroView view{frame};
    PortRecordingSink sink{frame};
    FakeRibbon ribbon;
};

// One row of the request table: the state the button is pressed in, and the frame it must send as
// hex text.
struct FrameCase {
    const char* name;
    int id;
    int crcProtocol;
    int speed;
    char version;
    const char* expected;  // nullptr: nothing goes out
};

TEST_F(ActionCommandTest, EachButtonSendsItsRequestInTheControllersDialect) {
    const FrameCase cases[] = {
        {"AutoLearn CRC", ID_BUTTON_AUTOLEARN, kCrc, 0, 0, "AA C6 A0 A0 88 02 45 0E"},
        {"AutoLearn older", ID_BUTTON_AUTOLEARN, kOlder, 0, 0, "AA 04 FB 6F AA 55 17 E8"},
        {"CancelLearn CRC", ID_BUTTON_QUITLEARN, kCrc, 0, 0, "AA C6 A0 A0 88 03 84 CE"},
        {"CancelLearn older", ID_BUTTON_QUITLEARN, kOlder, 0, 0, "AA 04 FB 6F BB 55 28 D7"},
        {"Restore CRC", ID_BUTTON_RESTORE, kCrc, 0, 0, "AA C6 A0 A0 88 08 C5 09"},
        {"Restore older has no such request", ID_BUTTON_RESTORE, kOlder, 0, 0, nullptr},
        {"CancelFollow CRC", ID_BUTTON_CANCELFOLLOW, kCrc, 0, 0, "AA C6 A0 A0 88 01 05 0F"},
        {"CancelFollow older", ID_BUTTON_CANCELFOLLOW, kOlder, 0, 0, "AA 04 FB 02 55 55 55 AA"},
        {"Reset CRC version N", IDC_RESET_CPU, kCrc, 0, 'N', "AA C6 A0 A0 88 05 04 CC"},
        {"Reset CRC version I", IDC_RESET_CPU, kCrc, 0, 'I', "AA C6 A0 A0 88 0F 84 CB"},
        {"Reset CRC version M", IDC_RESET_CPU, kCrc, 0, 'M', "AA C6 A0 A0 88 10 C5 03"},
        {"Reset CRC at 600 rpm", IDC_RESET_CPU, kCrc, 600, 'M', "AA C6 A0 A0 88 10 C5 03"},
        {"Reset CRC at 601 rpm", IDC_RESET_CPU, kCrc, 601, 'M', nullptr},
        {"Reset older at 600 rpm", IDC_RESET_CPU, kOlder, 600, 'I', "AA 04 FB 01 55 55 54 AB"},
        {"Reset older at 601 rpm", IDC_RESET_CPU, kOlder, 601, 'I', nullptr},
        {"Reset older backwards at 600 rpm", IDC_RESET_CPU, kOlder, -600, 'I',
         "AA 04 FB 01 55 55 54 AB"},
        {"Reset older backwards at 601 rpm", IDC_RESET_CPU, kOlder, -601, 'I', nullptr},
        {"Reset older backwards at 3000 rpm", IDC_RESET_CPU, kOlder, -3000, 'I', nullptr},
        {"Reset CRC backwards at 601 rpm", IDC_RESET_CPU, kCrc, -601, 'M', nullptr},
        {"AngleTest CRC", ID_BUTTON_CLOSEEN, kCrc, 0, 0, "AA 0F F0 06 55 55 59 A6"},
        {"AngleTest older", ID_BUTTON_CLOSEEN, kOlder, 0, 0, "AA 0F F0 06 55 55 59 A6"},
        {"AngleTest while turning", ID_BUTTON_CLOSEEN, kCrc, 3000, 0, "AA 0F F0 06 55 55 59 A6"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Bytes> sent = Sent(c.id, c.crcProtocol, c.speed, c.version);
        if (!c.expected) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        // An ASSERT, because sent[0] must not be read from an empty vector; a failure here also
        // ends the remaining rows.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], HexBytes(c.expected));
        EXPECT_EQ(view.m_nPendingOp, PENDOP_IDLE) << "a one-frame action starts no sequence";
    }
}

// These buttons send nothing themselves; an accepted press shows as a change of m_nPendingOp. Both
// save buttons are held to 200 rpm inclusive, by magnitude and in either dialect, so -200 starts
// the sequence and -201 does not. The small-current rows show the contrast: that sequence starts
// even at 5000 rpm.
TEST_F(ActionCommandTest, SaveAndPresetOnlyStartTheirSequenceBehindTheirGuards) {
    struct Case {
        const char* name;
        int id;
        int crcProtocol;
        int speed;
        int pendingAfter;
    } cases[] = {
        {"Save at 200 rpm", IDC_RESET_CFG, kCrc, 200, PENDOP_SAVE},
        {"Save at 201 rpm", IDC_RESET_CFG, kCrc, 201, PENDOP_IDLE},
        {"Save older at 200 rpm", IDC_RESET_CFG, kOlder, 200, PENDOP_SAVE},
        {"Save older at 201 rpm", IDC_RESET_CFG, kOlder, 201, PENDOP_IDLE},
        {"product-number Save at 200 rpm", ID_BUTTON_WRITENUM, kCrc, 200, PENDOP_SAVE},
        {"product-number Save at 201 rpm", ID_BUTTON_WRITENUM, kOlder, 201, PENDOP_IDLE},
        {"Save older backwards at 200 rpm", IDC_RESET_CFG, kOlder, -200, PENDOP_SAVE},
        {"Save older backwards at 201 rpm", IDC_RESET_CFG, kOlder, -201, PENDOP_IDLE},
        {"Save older backwards at 3000 rpm", IDC_RESET_CFG, kOlder, -3000, PENDOP_IDLE},
        {"Save CRC backwards at 201 rpm", IDC_RESET_CFG, kCrc, -201, PENDOP_IDLE},
        {"product-number Save backwards at 3000 rpm", ID_BUTTON_WRITENUM, kOlder, -3000,
         PENDOP_IDLE},
        {"small current standing", ID_BUTTON_SETTEST2, kCrc, 0, PENDOP_SMALL_CURRENT},
        {"small current has no guard", ID_BUTTON_SETTEST2, kOlder, 5000, PENDOP_SMALL_CURRENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to idle for each row, or a sequence started by the row before would make a refused
        // press look accepted.
        view.m_nPendingOp = PENDOP_IDLE;
        EXPECT_TRUE(Sent(c.id, c.crcProtocol, c.speed).empty()) << "the scheduler sends, later";
        EXPECT_EQ(view.m_nPendingOp, c.pendingAfter);
    }
}

TEST_F(ActionCommandTest, ARefusedSaveLeavesARunningSequenceAlone) {
    // Starts from a sequence other than save, so that a refusal which wrongly cleared it to idle,
    // or replaced it, would be seen. At 201 rpm the pending step survives; at 0 the save takes its
    // place.
    view.m_nPendingOp = PENDOP_SEND_DATE;
    Sent(IDC_RESET_CFG, kCrc, 201);
    EXPECT_EQ(view.m_nPendingOp, PENDOP_SEND_DATE);
    Sent(IDC_RESET_CFG, kCrc, 0);
    EXPECT_EQ(view.m_nPendingOp, PENDOP_SAVE) << "an accepted save starts afresh";
}

TEST_F(ActionCommandTest, EveryActionIsBoundEvenWithoutAControlOnThisRibbon) {
    // Has asks for the binding without running the command, so no guard or ribbon state can affect
    // the answer. The list includes the calibration spin, whose control the loaded ribbon lacks.
    for (int id :
         {ID_BUTTON_AUTOLEARN, ID_BUTTON_QUITLEARN, ID_BUTTON_RESTORE, ID_BUTTON_CANCELFOLLOW,
          IDC_RESET_CPU, IDC_RESET_CFG, ID_BUTTON_WRITENUM, ID_BUTTON_CLOSEEN, ID_BUTTON_SETTEST2,
          ID_SPIN_THTOTTLE, ID_VIEW_PROPWND, ID_BUTTON_FUNC2})
        EXPECT_TRUE(view.m_commands.Has(id)) << id;
}

// ---- The limit-throttle switch and the calibration it guards -------------

TEST_F(ActionCommandTest, ParaViewTogglesTheLimitThrottleSwitchAndItsCheckMark) {
    // The switch starts off, so odd clicks leave it at 1 and even clicks at 0. Four clicks cover
    // both directions twice, and the mark must agree with the switch after every one.
    for (int click = 1; click <= 4; ++click) {
        SCOPED_TRACE(click);
        // The box flips its own mark before the command runs.
        ribbon.SetCheck(ID_VIEW_PROPWND, !ribbon.GetCheck(ID_VIEW_PROPWND));
        EXPECT_TRUE(Sent(ID_VIEW_PROPWND, kCrc).empty());
        EXPECT_EQ(view.m_bLimitThrottle, click % 2);
        EXPECT_EQ(ribbon.GetCheck(ID_VIEW_PROPWND), click % 2 == 1);
    }
}

TEST_F(ActionCommandTest, ACheckMarkOutOfStepWithTheSwitchIsPutRight) {
    ribbon.SetCheck(ID_VIEW_PROPWND, true);
    // The value 7 tells a logical toggle from a bit flip: negating it gives 0, whereas flipping
    // the lowest bit would give 6 and leave the switch on. The mark starts as true and must follow
    // the switch to false.
    view.m_bLimitThrottle = 7;  // any non-zero value counts as on
    Sent(ID_VIEW_PROPWND, kCrc);
    EXPECT_EQ(view.m_bLimitThrottle, 0);
    EXPECT_FALSE(ribbon.GetCheck(ID_VIEW_PROPWND));
}

// A ribbon that carries the calibration edit (the loaded one does not).
RibbonModel CalibrationRibbon() {
    RibbonControl edit;
    edit.id = ID_SPIN_THTOTTLE;
    edit.symbol = "ID_SPIN_THTOTTLE";
    edit.label = "油门";
    edit.kind = RibbonKind::Spin;
    RibbonModel model;
    // The nesting is one category holding one panel, which holds the single edit.
    model.categories = {{"标定", {{"CPU标定", {edit}}}}};
    return model;
}

// The text of the edit must form one whole number, with blanks allowed around it, that fits in a
// 16-bit word. 4660 is 0x1234 and travels low byte first as 34 12, after E3, which is 227. -1 and
// 65535 share the bits FF FF and therefore the same frame, while 65536 and -32769 fall outside and
// send nothing. The switch-off and older-controller rows reuse 4660, so the number itself cannot
// be the cause of their silence.
TEST_F(ActionCommandTest, ThrottleCalibrationGoesToWord227OnlyWithTheSwitchOnACrcLink) {
    const RibbonModel model = CalibrationRibbon();
    FakeRibbon calibration(model);
    frame.m_pRibbon = &calibration;
    struct Case {
        const char* name;
        uint8_t limitThrottle;
        int crcProtocol;
        const char* text;
        const char* expected;
    } cases[] = {
        {"switch on, CRC", 1, kCrc, "4660", "AA C6 E3 E3 34 12 D0 52"},
        {"blanks around the number", 1, kCrc, " 0 ", "AA C6 E3 E3 00 00 46 9F"},
        {"largest word", 1, kCrc, "65535", "AA C6 E3 E3 FF FF 47 2F"},
        {"negative as two's complement", 1, kCrc, "-1", "AA C6 E3 E3 FF FF 47 2F"},
        {"switch off", 0, kCrc, "4660", nullptr},
        {"older controller", 1, kOlder, "4660", nullptr},
        {"empty edit", 1, kCrc, "", nullptr},
        {"not a number", 1, kCrc, "abc", nullptr},
        {"trailing text", 1, kCrc, "12abc", nullptr},
        {"wider than a word", 1, kCrc, "65536", nullptr},
        {"too negative", 1, kCrc, "-32769", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.m_bLimitThrottle = c.limitThrottle;
        // The command reads its number from the ribbon's edit, so the text has to be in place
        // before Sent runs it.
        calibration.SetText(ID_SPIN_THTOTTLE, c.text);
        const std::vector<Bytes> sent = Sent(ID_SPIN_THTOTTLE, c.crcProtocol);
        if (!c.expected) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], HexBytes(c.expected));
    }
}

TEST_F(ActionCommandTest, ThrottleCalibrationWithoutItsEditSendsNothing) {
    // The switch is on and the link is CRC, so the absent edit is what keeps the line quiet. Two
    // forms of absence are tried: a ribbon without the control, then no ribbon at all.
    view.m_bLimitThrottle = 1;
    EXPECT_TRUE(Sent(ID_SPIN_THTOTTLE, kCrc).empty()) << "the loaded ribbon has no such edit";
    frame.m_pRibbon = nullptr;
    EXPECT_TRUE(Sent(ID_SPIN_THTOTTLE, kCrc).empty());
}

// ---- Function-switch dialog -------------------------------------------------

class RecordingFuncSwitchDialog : public IFuncSwitchDialog {
  public:
    // Returns at once instead of waiting for a user, and keeps the address so the test can tell
    // which dialog object was shown.
    void DoModal(CFuncTionSwitch& dialog) override { shown.push_back(&dialog); }
    std::vector<CFuncTionSwitch*> shown;
};

TEST_F(ActionCommandTest, FunctionSwitchCommandShowsTheOneDialogModally) {
    // Run before a dialog is attached, to show that the command copes without one. The later run
    // uses the other dialect, and neither puts anything on the line.
    EXPECT_TRUE(Sent(ID_BUTTON_FUNC2, kCrc).empty()) << "no window: nothing happens";
    RecordingFuncSwitchDialog dialog;
    view.m_pFuncSwitchDialog = &dialog;
    EXPECT_TRUE(Sent(ID_BUTTON_FUNC2, kOlder).empty());
    ASSERT_EQ(dialog.shown.size(), 1u);
    // Comparing addresses proves that the global dialog object itself was shown and not a copy of
    // it.
    EXPECT_EQ(dialog.shown[0], &g_dlgFuncSwitch);
}

}  // namespace
