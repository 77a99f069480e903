/*
 * Polls the caller's descriptor together with an eventfd, so a write from another thread ends the
 * wait. Both public waits run through Wait(), one of them without a deadline. Nothing here reads
 * the eventfd back, so after Stop() it stays readable and later waits end at once.
 */
#include "app/stoppablewait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

CStoppableWait::~CStoppableWait() {
    if (m_stopFd >= 0)
        ::close(m_stopFd);
}

bool CStoppableWait::Open() {
    if (m_stopFd < 0)
        m_stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return m_stopFd >= 0;
}

void CStoppableWait::Stop() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_stopFd, &one, sizeof one);
}

bool CStoppableWait::WaitReadable(int fd) const {
    return Wait(fd, std::nullopt) == Outcome::Ready;
}

CStoppableWait::Outcome CStoppableWait::WaitReadableUntil(
    int fd, std::chrono::steady_clock::time_point deadline) const {
    return Wait(fd, deadline);
}

CStoppableWait::Outcome CStoppableWait::Wait(
    int fd, std::optional<std::chrono::steady_clock::time_point> deadline) const {
    for (;;) {
        // Past the deadline, input already there still counts: what a peer
        // sent in time is not lost to the moment it was looked at.
        int timeoutMs = -1;
        if (deadline) {
            // Rounded up: 0.4 ms left gives 1, where 0 would make poll() return at once and the
            // loop spin until the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                *deadline - std::chrono::steady_clock::now());
            timeoutMs = static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
        }
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeoutMs);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return Outcome::Stopped;
        }
        // Checked first, so a stop wins over input that is ready too.
        if (fds[1].revents != 0)
            return Outcome::Stopped;
        if (fds[0].revents != 0)
            return Outcome::Ready;
        // A timeout cut to INT_MAX can run out before the deadline; the loop then waits again.
        if (ready == 0 && timeoutMs >= 0 && std::chrono::steady_clock::now() >= *deadline)
            return Outcome::TimedOut;
    }
}
