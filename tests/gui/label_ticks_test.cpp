// The program's scheduler ticks take the UDP labels: a label is written on
// the tick after it arrives, the newest of those that came since the last
// tick, also when nothing more arrives after it. A file that cannot be
// written is told in one message box, never over another dialog.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/kestroview.h"
#include "app/listensocket.h"
#include "link/processstate.h"
#include "support/currentdir.h"
#include "support/tempdir.h"
#include "wx/mainwindow.h"
#include "wx/modalwatch.h"
#include "wx/programcore.h"

namespace {

using namespace std::chrono_literals;

// The program's watch as the GUI test switch runs it (message boxes answered
// at once), noting the messages.
class AnsweringWatch : public ModalWatch {
  public:
    AnsweringWatch() : ModalWatch(true) { Register(); }  // the hook's own end unregisters it

    std::vector<std::string> messages;

  protected:
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            messages.push_back(box->GetMessage().utf8_string());
        return ModalWatch::Enter(dialog);
    }
};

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
    // Labels as a flooding sender sends them, each taken in by the
    // listener's thread and followed by a tick.
    void Flood(const std::string& stem, int count) {
        for (int i = 1; i <= count; ++i) {
            Send(stem + std::to_string(i));
            ASSERT_TRUE(ReceivedAtLeast(++sent));
            core->OnViewTick();
        }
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
    uint64_t sent = 0;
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

TEST_F(LabelTicks, AFileThatCannotBeWrittenIsToldOnceAndNeverOverAnotherDialog) {
    AnsweringWatch watch;
    core->SetModalWatch(&watch);
    core->UseLabelListener(listener);
    const std::string file = dir.File(kLabelFileName);
    std::filesystem::create_directory(file);  // not even root replaces it

    // The labels start failing while another dialog is up: its loop runs the
    // ticks, and whatever they queue, without a box.
    wxDialog busy(window, wxID_ANY, "Busy");
    wxTheApp->CallAfter([&] {
        Flood("BUSY-", 50);
        wxTheApp->CallAfter([&] {
            EXPECT_TRUE(watch.messages.empty()) << "a box inside another dialog's loop";
            busy.EndModal(wxID_OK);
        });
    });
    busy.ShowModal();
    EXPECT_TRUE(watch.messages.empty());
    EXPECT_EQ(listener->m_strLastLabel, "BUSY-50") << "labels keep being taken";

    // Once it has closed, one box says so, however many labels follow.
    Flood("FREE-", 50);
    wxTheApp->ProcessPendingEvents();
    core->OnViewTick();
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(watch.messages.size(), 1u);
    EXPECT_NE(watch.messages[0].find(kLabelFileName), std::string::npos) << watch.messages[0];

    // A write that succeeds in between makes the next failure worth a box.
    std::filesystem::remove(file);
    Flood("WRITTEN-", 1);
    EXPECT_EQ(Label(), "WRITTEN-1");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    Flood("AGAIN-", 20);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(watch.messages.size(), 2u);
    core->SetModalWatch(nullptr);
}

}  // namespace
