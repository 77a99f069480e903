#pragma once
// The simulated controller's parameter set: its words 0..255 and its CAN
// block (words 270..461). ParaSetResponder answers the block read request
// (AA 13 EC 07 01 38 E9 16) with the whole set in the newer dialect: the
// addressed blocks 0..54 and then the 32 extended blocks 56..87 in order.
// WrittenBlocks picks the block writes out of what the program sent.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

class ControllerSimulator;

struct SimParaSet {
    std::array<uint16_t, 256> words{};
    std::array<uint16_t, 192> canBlock{};  // words 270..461

    // The frames the controller sends for a block read, in order.
    std::vector<uint8_t> BlockReadAnswer() const;
};

class ParaSetResponder {
  public:
    // Watches what the program sends and answers each block read request.
    ParaSetResponder(ControllerSimulator& sim, const SimParaSet& set);
    ~ParaSetResponder();
    ParaSetResponder(const ParaSetResponder&) = delete;
    ParaSetResponder& operator=(const ParaSetResponder&) = delete;

    int Answered() const { return m_answered.load(); }

  private:
    void Loop();

    ControllerSimulator& m_sim;
    SimParaSet m_set;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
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
