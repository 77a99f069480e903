#pragma once
// A worker thread's wait for input on one descriptor that its owner can end
// from another thread. The listeners' threads block in poll() with no
// timeout, so closing their socket would not wake them; an eventfd written by
// Stop() does.
class CStoppableWait {
  public:
    CStoppableWait() = default;
    ~CStoppableWait();
    CStoppableWait(const CStoppableWait&) = delete;
    CStoppableWait& operator=(const CStoppableWait&) = delete;

    // False when the wake-up descriptor could not be made.
    bool Open();
    bool IsOpen() const { return m_stopFd >= 0; }

    // Any thread: every wait, now or later, returns false.
    void Stop();

    // Worker thread: true once `fd` has input; false when Stop() was called or
    // the wait itself failed, and the worker should end.
    bool WaitReadable(int fd) const;

  private:
    int m_stopFd = -1;
};
