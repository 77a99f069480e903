// A file opened while the program runs goes to the running copy: the path
// travels over the user's socket, only a well-formed path is taken, a slow or
// given-up hand-over neither holds the running copy nor opens a file twice,
// and whatever a crashed copy left behind stops neither side.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/runningcopy.h"
#include "support/tempdir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Long enough that a hand-over waiting it out would stand out as a hung test.
constexpr auto kPatience = 60s;

mode_t Permissions(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

int ConnectTo(const std::string& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(socketPath);
    if (fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends raw bytes to the socket as any local program could and returns the
// answer; confirms an "ok" when told to, and waits for the server to close
// the connection, so the server is done with it on return.
std::string SendRaw(const std::string& socketPath, const std::string& bytes, bool confirm = true) {
    const int fd = ConnectTo(socketPath);
    if (fd < 0)
        return "<no connection>";
    std::string reply;
    if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
        static_cast<ssize_t>(bytes.size())) {
        char buffer[64];
        for (ssize_t n; reply.size() < 2 && (n = ::recv(fd, buffer, 2 - reply.size(), 0)) > 0;)
            reply.append(buffer, static_cast<size_t>(n));
        if (reply == "ok" && confirm)
            ::send(fd, "go", 2, MSG_NOSIGNAL);
        if (reply == "ok" && !confirm)
            ::shutdown(fd, SHUT_WR);  // gone without a word, as a sender that gave up
        while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
    }
    ::close(fd);
    return reply;
}

// A path and the byte that ends it, as a copy started on a file sends it.
std::string PathMessage(const std::string& path) {
    return path + '\0';
}

bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The server's thread takes a confirmed path a moment after the sender has
// gone: waits until `count` paths have come, and returns every one taken.
std::vector<std::string> Handed(CRunningCopyServer& server, size_t count) {
    std::vector<std::string> all;
    Eventually([&] {
        for (std::string& path : server.TakeHanded()) all.push_back(std::move(path));
        return all.size() >= count;
    });
    return all;
}

// A socket file nobody listens on, as a copy that crashed leaves it.
void LeaveStaleSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class RunningCopyTest : public ::testing::Test {
  protected:
    TempDir home;
    RunningCopyPlace place = RunningCopyPlaceIn(home.Path().string());
    std::string file = (home.Path() / "bike 42.heb").string();
};

}  // namespace

TEST(HandedPathTest, TakesOnlyAnAbsolutePathOfSaneLength) {
    struct Case {
        std::string message;
        bool taken;
    };
    const Case cases[] = {
        {"/home/tech/bike 42.heb", true},
        {"/" + std::string(kMaxHandedPath - 1, 'a'), true},
        {"/" + std::string(kMaxHandedPath, 'a'), false},  // over-long
        {"", false},
        {"bike.heb", false},  // relative: whose directory?
        {"; rm -rf ~", false},
        {std::string("/tmp/a\0b.heb", 12), false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> path = HandedPath(c.message);
        EXPECT_EQ(path.has_value(), c.taken) << c.message.substr(0, 40);
        if (path) {
            EXPECT_EQ(*path, c.message);
        }
    }
}

TEST_F(RunningCopyTest, APathHandedOverReachesTheRunningCopyAndWakesIt) {
    CRunningCopyServer server;
    std::atomic<int> wakes{0};
    server.SetWakeCallback([&] { ++wakes; });
    ASSERT_TRUE(server.Start(place));

    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::Taken);
    EXPECT_EQ(HandToRunningCopy(place, "/srv/second.heb", kPatience), HandOverResult::Taken);
    EXPECT_EQ(Handed(server, 2), (std::vector<std::string>{file, "/srv/second.heb"}));
    EXPECT_TRUE(Eventually([&] { return wakes.load() == 2; })) << wakes.load();
    EXPECT_TRUE(server.TakeHanded().empty());
    // Only the user may reach the socket.
    EXPECT_EQ(Permissions(place.folder), 0700u);
    EXPECT_EQ(Permissions(place.socket), 0600u);
}

TEST_F(RunningCopyTest, WithNoCopyRunningTheFileStaysWithTheNewCopy) {
    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::NoCopyRunning);
    // Nor once a copy has taken files and ended.
    {
        CRunningCopyServer server;
        ASSERT_TRUE(server.Start(place));
    }
    EXPECT_FALSE(fs::exists(place.socket));
    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::NoCopyRunning);
}

TEST_F(RunningCopyTest, WhatACrashedCopyLeftStopsNeitherSide) {
    ASSERT_EQ(::mkdir(place.folder.c_str(), 0700), 0);
    WriteTextFile(place.lock, "12345\n");
    LeaveStaleSocket(place.socket);
    ASSERT_TRUE(fs::is_socket(place.socket));

    // The new copy opens the file itself, without waiting for the dead one.
    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::NoCopyRunning);
    // A copy with a window takes over the lock and the socket's name.
    CRunningCopyServer server;
    ASSERT_TRUE(server.Start(place));
    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::Taken);
    EXPECT_EQ(Handed(server, 1), std::vector<std::string>{file});
}

TEST_F(RunningCopyTest, ASecondCopyWithAWindowLeavesTheFilesToTheFirst) {
    auto first = std::make_unique<CRunningCopyServer>();
    ASSERT_TRUE(first->Start(place));
    CRunningCopyServer second;
    EXPECT_FALSE(second.Start(place));
    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::Taken);
    EXPECT_EQ(Handed(*first, 1), std::vector<std::string>{file});

    first.reset();
    CRunningCopyServer third;
    EXPECT_TRUE(third.Start(place));
}

TEST_F(RunningCopyTest, AMessageThatIsNoPathIsIgnoredAndTheNextOneStillArrives) {
    CRunningCopyServer server(300ms);  // the deadline ends a message never ended
    ASSERT_TRUE(server.Start(place));
    struct Case {
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {PathMessage(""), "empty"},
        {PathMessage("/" + std::string(kMaxHandedPath, 'x')), "over-long"},
        {"/" + std::string(kMaxHandedPath + 100, 'x'), "over-long, never ended"},
        {PathMessage("relative.heb"), "relative"},
        {file, "never ended"},
        {PathMessage(file) + "more", "bytes after the end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendRaw(place.socket, c.bytes), "") << c.why;
    }
    EXPECT_TRUE(server.TakeHanded().empty());
    EXPECT_EQ(SendRaw(place.socket, PathMessage(file)), "ok");
    EXPECT_EQ(server.TakeHanded(), std::vector<std::string>{file});
}

// The running copy answers that it would take the path, but takes it only
// on the sender's confirmation: a sender that has given up by then opens the
// file itself, and the running copy must not open it a second time.
TEST_F(RunningCopyTest, APathIsTakenOnlyOnTheSendersConfirmation) {
    CRunningCopyServer server;
    ASSERT_TRUE(server.Start(place));
    EXPECT_EQ(SendRaw(place.socket, PathMessage("/srv/given-up.heb"), false), "ok");
    EXPECT_TRUE(server.TakeHanded().empty());
    EXPECT_EQ(SendRaw(place.socket, PathMessage(file)), "ok");
    EXPECT_EQ(server.TakeHanded(), std::vector<std::string>{file});
}

// A peer that sends its path a byte at a time holds the running copy for one
// hand-over's deadline, not for a timeout per byte.
TEST_F(RunningCopyTest, ATricklingPeerIsCutAtTheDeadline) {
    CRunningCopyServer server(300ms);
    ASSERT_TRUE(server.Start(place));
    const int trickler = ConnectTo(place.socket);
    ASSERT_GE(trickler, 0);
    // At 20 ms a byte the whole message would take 4 s, more than ten
    // deadlines.
    const std::string message = PathMessage("/" + std::string(199, 't') + ".heb");
    size_t sent = 0;
    bool cut = false;
    for (; sent < message.size() && !cut; ++sent) {
        if (::send(trickler, &message[sent], 1, MSG_NOSIGNAL) != 1) {
            cut = true;
            break;
        }
        std::this_thread::sleep_for(20ms);
        char byte = 0;
        const ssize_t n = ::recv(trickler, &byte, 1, MSG_DONTWAIT);
        cut = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    ::close(trickler);
    EXPECT_TRUE(cut) << "the trickle ran to its end (" << sent << " bytes)";
    EXPECT_LT(sent, message.size());

    // The running copy takes files again, and never the trickled one.
    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::Taken);
    EXPECT_EQ(Handed(server, 1), std::vector<std::string>{file});
}

// A copy started on a file while the running copy is held up gives up and
// opens the file itself; its message, still waiting on the socket, is
// dropped when the running copy comes to it, so the file opens once.
TEST_F(RunningCopyTest, AHandOverGivenUpIsDroppedAndTheFileOpensOnce) {
    CRunningCopyServer server(500ms);
    ASSERT_TRUE(server.Start(place));
    const int holder = ConnectTo(place.socket);  // says "/" and then nothing
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::send(holder, "/", 1, MSG_NOSIGNAL), 1);

    EXPECT_EQ(HandToRunningCopy(place, file, 50ms), HandOverResult::NoCopyRunning);

    // A later copy is taken once the holder is cut; the server takes the
    // connections in turn, so by then it has dealt with the given-up one.
    EXPECT_EQ(HandToRunningCopy(place, "/srv/later.heb", kPatience), HandOverResult::Taken);
    EXPECT_EQ(Handed(server, 1), std::vector<std::string>{"/srv/later.heb"});
    EXPECT_TRUE(server.TakeHanded().empty());
    ::close(holder);
}

TEST_F(RunningCopyTest, AFolderOthersMayEnterIsClosedToThem) {
    ASSERT_EQ(::mkdir(place.folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(place.folder.c_str(), 0755), 0);  // whatever the umask
    CRunningCopyServer server;
    ASSERT_TRUE(server.Start(place));
    EXPECT_EQ(Permissions(place.folder), 0700u);
    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::Taken);
}

TEST_F(RunningCopyTest, AFolderThatLinksElsewhereIsNotUsed) {
    TempDir elsewhere;
    ASSERT_EQ(::chmod(elsewhere.Path().c_str(), 0700), 0);
    fs::create_directory_symlink(elsewhere.Path(), place.folder);
    CRunningCopyServer server;
    EXPECT_FALSE(server.Start(place));
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::NoCopyRunning);
}

TEST(RunningCopyDeepHomeTest, AHomeTooDeepForASocketAddressStillTakesFiles) {
    TempDir root;
    const fs::path home = root.Path() / std::string(60, 'h') / std::string(60, 'o');
    fs::create_directories(home);
    const RunningCopyPlace place = RunningCopyPlaceIn(home.string());
    ASSERT_GE(place.socket.size(), sizeof(sockaddr_un{}.sun_path));

    CRunningCopyServer server;
    ASSERT_TRUE(server.Start(place));
    EXPECT_TRUE(fs::is_socket(place.socket));
    EXPECT_EQ(Permissions(place.socket), 0600u);
    EXPECT_EQ(HandToRunningCopy(place, "/srv/bike.heb", kPatience), HandOverResult::Taken);
    EXPECT_EQ(Handed(server, 1), std::vector<std::string>{"/srv/bike.heb"});
}
