// An id that stands in several places of the ribbon ("TorqueCoeff" on two
// tabs, "Save" on four): each place is a control of its own. A command reads
// the place the user acted on; texts, picks, labels and enabling reach every
// place. Checked for every such id of the program's ribbon table.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "wx/ribbonshell.h"

namespace {

std::map<int, size_t> RepeatedIds() {
    std::map<int, size_t> places;
    for (const RibbonControl* control : MainRibbon().AllControls())
        if (control->id != 0)
            ++places[control->id];
    std::erase_if(places, [](const auto& idPlaces) { return idPlaces.second < 2; });
    return places;
}

void Send(wxWindow* window, wxEvent&& event) {
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

class SharedIds : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "ribbon");
        shell = std::make_unique<RibbonShell>(new wxRibbonBar(frame, wxID_ANY), MainRibbon());
    }
    void TearDown() override {
        shell.reset();
        frame->Destroy();
    }
    wxTextCtrl* Edit(int id, size_t place) {
        return dynamic_cast<wxTextCtrl*>(shell->ControlWindow(id, place));
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<RibbonShell> shell;
};

TEST_F(SharedIds, EveryPlaceOfTheTableHasItsOwnControl) {
    const auto repeated = RepeatedIds();
    ASSERT_FALSE(repeated.empty());
    for (const auto& [id, places] : repeated) {
        SCOPED_TRACE(id);
        EXPECT_EQ(shell->Places(id), places);
    }
    EXPECT_EQ(shell->Places(ID_EDIT_MAXRPM), 1u);
}

// Typing in the Monitor tab's "TorqueCoeff" sends what that edit holds, not
// what the Product2 one holds; Enter and leaving after a change both count.
TEST_F(SharedIds, AnEditsCommandReadsThePlaceTheUserActedOn) {
    for (const auto& [id, places] : RepeatedIds()) {
        if (MainRibbon().Find(id)->kind != RibbonKind::Edit)
            continue;
        SCOPED_TRACE(id);
        std::vector<std::string> read;
        shell->Bind(id, [&, id = id] { read.push_back(shell->GetText(id)); });
        for (size_t k = 0; k < places; ++k) Edit(id, k)->ChangeValue("7");
        for (size_t k = 0; k < places; ++k) {
            SCOPED_TRACE(k);
            wxTextCtrl* edit = Edit(id, k);
            ASSERT_NE(edit, nullptr);
            read.clear();
            edit->SetValue(std::to_string(100 + k));  // as typing does
            Send(edit, wxCommandEvent(wxEVT_TEXT_ENTER, edit->GetId()));
            edit->SetValue(std::to_string(200 + k));
            Send(edit, wxFocusEvent(wxEVT_KILL_FOCUS, edit->GetId()));
            EXPECT_EQ(read,
                      (std::vector<std::string>{std::to_string(100 + k), std::to_string(200 + k)}));
        }
    }
}

// What the user typed in one place is that place's own: leaving another
// place unchanged sends nothing.
TEST_F(SharedIds, LeavingAnUnchangedPlaceSendsNothing) {
    int runs = 0;
    shell->Bind(ID_EDITTORQUECOEFF, [&] { ++runs; });
    Edit(ID_EDITTORQUECOEFF, 1)->SetValue("12");
    wxTextCtrl* other = Edit(ID_EDITTORQUECOEFF, 0);
    Send(other, wxFocusEvent(wxEVT_KILL_FOCUS, other->GetId()));
    EXPECT_EQ(runs, 0);
}

TEST_F(SharedIds, WhatTheCoreWritesReachesEveryPlace) {
    for (const auto& [id, places] : RepeatedIds()) {
        SCOPED_TRACE(id);
        const bool isEdit = MainRibbon().Find(id)->kind == RibbonKind::Edit;
        shell->Bind(id, [] {});
        shell->SetText(id, "42");
        shell->SetLabel(id, "Relabelled");
        shell->Enable(id, false);
        for (size_t k = 0; k < places; ++k) {
            SCOPED_TRACE(k);
            if (isEdit) {
                EXPECT_EQ(Edit(id, k)->GetValue(), "42");
                EXPECT_FALSE(Edit(id, k)->IsEnabled());
            } else {
                EXPECT_FALSE(shell->IsButtonEnabled(id, k));
            }
        }
        EXPECT_EQ(shell->GetLabel(id), "Relabelled");
        shell->Enable(id, true);
        for (size_t k = 0; k < places; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(isEdit ? Edit(id, k)->IsEnabled() : shell->IsButtonEnabled(id, k));
        }
    }
}

// A refresh that overwrites the user's typing in one place leaves nothing
// to send from it.
TEST_F(SharedIds, ARefreshOverTypingInAnyPlaceSendsNothingOnLeaving) {
    int runs = 0;
    shell->Bind(ID_EDITTORQUECOEFF, [&] { ++runs; });
    for (size_t k = 0; k < shell->Places(ID_EDITTORQUECOEFF); ++k) {
        wxTextCtrl* edit = Edit(ID_EDITTORQUECOEFF, k);
        edit->SetValue("13");
        shell->SetText(ID_EDITTORQUECOEFF, "20");
        Send(edit, wxFocusEvent(wxEVT_KILL_FOCUS, edit->GetId()));
    }
    EXPECT_EQ(runs, 0);
}

// Buttons: a click in any place runs the command; an id no command binds
// ("CAN On" and "FunctionSwitch") stays disabled in every place.
TEST_F(SharedIds, AButtonRunsFromEveryPlaceAndAnUnboundOneIsDisabledEverywhere) {
    for (const auto& [id, places] : RepeatedIds()) {
        if (MainRibbon().Find(id)->kind != RibbonKind::Button)
            continue;
        SCOPED_TRACE(id);
        if (MainRibbon().Find(id)->noHandler) {
            for (size_t k = 0; k < places; ++k) EXPECT_FALSE(shell->IsButtonEnabled(id, k)) << k;
            continue;
        }
        int runs = 0;
        shell->Bind(id, [&] { ++runs; });
        for (size_t k = 0; k < places; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(shell->IsButtonEnabled(id, k));
            wxRibbonButtonBar* bar = shell->ButtonBar(id, k);
            ASSERT_NE(bar, nullptr);
            Send(bar, wxRibbonButtonBarEvent(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar));
            EXPECT_EQ(runs, static_cast<int>(k + 1));
        }
    }
}

}  // namespace
