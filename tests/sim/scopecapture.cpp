/*
 * Turns a table of samples into the frames of one capture and sends them whenever the program
 * asks. ScopeCaptureResponder's thread scans the received stream with FindCaptureRequests in each
 * round and answers the requests beyond the number already answered, building each answer with
 * CaptureFrames. The scan starts from the first byte every time, so the requests found keep their
 * places in the list as the stream grows.
 */
#include "sim/scopecapture.h"

#include <chrono>

#include "link/framecrc.h"
#include "sim/controllersim.h"
#include "support/ctrlframes.h"

namespace {

constexpr int kScopeBlock = 55;     // newer dialect: the block id of a scope frame
constexpr int kScopeFrameType = 5;  // older dialect: the frame type of a scope frame
constexpr size_t kRequestSize = 8;

int16_t SampleOf(const ScopeCapture& capture, int channel, size_t i) {
    const auto& samples = capture[channel];
    return i < samples.size() ? samples[i] : 0;
}

// The older dialect's request: 0xAA, 0x07, its complement 0xF8, 0x01, the
// channels, the step, then the sum of the six bytes and its complement.
bool IsOlderRequestAt(const std::vector<uint8_t>& b, size_t at) {
    // Reads eight bytes unchecked, so the caller makes sure they are there. The channels and the
    // step may hold any value that fits the sum: with both 0 the six bytes add up to 0x1AA, and
    // the frame ends in AA 55.
    if (b[at] != 0xAA || b[at + 1] != 0x07 || b[at + 2] != 0xF8 || b[at + 3] != 0x01)
        return false;
    uint8_t sum = 0;
    for (size_t i = 0; i < 6; ++i) sum = static_cast<uint8_t>(sum + b[at + i]);
    return b[at + 6] == sum && b[at + 7] == static_cast<uint8_t>(~sum);
}

// The newer dialect's request: a command frame (address 160 twice) whose two
// payload bytes are 0x88 and the action 6, with its CRC.
bool IsNewerRequestAt(const std::vector<uint8_t>& b, size_t at) {
    constexpr uint8_t kTwoBytePayload = 2 + 196;
    if (b[at] != 0xAA || b[at + 1] != kTwoBytePayload || b[at + 2] != 160 || b[at + 3] != 160 ||
        b[at + 4] != 0x88 || b[at + 5] != 6)
        return false;
    const uint16_t crc = CalcFrameCrc(b.data() + at, 6);
    return b[at + 6] == (crc & 0xFF) && b[at + 7] == (crc >> 8);
}

}  // namespace

std::vector<uint8_t> CaptureFrames(const ScopeCapture& capture, CaptureDialect dialect) {
    std::vector<uint8_t> out;
    if (dialect == CaptureDialect::Newer) {
        for (size_t i = 0; i < kNewerCaptureLength; ++i) {
            std::array<uint16_t, 6> words{};
            for (int c = 0; c < kCaptureChannels; ++c)
                words[c] = static_cast<uint16_t>(SampleOf(capture, c, i));
            const Bytes frame = MakeCrcFrame(kScopeBlock, words);
            out.insert(out.end(), frame.begin(), frame.end());
        }
        return out;
    }
    for (size_t i = 0; i < kOlderCaptureLength; ++i) {
        std::array<uint8_t, 12> data{};
        for (int c = 0; c < kCaptureChannels; ++c) {
            const auto v = static_cast<uint16_t>(SampleOf(capture, c, i));
            // Channel c takes bytes 2c and 2c + 1, high byte first: a sample of -2 on channel 1
            // puts 0xFF in byte 2 and 0xFE in byte 3.
            data[2 * c] = static_cast<uint8_t>(v >> 8);
            data[2 * c + 1] = static_cast<uint8_t>(v & 0xFF);
        }
        const Bytes frame = MakeLegacyFrame(kScopeFrameType, data);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

std::vector<CaptureDialect> FindCaptureRequests(const std::vector<uint8_t>& received) {
    std::vector<CaptureDialect> found;
    size_t at = 0;
    // A request with fewer than eight bytes so far is left for a later call with a longer stream.
    while (at + kRequestSize <= received.size()) {
        if (IsOlderRequestAt(received, at)) {
            found.push_back(CaptureDialect::Older);
            at += kRequestSize;
        } else if (IsNewerRequestAt(received, at)) {
            found.push_back(CaptureDialect::Newer);
            at += kRequestSize;
        } else {
            // One byte only, so a request that follows noise is still found.
            ++at;
        }
    }
    return found;
}

ScopeCaptureResponder::ScopeCaptureResponder(ControllerSimulator& sim, ScopeCapture capture)
    : m_sim(sim), m_capture(std::move(capture)), m_thread(&ScopeCaptureResponder::Loop, this) {}

ScopeCaptureResponder::~ScopeCaptureResponder() {
    // Ends the loop and also breaks off a capture that Send is still writing, so the join need not
    // wait for the rest.
    m_stop = true;
    m_thread.join();
}

void ScopeCaptureResponder::Loop() {
    size_t answered = 0;
    while (!m_stop) {
        const std::vector<CaptureDialect> asked = FindCaptureRequests(m_sim.Received());
        for (; answered < asked.size() && !m_stop; ++answered) {
            m_sim.Send(CaptureFrames(m_capture, asked[answered]), &m_stop);
            ++m_answered;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
