// The properties pane's content: the groups it starts with, what the refresh
// writes into them from the controller's state, the file name, and the
// expand and sort buttons.
#include <gtest/gtest.h>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/propertiesgrid.h"
#include "support/decodefixture.h"
#include "support/fakeribbon.h"

namespace {

// Copies the item names in their order, so one vector comparison checks a group's size, order and
// spelling together.
std::vector<std::string> Names(const CPropertiesGrid::Group& group) {
    std::vector<std::string> names;
    for (const auto& item : group.items) names.push_back(item.name);
    return names;
}

TEST(PropertiesPane, StartsWithItsFourGroups) {
    CPropertiesGrid grid;
    // Fatal on purpose: the checks below index groups 0 to 3 and would read past the end of a
    // shorter list.
    ASSERT_EQ(grid.m_groups.size(), 4u);
    EXPECT_EQ(grid.m_strFileName, "New Paras");

    const auto& paras = grid.m_groups[0];
    EXPECT_EQ(paras.name, "Paras");
    EXPECT_FALSE(paras.expanded);
    ASSERT_EQ(paras.items.size(), 17u);
    EXPECT_EQ(paras.items[3].name, "RatedSpeed");
    EXPECT_EQ(paras.items[3].value, "2491");
    EXPECT_EQ(paras.items[3].description, "Unit RPM");
    EXPECT_EQ(paras.items[16].name, "Port5Func");
    // Items 15 and 16 must share one description; comparing them with each other keeps its wording
    // out of the test.
    EXPECT_EQ(paras.items[16].description, paras.items[15].description);

    // These are the names before any refresh. Sub-items 4, 6 and 7 ("Brake Vol", "14V", "5V") are
    // the ones the refresh test below expects to find renamed.
    EXPECT_EQ(Names(grid.m_groups[1]),
              (std::vector<std::string>{"Gear", "Roll", "FOC Temp", "Throttle Vol", "Brake Vol",
                                        "Mod Ratio", "14V", "5V", "HALL", "Zero Line",
                                        "Zero Phase A", "Zero Phase C", "Time"}));
    EXPECT_EQ(Names(grid.m_groups[2]),
              (std::vector<std::string>{"MOE", "LINE", "OVER", "PHASE", "ANGLE", "AB15", "ABZ",
                                        "ABP", "VOL", "ZAB", "PAB", "PZ"}));
    EXPECT_EQ(Names(grid.m_groups[3]),
              (std::vector<std::string>{"MaxMosTemp", "MinVoltage", "MaxMotorTemp", "MaxBattCurr",
                                        "MaxPhaseCurr", "MaxSpeed"}));
    // Starts at 1 because Paras differs: it begins collapsed and with real values, while the live
    // groups begin open and at "0".
    for (int g = 1; g < 4; ++g) {
        EXPECT_TRUE(grid.m_groups[g].expanded) << g;
        for (const auto& item : grid.m_groups[g].items) EXPECT_EQ(item.value, "0") << item.name;
    }
}

TEST(PropertiesPane, WritesOutsideTheGridAreIgnored) {
    CPropertiesGrid grid;
    int changes = 0;
    grid.m_onItemChanged = [&](int, int) { ++changes; };
    // One pair for each way to miss: a group below and above the range 0 to 3, an item below zero,
    // and the item just past the end of the 13-item and the 6-item group.
    for (auto [g, k] : {std::pair{-1, 0}, {4, 0}, {1, -1}, {1, 13}, {3, 6}}) {
        grid.SetSubItemValue(g, k, "x");
        grid.SetSubItemName(g, k, "x");
    }
    EXPECT_EQ(changes, 0);
    // Item 5 is the last of group 3, right beside the refused index 6. It starts at "0", so the
    // first write changes it and calls back, while the second finds "77" already there and must
    // stay silent.
    grid.SetSubItemValue(3, 5, "77");
    grid.SetSubItemValue(3, 5, "77");
    EXPECT_EQ(changes, 1) << "an unchanged value is not written again";
    EXPECT_EQ(grid.m_groups[3].items[5].value, "77");
}

TEST(PropertiesPane, ExpandTogglesAndSortResetsTheNextPressToExpanding) {
    CPropertiesGrid grid;
    // The groups start mixed, Paras closed and the other three open. The first press must still
    // open all four, and the second must close all four, so the direction comes from m_bExpandAll
    // and not from each group's own state.
    grid.OnExpandAllProperties();
    EXPECT_EQ(grid.m_bExpandAll, 1);
    for (const auto& g : grid.m_groups) EXPECT_TRUE(g.expanded) << g.name;
    grid.OnExpandAllProperties();
    EXPECT_EQ(grid.m_bExpandAll, 0);
    for (const auto& g : grid.m_groups) EXPECT_FALSE(g.expanded) << g.name;

    // Puts m_bExpandAll back to 1 before sorting. Without this press it would still be 0 from the
    // collapse above, and the check after the sort would prove nothing.
    grid.OnExpandAllProperties();
    grid.OnSortProperties();
    EXPECT_TRUE(grid.m_bAlphabetic);
    EXPECT_EQ(grid.m_bExpandAll, 0);
    grid.OnExpandAllProperties();
    EXPECT_EQ(grid.m_bExpandAll, 1) << "expanding again, not collapsing";
    EXPECT_FALSE(grid.m_bAlphabetic) << "expanding returns to grouped order";
}

// The refresh fills the three live groups from what the controller reported,
// once per cycle, and renames the sub-items its values stand for.
TEST(PropertiesPane, FilledFromTheControllerStateByTheRefresh) {
    // Declared first, so it is constructed before the frame and the view and destroyed after them.
    FreshProcessState fresh;
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    CPropertiesGrid grid;
    frame.m_pView = &view;
    frame.m_bInitPending = 0;
    frame.m_pRibbon = &ribbon;
    frame.m_pPropertiesPane = &grid;

    // A reference into the view, so the assignments below change the state the refresh reads. The
    // values differ from each other, so one that lands in the wrong sub-item shows up.
    CControllerState& c = view.m_ctrl;
    c.m_strGear = "Forward";
    c.m_strRotation = "Reverse";
    c.m_fThrottleVoltage = 1.25f;
    // Shown as a tenth with its last digit dropped: 1234 gives "123.0" below, not "123.4".
    c.m_nPos = 1234;
    c.m_strHall = "101";
    c.m_nZeroPhaseA = 2047;
    // Indexes 0 and 11 are the two ends of the 12-item second live group, so a shift by one in the
    // mapping would miss at least one of them.
    c.m_anBytes93[0] = 3;
    c.m_anBytes93[11] = 250;
    c.m_anWords220[5] = 6500;
    // The refresh spreads its work over successive ticks, so the values checked below are read
    // only after five of them.
    for (int i = 0; i < 5; ++i) view.OnTimer(IDT_VIEW_REFRESH);

    const auto& status = grid.m_groups[1].items;
    EXPECT_EQ(status[0].value, "Forward");
    EXPECT_EQ(status[1].value, "Reverse");
    EXPECT_EQ(status[3].value, "1.25V");
    EXPECT_EQ(status[4].name, "POS");
    EXPECT_EQ(status[4].value, "123.0");
    EXPECT_EQ(status[6].name, "1Time");
    EXPECT_EQ(status[7].name, "MaxIS");
    EXPECT_EQ(status[8].value, "101");
    EXPECT_EQ(status[10].value, "2047");
    EXPECT_EQ(grid.m_groups[2].items[0].value, "3");
    EXPECT_EQ(grid.m_groups[2].items[11].value, "250");
    EXPECT_EQ(grid.m_groups[3].items[5].value, "6500");
    EXPECT_EQ(grid.m_groups[0].items[3].value, "2491") << "the Paras group stays as built";
}

}  // namespace
