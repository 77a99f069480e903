#include "link/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    // What the name stands for is looked at first, so that nothing but a regular file is
    // opened at all: opening a device can do something of its own (a serial line's modem
    // lines, for one).
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        return;
    if (!S_ISREG(named.st_mode)) {
        m_result = FileOpen::NotRegular;
        return;
    }
    // The name can be given to something else between the look and the open: the open does
    // not wait on it, does not make a terminal the program's own, and what was opened is
    // looked at again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        ::close(fd);
        return;
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        m_result = FileOpen::NotRegular;
        return;
    }
    m_fd = fd;
    m_size = static_cast<uint64_t>(opened.st_size);
    m_result = FileOpen::Opened;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ReadOnlyFile::ReadUpTo(size_t limit, std::string& bytes) const {
    if (m_fd < 0)
        return false;
    std::string out;
    char buffer[4096];
    while (out.size() < limit) {
        const size_t want = std::min(sizeof buffer, limit - out.size());
        const ssize_t n = ::pread(m_fd, buffer, want, static_cast<off_t>(out.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        out.append(buffer, static_cast<size_t>(n));
    }
    bytes = std::move(out);
    return true;
}

bool ReadFileUpTo(const std::string& path, size_t limit, std::string& bytes) {
    const ReadOnlyFile file(path);
    return file.ReadUpTo(limit, bytes);
}
