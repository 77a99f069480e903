// The properties pane window: the file-name edit, the toolbar and the grid
// showing the pane's model, and what the core's writes change on screen.
#include "wx/propertieswnd.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

// The pane stands alone in a shown frame, with no core behind it. Tests feed it through hand-made
// toolbar events or the IPropertiesPane interface, then read the outcome from the grid's
// properties, the edit and the toolbar. Groups and items are addressed by zero-based indexes.
class PropertiesWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "pane");
        pane = new PropertiesWnd(frame, 150);
        frame->Show();
    }
    // The pane is a child of the frame and is destroyed with it, so it is not deleted separately.
    void TearDown() override { frame->Destroy(); }

    // The handler runs before this returns. A hand-made event neither flips a toggle tool nor
    // checks that the tool is enabled, so any toggle state seen afterwards was set by the pane's
    // code.
    void Press(int tool) {
        wxCommandEvent click(wxEVT_TOOL, tool);
        click.SetEventObject(pane->ToolBar());
        pane->ToolBar()->GetEventHandler()->ProcessEvent(click);
    }
    bool Expanded(int group) {
        return pane->Grid()->GetGrid()->IsPropertyExpanded(
            pane->Grid()->GetProperty(wxString::Format("group%d", group)));
    }

    wxFrame* frame = nullptr;
    PropertiesWnd* pane = nullptr;
};

TEST_F(PropertiesWindow, ShowsNewParasTheFourGroupsAndTheToolbar) {
    EXPECT_EQ(pane->FileNameEdit()->GetValue(), "New Paras");
    wxPGProperty* rated = pane->SubItem(0, 3);
    ASSERT_NE(rated, nullptr);
    EXPECT_EQ(rated->GetLabel(), "RatedSpeed");
    EXPECT_EQ(rated->GetValueAsString(), "2491");
    EXPECT_EQ(rated->GetHelpString(), "Unit RPM");
    EXPECT_EQ(pane->SubItem(1, 2)->GetHelpString(), wxString::FromUTF8("控制器温度"));
    EXPECT_EQ(pane->SubItem(3, 5)->GetLabel(), "MaxSpeed");
    // Item 5 is the last of group 3; an index past the end gives null.
    EXPECT_EQ(pane->SubItem(3, 6), nullptr);
    EXPECT_FALSE(Expanded(0));
    EXPECT_TRUE(Expanded(1));

    wxToolBar* tools = pane->ToolBar();
    EXPECT_EQ(tools->GetToolPos(kToolExpandAll), 0);
    EXPECT_EQ(tools->GetToolPos(kToolSortProperties), 1);
    EXPECT_EQ(tools->GetToolPos(kToolGetParameters), 2);
    EXPECT_EQ(tools->GetToolPos(kToolWriteParameters), 3);
    EXPECT_EQ(tools->GetToolShortHelp(kToolGetParameters), "Get Controller Parameters File");
    EXPECT_EQ(tools->GetToolShortHelp(kToolWriteParameters), "Write to Controller");
    EXPECT_TRUE(tools->GetToolEnabled(kToolGetParameters));
    EXPECT_FALSE(tools->GetToolEnabled(kToolWriteParameters)) << "nothing to open yet";
}

// The description box is added after the grid's first size: the grid above
// it must still get the room the box leaves, not a single row.
TEST_F(PropertiesWindow, TheGridAndItsDescriptionBoxShareThePane) {
    wxPropertyGridManager* manager = pane->Grid();
    ASSERT_TRUE(manager->HasFlag(wxPG_DESCRIPTION));
    // Sizes are measured in rows so the limits follow the font: with a 20 pixel row the grid needs
    // at least 60 pixels and the box 40.
    const int row = manager->GetGrid()->GetRowHeight();
    EXPECT_GE(manager->GetGrid()->GetSize().y, 3 * row);
    EXPECT_GE(manager->GetDescBoxHeight(), 2 * row);
    EXPECT_LE(manager->GetGrid()->GetSize().y + manager->GetDescBoxHeight(),
              manager->GetClientSize().y);
}

TEST_F(PropertiesWindow, TheCoresWritesShowInTheGridAndTheEdit) {
    IPropertiesPane& core = *pane;
    core.SetSubItemValue(1, 4, "123.0");
    core.SetSubItemName(1, 4, "POS");
    core.SetSubItemValue(2, 11, "250");
    // Only groups 0 to 3 exist, so this write must have no effect.
    core.SetSubItemValue(7, 0, "ignored");
    core.SetFileName("/home/tech/sets/scooter.heb");
    EXPECT_EQ(pane->SubItem(1, 4)->GetLabel(), "POS");
    EXPECT_EQ(pane->SubItem(1, 4)->GetValueAsString(), "123.0");
    EXPECT_EQ(pane->SubItem(2, 11)->GetValueAsString(), "250");
    EXPECT_EQ(pane->FileNameEdit()->GetValue(), "/home/tech/sets/scooter.heb");
}

TEST_F(PropertiesWindow, ExpandSortAndWriteButtons) {
    // From the mixed start, group 0 closed and group 1 open, the first press opens all four groups
    // and the second closes them.
    Press(kToolExpandAll);
    for (int g = 0; g < 4; ++g) EXPECT_TRUE(Expanded(g)) << g;
    Press(kToolExpandAll);
    for (int g = 0; g < 4; ++g) EXPECT_FALSE(Expanded(g)) << g;

    Press(kToolSortProperties);
    EXPECT_TRUE(pane->Grid()->GetGrid()->HasFlag(wxPG_HIDE_CATEGORIES));
    EXPECT_TRUE(pane->ToolBar()->GetToolState(kToolSortProperties));
    // Pressed while sorted, expand-all first has to leave the sorted view: the categories come
    // back, the sort tool pops up and the groups, closed before the sort, all open.
    Press(kToolExpandAll);
    EXPECT_FALSE(pane->Grid()->GetGrid()->HasFlag(wxPG_HIDE_CATEGORIES));
    EXPECT_FALSE(pane->ToolBar()->GetToolState(kToolSortProperties));
    for (int g = 0; g < 4; ++g) EXPECT_TRUE(Expanded(g)) << g;

    int opened = 0;
    // Setting a handler is what enables the write tool.
    pane->SetWriteHandler([&] { ++opened; });
    EXPECT_TRUE(pane->ToolBar()->GetToolEnabled(kToolWriteParameters));
    Press(kToolWriteParameters);
    Press(kToolGetParameters);
    // The get tool must not reach the write handler, so two presses count once.
    EXPECT_EQ(opened, 1);
}

}  // namespace
