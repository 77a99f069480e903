#pragma once
// A worker thread's wait for input on one descriptor that its owner can end
// from another thread. The listeners' threads block in poll() with no
// timeout, so closing their socket would not wake them; an eventfd written by
// Stop() does.
#include <chrono>
#include <optional>

class CStoppableWait {
  public:
    CStoppableWait() = default;
    ~CStoppableWait();
    CStoppableWait(const CStoppableWait&) = delete;
    CStoppableWait& operator=(const CStoppableWait&) = delete;

    // False when the wake-up descriptor could not be made. A wait never
    // opened cannot be stopped: it waits for its descriptor alone.
    bool Open();
    bool IsOpen() const { return m_stopFd >= 0; }

    // Any thread: every wait, now or later, ends as stopped.
    void Stop();

    // Worker thread: true once `fd` has input; false when Stop() was called or
    // the wait itself failed, and the worker should end.
    bool WaitReadable(int fd) const;

    enum class Outcome {
        Ready,     // `fd` has input (or has reached its end)
        TimedOut,  // the deadline passed first
        Stopped,   // Stop() was called, or the wait failed: the worker should end
    };
    // Worker thread: the same wait, given up at `deadline`.
    Outcome WaitReadableUntil(int fd, std::chrono::steady_clock::time_point deadline) const;

  private:
    Outcome Wait(int fd, std::optional<std::chrono::steady_clock::time_point> deadline) const;

    int m_stopFd = -1;
};
