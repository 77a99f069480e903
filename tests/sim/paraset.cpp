/*
 * Answers block reads and takes in block writes in place of a controller. ParaSetResponder's
 * thread hands the whole received stream and an offset to TakeFrames, which acts on the frames
 * after that offset and returns the new one. Writes change m_set under m_setMutex, and the next
 * read is answered from a copy of it. FindWrittenBlocks needs no responder: it picks the same
 * writes out of a recorded stream.
 */
#include "sim/paraset.h"

#include <algorithm>
#include <chrono>

#include "link/liveimage.h"
#include "link/parafile.h"
#include "sim/controllersim.h"
#include "support/ctrlframes.h"

namespace {

const std::vector<uint8_t> kBlockReadRequest{0xAA, 0x13, 0xEC, 0x07, 0x01, 0x38, 0xE9, 0x16};
constexpr size_t kCanBlockFrame = 390;
constexpr size_t kImageFrame = 318;
constexpr size_t kFrameHeader = 4;

bool IsCanBlockWrite(const std::vector<uint8_t>& f) {
    return f.size() == kCanBlockFrame && f[1] == 0xFF && f[2] == 0;
}
bool IsImageWrite(const std::vector<uint8_t>& f) {
    return f.size() == kImageFrame && f[1] == 0xFE && f[2] == 1;
}

// Low byte first, after the 4-byte header: word 1 is bytes 6 and 7.
uint16_t WordAt(const std::vector<uint8_t>& f, size_t n) {
    return static_cast<uint16_t>(f[kFrameHeader + 2 * n] | (f[kFrameHeader + 2 * n + 1] << 8));
}

}  // namespace

std::vector<uint8_t> SimParaSet::BlockReadAnswer(int extBlocks) const {
    std::vector<uint8_t> out;
    auto append = [&](int id, const uint16_t* six) {
        std::array<uint16_t, 6> w{};
        std::copy(six, six + 6, w.begin());
        const Bytes frame = MakeCrcFrame(id, w);
        out.insert(out.end(), frame.begin(), frame.end());
    };
    for (int id = 0; id < kAddressedBlockCount; ++id) {
        const int first = BlockAddrTable[id];
        append(id, words.data() + first);
    }
    // Block 57 carries canBlock[6] to canBlock[11], which are words 276 to 281. An extBlocks of 0
    // sends none, and a count above the range stops at the last id.
    for (int id = kFirstExtBlockId; id <= kLastExtBlockId && id < kFirstExtBlockId + extBlocks;
         ++id)
        append(id, canBlock.data() + 6 * (id - kFirstExtBlockId));
    return out;
}

// m_thread is declared last, so the members Loop uses are ready when it starts. The simulator is
// held by reference and must outlive this object.
ParaSetResponder::ParaSetResponder(ControllerSimulator& sim, const SimParaSet& set)
    : m_sim(sim), m_set(set), m_thread(&ParaSetResponder::Loop, this) {}

ParaSetResponder::~ParaSetResponder() {
    m_stop = true;
    m_thread.join();
}

SimParaSet ParaSetResponder::Set() const {
    std::lock_guard lock(m_setMutex);
    return m_set;
}

size_t ParaSetResponder::TakeFrames(const std::vector<uint8_t>& bytes, size_t done) {
    const auto frames = ControllerSimulator::SplitCommandFrames(
        std::vector<uint8_t>(bytes.begin() + static_cast<long>(done), bytes.end()));
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::vector<uint8_t>& f = frames[i];
        const bool last = i + 1 == frames.size();
        if (f == kBlockReadRequest) {
            // A copy, so m_setMutex is not held while the answer is being sent.
            SimParaSet set = Set();
            m_sim.Send(set.BlockReadAnswer(m_extBlocks.load()));
            ++m_answered;
        } else if (IsCanBlockWrite(f)) {
            std::lock_guard lock(m_setMutex);
            for (size_t n = 0; n < m_set.canBlock.size(); ++n) m_set.canBlock[n] = WordAt(f, n);
            ++m_written;
        } else if (IsImageWrite(f)) {
            std::lock_guard lock(m_setMutex);
            // Counts on across the ranges, because the payload packs them back to back. Its 312
            // bytes are 156 words, which the ranges together must not exceed.
            size_t n = 0;
            for (size_t r = 0; r < kParaFileShortRanges; ++r)
                for (int w = kParaFileRanges[r].first;
                     w < kParaFileRanges[r].first + kParaFileRanges[r].count; ++w)
                    m_set.words[static_cast<size_t>(w)] = WordAt(f, n++);
            ++m_written;
        } else if (last && f.size() != 8) {
            break;  // perhaps a frame still arriving
        }
        done += f.size();
    }
    return done;
}

void ParaSetResponder::Loop() {
    size_t done = 0;
    while (!m_stop) {
        done = TakeFrames(m_sim.Received(), done);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WrittenBlocks FindWrittenBlocks(const std::vector<uint8_t>& received) {
    WrittenBlocks found;
    for (const auto& frame : ControllerSimulator::SplitCommandFrames(received)) {
        // Cuts off the 4-byte header and the 2-byte CRC, 390 bytes down to 384; emplace replaces
        // an earlier find.
        if (frame.size() == kCanBlockFrame && frame[1] == 0xFF && frame[2] == 0)
            found.canBlock.emplace(frame.begin() + 4, frame.end() - 2);
        else if (frame.size() == kImageFrame && frame[1] == 0xFE && frame[2] == 1)
            found.image.emplace(frame.begin() + 4, frame.end() - 2);
    }
    return found;
}
