// Runs the real program against a simulator that streams a parameter set with
// its live blocks, and reads the ribbon back: the settings show in their
// controls in the program's own formats, the limit edits carry the labels
// the pole pairs give them, the product number shows with the list items its
// codes decode to, and the ribbon's own initial texts and spin ranges hold.
// Pictures of the "Paras" and "Limits" pages are kept.
//
// usage: kestro_ribbon_driver <kestro binary> <artifact directory>
// Run it through with_display.sh, which gives it an Xvfb display when there is none.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>

#include "app/commandids.h"
#include "sim/controllersim.h"
#include "support/livestream.h"
#include "support/programrunner.h"

namespace {

using namespace std::chrono_literals;

constexpr int kLineBytesPerSecond = 1920;

struct ControlState {
    std::string text;
    int item = -1;
    std::string label;
    std::string range;  // a spin's arrows, "min..max"
};

// The lines of one ribbon report, the last one the program printed.
std::map<int, ControlState> ReadRibbon(ProgramRun& run, const std::filesystem::path& artifacts,
                                       int page) {
    std::ofstream(artifacts / "window.png.command") << "ribbon\n";
    ::kill(run.Pid(), SIGUSR2);
    const std::string end = "page " + std::to_string(page);
    std::map<int, ControlState> controls;
    if (!WaitFor([&] { return run.Printed(end); }, 30s))
        return controls;
    std::istringstream out(run.Output());
    std::string line;
    while (std::getline(out, line)) {
        if (line.rfind("control ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(8));
        std::string id, text, item, label, range;
        std::getline(fields, id, '\t');
        std::getline(fields, text, '\t');
        std::getline(fields, item, '\t');
        std::getline(fields, label, '\t');
        std::getline(fields, range);
        controls[std::stoi(id)] = {text, std::stoi(item), label, range};
    }
    return controls;
}

const std::string kProductNumber = "AHHF-48R202401020003";

// The simulated controller: 20 pole pairs, a maximum speed of 15000 rpm,
// 72.0 V rated, throttle thresholds 1.10 V and 4.00 V, direction 1, Ki 12,
// and its product number in words 161 to 170, low byte first.
LiveWordImage ParameterSetImage() {
    LiveWordImage image = RunningMotorImage(RunningMotor{});
    image[20] = 20;
    image[21] = 15000;
    image[23] = 720;
    image[8] = 22 | (80 << 8);
    image[11] = 0x8000;
    for (size_t k = 0; k < kProductNumber.size() / 2; ++k)
        image[161 + k] =
            static_cast<uint16_t>(static_cast<uint8_t>(kProductNumber[2 * k]) |
                                  static_cast<uint8_t>(kProductNumber[2 * k + 1]) << 8);
    return image;
}

// One field of a control's report against what it should be: empty when they
// agree, else the fault ("<symbol> <what> <shown>, expected <wanted>; ").
template <typename Field>
std::string ExpectField(const std::map<int, ControlState>& ribbon, int id, const char* symbol,
                        const char* what, Field ControlState::*field, const Field& wanted) {
    const auto quoted = [](const Field& value) {
        if constexpr (std::is_same_v<Field, std::string>)
            return "\"" + value + "\"";
        else
            return std::to_string(value);
    };
    const auto it = ribbon.find(id);
    if (it == ribbon.end())
        return std::string(symbol) + " missing from the report; ";
    if (it->second.*field == wanted)
        return {};
    return std::string(symbol) + " " + what + " " + quoted(it->second.*field) + ", expected " +
           quoted(wanted) + "; ";
}

std::string Expect(const std::map<int, ControlState>& ribbon, int id, const char* symbol,
                   const std::string& text) {
    return ExpectField(ribbon, id, symbol, "shows", &ControlState::text, text);
}

std::string ExpectLabel(const std::map<int, ControlState>& ribbon, int id, const char* symbol,
                        const std::string& label) {
    return ExpectField(ribbon, id, symbol, "is labelled", &ControlState::label, label);
}

std::string ExpectItem(const std::map<int, ControlState>& ribbon, int id, const char* symbol,
                       int item) {
    return ExpectField(ribbon, id, symbol, "shows item", &ControlState::item, item);
}

std::string ExpectRange(const std::map<int, ControlState>& ribbon, int id, const char* symbol,
                        const std::string& range) {
    return ExpectField(ribbon, id, symbol, "spins over", &ControlState::range, range);
}

bool KeepPicture(ProgramRun& run, const std::filesystem::path& artifacts, const std::string& name) {
    std::this_thread::sleep_for(1s);  // the window system shows the new page
    if (!run.SavePicture(30s))
        return false;
    std::error_code error;
    std::filesystem::copy_file(artifacts / "window.png", artifacts / name,
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <kestro binary> <artifact directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path artifacts = argv[2];
    ControllerSimulator sim;
    ProgramRun run(argv[1], artifacts);
    sim.StartStreaming(LiveBlockCycle(ParameterSetImage()), kLineBytesPerSecond, true);
    if (const std::string why = StartAndAwaitFirstRequest(run, sim, "window.png"); !why.empty())
        return ReportFailure(why, run);
    // A full block cycle takes about half a second; give the refresh a few cycles after it.
    std::this_thread::sleep_for(2s);

    const std::map<int, ControlState> paras = ReadRibbon(run, artifacts, 1);
    if (paras.empty())
        return ReportFailure("no ribbon report for the Paras page", run);
    std::string faults;
    faults += Expect(paras, ID_EDIT_POLE_PAIRS, "PolePairs", "20");
    faults += Expect(paras, ID_EDIT_MAXRPM, "MaxSpeed", "3000");  // 15000 x 4 / 20
    faults += Expect(paras, ID_EDIT_VOLTAGE, "RatedVol", "72V");
    faults += Expect(paras, ID_EDIT_THROTTLE_LOW, "LowThrottle", "1.10V");
    faults += Expect(paras, ID_EDIT_THROTTLE_HIGH, "HighThrottle", "4.00V");
    faults += Expect(paras, ID_COMBO_RATATION, "MotorDir", "1");
    faults += ExpectLabel(paras, ID_EDIT_500RPM, "the 500 rpm limit edit", "100rpm");
    faults += ExpectLabel(paras, ID_EDIT_9000RPM, "the 9000 rpm limit edit", "1800rpm");
    // The product number and the items its codes decode to: "AHHF-" is the
    // Region list's "None", "48R" the Controller Type list's "48Z95".
    faults += Expect(paras, ID_EDIT_SERIALNUMBER, "Serialnumber", kProductNumber);
    faults += ExpectItem(paras, ID_COMBO_CITY2, "Region", 0);
    faults += Expect(paras, ID_COMBO_CITY2, "Region", "None");
    faults += ExpectItem(paras, ID_COMBO_PROV, "Controller Type", 83);
    faults += Expect(paras, ID_COMBO_PROV, "Controller Type", "48Z95");
    // The ribbon's own texts and spin ranges hold; the recorder's scales
    // come from the settings file, which holds none here.
    faults += Expect(paras, ID_SPIN_GAINX, "HOR", "1");
    faults += ExpectRange(paras, ID_SPIN_GAINX, "HOR", "1..23");
    faults += Expect(paras, ID_SPIN_GAINY, "VOL", "1");
    faults += ExpectRange(paras, ID_SPIN_GAINY, "VOL", "1..20");
    faults += Expect(paras, ID_SPIN_CURVEOFFSETX, "Offset", "45");
    faults += ExpectRange(paras, ID_SPIN_CURVEOFFSETX, "Offset", "0..45");
    faults += ExpectRange(paras, ID_SPIN_LD, "Ld", "16..50000");
    faults += ExpectRange(paras, ID_SPIN_LQ, "Lq", "16..999");
    if (!faults.empty())
        return ReportFailure(faults, run);
    if (!KeepPicture(run, artifacts, "ribbon-paras.png"))
        return ReportFailure("no picture of the Paras page", run);

    const std::map<int, ControlState> limits = ReadRibbon(run, artifacts, 2);
    if (limits.empty())
        return ReportFailure("no ribbon report for the Limits page", run);
    if (!KeepPicture(run, artifacts, "ribbon-limits.png"))
        return ReportFailure("no picture of the Limits page", run);

    sim.StopStreaming();
    if (!run.Close(60s))
        return ReportFailure("no clean exit after the close request", run);
    std::printf("ok: the ribbon shows the simulator's settings; pictures of two pages kept\n");
    return 0;
}
