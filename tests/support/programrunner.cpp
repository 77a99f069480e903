/*
 * Forks and executes a program, then steers it with signals and follows it through its captured
 * output. Start() must come first: it sets the process id and the picture path that the later
 * calls use. SavePicture() and RunCommand() send a signal and poll stdout for a numbered reply,
 * while the closing calls wait for the exit and judge its status and stderr. Once the process has
 * been reaped, m_pid is -1 and further requests return false.
 */
#include "support/programrunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "sim/controllersim.h"
#include "support/closerequests.h"

namespace fs = std::filesystem;

// Each byte takes two digits and a blank, which with the terminating null fills b exactly. AA 06
// gives "AA 06 " with the last blank kept.
std::string HexText(const std::vector<uint8_t>& bytes) {
    std::string out;
    char b[4];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02X ", v);
        out += b;
    }
    return out;
}

// Paths are made absolute because the child changes to the scratch directory before it executes
// the program, where relative ones would point elsewhere.
ProgramRun::ProgramRun(std::string program, fs::path artifacts)
    : m_program(fs::absolute(program).string()), m_artifacts(fs::absolute(artifacts)) {
    fs::create_directories(m_artifacts);
}

ProgramRun::~ProgramRun() {
    // Waiting after the kill reaps the child, so no zombie outlives the object.
    if (m_pid > 0 && Running()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &m_status, 0);
    }
}

bool ProgramRun::Start(const std::string& comDevice, const std::string& picture) {
    {
        // The inner block closes the file before the fork, so the child finds it fully written.
        // Extra settings go in ahead of [Ports] to stay in the [Parameters] section.
        std::ofstream ini(m_scratch.Path() / "kestro.ini", std::ios::binary);
        ini << "[Parameters]\r\nComPort=1\r\nBaudRate=19200\r\n"
            << m_extraSettings << "[Ports]\r\nCOM1=" << comDevice << "\r\n";
    }
    const fs::path dir = m_scratch.Path();
    const fs::path shot = m_artifacts / picture;
    m_picture = shot;
    const fs::path err = m_artifacts / "stderr.txt";
    // The parent learns only whether the fork worked. A failed chdir, open or exec ends the child
    // with 127, which shows later as a program no longer running.
    m_pid = ::fork();
    if (m_pid != 0)
        return m_pid > 0;
    // Child: the program runs in the scratch directory with an empty profile.
    if (::chdir(dir.c_str()) != 0)
        ::_exit(127);
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("KESTRO_TEST_SCREENSHOT", shot.c_str(), 1);
    const int outFd = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Truncating drops the criticals of an earlier run, which would otherwise spoil this one's
    // clean exit.
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd < 0 || errFd < 0)
        ::_exit(127);
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    ::execl(m_program.c_str(), m_program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

std::string ProgramRun::Output() const {
    std::ifstream in(m_scratch.Path() / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ProgramRun::Printed(const std::string& wanted) const {
    std::ifstream in(m_scratch.Path() / "out.txt");
    std::string line;
    // The whole line must match, so "saved 1" is not found in "saved 10". A file not yet created
    // has no lines and gives false.
    while (std::getline(in, line))
        if (line == wanted)
            return true;
    return false;
}

bool ProgramRun::Running() {
    if (m_pid <= 0)
        return false;
    // WNOHANG returns 0 while the child lives. Once it is reaped the system may reuse its id, so
    // m_pid is cleared to keep later signals from reaching a stranger.
    if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

bool ProgramRun::SavePicture(std::chrono::milliseconds timeout) {
    // This check also guards kill(): after a reap m_pid is -1, and signalling -1 would reach every
    // process the user may signal.
    if (!Running())
        return false;
    // The running number keeps an older reply from passing for this one: the third request waits
    // for "saved 3". It has to stay in step with the program's own count.
    const std::string wanted = "saved " + std::to_string(++m_picturesSaved);
    ::kill(m_pid, SIGUSR1);
    return WaitFor([&] { return Printed(wanted); }, timeout);
}

bool ProgramRun::RunCommand(int id, std::chrono::milliseconds timeout) {
    if (!Running())
        return false;
    {
        // The file is closed before the signal goes out, so the program never reads half a
        // command.
        std::ofstream file(m_picture.string() + ".command", std::ios::trunc);
        file << id << "\n";
        if (!file)
            return false;
    }
    const std::string ran = "ran " + std::to_string(++m_commandsRun);
    ::kill(m_pid, SIGUSR2);
    return WaitFor([&] { return Printed(ran); }, timeout);
}

bool ProgramRun::Close(std::chrono::milliseconds timeout) {
    if (!Running())
        return false;
    ::kill(m_pid, SIGTERM);
    return AwaitCleanExit(timeout);
}

bool ProgramRun::CloseEveryWindow(std::chrono::milliseconds timeout) {
    // A result of zero or less gives up at once instead of waiting out the timeout.
    if (!Running() || AskEveryWindowToClose(m_pid) <= 0)
        return false;
    return AwaitCleanExit(timeout);
}

bool ProgramRun::AwaitCleanExit(std::chrono::milliseconds timeout) {
    const pid_t pid = m_pid;
    const bool ended = WaitFor([&] { return ::waitpid(pid, &m_status, WNOHANG) == pid; }, timeout);
    // After a timeout m_pid stays set, so the destructor can still kill the program.
    if (!ended)
        return false;
    m_pid = -1;
    // Death by a signal is not clean either. Stderr is read only now, after the exit, so criticals
    // printed during shutdown count too.
    return WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0 && ToolkitCriticals().empty();
}

std::string ProgramRun::ErrorOutput() const {
    std::ifstream in(m_artifacts / "stderr.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ProgramRun::ToolkitCriticals() const {
    std::istringstream err(ErrorOutput());
    std::string criticals;
    // "(kestro:123): Gtk-CRITICAL **: ...", "GLib-GObject-CRITICAL **: ..."
    for (std::string line; std::getline(err, line);)
        if (line.find("-CRITICAL **") != std::string::npos)
            criticals += line + "\n";
    return criticals;
}

double ProgramRun::CpuSeconds() const {
    // /proc/<pid>/stat: fields 14 and 15 (utime, stime) after the name in
    // parentheses, which may itself hold blanks.
    std::ifstream in("/proc/" + std::to_string(m_pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last parenthesis is the one that counts, as the name may contain some itself. With no
    // such process the text is empty and the result is -1.
    const size_t close = all.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Counting starts at 3 because the text after the name begins with the third field.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    // At 100 ticks a second, 150 user and 50 system ticks give 2.0.
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

int ReportFailure(const std::string& why, const ProgramRun& run) {
    std::fprintf(stderr, "FAIL: %s\n", why.c_str());
    const std::string criticals = run.ToolkitCriticals();
    if (!criticals.empty())
        std::fprintf(stderr, "the program printed toolkit criticals:\n%s", criticals.c_str());
    const std::string err = run.ErrorOutput();
    if (!err.empty())
        std::fprintf(stderr, "program's stderr:\n%s\n", err.c_str());
    return 1;
}

std::string StartAndAwaitFirstRequest(ProgramRun& run, const ControllerSimulator& sim,
                                      const std::string& picture) {
    // A busy CI machine can take long to bring up a display and a window.
    constexpr auto kStartPatience = std::chrono::seconds(90);
    constexpr size_t kRequestSize = 8;
    if (!sim.IsOpen())
        return "no pseudo-terminal for the simulator";
    if (!run.Start(sim.SlavePath(), picture))
        return "cannot start the program";
    const bool ready =
        WaitFor([&] { return run.Printed("ready") && sim.Received().size() >= kRequestSize; },
                kStartPatience);
    // Tested before ready, so a program that died is reported as ended and not as a slow start.
    if (!run.Running())
        return "the program ended before its window came up";
    if (!ready)
        return "no window or no request within the start-up time; line: " + HexText(sim.Received());
    return {};
}
