#include "link/serialport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "link/wipe.h"

namespace {

// Reads per wake-up before the thread looks at its wake descriptor again, so
// a device that never stops talking cannot keep a stop request waiting.
constexpr int kMaxReadsPerWake = 16;
constexpr size_t kReadChunk = 4096;

struct BaudSpeed {
    int baud;
    speed_t speed;
};

constexpr std::array<BaudSpeed, 11> kBauds{{
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
    {921600, B921600},
}};

std::optional<speed_t> BaudToSpeed(int baud) {
    for (const BaudSpeed& b : kBauds) {
        if (b.baud == baud)
            return b.speed;
    }
    return std::nullopt;
}

std::optional<tcflag_t> DataBitsFlag(int databits) {
    switch (databits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        case 8:
            return CS8;
        default:
            return std::nullopt;
    }
}

// The errors by which a read or write says the device itself is gone
// (adapter unplugged, pseudo-terminal peer closed).
// Blocks may carry a password: what leaves memory is overwritten first.
void WipeQueue(std::deque<std::vector<uint8_t>>& queue) {
    for (std::vector<uint8_t>& block : queue) WipeSecret(block);
    queue.clear();
}

bool MeansDeviceGone(int error) {
    return error == EIO || error == ENXIO || error == ENODEV || error == EPIPE || error == EBADF;
}

}  // namespace

PortOpenError DescribeOpenFailure(int systemError, const std::string& device) {
    PortOpenError e;
    e.systemError = systemError;
    e.device = device;
    switch (systemError) {
        case EACCES:
        case EPERM:
            e.kind = PortOpenFailure::PermissionDenied;
            e.reason = "Permission denied on " + device +
                       ". Add your user to the dialout group (sudo usermod -aG dialout $USER), "
                       "then log out and in again.";
            break;
        case EBUSY:
        case EWOULDBLOCK:
            e.kind = PortOpenFailure::Busy;
            e.reason = device + " is in use by another program.";
            break;
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            e.kind = PortOpenFailure::NoSuchDevice;
            e.reason = "No such device: " + device + ".";
            break;
        default:
            e.kind = PortOpenFailure::Other;
            e.reason = device + ": " + std::strerror(systemError) + ".";
            break;
    }
    return e;
}

CSerialPort::CSerialPort() : CSerialPort(CPortMap{}) {}

CSerialPort::CSerialPort(CPortMap portMap) : m_portMap(std::move(portMap)) {
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

CSerialPort::~CSerialPort() {
    CloseComPort();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool CSerialPort::OpenPort(int portnr, int baud, char parity, int databits, int stopbits,
                           size_t sendBufSize) {
    CloseComPort();
    m_lastOpenError = {};
    m_nPortNr = portnr;
    m_nSendBufSize = sendBufSize;
    m_bPortLost = false;
    m_devicePath = m_portMap.DevicePath(portnr);
    if (m_devicePath.empty()) {
        m_lastOpenError = DescribeOpenFailure(ENODEV, m_devicePath);
        m_lastOpenError.reason = "COM" + std::to_string(portnr) + " names no device.";
        return false;
    }

    std::lock_guard lock(m_csPort);
    // Non-blocking: the open must not wait for a carrier, and the receive
    // thread must never sit in a read or write that a close cannot interrupt.
    const int fd = ::open(m_devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_lastOpenError = DescribeOpenFailure(errno, m_devicePath);
        return false;
    }
    // Another program holding the device: the advisory lock is what
    // cooperating programs (and a second instance of this one) respect, and
    // TIOCEXCL makes the kernel refuse further opens of the tty itself.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_lastOpenError = DescribeOpenFailure(errno, m_devicePath);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    ::ioctl(m_fd, TIOCEXCL);

    if (!ConfigureLine(baud, parity, databits, stopbits))
        RecordCommError();
    ::tcflush(m_fd, TCIOFLUSH);
    ++m_session;
    return true;
}

bool CSerialPort::ConfigureLine(int baud, char parity, int databits, int stopbits) {
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0)
        return false;
    const std::optional<speed_t> speed = BaudToSpeed(baud);
    const std::optional<tcflag_t> size = DataBitsFlag(databits);
    if (!speed || !size || (stopbits != 1 && stopbits != 2))
        return false;

    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= *size | CREAD | CLOCAL;
    switch (parity) {
        case 'N':
        case 'n':
            break;
        case 'E':
        case 'e':
            tio.c_cflag |= PARENB;
            break;
        case 'O':
        case 'o':
            tio.c_cflag |= PARENB | PARODD;
            break;
        default:
            return false;
    }
    if (stopbits == 2)
        tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With O_NONBLOCK, VMIN 1 makes an empty queue read as EAGAIN, so a read
    // of 0 bytes can only mean the device hung up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, *speed) != 0 || ::cfsetospeed(&tio, *speed) != 0)
        return false;
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0)
        return false;

    // Powers many adapters and Bluetooth modules' level shifters. Devices
    // without modem lines (pseudo-terminals, some CDC-ACM firmware) refuse
    // the request; that is no fault of the line settings.
    int lines = TIOCM_RTS | TIOCM_DTR;
    if (::ioctl(m_fd, TIOCMBIS, &lines) != 0 && errno != ENOTTY && errno != EINVAL)
        return false;
    return true;
}

bool CSerialPort::StartCommThread() {
    if (m_fd < 0 || m_wakeFd < 0)
        return false;
    if (m_commThread.joinable())
        return true;
    m_bStop = false;
    uint64_t pending;
    while (::read(m_wakeFd, &pending, sizeof pending) > 0) {
    }
    WipeSecret(m_txCurrent);
    m_txOffset = 0;
    {
        std::lock_guard lock(m_txMutex);
        m_bTxBusy = false;
    }
    // Purged here rather than on the thread, so that nothing written to us
    // after this call returns can be thrown away by a late purge.
    {
        std::lock_guard lock(m_csPort);
        ::tcflush(m_fd, TCIFLUSH);
    }
    // Running from here on, not from when the new thread first gets the
    // processor: whoever opened the port may ask at once.
    m_bThreadRunning = 1;
    try {
        m_commThread = std::thread(&CSerialPort::PortThreadProc, this, m_session);
    } catch (const std::system_error&) {
        m_bThreadRunning = 0;
        return false;
    }
    return true;
}

void CSerialPort::SignalThread() {
    const uint64_t one = 1;
    // Fails only when the counter is saturated, which still wakes the thread.
    [[maybe_unused]] ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

void CSerialPort::StopThread() {
    if (!m_commThread.joinable())
        return;
    m_bStop = true;
    SignalThread();
    m_commThread.join();
}

void CSerialPort::CloseComPort() {
    StopThread();
    if (m_fd >= 0) {
        std::lock_guard lock(m_csPort);
        // Leave the tty openable for the next program; the lock goes with the close.
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
        ++m_session;
    }
    {
        std::lock_guard lock(m_rxMutex);
        m_rxQueue.clear();
    }
    {
        std::lock_guard lock(m_txMutex);
        WipeQueue(m_txQueue);
        m_bTxBusy = false;
        m_txIdle.notify_all();
    }
    WipeSecret(m_txCurrent);
    m_txOffset = 0;
}

bool CSerialPort::SendBlock(const uint8_t* data, size_t length) {
    if (m_fd < 0 || m_bPortLost || length > m_nSendBufSize)
        return false;
    if (length == 0)
        return true;
    {
        std::lock_guard lock(m_txMutex);
        m_txQueue.emplace_back(data, data + length);
    }
    SignalThread();
    m_nTxIdleTicks = 0;
    return true;
}

size_t CSerialPort::DispatchReceived() {
    // A handler that runs a nested event loop may land here again; the outer
    // call keeps the order by draining what arrived meanwhile itself.
    if (m_bDispatching) {
        m_bRedispatch = true;
        return 0;
    }
    m_bDispatching = true;
    size_t handed = 0;
    do {
        m_bRedispatch = false;
        std::vector<RxChunk> chunks;
        {
            std::lock_guard lock(m_rxMutex);
            chunks.swap(m_rxQueue);
        }
        for (const RxChunk& chunk : chunks) {
            for (uint8_t byte : chunk.bytes) {
                // Re-checked per byte: the handler may close or reopen the port.
                if (chunk.session != m_session || m_fd < 0)
                    break;
                if (m_rxHandler)
                    m_rxHandler(byte, m_nPortNr);
                ++handed;
            }
        }
    } while (m_bRedispatch);
    m_bDispatching = false;
    return handed;
}

void CSerialPort::RecordCommError() {
    g_nCommError = 1;
}

void CSerialPort::PortLost() {
    if (m_bPortLost.exchange(true))
        return;
    g_nCommError = 1;
    std::lock_guard lock(m_txMutex);
    WipeQueue(m_txQueue);
    m_txIdle.notify_all();
}

void CSerialPort::PortThreadProc(uint64_t session) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point readAgainAt{};  // input rests until then (receive batching)
    while (!m_bStop) {
        bool txWaiting = !m_txCurrent.empty();
        int timeoutMs = -1;
        bool readInput = true;
        if (const auto now = Clock::now(); now < readAgainAt) {
            readInput = false;
            timeoutMs = static_cast<int>(
                std::chrono::ceil<std::chrono::milliseconds>(readAgainAt - now).count());
        }
        pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_fd, 0, 0}};
        nfds_t count = 1;
        if (!m_bPortLost) {
            // A lost device is no longer polled: it would report its hang-up
            // for ever and keep this thread spinning.
            fds[1].events =
                static_cast<short>((readInput ? POLLIN : 0) | (txWaiting ? POLLOUT : 0));
            count = 2;
        }
        if (::poll(fds, count, timeoutMs) < 0) {
            if (errno == EINTR)
                continue;
            g_nCommError = 2;
            break;  // the scheduler closes the port on the error
        }
        if (fds[0].revents & POLLIN) {
            uint64_t pending;
            [[maybe_unused]] ssize_t n = ::read(m_wakeFd, &pending, sizeof pending);
        }
        if (m_bStop)
            break;
        if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
            bool gotBytes = false;
            if (!DrainReceived(session, gotBytes) ||
                (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) {
                PortLost();
            }
            if (gotBytes && m_rxBatch.count() > 0)
                readAgainAt = Clock::now() + m_rxBatch;
        }
        if (!m_bPortLost)
            SendPending(session);
    }
    m_bThreadRunning = 0;
}

bool CSerialPort::DrainReceived(uint64_t session, bool& gotBytes) {
    for (int i = 0; i < kMaxReadsPerWake && !m_bStop; ++i) {
        std::vector<uint8_t> bytes(kReadChunk);
        ssize_t n;
        {
            std::lock_guard lock(m_csPort);
            n = ::read(m_fd, bytes.data(), bytes.size());
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        if (n == 0)
            return false;  // hung up (see VMIN in ConfigureLine)
        gotBytes = true;
        bytes.resize(static_cast<size_t>(n));
        bool wasEmpty;
        {
            std::lock_guard lock(m_rxMutex);
            wasEmpty = m_rxQueue.empty();
            m_rxQueue.push_back({session, std::move(bytes)});
        }
        // One wake-up per batch: the owner drains everything queued when it runs.
        if (wasEmpty && m_wake)
            m_wake();
    }
    return true;
}

bool CSerialPort::SendPending(uint64_t session) {
    for (;;) {
        if (m_txCurrent.empty()) {
            {
                std::lock_guard lock(m_txMutex);
                if (m_txQueue.empty())
                    return true;
                m_txCurrent = std::move(m_txQueue.front());
                m_txQueue.pop_front();
                m_bTxBusy = true;
            }
            m_txOffset = 0;
            // Controller bytes not yet read are dropped before each block, as
            // the receiver expects; output already with the driver is kept.
            // While input rests between batches, what has arrived counts as
            // read: it would have been without the batching.
            if (m_rxBatch.count() > 0) {
                bool gotBytes = false;
                if (!DrainReceived(session, gotBytes)) {
                    FinishCurrentBlock();
                    PortLost();
                    return false;
                }
            }
            std::lock_guard lock(m_csPort);
            ::tcflush(m_fd, TCIFLUSH);
        }
        ssize_t n;
        {
            std::lock_guard lock(m_csPort);
            n = ::write(m_fd, m_txCurrent.data() + m_txOffset, m_txCurrent.size() - m_txOffset);
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return true;  // wait for POLLOUT
            const bool gone = MeansDeviceGone(errno);
            FinishCurrentBlock();
            if (gone) {
                PortLost();
                return false;
            }
            RecordCommError();
            continue;
        }
        m_txOffset += static_cast<size_t>(n);
        if (m_txOffset == m_txCurrent.size())
            FinishCurrentBlock();
    }
}

void CSerialPort::FinishCurrentBlock() {
    WipeSecret(m_txCurrent);
    m_txOffset = 0;
    std::lock_guard lock(m_txMutex);
    m_bTxBusy = false;
    m_txIdle.notify_all();
}

bool CSerialPort::FlushTransmit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (m_fd < 0 || !m_commThread.joinable())
        return false;
    {
        std::unique_lock lock(m_txMutex);
        const bool idle = m_txIdle.wait_until(lock, deadline, [&] {
            return (m_txQueue.empty() && !m_bTxBusy) || m_bPortLost.load();
        });
        if (!idle || m_bPortLost)
            return false;
    }
    // The thread has handed everything to the driver; wait for the driver to
    // put it on the line. Polled, because tcdrain() could wait for ever on a
    // device that has stopped taking bytes.
    for (;;) {
        int queued = 0;
        {
            std::lock_guard lock(m_csPort);
            if (::ioctl(m_fd, TIOCOUTQ, &queued) != 0)
                return true;  // the driver cannot tell; the bytes are with it
        }
        if (queued <= 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
