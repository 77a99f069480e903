// A whole firmware update against the simulator's bootloader at 115200 baud,
// with the bootloader answering each frame no sooner than a real line at that
// speed would have carried it. The figure of merit is the update's time
// against the line's own bound: every byte both ways at 10 bits per byte.
//
// Run by hand: build/bench/kestro_update_bench
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/viewhost.h"
#include "sim/simbootloader.h"
#include "support/firmwarefiles.h"
#include "support/tempdir.h"
#include "support/updaterig.h"

namespace {

constexpr int kBaud = 115200;
constexpr size_t kReplyBytes = 16;

void BM_FirmwareUpdateAt115200(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    double bound = 0;
    double seconds = 0;
    bool success = false;
    for (auto _ : state) {
        TempDir dir;
        // The port reads in batches of one scheduler tick, as in the program.
        UpdateRig rig{std::chrono::milliseconds(kViewRefreshPeriodMs)};
        if (!rig.Ready()) {
            state.SkipWithError("no pseudo-terminal available");
            return;
        }
        SimBootloader::Options options;
        options.lineBaud = kBaud;
        std::string path;
        if (large) {
            options.packageSize = 2048;
            options.lastPackage = 124;
            options.reportPackageChecksums = true;
            path = dir.File("fw.bin");
            WriteBinaryFile(path, LargeRawImage(0x40000, 90));
        } else {
            path = dir.File("fw.hex");
            WriteTextFile(path, HexFromImage(SmallHexImage(277, 90), 0x1000, 0x10000));
        }
        SimBootloader boot(rig.sim, options);
        rig.Update(path, kBaud, std::chrono::seconds(120));

        seconds = rig.seconds;
        success = rig.dialog.shownState == "Upgrade Success";
        const size_t replies = boot.Accepted().size() + 1;  // one per frame and the status reply
        bound = static_cast<double>(rig.bytesSent + replies * kReplyBytes) * 10.0 / kBaud;
        state.SetIterationTime(seconds);
    }
    if (!success)
        state.SkipWithError("the update did not succeed");
    state.counters["bound_s"] = bound;
    state.counters["ratio"] = seconds / bound;
}
BENCHMARK(BM_FirmwareUpdateAt115200)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
