// The recorder, status table, scope and id-iq screens and the value table,
// drawn into a recording canvas: where the traces end, what the figures and
// captions say, which status cells show, the diagram's worked points, and
// that motor constants or offsets that make no sense draw nothing bad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/para.h"
#include "support/recordingcanvas.h"

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

// Each test sets fields on the view or in g_ParaDoc, calls one Draw function through Drawn and
// checks what the canvas recorded. The Draw functions read the curve settings from the global
// g_ParaDoc, so the fixture restores it after each test and one test's gain or offset cannot leak
// into the next.
class Screens : public ::testing::Test {
  protected:
    // Gain 1, time scale 1 and offset 0 are the neutral settings the expected pixel figures
    // assume. The status words start clear, which leaves "Dir0" as the only text in the status
    // table.
    void SetUp() override {
        saved = g_ParaDoc;
        g_ParaDoc.m_fCurveGain = 1;
        g_ParaDoc.m_fCurveTimeScale = 1;
        g_ParaDoc.m_nCurveOffset = 0;
        g_ParaDoc.m_abShowCurve.fill(0);
        view.m_ctrl.m_anStatus.fill(0);
    }
    void TearDown() override { g_ParaDoc = saved; }

    // Only one recorder channel drawn.
    static void ShowOnly(int flag) {
        g_ParaDoc.m_abShowCurve.fill(0);
        g_ParaDoc.m_abShowCurve[flag] = 1;
    }

    // Every call draws into a fresh canvas, so counts and indexes in a test cover one drawing
    // only, even inside a loop.
    template <typename Draw>
    RecordingCanvas Drawn(Draw draw) {
        RecordingCanvas canvas;
        draw(canvas);
        return canvas;
    }

    CPara saved;
    // Declared before the view because the view is constructed from it; members are built in this
    // order and destroyed in reverse.
    CMainFrame frame;
    CKestroView view{frame};
};

// ---- Recorder ----------------------------------------------------------

struct RecorderEnd {
    const char* name;
    // The time scale: a larger H moves further through the history per column, so more samples fit
    // the same width.
    float H;
    int offset;
    size_t columns;  // points after the start point
    // Index of the sample the final column must show.
    int lastSample;
};

// The expected ends fit column i, counted from 0, showing sample offset + i * H / 3.2 rounded to
// nearest. At H 1 column 639 gives 199.7, so 200; at H 23 it gives 4592.8, so 4593. From offset
// 14300, column 318 gives 99 and reads sample 14399, while column 319 would need 14400, so 319
// columns remain.
TEST_F(Screens, RecorderTracesEndAtTheLastSampleOfTheHistory) {
    const RecorderEnd cases[] = {
        {"H 1 from the start", 1, 0, 640, 200},
        {"H 1 near the end: stops at column 319", 1, 14300, 319, 14399},
        {"H 23 reaches sample 4593", 23, 0, 640, 4593},
        {"offset at the last sample: two columns show it", 1, 14399, 2, 14399},
    };
    ShowOnly(0);  // Speed: y = 420 - v * 32 / 1000
    for (const RecorderEnd& c : cases) {
        SCOPED_TRACE(c.name);
        g_ParaDoc.m_fCurveTimeScale = c.H;
        g_ParaDoc.m_nCurveOffset = c.offset;
        auto& speed = view.m_ctrl.m_anHistory[0];
        speed.fill(0);
        // Only the expected last sample is 1000 and its successor is 5000. A trace that stops
        // early ends at 420, one that reads a sample too far ends at 260, and only the right one
        // ends at 388.
        speed[c.lastSample] = 1000;  // 32 pixels up
        // Two of the cases end on the last history entry, which has no successor to mark.
        if (c.lastSample + 1 < kHistoryLength)
            speed[c.lastSample + 1] = 5000;
        const auto traces =
            Drawn([&](ICanvas& dc) { view.DrawCurveTraces(dc); }).All<drawn::Polyline>();
        ASSERT_EQ(traces.size(), 1u) << "a trace is one polyline";
        const auto& points = traces[0].points;
        // The extra point is the start point on the base line at x = 40. The first column has the
        // same x, so the last column stands at 40 + columns - 1.
        ASSERT_EQ(points.size(), c.columns + 1);
        EXPECT_EQ(points.front(), (Point{40, 420}));
        EXPECT_EQ(points.back(), (Point{40 + static_cast<int>(c.columns) - 1, 388}));
    }
}

TEST_F(Screens, RecorderOffsetsOutsideTheHistoryDrawNoTrace) {
    g_ParaDoc.m_abShowCurve.fill(1);
    // kHistoryLength is the first index past the end. 2147483600 is only 47 below the largest
    // 32-bit int, so adding a column's sample distance, up to 200 at H 1, would overflow before a
    // range check on the sum could help.
    for (int offset : {-1, -100000, kHistoryLength, 2147483600}) {
        SCOPED_TRACE(offset);
        g_ParaDoc.m_nCurveOffset = offset;
        EXPECT_TRUE(
            Drawn([&](ICanvas& dc) { view.DrawCurveTraces(dc); }).All<drawn::Polyline>().empty());
    }
}

TEST_F(Screens, RecorderDrawsEachShownChannelInItsOrderAndPen) {
    g_ParaDoc.m_abShowCurve.fill(1);
    const auto traces =
        Drawn([&](ICanvas& dc) { view.DrawCurveTraces(dc); }).All<drawn::Polyline>();
    // With every flag set, the position in this list is the drawing order, which the indexes below
    // rely on.
    ASSERT_EQ(traces.size(), 24u);
    EXPECT_EQ(traces[0].colour, kRed);
    EXPECT_EQ(traces[0].points.front(), (Point{40, 420}));
    EXPECT_EQ(traces[10].colour, kBlack) << "LineVol";
    EXPECT_EQ(traces[18].colour, (Rgb{255, 0, 255})) << "Hall";
    // Hall starts from the middle line and jumps to its own baseline.
    EXPECT_EQ(traces[18].points[0], (Point{40, 260}));
    EXPECT_EQ(traces[18].points[1], (Point{40, 420}));
}

TEST_F(Screens, RecorderZoomScalesOnlyTheTracesThatUseIt) {
    // Returns the height of the first sample. Point 0 is the start point, so the sample is point
    // 1. Values written by earlier calls stay in the history, but ShowOnly hides the other
    // channels.
    auto firstY = [&](int flag, int channel, int v, float G) {
        ShowOnly(flag);
        g_ParaDoc.m_fCurveGain = G;
        view.m_ctrl.m_anHistory[channel][0] = v;
        return Drawn([&](ICanvas& dc) { view.DrawCurveTraces(dc); })
            .All<drawn::Polyline>()
            .at(0)
            .points.at(1)
            .y;
    };
    EXPECT_EQ(firstY(0, 0, 2000, 1), 356);  // Speed: 420 - 64
    EXPECT_EQ(firstY(0, 0, 2000, 2), 292);
    EXPECT_EQ(firstY(6, 6, 160, 1), 160);  // Throttle: 260 - 100, whatever the zoom
    EXPECT_EQ(firstY(6, 6, 160, 2), 160);
    view.m_ctrl.m_nVoltage = 48;
    // The history value 480 stands against a rated voltage of 48, a ratio of ten. The trace stays
    // at 260 for both gains, so the zoom does not move this point.
    EXPECT_EQ(firstY(10, 10, 480, 1), 260) << "the rated voltage lies on the middle line";
    EXPECT_EQ(firstY(10, 10, 480, 2), 260);
}

struct GridCase {
    const char* name;
    float G, H;
    int timeBase;
    std::string caption;
    // The texts after the caption, in drawing order. An empty list means the case checks the
    // caption only.
    std::vector<std::string> figures;
};

TEST_F(Screens, RecorderCaptionAndFigures) {
    // The degree sign is written as its two UTF-8 bytes, so "60" with the sign is four bytes long.
    const std::string deg = "60\xC2\xB0";
    const GridCase cases[] = {
        {"gain 1",
         1,
         1,
         1,
         "Curve 0.5s/DIV",
         {"-5000", "5000", "-5", "5", "-" + deg, deg, "-100", "100", "-500", "500", "-100", "100",
          "-25", "25"}},
        {"gain 2 halves the zoomed figures",
         2,
         1,
         1,
         "Curve 0.5s/DIV",
         {"-2500", "2500", "-5", "5", "-" + deg, deg, "-100", "100", "-250", "250", "-50", "50",
          "-12", "12"}},  // 12.5 printed to the even whole number
        {"time base 2 at H 3", 1, 3, 2, "Curve 7.0s/DIV", {}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_ParaDoc.m_fCurveGain = c.G;
        g_ParaDoc.m_fCurveTimeScale = c.H;
        view.m_ctrl.m_nCurveTimeBase = c.timeBase;
        view.m_rgbText = kRed;
        const auto canvas = Drawn([&](ICanvas& dc) { view.DrawCurveGrid(dc); });
        auto texts = canvas.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.caption);
        // Gain 2 halves the speed figure and the later groups, such as 500 to 250, while 5, 60
        // degrees and the first pair of 100 stay as they are. The order of the list tells the two
        // pairs of 100 apart.
        if (!c.figures.empty()) {
            EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()), c.figures);
        }
        EXPECT_EQ(canvas.All<drawn::Line>().size(), 22u) << "11 + 11 grid lines";
    }
    // The caption keeps the page's text colour; the degree figure's rectangle
    // counts the sign as the two bytes it takes in the code page.
    view.m_rgbText = kRed;
    const auto texts = Drawn([&](ICanvas& dc) { view.DrawCurveGrid(dc); }).All<drawn::Text>();
    EXPECT_EQ(texts[0].colour, kRed);
    EXPECT_EQ(texts[0].rect, (Rect{320, 435, 320 + 20 * 14, 465}));
    // The widths allow 20 pixels per byte: 14 for the caption, and 4 here for two digits and the
    // two-byte sign.
    EXPECT_EQ(texts[6].rect, (Rect{680, 125, 680 + 20 * 4, 150}));
    // Here the right edge is 20 * 4 = 80 itself, not counted from the left edge at 10, so the
    // rectangle is 70 wide.
    EXPECT_EQ(texts[9].rect, (Rect{10, 420, 20 * 4, 465})) << "\"-500\"";
}

// ---- Status table ------------------------------------------------------

struct StatusCase {
    const char* name;
    int word;
    int value;
    // Texts in the order the table draws its cells, not in bit order. The direction cell always
    // has a text in these cases: "Dir1" in the 0x2022 case and "Dir0" in the others.
    std::vector<std::string> shown;
};

TEST_F(Screens, StatusTableNamesTheSetBits) {
    const StatusCase cases[] = {
        {"all clear", 0, 0, {"Dir0"}},
        {"word 3 = 0x2022", 3, 0x2022, {"MotorRun", "Dir1", "AL"}},
        {"word 6 = 0x0008 drives two cells", 6, 0x0008, {"CAN", "Dir0", "CommEnable"}},
        {"bits above 0x8000 show nothing", 4, 0x7F0000, {"Dir0"}},
        {"word 5 bit 0x0010", 5, 0x0010, {"Dir0", "SpeedLimit"}},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the word set by the previous case; otherwise its bits would add texts to this
        // one.
        view.m_ctrl.m_anStatus.fill(0);
        view.m_ctrl.m_anStatus[c.word] = c.value;
        const auto canvas = Drawn([&](ICanvas& dc) { view.DrawStatusFlags(dc); });
        EXPECT_EQ(canvas.Texts(), c.shown);
        EXPECT_EQ(canvas.All<drawn::Line>().size(), 7u + 24u);
    }
}

TEST_F(Screens, StatusCellsStandInTheirGridPlace) {
    view.m_ctrl.m_anStatus[3] = 0x2022;
    const auto texts = Drawn([&](ICanvas& dc) { view.DrawStatusFlags(dc); }).All<drawn::Text>();
    ASSERT_EQ(texts.size(), 3u);
    // "MotorRun": third row, second column, blue, centred.
    EXPECT_EQ(texts[0].rect.left, 150);
    EXPECT_EQ(texts[0].rect.right, 250);
    EXPECT_EQ(texts[0].rect.bottom, 172);
    // Rows are 30 high, as the bottoms at 172 and 202 show, so the third row starts at 142. Only
    // the lower bound is checked, which leaves the text's exact top within the cell open.
    EXPECT_GE(texts[0].rect.top, 142);
    EXPECT_EQ(texts[0].colour, kBlue);
    EXPECT_EQ(texts[0].align, TextAlign::Centre);
    // "Dir1": fourth row, first column, black.
    EXPECT_EQ(texts[1].rect.left, 50);
    EXPECT_EQ(texts[1].rect.bottom, 202);
    EXPECT_EQ(texts[1].colour, kBlack);
}

// ---- Scope -------------------------------------------------------------

struct ScopeEnd {
    const char* name;
    float H;
    int offset;
    size_t points;
    int lastX;
};

TEST_F(Screens, ScopeTracesEndAtThePlotsRightEdge) {
    // The ends fit x = 40 + i * H * 1.28 rounded, that is 640 pixels for 500 samples. At H 1, i =
    // 499 gives 639 and x = 679. At H 2, i = 249 gives 637 and x = 677, while i = 250 would reach
    // 680, the first column outside.
    const ScopeEnd cases[] = {
        {"H 1: i = 1..499 after the first point", 1, 0, 500, 679},
        {"H 2: ends after i = 249", 2, 0, 250, 677},
        {"an offset near the end still fills the width", 1, 2000, 500, 679},
    };
    // With this flag set the page draws six traces; with it clear, eight.
    view.m_bScopeMode = 1;
    for (const ScopeEnd& c : cases) {
        SCOPED_TRACE(c.name);
        g_ParaDoc.m_fCurveTimeScale = c.H;
        g_ParaDoc.m_nCurveOffset = c.offset;
        const auto traces =
            Drawn([&](ICanvas& dc) { view.DrawScopeTraces(dc); }).All<drawn::Polyline>();
        ASSERT_EQ(traces.size(), 6u);
        for (const auto& t : traces) {
            ASSERT_EQ(t.points.size(), c.points);
            EXPECT_EQ(t.points.front().x, 40);
            EXPECT_EQ(t.points.back().x, c.lastX);
        }
    }
}

TEST_F(Screens, ScopeOffsetsBeyondTheCaptureDrawFlatTraces) {
    // A ramp on which neighbouring samples differ by 7, about 1.09 pixels at the 320 / 2048 scale
    // of channel 3. A trace that still moved along the capture would therefore show changing
    // heights.
    for (int ch = 0; ch < kScopeChannels; ++ch)
        for (int i = 0; i < kScopeLength; ++i)
            view.m_ctrl.m_asScope[ch][i] = static_cast<int16_t>(i * 7 - 3000);
    for (int mode : {1, 0}) {
        view.m_bScopeMode = mode;
        // Unlike the recorder, which draws nothing past its end, the scope keeps its full set of
        // traces here and holds one height across the plot. The largest offset also leaves only 47
        // before an int addition overflows.
        for (int offset : {2047, 5000, 2147483600}) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(offset));
            g_ParaDoc.m_nCurveOffset = offset;
            const auto traces =
                Drawn([&](ICanvas& dc) { view.DrawScopeTraces(dc); }).All<drawn::Polyline>();
            ASSERT_EQ(traces.size(), mode ? 6u : 8u);
            for (const auto& t : traces)
                for (const Point& p : t.points) EXPECT_EQ(p.y, t.points.front().y);
        }
    }
    // Below the capture the rule changes: no trace is drawn at all, instead of a flat one.
    g_ParaDoc.m_nCurveOffset = -1;
    EXPECT_TRUE(
        Drawn([&](ICanvas& dc) { view.DrawScopeTraces(dc); }).All<drawn::Polyline>().empty())
        << "no sample before the capture is read";
}

struct ScopeScale {
    double maxLineCurrent;
    int highSpeed;
    std::string speedFigure, currentFigure;
};

TEST_F(Screens, ScopeFiguresFollowTheSpeedAndCurrentScales) {
    // The current figure is the line current rounded up to a multiple of 500: 1000 stays 1000,
    // while 1000.5 becomes 1500. The high-speed flag doubles the speed figure.
    const ScopeScale cases[] = {
        {600, 0, "10000", "1000"}, {1000, 0, "10000", "1000"},  {1000.5, 0, "10000", "1500"},
        {500, 0, "10000", "500"},  {500.5, 1, "20000", "1000"},
    };
    for (const ScopeScale& c : cases) {
        SCOPED_TRACE(c.maxLineCurrent);
        view.m_ctrl.m_dMaxlinecurr = c.maxLineCurrent;
        view.m_ctrl.m_bHighSpeed = c.highSpeed;
        const auto texts = Drawn([&](ICanvas& dc) { view.DrawScopeTraces(dc); }).Texts();
        const std::vector<std::string> expected{"0",  c.speedFigure, "-100",          "100", "10",
                                                "90", "0",           c.currentFigure, "-25", "25"};
        EXPECT_EQ(texts, expected);
    }
}

TEST_F(Screens, ScopeChannelsAndTheirHeights) {
    // The scope page: 1296 lies on the middle line for channels 0, 1 and 5.
    view.m_bScopeMode = 1;
    for (int ch = 0; ch < kScopeChannels; ++ch) view.m_ctrl.m_asScope[ch].fill(1296);
    auto traces = Drawn([&](ICanvas& dc) { view.DrawScopeTraces(dc); }).All<drawn::Polyline>();
    // The index into traces is the drawing order, not the channel number: channel 3 is drawn first
    // and channel 0 last.
    ASSERT_EQ(traces.size(), 6u);
    EXPECT_EQ(traces[1].points[1].y, 260) << "red, channel 1";
    EXPECT_EQ(traces[4].points[1].y, 260) << "green, channel 5";
    EXPECT_EQ(traces[5].points[1].y, 260) << "cyan, channel 0";
    EXPECT_EQ(traces[0].points[1].y, 57) << "black, channel 3: 260 - 1296 * 320 / 2048";

    // The acceleration page: the blue current trace by the line-current scale.
    view.m_bScopeMode = 0;
    view.m_ctrl.m_asScope[2].fill(2000);
    // The heights fit a base line at 420 and a rise of 2000 * 80 / maxLine. That is 320 pixels for
    // 500, 160 for 1000 and 106.7 for 1500, giving 100, 260 and 313.
    for (const auto& [maxLine, y] : {std::pair{500.0, 100}, {1000.0, 260}, {1500.0, 313}}) {
        view.m_ctrl.m_dMaxlinecurr = maxLine;
        traces = Drawn([&](ICanvas& dc) { view.DrawScopeTraces(dc); }).All<drawn::Polyline>();
        ASSERT_EQ(traces.size(), 8u);
        EXPECT_EQ(traces[4].colour, kBlue);
        EXPECT_EQ(traces[4].points[1].y, y) << maxLine;
    }
    // Channel 5 split into its bytes, channel 0 into its lowest bit and half.
    view.m_ctrl.m_asScope[5].fill(static_cast<int16_t>(0x8040));
    view.m_ctrl.m_asScope[0].fill(-3);
    traces = Drawn([&](ICanvas& dc) { view.DrawScopeTraces(dc); }).All<drawn::Polyline>();
    EXPECT_EQ(traces[5].points[1].y, 260 - 80) << "low byte 0x40";
    EXPECT_EQ(traces[6].points[1].y, 260 - 80) << "high byte 0x80";
    EXPECT_EQ(traces[7].points[1].y, 260 - 32) << "lowest bit";
    // Half of a negative value lies below the middle line, since y grows downwards.
    EXPECT_EQ(traces[0].points[1].y, 261) << "-3 >> 1 is -2";
}

TEST_F(Screens, ScopeCaptionNamesThePage) {
    view.m_bScopeMode = 1;
    EXPECT_EQ(Drawn([&](ICanvas& dc) { view.DrawScopeGrid(dc); }).Texts(),
              std::vector<std::string>{"Scope /div"});
    view.m_bScopeMode = 0;
    EXPECT_EQ(Drawn([&](ICanvas& dc) { view.DrawScopeGrid(dc); }).Texts(),
              std::vector<std::string>{"Acc Curve /div"});
}

// ---- id-iq diagram ----------------------------------------------------

TEST_F(Screens, IdIqDiagramWorkedPoints) {
    view.m_ctrl.m_fVoltage = 48;
    g_ParaDoc.m_anProdData[32] = 300;
    g_ParaDoc.m_anProdData[34] = 168;
    g_ParaDoc.m_anProdData[36] = 110;
    const auto canvas = Drawn([&](ICanvas& dc) { view.DrawIdIqDiagram(dc, 0); });

    const auto ellipses = canvas.All<drawn::EllipseOutline>();
    ASSERT_EQ(ellipses.size(), 3u + 7u);
    // The circle is centred on the diagram's origin (500, 250), and its radius is the 300 put in
    // entry 32, one pixel per unit.
    EXPECT_EQ(ellipses[0].rect, (Rect{200, -50, 800, 550}));
    EXPECT_EQ(ellipses[0].colour, kGreen);
    EXPECT_EQ(ellipses[3].rect, (Rect{392, 201, 547, 298})) << "48 V, 1000 rpm";
    EXPECT_EQ(ellipses[3].colour, kBlue);
    EXPECT_EQ(ellipses[8].colour, (Rgb{0, 0, 8}));

    const auto curves = canvas.All<drawn::Polyline>();
    ASSERT_EQ(curves.size(), 8u) << "MTPA and seven torque curves";
    const auto& mtpa = curves[0].points;
    // A start point at the origin, then one point for each whole iq from 0 to 1499. That is why iq
    // = 100 is at index 101.
    ASSERT_EQ(mtpa.size(), 1501u);
    EXPECT_EQ(mtpa[0], (Point{500, 250}));
    EXPECT_EQ(mtpa[101], (Point{489, 225})) << "iq = 100";
    // The curves use a quarter of a pixel per unit: iq = 100 is 25 pixels above the origin, and iq
    // = 1499 is 374.75 above it, which ends at -124.
    EXPECT_EQ(mtpa.back(), (Point{149, -124}));
    // id = 0 is the 501st point of a torque curve.
    EXPECT_EQ(curves[1].points.at(500), (Point{500, 164})) << "torque 35";
    // At id = 0 only the magnet's share of the torque is left, so iq is proportional to torque: a
    // fifth of the torque is about a fifth of the height, 18 pixels against 86.
    EXPECT_EQ(curves[7].points.at(500), (Point{500, 232})) << "torque 7";
}

// At gain 2, iq = 100 rises 50 pixels instead of 25, to y = 200, while the circle keeps its radius
// of 300.
TEST_F(Screens, IdIqZoomScalesTheCurvesButNotTheCircles) {
    g_ParaDoc.m_anProdData[32] = 300;
    g_ParaDoc.m_fCurveGain = 2;
    const auto canvas = Drawn([&](ICanvas& dc) { view.DrawIdIqDiagram(dc, 0); });
    EXPECT_EQ(canvas.All<drawn::EllipseOutline>().at(0).rect, (Rect{200, -50, 800, 550}));
    EXPECT_EQ(canvas.All<drawn::Polyline>().at(0).points.at(101), (Point{479, 200}));
}

// Each case zeroes a divisor of the motor equations. MTPA divides by the difference of Ld and Lq,
// the voltage ellipses by the inductances, and the torque curves by the pole pairs. Only the
// affected group drops out of the full 8 polylines and 10 ellipses, and the three circles remain
// in every case.
TEST_F(Screens, IdIqDiagramWithoutASensibleMotorDrawsOnlyFiniteFigures) {
    const struct {
        const char* name;
        double ld, lq;
        int polePairs;
        size_t curves;  // polylines drawn
        size_t ellipses;
    } cases[] = {
        {"Ld equal to Lq: no MTPA curve", 0.0003, 0.0003, 4, 7, 10},
        {"Ld of 0: no voltage ellipses", 0, 0.000339, 4, 8, 3},
        {"both 0", 0, 0, 4, 7, 3},
        {"no pole pairs: no torque curves", 0.000213, 0.000339, 0, 1, 10},
    };
    view.m_ctrl.m_fVoltage = 48;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.m_ctrl.m_dLd = c.ld;
        view.m_ctrl.m_dLq = c.lq;
        view.m_nDiagramPolePairs = c.polePairs;
        const auto canvas = Drawn([&](ICanvas& dc) { view.DrawIdIqDiagram(dc, 0); });
        EXPECT_EQ(canvas.All<drawn::Polyline>().size(), c.curves);
        EXPECT_EQ(canvas.All<drawn::EllipseOutline>().size(), c.ellipses);
        for (const auto& curve : canvas.All<drawn::Polyline>())
            for (const Point& p : curve.points) {
                EXPECT_LE(std::abs(p.x), 1000000);
                EXPECT_LE(std::abs(p.y), 1000000);
            }
    }
}

// ---- Value table -------------------------------------------------------

TEST_F(Screens, ValueTableShowsLabelsAndValuesInTheirCells) {
    view.m_ctrl.m_nSpeed = 3000;
    view.m_ctrl.m_nPolePairs = 20;  // shown as 3000 * 4 / 20
    view.m_ctrl.m_dIsCommand = 12.34;
    view.m_ctrl.m_fThrottleVoltage = 1.5f;
    view.m_ctrl.m_fBrakeVoltage = 0;
    view.m_ctrl.m_strIdIn = "-12.5A";
    view.m_ctrl.m_strPhaseC = "a text far wider than its cell";
    const auto texts = Drawn([&](ICanvas& dc) { view.DrawValueTable(dc); }).All<drawn::Text>();
    // Fifteen cells, each drawn as a label followed by its value: label k is text 2k and its value
    // is text 2k + 1.
    ASSERT_EQ(texts.size(), 30u);
    const std::vector<std::string> labels{"idin",
                                          "iqin",
                                          "Speed",
                                          "idout",
                                          "iqout",
                                          "Voltage",
                                          "ModRatio",
                                          "\xE7\xBB\x99\xE5\xAE\x9AIS",
                                          "Current",
                                          "MTPAAngle",
                                          "WorkStat",
                                          "A-Phase",
                                          "ThrottleVoltage",
                                          "BrakeVoltage",
                                          "C-Phase"};
    for (size_t k = 0; k < labels.size(); ++k) {
        EXPECT_EQ(texts[2 * k].text, labels[k]);
        EXPECT_EQ(texts[2 * k].colour, kBlack);
        EXPECT_EQ(texts[2 * k + 1].colour, kBlue);
        EXPECT_EQ(texts[2 * k + 1].align, TextAlign::Right);
    }
    EXPECT_EQ(texts[1].text, "-12.5A");
    EXPECT_EQ(texts[1].rect, (Rect{80, 10, 144, 30}));
    // 3000 * 4 / 20 = 600.
    EXPECT_EQ(texts[5].text, "600rpm");
    EXPECT_EQ(texts[15].text, "12.3A");
    EXPECT_EQ(texts[25].text, "1.50V");
    // A zero is printed with its unit and does not leave the cell blank.
    EXPECT_EQ(texts[27].text, "0.00V");
    // The same 64 by 20 size as the first value's cell, so a long text does not widen it. The
    // position fits five cells per row, 140 apart, with rows 20 apart: 80 + 4 * 140 = 640 and 10 +
    // 2 * 20 = 50.
    EXPECT_EQ(texts[29].rect, (Rect{640, 50, 704, 70})) << "cut off at its cell";
}

// ---- The pages together -----------------------------------------------

TEST_F(Screens, AModeNoScreenKnowsShowsTheStatusTable) {
    // Without a connection OnDraw shows the diagram page instead, so the flag must be set for the
    // view mode to matter.
    frame.m_bCommOn = 1;
    // OnDraw works through the installed screens, so this has to come first. The tests above call
    // the Draw functions directly and do not need it.
    view.InstallScreens();
    for (int mode : {VIEWMODE_STATUS, 5, -3, 1000}) {
        SCOPED_TRACE(mode);
        view.m_nViewMode = mode;
        const auto texts = Drawn([&](ICanvas& dc) { view.OnDraw(dc); }).Texts();
        // "Dir0" marks the status table, since all status words are clear, and "idin" marks the
        // value table. Searching for them leaves the page free to write other texts too.
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Dir0"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "idin"), texts.end());
    }
}

TEST_F(Screens, EveryPageDrawsWithItsOwnScreens) {
    view.InstallScreens();
    g_ParaDoc.m_abShowCurve.fill(1);
    frame.m_bCommOn = 0;
    // Eight is the MTPA curve and seven torque curves, so the value table's two polylines are
    // absent from this page.
    EXPECT_EQ(Drawn([&](ICanvas& dc) { view.OnDraw(dc); }).All<drawn::Polyline>().size(), 8u)
        << "the diagram's curves on the not-connected page";
    frame.m_bCommOn = 1;
    const struct {
        int mode;
        // Each count identifies its page. Every recorder flag is on, so traces drawn on a wrong
        // page would raise the total above 2.
        size_t polylines;  // the value table's two, and the traces
    } pages[] = {{VIEWMODE_RECORDER, 2 + 24},
                 {VIEWMODE_STATUS, 2},
                 {VIEWMODE_SCOPE, 2 + 8},
                 {VIEWMODE_TEST, 2}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.mode);
        view.m_nViewMode = p.mode;
        EXPECT_EQ(Drawn([&](ICanvas& dc) { view.OnDraw(dc); }).All<drawn::Polyline>().size(),
                  p.polylines);
    }
}

}  // namespace
