// One paint of the view at 1000 x 800 into the off-screen picture through the
// program's wx canvas, as the window does 25 times a second: the dashboard
// with live values, the not-connected page with its id-iq diagram, and the
// recorder, status table, scope, acceleration and test pages with full
// buffers. Budget (median): the recorder with all 24 traces 10 ms, every
// other page 4 ms.
// Also the recorder's paint on a scheduler tick that brought every channel one
// new sample and a new frame count, through the kept picture as the window
// paints it (BM_RecorderTickOneNewSample, with traces that move on the plot):
// what the program pays 25 times a second while the recorder shows, on top
// of the event loop's own work.
// Needs a display; without one the benchmarks skip with a message.
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/dashimages.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "bench/wx/benchwx.h"
#include "link/para.h"
#include "wx/retainedpaint.h"
#include "wx/viewwindow.h"

namespace {

constexpr int kPageWidth = 1000;
constexpr int kPageHeight = 800;

// A running motor, so every needle and readout has something to show.
void SetRunningMotor(CKestroView& view) {
    view.m_ctrl.m_nSpeed = 3000;
    view.m_ctrl.m_fPower = 2880;
    view.m_ctrl.m_nMotorTemp = 60;
    view.m_ctrl.m_nControllerTemp = 45;
    view.m_ctrl.m_fLineCurrent = 40;
    view.m_ctrl.m_fVoltage = 72;
    view.m_ctrl.m_nThrottle = 128;
    view.m_ctrl.m_dPhaseACurrentNeedle = view.m_ctrl.m_dPhaseACurrentText = 120;
    view.m_ctrl.m_dPhaseCCurrentNeedle = view.m_ctrl.m_dPhaseCCurrentText = 200;
    view.m_ctrl.m_nGear = 1;
    view.m_ctrl.m_nRunDir = 1;
    view.m_ctrl.m_bFault = 0;
    view.m_ctrl.m_nOdometer = 1234;
    view.m_ctrl.m_strStatus = "Syetem OK";
}

// Buffers full of signals that move across the whole scale, so every trace
// has a new height at every pixel.
void FillBuffers(CKestroView& view) {
    for (int ch = 0; ch < kHistoryChannels; ++ch)
        for (int i = 0; i < kHistoryLength; ++i)
            view.m_ctrl.m_anHistory[ch][i] =
                static_cast<int>(2000 * std::sin(i * 0.05 + ch) + 37 * (i % 7));
    for (int ch = 0; ch < kScopeChannels; ++ch)
        for (int i = 0; i < kScopeLength; ++i)
            view.m_ctrl.m_asScope[ch][i] =
                static_cast<int16_t>(1296 + 1200 * std::sin(i * 0.07 + ch) + 13 * (i % 5));
    view.m_ctrl.m_anStatus = {0x00C0, 0xF800, 0xE001, 0xF3F6, 0xFD7D, 0xFFFF, 0xFE8F};
    view.m_ctrl.m_nVoltage = 72;
    view.m_ctrl.m_strIdIn = "-12.5A";
    view.m_ctrl.m_strIqIn = "48.0A";
    view.m_ctrl.m_strVoltage = "72.0V";
    view.m_ctrl.m_strCurrent = "40.0A";
}

// The view on one page, every recorder channel shown at gain 1 with the
// given time scale and offset 0, a running motor's values; the document's
// settings go back as they were afterwards.
struct PageUnderTest {
    PageUnderTest(bool connected, int mode, double timeScale)
        : savedDoc(ShowEveryChannel(timeScale)), view(LinkFrame(frame, connected)) {
        view.InstallScreens();
        view.m_nViewMode = mode;
        SetRunningMotor(view);
    }
    ~PageUnderTest() { g_ParaDoc = savedDoc; }

    static CPara ShowEveryChannel(double timeScale) {
        const CPara saved = g_ParaDoc;
        g_ParaDoc.m_abShowCurve.fill(1);
        g_ParaDoc.m_fCurveGain = 1;
        g_ParaDoc.m_fCurveTimeScale = timeScale;
        g_ParaDoc.m_nCurveOffset = 0;
        return saved;
    }
    static CMainFrame& LinkFrame(CMainFrame& frame, bool connected) {
        frame.m_bInitPending = 0;  // no link start-up in a benchmark
        frame.m_bCommOn = connected ? 1 : 0;
        return frame;
    }

    const CPara savedDoc;  // set first: the settings change before the view exists
    CMainFrame frame;
    CKestroView view;
};

void PaintPage(benchmark::State& state, bool connected, int mode,
               const std::function<void(CKestroView&)>& setUp = {}) {
    if (!StartWxForBenchmarks()) {
        state.SkipWithError("no DISPLAY: the paint needs a display (run under xvfb-run)");
        return;
    }
    PageUnderTest page(connected, mode, 1);
    CKestroView& view = page.view;
    FillBuffers(view);
    if (setUp)
        setUp(view);
    WxCanvasCache cache(&TheDashboardImages());
    const auto painter = [&view](ICanvas& dc) { view.OnDraw(dc); };
    for (auto _ : state) {
        // Each paint builds its picture afresh, as the window's paint does.
        wxBitmap picture(kPageWidth, kPageHeight);
        PaintOffScreen(picture, cache, painter);
        benchmark::DoNotOptimize(picture);
    }
}

void BM_PaintDashboard(benchmark::State& state) {
    PaintPage(state, true, VIEWMODE_DASHBOARD);
}
void BM_PaintNotConnectedPage(benchmark::State& state) {
    PaintPage(state, false, VIEWMODE_DASHBOARD);
}
void BM_PaintRecorderAll24Traces(benchmark::State& state) {
    PaintPage(state, true, VIEWMODE_RECORDER);
}
void BM_PaintStatusTable(benchmark::State& state) {
    PaintPage(state, true, VIEWMODE_STATUS);
}
void BM_PaintScope(benchmark::State& state) {
    PaintPage(state, true, VIEWMODE_SCOPE, [](CKestroView& view) { view.m_bScopeMode = 1; });
}
void BM_PaintAccelerationCurves(benchmark::State& state) {
    PaintPage(state, true, VIEWMODE_SCOPE, [](CKestroView& view) { view.m_bScopeMode = 0; });
}
void BM_PaintTestPage(benchmark::State& state) {
    PaintPage(state, true, VIEWMODE_TEST);
}

// For each history channel, the swing of a sample that moves its trace about
// 100 pixels up and down at gain 1 (the channels' scales differ by four
// orders of magnitude), and the level it swings about: a running motor's
// traces, which stay on the plot.
struct ChannelSwing {
    int amplitude;
    int level;
};
constexpr ChannelSwing kChannelSwings[kHistoryChannels] = {
    {2500, 2500}, {2000, 0}, {3000, 0},  {16000, 0}, {1200, 0}, {3000, 0}, {150, 0},  {3, 0},
    {12, 0},      {3, 0},    {150, 720}, {3, 0},     {450, 0},  {450, 0},  {210, 0},  {210, 0},
    {4800, 0},    {4800, 0}, {4800, 0},  {4800, 0},  {4800, 0}, {60, 0},   {1700, 0}, {3, 5}};

// One scheduler tick of the recorder: every channel takes a new sample and
// the frame counter moves on, then the page is painted through the kept
// picture. The timed ticks are a function of their own, so that a profiler
// can count them apart from the ticks that let the page settle.
struct RecorderTick {
    CKestroView& view;
    RetainedPaint& retained;
    wxBitmap& picture;
    WxCanvasCache& cache;
    int position = 0;

    [[gnu::noinline]] std::vector<Rect> Run() { return Step(); }
    [[gnu::noinline]] void Settle(int ticks) {
        for (int i = 0; i < ticks; ++i) Step();
    }

    std::vector<Rect> Step() {
        for (int ch = 0; ch < kHistoryChannels; ++ch)
            view.m_ctrl.m_anHistory[ch][position] =
                kChannelSwings[ch].level +
                static_cast<int>(
                    std::lround(kChannelSwings[ch].amplitude * std::sin(position * 0.05 + ch)));
        position = (position + 1) % 600;
        ++view.m_ctrl.m_nRxFrameCount;
        return retained.Paint(picture, cache, [this](ICanvas& dc) { view.OnDraw(dc); });
    }
};

void BM_RecorderTickOneNewSample(benchmark::State& state) {
    if (!StartWxForBenchmarks()) {
        state.SkipWithError("no DISPLAY: the paint needs a display (run under xvfb-run)");
        return;
    }
    // One sample per pixel column, so the traces cross the plot in 640 ticks.
    PageUnderTest page(true, VIEWMODE_RECORDER, 3.2);
    for (int ch = 0; ch < kHistoryChannels; ++ch)
        page.view.m_ctrl.m_anHistory[ch].fill(kChannelSwings[ch].level);
    WxCanvasCache cache(&TheDashboardImages());
    RetainedPaint retained;
    wxBitmap picture(kPageWidth, kPageHeight);
    RecorderTick tick{page.view, retained, picture, cache};
    // The page settles first: its unchanging calls move into the kept base.
    tick.Settle(60);
    for (auto _ : state) benchmark::DoNotOptimize(tick.Run());
}

#define KESTRO_PAGE_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)

KESTRO_PAGE_BENCHMARK(BM_PaintDashboard);
KESTRO_PAGE_BENCHMARK(BM_PaintNotConnectedPage);
KESTRO_PAGE_BENCHMARK(BM_PaintRecorderAll24Traces);
KESTRO_PAGE_BENCHMARK(BM_PaintStatusTable);
KESTRO_PAGE_BENCHMARK(BM_PaintScope);
KESTRO_PAGE_BENCHMARK(BM_PaintAccelerationCurves);
KESTRO_PAGE_BENCHMARK(BM_PaintTestPage);
BENCHMARK(BM_RecorderTickOneNewSample)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
