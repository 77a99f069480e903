#include "support/guardedfifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

GuardedFifo::GuardedFifo(std::string path, std::chrono::milliseconds deadline)
    : m_path(std::move(path)) {
    if (::mkfifo(m_path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed: " + m_path);
    m_thread = std::thread([this, deadline] { Guard(deadline); });
}

GuardedFifo::~GuardedFifo() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_thread.join();
    ::unlink(m_path.c_str());
}

bool GuardedFifo::WaitedOn() const {
    const std::lock_guard lock(m_mutex);
    return m_waitedOn;
}

void GuardedFifo::Guard(std::chrono::milliseconds deadline) {
    std::unique_lock lock(m_mutex);
    if (m_stop.wait_for(lock, deadline, [this] { return m_stopping; }))
        return;
    do {
        // Opening the writing end without waiting succeeds only while a reader has the FIFO
        // open (or waits in its open): the writer lets that open return, and once closed again
        // the reader's read sees the end.
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_waitedOn = true;
            ::close(fd);
        }
    } while (!m_stop.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stopping; }));
}
