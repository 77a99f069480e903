// The function-switch dialog window: its caption, what its boxes and fields
// show of the controller's set, "刷新" reading the set again, "取消" closing,
// and ticks the user makes going nowhere.
#include "wx/funcswitchdialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

#include "gui/modaldialog.h"
#include "link/para.h"
#include "wx/coretext.h"

namespace {

// Only the dialog's direct children are searched, and the first match wins. The result is null
// when no button has the label, so callers assert on it before clicking.
wxButton* ButtonLabelled(wxDialog& dialog, const char* label) {
    for (wxWindow* child : dialog.GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child))
            if (button->GetLabel() == CoreText(label))
                return button;
    return nullptr;
}

// ProcessEvent runs the handlers before it returns, so a test can look at the dialog's new state
// on the next line.
void Click(wxButton* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The ids come back in the order of FuncSwitchBitMap, which matters where the whole list is
// compared. A box the dialog lacks fails the test but does not end the walk, so the remaining
// boxes are still read.
std::vector<int> TickedBoxes(wxDialog& dialog) {
    std::vector<int> ids;
    for (const FuncSwitchBox& box : FuncSwitchBitMap) {
        auto* check = dynamic_cast<wxCheckBox*>(dialog.FindWindow(box.controlId));
        if (!check) {
            ADD_FAILURE() << "no box " << box.controlId;
            continue;
        }
        if (check->GetValue())
            ids.push_back(box.controlId);
    }
    return ids;
}

// A field that is not there reads "missing", which equals none of the numbers the tests expect, so
// the comparison fails without a null pointer being followed.
wxString FieldText(wxDialog& dialog, int id) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    return field ? field->GetValue() : wxString("missing");
}

// g_ParaCtrl is shared by the whole process, so the fixture keeps a full copy and puts it back
// after each test. Every word that a box or field reads is zeroed first, so only what a test sets
// itself can show up in the dialog.
class FuncSwitchDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = g_ParaCtrl;
        for (const FuncSwitchBox& box : FuncSwitchBitMap) g_ParaCtrl.m_wPara[box.word] = 0;
        for (const FuncSwitchField& field : FuncSwitchFields) g_ParaCtrl.m_wPara[field.word] = 0;
    }
    void TearDown() override { g_ParaCtrl = saved; }
    CPara saved;
};

TEST_F(FuncSwitchDialogTest, ShowsTheControllersBitsAndReadsThemAgainOnRefresh) {
    // 500 is 0x01F4 and lies wholly below bit 10, so the word becomes 0x05F4 and carries both the
    // switch and the number. The field must show 500, not the whole word, which is 1524.
    g_ParaCtrl.m_wPara[9] = 0x0400 | 500;  // "内置密码", FAIF 500
    // Bits 12 and 13 are both set here, and box 1091 must be ticked while 1090 is not. Further
    // down 0x1000, bit 12 alone, must tick 1092 and nothing else.
    g_ParaCtrl.m_wPara[29] = 0x3000;       // "4倍PID"
    g_ParaCtrl.m_wPara[200] = 0xFFFF;
    bool closed = false;
    // The checks are handed over before DoModal is called, because DoModal does not return until
    // the dialog has closed.
    WhenDialogOpens([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), CoreText("功能开关"));
        const std::vector<int> ticked = TickedBoxes(dialog);
        EXPECT_NE(std::find(ticked.begin(), ticked.end(), 1058), ticked.end());
        EXPECT_NE(std::find(ticked.begin(), ticked.end(), 1091), ticked.end());
        EXPECT_EQ(std::find(ticked.begin(), ticked.end(), 1090), ticked.end());
        EXPECT_EQ(FieldText(dialog, 1037), "500");
        EXPECT_EQ(FieldText(dialog, 1044), "2328");
        EXPECT_EQ(FieldText(dialog, 1045), "3");

        // A tick by the user and a change by the controller: refresh shows
        // the controller's state again.
        dynamic_cast<wxCheckBox*>(dialog.FindWindow(1129))->SetValue(true);
        g_ParaCtrl.m_wPara[9] = 0;
        g_ParaCtrl.m_wPara[29] = 0x1000;  // "8倍PID"
        g_ParaCtrl.m_wPara[200] = 0;
        wxButton* refresh = ButtonLabelled(dialog, "刷新");
        ASSERT_NE(refresh, nullptr);
        Click(refresh);
        EXPECT_TRUE(dialog.IsModal()) << "refresh keeps the dialog open";
        // Comparing the whole list shows that the user's tick on 1129 has gone, along with 1058
        // and 1091 from the earlier words.
        EXPECT_EQ(TickedBoxes(dialog), std::vector<int>{1092});
        EXPECT_EQ(FieldText(dialog, 1037), "0");
        EXPECT_EQ(FieldText(dialog, 1044), "0");

        wxButton* cancel = ButtonLabelled(dialog, "取消");
        ASSERT_NE(cancel, nullptr);
        Click(cancel);
        closed = !dialog.IsModal();
    });
    WxFuncSwitchDialog shown(nullptr);
    shown.DoModal(g_dlgFuncSwitch);
    EXPECT_TRUE(closed);
    EXPECT_EQ(g_ParaCtrl.m_wPara[197], saved.m_wPara[197]) << "a tick is sent nowhere";
}

TEST_F(FuncSwitchDialogTest, ReopeningShowsTheControllerAgainNotTheLastTicks) {
    WhenDialogOpens([](wxDialog& dialog) {
        dynamic_cast<wxCheckBox*>(dialog.FindWindow(1122))->SetValue(true);
        dialog.EndModal(wxID_CANCEL);
    });
    // The same window object and the same g_dlgFuncSwitch serve both openings, so a tick kept in
    // either would show the second time. The controller's words stay zero throughout, hence the
    // empty list.
    WxFuncSwitchDialog shown(nullptr);
    shown.DoModal(g_dlgFuncSwitch);
    WhenDialogOpens([](wxDialog& dialog) {
        EXPECT_TRUE(TickedBoxes(dialog).empty());
        dialog.EndModal(wxID_CANCEL);
    });
    shown.DoModal(g_dlgFuncSwitch);
}

}  // namespace
