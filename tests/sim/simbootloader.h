#pragma once
// The controller's bootloader, played on the simulator's line. It listens to
// what the program sends: a request to enter the bootloader (either dialect)
// starts it; the first handshake after that is answered with its status
// reply; every package is checked (CRC-32 over its number and data, and the
// number against the one it expects) and acknowledged or refused; skip frames
// are acknowledged like packages. For large images it reports, with each
// acknowledgement, the checksums of the next two packages it holds, so the
// program can skip those. It assembles the image it receives.
//
// It can be told to refuse a package a number of times, to fall silent after
// the handshake, or to answer nothing at all, and to answer no sooner than a
// real line at a given baud would have carried the frame.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "sim/controllersim.h"

class SimBootloader {
  public:
    struct Options {
        int packageSize = 1024;
        int lastPackage = 62;                 // 62 for small images, 124 for large ones
        bool reportPackageChecksums = false;  // large images
        bool startInBootloader = false;       // no enter request needed
        // The handshake to answer; any "55 AA .. .. .. .. FD FE" when unset.
        std::optional<std::vector<uint8_t>> handshake;
        int lineBaud = 0;  // > 0: replies wait for the frame's time on such a line
    };

    SimBootloader(ControllerSimulator& sim, Options options);
    ~SimBootloader();
    SimBootloader(const SimBootloader&) = delete;
    SimBootloader& operator=(const SimBootloader&) = delete;

    // What the controller holds before the update (0xFF everywhere unless set).
    void SetHeldImage(std::vector<uint8_t> image);
    void RefusePackage(int number, int times);
    void FallSilentAfterHandshake();
    void SetSilent(bool silent);

    // The image as it stands now: the held image with every accepted package written in.
    std::vector<uint8_t> Image() const;
    // Package numbers in the order accepted: data packages as they are, skip
    // frames as the negative of the number they carry.
    std::vector<int> Accepted() const;
    int EnterRequests() const;
    int Handshakes() const;
    int Refusals() const;
    // Waits until the last package has been accepted.
    bool WaitComplete(std::chrono::milliseconds timeout) const;

  private:
    void Run();
    // Handles the frame at the start of `bytes`; returns the bytes it used,
    // 0 when more must arrive first.
    size_t HandleNext(const uint8_t* bytes, size_t available);
    void HandlePackage(const uint8_t* frame, size_t length);
    void HandleSkip(int number);
    void Reply(uint8_t code, uint32_t first, uint32_t second, size_t frameBytes);
    void AcceptAndReply(int number, size_t frameBytes);
    uint32_t HeldPackageCrc(int number) const;

    ControllerSimulator& m_sim;
    const Options m_options;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<uint8_t> m_image;
    std::vector<int> m_accepted;
    std::map<int, int> m_refuse;
    bool m_inBootloader = false;
    bool m_handshakeAnswered = false;
    bool m_silentAfterHandshake = false;
    bool m_silent = false;
    int m_enterRequests = 0;
    int m_handshakes = 0;
    int m_refusals = 0;
    int m_expected = -1;  // next package number; -1 before the first
    bool m_complete = false;

    // Line timing for the paced replies.
    std::chrono::steady_clock::time_point m_frameSeen{};
    std::chrono::steady_clock::time_point m_lineFree{};

    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
