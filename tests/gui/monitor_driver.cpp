// Runs the real program against the controller simulator and checks the live
// monitor's traffic on the line and its dashboard:
//   silent     the controller answers nothing: a watchdog frame about every
//              440 ms, alternating the request for data and eight poll bytes;
//   streaming  the controller streams its live blocks: no watchdog, only the
//              keep-alive request about once a second; a picture of the
//              dashboard with the streamed values is kept;
//   pages      the controller streams while each View button is pressed in
//              turn: each asks the controller for its data, and a picture of
//              each page with the streamed values is kept (page-<name>.png);
//              "Gather" brings a capture, and the scope page shows it where
//              its scaling puts it (page-captured-scope.png);
//   older-scope  the same capture from a controller of the older dialect,
//              asked for with the older dialect's request.
// In every mode but silent the window is closed while the controller still
// streams, as a technician closes it: the exit must be clean, without one
// CRITICAL from the toolkit. The streaming mode closes it as a desktop closes
// all of a program's windows (a close request to each, hidden ones too), the
// others with a terminate request.
// Counts are taken over a window of seconds and allowed from half to twice
// the expected figure: a busy machine stretches the ticks.
//
// usage: kestro_monitor_driver silent|streaming|pages|older-scope <kestro binary> <artifact
// directory> Run it through with_display.sh, which gives it an Xvfb display when there is none.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "gui/scopepicture.h"
#include "link/linkframe.h"
#include "sim/controllersim.h"
#include "sim/scopecapture.h"
#include "support/hexbytes.h"
#include "support/livestream.h"
#include "support/programrunner.h"
#include "support/recordingsink.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kClosePatience = 60s;
constexpr int kLineBytesPerSecond = 1920;  // 19200 baud, 8N1
constexpr double kTickSeconds = 0.040;

const std::vector<uint8_t> kRequestAll = HexBytes("AA 13 EC 07 01 F1 A2 5D");
const std::vector<uint8_t> kPollBytes = HexBytes("F0 F0 F0 F0 F0 F0 F0 F0");
// "Gather" in the older dialect with the first item of each capture list and
// step 1, as the link start-up leaves them.
const std::vector<uint8_t> kOlderGather = HexBytes("AA 07 F8 01 C0 01 6B 94");

bool Within(double count, double expected) {
    return count >= expected * 0.5 && count <= expected * 2.0;
}

// What the program sent after `from`, over `seconds`, cut into frames.
std::vector<std::vector<uint8_t>> FramesOver(const ControllerSimulator& sim, double seconds,
                                             size_t& from) {
    from = sim.Received().size();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const std::vector<uint8_t> all = sim.Received();
    const std::vector<uint8_t> part(all.begin() + static_cast<long>(from), all.end());
    return ControllerSimulator::SplitCommandFrames(part);
}

// Eight 0xF0 bytes go out as one write; a run of several may come out of the
// splitter as one block.
int PollGroups(const std::vector<uint8_t>& block) {
    for (uint8_t b : block)
        if (b != 0xF0)
            return -1;
    return block.size() % kPollBytes.size() == 0 ? static_cast<int>(block.size() / 8) : -1;
}

int Silent(ProgramRun& run, ControllerSimulator& sim) {
    // Eleven ticks of 40 ms from one watchdog frame to the next.
    const double period = 11 * kTickSeconds;
    const double window = 10.0;
    size_t from = 0;
    const auto frames = FramesOver(sim, window, from);
    std::vector<char> kinds;  // 'R' request, 'P' poll bytes
    for (const auto& f : frames) {
        if (f == kRequestAll) {
            kinds.push_back('R');
        } else if (const int polls = PollGroups(f); polls > 0) {
            kinds.insert(kinds.end(), static_cast<size_t>(polls), 'P');
        } else {
            return ReportFailure("unexpected bytes from a silent link: " + HexText(f), run);
        }
    }
    const std::string sequence(kinds.begin(), kinds.end());
    const double expected = window / period;
    if (!Within(static_cast<double>(kinds.size()), expected))
        return ReportFailure("watchdog frames in " + std::to_string(window) +
                                 " s: " + std::to_string(kinds.size()) + " (" + sequence +
                                 "), expected about " + std::to_string(expected),
                             run);
    for (size_t i = 1; i < kinds.size(); ++i)
        if (kinds[i] == kinds[i - 1])
            return ReportFailure("watchdog frames do not alternate: " + sequence, run);
    std::printf("ok: %zu watchdog frames in %.0f s, alternating: %s\n", kinds.size(), window,
                sequence.c_str());
    return 0;
}

int Streaming(ProgramRun& run, ControllerSimulator& sim) {
    // Only the keep-alive speaks: twenty counted ticks (four of every five)
    // without a send, then the request on the next counting tick.
    const double expectedPeriod = 21 * 5.0 / 4.0 * kTickSeconds;  // about 1.05 s
    const double window = 12.0;
    size_t from = 0;
    const auto frames = FramesOver(sim, window, from);
    size_t requests = 0;
    for (const auto& f : frames) {
        if (f != kRequestAll)
            return ReportFailure(
                "a streaming link carried more than keep-alive requests: " + HexText(f), run);
        ++requests;
    }
    const double expected = window / expectedPeriod;
    if (!Within(static_cast<double>(requests), expected))
        return ReportFailure("keep-alive requests in " + std::to_string(window) +
                                 " s: " + std::to_string(requests) + ", expected about " +
                                 std::to_string(expected),
                             run);
    if (!run.SavePicture(30s))
        return ReportFailure("no picture of the dashboard on request", run);
    std::printf("ok: %zu keep-alive requests in %.0f s and nothing else; dashboard picture kept\n",
                requests, window);
    return 0;
}

// What a link frame sends, as the controller receives it.
template <typename Send>
std::vector<uint8_t> FrameOf(Send send) {
    CLinkFrame link;
    RecordingSink sink;
    link.SetTxSink(&sink);
    send(link);
    return sink.blocks.empty() ? std::vector<uint8_t>{} : sink.blocks.front();
}

// Recorder channels drawn in the pictures: speed, power, line and phase
// current, throttle and line voltage.
constexpr const char* kShownChannels =
    "speedmark=1\r\npowermark=1\r\nlinecurrmark=1\r\nphasemark=1\r\n"
    "throttlemark=1\r\nlinevolmark=1\r\n";

// Keeps a copy of the last picture as page-<name>.png.
bool KeepPicture(const ProgramRun& run, const std::string& name, std::string& why) {
    const std::filesystem::path kept = run.PicturePath().parent_path() / ("page-" + name + ".png");
    std::error_code ec;
    std::filesystem::copy_file(run.PicturePath(), kept,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        why = "cannot keep " + kept.string() + ": " + ec.message();
    return !ec;
}

// Runs a button and checks that it sent `frame` to the controller.
std::string PressAndExpect(ProgramRun& run, ControllerSimulator& sim, const char* name, int id,
                           const std::vector<uint8_t>& frame) {
    const size_t from = sim.Received().size();
    if (!run.RunCommand(id, 30s))
        return std::string("the ") + name + " button did not run";
    const bool sent = WaitFor(
        [&] {
            const std::vector<uint8_t> all = sim.Received();
            const auto frames = ControllerSimulator::SplitCommandFrames(
                std::vector<uint8_t>(all.begin() + static_cast<long>(from), all.end()));
            return std::find(frames.begin(), frames.end(), frame) != frames.end();
        },
        5s);
    return sent ? std::string()
                : std::string("the ") + name + " button did not send " + HexText(frame);
}

// With the scope page on show: the picture shows the capture's traces where
// the page's scaling puts them. The port drops input it has not read when it
// sends, so a capture the program was reading just then is asked for again
// (at most twice) with `gather`.
int CheckCapturedScope(ProgramRun& run, ControllerSimulator& sim,
                       const ScopeCaptureResponder& responder, const ScopeCapture& capture,
                       const std::vector<uint8_t>& gather) {
    constexpr int kAttempts = 3;
    std::string why;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (attempt > 1) {
            const int answered = responder.Answered();
            if (const std::string failed =
                    PressAndExpect(run, sim, "Gather", IDC_GET_CURVE, gather);
                !failed.empty())
                return ReportFailure(failed, run);
            if (!WaitFor([&] { return responder.Answered() > answered; }, 30s))
                return ReportFailure("the simulator did not answer the capture request", run);
            std::this_thread::sleep_for(1s);
        }
        if (!run.SavePicture(30s))
            return ReportFailure("no picture of the scope page with the capture", run);
        if (!KeepPicture(run, "captured-scope", why))
            return ReportFailure(why, run);
        why = CheckScopeTraces(ReadPicture(run.PicturePath().string()), capture);
        if (why.empty()) {
            std::printf(
                "ok: the scope page shows the capture's six traces on their pixels "
                "(attempt %d), picture kept\n",
                attempt);
            return 0;
        }
        std::printf("capture attempt %d: %s\n", attempt, why.c_str());
    }
    return ReportFailure("the scope page does not show the capture: " + why, run);
}

int Pages(ProgramRun& run, ControllerSimulator& sim) {
    const ScopeCapture capture = BandedTriangleCapture();
    ScopeCaptureResponder responder(sim, capture);
    const auto stopHistory = FrameOf([](CLinkFrame& l) { l.SendStopCommand(2); });
    const auto gather = FrameOf([](CLinkFrame& l) { l.SendActionCommand(6); });
    const struct {
        const char* name;
        int id;
        std::vector<uint8_t> frame;  // what the button asks the controller for
    } pages[] = {
        {"recorder", ID_CURRCURVE, stopHistory},
        {"status", ID_BUTTON_DYNCURVE, kRequestAll},
        {"scope", ID_BUTTON_GATHERCURVE, kRequestAll},
        {"acceleration", ID_BUTTON_GATHERCURVE, kRequestAll},
        {"gather", IDC_GET_CURVE, gather},
        {"testing", ID_BUTTON_TESTCURVE, kRequestAll},
        {"dashboard", ID_SPEEDCURVE, kRequestAll},
    };
    for (const auto& page : pages) {
        const size_t from = sim.Received().size();
        if (!run.RunCommand(page.id, 30s))
            return ReportFailure(std::string("the ") + page.name + " button did not run", run);
        if (page.id == IDC_GET_CURVE && !WaitFor([&] { return responder.Answered() > 0; }, 30s))
            return ReportFailure("the simulator did not answer the capture request", run);
        // A few scheduler ticks: the page fills with what streams in.
        std::this_thread::sleep_for(1s);
        const std::vector<uint8_t> all = sim.Received();
        const auto frames = ControllerSimulator::SplitCommandFrames(
            std::vector<uint8_t>(all.begin() + static_cast<long>(from), all.end()));
        if (std::find(frames.begin(), frames.end(), page.frame) == frames.end())
            return ReportFailure(
                std::string("the ") + page.name + " button did not send " + HexText(page.frame),
                run);
        if (!run.SavePicture(30s))
            return ReportFailure(std::string("no picture of the ") + page.name + " page", run);
        std::string why;
        if (!KeepPicture(run, page.name, why))
            return ReportFailure(why, run);
        std::printf("ok: %s page shown, %s sent, picture kept\n", page.name,
                    HexText(page.frame).c_str());
    }
    // The capture "Gather" brought, on the scope page (the acceleration
    // curves were on show).
    if (const std::string why =
            PressAndExpect(run, sim, "Acc_Curve", ID_BUTTON_GATHERCURVE, kRequestAll);
        !why.empty())
        return ReportFailure(why, run);
    std::this_thread::sleep_for(1s);
    return CheckCapturedScope(run, sim, responder, capture, gather);
}

// A controller of the older dialect: the scope page, then "Gather" with the
// older request, answered with the older dialect's capture.
int OlderScope(ProgramRun& run, ControllerSimulator& sim) {
    const ScopeCapture capture = BandedTriangleCapture();
    ScopeCaptureResponder responder(sim, capture);
    if (const std::string why =
            PressAndExpect(run, sim, "Acc_Curve", ID_BUTTON_GATHERCURVE, kRequestAll);
        !why.empty())
        return ReportFailure(why, run);
    if (const std::string why = PressAndExpect(run, sim, "Gather", IDC_GET_CURVE, kOlderGather);
        !why.empty())
        return ReportFailure(why, run);
    if (!WaitFor([&] { return responder.Answered() > 0; }, 30s))
        return ReportFailure("the simulator did not answer the older capture request", run);
    std::this_thread::sleep_for(1s);
    return CheckCapturedScope(run, sim, responder, capture, kOlderGather);
}

// What an older controller streams: live status, electrical and phase values.
std::vector<uint8_t> OlderLiveStream() {
    std::vector<uint8_t> stream;
    for (int type : {0, 1, 2}) {
        const auto frame = MakeLegacyFrame(type, {});
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s silent|streaming|pages|older-scope <kestro binary> <artifact "
                     "directory>\n",
                     argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    if (mode != "silent" && mode != "streaming" && mode != "pages" && mode != "older-scope") {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }

    ControllerSimulator sim;
    ProgramRun run(argv[2], argv[3]);
    if (mode == "pages")
        run.SetExtraSettings(kShownChannels);
    if (mode == "older-scope")
        sim.StartStreaming(OlderLiveStream(), kLineBytesPerSecond, true);
    else if (mode != "silent")
        sim.StartStreaming(LiveBlockCycle(RunningMotorImage(RunningMotor{})), kLineBytesPerSecond,
                           true);
    if (const std::string why = StartAndAwaitFirstRequest(run, sim, mode + "-dashboard.png");
        !why.empty())
        return ReportFailure(why, run);
    // Let the start-up's own request and the first refresh cycles pass.
    std::this_thread::sleep_for(2s);

    const int result = mode == "silent"      ? Silent(run, sim)
                       : mode == "streaming" ? Streaming(run, sim)
                       : mode == "pages"     ? Pages(run, sim)
                                             : OlderScope(run, sim);
    if (result != 0)
        return result;
    const size_t streamedBeforeClose = sim.BytesStreamed();
    const bool clean =
        mode == "streaming" ? run.CloseEveryWindow(kClosePatience) : run.Close(kClosePatience);
    if (!clean)
        return ReportFailure(
            "no clean exit after the close request (status " + std::to_string(run.Status()) + ")",
            run);
    if (mode != "silent" && sim.BytesStreamed() == streamedBeforeClose)
        return ReportFailure("the stream had stopped before the window closed", run);
    sim.StopStreaming();
    return 0;
}
