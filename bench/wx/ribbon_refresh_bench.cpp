// The ribbon refresh through the program's wx ribbon: one scheduler tick runs
// one refresh phase, five ticks a whole cycle. Reported per tick (median of
// the repetitions): when nothing changed, only the rows refreshed every cycle
// touch a control (budget 2 ms per tick); when every value changed, every
// control of the ribbon is written once per cycle.
#include <benchmark/benchmark.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <memory>

#include "app/applook.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "app/settingrow.h"
#include "bench/wx/benchwx.h"
#include "wx/mainwindow.h"

namespace {

constexpr int kTicksPerCycle = 5;

void RefreshTicks(benchmark::State& state, bool everyValueChanged) {
    if (!StartWxForBenchmarks()) {
        state.SkipWithError("no DISPLAY: the ribbon needs a display (run under xvfb-run)");
        return;
    }
    const wxString profilePath = wxFileName::CreateTempFileName("kestro-bench-profile");
    auto profile = std::make_unique<wxFileConfig>("", "", profilePath, "", wxCONFIG_USE_LOCAL_FILE);
    auto* window = new MainWindow(MainRibbon(), profile.get(), kAppLookDefault);
    {
        CMainFrame frame;
        CKestroView view(frame);
        frame.m_pView = &view;
        frame.m_bInitPending = 0;
        frame.m_pRibbon = &window->Ribbon();
        for (int i = 0; i < kTicksPerCycle; ++i) view.OnTimer(IDT_VIEW_REFRESH);  // the first cycle
        int round = 0;
        for (auto _ : state) {
            if (everyValueChanged) {
                // Every setting the controller reports takes a new value.
                state.PauseTiming();
                ++round;
                for (const SettingRow& row : SettingRows())
                    if (row.value.IsSet())
                        row.value.Set(view.m_ctrl, (round & 1) ? 0x5A5A : 0x25A5);
                view.m_ctrl.m_nRpm += 1;
                view.m_ctrl.m_byCtrlCode = static_cast<char>('A' + (round & 1));
                state.ResumeTiming();
            }
            for (int i = 0; i < kTicksPerCycle; ++i) view.OnTimer(IDT_VIEW_REFRESH);
        }
        // Seconds per tick (the time shown is per cycle of five ticks).
        state.counters["PerTick"] =
            benchmark::Counter(kTicksPerCycle, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
    }
    window->Destroy();
    profile.reset();
    wxRemoveFile(profilePath);
}

void BM_RibbonRefreshNothingChanged(benchmark::State& state) {
    RefreshTicks(state, false);
}
void BM_RibbonRefreshEveryValueChanged(benchmark::State& state) {
    RefreshTicks(state, true);
}

BENCHMARK(BM_RibbonRefreshNothingChanged)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RibbonRefreshEveryValueChanged)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
