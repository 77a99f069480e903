// The scope page: the six-channel capture as six raw traces, or read as the
// eight acceleration curves, over the recorder's division grid.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/curvescreen.h"
#include "app/kestroview.h"
#include "app/screentext.h"
#include "link/para.h"

namespace {

using namespace screen;

// Samples drawn of each channel; an offset beyond them shows the last one.
constexpr int kScopeLastShown = 2047;
// Steps after the first point; the plot's width ends a trace earlier at H >= 1.
constexpr int kScopeSteps = 511;

// Full scales of the channels that depend on the controller.
double SpeedScale(const CKestroView& view) {
    return view.m_ctrl.m_bHighSpeed ? 20000 : 10000;
}
double CurrentFigure(double maxLineCurrent) {
    return maxLineCurrent > 1000 ? 1500 : maxLineCurrent > 500 ? 1000 : 500;
}
double CurrentScale(double maxLineCurrent) {
    return maxLineCurrent > 1000 ? 6000 : maxLineCurrent > 500 ? 4000 : 2000;
}

// One trace: a channel, its pen, and how a sample becomes a height.
struct ScopeTrace {
    int channel;
    Rgb pen;
    double (*y)(int v, double G, double speedScale, double currentScale);
};

double Centred(int v, double G) {
    return 260 - (v - 1296) * G * 320 / 2592;
}
double Signed(int v, double G) {
    return 260 - v * G * 320 / 2048;
}

const ScopeTrace kScopeTraces[] = {
    {3, kBlack, [](int v, double G, double, double) { return Signed(v, G); }},
    {1, kRed, [](int v, double G, double, double) { return Centred(v, G); }},
    {4, kGold, [](int v, double G, double, double) { return Signed(v, G); }},
    {2, kBlue, [](int v, double G, double, double) { return Signed(v, G); }},
    {5, kGreen, [](int v, double G, double, double) { return Centred(v, G); }},
    {0, kCyan, [](int v, double G, double, double) { return Centred(v, G); }},
};

const ScopeTrace kAccelerationTraces[] = {
    {0, kMagenta, [](int v, double G, double, double) { return 260 - (v >> 1) * G * 160 / 256; }},
    {3, kBlack, [](int v, double G, double, double) { return 260 - v * G * 160 / 250; }},
    {1, kRed, [](int v, double G, double S, double) { return 420 - v * G * 320 / S; }},
    {4, kGold, [](int v, double G, double, double) { return 420 - v * G * 160 / 500; }},
    {2, kBlue, [](int v, double G, double, double D) { return 420 - v * G * 320 / D; }},
    {5, kGreen, [](int v, double G, double, double) { return 260 - (v & 0xFF) * G * 160 / 128; }},
    {5, kNavy,
     [](int v, double G, double, double) {
         const int high = (static_cast<uint16_t>(v) >> 8) & 0xFF;
         return 260 - high * G * 160 / 256;
     }},
    {0, kCyan, [](int v, double G, double, double) { return 260 - (v & 1) * G * 160 / 5; }},
};

}  // namespace

void CKestroView::DrawScopeGrid(ICanvas& dc) {
    DrawDivisionGrid(dc);
    DrawPlotCaption(dc, m_bScopeMode ? "Scope /div" : "Acc Curve /div", m_rgbText);
}

void CKestroView::DrawScopeTraces(ICanvas& dc) {
    const double G = g_ParaDoc.m_fCurveGain;
    const double H = g_ParaDoc.m_fCurveTimeScale;
    const int offset = g_ParaDoc.m_nCurveOffset;
    const double speedScale = SpeedScale(*this);
    m_rgbText = DrawScaleFigures(
        dc,
        {
            {kRed, "0", 680, 420, 680, 465},
            {kRed, FormatText("%.0f", speedScale / G), 680, 85, 680, 110},
            {kGreen, "-100", 680, 407, 680, 453},
            {kGreen, "100", 680, 98, 680, 122},
            {kGold, "10", 680, 375, 680, 415},
            {kGold, "90", 680, 125, 680, 150},
            {kBlue, "0", 10, 420, 0, 465},
            {kBlue, FormatText("%.0f", CurrentFigure(m_ctrl.m_dMaxlinecurr) / G), 10, 85, 0, 110},
            {kBlack, FormatText("-%.0f", 25 / G), 40, 420, 30, 465},
            {kBlack, FormatText("%.0f", 25 / G), 40, 85, 30, 110},
        },
        m_rgbText);

    // The samples and their columns are the same for every trace: the first
    // at the plot's left edge, then one per step until the plot's right edge.
    // An index below the capture ends the traces; one beyond what is drawn
    // shows the last sample drawn.
    struct Column {
        int x, index;
    };
    std::vector<Column> columns;
    columns.reserve(kScopeSteps + 1);
    for (int i = 0; i <= kScopeSteps; ++i) {
        const float x = i == 0 ? kPlotLeft : static_cast<float>(i * H * 640 / 500 + 40.5);
        if (!(x <= kPlotRight))
            break;
        const int64_t index = std::min<int64_t>(int64_t{offset} + i, kScopeLastShown);
        if (index < 0)
            break;
        columns.push_back({static_cast<int>(x), static_cast<int>(index)});
    }
    if (columns.size() < 2)
        return;

    const double currentScale = CurrentScale(m_ctrl.m_dMaxlinecurr);
    std::vector<Point> points(columns.size());
    CanvasClip clip(dc, kPlotArea);
    const auto drawTraces = [&](const auto& traces) {
        for (const ScopeTrace& trace : traces) {
            const auto& samples = m_ctrl.m_asScope[trace.channel];
            for (size_t k = 0; k < columns.size(); ++k) {
                const int v = samples[columns[k].index];
                const float y = static_cast<float>(trace.y(v, G, speedScale, currentScale));
                points[k] = {columns[k].x, PixelOf(y)};
            }
            dc.Polyline(points, trace.pen);
        }
    };
    if (m_bScopeMode)
        drawTraces(kScopeTraces);
    else
        drawTraces(kAccelerationTraces);
}
