// Every page of the view painted through the program's wx canvas into an
// off-screen picture, as the window paints it: the grids, traces, cells and
// the diagram land on their pixels. Also the view's right-click menu.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <memory>

#include "app/curvescreen.h"
#include "app/dashimages.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/para.h"
#include "wx/viewwindow.h"

namespace {

wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class ScreensPaint : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = g_ParaDoc;
        g_ParaDoc.m_fCurveGain = 1;
        g_ParaDoc.m_fCurveTimeScale = 1;
        g_ParaDoc.m_nCurveOffset = 0;
        g_ParaDoc.m_abShowCurve.fill(0);
        g_ParaDoc.m_anProdData[32] = 300;
        frame.m_bInitPending = 0;
        frame.m_bCommOn = 1;
        view.InstallScreens();
        view.m_ctrl.m_anStatus.fill(0);
    }
    void TearDown() override { g_ParaDoc = saved; }

    wxImage Paint(int mode) {
        view.m_nViewMode = mode;
        wxBitmap picture(1000, 800);
        PaintOffScreen(picture, cache, [this](ICanvas& dc) { view.OnDraw(dc); });
        return picture.ConvertToImage();
    }

    CPara saved;
    CMainFrame frame;
    CKestroView view{frame};
    WxCanvasCache cache{&TheDashboardImages()};
};

TEST_F(ScreensPaint, RecorderGridAndTrace) {
    g_ParaDoc.m_abShowCurve[0] = 1;  // Speed, 0 rpm: along the bottom line
    const wxImage image = Paint(VIEWMODE_RECORDER);
    EXPECT_EQ(PixelAt(image, 360, 116), wxColour(222, 222, 222)) << "grid";
    EXPECT_EQ(PixelAt(image, 300, 420), wxColour(255, 0, 0)) << "trace over the grid";
    EXPECT_EQ(PixelAt(image, 800, 74), wxColour(220, 223, 241)) << "band";
    EXPECT_EQ(PixelAt(image, 300, 10), wxColour(255, 0, 0)) << "value table";
}

TEST_F(ScreensPaint, StatusTableGridAndACell) {
    const wxImage image = Paint(VIEWMODE_STATUS);
    EXPECT_EQ(PixelAt(image, 50, 200), wxColour(200, 200, 200));
    EXPECT_EQ(PixelAt(image, 300, 112), wxColour(200, 200, 200)) << "double line";
    // "Dir0" in black in the fourth row's first cell.
    bool dark = false;
    for (int y = 173; y < 202; ++y)
        for (int x = 51; x < 150; ++x) dark = dark || PixelAt(image, x, y).Red() < 100;
    EXPECT_TRUE(dark);
}

TEST_F(ScreensPaint, ScopeTracesOverTheGrid) {
    view.m_bScopeMode = 1;
    // Cyan channel 0 at 1296 runs along the middle line.
    view.m_ctrl.m_asScope[0].fill(1296);
    const wxImage image = Paint(VIEWMODE_SCOPE);
    EXPECT_EQ(PixelAt(image, 360, 116), wxColour(222, 222, 222));
    EXPECT_EQ(PixelAt(image, 400, 260), wxColour(0, 255, 255));
}

TEST_F(ScreensPaint, TestPageIsTheValueTableOnWhite) {
    const wxImage image = Paint(VIEWMODE_TEST);
    EXPECT_EQ(PixelAt(image, 800, 74), *wxWHITE) << "no band";
    EXPECT_EQ(PixelAt(image, 300, 10), wxColour(255, 0, 0));
}

TEST_F(ScreensPaint, NotConnectedPageShowsTheIdIqDiagram) {
    frame.m_bCommOn = 0;
    const wxImage image = Paint(VIEWMODE_DASHBOARD);
    EXPECT_EQ(PixelAt(image, 25, 25), *wxBLACK);
    EXPECT_EQ(PixelAt(image, 50, 25), wxColour(128, 128, 128)) << "grid";
    EXPECT_EQ(PixelAt(image, 500, 100), *wxWHITE) << "q-axis";
    EXPECT_EQ(PixelAt(image, 500, 450), *wxWHITE) << "q-axis";
    bool circle = false;  // the 300-pixel current circle's right edge (smoothed)
    for (int x = 796; x <= 801; ++x) {
        const wxColour c = PixelAt(image, x, 250);
        circle = circle || (c.Green() > 200 && c.Red() < 60 && c.Blue() < 60);
    }
    EXPECT_TRUE(circle);
}

// Where two pictures differ, as rectangles' worth of pixels: those outside
// `inside`, and all of them.
struct Difference {
    int outside = 0;
    int all = 0;
};
Difference Differ(const wxImage& a, const wxImage& b, const Rect& inside) {
    Difference d;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (PixelAt(a, x, y) == PixelAt(b, x, y))
                continue;
            ++d.all;
            d.outside +=
                !(x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom);
        }
    return d;
}

// Values far beyond the scale change the page only inside the plot: the
// value table, the scale figures, the caption and the status lines stay as
// they were.
TEST_F(ScreensPaint, TracesBeyondTheScaleChangeNothingOutsideThePlot) {
    g_ParaDoc.m_abShowCurve.fill(1);
    for (auto& channel : view.m_ctrl.m_anHistory) channel.fill(0);
    const wxImage quiet = Paint(VIEWMODE_RECORDER);
    // A 6000 rpm speed on its 5000 rpm scale, and every other channel far past both ends.
    for (auto& channel : view.m_ctrl.m_anHistory)
        for (size_t i = 0; i < channel.size(); ++i) channel[i] = (i / 9) % 2 ? 30000 : -30000;
    view.m_ctrl.m_anHistory[0].fill(6000 * 3);
    const Difference recorder = Differ(quiet, Paint(VIEWMODE_RECORDER), kPlotArea);
    EXPECT_EQ(recorder.outside, 0);
    EXPECT_GT(recorder.all, 2000);

    for (const int scopeMode : {1, 0}) {
        SCOPED_TRACE(scopeMode ? "scope" : "acceleration curves");
        view.m_bScopeMode = scopeMode;
        for (auto& channel : view.m_ctrl.m_asScope) channel.fill(0);
        const wxImage flat = Paint(VIEWMODE_SCOPE);
        for (auto& channel : view.m_ctrl.m_asScope)
            for (size_t i = 0; i < channel.size(); ++i) channel[i] = (i / 4) % 2 ? 32767 : -32768;
        const Difference scope = Differ(flat, Paint(VIEWMODE_SCOPE), kPlotArea);
        EXPECT_EQ(scope.outside, 0);
        EXPECT_GT(scope.all, 2000);
    }
}

TEST_F(ScreensPaint, TheIdIqCurvesStayOnTheGrid) {
    frame.m_bCommOn = 0;
    const wxImage usual = Paint(VIEWMODE_DASHBOARD);
    g_ParaDoc.m_fCurveGain = 6;  // curves and ellipses far past the grid
    g_ParaDoc.m_anProdData[32] = 700;
    const Difference zoomed = Differ(usual, Paint(VIEWMODE_DASHBOARD), {0, 0, 1001, 501});
    EXPECT_EQ(zoomed.outside, 0);
    EXPECT_GT(zoomed.all, 1000);
}

TEST(ViewContextMenu, IsEditWithItsThreeItemsDisabled) {
    const std::unique_ptr<wxMenu> menu(CreateViewContextMenu());
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    const char* labels[] = {"Cut(&T)\tCtrl+X", "Copy(&C)\tCtrl+C", "Paste(&P)\tCtrl+V"};
    for (size_t i = 0; i < 3; ++i) {
        const wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetItemLabel(), labels[i]);
        EXPECT_FALSE(item->IsEnabled());
    }
}

}  // namespace
