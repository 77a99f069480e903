// The speed edits show the number the controller reports last, whenever in
// the refresh cycle it arrives, and the rated speed follows every value its
// displayed number is made from.
#include <gtest/gtest.h>

#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "support/decodefixture.h"
#include "support/fakeribbon.h"

namespace {

struct SpeedView : private FreshProcessState {
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    CControllerState& c = view.m_ctrl;

    SpeedView() {
        frame.m_pView = &view;
        frame.m_bInitPending = 0;
        frame.m_pRibbon = &ribbon;
    }
    void Cycle() {
        for (int i = 0; i < 5; ++i) view.OnTimer(IDT_VIEW_REFRESH);
    }
};

struct SpeedEdit {
    const char* name;
    int id;
    int CControllerState::*value;
};

const SpeedEdit kSpeedEdits[] = {
    {"MaxSpeed", ID_EDIT_MAXRPM, &CControllerState::m_nMaxrpm},
    {"LowSpeed", ID_EDIT_LOWSPEED, &CControllerState::m_nLowspeed},
    {"MidSpeed", ID_EDIT_MIDSPEED, &CControllerState::m_nMidspeed},
    {"BackSpeed", ID_EDIT_BACKSPEED, &CControllerState::m_nBackspeed},
};

// Phase 2 formats the speed texts, phase 3 shows them: a report that lands
// between the two must not leave the older number in the edit.
TEST(SpeedEditsRefresh, AValueArrivingBetweenThePhasesIsTheOneShown) {
    for (const SpeedEdit& edit : kSpeedEdits) {
        SCOPED_TRACE(edit.name);
        SpeedView v;
        v.c.m_nPolePairs = 4;
        v.c.*edit.value = 3000;
        v.Cycle();
        ASSERT_EQ(v.ribbon.GetText(edit.id), "3000");

        v.c.*edit.value = 3100;
        v.view.RefreshMotorParas();
        v.c.*edit.value = 3200;  // the receiver runs between two ticks
        v.view.RefreshLimitParas();
        EXPECT_EQ(v.ribbon.GetText(edit.id), "3200");
        v.Cycle();
        EXPECT_EQ(v.ribbon.GetText(edit.id), "3200");
    }
}

TEST(SpeedEditsRefresh, TheLateValueFollowsThePolePairRule) {
    SpeedView v;
    v.c.m_nPolePairs = 20;
    v.c.m_nMaxrpm = 15000;
    v.Cycle();
    ASSERT_EQ(v.ribbon.GetText(ID_EDIT_MAXRPM), "3000");
    v.view.RefreshMotorParas();
    v.c.m_nMaxrpm = 10000;
    v.view.RefreshLimitParas();
    EXPECT_EQ(v.ribbon.GetText(ID_EDIT_MAXRPM), "2000");  // 10000 x 4 / 20
}

// Older firmware reports the rated speed scaled by the rated voltage
// (shown as rpm x 648 / (V x 11) above 75 V, rpm x 9 / 11 up to 75 V).
TEST(RatedSpeedRefresh, AVoltageChangeRewritesTheRatedSpeed) {
    const struct {
        int volts;
        const char* shown;
    } steps[] = {
        {80, "2209"},  // 3000 x 648 / 880
        {96, "1840"},  // 3000 x 648 / 1056
        {72, "2454"},  // 3000 x 9 / 11
        {76, "2325"},  // 3000 x 648 / 836
    };
    SpeedView v;
    v.c.m_byCtrlVersion = '6';
    v.c.m_byCtrlVersion2 = '0';
    v.c.m_nPolePairs = 4;
    v.c.m_nRpm = 3000;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.volts);
        v.c.m_nVoltage = step.volts;
        v.Cycle();
        EXPECT_EQ(v.ribbon.GetText(ID_EDIT_RPM), step.shown);
    }
}

TEST(RatedSpeedRefresh, FirmwareCountingInRpmShowsTheSameNumberAtAnyVoltage) {
    SpeedView v;
    v.c.m_byCtrlVersion = '8';
    v.c.m_nRpm = 3000;
    v.c.m_nVoltage = 48;
    v.Cycle();
    v.c.m_nVoltage = 96;
    v.Cycle();
    EXPECT_EQ(v.ribbon.GetText(ID_EDIT_RPM), "3000");
}

}  // namespace
