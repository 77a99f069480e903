// The program's scheduler ticks take the UDP labels: a label is written on
// the tick after it arrives, the newest of those that came since the last
// tick, also when nothing more arrives after it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/fileconf.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/kestroview.h"
#include "app/listensocket.h"
#include "link/processstate.h"
#include "support/currentdir.h"
#include "support/tempdir.h"
#include "wx/mainwindow.h"
#include "wx/programcore.h"

namespace {

using namespace std::chrono_literals;

class LabelTicks : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        window = new MainWindow(MainRibbon(), &profile, kAppLookDefault);
        core = std::make_unique<ProgramCore>(*window);
        // A listener of the program's kind on a free loopback port: port
        // 9600 may be taken by another program on the test machine.
        listener = std::make_shared<CListenSocket>();
        ASSERT_TRUE(listener->Create(0, "127.0.0.1"));
        core->View().m_pListenSocket = listener;
        sender = ::socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(sender, 0);
    }
    void TearDown() override {
        delete window;
        core.reset();
        listener.reset();
        if (sender >= 0)
            ::close(sender);
    }

    void Send(const std::string& text) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(listener->LocalPort());
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        ASSERT_EQ(::sendto(sender, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to),
                           sizeof to),
                  static_cast<ssize_t>(text.size()));
    }
    bool ReceivedAtLeast(uint64_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (listener->ReceivedCount() < count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
    std::string Label() const {
        const std::string path = dir.File(kLabelFileName);
        return std::filesystem::exists(path) ? ReadTextFile(path) : "(no file)";
    }

    TempDir dir;
    CurrentDirectory inDir{dir.Path()};
    wxFileConfig profile{"", "", (dir.Path() / "profile").string(), "", wxCONFIG_USE_LOCAL_FILE};
    MainWindow* window = nullptr;
    std::unique_ptr<ProgramCore> core;
    std::shared_ptr<CListenSocket> listener;
    int sender = -1;
};

TEST_F(LabelTicks, EachTickWritesTheNewestLabelThatArrivedBeforeIt) {
    Send("BAY-1");
    Send("BAY-2");
    Send("BAY-3");
    ASSERT_TRUE(ReceivedAtLeast(3));
    EXPECT_EQ(Label(), "(no file)") << "labels are written on the ticks";

    core->OnViewTick();
    EXPECT_EQ(Label(), "BAY-3");

    // The last label of a burst, with nothing after it, waits for one tick.
    Send("BAY-4");
    ASSERT_TRUE(ReceivedAtLeast(4));
    core->OnViewTick();
    EXPECT_EQ(Label(), "BAY-4");
    EXPECT_EQ(listener->PendingCount(), 0u);
}

}  // namespace
