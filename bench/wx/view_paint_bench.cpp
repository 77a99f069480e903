// One paint of the view at 1000 x 800 into the off-screen picture through the
// program's wx canvas, as the window does 25 times a second: the dashboard
// with live values, and the not-connected page. Budget: 4 ms each (median).
// Needs a display; without one the benchmarks skip with a message.
#include <benchmark/benchmark.h>
#include <wx/bitmap.h>

#include <cstdlib>

#include "app/dashimages.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "bench/wx/benchwx.h"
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

void PaintPage(benchmark::State& state, bool connected) {
    if (!StartWxForBenchmarks()) {
        state.SkipWithError("no DISPLAY: the paint needs a display (run under xvfb-run)");
        return;
    }
    CMainFrame frame;
    frame.m_bInitPending = 0;  // no link start-up in a benchmark
    frame.m_bCommOn = connected ? 1 : 0;
    CKestroView view(frame);
    view.m_pages.dashboard = [&view](ICanvas& dc) { view.DrawDashboard(dc); };
    SetRunningMotor(view);
    WxCanvasCache cache(&TheDashboardImages());
    const auto painter = [&view](ICanvas& dc) { view.OnDraw(dc); };
    for (auto _ : state) {
        // Each paint builds its picture afresh, as the window's paint does.
        wxBitmap picture(kPageWidth, kPageHeight);
        PaintOffScreen(picture, cache, painter);
        benchmark::DoNotOptimize(picture);
    }
}

void BM_PaintDashboard(benchmark::State& state) { PaintPage(state, true); }
void BM_PaintNotConnectedPage(benchmark::State& state) { PaintPage(state, false); }

BENCHMARK(BM_PaintDashboard)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintNotConnectedPage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
