#pragma once
// Runs the real program against the controller simulator: a scratch
// directory whose kestro.ini puts COM1 on the simulator's pseudo-terminal,
// an empty profile, the program's output captured.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/tempdir.h"

// Polls a condition until it holds or the time is up.
template <typename Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string HexText(const std::vector<uint8_t>& bytes);

class ProgramRun {
  public:
    // artifacts: where the window pictures and the program's stderr go.
    ProgramRun(std::string program, std::filesystem::path artifacts);
    ~ProgramRun();  // kills a program still running
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Writes kestro.ini with COM1 at the device and starts the program,
    // which saves its first window picture to artifacts/picture.
    bool Start(const std::string& comDevice, const std::string& picture);
    // The program printed this line on stdout.
    bool Printed(const std::string& line) const;
    // Everything the program printed on stdout so far.
    std::string Output() const;
    // Still running (false once it has ended; the exit status is kept).
    bool Running();
    // Asks the program for a picture of its window now (see wx/testhooks.h);
    // waits for it.
    bool SavePicture(std::chrono::milliseconds timeout);
    // Runs a command of the window as a click on its control would (see
    // wx/testhooks.h); waits until it has run. False also when nothing binds it.
    bool RunCommand(int id, std::chrono::milliseconds timeout);
    // The picture SavePicture() writes.
    std::filesystem::path PicturePath() const { return m_picture; }
    // More lines for the [Parameters] section of the kestro.ini that Start()
    // writes ("key=value", each ending in "\r\n").
    void SetExtraSettings(std::string lines) { m_extraSettings = std::move(lines); }
    // Sends SIGTERM and waits for the exit; true on a clean exit: code 0,
    // and not one CRITICAL from the toolkit on stderr over the whole run
    // (each is a fault of the program's, however harmless it looks).
    bool Close(std::chrono::milliseconds timeout);
    // The same, closing the program as a desktop closes all its windows: a
    // close request to every X window of the process (see closerequests.h).
    bool CloseEveryWindow(std::chrono::milliseconds timeout);
    pid_t Pid() const { return m_pid; }
    int Status() const { return m_status; }
    // The program's stderr, for a failure report.
    std::string ErrorOutput() const;
    // The lines of stderr in which GTK or GLib report a CRITICAL.
    std::string ToolkitCriticals() const;
    // CPU time the process has used so far, user and system, in seconds.
    double CpuSeconds() const;

  private:
    // Waits for the exit; true on a clean one (as Close() says).
    bool AwaitCleanExit(std::chrono::milliseconds timeout);
    std::string m_program;
    std::filesystem::path m_artifacts;
    TempDir m_scratch;
    pid_t m_pid = -1;
    int m_status = 0;
    int m_picturesSaved = 0;
    int m_commandsRun = 0;
    std::filesystem::path m_picture;
    std::string m_extraSettings;
};

class ControllerSimulator;

// Starts the program on the simulator's line and waits until its window is
// up and the start-up's first request has reached the line. Returns an empty
// text, or why not.
std::string StartAndAwaitFirstRequest(ProgramRun& run, const ControllerSimulator& sim,
                                      const std::string& picture);

// Prints the failure and the program's stderr; returns the exit code 1.
int ReportFailure(const std::string& why, const ProgramRun& run);
