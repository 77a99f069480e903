// Runs the real program against the controller simulator and checks what
// reaches the controller's end of the line: the request for data after the
// start-up, and the stop command when the window is asked to close, then a
// clean exit.
//
// usage: kestro_link_driver <kestro binary> <artifact directory>
// Run it through with_display.sh, which gives it an Xvfb display when there is none.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/controllersim.h"
#include "support/hexbytes.h"
#include "support/programrunner.h"

namespace {

using namespace std::chrono_literals;

// Generous: a busy CI machine may take long to start a GUI program.
constexpr auto kClosePatience = 60s;

const std::vector<uint8_t> kRequestAll = HexBytes("AA 13 EC 07 01 F1 A2 5D");
const std::vector<uint8_t> kStopCommand = HexBytes("AA 13 EC 08 01 A3 55 AA");

bool Contains(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <kestro binary> <artifact directory>\n", argv[0]);
        return 2;
    }
    ControllerSimulator sim;
    ProgramRun run(argv[1], argv[2]);
    if (const std::string why = StartAndAwaitFirstRequest(run, sim, "link-window.png");
        !why.empty())
        return ReportFailure(why, run);
    const std::vector<uint8_t> opening = sim.Received();
    const std::vector<uint8_t> first(opening.begin(), opening.begin() + kRequestAll.size());
    if (first != kRequestAll)
        return ReportFailure(
            "first bytes on the line are " + HexText(first) + ", expected " + HexText(kRequestAll),
            run);

    // A close request: the stop command reaches the line and the program exits cleanly.
    const size_t before = sim.Received().size();
    if (!run.Close(kClosePatience))
        return ReportFailure(
            "no clean exit after the close request (status " + std::to_string(run.Status()) + ")",
            run);
    // The bytes left the program before it closed the port; the simulator's
    // reader may still be taking them in.
    std::vector<uint8_t> afterClose;
    const bool stopped = WaitFor(
        [&] {
            const std::vector<uint8_t> line = sim.Received();
            afterClose.assign(line.begin() + static_cast<long>(before), line.end());
            return Contains(afterClose, kStopCommand);
        },
        kClosePatience);
    if (!stopped)
        return ReportFailure(
            "no stop command after the close request; line after it: " + HexText(afterClose), run);
    std::printf("ok: request %s, stop %s, clean exit\n", HexText(kRequestAll).c_str(),
                HexText(kStopCommand).c_str());
    return 0;
}
