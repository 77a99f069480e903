#pragma once
// The UDP label listener: short text datagrams arrive on port 9600, and the
// last text that differs from the one before is kept in "Label485.txt" in the
// current directory for other programs to pick up.
//
// Threading: one small thread takes the datagrams off the socket and keeps
// only the newest, replacing one the user-interface thread has not taken yet
// (only the last text counts, so a flood holds one datagram, never a queue).
// The user-interface thread takes it through DispatchReceived(), once per
// tick of the view's scheduler in the program, so OnReceive and the file
// write run there, at most once a tick, and nothing else in the program is
// touched. Destroying the listener ends its thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/stoppablewait.h"

constexpr uint16_t kLabelPort = 9600;
constexpr size_t kLabelBufferSize = 128;  // a longer datagram is not a label
constexpr const char* kLabelFileName = "Label485.txt";
// Labels come from programs on this machine unless the settings file names
// another local address to listen on (section "Labels", key "ListenAddress";
// "0.0.0.0" is every address).
constexpr const char* kLabelDefaultAddress = "127.0.0.1";
constexpr const char* kLabelSettingsSection = "Labels";
constexpr const char* kLabelAddressKey = "ListenAddress";

// The address the program's listener binds to, from the settings file at
// `iniPath` (or the default).
std::string LabelListenAddress(const std::string& iniPath);

class CListenSocket {
  public:
    // Called on the listener's thread when a datagram starts waiting for
    // DispatchReceived() (not again for the ones that replace it before it
    // is taken); it must only post to the user-interface thread.
    using WakeCallback = std::function<void()>;
    // Shows a message to the user (user-interface thread). A file that
    // cannot be written is reported once; the next failure is reported again
    // only after a write has succeeded in between.
    using ErrorReport = std::function<void(const std::string& text)>;

    CListenSocket() = default;
    ~CListenSocket();
    CListenSocket(const CListenSocket&) = delete;
    CListenSocket& operator=(const CListenSocket&) = delete;

    // Set before Create().
    void SetWakeCallback(WakeCallback wake) { m_wake = std::move(wake); }
    // User-interface thread, at any time.
    void SetErrorReport(ErrorReport report) { m_reportError = std::move(report); }

    // A datagram socket bound to `address` (dotted IPv4) and `port` (0: any
    // free port, for tests), and the thread that waits on it. False when the
    // address is not one or the socket cannot be bound; the listener then
    // stays inactive.
    bool Create(uint16_t port = kLabelPort, const std::string& address = kLabelDefaultAddress);
    bool IsActive() const { return m_fd >= 0; }
    uint16_t LocalPort() const { return m_localPort; }

    // User-interface thread: runs OnReceive for the newest datagram not yet
    // taken, if there is one. Returns how many it handled (0 or 1).
    size_t DispatchReceived();
    // Datagrams waiting for DispatchReceived() (0 or 1), and how many labels
    // the thread has taken off the socket since Create().
    size_t PendingCount() const;
    uint64_t ReceivedCount() const { return m_received.load(); }

    // One received datagram. `failed` stands for a receive that brought no
    // datagram, which counts as an empty text.
    void OnReceive(const uint8_t* data, size_t length, bool failed = false);
    void OnClose() {}

    std::string m_strLastLabel;  // the last text written to the file

  private:
    struct Datagram {
        std::vector<uint8_t> bytes;
        bool failed = false;
    };

    void ThreadProc();
    void WriteLabelFile(const std::string& text);

    int m_fd = -1;
    CStoppableWait m_stop;
    uint16_t m_localPort = 0;
    std::thread m_thread;
    WakeCallback m_wake;
    ErrorReport m_reportError;
    bool m_writeFailureSaid = false;  // since the last write that succeeded
    mutable std::mutex m_pendingMutex;
    std::optional<Datagram> m_pending;
    std::atomic<uint64_t> m_received{0};
};

// The program's listener: port 9600 on the address the settings file in the
// current directory names (loopback by default). The program's scheduler
// takes its labels on every tick, so it wakes nobody. Null when the socket
// cannot be made; the program runs on without labels and says nothing, as
// with no network at all.
std::shared_ptr<CListenSocket> OpenLabelListener();
