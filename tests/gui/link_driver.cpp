// Runs the real program against the controller simulator and checks what
// reaches the controller's end of the line: the request for data after the
// start-up, and the stop command when the window is asked to close, then a
// clean exit.
//
// usage: kestro_link_driver <kestro binary> <artifact directory>
// Without a display of its own it restarts itself under xvfb-run.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/controllersim.h"
#include "support/hexbytes.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Generous: a busy CI machine may take long to start a GUI program.
constexpr auto kStartPatience = 90s;
constexpr auto kClosePatience = 60s;

const std::vector<uint8_t> kRequestAll = HexBytes("AA 13 EC 07 01 F1 A2 5D");
const std::vector<uint8_t> kStopCommand = HexBytes("AA 13 EC 08 01 A3 55 AA");

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char b[4];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02X ", v);
        out += b;
    }
    return out;
}

int Fail(const std::string& why, const fs::path& artifacts) {
    std::fprintf(stderr, "FAIL: %s\n", why.c_str());
    std::ifstream err(artifacts / "stderr.txt");
    std::string line;
    while (std::getline(err, line)) std::fprintf(stderr, "  program: %s\n", line.c_str());
    return 1;
}

bool Contains(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

// Polls a condition until it holds or the time is up.
template <typename Pred>
bool WaitFor(Pred pred, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

bool FileHasLine(const fs::path& file, const std::string& wanted) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line == wanted)
            return true;
    return false;
}

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "kestro-gui-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

  private:
    fs::path m_path;
};

pid_t StartProgram(const std::string& program, const fs::path& dir, const fs::path& artifacts) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // Child: the program runs in the scratch directory with an empty profile.
    if (::chdir(dir.c_str()) != 0)
        ::_exit(127);
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("KESTRO_TEST_SCREENSHOT", (artifacts / "link-window.png").c_str(), 1);
    const int out = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open((artifacts / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0)
        ::_exit(127);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

// Waits for the child to end; false if it is still running when the time is up.
bool WaitExit(pid_t pid, int& status, std::chrono::seconds timeout) {
    return WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, timeout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <kestro binary> <artifact directory>\n", argv[0]);
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        ::execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", argv[0], argv[1],
                 argv[2], static_cast<char*>(nullptr));
        std::perror("xvfb-run");
        return 1;
    }
    const std::string program = fs::absolute(argv[1]).string();
    const fs::path artifacts = fs::absolute(argv[2]);
    fs::create_directories(artifacts);

    ControllerSimulator sim;
    if (!sim.IsOpen())
        return Fail("no pseudo-terminal for the simulator", artifacts);
    ScratchDir scratch;
    if (scratch.Path().empty())
        return Fail("no scratch directory", artifacts);
    {
        std::ofstream ini(scratch.Path() / "kestro.ini", std::ios::binary);
        ini << "[Parameters]\r\nComPort=1\r\nBaudRate=19200\r\n"
            << "[Ports]\r\nCOM1=" << sim.SlavePath() << "\r\n";
    }

    const pid_t pid = StartProgram(program, scratch.Path(), artifacts);
    if (pid < 0)
        return Fail("cannot start " + program, artifacts);
    int status = 0;
    const auto stopProgram = [&] {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    };

    // The window comes up and the start-up asks the controller for data.
    const bool ready = WaitFor(
        [&] {
            return FileHasLine(scratch.Path() / "out.txt", "ready") &&
                   sim.Received().size() >= kRequestAll.size();
        },
        kStartPatience);
    if (::waitpid(pid, &status, WNOHANG) == pid)
        return Fail("the program ended before its window came up", artifacts);
    if (!ready) {
        stopProgram();
        return Fail(
            "no window or no request within the start-up time; line: " + Hex(sim.Received()),
            artifacts);
    }
    const std::vector<uint8_t> opening = sim.Received();
    const std::vector<uint8_t> first(opening.begin(), opening.begin() + kRequestAll.size());
    if (first != kRequestAll) {
        stopProgram();
        return Fail("first bytes on the line are " + Hex(first) + ", expected " + Hex(kRequestAll),
                    artifacts);
    }

    // A close request: the stop command reaches the line and the program exits cleanly.
    const size_t before = sim.Received().size();
    ::kill(pid, SIGTERM);
    const bool exited = WaitExit(pid, status, kClosePatience);
    if (!exited) {
        stopProgram();
        return Fail("the program did not exit after the close request", artifacts);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Fail("the program exited with status " + std::to_string(status), artifacts);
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
        return Fail("no stop command after the close request; line after it: " + Hex(afterClose),
                    artifacts);
    std::printf("ok: request %s, stop %s, clean exit\n", Hex(kRequestAll).c_str(),
                Hex(kStopCommand).c_str());
    return 0;
}
