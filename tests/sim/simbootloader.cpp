/*
 * Plays a controller's bootloader and keeps its memory as an image in m_image. Run's thread
 * follows the received stream and passes the unhandled part to HandleNext, which recognises an
 * enter command, a handshake, a package or a skip and says how many bytes it used. Order matters:
 * packages and skips count only after an enter command, or a start in the bootloader, and then an
 * answered handshake. Tests set and read the state from other threads, so it is kept under
 * m_mutex, which is released before Reply sends.
 */
#include "sim/simbootloader.h"

#include <algorithm>

#include "link/crc32.h"
#include "link/le32.h"
#include "support/ctrlframes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Built like the other short frames: 0xFB complements 0x04, the first six bytes add up to 0x254,
// and 0xAB complements 0x54.
constexpr uint8_t kLegacyEnter[] = {0xAA, 0x04, 0xFB, 0x01, 0x55, 0x55, 0x54, 0xAB};
constexpr size_t kLongActionFrame = 8;  // AA, length, address twice, 88 code, CRC-16
constexpr uint8_t kActionMarker = 0x88;
constexpr uint8_t kSkipTail[] = {0x72, 0x73, 0x74, 0x75, 0x76};

constexpr uint8_t kReplyStatus = 1;
constexpr uint8_t kReplyNak = 2;
constexpr uint8_t kReplyAck = 3;
constexpr int kLastChecksumReply = 125;
constexpr size_t kTableBytes = 480;

bool IsEnterCode(uint8_t code) {
    return code == 5 || code == 15 || code == 16;
}

}  // namespace

SimBootloader::SimBootloader(ControllerSimulator& sim, Options options)
    : m_sim(sim), m_options(std::move(options)), m_image(0x40000, 0xFF) {
    m_inBootloader = m_options.startInBootloader;
    m_thread = std::thread(&SimBootloader::Run, this);
}

SimBootloader::~SimBootloader() {
    m_stop = true;
    m_thread.join();
}

void SimBootloader::SetHeldImage(std::vector<uint8_t> image) {
    std::lock_guard lock(m_mutex);
    // Keeps the image at 0x40000 bytes: a shorter one is filled up with 0xFF, a longer one is cut.
    image.resize(m_image.size(), 0xFF);
    m_image = std::move(image);
}

void SimBootloader::RefusePackage(int number, int times) {
    std::lock_guard lock(m_mutex);
    m_refuse[number] = times;
}

void SimBootloader::FallSilentAfterHandshake() {
    std::lock_guard lock(m_mutex);
    m_silentAfterHandshake = true;
}

void SimBootloader::SetSilent(bool silent) {
    std::lock_guard lock(m_mutex);
    m_silent = silent;
}

std::vector<uint8_t> SimBootloader::Image() const {
    std::lock_guard lock(m_mutex);
    return m_image;
}

std::vector<int> SimBootloader::Accepted() const {
    std::lock_guard lock(m_mutex);
    return m_accepted;
}

int SimBootloader::EnterRequests() const {
    std::lock_guard lock(m_mutex);
    return m_enterRequests;
}

int SimBootloader::Handshakes() const {
    std::lock_guard lock(m_mutex);
    return m_handshakes;
}

int SimBootloader::Refusals() const {
    std::lock_guard lock(m_mutex);
    return m_refusals;
}

bool SimBootloader::WaitComplete(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // m_complete is set before the last reply goes out, so the caller may wake while that reply is
    // still to be sent.
    return m_changed.wait_for(lock, timeout, [this] { return m_complete; });
}

void SimBootloader::Run() {
    size_t pos = 0;   // next unhandled byte of the received stream
    size_t seen = 0;  // bytes received when last looked
    while (!m_stop) {
        if (!m_sim.WaitReceived(seen + 1, std::chrono::milliseconds(20)))
            continue;
        const std::vector<uint8_t> all = m_sim.Received();
        // With a partial frame left over, pos is below seen and the frame keeps its earlier
        // arrival time.
        if (pos == seen)
            m_frameSeen = Clock::now();  // the next frame starts in what just came
        seen = all.size();
        while (pos < all.size()) {
            const size_t used = HandleNext(all.data() + pos, all.size() - pos);
            if (used == 0)
                break;
            pos += used;
            m_frameSeen = Clock::now();
        }
    }
}

size_t SimBootloader::HandleNext(const uint8_t* b, size_t n) {
    const auto need = [n](size_t length) { return n >= length; };
    if (b[0] == 0xAA) {
        if (!need(sizeof kLegacyEnter))
            return 0;
        const bool legacy = std::equal(b, b + sizeof kLegacyEnter, kLegacyEnter);
        const bool newer = b[4] == kActionMarker && IsEnterCode(b[5]);
        if (legacy || newer) {
            std::lock_guard lock(m_mutex);
            ++m_enterRequests;
            m_inBootloader = true;
            m_handshakeAnswered = false;
            m_expected = -1;
            return legacy ? sizeof kLegacyEnter : kLongActionFrame;
        }
        return 1;
    }
    if (b[0] == 0x55 && n >= 2 && b[1] == 0xAA) {
        if (!need(8))
            return 0;
        // Without a configured handshake, only the last two of the eight bytes are compared.
        const bool match = m_options.handshake ? std::equal(b, b + 8, m_options.handshake->begin())
                                               : (b[6] == 0xFD && b[7] == 0xFE);
        if (!match)
            return 1;
        bool answer = false;
        {
            std::lock_guard lock(m_mutex);
            ++m_handshakes;
            // Once it has answered, the bootloader waits for packages only.
            answer = m_inBootloader && !m_silent && !m_handshakeAnswered;
            if (answer)
                m_handshakeAnswered = true;
        }
        if (answer)
            Reply(kReplyStatus, HeldPackageCrc(4), HeldPackageCrc(5), 8);
        return 8;
    }
    if (b[0] == 0x5A && n >= 2 && b[1] == 0xA5) {
        // Two marker bytes and the number, the data, then a 4-byte CRC: 2048 bytes of data would
        // make 2055.
        const size_t length = 3 + m_options.packageSize + 4;
        if (!need(length))
            return 0;
        HandlePackage(b, length);
        return length;
    }
    if (b[0] == 0x5A && n >= 2 && b[1] == 0xBB) {
        if (!need(8))
            return 0;
        if (std::equal(b + 3, b + 8, kSkipTail))
            HandleSkip(b[2]);
        return 8;
    }
    return 1;  // not a frame start: the line's noise, or a command the bootloader ignores
}

void SimBootloader::HandlePackage(const uint8_t* frame, size_t length) {
    const int number = frame[2];
    const size_t size = m_options.packageSize;
    // The checksum covers the number byte as well as the data, hence size + 1.
    const bool crcGood =
        Crc32(StandardCrc32Table(), frame + 2, size + 1) == ReadLe32(frame + 3 + size);
    bool refuse = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_inBootloader || !m_handshakeAnswered || m_silent || m_silentAfterHandshake)
            return;
        const bool numberGood = number >= 4 && number <= m_options.lastPackage &&
                                (m_expected < 0 || number == m_expected);
        auto it = m_refuse.find(number);
        refuse = !crcGood || !numberGood || (it != m_refuse.end() && it->second > 0);
        // Uses up one planned refusal even when the package is bad for another reason.
        if (it != m_refuse.end() && it->second > 0)
            --it->second;
        if (refuse) {
            ++m_refusals;
        } else {
            // Needs (lastPackage + 1) * packageSize to be no more than the image size.
            std::copy(frame + 3, frame + 3 + size, m_image.begin() + number * size);
        }
    }
    // A refusal leaves m_expected alone, so the same package can be sent again.
    if (refuse)
        Reply(kReplyNak, 0, 0, length);
    else
        AcceptAndReply(number, length);
}

void SimBootloader::HandleSkip(int number) {
    bool good = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_inBootloader || !m_handshakeAnswered || m_silent || m_silentAfterHandshake)
            return;
        // A skip may jump ahead: with 10 expected, a skip of 15 is good and 16 comes next, while a
        // package must match the expected number exactly.
        good = number >= 4 && number <= m_options.lastPackage &&
               (m_expected < 0 || number >= m_expected);
        if (!good)
            ++m_refusals;
    }
    if (good)
        AcceptAndReply(-number, 8);
    else
        Reply(kReplyNak, 0, 0, 8);
}

void SimBootloader::AcceptAndReply(int signedNumber, size_t frameBytes) {
    const int number = signedNumber < 0 ? -signedNumber : signedNumber;
    {
        std::lock_guard lock(m_mutex);
        // Skips are recorded as negative numbers; accepted numbers start at 4, so the sign always
        // tells them apart.
        m_accepted.push_back(signedNumber);
        m_expected = number + 1;
        if (number == m_options.lastPackage)
            m_complete = true;
    }
    m_changed.notify_all();
    const int next = number + 1;
    // Accepting 9 is answered with code 10 and the checksums of packages 10 and 11. The code is at
    // least 5 here, so it cannot be taken for the status, refusal or acknowledge codes 1 to 3.
    if (m_options.reportPackageChecksums && number < m_options.lastPackage &&
        next <= kLastChecksumReply)
        Reply(static_cast<uint8_t>(next), HeldPackageCrc(next), HeldPackageCrc(next + 1),
              frameBytes);
    else
        Reply(kReplyAck, 0, 0, frameBytes);
}

uint32_t SimBootloader::HeldPackageCrc(int number) const {
    std::lock_guard lock(m_mutex);
    const size_t size = m_options.packageSize;
    // AcceptAndReply also asks for next + 1, which can lie past the end of the image; that gives
    // 0.
    if ((number + 1) * size > m_image.size())
        return 0;
    // The last package of a large image is its checksum table; its checksum
    // is the table's own, as the table's last entry holds it.
    if (m_options.reportPackageChecksums && number == m_options.lastPackage)
        return Crc32(StandardCrc32Table(), m_image.data() + number * size, kTableBytes);
    return Crc32(StandardCrc32Table(), m_image.data() + number * size, size);
}

void SimBootloader::Reply(uint8_t code, uint32_t first, uint32_t second, size_t frameBytes) {
    // A byte takes ten bits on the line: 8 bytes at 115200 baud need 694 microseconds. With a
    // lineBaud of 0 the reply goes out at once.
    if (m_options.lineBaud > 0) {
        // The frame could not have arrived before the line had carried it.
        const auto lineTime =
            std::chrono::microseconds(frameBytes * 10 * 1000000 / m_options.lineBaud);
        // A frame that came while the line was still busy starts when the one before it ends, so
        // their times add up.
        const auto start = std::max(m_frameSeen, m_lineFree);
        m_lineFree = start + lineTime;
        std::this_thread::sleep_until(m_lineFree);
    }
    m_sim.Send(MakeBootReply(code, first, second));
}
