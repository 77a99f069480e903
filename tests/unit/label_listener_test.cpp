// The UDP label listener through a real loopback socket: which texts reach
// "Label485.txt", how the file is replaced, and what stays out.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/listensocket.h"
#include "support/currentdir.h"
#include "support/tempdir.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto kPatience = 20s;  // generous: CI machines are busy

class LabelListener : public ::testing::Test {
  protected:
    void SetUp() override {
        listener.SetWakeCallback([this] {
            std::lock_guard lock(mutex);
            ++wakes;
            cond.notify_all();
        });
        listener.SetErrorReport([this](const std::string& text) { errors.push_back(text); });
        ASSERT_TRUE(listener.Create(0)) << "no loopback socket";
        sender = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(sender, 0);
    }
    void TearDown() override {
        if (sender >= 0)
            ::close(sender);
    }

    bool SendTo(const char* address, const std::vector<uint8_t>& bytes) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(listener.LocalPort());
        ::inet_pton(AF_INET, address, &to.sin_addr);
        return ::sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to),
                        sizeof to) == static_cast<ssize_t>(bytes.size());
    }
    // Sends one datagram and plays the user-interface thread until the
    // listener has handled one; returns how many it handled.
    size_t Deliver(const std::vector<uint8_t>& bytes, const char* address = "127.0.0.1") {
        EXPECT_TRUE(SendTo(address, bytes));
        return Handled(1);
    }
    size_t DeliverText(const std::string& text) { return Deliver(Bytes(text)); }
    // Dispatches until `count` datagrams were handled or the time is up.
    size_t Handled(size_t count) {
        size_t handled = 0;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (handled < count && std::chrono::steady_clock::now() < deadline) {
            std::unique_lock lock(mutex);
            cond.wait_for(lock, 50ms, [&] { return wakes != seen; });
            seen = wakes;
            lock.unlock();
            handled += listener.DispatchReceived();
        }
        return handled;
    }
    // Waits until the listener's thread has taken `count` datagrams in.
    bool ReceivedAtLeast(uint64_t count) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (listener.ReceivedCount() < count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    static std::vector<uint8_t> Bytes(const std::string& text) {
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    std::string Label() const { return ReadTextFile(dir.File(kLabelFileName)); }
    bool LabelExists() const { return fs::exists(dir.File(kLabelFileName)); }

    TempDir dir;
    CurrentDirectory cwd{dir.Path()};
    CListenSocket listener;
    int sender = -1;
    std::mutex mutex;
    std::condition_variable cond;
    size_t wakes = 0;
    size_t seen = 0;
    std::vector<std::string> errors;
};

TEST_F(LabelListener, FirstTextIsWrittenWithoutZeroBytes) {
    WriteTextFile(dir.File(kLabelFileName), "left from an earlier run");
    ASSERT_EQ(Deliver(std::vector<uint8_t>{0x41, 0x00, 0x42}), 1u);
    EXPECT_EQ(Label(), "AB");
    EXPECT_EQ(listener.m_strLastLabel, "AB");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LabelListener, TheSameTextAgainLeavesTheFileAlone) {
    ASSERT_EQ(DeliverText("LINE-7"), 1u);
    WriteTextFile(dir.File(kLabelFileName), "changed by a reader");
    ASSERT_EQ(DeliverText("LINE-7"), 1u);
    EXPECT_EQ(Label(), "changed by a reader") << "written once only";
    ASSERT_EQ(DeliverText("LINE-8"), 1u);
    EXPECT_EQ(Label(), "LINE-8");
}

TEST_F(LabelListener, AnEmptyTextEmptiesTheFileAndTheOldTextComesBack) {
    ASSERT_EQ(DeliverText("LINE-7"), 1u);
    ASSERT_EQ(Deliver(std::vector<uint8_t>{}), 1u);
    EXPECT_TRUE(LabelExists());
    EXPECT_EQ(Label(), "");
    ASSERT_EQ(Deliver(std::vector<uint8_t>{0x00, 0x00}),
              1u);  // only zero bytes: the same empty text
    EXPECT_EQ(Label(), "");
    ASSERT_EQ(DeliverText("LINE-7"), 1u);
    EXPECT_EQ(Label(), "LINE-7");
}

TEST_F(LabelListener, AFailedReceiveCountsAsAnEmptyText) {
    listener.OnReceive(reinterpret_cast<const uint8_t*>("AB"), 2);
    listener.OnReceive(nullptr, 0, true);
    EXPECT_EQ(Label(), "");
    EXPECT_EQ(listener.m_strLastLabel, "");
}

TEST_F(LabelListener, ADatagramLongerThanTheBufferIsIgnored) {
    ASSERT_EQ(DeliverText("LINE-7"), 1u);
    ASSERT_TRUE(SendTo("127.0.0.1", std::vector<uint8_t>(kLabelBufferSize + 1, 'x')));
    ASSERT_EQ(Deliver(std::vector<uint8_t>(kLabelBufferSize, 'y')), 1u)
        << "the long one never reaches the handler";
    EXPECT_EQ(Label(), std::string(kLabelBufferSize, 'y')) << "a full buffer is a label";
}

TEST_F(LabelListener, ALongDatagramNeverTruncatesTheFile) {
    ASSERT_EQ(DeliverText("LINE-7"), 1u);
    ASSERT_TRUE(SendTo("127.0.0.1", std::vector<uint8_t>(1000, 'x')));
    ASSERT_EQ(DeliverText("LINE-7"), 1u);
    EXPECT_EQ(Label(), "LINE-7");
    EXPECT_EQ(listener.m_strLastLabel, "LINE-7");
}

TEST_F(LabelListener, ADatagramToAnotherAddressIsNotReceivedByDefault) {
    // 127.0.0.2 is this machine too, but not the address the listener is bound to.
    if (!SendTo("127.0.0.2", Bytes("FROM-AFAR")))
        GTEST_SKIP() << "no route to 127.0.0.2 here";
    // Had the first one been received, it would have been handled first.
    EXPECT_EQ(DeliverText("LOCAL"), 1u);
    EXPECT_EQ(Label(), "LOCAL");
    EXPECT_EQ(listener.DispatchReceived(), 0u);
}

TEST_F(LabelListener, ALinkPlantedAtTheNameIsReplacedNotFollowed) {
    const std::string victim = dir.File("victim.txt");
    WriteTextFile(victim, "precious");
    fs::create_symlink(victim, dir.File(kLabelFileName));
    ASSERT_EQ(DeliverText("LINE-7"), 1u);
    EXPECT_EQ(ReadTextFile(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(dir.File(kLabelFileName)));
    EXPECT_EQ(Label(), "LINE-7");
}

// A sender flooding the port while the file cannot be written brings one
// message, not one per text; the labels are still taken, and a write that
// succeeds makes the next failure worth telling again.
TEST_F(LabelListener, AFailingFileIsToldOnceUntilAWriteSucceeds) {
    // A directory in the file's place cannot be replaced, even by root.
    const std::string file = dir.File(kLabelFileName);
    fs::create_directory(file);
    for (int i = 1; i <= 200; ++i) {
        ASSERT_EQ(DeliverText("FLOOD-" + std::to_string(i)), 1u) << i;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(kLabelFileName), std::string::npos) << errors[0];
    EXPECT_EQ(listener.m_strLastLabel, "FLOOD-200") << "labels keep being taken";
    EXPECT_TRUE(fs::is_directory(file));

    fs::remove(file);
    ASSERT_EQ(DeliverText("WRITTEN"), 1u);
    EXPECT_EQ(Label(), "WRITTEN");
    EXPECT_EQ(errors.size(), 1u);

    fs::remove(file);
    fs::create_directory(file);
    ASSERT_EQ(DeliverText("FAILS-AGAIN"), 1u);
    ASSERT_EQ(DeliverText("AND-AGAIN"), 1u);
    EXPECT_EQ(errors.size(), 2u) << "told again after the write in between, and once";
}

// Only the last text counts: datagrams the user-interface thread has not
// taken yet are replaced by the newest, never queued.
TEST_F(LabelListener, TheNewestWaitingTextReplacesTheOlderOnes) {
    for (const char* text : {"LINE-1", "LINE-2", "LINE-3"}) {
        ASSERT_TRUE(SendTo("127.0.0.1", Bytes(text)));
    }
    ASSERT_TRUE(ReceivedAtLeast(3));
    EXPECT_EQ(listener.PendingCount(), 1u);
    EXPECT_EQ(listener.DispatchReceived(), 1u);
    EXPECT_EQ(Label(), "LINE-3");
    EXPECT_EQ(listener.PendingCount(), 0u);
    EXPECT_EQ(listener.DispatchReceived(), 0u);
    std::lock_guard lock(mutex);
    EXPECT_EQ(wakes, 1u) << "one wake for the datagram that started waiting";
}

// 200,000 datagrams as fast as the loopback takes them, the user-interface
// thread taking one every 10,000: the listener never holds more than one,
// wakes that thread no more often than it takes them, and the file ends with
// the text sent last.
TEST_F(LabelListener, AFloodHoldsOneDatagramAndTheFileEndsWithTheLastText) {
    constexpr int kFlood = 200000;
    size_t ticks = 0;
    for (int i = 1; i <= kFlood; ++i) {
        // The kernel drops what the listener has no room for: no check here.
        SendTo("127.0.0.1", Bytes("FLOOD-" + std::to_string(i)));
        if (i % 1000 == 0) {
            ASSERT_LE(listener.PendingCount(), 1u) << "after " << i << " datagrams";
        }
        if (i % 10000 == 0) {
            ASSERT_LE(listener.DispatchReceived(), 1u);
            ++ticks;
        }
    }
    EXPECT_GT(listener.ReceivedCount(), 1000u) << "the flood never reached the listener";

    // The last text, sent again until it is taken (the flood may have filled
    // the socket's buffer when it was first sent).
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (Label() != "LAST" && std::chrono::steady_clock::now() < deadline) {
        SendTo("127.0.0.1", Bytes("LAST"));
        std::this_thread::sleep_for(20ms);
        ASSERT_LE(listener.PendingCount(), 1u);
        ASSERT_LE(listener.DispatchReceived(), 1u);
        ++ticks;
    }
    ASSERT_EQ(Label(), "LAST");
    EXPECT_EQ(listener.DispatchReceived(), 0u) << "nothing older comes after it";
    EXPECT_EQ(Label(), "LAST");
    std::lock_guard lock(mutex);
    EXPECT_LE(wakes, ticks + 1);
    EXPECT_TRUE(errors.empty());
}

TEST(LabelListenerSetup, ListensOnLoopbackUnlessTheSettingsNameAnAddress) {
    TempDir dir;
    const std::string ini = dir.File("kestro.ini");
    EXPECT_EQ(LabelListenAddress(ini), "127.0.0.1");
    WriteTextFile(ini, "[Labels]\r\nListenAddress=0.0.0.0\r\n");
    EXPECT_EQ(LabelListenAddress(ini), "0.0.0.0");
}

TEST(LabelListenerSetup, AnAddressThatIsNoneLeavesTheListenerInactive) {
    CListenSocket listener;
    EXPECT_FALSE(listener.Create(0, "localhost:9600"));
    EXPECT_FALSE(listener.IsActive());
}

}  // namespace
