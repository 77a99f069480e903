#pragma once
// The simulated controller's parameter set: its words 0..255 and its CAN
// block (words 270..461). ParaSetResponder answers the block read request
// (AA 13 EC 07 01 38 E9 16) with the whole set in the newer dialect: the
// addressed blocks 0..54 and then the 32 extended blocks 56..87 in order;
// it takes the block writes into its set as a controller does, so a later
// read answers with what was written.
// WrittenBlocks picks the block writes out of what the program sent.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class ControllerSimulator;

struct SimParaSet {
    std::array<uint16_t, 256> words{};
    std::array<uint16_t, 192> canBlock{};  // words 270..461

    // The frames the controller sends for a block read, in order; a
    // controller that stops answering sends only the first `extBlocks` of the
    // extended blocks.
    std::vector<uint8_t> BlockReadAnswer(int extBlocks = 32) const;
};

class ParaSetResponder {
  public:
    // Watches what the program sends and answers each block read request.
    ParaSetResponder(ControllerSimulator& sim, const SimParaSet& set);
    ~ParaSetResponder();
    ParaSetResponder(const ParaSetResponder&) = delete;
    ParaSetResponder& operator=(const ParaSetResponder&) = delete;

    int Answered() const { return m_answered.load(); }
    // The set as the controller holds it now, block writes taken in.
    SimParaSet Set() const;
    // Block writes taken in so far.
    int Written() const { return m_written.load(); }
    // Later reads stop after this many extended blocks (32: the whole block).
    void AnswerExtBlocks(int count) { m_extBlocks = count; }

  private:
    void Loop();
    // Acts on the whole frames of `bytes` from `done` on; returns where the
    // first frame not yet whole starts.
    size_t TakeFrames(const std::vector<uint8_t>& bytes, size_t done);

    ControllerSimulator& m_sim;
    mutable std::mutex m_setMutex;
    SimParaSet m_set;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
    std::atomic<int> m_written{0};
    std::atomic<int> m_extBlocks{32};
    std::thread m_thread;
};

// The payloads of the block writes in a received stream: the 384-byte CAN
// block (address 0) and the 312-byte parameter image (address 1), the last of
// each, or nothing when none arrived.
struct WrittenBlocks {
    std::optional<std::vector<uint8_t>> canBlock;
    std::optional<std::vector<uint8_t>> image;
};
WrittenBlocks FindWrittenBlocks(const std::vector<uint8_t>& received);
