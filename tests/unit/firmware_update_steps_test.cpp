// The firmware update's 10 ms steps, tick by tick on a fake clock: finding the
// bootloader, sending packages, answers, refusals and silence. Bootloader
// replies go through the real receiver; frames go to a recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/download.h"
#include "link/processstate.h"
#include "support/ctrlframes.h"
#include "support/firmwarefiles.h"
#include "support/hexbytes.h"
#include "support/portsink.h"
#include "support/tempdir.h"
#include "support/updatefakes.h"

namespace {

constexpr int kPort = 3;
// Codes of the bootloader's replies: a status reply during the handshake starts the sending, a nak
// makes the update repeat the current package, and an ack moves it on to the next.
constexpr uint8_t kStatus = 1, kNak = 2, kAck = 3;

struct ProcessReset {
    ProcessReset() { ResetProcessState(); }
};

// Time passes only when a test calls Tick, so every count of ticks here is exact and no test waits
// for the real clock.
class UpdateSteps : public ::testing::Test {
  protected:
    void SetUp() override { g_dlgDownload.m_pWindow = &window; }
    // The global points at this fixture's window. It is replaced here, before the window is
    // destroyed along with the fixture.
    void TearDown() override { g_dlgDownload = CDownload{}; }

    // The start package is chosen after loading because it depends on the file's checksums
    // compared with the controller's. A test that changes the controller's checksums later must
    // choose again.
    void Load(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir.File(name);
        WriteBinaryFile(path, bytes);
        ASSERT_EQ(frame.LoadFirmwareFile(path), FirmwareLoad::Ok);
        frame.ChooseStartPackage();
    }
    void LoadSmallHex() {
        const std::string text = HexFromImage(SmallHexImage(277, 50), 0x1000, 0x10000);
        Load("fw.hex", {text.begin(), text.end()});
    }
    // What LoadUpgradeFile does around the dialog, without a file chooser.
    void Open() {
        frame.m_bMonitor = 0;
        // From the stopped state the next tick begins afresh with the enter request, so Open can
        // be called repeatedly within one test.
        g_dlgDownload.m_nUpdateState = UPDATE_STATE_STOPPED;
        g_dlgDownload.OnInitDialog();
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) frame.OnTimer();
    }
    // Feeds the frame byte by byte, as the port would. The two values carry the checksums of
    // packages 4 and 5 in a status reply for a large image.
    void Reply(uint8_t code, uint32_t a = 0, uint32_t b = 0) {
        for (uint8_t byte : MakeBootReply(code, a, b)) view.OnRxByte(byte, kPort);
    }
    // Ticks until the bootloader has been found and the first package sent.
    void FindBootloader() {
        Tick(3);  // request, quiet tick, first handshake
        Reply(kStatus);
        Tick();
        // The waiting state means that package 4 is out and its answer is still due.
        ASSERT_EQ(g_dlgDownload.m_nUpdateState, UPDATE_STATE_WAIT);
    }
    // Package frames sent so far: their package numbers.
    std::vector<int> PackagesSent() const {
        std::vector<int> numbers;
        // The size test leaves out the eight-byte requests, handshakes and skip frames. A long
        // package arrives as two blocks and is counted by the first, which carries the header and
        // the number.
        for (const auto& b : sink.blocks)
            if (b.size() >= 1027 && b[0] == 0x5A &&
                b[1] == 0xA5)  // a whole frame, or the first block of a long one
                numbers.push_back(b[2]);
        return numbers;
    }
    // Runs the update to its end, acknowledging every frame with `ack`.
    void AnswerEverything(uint8_t ack = kAck) {
        FindBootloader();
        // The limit of 2000 ticks ends the loop if the update gets stuck. Replies are given just
        // in the waiting state, because an answer at any other moment would belong to no package.
        for (int i = 0; i < 2000 && g_dlgDownload.m_nUpdateState != UPDATE_STATE_IDLE; ++i) {
            if (g_dlgDownload.m_nUpdateState == UPDATE_STATE_WAIT)
                Reply(ack);
            Tick();
            EXPECT_LE(window.progressPos, window.progressUpper);
        }
    }

    ProcessReset reset;
    TempDir dir;
    CMainFrame frame;
    CKestroView view{frame};
    PortRecordingSink sink{frame};
    ScriptedDownloadDialog window;
};

TEST_F(UpdateSteps, WithoutAnswerTheBootloaderIsAskedForAgainEvery53Ticks) {
    LoadSmallHex();
    Open();
    const std::vector<uint8_t> handshake = HexBytes("55 AA 31 32 33 00 FD FE");
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Cleared for every cycle, so the counts below start from zero each time and show that the
        // cycle repeats unchanged.
        sink.blocks.clear();
        Tick();
        ASSERT_EQ(sink.blocks.size(), 1u);
        EXPECT_EQ(sink.blocks[0][4], 0x88);  // the action request, code 5
        EXPECT_EQ(sink.blocks[0][5], 5);
        Tick();
        EXPECT_EQ(sink.blocks.size(), 1u) << "a quiet tick after the request";
        // One request tick, one quiet tick and 51 handshake ticks make the 53. The quiet tick
        // sends nothing, which leaves 52 blocks.
        Tick(51);
        ASSERT_EQ(sink.blocks.size(), 52u);
        for (size_t i = 1; i < sink.blocks.size(); ++i) EXPECT_EQ(sink.blocks[i], handshake);
        EXPECT_EQ(g_dlgDownload.m_strState, "Detect Controller");
    }
}

TEST_F(UpdateSteps, TheEnterRequestFollowsTheDialectAndTheFileMarkers) {
    // The isolate marker wins when both are set: code 15, not 16. With the older dialect the
    // markers play no part and the fixed frame goes out.
    struct {
        int crc;
        uint8_t isolate, cg56;
        int code;  // -1: the older dialect's fixed frame
    } cases[] = {{1, 0, 0, 5}, {1, 1, 0, 15}, {1, 0, 1, 16}, {1, 1, 1, 15}, {0, 1, 0, -1}};
    // Loaded once, before the loop, because the rows then overwrite the markers that belong to the
    // file.
    LoadSmallHex();
    for (const auto& c : cases) {
        frame.m_bCrcProtocol = c.crc;
        frame.m_bIsolateFile = c.isolate;
        frame.m_bCg56File = c.cg56;
        // Any nonzero state would do; it lets the check at the end tell a reset receiver from an
        // untouched one.
        frame.m_nRxState = 7;  // mid-frame
        sink.blocks.clear();
        Open();
        Tick();
        ASSERT_EQ(sink.blocks.size(), 1u);
        if (c.code < 0) {
            EXPECT_EQ(sink.blocks[0], HexBytes("AA 04 FB 01 55 55 54 AB"));
        } else {
            EXPECT_EQ(sink.blocks[0][4], 0x88);
            EXPECT_EQ(sink.blocks[0][5], c.code);
        }
        EXPECT_EQ(frame.m_nRxState, 0) << "the receiver starts over";
    }
}

TEST_F(UpdateSteps, AWholeSmallImageGoesOutInOrderAndEndsInSuccess) {
    LoadSmallHex();
    Open();
    AnswerEverything();
    EXPECT_EQ(window.shownState, "Upgrade Success");
    EXPECT_EQ(window.shownPackage, 59);
    EXPECT_EQ(window.progressUpper, 59);
    EXPECT_EQ(window.progressPos, 59);
    std::vector<int> expected;
    for (int n = 4; n <= 62; ++n) expected.push_back(n);
    // Equality with the whole list also rules out repeats and gaps, which the dialog's count of 59
    // could hide.
    EXPECT_EQ(PackagesSent(), expected);
}

TEST_F(UpdateSteps, AControllerHoldingBothRangesGetsOnlyTheLastPackage) {
    LoadSmallHex();
    frame.m_dwCtrlImageCrc1 = frame.m_dwImageCrc1;
    frame.m_dwCtrlImageCrc2 = frame.m_dwImageCrc2;
    // Loading already chose a start package with the old controller checksums, so the choice has
    // to be made again.
    frame.ChooseStartPackage();
    Open();
    AnswerEverything();
    EXPECT_EQ(window.shownState, "Upgrade Success");
    // Package 62 goes out even though both ranges match; the update does not end without sending
    // anything.
    EXPECT_EQ(PackagesSent(), std::vector<int>{62});
}

TEST_F(UpdateSteps, RefusalsRepeatAPackageThreeTimesThenFail) {
    struct {
        int refusals;
        const char* state;
        int package;  // m_nPackage afterwards
    } cases[] = {{3, "Send Package", 1}, {4, "Upgrade Failed", 0}};
    for (const auto& c : cases) {
        sink.blocks.clear();
        // The file is loaded and the dialog opened again for each row, so the refusals of the
        // first row do not count towards the second.
        LoadSmallHex();
        Open();
        FindBootloader();
        for (int r = 0; r < c.refusals; ++r) {
            Reply(kNak);
            Tick(2);  // the answer, then the repeat (or the failure)
        }
        if (c.refusals <= 3) {
            Reply(kAck);
            Tick();
        } else {
            // The failure gets one more tick here, so both rows are checked after the same number
            // of ticks following their last reply.
            Tick();
        }
        EXPECT_EQ(window.shownState, c.state) << c.refusals;
        EXPECT_EQ(g_dlgDownload.m_nPackage, c.package) << c.refusals;
        // Three refusals give four sendings of package 4 and then package 5. Four refusals also
        // give four sendings, since min(4, 3) + 1 is 4, but no package 5. Parentheses matter:
        // braces would build a list of two numbers.
        std::vector<int> sent(std::min(c.refusals, 3) + 1, 4);
        if (c.refusals <= 3)
            sent.push_back(5);
        EXPECT_EQ(PackagesSent(), sent) << c.refusals;
    }
}

TEST_F(UpdateSteps, SilenceAfterThePackageEndsWithNoAnswerAfterThreeSeconds) {
    LoadSmallHex();
    Open();
    FindBootloader();
    int ticks = 0;
    // The limit keeps a missing timeout from looping forever; the exact count is checked below.
    while (window.shownState != "No Answer" && ticks < 1000) {
        Tick();
        ++ticks;
    }
    // At 10 ms a tick this is 3.02 seconds.
    EXPECT_EQ(ticks, 302);  // 301 ticks without an answer, then the text
    EXPECT_EQ(PackagesSent(), std::vector<int>{4});
    const size_t sent = sink.blocks.size();
    // Half a second more of ticks must neither repeat the package nor go back to looking for the
    // bootloader.
    Tick(50);
    EXPECT_EQ(sink.blocks.size(), sent) << "the update is over until the dialog closes";
}

TEST_F(UpdateSteps, AStaleAnswerNeverAcknowledgesAPackage) {
    LoadSmallHex();
    Open();
    Tick(3);
    Reply(kStatus);
    // Planted after the bootloader was found and before the first package is sent. Sending has to
    // clear it, or package 4 would pass as acknowledged before the bootloader had seen it.
    g_dlgDownload.m_nAnswer = 1;  // left over from an earlier package
    Tick();                       // sends package 4
    Tick(5);
    // The index would be 1 if the old answer had been taken.
    EXPECT_EQ(g_dlgDownload.m_nPackage, 0);
    EXPECT_EQ(PackagesSent(), std::vector<int>{4});
}

TEST_F(UpdateSteps, ClosingTheDialogStopsTheStepsAndTheNextTickResets) {
    LoadSmallHex();
    Open();
    FindBootloader();
    Reply(kAck);
    // The acknowledgement has arrived but no tick has used it yet. Cancelling must drop it, or the
    // ticks below would send package 5.
    g_dlgDownload.OnCancel();
    EXPECT_EQ(g_dlgDownload.m_nAnswer, 0);
    const size_t sent = sink.blocks.size();
    Tick(10);
    EXPECT_EQ(sink.blocks.size(), sent);
    EXPECT_EQ(g_dlgDownload.m_nUpdateState, UPDATE_STATE_STOPPED);
}

TEST_F(UpdateSteps, LargeImagePackagesTheControllerHoldsAreSkipped) {
    Load("fw.bin", LargeRawImage(0x40000, 51));
    Open();
    Tick(3);
    // The bootloader already holds packages 4, 5 (status reply) and 123, 124.
    Reply(kStatus, frame.m_adwPackageCrc[4], frame.m_adwPackageCrc[5]);
    // Written straight into the table of the controller's checksums, while those of 4 and 5 arrive
    // through the status reply. This gives one held run at the start and one at the end.
    frame.m_adwCtrlPackageCrc[123] = frame.m_adwPackageCrc[123];
    frame.m_adwCtrlPackageCrc[124] = frame.m_adwPackageCrc[124];
    Tick();
    // The third byte is a package number: 5, the last of the held run 4 and 5. The closing frame
    // has 0x7C there, which is 124.
    EXPECT_EQ(sink.blocks.back(), HexBytes("5A BB 05 72 73 74 75 76"));
    for (int i = 0; i < 2000 && g_dlgDownload.m_nUpdateState != UPDATE_STATE_IDLE; ++i) {
        if (g_dlgDownload.m_nUpdateState == UPDATE_STATE_WAIT)
            Reply(kAck);
        Tick();
        EXPECT_LE(window.progressPos, window.progressUpper);
    }
    EXPECT_EQ(window.shownState, "Upgrade Success");
    EXPECT_EQ(window.progressUpper, 120);
    EXPECT_EQ(window.progressPos, 120);
    EXPECT_EQ(sink.blocks.back(), HexBytes("5A BB 7C 72 73 74 75 76"));
    const std::vector<int> sent = PackagesSent();
    // Counted as 122 - 6 + 1. The size is asserted first because front and back need a list that
    // is not empty.
    ASSERT_EQ(sent.size(), 117u);  // 6 to 122
    EXPECT_EQ(sent.front(), 6);
    EXPECT_EQ(sent.back(), 122);
}

TEST_F(UpdateSteps, LargePackagesGoToThePortInTwoBlocks) {
    Load("fw.bin", LargeRawImage(0x40000, 52));
    Open();
    FindBootloader();
    ASSERT_GE(sink.blocks.size(), 2u);
    // Taken from the end, because the enter request and the handshake were recorded before them.
    const auto& first = sink.blocks[sink.blocks.size() - 2];
    const auto& second = sink.blocks.back();
    EXPECT_EQ(first.size(), 1027u);
    EXPECT_EQ(second.size(), 1028u);
    std::vector<uint8_t> whole = first;
    whole.insert(whole.end(), second.begin(), second.end());
    // The blocks join to 1027 + 1028 = 2055 bytes, the 2048 of the package and 7 around them.
    // Index 0 is the first package sent, which has number 4 on the wire.
    EXPECT_EQ(whole, frame.BootPackage(0).bytes);
}

}  // namespace
