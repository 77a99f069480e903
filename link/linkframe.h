#pragma once
// The link's side of the main frame: the frame senders every command uses,
// the protocol flag the receiver sets, the serial port, and the state the
// receiver, the scheduler and the firmware updater share. The main frame is
// one of these; nothing here knows about windows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "link/bytesink.h"
#include "link/frames.h"
#include "link/serialport.h"


constexpr int kPackageCrcCount = 128;

class CLinkFrame {
  public:
    // Also readies the process-wide link state: the controller set gets its
    // product defaults and is marked as a CRC link, the updater goes idle.
    CLinkFrame();
    virtual ~CLinkFrame() = default;
    CLinkFrame(const CLinkFrame&) = delete;
    CLinkFrame& operator=(const CLinkFrame&) = delete;

    // Where frames go: the serial port unless told otherwise (tests point it at a recorder).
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

    // Link state shared by the receiver, the scheduler, the commands and the
    // firmware updater. BOOL members hold 0 or 1.
    int m_nPortBaud = 19200;        // only used when the updater reopens the port
    int m_nLiveSpeed = 0;           // rpm from the last live-status frame
    int m_bInitPending = 0;         // first-paint link start-up still to run
    int m_bMonitor = 1;             // 0 while the firmware-update dialog owns the link
    uint8_t m_bRefreshFromDoc = 0;  // next view tick shows the loaded document set
    int m_bPortOpen = 0;
    int m_nCtrlFamily = 1;                      // controller family code as received
    std::array<uint32_t, 256> m_adwCrcTable{};  // CRC-32 table of the updater
    int m_bCanOpen = 0;                         // nothing sets it: there is no CAN link
    // Package checksums reported by the bootloader and computed from the image.
    std::array<uint32_t, kPackageCrcCount> m_adwCtrlPackageCrc{};
    std::array<uint32_t, kPackageCrcCount> m_adwPackageCrc{};
    int m_nUpgradeMode = 0;  // 0 "Update", 1 "Flash"
    uint32_t m_dwImageCrc = 0;
    int m_nRxState = 0;    // receiver: 0 idle, 1 identifier, 2..15 frame index, 600 scan line
    int m_nExtBlocks = 0;  // extended blocks received in order
    uint8_t m_bIsolateFile = 0;
    uint8_t m_bCg56File = 0;
    int m_bCommOn = 0;  // link switched on; follows m_bPortOpen
    uint32_t m_dwImageCrc1 = 0;
    uint32_t m_dwImageCrc2 = 0;
    uint32_t m_dwCtrlImageCrc1 = 0;  // firmware checksums as the controller reports them
    uint32_t m_dwCtrlImageCrc2 = 0;
    int m_nStartPackage = 0;
    int m_nRxIndex = 0;  // receiver: next position of a Bluetooth scan line
    std::array<int, 6> m_anPiGain{};
    int m_nFirmwareType = 0;
    int16_t m_nPortNumber = 3;  // COM number in use

    // The controller link. Frames go to it unless SetTxSink() points elsewhere.
    CSerialPort m_serialPort;
    // Runs or stops the 10 ms frame timer, whose only work is the firmware
    // update: the updater switches it on for an update and off after it, so
    // an idle program is not woken a hundred times a second. Set by the
    // program; empty while there is no window (tests).
    std::function<void(bool run)> m_runFrameTimer;

private:
    void SendBytes(const uint8_t* data, size_t length);

    IByteSink* m_pTxSink = &m_serialPort;
    // The newer dialect's time stamp waits here for SendDate, so frames sent
    // in between through m_abyLongFrame cannot overwrite it.
    std::array<uint8_t, 3> m_abyPendingTime{};
};
