// The display-free ribbon that command and refresh tests drive.
#include <gtest/gtest.h>

#include "support/fakeribbon.h"

TEST(FakeRibbon, HoldsOnlyTheTablesControls) {
    FakeRibbon ribbon;
    EXPECT_TRUE(ribbon.Has(32997));   // an edit
    EXPECT_TRUE(ribbon.Has(57608));   // a menu sub-item
    EXPECT_FALSE(ribbon.Has(33124));  // bound by the view, on no ribbon
    EXPECT_FALSE(ribbon.Has(0));
    EXPECT_TRUE(ribbon.UnknownIds().empty());

    // The Has probes above leave the unknown list empty, but SetText and GetText each log an id
    // the ribbon lacks. One write and one read of 33124 therefore give two entries, in call order
    // and with duplicates kept, and the written "5" is not stored.
    ribbon.SetText(33124, "5");
    EXPECT_EQ(ribbon.GetText(33124), "");
    EXPECT_EQ(ribbon.UnknownIds(), (std::vector<int>{33124, 33124}));
}

TEST(FakeRibbon, EditsStartWithTheirInitialText) {
    FakeRibbon ribbon;
    EXPECT_EQ(ribbon.GetText(33009), "AHMAS18C201901010001");
    EXPECT_EQ(ribbon.GetText(33001), "50000");
    ribbon.SetText(33001, "25000");
    EXPECT_EQ(ribbon.GetText(33001), "25000");
    EXPECT_EQ(ribbon.GetLabel(32851), "500rpm");
    ribbon.SetLabel(32851, "Ang_0");
    EXPECT_EQ(ribbon.GetLabel(32851), "Ang_0");
}

TEST(FakeRibbon, ComboSelectionBehavesLikeTheRibbons) {
    FakeRibbon ribbon;
    const int canBaud = 33194;  // "250K", "500K", "1M"
    EXPECT_EQ(ribbon.GetSelection(canBaud), -1);
    // Indexes run from 0 to 2 here, and picking one also replaces the combo's text with that
    // entry, so index 1 reads back as "500K".
    ribbon.SetSelection(canBaud, 1);
    EXPECT_EQ(ribbon.GetSelection(canBaud), 1);
    EXPECT_EQ(ribbon.GetText(canBaud), "500K");
    ribbon.SetSelection(canBaud, 3);  // beyond the list: unchanged
    EXPECT_EQ(ribbon.GetSelection(canBaud), 1);
    ribbon.SetText(canBaud, "Race Rsp");  // the edit part, selection kept
    EXPECT_EQ(ribbon.GetSelection(canBaud), 1);
    EXPECT_EQ(ribbon.GetText(canBaud), "Race Rsp");
    // Unlike 3, which is ignored, -1 is accepted and clears the selection.
    ribbon.SetSelection(canBaud, -1);
    EXPECT_EQ(ribbon.GetSelection(canBaud), -1);
}

TEST(FakeRibbon, ChecksAndEnabledFlags) {
    FakeRibbon ribbon;
    // A control nobody has touched starts unchecked but enabled, so a test has to set only the
    // flags it wants different.
    EXPECT_FALSE(ribbon.GetCheck(32907));
    ribbon.SetCheck(32907, true);
    EXPECT_TRUE(ribbon.GetCheck(32907));
    EXPECT_TRUE(ribbon.IsEnabled(32824));
    ribbon.Enable(32824, false);
    EXPECT_FALSE(ribbon.IsEnabled(32824));
}
