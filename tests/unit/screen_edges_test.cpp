// What the screens draw stays inside where it belongs, whatever the
// controller reports: every text of the value table, the status table, the
// dashboard and the status lines lies whole inside its cell at the font the
// canvas sets it in (measured with the installed fonts, as the program
// measures them), and every trace of the recorder, the scope, the
// acceleration curves and the id-iq diagram is clipped to its plot, also for
// values far beyond the scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/curvescreen.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/textfit.h"
#include "link/para.h"
#include "support/recordingcanvas.h"

namespace {

const char* const kEllipsis = "\xE2\x80\xA6";

class ScreenEdges : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = g_ParaDoc;
        g_ParaDoc.m_fCurveGain = 1;
        g_ParaDoc.m_fCurveTimeScale = 1;
        g_ParaDoc.m_nCurveOffset = 0;
        g_ParaDoc.m_abShowCurve.fill(1);
        frame.m_bInitPending = 0;
        frame.m_bCommOn = 1;
        view.InstallScreens();
    }
    void TearDown() override { g_ParaDoc = saved; }

    // The longest texts the fields take: every status bit set (all cells of
    // the status table show, and the frame line has every part), counters
    // at their widest, values with sign, decimals and unit.
    void LongestTexts() {
        view.m_ctrl.m_anStatus.fill(0xFFFF);
        view.m_ctrl.m_nAccessState = ACCESS_PASSWORD;
        view.m_ctrl.m_nRxFrameCount = 2147483647;
        view.m_ctrl.m_nPhaseOffset = -2147483647;
        view.m_ctrl.m_nCode = -2147483647;
        view.m_ctrl.m_bFault = 1;
        view.m_ctrl.m_strStatus = "Phase Current Sensor Error, Hall Signal Lost";
        view.m_strProductNumberPrev = "GB-QS72260-20231231-99999";
        view.m_ctrl.m_strProductNumberShown = "GB-QS72260-20231231-99999";
        view.m_ctrl.m_nSpeed = -2147483647;
        view.m_ctrl.m_nPolePairs = 4;
        view.m_ctrl.m_dIsCommand = -123456.7;
        view.m_ctrl.m_fThrottleVoltage = -12.75f;
        view.m_ctrl.m_fBrakeVoltage = -12.75f;
        for (std::string* value :
             {&view.m_ctrl.m_strIdIn, &view.m_ctrl.m_strIqIn, &view.m_ctrl.m_strIdOut,
              &view.m_ctrl.m_strIqOut, &view.m_ctrl.m_strVoltage, &view.m_ctrl.m_strModRatio,
              &view.m_ctrl.m_strCurrent, &view.m_ctrl.m_strMtpaAngle, &view.m_ctrl.m_strWorkStat,
              &view.m_ctrl.m_strPhaseA, &view.m_ctrl.m_strPhaseC})
            *value = "-12345.6A";
    }

    CPara saved;
    CMainFrame frame;
    CKestroView view{frame};
};

TEST_F(ScreenEdges, EveryCellTextLiesWholeInsideItsCell) {
    LongestTexts();
    for (const int mode :
         {VIEWMODE_STATUS, VIEWMODE_RECORDER, VIEWMODE_SCOPE, VIEWMODE_TEST, VIEWMODE_DASHBOARD}) {
        SCOPED_TRACE(mode);
        view.m_nViewMode = mode;
        RecordingCanvas canvas;
        view.OnDraw(canvas);
        const auto texts = canvas.All<drawn::Text>();
        ASSERT_GE(texts.size(), 33u) << "the value table and the status lines";
        for (const drawn::Text& t : texts) {
            SCOPED_TRACE(t.text);
            const TextExtent extent = canvas.MeasureText(t.text, t.font);
            EXPECT_TRUE(InkInside(extent, t.rect, t.align))
                << "at " << t.font.height << " px, ink " << extent.ink.left << ".."
                << extent.ink.right << " x " << extent.ink.top << ".." << extent.ink.bottom
                << " in (" << t.rect.left << ", " << t.rect.top << ", " << t.rect.right << ", "
                << t.rect.bottom << ")";
            EXPECT_FALSE(t.text.empty());
        }
    }
}

TEST_F(ScreenEdges, TheValueTableLabelsAndTheStatusCellsShowWhole) {
    LongestTexts();
    view.m_nViewMode = VIEWMODE_STATUS;
    RecordingCanvas canvas;
    view.OnDraw(canvas);
    const std::vector<std::string> whole{"ThrottleVoltage", "BrakeVoltage",  "MTPAAngle",
                                         "WPhaseZeroErr",   "VPhaseZeroErr", "ModRatio",
                                         "P-AB Broken",     "Z-AB Broken",   "GearDisable"};
    const std::vector<std::string> drawn = canvas.Texts();
    for (const std::string& text : whole) {
        SCOPED_TRACE(text);
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end());
    }
    // A frame line longer than its rectangle holds at the smallest font ends in
    // the ellipsis, cut between characters.
    const auto texts = canvas.All<drawn::Text>();
    const auto frameLine = std::find_if(texts.begin(), texts.end(), [](const drawn::Text& t) {
        return t.rect == Rect{20, 450, 600, 490};
    });
    ASSERT_NE(frameLine, texts.end());
    EXPECT_TRUE(frameLine->text.starts_with("FLASH No CopyProfessionalRunningReceived Frame"));
    EXPECT_LT(frameLine->font.height, 18);
}

// ---- Traces ------------------------------------------------------------

// Every trace the page drew: the pixels its calls can set are those of its
// clip, which must lie within the plot; and at least one trace leaves the
// plot unclipped, or the case would show nothing.
void ExpectClippedTo(const RecordingCanvas& canvas, const Rect& plot) {
    bool beyond = false;
    const auto outside = [&](Point p) {
        return p.x < plot.left || p.x >= plot.right || p.y < plot.top || p.y >= plot.bottom;
    };
    size_t traces = 0;
    for (const auto& line : canvas.All<drawn::Polyline>()) {
        ++traces;
        ASSERT_TRUE(line.clip.has_value()) << "a trace drawn unclipped";
        EXPECT_EQ(*line.clip, plot);
        for (const Point& p : line.points) beyond = beyond || outside(p);
    }
    for (const auto& ellipse : canvas.All<drawn::EllipseOutline>()) {
        ++traces;
        ASSERT_TRUE(ellipse.clip.has_value()) << "a curve drawn unclipped";
        EXPECT_EQ(*ellipse.clip, plot);
        beyond = beyond || outside({ellipse.rect.left, ellipse.rect.top}) ||
                 outside({ellipse.rect.right - 1, ellipse.rect.bottom - 1});
    }
    EXPECT_GT(traces, 0u);
    EXPECT_TRUE(beyond) << "no trace went beyond the plot";
    // Nothing drawn after the traces is clipped by them.
    for (const auto& text : canvas.All<drawn::Text>()) EXPECT_FALSE(text.clip.has_value());
}

TEST_F(ScreenEdges, RecorderTracesBeyondTheScaleStayInThePlot) {
    // Every channel swings far past both ends of its scale.
    for (auto& channel : view.m_ctrl.m_anHistory)
        for (size_t i = 0; i < channel.size(); ++i) channel[i] = (i / 7) % 2 ? 30000 : -30000;
    view.m_nViewMode = VIEWMODE_RECORDER;
    RecordingCanvas canvas;
    view.OnDraw(canvas);
    EXPECT_EQ(canvas.All<drawn::Polyline>().size(), 24u + 2u) << "24 traces and the table's frame";
    // The value table's two frame lines are drawn after the traces, unclipped.
    RecordingCanvas traces;
    view.DrawCurveTraces(traces);
    EXPECT_EQ(traces.All<drawn::Polyline>().size(), 24u);
    ExpectClippedTo(traces, kPlotArea);
}

TEST_F(ScreenEdges, ScopeAndAccelerationTracesBeyondTheScaleStayInThePlot) {
    for (auto& channel : view.m_ctrl.m_asScope)
        for (size_t i = 0; i < channel.size(); ++i) channel[i] = (i / 5) % 2 ? 32767 : -32768;
    for (const int scopeMode : {1, 0}) {
        SCOPED_TRACE(scopeMode ? "scope" : "acceleration curves");
        view.m_bScopeMode = scopeMode;
        g_ParaDoc.m_fCurveGain = 4;
        RecordingCanvas canvas;
        view.DrawScopeTraces(canvas);
        EXPECT_EQ(canvas.All<drawn::Polyline>().size(), scopeMode ? 6u : 8u);
        ExpectClippedTo(canvas, kPlotArea);
    }
}

TEST_F(ScreenEdges, TheIdIqCurvesStayOnTheirPlane) {
    // A large zoom takes the circles, ellipses and curves past the grid.
    g_ParaDoc.m_fCurveGain = 8;
    g_ParaDoc.m_anProdData[32] = 900;
    for (const int top : {0, 40}) {
        SCOPED_TRACE(top);
        RecordingCanvas canvas;
        view.DrawIdIqDiagram(canvas, top);
        ExpectClippedTo(canvas, {0, top, 1001, top + 501});
        for (const auto& line : canvas.All<drawn::Line>())
            EXPECT_FALSE(line.clip.has_value()) << "the grid and the axes";
    }
}

}  // namespace
