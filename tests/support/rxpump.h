#pragma once
// Plays the user-interface thread for a serial port in tests: the port's
// receive thread wakes it, and the test thread drains the port's queue into
// `bytes` through DispatchReceived(), exactly as the program's event loop does.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "link/serialport.h"

class RxPump {
  public:
    explicit RxPump(CSerialPort& port) : m_port(port) {
        port.SetWakeCallback([this] {
            std::lock_guard lock(m_mutex);
            ++m_wakes;
            m_cond.notify_all();
        });
        port.SetRxHandler([this](uint8_t byte, int portNumber) {
            bytes.push_back(byte);
            ports.push_back(portNumber);
        });
    }

    // Dispatches whatever arrives until done() holds or the time is up.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            m_port.DispatchReceived();
            if (done())
                return true;
            std::unique_lock lock(m_mutex);
            const size_t seen = m_wakes;
            // The short wait only guards against a wake that came between the
            // dispatch above and this lock; every real hand-over wakes us.
            m_cond.wait_for(lock, std::chrono::milliseconds(50), [&] { return m_wakes != seen; });
            if (std::chrono::steady_clock::now() > deadline)
                return done();
        }
    }

    bool PumpBytes(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        return PumpUntil([&] { return bytes.size() >= count; }, timeout);
    }

    // Waits, without dispatching, until the receive thread has woken us more
    // than `seen` times (take `seen` from Wakes() before causing the traffic).
    bool WaitForWakeAfter(size_t seen,
                          std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        std::unique_lock lock(m_mutex);
        return m_cond.wait_for(lock, timeout, [&] { return m_wakes > seen; });
    }

    size_t Wakes() {
        std::lock_guard lock(m_mutex);
        return m_wakes;
    }

    std::vector<uint8_t> bytes;
    std::vector<int> ports;

  private:
    CSerialPort& m_port;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    size_t m_wakes = 0;
};
