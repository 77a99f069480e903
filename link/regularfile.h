#pragma once
// Opening the files the program reads. A name in a shared folder can stand for anything another
// user put there: a FIFO, whose open waits for a writer that may never come, or a device (or a
// link to one) that never ends. Only a regular file is read; anything else is refused at once,
// before a byte is read, and a regular file's length is known before it is read, so a file too
// long for its purpose is refused without reading it.
#include <cstddef>
#include <cstdint>
#include <string>

enum class FileOpen {
    Opened,
    CannotOpen,  // missing, or not the user's to read
    NotRegular,  // a FIFO, a device, a socket or a folder
};

// One file opened for reading; closed with the object.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    FileOpen Result() const { return m_result; }
    // The file's length when it was opened; 0 unless it was opened.
    uint64_t Size() const { return m_size; }
    // Reads from the start, at most `limit` bytes (a file that grew since it was opened is
    // read no further); false when it was not opened or a read fails.
    bool ReadUpTo(size_t limit, std::string& bytes) const;

  private:
    int m_fd = -1;
    FileOpen m_result = FileOpen::CannotOpen;
    uint64_t m_size = 0;
};

// Reads a regular file, at most `limit` bytes of it; false when it cannot be opened or read, or
// is no regular file.
bool ReadFileUpTo(const std::string& path, size_t limit, std::string& bytes);
