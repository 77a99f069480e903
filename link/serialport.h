#pragma once
// The system's only transport: one serial device, served by one receive
// thread. Received bytes are queued by that thread and handed to the owner's
// byte handler on the user-interface thread by DispatchReceived(), in order,
// exactly once; outgoing blocks are queued by SendBlock() and written whole,
// in the order handed over, by the same thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/bytesink.h"
#include "link/portmap.h"

// 0 no error; 1 a port call failed or the device went away; 2 the receive
// thread's wait failed. Set by the port (either thread), polled by the view's
// scheduler, which closes the port when it is non-zero.
extern std::atomic<int> g_nCommError;

constexpr int kLinkBaud = 19200;
constexpr size_t kSendBufferSize = 2060;

// Why a device could not be opened, for the message under
// "Comm port Can not be opened.".
enum class PortOpenFailure {
    None,
    NoSuchDevice,
    PermissionDenied,
    Busy,
    Other,
};

struct PortOpenError {
    PortOpenFailure kind = PortOpenFailure::None;
    int systemError = 0;  // errno of the failed call, 0 if none
    std::string device;   // the path that was tried, may be empty
    std::string reason;   // one line for the user
};

// Maps a failed open()/lock errno to the user's explanation.
PortOpenError DescribeOpenFailure(int systemError, const std::string& device);

class CSerialPort : public IByteSink {
  public:
    // The view's receive handler: one byte and the COM number it came from.
    using RxByteHandler = std::function<void(uint8_t byte, int portNumber)>;
    // Called on the receive thread when bytes wait for DispatchReceived().
    // It must only post to the user-interface thread, never call the port.
    using WakeCallback = std::function<void()>;

    CSerialPort();
    explicit CSerialPort(CPortMap portMap);
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Set these while no receive thread runs (before StartCommThread).
    void SetPortMap(CPortMap portMap) { m_portMap = std::move(portMap); }
    const CPortMap& PortMap() const { return m_portMap; }
    void SetRxHandler(RxByteHandler handler) { m_rxHandler = std::move(handler); }
    void SetWakeCallback(WakeCallback wake) { m_wake = std::move(wake); }
    // After a read that brought bytes, the thread leaves the device alone for
    // this long (sends are still served at once), so a byte-paced line is
    // read, queued and announced in batches rather than a few bytes at a
    // time. Zero (the default) reads whatever arrives as soon as it arrives.
    void SetReceiveBatching(std::chrono::milliseconds interval) { m_rxBatch = interval; }

    // Opens the device that portnr maps to, 8 data bits, no parity, 1 stop bit
    // unless told otherwise. False when the device cannot be opened
    // (LastOpenError() says why). A line setting the device refuses sets
    // g_nCommError to 1 and the open still succeeds.
    bool OpenPort(int portnr, int baud = kLinkBaud, char parity = 'N', int databits = 8,
                  int stopbits = 1, size_t sendBufSize = kSendBufferSize);
    bool StartCommThread();

    // Queues one block for the line and returns at once. Refused (false) when
    // the port is not open, the device has gone, or the block is longer than
    // the send buffer; m_nTxIdleTicks is zeroed only for an accepted block.
    bool SendBlock(const uint8_t* data, size_t length) override;

    // Waits until every block accepted by SendBlock() has left the driver's
    // output queue, so a close right after cannot cut it off. False when the
    // time ran out, the port is closed or lost, or no receive thread runs to
    // write the queue.
    bool FlushTransmit(std::chrono::milliseconds timeout);

    // Ends the receive thread and closes the device; safe in every state.
    // Bytes received in the closed session are never dispatched.
    void CloseComPort();

    // User-interface thread: hands every queued byte of the open session to
    // the byte handler, in order. Returns the number of bytes handed over.
    size_t DispatchReceived();

    bool IsOpen() const { return m_fd >= 0; }
    bool IsThreadRunning() const { return m_bThreadRunning.load(); }
    int PortNumber() const { return m_nPortNr; }
    const std::string& DevicePath() const { return m_devicePath; }
    const PortOpenError& LastOpenError() const { return m_lastOpenError; }

    // Scheduler ticks since the last accepted SendBlock (user-interface thread only).
    int m_nTxIdleTicks = 0;

  private:
    struct RxChunk {
        uint64_t session;
        std::vector<uint8_t> bytes;
    };

    bool ConfigureLine(int baud, char parity, int databits, int stopbits);
    void PortThreadProc(uint64_t session);
    // Reads what the device holds; gotBytes tells whether anything came.
    bool DrainReceived(uint64_t session, bool& gotBytes);
    bool SendPending(uint64_t session);
    void FinishCurrentBlock();
    void PortLost();
    void RecordCommError();
    void StopThread();
    void SignalThread();

    CPortMap m_portMap;
    RxByteHandler m_rxHandler;
    WakeCallback m_wake;
    std::chrono::milliseconds m_rxBatch{0};

    int m_fd = -1;      // the device
    int m_wakeFd = -1;  // eventfd: stop or new block to send
    int m_nPortNr = 0;
    std::string m_devicePath;
    PortOpenError m_lastOpenError;
    size_t m_nSendBufSize = kSendBufferSize;
    uint64_t m_session = 0;  // changes on every open and close

    std::thread m_commThread;
    std::atomic<int> m_bThreadRunning{0};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bPortLost{false};

    // Serialises the device calls of both threads (reads, purges, writes, open).
    std::mutex m_csPort;

    std::mutex m_txMutex;
    std::condition_variable m_txIdle;  // a block finished or was dropped
    std::deque<std::vector<uint8_t>> m_txQueue;
    bool m_bTxBusy = false;  // a block is being written (under m_txMutex)
    // The block being written and how much of it is on its way (thread only).
    std::vector<uint8_t> m_txCurrent;
    size_t m_txOffset = 0;

    std::mutex m_rxMutex;
    std::vector<RxChunk> m_rxQueue;
    bool m_bDispatching = false;  // user-interface thread only
    bool m_bRedispatch = false;
};
