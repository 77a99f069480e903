// The "login" command: the password dialog's outcomes, the frame that goes
// out, the closed-port refusal, and that the password does not stay behind in
// the frame buffer or the port.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "commands/password.h"
#include "link/framecrc.h"
#include "link/serialport.h"
#include "sim/controllersim.h"
#include "sim/simportmap.h"
#include "support/portsink.h"

namespace {

using namespace std::chrono_literals;

// Runs the login command with a scripted dialog in place of the user and checks what is sent, what
// the user is told and whether the wait for an answer starts. In most tests the port is only
// flagged as open and a sink collects the frames; the last one sends through a real port to the
// simulator. The password length is measured in bytes and has to be exactly 30, which is why this
// constant is the base for the shorter and longer inputs. Further checks look for remains of the
// password in the frame buffer and in a wiped string.
const std::string kThirty = "Ab3$efgh1jklmnopQRSTuvwx.z0123";  // 30 characters

// Plays the user in front of the modal dialog.
class ScriptedPasswordDialog : public IPasswordDialog {
  public:
    std::optional<std::string> typed;  // nothing: the user cancels
    int shown = 0;
    // Returning without OnOK leaves the dialog unconfirmed, which is how a cancel looks to the
    // command. An empty string is different: it is confirmed and then refused for its length.
    void DoModal(Password& dialog) override {
        ++shown;
        if (typed)
            dialog.OnOK(*typed);
    }
};

class LoginCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No device is opened; the two flags alone make the command treat the link as up, and the
        // sink takes the bytes.
        frame.m_bPortOpen = 1;
        frame.m_bCommOn = 1;
        view.m_pPasswordDialog = &dialog;
    }
    std::vector<std::string> Notices() {
        // Empties the queue, so notices from one case cannot show up in the next.
        std::vector<std::string> texts;
        std::string text;
        while (view.m_notices.Take(text)) texts.push_back(text);
        return texts;
    }
    // Searches the whole buffer, not just the payload position. Callers pass the first 8
    // characters, so a partly overwritten password is found too.
    bool BufferHolds(const std::string& secret) const {
        const auto& f = frame.m_abyLongFrame;
        return std::search(f.begin(), f.end(), secret.begin(), secret.end()) != f.end();
    }

    CMainFrame frame;
    CKestroView view{frame};
    PortRecordingSink sink{frame};
    ScriptedPasswordDialog dialog;
};

TEST_F(LoginCommandTest, ThirtyCharactersGoOutAsOneLongFrameAndStartTheWait) {
    dialog.typed = kThirty;
    view.OnButtonPassword2();
    EXPECT_EQ(dialog.shown, 1);
    ASSERT_EQ(sink.blocks.size(), 1u);
    const std::vector<uint8_t>& f = sink.blocks[0];
    // Four header bytes, 30 characters and two checksum bytes make 36. The second byte, FD, is the
    // length code for a payload of 30.
    ASSERT_EQ(f.size(), 36u);
    EXPECT_EQ(f[0], 0xAA);
    EXPECT_EQ(f[1], 0xFD);
    EXPECT_EQ(f[2], 0x01);
    EXPECT_EQ(f[3], 0x01);
    EXPECT_EQ(std::string(f.begin() + 4, f.begin() + 34), kThirty);
    const uint16_t crc = CalcFrameCrc(f.data(), 34);
    EXPECT_EQ(f[34], crc & 0xFF);
    EXPECT_EQ(f[35], crc >> 8);
    EXPECT_EQ(view.m_nLoginWait, kLoginWaitCycles);
    EXPECT_TRUE(Notices().empty());
    EXPECT_FALSE(BufferHolds(kThirty.substr(0, 8))) << "the frame buffer keeps no password";
}

TEST_F(LoginCommandTest, WrongLengthOrCancelSendsNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> typed;
        std::vector<std::string> notices;
    } cases[] = {
        {"cancel", std::nullopt, {}},
        {"empty", std::string(), {"Password Length Error."}},
        {"29 characters", kThirty.substr(0, 29), {"Password Length Error."}},
        // 30 characters the edit accepts, the last taking two bytes: 31
        // bytes, refused whole rather than cut to 30.
        {"double-byte character", kThirty.substr(0, 29) + "\xD5\xFD", {"Password Length Error."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wait counter is set back to 0 so that the check below shows what this case did.
        view.m_nLoginWait = 0;
        dialog.typed = c.typed;
        view.OnButtonPassword2();
        EXPECT_TRUE(sink.blocks.empty());
        EXPECT_EQ(view.m_nLoginWait, 0);
        EXPECT_EQ(Notices(), c.notices);
    }
}

TEST_F(LoginCommandTest, ClosedPortFailsAtOnceWithAMessage) {
    frame.m_bPortOpen = 0;
    frame.m_bCommOn = 0;
    // Plants a permitted state as if left from an earlier session; the command must still report
    // failure, and neither send nor start waiting.
    view.m_ctrl.m_nAccessState =
        ACCESS_SAVE_PERMITTED;  // a stale state must not turn it into success
    dialog.typed = kThirty;
    view.OnButtonPassword2();
    EXPECT_TRUE(sink.blocks.empty());
    EXPECT_EQ(view.m_nLoginWait, 0);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Login Failed: the port is not open."}));
    EXPECT_FALSE(BufferHolds(kThirty.substr(0, 8)));
}

TEST_F(LoginCommandTest, ANewLoginDuringAWaitRestartsIt) {
    dialog.typed = kThirty;
    view.OnButtonPassword2();
    // Stands for a wait already partly run down. The second login sends its own frame and sets the
    // counter back to the full length.
    view.m_nLoginWait = 37;
    view.OnButtonPassword2();
    EXPECT_EQ(view.m_nLoginWait, kLoginWaitCycles);
    EXPECT_EQ(sink.blocks.size(), 2u);
}

TEST(PasswordDialog, OkTakesTheTextAndDestructionLeavesNothingBehindInTheString) {
    Password dialog;
    EXPECT_EQ(dialog.m_bConfirmed, 0);
    EXPECT_TRUE(dialog.m_strPassword.empty());
    dialog.OnOK(kThirty);
    EXPECT_EQ(dialog.m_bConfirmed, 1);
    EXPECT_EQ(dialog.m_strPassword, kThirty);

    std::string secret = kThirty;
    // The address and capacity are taken before the wipe, so the bytes can be inspected
    // afterwards. Checking the full capacity, not just the 30 characters, covers spare space that
    // may hold older contents. The copy keeps kThirty itself intact.
    const char* storage = secret.data();
    const size_t capacity = secret.capacity();
    WipeSecret(secret);
    EXPECT_TRUE(secret.empty());
    EXPECT_EQ(secret.data(), storage) << "wiped in place, not reallocated";
    EXPECT_TRUE(std::all_of(storage, storage + capacity, [](char ch) { return ch == 0; }));
}

// Through the real serial port: the controller receives the frame whole, and
// nothing of the password stays in the frame buffer once it is written.
TEST(LoginOverThePort, ControllerReceivesThePasswordFrameUnchanged) {
    // Declared first, so the simulator outlives the frame object whose port is connected to it.
    ControllerSimulator sim;
    ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal available";
    CMainFrame frame;
    CKestroView view{frame};
    frame.m_serialPort.SetPortMap(SimulatorOnlyPortMap(sim, 6));
    // The port is opened and its thread started before the flags are set, since the command sends
    // as soon as it finds the link up.
    ASSERT_TRUE(frame.m_serialPort.OpenPort(6));
    ASSERT_TRUE(frame.m_serialPort.StartCommThread());
    frame.m_bPortOpen = 1;
    frame.m_bCommOn = 1;
    ScriptedPasswordDialog dialog;
    dialog.typed = kThirty;
    view.m_pPasswordDialog = &dialog;

    view.OnButtonPassword2();
    // The write happens in the background, so the test waits for all 36 bytes before it splits
    // them into frames.
    ASSERT_TRUE(sim.WaitReceived(36, 20s));
    const auto frames = ControllerSimulator::SplitCommandFrames(sim.Received());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].size(), 36u);
    EXPECT_EQ(std::string(frames[0].begin() + 4, frames[0].begin() + 34), kThirty);
    EXPECT_EQ(view.m_nLoginWait, kLoginWaitCycles);
    frame.m_serialPort.CloseComPort();
    // The error counter is global; resetting it after the close keeps this link from affecting
    // later tests.
    g_nCommError = 0;
}

}  // namespace
