#pragma once
// A stand-in for the motor controller on the far end of a pseudo-terminal.
// The program under test opens SlavePath() through its real serial port; the
// simulator writes controller frames into the master side, at a chosen byte
// rate if asked, and records every byte the program sends it.
#include <termios.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ControllerSimulator {
  public:
    using WordImage = std::array<uint16_t, 256>;

    // Opens the pseudo-terminal pair; IsOpen() says whether that worked.
    ControllerSimulator();
    ~ControllerSimulator();
    ControllerSimulator(const ControllerSimulator&) = delete;
    ControllerSimulator& operator=(const ControllerSimulator&) = delete;

    bool IsOpen() const { return m_master >= 0; }
    const std::string& SlavePath() const { return m_slavePath; }

    // Frames are built with tests/support/ctrlframes.h.

    // Writes the bytes at once (blocking until the pseudo-terminal took them,
    // or until *stop is set: then false). While a stream of whole controller
    // frames runs, they go out between two of its frames.
    bool Send(const std::vector<uint8_t>& bytes, const std::atomic<bool>* stop = nullptr);
    // Writes the bytes on the simulator's own thread at about bytesPerSecond
    // (0: as fast as the line takes them), once or over and over until
    // StopStreaming(). Bytes that are whole 16-byte controller frames are
    // written a frame at a time at least, so that what Send() writes meanwhile
    // never lands inside a frame.
    void StartStreaming(std::vector<uint8_t> bytes, int bytesPerSecond, bool repeat);
    void StopStreaming();
    size_t BytesStreamed() const { return m_streamed.load(); }
    bool WaitStreamed(size_t count, std::chrono::milliseconds timeout) const;

    // Everything received from the program so far, as one byte stream.
    std::vector<uint8_t> Received() const;
    bool WaitReceived(size_t count, std::chrono::milliseconds timeout) const;
    // Cuts a received stream into the command frames the program sends
    // (8-byte older-dialect frames, length-coded CRC frames); bytes that are
    // neither come out as one block per run.
    static std::vector<std::vector<uint8_t>> SplitCommandFrames(const std::vector<uint8_t>& bytes);

    // The slave's line settings as the program left them.
    std::optional<termios> SlaveAttributes() const;

    // Closes the controller's end, as when a cable is pulled.
    void CloseEnd();

  private:
    void ReadLoop();
    void StreamLoop(std::vector<uint8_t> bytes, int bytesPerSecond, bool repeat);
    // Counts what it wrote into *written when given one.
    bool WriteAll(const uint8_t* data, size_t length, const std::atomic<bool>* stop,
                  std::atomic<size_t>* written);

    int m_master = -1;
    int m_slaveHold = -1;  // keeps the slave side alive between the program's opens
    std::string m_slavePath;

    std::atomic<bool> m_stopReading{false};
    std::thread m_reader;
    mutable std::mutex m_rxMutex;
    mutable std::condition_variable m_rxCond;
    std::vector<uint8_t> m_received;

    std::atomic<bool> m_stopStreaming{false};
    std::thread m_streamer;
    std::atomic<size_t> m_streamed{0};
    std::mutex m_writeMutex;
};
