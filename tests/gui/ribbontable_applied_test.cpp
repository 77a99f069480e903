// The live ribbon shows what its table says: initial texts, spin ranges,
// lists that take typed text; and the core's texts and captions reach the
// controls without running their commands.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <memory>

#include "app/commandids.h"
#include "wx/ribbonshell.h"
#include "wx/ribbonspin.h"

namespace {

class RibbonFromTable : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "ribbon");
        shell = std::make_unique<RibbonShell>(new wxRibbonBar(frame, wxID_ANY), MainRibbon());
    }
    void TearDown() override {
        shell.reset();
        frame->Destroy();
    }
    template <typename T>
    T* Window(int id) {
        auto* w = dynamic_cast<T*>(shell->ControlWindow(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // Counts the runs of a command, as the program binds it.
    int* Count(int id) {
        auto runs = std::make_shared<int>(0);
        counters.push_back(runs);
        shell->Bind(id, [runs] { ++*runs; });
        return runs.get();
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<RibbonShell> shell;
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(RibbonFromTable, EditsAndSpinsStartWithTheirTextsAndRanges) {
    EXPECT_EQ(shell->GetText(ID_EDIT_SERIALNUMBER), "AHMAS18C201901010001");
    struct Spin {
        int id;
        int min, max, value;
    };
    const Spin spins[] = {
        {ID_SPIN_GAINX, 1, 23, 23},         // "HOR"
        {ID_SPIN_GAINY, 1, 20, 1},          // "VOL"
        {ID_SPIN_CURVEOFFSETX, 0, 45, 45},  // "Offset"
        {ID_SPIN_LD, 16, 50000, 50000},    {ID_SPIN_LQ, 16, 999, 999},
    };
    for (const Spin& s : spins) {
        RibbonSpinEdit* spin = Window<RibbonSpinEdit>(s.id);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetMin(), s.min) << s.id;
        EXPECT_EQ(spin->GetMax(), s.max) << s.id;
        EXPECT_EQ(spin->GetTextValue(), wxString::Format("%d", s.value)) << s.id;
        EXPECT_EQ(spin->Arrows()->GetValue(), s.value) << s.id;
    }
}

// The range bounds the arrows only: a value the controller reports beyond it
// shows as it is, and the arrows step from the number shown, brought into
// the range, running the command as a typed value and Enter do.
TEST_F(RibbonFromTable, SpinsShowAnyValueAndStepWithinTheirRange) {
    int* runs = Count(ID_SPIN_GAINX);  // "HOR", 1..23
    RibbonSpinEdit* hor = Window<RibbonSpinEdit>(ID_SPIN_GAINX);
    ASSERT_NE(hor, nullptr);
    // Unbound, the spin's edit and arrows stay disabled with it.
    EXPECT_FALSE(Window<RibbonSpinEdit>(ID_SPIN_LD)->Edit()->IsEnabled());
    EXPECT_FALSE(Window<RibbonSpinEdit>(ID_SPIN_LD)->Arrows()->IsEnabled());
    shell->SetText(ID_SPIN_LD, "57825");
    wxYield();
    EXPECT_EQ(shell->GetText(ID_SPIN_LD), "57825");

    shell->SetText(ID_SPIN_GAINX, "40");
    EXPECT_EQ(shell->GetText(ID_SPIN_GAINX), "40");
    EXPECT_EQ(hor->Arrows()->GetValue(), 23);
    EXPECT_EQ(*runs, 0);

    wxSpinEvent down(wxEVT_SPIN, hor->Arrows()->GetId());
    down.SetPosition(22);
    down.SetEventObject(hor->Arrows());
    hor->Arrows()->GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(shell->GetText(ID_SPIN_GAINX), "22");
    EXPECT_EQ(*runs, 1);

    hor->Edit()->SetValue("7");  // typed
    EXPECT_EQ(hor->Arrows()->GetValue(), 7);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, hor->Edit()->GetId());
    enter.SetEventObject(hor->Edit());
    hor->Edit()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(*runs, 2);
}

TEST_F(RibbonFromTable, ListsWithAnEditBoxTakeTypedTextOthersShowTheCoresText) {
    for (int id : {ID_COMBO_GATHERSTEP, ID_COMPORT, ID_BAUDRATE, ID_COMMONOFF}) {
        wxComboBox* combo = Window<wxComboBox>(id);
        ASSERT_NE(combo, nullptr);
        EXPECT_FALSE(combo->HasFlag(wxCB_READONLY)) << id;
        shell->SetText(id, "57600");
        EXPECT_EQ(shell->GetText(id), "57600") << id;
        EXPECT_EQ(shell->GetSelection(id), wxNOT_FOUND) << id;
    }
    // An item's text selects the item.
    shell->SetText(ID_BAUDRATE, "115200");
    EXPECT_EQ(shell->GetSelection(ID_BAUDRATE), 1);

    wxComboBox* region = Window<wxComboBox>(ID_COMBO_CITY2);
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(region->IsEditable());  // nothing typed reaches it
    shell->SetSelection(ID_COMBO_CITY2, 0);
    // A text the core puts over the list shows, and the picked item stays.
    shell->SetText(ID_COMBO_CITY2, "not an item");
    EXPECT_EQ(shell->GetSelection(ID_COMBO_CITY2), 0);
    EXPECT_EQ(shell->GetText(ID_COMBO_CITY2), "not an item");
}

TEST_F(RibbonFromTable, TypedTextWithEnterRunsTheCommandCodeNever) {
    int* runs = Count(ID_COMBO_GATHERSTEP);
    wxComboBox* step = Window<wxComboBox>(ID_COMBO_GATHERSTEP);
    ASSERT_NE(step, nullptr);

    shell->SetText(ID_COMBO_GATHERSTEP, "100");
    shell->SetSelection(ID_COMBO_GATHERSTEP, 2);
    shell->SetText(ID_COMBO_GATHERSTEP, "8");
    EXPECT_EQ(*runs, 0);

    step->ChangeValue("100");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, step->GetId());
    enter.SetEventObject(step);
    step->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(*runs, 1);
    EXPECT_EQ(shell->GetText(ID_COMBO_GATHERSTEP), "100");
    EXPECT_EQ(shell->GetSelection(ID_COMBO_GATHERSTEP), wxNOT_FOUND);

    // Typing an item's text picks the item, as choosing it from the list does.
    wxComboBox* port = Window<wxComboBox>(ID_COMPORT);
    ASSERT_NE(port, nullptr);
    port->SetSelection(wxNOT_FOUND);
    port->ChangeValue("COM7");
    EXPECT_EQ(shell->GetSelection(ID_COMPORT), 6);
}

TEST_F(RibbonFromTable, CaptionsFollowTheCore) {
    // An edit with a caption, a check box, and a button.
    shell->SetLabel(ID_EDIT_SERIALNUMBER, "Number");
    EXPECT_EQ(shell->GetLabel(ID_EDIT_SERIALNUMBER), "Number");
    shell->SetLabel(ID_VIEW_STATUS_BAR, "Bar");
    EXPECT_EQ(Window<wxCheckBox>(ID_VIEW_STATUS_BAR)->GetLabel(), "Bar");
    shell->SetLabel(ID_BUTTON_PASSWORD2, "sign in");
    EXPECT_EQ(shell->GetLabel(ID_BUTTON_PASSWORD2), "sign in");
    // Relabelling runs nothing.
    int* runs = Count(ID_EDIT_SERIALNUMBER);
    shell->SetLabel(ID_EDIT_SERIALNUMBER, "Serialnumber");
    EXPECT_EQ(*runs, 0);
}

}  // namespace
