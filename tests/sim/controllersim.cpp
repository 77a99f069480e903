/*
 * Plays a serial device on the master end of a pseudo-terminal. The constructor opens the pair and
 * starts ReadLoop, which appends what the program writes to m_received under m_rxMutex, where
 * Received and WaitReceived find it. In the other direction Send and the streaming thread both
 * call WriteAll with m_writeMutex held, so their bytes meet only at slice boundaries. CloseEnd
 * ends both threads before it closes the master. SplitCommandFrames uses none of that state and
 * cuts a recorded stream into frames by their checksums.
 */
#include "sim/controllersim.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "link/framecrc.h"

namespace {

constexpr uint8_t kStart = 0xAA;
constexpr size_t kControllerFrameSize = 16;
constexpr int kPollMs = 20;  // how often the simulator's threads look at their stop flags

// Payload length of a CRC command frame from its length code; the code 0xFD
// stands for two lengths, which the checksum tells apart.
std::vector<size_t> PayloadLengths(uint8_t code) {
    // The codes without a case are the payload length plus 196: 0xC6 is 198, so 2 bytes; 0xFC is
    // 252, so 56 bytes.
    switch (code) {
        case 0xFF:
            return {384};
        case 0xFE:
            return {312};
        case 0xFD:
            return {30, 102};
        default:
            return {static_cast<size_t>((code + 256 - 196) % 256)};
    }
}

bool IsCrcFrameAt(const std::vector<uint8_t>& b, size_t at, size_t payload) {
    // Six bytes surround the payload: start, code, the address twice, and a CRC sent low byte
    // first. A 2-byte payload makes 8 bytes, with the CRC over the first 6. The size test comes
    // first, so the reads after it stay inside b.
    const size_t total = payload + 6;
    if (at + total > b.size() || b[at + 2] != b[at + 3])
        return false;
    const uint16_t crc = CalcFrameCrc(b.data() + at, payload + 4);
    return b[at + total - 2] == (crc & 0xFF) && b[at + total - 1] == (crc >> 8);
}

bool IsShortFrameAt(const std::vector<uint8_t>& b, size_t at) {
    if (at + 8 > b.size() || b[at + 2] != static_cast<uint8_t>(0xFF - b[at + 1]))
        return false;
    uint8_t sum = 0;
    // The sum wraps at 256: AA 13 EC 07 01 38 add up to 0x1E9, so the frame ends in E9 and its
    // complement 16.
    for (size_t i = 0; i < 6; ++i) sum = static_cast<uint8_t>(sum + b[at + i]);
    return b[at + 6] == sum && b[at + 7] == static_cast<uint8_t>(~sum);
}

}  // namespace

ControllerSimulator::ControllerSimulator() {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return;
    char* name = nullptr;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        (name = ::ptsname(m_master)) == nullptr) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    m_slavePath = name;
    m_slaveHold = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slaveHold >= 0) {
        // No echo, no line editing, no newline translation: a controller's
        // bytes must reach the program exactly as written.
        termios tio{};
        if (::tcgetattr(m_slaveHold, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_slaveHold, TCSANOW, &tio);
        }
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_reader = std::thread(&ControllerSimulator::ReadLoop, this);
}

ControllerSimulator::~ControllerSimulator() {
    CloseEnd();
    if (m_slaveHold >= 0)
        ::close(m_slaveHold);
}

// The caller holds m_writeMutex. A false return can leave the first part of the data already
// written.
bool ControllerSimulator::WriteAll(const uint8_t* data, size_t length,
                                   const std::atomic<bool>* stop, std::atomic<size_t>* written) {
    size_t done = 0;
    while (done < length) {
        if (m_master < 0 || (stop && *stop))
            return false;
        const ssize_t n = ::write(m_master, data + done, length - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            if (written)
                *written += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // The program is not reading fast enough: wait for room.
        pollfd p{m_master, POLLOUT, 0};
        ::poll(&p, 1, kPollMs);
    }
    return true;
}

bool ControllerSimulator::Send(const std::vector<uint8_t>& bytes, const std::atomic<bool>* stop) {
    std::lock_guard lock(m_writeMutex);
    return WriteAll(bytes.data(), bytes.size(), stop, nullptr);
}

void ControllerSimulator::StartStreaming(std::vector<uint8_t> bytes, int bytesPerSecond,
                                         bool repeat) {
    // Joins a running stream first: assigning to a thread object that is still joinable ends the
    // process, and the old thread would go on adding to m_streamed after the reset.
    StopStreaming();
    m_stopStreaming = false;
    m_streamed = 0;
    m_streamer = std::thread(&ControllerSimulator::StreamLoop, this, std::move(bytes),
                             bytesPerSecond, repeat);
}

void ControllerSimulator::StopStreaming() {
    m_stopStreaming = true;
    if (m_streamer.joinable())
        m_streamer.join();
}

void ControllerSimulator::StreamLoop(std::vector<uint8_t> bytes, int bytesPerSecond, bool repeat) {
    // With repeat set, an empty buffer would keep the loop below turning without ever sending a
    // byte.
    if (bytes.empty())
        return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    size_t sent = 0;  // over all repetitions, for the pacing
    size_t pos = 0;
    // A stream of whole frames is written in whole frames.
    const size_t unit = bytes.size() % kControllerFrameSize == 0 ? kControllerFrameSize : 1;
    while (!m_stopStreaming) {
        size_t slice = bytes.size() - pos;
        if (bytesPerSecond > 0) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            // The extra 1 lets the first byte go without a wait. At 1600 bytes per second, 50 ms
            // make 81 bytes due.
            const size_t due = static_cast<size_t>(elapsed * bytesPerSecond) + 1;
            if (due <= sent) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            slice = std::min(slice, due - sent);
        }
        // Rounds the end of the slice up to a whole unit: with pos 0, slice 81 and unit 16 it
        // becomes 96. The pacing then pauses until more than 96 bytes are due, at about 60 ms. The
        // buffer size is a multiple of unit, so the end never passes it.
        slice = (pos + slice + unit - 1) / unit * unit - pos;
        {
            std::lock_guard lock(m_writeMutex);
            if (!WriteAll(bytes.data() + pos, slice, &m_stopStreaming, &m_streamed))
                return;
        }
        sent += slice;
        pos += slice;
        if (pos == bytes.size()) {
            if (!repeat)
                return;
            pos = 0;
        }
    }
}

bool ControllerSimulator::WaitStreamed(size_t count, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_streamed < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ControllerSimulator::ReadLoop() {
    uint8_t buf[4096];
    while (!m_stopReading) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            std::lock_guard lock(m_rxMutex);
            m_received.insert(m_received.end(), buf, buf + n);
            m_rxCond.notify_all();
        } else if (p.revents & POLLHUP) {
            // No slave open at the moment (cannot happen while the hold is
            // open, kept as a guard against spinning).
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        }
    }
}

std::vector<uint8_t> ControllerSimulator::Received() const {
    std::lock_guard lock(m_rxMutex);
    return m_received;
}

bool ControllerSimulator::WaitReceived(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_rxMutex);
    // The count runs from construction, as m_received is never cleared, so bytes that came earlier
    // can satisfy the wait at once.
    return m_rxCond.wait_for(lock, timeout, [&] { return m_received.size() >= count; });
}

std::vector<std::vector<uint8_t>> ControllerSimulator::SplitCommandFrames(
    const std::vector<uint8_t>& bytes) {
    // The blocks joined in order give back the input byte for byte; ParaSetResponder adds up their
    // sizes to keep its place in the stream.
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<uint8_t> loose;
    auto flushLoose = [&] {
        if (!loose.empty())
            blocks.push_back(std::move(loose));
        loose.clear();
    };
    size_t at = 0;
    while (at < bytes.size()) {
        size_t length = 0;
        if (bytes[at] == kStart && at + 1 < bytes.size()) {
            for (size_t payload : PayloadLengths(bytes[at + 1])) {
                // 0xC6 is the code of a 2-byte payload; lower codes are left to the short-frame
                // test.
                if (bytes[at + 1] >= 0xC6 && IsCrcFrameAt(bytes, at, payload)) {
                    length = payload + 6;
                    break;
                }
            }
            if (length == 0 && IsShortFrameAt(bytes, at))
                length = 8;
        }
        if (length == 0) {
            // A start byte whose frame is cut off or fails its check is loose too, and the search
            // resumes at the very next byte.
            loose.push_back(bytes[at++]);
            continue;
        }
        flushLoose();
        blocks.emplace_back(bytes.begin() + at, bytes.begin() + at + length);
        at += length;
    }
    flushLoose();
    return blocks;
}

std::optional<termios> ControllerSimulator::SlaveAttributes() const {
    termios tio{};
    // The settings belong to the terminal, not to one descriptor, so the held one shows what the
    // program set through its own.
    if (m_slaveHold < 0 || ::tcgetattr(m_slaveHold, &tio) != 0)
        return std::nullopt;
    return tio;
}

void ControllerSimulator::CloseEnd() {
    // Both threads use m_master, so they are joined before it is closed. A second call, as from
    // the destructor, finds nothing left to do.
    StopStreaming();
    m_stopReading = true;
    if (m_reader.joinable())
        m_reader.join();
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
}
