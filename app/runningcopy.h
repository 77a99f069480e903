#pragma once
// A file opened from the desktop while the program runs goes to the copy
// already running for the same user, whose document opens it as a dropped
// file. The running copy with a main window holds a lock and listens on a
// local socket, both in a folder of the user's home that only the user may
// enter; a copy started with a file hands the file's absolute path over and
// ends. A crashed copy leaves nothing that counts: the kernel lets go of its
// lock, and a socket nobody listens on is replaced.
//
// Threading: one small thread takes the connections and keeps the paths
// handed over; the user-interface thread takes them with TakeHanded().
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/stoppablewait.h"

// Where the running copy waits, under the user's home beside the profile.
struct RunningCopyPlace {
    std::string folder;  // only the user may enter it (0700)
    std::string lock;    // held while a copy with a main window runs
    std::string socket;  // readable by the user only (0600)
};
RunningCopyPlace RunningCopyPlaceIn(const std::string& home);

// The longest path taken over (a longer message is ignored).
constexpr size_t kMaxHandedPath = 4096;

// The path a message names, or nothing when the message is not one: empty,
// longer than kMaxHandedPath, holding a zero byte, or not absolute. It is a
// file to open and nothing else.
std::optional<std::string> HandedPath(std::string_view message);

enum class HandOverResult {
    Taken,          // the running copy took the path: this copy may end
    NoCopyRunning,  // nobody took it: this copy opens the file itself
};

// Hands an absolute path to the copy running for the user, within
// `patience` in all: while a copy holds the lock but does not listen yet (it
// is starting), tries again; a copy that has not taken the path by then
// drops it, and this copy opens the file itself.
HandOverResult HandToRunningCopy(const RunningCopyPlace& place, const std::string& path,
                                 std::chrono::milliseconds patience = std::chrono::seconds(5));

// How long the running copy gives one hand-over, from taking the connection
// to the new copy's confirmation: well under what the new copy waits, so a
// copy queued behind a slow one is still answered in time.
constexpr std::chrono::milliseconds kHandOverDeadline{1000};

// The running copy's side: the lock, the socket and the thread that takes
// the paths handed over, one after another.
class CRunningCopyServer {
  public:
    // Called on the server's thread when a path starts waiting for
    // TakeHanded(); it must only post to the user-interface thread.
    using WakeCallback = std::function<void()>;

    explicit CRunningCopyServer(std::chrono::milliseconds handOverDeadline = kHandOverDeadline)
        : m_handOverDeadline(handOverDeadline) {}
    ~CRunningCopyServer();
    CRunningCopyServer(const CRunningCopyServer&) = delete;
    CRunningCopyServer& operator=(const CRunningCopyServer&) = delete;

    void SetWakeCallback(WakeCallback wake) { m_wake = std::move(wake); }

    // Takes the lock and listens. False when another copy holds the lock
    // (that copy keeps taking the files) or the folder cannot be made safe;
    // the program then runs on without taking files.
    bool Start(const RunningCopyPlace& place);
    bool IsServing() const { return m_listenFd >= 0; }

    // User-interface thread: the paths handed over since the last call, in
    // the order they came.
    std::vector<std::string> TakeHanded();

  private:
    void ThreadProc();
    void Serve(int connection);

    const std::chrono::milliseconds m_handOverDeadline;
    RunningCopyPlace m_place;
    int m_lockFd = -1;
    int m_listenFd = -1;
    CStoppableWait m_stop;
    std::thread m_thread;
    WakeCallback m_wake;
    std::mutex m_handedMutex;
    std::vector<std::string> m_handed;
};
