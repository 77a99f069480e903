// A whole firmware update against the simulator's bootloader at 115200 baud,
// with the bootloader answering each frame no sooner than a real line at that
// speed would have carried it. The figure of merit is the update's time
// against the line's own bound: every byte both ways at 10 bits per byte.
//
// Run by hand: build/bench/kestro_update_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/download.h"
#include "link/processstate.h"
#include "sim/controllersim.h"
#include "sim/simbootloader.h"
#include "sim/simportmap.h"
#include "support/firmwarefiles.h"
#include "support/tempdir.h"
#include "support/updatefakes.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kSimCom = 5;
constexpr int kBaud = 115200;
constexpr size_t kReplyBytes = 16;

struct UpdateRun {
    double seconds = 0;
    double boundSeconds = 0;
    bool success = false;
};

UpdateRun RunUpdate(bool large) {
    ResetProcessState();
    TempDir dir;
    ControllerSimulator sim;
    CMainFrame frame;
    CKestroView view{frame};
    UpdateUi ui;
    ScriptedDownloadDialog dialog;

    SimBootloader::Options options;
    options.lineBaud = kBaud;
    if (large) {
        options.packageSize = 2048;
        options.lastPackage = 124;
        options.reportPackageChecksums = true;
    }
    SimBootloader boot(sim, options);

    CSerialPort& port = frame.m_serialPort;
    port.SetPortMap(SimulatorOnlyPortMap(sim, kSimCom));
    port.SetRxHandler([&view](uint8_t byte, int number) { view.OnRxByte(byte, number); });
    frame.m_nPortNumber = kSimCom;
    port.OpenPort(kSimCom);
    port.StartCommThread();
    frame.m_bPortOpen = 1;
    frame.m_nPortBaud = kBaud;
    frame.m_pUi = &ui;
    frame.m_pDownloadDialog = &dialog;

    if (large) {
        ui.path = dir.File("fw.bin");
        WriteBinaryFile(ui.path, LargeRawImage(0x40000, 90));
    } else {
        ui.path = dir.File("fw.hex");
        WriteTextFile(ui.path, HexFromImage(SmallHexImage(277, 90), 0x1000, 0x10000));
    }

    UpdateRun run;
    size_t sentBefore = 0;
    dialog.whileOpen = [&](CDownload&) {
        sentBefore = sim.Received().size();
        const auto start = Clock::now();
        auto tick = start;
        // The frame timer's 10 ms period, as the program's timer keeps it.
        while (dialog.shownState != "Upgrade Success" && Clock::now() - start < 120s) {
            port.DispatchReceived();
            frame.OnTimer();
            tick += 10ms;
            std::this_thread::sleep_until(tick);
        }
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.success = dialog.shownState == "Upgrade Success";
    };
    view.m_commands.Run(ID_BUTTON_UPGRADE);
    port.CloseComPort();

    const size_t sent = sim.Received().size() - sentBefore;
    const size_t replies = boot.Accepted().size() + 1;  // one per package and the status reply
    run.boundSeconds = static_cast<double>(sent + replies * kReplyBytes) * 10.0 / kBaud;
    return run;
}

void BM_FirmwareUpdateAt115200(benchmark::State& state) {
    const bool large = state.range(0) != 0;
    UpdateRun run;
    for (auto _ : state) {
        run = RunUpdate(large);
        state.SetIterationTime(run.seconds);
    }
    if (!run.success)
        state.SkipWithError("the update did not succeed");
    state.counters["bound_s"] = run.boundSeconds;
    state.counters["ratio"] = run.seconds / run.boundSeconds;
}
BENCHMARK(BM_FirmwareUpdateAt115200)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
