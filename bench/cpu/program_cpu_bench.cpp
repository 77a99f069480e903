// The program's CPU use while a controller streams newer-dialect frames at
// the full line rate (19200 baud: 1920 bytes/s) and the dashboard shows them.
// Measured from the process's own CPU time (/proc/<pid>/stat, user + system)
// over a window of wall-clock time. Budget: under 3% of one core.
//
// usage: kestro_cpu_bench <kestro binary> [seconds, at least 10; default 20] [moving] [recorder]
// "moving": the motor's speed, line current, throttle and voltage change on
// every frame, as on a running motor; otherwise the values stay steady.
// "recorder": the recorder page shows all 24 channels instead of the dashboard.
// Needs a display; without one it restarts itself under xvfb-run.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/commandids.h"
#include "sim/controllersim.h"
#include "support/livestream.h"
#include "support/programrunner.h"
#include "support/tempdir.h"

namespace {

using namespace std::chrono_literals;

constexpr int kLineBytesPerSecond = 1920;
constexpr double kBudgetPercent = 3.0;
constexpr int kMinimumSeconds = 10;

// Every recorder channel on, by its kestro.ini key, at 2 x 0.5 s per
// division: every sample has a column of its own and the 400 samples across
// the plot take the controller about 23 s, so the traces change on every
// live-status frame while the CPU is measured.
constexpr const char* kAllChannels =
    "curvegainx=2\r\n"
    "speedmark=1\r\naccmark=1\r\npowermark=1\r\ntemark=1\r\nlinecurrmark=1\r\n"
    "phasemark=1\r\nthrottlemark=1\r\ngearmark=1\r\nstopmark=1\r\nrollmark=1\r\n"
    "linevolmark=1\r\nworkstatusmark=1\r\nanglemark=1\r\nidmark=1\r\niqmark=1\r\n"
    "idoutmark=1\r\niqoutmark=1\r\nismark=1\r\nmodulatemark=1\r\nweakanglemark=1\r\n"
    "vdmark=1\r\nvqmark=1\r\nhallmark=1\r\nregmark=1\r\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: %s <kestro binary> [seconds] [moving] [recorder]\n", argv[0]);
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "no DISPLAY: restarting under xvfb-run\n");
        std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                   const_cast<char*>("-s"),
                                   const_cast<char*>("-screen 0 1280x1024x24")};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        ::execvp("xvfb-run", args.data());
        std::perror("xvfb-run");
        return 1;
    }
    const int seconds = argc >= 3 ? std::max(std::atoi(argv[2]), kMinimumSeconds) : 20;
    bool moving = false;
    bool recorder = false;
    for (int i = 3; i < argc; ++i) {
        moving = moving || std::string(argv[i]) == "moving";
        recorder = recorder || std::string(argv[i]) == "recorder";
    }

    TempDir artifacts;
    ControllerSimulator sim;
    ProgramRun run(argv[1], artifacts.Path());
    if (!sim.IsOpen())
        return ReportFailure("no pseudo-terminal for the simulator", run);
    // A minute of moving values before the stream repeats.
    sim.StartStreaming(moving ? MovingMotorStream(60 * kLineBytesPerSecond / 16)
                              : LiveBlockCycle(RunningMotorImage(RunningMotor{})),
                       kLineBytesPerSecond, true);
    if (recorder)
        run.SetExtraSettings(kAllChannels);
    if (!run.Start(sim.SlavePath(), "window.png"))
        return ReportFailure("cannot start the program", run);
    if (!WaitFor([&] { return run.Printed("ready"); }, 90s))
        return ReportFailure("the window did not come up", run);
    if (recorder && !run.RunCommand(ID_CURRCURVE, 30s))
        return ReportFailure("the recorder page did not come up", run);
    std::this_thread::sleep_for(3s);  // past the start-up's own work

    const size_t streamedBefore = sim.BytesStreamed();
    const double cpuBefore = run.CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpuAfter = run.CpuSeconds();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const size_t streamed = sim.BytesStreamed() - streamedBefore;
    if (cpuBefore < 0 || cpuAfter < 0)
        return ReportFailure("cannot read the program's CPU time", run);
    sim.StopStreaming();
    run.Close(60s);

    const double percent = 100.0 * (cpuAfter - cpuBefore) / wall;
    std::printf("%s values, %s: ", moving ? "moving" : "steady",
                recorder ? "recorder with 24 traces" : "dashboard");
    std::printf(
        "program CPU: %.2f%% of one core over %.1f s (%.2f s CPU), %.0f bytes/s streamed;"
        " budget %.1f%%: %s\n",
        percent, wall, cpuAfter - cpuBefore, streamed / wall, kBudgetPercent,
        percent < kBudgetPercent ? "within" : "OVER");
    return percent < kBudgetPercent ? 0 : 1;
}
