#include "app/runningcopy.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

constexpr const char* kFolderName = ".Kestro-running";
constexpr const char* kLockName = "copy.lock";
constexpr const char* kSocketName = "open.socket";
// A hand-over, in three steps: the new copy sends the path and a zero byte
// (which no path holds); the running copy answers that it would take it; the
// new copy confirms and ends. The running copy opens the file only on the
// confirmation, so the file of a new copy that gave up waiting (and opens
// it itself) is not opened a second time.
constexpr char kPathEnd = '\0';
constexpr std::string_view kWouldTakeReply = "ok";
constexpr std::string_view kConfirm = "go";
constexpr std::chrono::milliseconds kRetryPause{50};
// How long a confirmation is awaited after the answer went out, at least.
constexpr std::chrono::milliseconds kConfirmGrace{250};

using Clock = std::chrono::steady_clock;

void SetTimeout(int fd, int option, std::chrono::milliseconds time) {
    const auto ms = std::max<long long>(time.count(), 1);
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

std::chrono::milliseconds Left(Clock::time_point deadline) {
    return std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
}

// The folder is ours alone: a real folder (not a link to one elsewhere)
// owned by the user, which nobody else may enter.
bool FolderIsOurs(const std::string& folder) {
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

bool PrepareFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // A folder of ours that others may enter is closed to them.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return FolderIsOurs(folder);
}

// The socket's name as bind() and connect() take it. A home too deep for
// the address's few bytes is reached through the open folder instead.
class SocketName {
  public:
    explicit SocketName(const RunningCopyPlace& place) {
        m_address.sun_family = AF_UNIX;
        std::string name = place.socket;
        if (name.size() >= sizeof m_address.sun_path) {
            m_folderFd =
                ::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (m_folderFd < 0)
                return;
            name = "/proc/self/fd/" + std::to_string(m_folderFd) + "/" + kSocketName;
        }
        if (name.size() >= sizeof m_address.sun_path)
            return;
        std::memcpy(m_address.sun_path, name.c_str(), name.size() + 1);
        m_valid = true;
    }
    ~SocketName() {
        if (m_folderFd >= 0)
            ::close(m_folderFd);
    }
    SocketName(const SocketName&) = delete;
    SocketName& operator=(const SocketName&) = delete;

    bool Valid() const { return m_valid; }
    const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&m_address); }
    socklen_t Length() const { return sizeof m_address; }

  private:
    sockaddr_un m_address{};
    int m_folderFd = -1;
    bool m_valid = false;
};

flock WholeFileWriteLock() {
    flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

// Some copy holds the lock. The lock belongs to the open file, so the kernel
// lets go of it when a copy ends in any way.
bool LockHeld(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    flock lock = WholeFileWriteLock();
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

int Connect(const RunningCopyPlace& place, Clock::time_point deadline) {
    const SocketName name(place);
    if (!name.Valid())
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A copy that has stopped taking connections holds this one no longer
    // than the deadline, connecting included.
    SetTimeout(fd, SO_SNDTIMEO, Left(deadline));
    SetTimeout(fd, SO_RCVTIMEO, Left(deadline));
    if (::connect(fd, name.Address(), name.Length()) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads exactly `expected` from `fd`, waiting with `wait` before each read;
// false on anything else.
template <typename Wait>
bool ReadExactly(int fd, std::string_view expected, Wait wait) {
    std::string got;
    char buffer[16];
    while (got.size() < expected.size()) {
        if (!wait())
            return false;
        const ssize_t n =
            ::recv(fd, buffer, std::min(sizeof buffer, expected.size() - got.size()), MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got == expected;
}

// The path a sender sends, up to its end byte, read as `wait` allows;
// nothing when the sender leaves or goes on before the answer, or the path
// grows too long.
template <typename Wait>
std::optional<std::string> ReadPath(int connection, Wait wait) {
    std::string message;
    char buffer[1024];
    for (;;) {
        if (!wait())
            return std::nullopt;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return std::nullopt;  // the sender left before the path's end
        message.append(buffer, static_cast<size_t>(n));
        if (const size_t end = message.find(kPathEnd); end != std::string::npos) {
            // The sender says nothing more before the answer.
            if (end + 1 != message.size())
                return std::nullopt;
            message.resize(end);
            return message;
        }
        if (message.size() > kMaxHandedPath)
            return std::nullopt;
    }
}

}  // namespace

RunningCopyPlace RunningCopyPlaceIn(const std::string& home) {
    const std::string folder = home + "/" + kFolderName;
    return {folder, folder + "/" + kLockName, folder + "/" + kSocketName};
}

std::optional<std::string> HandedPath(std::string_view message) {
    if (message.empty() || message.size() > kMaxHandedPath || message.front() != '/' ||
        message.find('\0') != std::string_view::npos)
        return std::nullopt;
    return std::string(message);
}

HandOverResult HandToRunningCopy(const RunningCopyPlace& place, const std::string& path,
                                 std::chrono::milliseconds patience) {
    if (!HandedPath(path) || !FolderIsOurs(place.folder))
        return HandOverResult::NoCopyRunning;
    const Clock::time_point deadline = Clock::now() + patience;
    for (;;) {
        if (const int fd = Connect(place, deadline); fd >= 0) {
            // Past the deadline this copy stops waiting and opens the file
            // itself; the running copy, never confirmed, then drops it.
            const CStoppableWait neverStopped;  // this copy's only thread waits
            const auto wait = [&] {
                return neverStopped.WaitReadableUntil(fd, deadline) ==
                       CStoppableWait::Outcome::Ready;
            };
            const bool taken = SendAll(fd, path + kPathEnd) &&
                               ReadExactly(fd, kWouldTakeReply, wait) && SendAll(fd, kConfirm);
            ::close(fd);
            return taken ? HandOverResult::Taken : HandOverResult::NoCopyRunning;
        }
        // Nobody listens. Unless a copy holds the lock (and is still
        // starting), the socket is a crashed copy's.
        if (!LockHeld(place.lock) || Clock::now() >= deadline)
            return HandOverResult::NoCopyRunning;
        std::this_thread::sleep_for(kRetryPause);
    }
}

CRunningCopyServer::~CRunningCopyServer() {
    if (m_thread.joinable()) {
        m_stop.Stop();
        m_thread.join();
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(m_place.socket.c_str());
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);  // lets go of the lock
}

bool CRunningCopyServer::Start(const RunningCopyPlace& place) {
    if (m_lockFd >= 0 || !PrepareFolder(place.folder))
        return false;
    const int openFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    int lockFd = ::open(place.lock.c_str(), openFlags, 0600);
    if (lockFd < 0 && ::unlink(place.lock.c_str()) == 0)  // not a plain file: made anew
        lockFd = ::open(place.lock.c_str(), openFlags, 0600);
    if (lockFd < 0)
        return false;
    flock lock = WholeFileWriteLock();
    if (::fcntl(lockFd, F_OFD_SETLK, &lock) != 0) {
        ::close(lockFd);  // another copy runs and takes the files
        return false;
    }

    // The lock is ours, so a socket left at the name is a crashed copy's.
    ::unlink(place.socket.c_str());
    const SocketName name(place);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool listening = name.Valid() && fd >= 0 && m_stop.Open() &&
                           ::bind(fd, name.Address(), name.Length()) == 0 &&
                           ::chmod(place.socket.c_str(), 0600) == 0 && ::listen(fd, 8) == 0;
    if (!listening) {
        if (fd >= 0) {
            ::close(fd);
            ::unlink(place.socket.c_str());
        }
        ::close(lockFd);
        return false;
    }
    m_place = place;
    m_lockFd = lockFd;
    m_listenFd = fd;
    try {
        m_thread = std::thread(&CRunningCopyServer::ThreadProc, this);
    } catch (const std::system_error&) {
        ::close(m_listenFd);
        ::unlink(m_place.socket.c_str());
        ::close(m_lockFd);
        m_listenFd = m_lockFd = -1;
        return false;
    }
    return true;
}

std::vector<std::string> CRunningCopyServer::TakeHanded() {
    std::lock_guard<std::mutex> guard(m_handedMutex);
    return std::exchange(m_handed, {});
}

void CRunningCopyServer::ThreadProc() {
    while (m_stop.WaitReadable(m_listenFd)) {
        const int connection =
            ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            continue;
        Serve(connection);
        ::close(connection);
    }
}

void CRunningCopyServer::Serve(int connection) {
    // Only the user's own programs hand files over (the folder keeps others
    // out already; this holds even for a folder opened up after the start).
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
        peer.uid != ::geteuid())
        return;
    // One deadline for the whole hand-over, however the peer spreads its
    // bytes: the next copy waits behind this one.
    const Clock::time_point deadline = Clock::now() + m_handOverDeadline;
    const auto wait = [&] {
        return m_stop.WaitReadableUntil(connection, deadline) == CStoppableWait::Outcome::Ready;
    };
    const std::optional<std::string> message = ReadPath(connection, wait);
    if (!message)
        return;
    const std::optional<std::string> path = HandedPath(*message);
    if (!path)
        return;
    // Taken only once the sender confirms, which it does only while it still
    // waits for this answer: a sender that gave up has closed its end. A
    // sender that has the answer confirms at once and counts the file as
    // taken, so its confirmation is awaited a moment past the deadline when
    // the answer went out at the last moment; it must not be lost.
    if (!SendAll(connection, kWouldTakeReply))
        return;
    const Clock::time_point confirmBy = std::max(deadline, Clock::now() + kConfirmGrace);
    const auto waitConfirm = [&] {
        return m_stop.WaitReadableUntil(connection, confirmBy) == CStoppableWait::Outcome::Ready;
    };
    if (!ReadExactly(connection, kConfirm, waitConfirm))
        return;
    {
        std::lock_guard<std::mutex> guard(m_handedMutex);
        m_handed.push_back(*path);
    }
    if (m_wake)
        m_wake();
}
