// The recorder page: the 24 history channels as traces over the division
// grid, from the sample the offset chooses, with the time per division
// under the grid and the scales of the traces at its sides.
#include <array>
#include <cstdint>
#include <vector>

#include "app/curvescreen.h"
#include "app/kestroview.h"
#include "app/screentext.h"
#include "link/para.h"

namespace {

using namespace screen;
constexpr Rgb kOrange{255, 192, 0};
const char* const kDegreeSign = "\xC2\xB0";  // the canvas takes UTF-8

// Each trace has a formula for how a sample v becomes a height on the page
// (G the vertical zoom, ratedVoltage the rated voltage in V: the LineVol
// trace's middle line). The heights of a trace at the samples under each
// pixel column come from its history: 24 traces of 640 columns on every
// paint, so each formula gets a loop of its own, where it is inlined.
using TraceHeights = void (*)(const std::array<int, kHistoryLength>& history,
                              const std::vector<int>& samples, double G, int64_t ratedVoltage,
                              std::vector<Point>& points);

template <typename Formula>
constexpr TraceHeights HeightsOf(Formula) {
    return [](const std::array<int, kHistoryLength>& history, const std::vector<int>& samples,
              double G, int64_t ratedVoltage, std::vector<Point>& points) {
        const size_t first = points.size();
        points.resize(first + samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            const float y = static_cast<float>(Formula{}(history[samples[i]], G, ratedVoltage));
            points[first + i] = {kPlotLeft + static_cast<int>(i), PixelOf(y)};
        }
    };
}

struct RecorderTrace {
    int flag;     // entry of the shown-channel flags
    int channel;  // history channel
    Rgb pen;
    int startY;  // the trace starts with a stroke from (40, startY)
    TraceHeights heights;
};

double Current16(int64_t v, double G) {
    return 260 - (v / 16.0) * G * 32 / 100;
}
double Voltage(int64_t v, double G, double divisor) {
    return 260 - (v * 15.0 / 512 / divisor) * G * 32 / 100;
}

// In drawing order.
const RecorderTrace kTraces[] = {
    {0, 0, kRed, 420,
     HeightsOf([](int64_t v, double G, int64_t) { return 420 - v * G * 32 / 1000; })},
    {1, 1, kBlue, 260,
     HeightsOf([](int64_t v, double G, int64_t) { return 260 - v * G * 32 / 600; })},
    {2, 2, kRed, 260,
     HeightsOf([](int64_t v, double G, int64_t) { return 260 - v * G * 32 / 1000; })},
    {3, 3, kCyan, 260,
     HeightsOf([](int64_t v, double G, int64_t) { return 260 - (v / 256.0) * G * 32 / 20; })},
    {4, 4, kBlue, 260,
     HeightsOf([](int64_t v, double G, int64_t) { return 260 - (v / 4.0) * G * 32 / 100; })},
    {5, 5, kBlue, 260,
     HeightsOf([](int64_t v, double G, int64_t) { return 260 - (v / 10.0) * G * 32 / 100; })},
    {6, 6, kMagenta, 260,
     HeightsOf([](int64_t v, double, int64_t) { return 260 - v * 10.0 / 16; })},
    {7, 7, kGreen, 260, HeightsOf([](int64_t v, double, int64_t) { return 260 - v * 32.0 + 1; })},
    {8, 8, kGreen, 260, HeightsOf([](int64_t v, double, int64_t) { return 260 - v * 8.0 - 1; })},
    {9, 9, kGreen, 260, HeightsOf([](int64_t v, double, int64_t) { return 260 - v * 32.0 + 2; })},
    {10, 10, kBlack, 260, HeightsOf([](int64_t v, double, int64_t rated) {
         return 260 - static_cast<double>(v - 10 * rated) * 160 / 250;
     })},
    {11, 11, kGreen, 260, HeightsOf([](int64_t v, double, int64_t) { return 260 - v * 32.0 - 2; })},
    {12, 12, kGold, 260,
     HeightsOf([](int64_t v, double, int64_t) { return 260 - (v / 10.0) * 32 / 15; })},
    {19, 13, kGold, 260,
     HeightsOf([](int64_t v, double, int64_t) { return 260 - (v / 10.0) * 32 / 15; })},
    {13, 16, kBlue, 260, HeightsOf([](int64_t v, double G, int64_t) { return Current16(v, G); })},
    {14, 17, kBlue, 260, HeightsOf([](int64_t v, double G, int64_t) { return Current16(v, G); })},
    {20, 14, kBlue, 260, HeightsOf([](int64_t v, double G, int64_t) { return Voltage(v, G, 2); })},
    {23, 22, kBlue, 260, HeightsOf([](int64_t v, double G, int64_t) { return Voltage(v, G, 16); })},
    {22, 23, kMagenta, 260,
     HeightsOf([](int64_t v, double, int64_t) { return static_cast<double>(420 - 32 * v); })},
    {21, 15, kBlue, 260, HeightsOf([](int64_t v, double G, int64_t) { return Voltage(v, G, 2); })},
    {15, 18, kBlue, 260, HeightsOf([](int64_t v, double G, int64_t) { return Current16(v, G); })},
    {16, 19, kBlue, 260, HeightsOf([](int64_t v, double G, int64_t) { return Current16(v, G); })},
    {17, 20, kBlue, 260, HeightsOf([](int64_t v, double G, int64_t) { return Current16(v, G); })},
    {18, 21, kMagenta, 260,
     HeightsOf([](int64_t v, double, int64_t) { return 260 - v * 32.0 / 20; })},
};
static_assert(std::size(kTraces) == kHistoryChannels);

}  // namespace

void CKestroView::DrawCurveGrid(ICanvas& dc) {
    DrawDivisionGrid(dc);

    const double H = g_ParaDoc.m_fCurveTimeScale;
    const double G = g_ParaDoc.m_fCurveGain;
    float secondsPerDivision = static_cast<float>(H / 2);
    if (m_ctrl.m_nCurveTimeBase == 2)
        secondsPerDivision = secondsPerDivision * 14 / 3;
    DrawPlotCaption(dc, FormatText("Curve %.1fs/DIV", static_cast<double>(secondsPerDivision)),
                    m_rgbText);

    const std::string degrees = std::string("60") + kDegreeSign;
    m_rgbText = DrawScaleFigures(dc,
                                 {
                                     {kRed, FormatText("-%.0f", 5000 / G), 680, 420, 680, 465},
                                     {kRed, FormatText("%.0f", 5000 / G), 680, 85, 680, 110},
                                     {kGreen, "-5", 680, 407, 680, 453},
                                     {kGreen, "5", 680, 98, 680, 122},
                                     {kOrange, "-" + degrees, 680, 375, 680, 415},
                                     {kOrange, degrees, 680, 125, 680, 150},
                                     {kMagenta, "-100", 650, 420, 680, 455},
                                     {kMagenta, "100", 650, 85, 680, 120},
                                     {kBlue, FormatText("-%.0f", 500 / G), 10, 420, 0, 465},
                                     {kBlue, FormatText("%.0f", 500 / G), 10, 85, 0, 110},
                                     {kCyan, FormatText("-%.0f", 100 / G), 10, 407, 0, 465},
                                     {kCyan, FormatText("%.0f", 100 / G), 10, 98, 0, 120},
                                     {kBlack, FormatText("-%.0f", 25 / G), 40, 420, 30, 465},
                                     {kBlack, FormatText("%.0f", 25 / G), 40, 85, 30, 110},
                                 },
                                 m_rgbText);
}

void CKestroView::DrawCurveTraces(ICanvas& dc) {
    const double H = g_ParaDoc.m_fCurveTimeScale;
    const double G = g_ParaDoc.m_fCurveGain;
    const int offset = g_ParaDoc.m_nCurveOffset;
    // The sample under each pixel column is the same for every trace; a
    // column whose sample lies outside the history ends the traces there.
    std::vector<int> samples;
    samples.reserve(kPlotWidth);
    for (int i = 0; i < kPlotWidth; ++i) {
        const double n = i * H * 20 / 64 + 0.5 + offset;
        if (!(n >= 0 && n < kHistoryLength))
            break;
        samples.push_back(static_cast<int>(n));
    }

    if (samples.empty())
        return;
    std::vector<Point> points;
    points.reserve(samples.size() + 1);
    CanvasClip clip(dc, kPlotArea);
    for (const RecorderTrace& trace : kTraces) {
        if (!g_ParaDoc.m_abShowCurve[trace.flag])
            continue;
        const auto& history = m_ctrl.m_anHistory[trace.channel];
        points.assign(1, Point{kPlotLeft, trace.startY});
        trace.heights(history, samples, G, m_ctrl.m_nVoltage, points);
        dc.Polyline(points, trace.pen);
    }
}
