#pragma once
// The main frame's link state and the frame senders every command uses.
// The wx window forwards to this class; it holds no widgets.
#include <array>
#include <cstddef>
#include <cstdint>

#include "link/bytesink.h"
#include "link/frames.h"

class CMainFrame {
public:
    CMainFrame() = default;

    // Where frames go. The program points this at its serial port; tests at a recorder.
    void SetTxSink(IByteSink* sink) { m_pTxSink = sink; }
    IByteSink* TxSink() const { return m_pTxSink; }

    // Completes the LongFrame whose n payload bytes already stand in
    // m_abyLongFrame from index 4 and sends it.
    int SendFrame(int address, size_t payloadLength);
    int SendRequest(uint8_t code);
    int SendPollBytes();
    int SendStopCommand(uint8_t a);
    int SendActionCommand(uint8_t code);
    int SendDate(int year, int month, int day);
    int SendTime(int hour, int minute, int second);

    // Build buffers shared by every encoder (sending copies them).
    std::array<uint8_t, kShortFrameSize> m_abyShortFrame{};
    std::array<uint8_t, kLongFrameBufferSize> m_abyLongFrame{};
    int m_bCrcProtocol = 1;

private:
    void SendBytes(const uint8_t* data, size_t length);

    IByteSink* m_pTxSink = nullptr;
    // The newer dialect's time stamp waits here for SendDate, so frames sent
    // in between through m_abyLongFrame cannot overwrite it.
    std::array<uint8_t, 3> m_abyPendingTime{};
};
