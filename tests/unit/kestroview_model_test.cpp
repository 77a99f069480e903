// What the main view and the main frame hold before the controller says anything.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/refreshrules.h"
#include "link/download.h"
#include "link/para.h"
#include "link/scanblue.h"

namespace {

// Each test gets a new frame and view, so the start values checked below come straight from the
// constructors.
class ViewModel : public ::testing::Test {
  protected:
    // Must stay declared before `view`, which is constructed with a reference to it. Members are
    // built in this order and destroyed in reverse, so the frame outlives the view.
    CMainFrame frame;
    CKestroView view{frame};
};

TEST_F(ViewModel, StartsWithTheAlarmIconAndThePlaceholderProductNumber) {
    EXPECT_EQ(view.m_ctrl.m_bFault, 1);
    EXPECT_EQ(view.m_ctrl.m_strProductNumber, "XXXX-XXXxx0000010100");
    EXPECT_EQ(view.m_strProductNumberPrev, view.m_ctrl.m_strProductNumber);
    EXPECT_EQ(view.m_ctrl.m_strProductNumberShown, view.m_ctrl.m_strProductNumber);
    EXPECT_EQ(view.m_strPaneCode, "No SN.");
    EXPECT_EQ(view.m_nPaneCode, 0);
    EXPECT_EQ(view.m_nViewMode, VIEWMODE_DASHBOARD);
    EXPECT_EQ(view.m_nPendingOp, PENDOP_IDLE);
}

TEST_F(ViewModel, NonZeroStartValues) {
    EXPECT_EQ(view.m_ctrl.m_byCtrlCode, '0');
    EXPECT_EQ(view.m_ctrl.m_byModelnum, '0');
    EXPECT_EQ(view.m_ctrl.m_nCurveTimeBase, 1);
    EXPECT_EQ(view.m_ctrl.m_nSpeedLevel, 2);
    // Six of the seven status words start with all bits set; index 2 is the one that starts at 0.
    EXPECT_EQ(view.m_ctrl.m_anStatus,
              (std::array<int, 7>{0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_DOUBLE_EQ(view.m_ctrl.m_dLd, 0.000213);
    EXPECT_DOUBLE_EQ(view.m_ctrl.m_dLq, 0.000339);
    EXPECT_DOUBLE_EQ(view.m_dFlux, 0.0257);
    EXPECT_EQ(view.m_nDiagramPolePairs, 4);
    EXPECT_EQ(view.m_ctrl.m_nLq, 339);
    EXPECT_EQ(view.m_ctrl.m_nEcocurr, 80);
    EXPECT_EQ(view.m_ctrl.m_nMotortempEn, 10);
    EXPECT_EQ(view.ShownCopy(ID_COMBO_STOP_ENABLE), 8);
}

// Compares the copy kept of what a control shows with the model value behind it. A difference at
// the start makes the first refresh write the control; the two BMS temperature limits start out
// equal.
TEST_F(ViewModel, FirstRefreshWritesEveryControlButTheBmsTemperatures) {
    EXPECT_NE(view.ShownCopy(ID_EDIT_LOWCURR), view.m_ctrl.m_nLowcurr);
    EXPECT_NE(view.ShownCopy(ID_EDIT_POLE_PAIRS), view.m_ctrl.m_nPolePairs);
    EXPECT_FALSE(view.ShownCopy(ID_EDIT_MAXLINECURR) == view.m_ctrl.m_dMaxlinecurr);
    EXPECT_EQ(view.ShownCopy(ID_EDIT_BMSTH2), view.m_ctrl.m_nBmsth2);
    EXPECT_EQ(view.ShownCopy(ID_EDIT_BMSTLLMT), view.m_ctrl.m_nBmstllmt);
    // Points are counted from `kCoeffPointFirst` up to and including `kCoeffPointLast`. The value
    // array is indexed by the point number itself, the id table by that number less one.
    for (int k = kCoeffPointFirst; k <= kCoeffPointLast; ++k)
        EXPECT_NE(view.ShownCopy(refreshrules::kLimitCoeffEditIds[k - 1]), view.m_ctrl.m_anNrpm[k])
            << k;
}

TEST_F(ViewModel, CoefficientPointsStartAt255) {
    EXPECT_TRUE(std::all_of(view.m_ctrl.m_anNrpm.begin(), view.m_ctrl.m_anNrpm.end(),
                            [](int v) { return v == kLimitCoeffStart; }));
    EXPECT_TRUE(std::all_of(view.m_ctrl.m_anIsmincoeff.begin(), view.m_ctrl.m_anIsmincoeff.end(),
                            [](int v) { return v == kLimitCoeffStart; }));
}

TEST_F(ViewModel, RecorderStartsFlatWithLineVoltageAt600) {
    for (int ch = 0; ch < kHistoryChannels; ++ch) {
        // The line voltage channel has its own start value; the other channels start at 0.
        const int expected = ch == kHistoryLineVoltageChannel ? kHistoryLineVoltageStart : 0;
        const auto& samples = view.m_ctrl.m_anHistory[ch];
        EXPECT_TRUE(
            std::all_of(samples.begin(), samples.end(), [&](int v) { return v == expected; }))
            << "channel " << ch;
    }
    // Looks at the last scope position alone. That is still inside the buffer, so the 0 is a
    // stored sample and not the 0 returned for a position out of range.
    for (int ch = 0; ch < kScopeChannels; ++ch)
        EXPECT_EQ(view.m_ctrl.ScopeSample(ch, kScopeLength - 1), 0);
}

TEST_F(ViewModel, OwnsAnEmptyBluetoothDialog) {
    // An `ASSERT`, because the lines below dereference the pointer.
    ASSERT_NE(view.m_ctrl.m_pScanBlue, nullptr);
    EXPECT_EQ(view.m_ctrl.m_pScanBlue->m_bShown, 0);
    for (const auto& row : view.m_ctrl.m_pScanBlue->m_strDevice) EXPECT_EQ(row, "");
}

// The big buffers live on the heap, so a view may be a local object.
TEST(ViewSize, SmallEnoughForTheStack) {
    // `sizeof` counts the object itself and not heap storage it owns. A large array added as a
    // direct member would push it past the 65,536 bytes allowed here.
    EXPECT_LT(sizeof(CKestroView), 64u * 1024u);
}

// Writing goes to the current position member, while reading takes the position as an argument.
// Outside the buffer a write returns false and a read gives 0.
TEST_F(ViewModel, SamplesOutsideTheBuffersAreNeitherWrittenNorRead) {
    struct Case {
        int pos;
        bool inside;
    };
    for (const Case c : {Case{0, true}, Case{kHistoryLength - 1, true}, Case{kHistoryLength, false},
                         Case{-1, false}}) {
        // Set by hand to reach the edges: 0 and `kHistoryLength - 1` are accepted,
        // `kHistoryLength` and -1 refused.
        view.m_ctrl.m_nHistPos = c.pos;
        EXPECT_EQ(view.m_ctrl.PutHistorySample(3, 77), c.inside) << c.pos;
        EXPECT_EQ(view.m_ctrl.HistorySample(3, c.pos), c.inside ? 77 : 0) << c.pos;
    }
    // Back to a valid position, so the two refusals below can come from the channel number alone.
    view.m_ctrl.m_nHistPos = 0;
    EXPECT_FALSE(view.m_ctrl.PutHistorySample(kHistoryChannels, 1));
    EXPECT_FALSE(view.m_ctrl.PutHistorySample(-1, 1));

    for (const Case c :
         {Case{kScopeLength - 1, true}, Case{kScopeLength, false}, Case{-5, false}}) {
        view.m_ctrl.m_nScopePos = c.pos;
        // A negative sample, to show that the sign survives storing and reading back.
        EXPECT_EQ(view.m_ctrl.PutScopeSample(5, -300), c.inside) << c.pos;
        EXPECT_EQ(view.m_ctrl.ScopeSample(5, c.pos), c.inside ? -300 : 0) << c.pos;
    }
    view.m_ctrl.m_nScopePos = 0;
    EXPECT_FALSE(view.m_ctrl.PutScopeSample(kScopeChannels, 1));
}

TEST(MainFrameModel, ConstructionReadiesTheSharedLinkState) {
    // These three globals are first given values that differ from the expected ones. Otherwise the
    // checks below could pass on what an earlier test had left behind.
    g_ParaCtrl.m_bCrcLink = 0;
    g_ParaCtrl.m_anProdData[20] = -1;
    g_dlgDownload.m_nUpdateState = UPDATE_STATE_STOPPED;

    // Construction alone has to do the work: no method of the frame is called before the checks.
    CMainFrame frame;

    EXPECT_EQ(frame.m_bCrcProtocol, 1);
    EXPECT_EQ(frame.m_bMonitor, 1);
    EXPECT_EQ(frame.m_nCtrlFamily, 1);
    EXPECT_EQ(frame.m_nPortNumber, 3);
    EXPECT_EQ(frame.m_nRxState, 0);
    EXPECT_EQ(frame.m_bPortOpen, 0);
    EXPECT_EQ(frame.m_bInitPending, 0);
    EXPECT_EQ(g_ParaCtrl.m_bCrcLink, 1);
    EXPECT_EQ(g_ParaCtrl.m_anProdData[20], 160) << "product defaults applied";
    EXPECT_EQ(g_dlgDownload.m_nUpdateState, UPDATE_STATE_IDLE);
}

}  // namespace
