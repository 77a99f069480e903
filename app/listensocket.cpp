#include "app/listensocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "link/filereplace.h"
#include "link/para.h"
#include "link/profile.h"

std::string LabelListenAddress(const std::string& iniPath) {
    return ReadProfileString(iniPath, kLabelSettingsSection, kLabelAddressKey,
                             kLabelDefaultAddress);
}

CListenSocket::~CListenSocket() {
    if (m_thread.joinable()) {
        m_stop.Stop();
        m_thread.join();
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CListenSocket::Create(uint16_t port, const std::string& address) {
    if (m_fd >= 0)
        return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1)
        return false;

    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    socklen_t length = sizeof local;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        ::close(fd);
        return false;
    }
    if (!m_stop.Open()) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_localPort = ntohs(local.sin_port);
    try {
        m_thread = std::thread(&CListenSocket::ThreadProc, this);
    } catch (const std::system_error&) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    return true;
}

void CListenSocket::ThreadProc() {
    while (m_stop.WaitReadable(m_fd)) {
        Datagram datagram;
        datagram.bytes.resize(kLabelBufferSize);
        // MSG_TRUNC makes the call report the datagram's real length, so a
        // longer one is recognised instead of being cut to the buffer.
        const ssize_t n = ::recv(m_fd, datagram.bytes.data(), kLabelBufferSize, MSG_TRUNC);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            continue;
        if (n > static_cast<ssize_t>(kLabelBufferSize))
            continue;  // not a label: the file keeps the last one
        if (n < 0) {
            datagram.bytes.clear();
            datagram.failed = true;
        } else {
            datagram.bytes.resize(static_cast<size_t>(n));
        }
        bool wasEmpty = false;
        {
            std::lock_guard lock(m_pendingMutex);
            wasEmpty = !m_pending.has_value();
            m_pending = std::move(datagram);
        }
        ++m_received;
        if (wasEmpty && m_wake)
            m_wake();
    }
}

size_t CListenSocket::DispatchReceived() {
    std::optional<Datagram> newest;
    {
        std::lock_guard lock(m_pendingMutex);
        newest.swap(m_pending);
    }
    if (!newest)
        return 0;
    OnReceive(newest->bytes.data(), newest->bytes.size(), newest->failed);
    return 1;
}

size_t CListenSocket::PendingCount() const {
    std::lock_guard lock(m_pendingMutex);
    return m_pending ? 1 : 0;
}

void CListenSocket::OnReceive(const uint8_t* data, size_t length, bool failed) {
    std::string text;
    if (!failed) {
        for (size_t i = 0; i < length; ++i)
            if (data[i] != 0)
                text += static_cast<char>(data[i]);
    }
    if (text == m_strLastLabel)
        return;
    // Kept before the write: a text that cannot be written is reported once,
    // not again with every repetition of it.
    m_strLastLabel = text;
    WriteLabelFile(text);
}

void CListenSocket::WriteLabelFile(const std::string& text) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::current_path(ec);
    const std::string path = ec ? std::string(kLabelFileName) : (dir / kLabelFileName).string();
    // Written whole beside the old file and renamed over it, so a reader
    // never sees half a label; a link planted at the name is replaced by the
    // file, never followed to overwrite whatever it points at.
    if (ReplaceFileContents(path, text, SymlinkAtTarget::Replace)) {
        m_writeFailureSaid = false;
        return;
    }
    // Said once for a run of failed writes: while the folder stays closed,
    // every new text of a sender would otherwise bring its own message.
    if (m_writeFailureSaid)
        return;
    m_writeFailureSaid = true;
    if (m_reportError)
        m_reportError("The label file " + path + " could not be written.");
}

std::shared_ptr<CListenSocket> OpenLabelListener() {
    auto listener = std::make_shared<CListenSocket>();
    if (!listener->Create(kLabelPort, LabelListenAddress(SettingsFilePath())))
        return nullptr;
    return listener;
}
