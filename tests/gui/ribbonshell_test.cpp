// The live ribbon built from a model: controls found by id, their values read
// and written, and nothing usable until a handler is bound.
#include "wx/ribbonshell.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "gui/eventpump.h"
#include "gui/modaldialog.h"
#include "wx/ribbonspin.h"

namespace {

RibbonControl Control(int id, const char* symbol, const char* label, RibbonKind kind, int width,
                      std::vector<std::string> items = {}, std::vector<int> itemIds = {}) {
    RibbonControl c;
    c.id = id;
    c.symbol = symbol;
    c.label = label;
    c.kind = kind;
    c.width = width;
    c.items = std::move(items);
    c.itemIds = std::move(itemIds);
    return c;
}

RibbonModel SampleModel() {
    using K = RibbonKind;
    RibbonModel m;
    m.categories = {
        {"Comm",
         {{"ComPort",
           {Control(32799, "ID_COMMONOFF", "OnOff", K::Combo, 60, {"On", "Off"}),
            Control(32824, "ID_EDIT_VOLTAGE", "Voltage", K::Edit, 60),
            Control(32802, "ID_VIEW_PROPWND", "ParaView", K::CheckBox, 0),
            Control(32900, "", "Speed", K::Spin, 60), Control(32901, "", "Note", K::Label, 0)}},
          {"Upgrade",
           {Control(32988, "ID_BUTTON_UPGRADE", "Update", K::Button, 0),
            Control(32950, "", "Save", K::MenuButton, 0, {"Save A", "Save B"}, {32951, 32952})}}}},
    };
    return m;
}

class RibbonShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "ribbon");
        bar = new wxRibbonBar(frame, wxID_ANY);
        shell = std::make_unique<RibbonShell>(bar, model);
    }
    void TearDown() override {
        shell.reset();
        frame->Destroy();
    }
    RibbonModel model = SampleModel();
    wxFrame* frame = nullptr;
    wxRibbonBar* bar = nullptr;
    std::unique_ptr<RibbonShell> shell;
};

TEST_F(RibbonShellTest, FindsEveryControlById) {
    for (int id : {32799, 32824, 32802, 32900, 32901, 32988, 32950, 32951, 32952})
        EXPECT_TRUE(shell->Has(id)) << id;
    EXPECT_FALSE(shell->Has(12345));
}

TEST_F(RibbonShellTest, ControlsStayDisabledUntilBound) {
    wxWindow* edit = shell->ControlWindow(32824);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->IsEnabled());
    shell->Enable(32824, true);  // nothing to run yet: stays off
    EXPECT_FALSE(edit->IsEnabled());

    int runs = 0;
    EXPECT_TRUE(shell->Bind(32824, [&] { ++runs; }));
    EXPECT_TRUE(edit->IsEnabled());
    shell->Enable(32824, false);
    EXPECT_FALSE(edit->IsEnabled());
    EXPECT_FALSE(shell->Bind(12345, [] {}));
}

TEST_F(RibbonShellTest, ReadsAndWritesValues) {
    shell->SetText(32824, "48.5");
    EXPECT_EQ(shell->GetText(32824), "48.5");

    EXPECT_EQ(shell->GetSelection(32799), -1);
    shell->SetSelection(32799, 0);  // a list's first pick shows its item
    EXPECT_EQ(shell->GetText(32799), "On");
    shell->SetSelection(32799, 1);
    EXPECT_EQ(shell->GetSelection(32799), 1);
    EXPECT_EQ(shell->GetText(32799), "Off");
    shell->SetText(32799, "On");
    EXPECT_EQ(shell->GetSelection(32799), 0);
    shell->SetSelection(32799, 7);  // past the items: unchanged
    EXPECT_EQ(shell->GetSelection(32799), 0);
    shell->SetSelection(32799, -1);  // negative: cleared
    EXPECT_EQ(shell->GetSelection(32799), -1);
    EXPECT_EQ(shell->GetText(32799), "");
    shell->SetSelection(32799, 0);  // the first item shows again
    EXPECT_EQ(shell->GetText(32799), "On");
    shell->SetText(32799, "Race Rsp");  // a text over the item
    shell->SetSelection(32799, 0);      // the item shows again
    EXPECT_EQ(shell->GetText(32799), "On");

    shell->SetCheck(32802, true);
    EXPECT_TRUE(shell->GetCheck(32802));

    shell->SetText(32900, "120");
    EXPECT_EQ(shell->GetText(32900), "120");
    shell->SetText(32901, "ready");
    EXPECT_EQ(shell->GetText(32901), "ready");
}

TEST_F(RibbonShellTest, UsingABoundControlRunsItsHandler) {
    int checks = 0, picks = 0;
    shell->Bind(32802, [&] { ++checks; });
    shell->Bind(32799, [&] { ++picks; });
    auto* box = dynamic_cast<wxCheckBox*>(shell->ControlWindow(32802));
    ASSERT_NE(box, nullptr);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(click);
    auto* combo = dynamic_cast<wxComboBox*>(shell->ControlWindow(32799));
    wxCommandEvent pick(wxEVT_COMBOBOX, combo->GetId());
    pick.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(picks, 1);
}

// An edit's command runs on Enter, and on leaving it after the user changed
// it; never for text or a selection the program writes.
TEST_F(RibbonShellTest, EditsFireOnEnterAndOnLeavingAfterAChangeOnly) {
    int runs = 0, picks = 0;
    shell->Bind(32824, [&] { ++runs; });
    shell->Bind(32799, [&] { ++picks; });
    auto* edit = dynamic_cast<wxTextCtrl*>(shell->ControlWindow(32824));
    ASSERT_NE(edit, nullptr);
    const auto send = [edit](wxEvent&& event) {
        event.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(event);
    };
    const auto leave = [&] { send(wxFocusEvent(wxEVT_KILL_FOCUS, edit->GetId())); };

    edit->SetValue("48");  // as typing does, this raises a text event
    send(wxCommandEvent(wxEVT_TEXT_ENTER, edit->GetId()));
    EXPECT_EQ(runs, 1);
    leave();  // already sent by Enter
    EXPECT_EQ(runs, 1);

    edit->SetValue("49");
    leave();
    EXPECT_EQ(runs, 2);
    leave();
    EXPECT_EQ(runs, 2);

    edit->SetValue("50");
    shell->SetText(32824, "60");  // the refresh overwrote the typing
    leave();
    EXPECT_EQ(runs, 2);

    shell->SetText(32824, "61");
    shell->SetSelection(32799, 1);
    leave();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(picks, 0);
}

TEST_F(RibbonShellTest, SpinEditsFireOnLeavingAfterAChangeToo) {
    int runs = 0;
    shell->Bind(32900, [&] { ++runs; });
    auto* spin = dynamic_cast<RibbonSpinEdit*>(shell->ControlWindow(32900));
    ASSERT_NE(spin, nullptr);
    wxTextCtrl* edit = spin->Edit();
    const auto leave = [edit] {
        wxFocusEvent event(wxEVT_KILL_FOCUS, edit->GetId());
        event.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(event);
    };
    edit->SetValue("120");
    leave();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shell->GetText(32900), "120");
    edit->SetValue("130");
    shell->SetText(32900, "140");  // the refresh overwrote the typing
    leave();
    EXPECT_EQ(runs, 1);
}

}  // namespace

// The Port list of the connection panel is 68 pixels wide in the table, less
// than GTK's arrow and padding leave for "COM63": the list grows until its
// widest item shows, but never past twice the table's width.
TEST(RibbonShellCombos, ListsGrowUntilTheirWidestItemShows) {
    using K = RibbonKind;
    RibbonModel m;
    m.categories = {
        {"Comm",
         {{"ComPort",
           {Control(32771, "ID_COMPORT", "Port", K::Combo, 68, {"COM1", "COM63", ""}),
            Control(33022, "ID_COMBO_PROV", "Type", K::Combo, 60, {std::string(80, 'W')})}}}}};
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ribbon");
    auto* bar = new wxRibbonBar(frame, wxID_ANY);
    {
        RibbonShell shell(bar, m);
        auto* port = dynamic_cast<wxComboBox*>(shell.ControlWindow(32771));
        ASSERT_NE(port, nullptr);
        const int needed = port->GetSizeFromTextSize(port->GetTextExtent("COM63").x).x;
        EXPECT_GE(port->GetMinSize().x, std::min(needed, 2 * 68));
        EXPECT_GT(needed, 68) << "GTK needs more than the table gives";
        EXPECT_GE(port->GetMinSize().x, 68);

        auto* names = shell.ControlWindow(33022);
        ASSERT_NE(names, nullptr);
        EXPECT_LE(names->GetMinSize().x, 2 * 60) << "long names stop at twice the width";
    }
    frame->Destroy();
}

// A click on "Update" runs a modal dialog, and the user's pointer goes to
// the dialog. The bar hears nothing of the pointer while the dialog is up;
// once the command returns, no button of it is hovered or pressed, which is
// what a button bar draws a button's dark look from. The pointer is the X
// server's own, moved and clicked as a user's would be.
TEST(RibbonShellButtons, LetGoOfTheirPressedAndHoveredLookWhenTheirDialogCloses) {
    using K = RibbonKind;
    RibbonModel m;
    m.categories = {{"Comm",
                     {{"Upgrade",
                       {Control(32988, "ID_BUTTON_UPGRADE", "Update", K::Button, 0),
                        Control(32990, "ID_BUTTON_PROG", "Flash", K::Button, 0)}}}}};
    // In the screen's bottom right corner, out of the way of the program
    // windows that other tests may show on the same display meanwhile.
    const wxSize screen = wxGetDisplaySize();
    const wxSize size(400, 150);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "ribbon",
                              wxPoint(screen.x - size.x, screen.y - size.y), size);
    auto* bar = new wxRibbonBar(frame, wxID_ANY);
    auto shell = std::make_unique<RibbonShell>(bar, m);
    // Gone however the test ends: its handler refers to this function's locals.
    struct Cleanup {
        std::unique_ptr<RibbonShell>& shell;
        wxFrame* frame;
        ~Cleanup() {
            shell.reset();
            frame->Destroy();
        }
    } cleanup{shell, frame};
    wxUIActionSimulator user;
    frame->Show();
    frame->Raise();
    wxRibbonButtonBar* buttons = shell->ButtonBar(32988);
    ASSERT_NE(buttons, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return buttons->IsShownOnScreen(); }));
    const wxRect button = buttons->GetItemRect(32988);
    const wxRect onScreen(buttons->ClientToScreen(button.GetPosition()), button.GetSize());
    const wxPoint onButton(onScreen.GetLeft() + onScreen.width / 2,
                           onScreen.GetTop() + onScreen.height / 2);

    // The dialog comes up beside the button; the pointer goes to it, and the
    // dialog closes.
    bool dialogRan = false;
    shell->Bind(32988, [&] {
        wxDialog dialog(frame, wxID_ANY, "Software Update", wxDefaultPosition, wxSize(200, 100));
        dialog.Move(onScreen.GetRight() + 80, frame->GetScreenRect().GetTop());
        wxTimer closing;
        closing.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_OK); });
        WhenDialogOpens([&](wxDialog& shown) {
            user.MouseMove(shown.GetScreenRect().GetTopLeft() + wxPoint(40, 40));
            closing.StartOnce(300);
        });
        dialog.ShowModal();
        dialogRan = true;
    });

    user.MouseMove(onButton);
    ASSERT_TRUE(PumpUntil([&] { return buttons->GetHoveredItem() != nullptr; }));
    user.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return dialogRan; }));
    EXPECT_FALSE(onScreen.Contains(wxGetMousePosition())) << "the pointer went to the dialog";
    wxTheApp->Yield(true);
    EXPECT_EQ(buttons->GetHoveredItem(), nullptr) << "the button still looks hovered";
    EXPECT_EQ(buttons->GetActiveItem(), nullptr) << "the button still looks pressed";

    // Back on the button, it lights up again.
    user.MouseMove(onButton);
    EXPECT_TRUE(PumpUntil([&] { return buttons->GetHoveredItem() != nullptr; }));
}
