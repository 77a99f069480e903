#pragma once
// The simulated controller's scope. After a capture request ("Gather": the
// older dialect's 8-byte frame AA 07 F8 01 <channels> <step> <sum> <~sum>,
// the newer dialect's action command 6) a controller sends one capture: six
// channels of signed 16-bit samples, one frame per instant. The newer
// dialect sends 2048 instants as block-55 frames (the six samples low byte
// first), the older 512 as type-5 frames (high byte first).
// ScopeCaptureResponder answers every request with the capture, in the
// dialect the request came in.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

class ControllerSimulator;

constexpr int kCaptureChannels = 6;
constexpr size_t kNewerCaptureLength = 2048;
constexpr size_t kOlderCaptureLength = 512;

enum class CaptureDialect { Older, Newer };

// Channel c, sample i; a channel shorter than the dialect's capture is sent
// as 0 beyond its end. The samples go out as they stand: the newer dialect's
// receiver converts a channel-3 sample whose top two bits are 01.
using ScopeCapture = std::array<std::vector<int16_t>, kCaptureChannels>;

// The frames a controller of the dialect sends for the capture, in order.
std::vector<uint8_t> CaptureFrames(const ScopeCapture& capture, CaptureDialect dialect);

// The capture requests in what the program sent, in order, by dialect.
std::vector<CaptureDialect> FindCaptureRequests(const std::vector<uint8_t>& received);

class ScopeCaptureResponder {
  public:
    // Watches what the program sends and answers each capture request.
    ScopeCaptureResponder(ControllerSimulator& sim, ScopeCapture capture);
    ~ScopeCaptureResponder();
    ScopeCaptureResponder(const ScopeCaptureResponder&) = delete;
    ScopeCaptureResponder& operator=(const ScopeCaptureResponder&) = delete;

    // Captures sent so far.
    int Answered() const { return m_answered.load(); }

  private:
    void Loop();

    ControllerSimulator& m_sim;
    ScopeCapture m_capture;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_answered{0};
    std::thread m_thread;
};
