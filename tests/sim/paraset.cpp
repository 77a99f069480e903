#include "sim/paraset.h"

#include <algorithm>
#include <chrono>

#include "link/liveimage.h"
#include "sim/controllersim.h"
#include "support/ctrlframes.h"

namespace {

const std::vector<uint8_t> kBlockReadRequest{0xAA, 0x13, 0xEC, 0x07, 0x01, 0x38, 0xE9, 0x16};
constexpr size_t kCanBlockFrame = 390;
constexpr size_t kImageFrame = 318;

size_t CountRequests(const std::vector<uint8_t>& bytes) {
    size_t n = 0;
    auto at = bytes.begin();
    while ((at = std::search(at, bytes.end(), kBlockReadRequest.begin(),
                             kBlockReadRequest.end())) != bytes.end()) {
        ++n;
        at += static_cast<long>(kBlockReadRequest.size());
    }
    return n;
}

}  // namespace

std::vector<uint8_t> SimParaSet::BlockReadAnswer() const {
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
    for (int id = kFirstExtBlockId; id <= kLastExtBlockId; ++id)
        append(id, canBlock.data() + 6 * (id - kFirstExtBlockId));
    return out;
}

ParaSetResponder::ParaSetResponder(ControllerSimulator& sim, const SimParaSet& set)
    : m_sim(sim), m_set(set), m_thread(&ParaSetResponder::Loop, this) {}

ParaSetResponder::~ParaSetResponder() {
    m_stop = true;
    m_thread.join();
}

void ParaSetResponder::Loop() {
    size_t answered = 0;
    while (!m_stop) {
        const size_t asked = CountRequests(m_sim.Received());
        for (; answered < asked; ++answered) {
            m_sim.Send(m_set.BlockReadAnswer());
            ++m_answered;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

WrittenBlocks FindWrittenBlocks(const std::vector<uint8_t>& received) {
    WrittenBlocks found;
    for (const auto& frame : ControllerSimulator::SplitCommandFrames(received)) {
        if (frame.size() == kCanBlockFrame && frame[1] == 0xFF && frame[2] == 0)
            found.canBlock.emplace(frame.begin() + 4, frame.end() - 2);
        else if (frame.size() == kImageFrame && frame[1] == 0xFE && frame[2] == 1)
            found.image.emplace(frame.begin() + 4, frame.end() - 2);
    }
    return found;
}
