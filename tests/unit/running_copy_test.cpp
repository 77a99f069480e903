// A file opened while the program runs goes to the running copy: the path
// travels over the user's socket, only a well-formed path is taken, and
// whatever a crashed copy left behind stops neither side.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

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

// Sends raw bytes to the socket as any local program could; returns what
// came back before the server closed the connection.
std::string SendRaw(const std::string& socketPath, const std::string& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(socketPath);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return "<no connection>";
    }
    std::string reply;
    if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(bytes.size()) &&
        ::shutdown(fd, SHUT_WR) == 0) {
        char buffer[64];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return reply;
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
    EXPECT_EQ(server.TakeHanded(), (std::vector<std::string>{file, "/srv/second.heb"}));
    EXPECT_TRUE(server.TakeHanded().empty());
    EXPECT_EQ(wakes.load(), 2);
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
    EXPECT_EQ(server.TakeHanded(), std::vector<std::string>{file});
}

TEST_F(RunningCopyTest, ASecondCopyWithAWindowLeavesTheFilesToTheFirst) {
    auto first = std::make_unique<CRunningCopyServer>();
    ASSERT_TRUE(first->Start(place));
    CRunningCopyServer second;
    EXPECT_FALSE(second.Start(place));
    EXPECT_EQ(HandToRunningCopy(place, file, kPatience), HandOverResult::Taken);
    EXPECT_EQ(first->TakeHanded(), std::vector<std::string>{file});

    first.reset();
    CRunningCopyServer third;
    EXPECT_TRUE(third.Start(place));
}

TEST_F(RunningCopyTest, AMessageThatIsNoPathIsIgnoredAndTheNextOneStillArrives) {
    CRunningCopyServer server;
    ASSERT_TRUE(server.Start(place));
    EXPECT_EQ(SendRaw(place.socket, ""), "");
    EXPECT_EQ(SendRaw(place.socket, "/" + std::string(kMaxHandedPath + 100, 'x')), "");
    EXPECT_EQ(SendRaw(place.socket, "relative.heb"), "");
    EXPECT_TRUE(server.TakeHanded().empty());
    EXPECT_EQ(SendRaw(place.socket, file), "ok");
    EXPECT_EQ(server.TakeHanded(), std::vector<std::string>{file});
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
    EXPECT_EQ(server.TakeHanded(), std::vector<std::string>{"/srv/bike.heb"});
}
