// "ComShare" on an older controller: that dialect has no frame for it, so the
// pick goes nowhere; the status pane says why, and the next refresh shows the
// controller's own value again instead of the pick that never left.
#include <gtest/gtest.h>

#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

constexpr int kRefreshTicks = 5;

void Refresh(CommandBench& b) {
    for (int i = 0; i < kRefreshTicks; ++i) b.view.OnTimer(IDT_VIEW_REFRESH);
}

struct ComShareOnOlderController : ::testing::Test {
    CommandBench b;
    void SetUp() override {
        b.frame.m_pView = &b.view;
        b.frame.m_bInitPending = 0;
        b.frame.m_bCrcProtocol = kOlder;
        b.Received("m_nOlcp", 1, 26);  // "PullUpShare"
        Refresh(b);
        ASSERT_EQ(b.ribbon.GetSelection(ID_COMBO_OLCP), 1);
    }
};

TEST_F(ComShareOnOlderController, APickSendsNothingAndTheStatusPaneSaysWhy) {
    b.Enter(ID_COMBO_OLCP, "#2");
    EXPECT_TRUE(b.line.blocks.empty());
    EXPECT_EQ(b.status.message,
              "ComShare: an older controller does not take this setting; nothing was sent.");
}

TEST_F(ComShareOnOlderController, TheNextRefreshShowsTheControllersValueAgain) {
    for (const char* pick : {"#0", "#2"}) {
        SCOPED_TRACE(pick);
        b.Enter(ID_COMBO_OLCP, pick);
        Refresh(b);
        EXPECT_EQ(b.ribbon.GetSelection(ID_COMBO_OLCP), 1);
    }
}

TEST_F(ComShareOnOlderController, Rs485StaysDisabledWithItsOwnMessage) {
    b.Enter(ID_COMBO_OLCP, "#3");
    std::string notice;
    ASSERT_TRUE(b.view.m_notices.Take(notice));
    EXPECT_EQ(notice, "Custom version disabled");
    EXPECT_TRUE(b.line.blocks.empty());
}

TEST(ComShareOnNewerController, StillSendsWithoutANote) {
    CommandBench b;
    b.frame.m_bCrcProtocol = kNewer;
    b.Received("m_nPara26", 0x0012, 26);
    b.Enter(ID_COMBO_OLCP, "#2");
    ASSERT_EQ(b.line.blocks.size(), 1u);
    EXPECT_EQ(b.line.blocks[0], LongFrame(26, 0x0092));
    EXPECT_EQ(b.status.message, "");
}

}  // namespace
