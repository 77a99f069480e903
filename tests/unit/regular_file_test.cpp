// The files the program reads are opened so that nothing another user can put at their names
// holds it up: only a regular file is read, anything else is refused at once.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "link/regularfile.h"
#include "support/guardedfifo.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;

// One kind of thing that can stand at a path, and the result that opening it must give.
struct KindCase {
    const char* name;
    // Puts something at the path; the FIFO cases keep their guard in `fifo`.
    std::function<void(const std::string& path, std::unique_ptr<GuardedFifo>& fifo)> make;
    FileOpen result;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages, where it would otherwise dump the struct's raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// bind() creates the socket's entry in the file system, and closing the descriptor does not remove
// it, so the path still names a socket when the test opens it.
void MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array. The strict comparison leaves room for the terminating zero,
    // which the copy below includes.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class NamedKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(NamedKind, IsOpenedOnlyWhenItIsARegularFile) {
    const KindCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("f");
    // Stays null except in the FIFO cases, and so switches off the last check for the others.
    std::unique_ptr<GuardedFifo> fifo;
    c.make(path, fifo);

    const ReadOnlyFile file(path);
    EXPECT_EQ(file.Result(), c.result);
    // A marker text: a refused read must return false and leave the caller's string as it was, not
    // empty it.
    std::string bytes = "untouched";
    EXPECT_EQ(file.ReadUpTo(100, bytes), c.result == FileOpen::Opened);
    if (c.result != FileOpen::Opened) {
        EXPECT_EQ(bytes, "untouched");
        EXPECT_EQ(file.Size(), 0u);
        EXPECT_FALSE(ReadFileUpTo(path, 100, bytes));
    }
    if (fifo) {
        // Opening a FIFO for reading normally blocks until a writer appears; the guard tells
        // whether the open above was held up that way.
        EXPECT_FALSE(fifo->WaitedOn());
    }
}

// A link is judged by what it leads to: one to a regular file opens, one to a FIFO or a device
// gives NotRegular, and a dangling one gives CannotOpen just like a missing name. NotRegular thus
// means something is there but of the wrong kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NamedKind,
    ::testing::Values(
        KindCase{"RegularFile", [](const std::string& p, auto&) { WriteTextFile(p, "abc"); },
                 FileOpen::Opened},
        KindCase{"LinkToARegularFile",
                 [](const std::string& p, auto&) {
                     WriteTextFile(p + ".real", "abc");
                     fs::create_symlink(p + ".real", p);
                 },
                 FileOpen::Opened},
        KindCase{"Missing", [](const std::string&, auto&) {}, FileOpen::CannotOpen},
        KindCase{"DanglingLink",
                 [](const std::string& p, auto&) { fs::create_symlink(p + ".gone", p); },
                 FileOpen::CannotOpen},
        KindCase{"Fifo",
                 [](const std::string& p, auto& fifo) { fifo = std::make_unique<GuardedFifo>(p); },
                 FileOpen::NotRegular},
        KindCase{"LinkToAFifo",
                 [](const std::string& p, auto& fifo) {
                     fifo = std::make_unique<GuardedFifo>(p + ".fifo");
                     fs::create_symlink(p + ".fifo", p);
                 },
                 FileOpen::NotRegular},
        KindCase{"LinkToDevZero",
                 [](const std::string& p, auto&) { fs::create_symlink("/dev/zero", p); },
                 FileOpen::NotRegular},
        KindCase{"Folder", [](const std::string& p, auto&) { fs::create_directory(p); },
                 FileOpen::NotRegular},
        KindCase{"Socket", [](const std::string& p, auto&) { MakeSocket(p); },
                 FileOpen::NotRegular}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadOnlyFile, DevicesAreRefusedByTheirOwnNames) {
    // The kind of file has to decide here, as reading would not: /dev/zero and /dev/urandom supply
    // bytes without end, and /dev/null looks like an empty file.
    for (const char* device : {"/dev/zero", "/dev/null", "/dev/urandom"})
        EXPECT_EQ(ReadOnlyFile(device).Result(), FileOpen::NotRegular) << device;
}

TEST(ReadOnlyFile, GivesTheSizeBeforeReadingAndReadsNoMoreThanTheLimit) {
    TempDir dir;
    const std::string path = dir.File("f");
    WriteTextFile(path, "0123456789");
    const ReadOnlyFile file(path);
    ASSERT_EQ(file.Result(), FileOpen::Opened);
    EXPECT_EQ(file.Size(), 10u);
    std::string bytes;
    // A limit below the size is no failure: the read succeeds with the first 4 of 10 bytes. The
    // next call uses the same string and must replace its content, not append to it.
    ASSERT_TRUE(file.ReadUpTo(4, bytes));
    EXPECT_EQ(bytes, "0123");
    ASSERT_TRUE(file.ReadUpTo(100, bytes));
    EXPECT_EQ(bytes, "0123456789") << "each read starts at the beginning";
}

TEST(ReadOnlyFile, AHugeSparseFileIsMeasuredWithoutBeingRead) {
    TempDir dir;
    const std::string path = dir.File("huge");
    // 3 x 2^30 is 3221225472, more than a signed 32-bit integer holds (2147483647), so a size kept
    // in one would come out wrong. The shift is done in 64 bits for the same reason.
    constexpr uint64_t kThreeGiB = uint64_t{3} << 30;
    // resize_file needs an existing file, so an empty one is created first and then extended.
    WriteTextFile(path, "");
    fs::resize_file(path, kThreeGiB);  // a hole: nothing on disk
    const ReadOnlyFile file(path);
    ASSERT_EQ(file.Result(), FileOpen::Opened);
    EXPECT_EQ(file.Size(), kThreeGiB);
}

}  // namespace
