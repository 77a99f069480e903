// Refresh guards that watch several values: a text typed into the control
// stays while none of them changes, and each of them changing alone brings
// the controller's value back into the control within two cycles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/propertiespane.h"
#include "app/statusbar.h"
#include "support/decodefixture.h"
#include "support/fakeribbon.h"

namespace {

struct QuietPanes : IStatusBar, IPropertiesPane {
    void SetPaneText(int, const std::string&) override {}
    void SetSubItemValue(int, int, const std::string&) override {}
    void SetSubItemName(int, int, const std::string&) override {}
    void SetFileName(const std::string&) override {}
};

// A running view with its ribbon, every scheduler tick running its refresh
// phase, and a controller that has reported a known set of values.
struct Refreshed : private FreshProcessState {
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    QuietPanes panes;
    CControllerState& c = view.m_ctrl;

    Refreshed() {
        frame.m_pView = &view;
        frame.m_bInitPending = 0;
        frame.m_pRibbon = &ribbon;
        frame.m_pStatusBar = &panes;
        frame.m_pPropertiesPane = &panes;
        c.m_nPolePairs = 4;
        c.m_nRpm = 3000;
        c.m_nVoltage = 60;
        c.m_strRatedVol = "60V";
        c.m_byCtrlVersion = '7';
        c.m_byCtrlVersion2 = '7';
        c.m_nMaxrpm = 4000;
        c.m_nLowspeed = 2000;
        c.m_nMidspeed = 3000;
        c.m_nSpeedAnalog = 1000;
        c.m_nBackspeed = 1000;
        c.m_byCtrlCode = 'N';
        c.m_byModelnum = 'P';
        c.m_nModelNumber = 3;
        c.m_byModelCodeChars = {'A', 'B'};
        c.m_nModelRevision = 0;
        frame.m_nCtrlFamily = 2;
        // The model text settles in its third cycle: the Type edit takes it first,
        // the text member on the next cycle, and the group of three the cycle after.
        Cycle();
        Cycle();
    }
    void Ticks(int ticks) {
        for (int i = 0; i < ticks; ++i) view.OnTimer(IDT_VIEW_REFRESH);
    }
    void Cycle() { Ticks(10); }
};

using Change = std::function<void(Refreshed&)>;

struct GuardCase {
    const char* what;
    Change change;
    std::vector<std::pair<int, std::string>> shows;  // control, text after the change
    int ticks = 10;                                  // scheduler ticks after the change
};

void Check(const GuardCase& k) {
    Refreshed r;
    for (const auto& [id, text] : k.shows) r.ribbon.SetText(id, "typed");
    k.change(r);
    r.Ticks(k.ticks);
    for (const auto& [id, text] : k.shows) EXPECT_EQ(r.ribbon.GetText(id), text) << k.what;
}

// The product number a view starts with.
const std::string kProductNumber = "XXXX-XXXxx0000010100";

}  // namespace

TEST(RefreshGuards, ATypedTextStaysWhileNothingWatchedChanges) {
    Check({"nothing",
           [](Refreshed&) {},
           {{ID_EDIT_RPM, "typed"},
            {ID_EDIT_MAXRPM, "typed"},
            {ID_EDIT_VOLTAGE, "typed"},
            {ID_EDIT_SERIALNUMBER, "typed"},
            {ID_EDIT_MODELNUM, "typed"}}});
}

// Rated speed: shown as 3000 x 9 / 11 while the firmware is older than 7.8.
TEST(RefreshGuards, RatedSpeedComesBackWhenItsSpeedOrEitherVersionCharacterChanges) {
    const GuardCase cases[] = {
        {"rated speed", [](Refreshed& r) { r.c.m_nRpm = 3003; }, {{ID_EDIT_RPM, "2457"}}},
        {"first version character",
         [](Refreshed& r) { r.c.m_byCtrlVersion = '8'; },
         {{ID_EDIT_RPM, "3000"}}},
        {"second version character",
         [](Refreshed& r) { r.c.m_byCtrlVersion2 = '8'; },
         {{ID_EDIT_RPM, "3000"}}},
        {"pole pairs", [](Refreshed& r) { r.c.m_nPolePairs = 20; }, {{ID_EDIT_RPM, "490"}}},
    };
    for (const GuardCase& k : cases) Check(k);
}

TEST(RefreshGuards, PolePairsAloneRewriteEverySpeed) {
    const GuardCase cases[] = {
        {"20 pole pairs",
         [](Refreshed& r) { r.c.m_nPolePairs = 20; },
         {{ID_EDIT_POLE_PAIRS, "20"},
          {ID_EDIT_MAXRPM, "800"},
          {ID_EDIT_LOWSPEED, "400"},
          {ID_EDIT_MIDSPEED, "600"},
          {ID_EDIT_SPEED_ANALOG, "200rpm"},
          {ID_EDIT_BACKSPEED, "200"}}},
        // Below 16 pairs the speeds read as reported, and are still written again.
        {"8 pole pairs",
         [](Refreshed& r) { r.c.m_nPolePairs = 8; },
         {{ID_EDIT_POLE_PAIRS, "8"},
          {ID_EDIT_MAXRPM, "4000"},
          {ID_EDIT_LOWSPEED, "2000"},
          {ID_EDIT_MIDSPEED, "3000"},
          {ID_EDIT_SPEED_ANALOG, "1000rpm"},
          {ID_EDIT_BACKSPEED, "1000"}}},
    };
    for (const GuardCase& k : cases) Check(k);
}

// The rated voltage, the model text and the product number are watched
// together: any one of them changing rewrites all three controls.
TEST(RefreshGuards, VoltageModelAndProductNumberComeBackTogether) {
    const GuardCase cases[] = {
        {"rated voltage",
         [](Refreshed& r) {
             r.c.m_nVoltage = 72;
             r.c.m_strRatedVol = "72V";
         },
         {{ID_EDIT_VOLTAGE, "72V"},
          {ID_EDIT_SERIALNUMBER, kProductNumber},
          {ID_EDIT_MODELNUM, "NP720_3_AB770"}}},
        {"product number",
         [](Refreshed& r) { r.c.m_strProductNumberShown = "A0001B01202401020003"; },
         {{ID_EDIT_VOLTAGE, "60V"},
          {ID_EDIT_SERIALNUMBER, "A0001B01202401020003"},
          {ID_EDIT_MODELNUM, "NP600_3_AB770"}}},
        {"model text",
         [](Refreshed& r) { r.c.m_nModelRevision = 5; },
         {{ID_EDIT_VOLTAGE, "60V"},
          {ID_EDIT_SERIALNUMBER, kProductNumber},
          {ID_EDIT_MODELNUM, "NP600_3_AB775"}}},
    };
    for (const GuardCase& k : cases) Check(k);
}

// A new model character puts the text straight into the Type edit within one
// cycle, not a cycle later through the group of three.
TEST(RefreshGuards, TypeComesBackWhenEitherModelCharacterChanges) {
    const GuardCase cases[] = {
        {"controller code",
         [](Refreshed& r) { r.c.m_byCtrlCode = 'M'; },
         {{ID_EDIT_MODELNUM, "MP600_3_AB770"}},
         5},
        {"model number character",
         [](Refreshed& r) { r.c.m_byModelnum = 'Q'; },
         {{ID_EDIT_MODELNUM, "NQ600_3_AB770"}},
         5},
    };
    for (const GuardCase& k : cases) Check(k);
}
