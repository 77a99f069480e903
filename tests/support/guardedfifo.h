#pragma once
// A FIFO for tests of code that must never wait on one. Code that opens it as a file waits for
// a writer, and reading it waits for data: a fault there would hold the test run for good. Once
// the deadline has passed, a guard thread looks every 100 ms (as long as the FIFO lives) for a
// reader that has the FIFO open and, finding one, opens and closes the writing end, which lets
// the reader's open and reads end: the fault fails the test instead of freezing it.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class GuardedFifo {
  public:
    explicit GuardedFifo(std::string path,
                         std::chrono::milliseconds deadline = std::chrono::seconds(5));
    ~GuardedFifo();
    GuardedFifo(const GuardedFifo&) = delete;
    GuardedFifo& operator=(const GuardedFifo&) = delete;

    const std::string& Path() const { return m_path; }
    // The guard found a reader: something opened the FIFO and waited on it.
    bool WaitedOn() const;

  private:
    void Guard(std::chrono::milliseconds deadline);

    std::string m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    bool m_waitedOn = false;
    std::thread m_thread;
};
