// Parameter sets against the simulated controller, through the real serial
// port: an opened file reaches an older controller when written, Save writes
// only words the controller reported since its port opened, nothing goes out
// that neither a file nor a read gave, and a frame the port does not take
// stops the dialog's sequence, which says how far it got.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/commandids.h"
#include "app/kestrodoc.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "dialogs/writepara.h"
#include "link/linkopen.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/parafile.h"
#include "link/processstate.h"
#include "sim/controllersim.h"
#include "sim/paraset.h"
#include "sim/simportmap.h"
#include "support/ctrlframes.h"
#include "support/fakeribbon.h"
#include "support/fakeui.h"
#include "support/fakewriteparawindow.h"
#include "support/livestream.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSimCom = 7;
constexpr int kPolePairsWord = 20;

struct FreshState {
    FreshState() { ResetProcessState(); }
};

// Runs a scenario while the parameter dialog is "shown" for an opened file.
class ScenarioHost : public IDocumentHost {
  public:
    void ShowParaFileName(const std::string&) override {}
    void ShowParameterDialog(const std::string&) override {
        if (whileShown)
            whileShown();
    }
    void AddRecentFile(const std::string&) override {}
    void TitleChanged(const std::string&) override {}
    std::function<void()> whileShown;
};

class ParaSetOnLine : public ::testing::Test, private FreshState {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal available";
        frame.m_pRibbon = &ribbon;
        frame.m_pView = &view;
        frame.m_bInitPending = 0;
        frame.m_nPortNumber = kSimCom;
        frame.m_serialPort.SetPortMap(SimulatorOnlyPortMap(sim, kSimCom));
        frame.m_serialPort.SetRxHandler(
            [this](uint8_t byte, int port) { view.OnRxByte(byte, port); });
        OpenPort();
        dialog.m_readLocalTime = [] { return LocalDateTime{2024, 5, 17, 13, 45, 30}; };
    }
    void TearDown() override { frame.m_serialPort.CloseComPort(); }

    void OpenPort(size_t sendBuffer = kSendBufferSize) {
        frame.m_serialPort.CloseComPort();
        if (sendBuffer == kSendBufferSize) {
            ASSERT_TRUE(OpenControllerLink(frame.m_serialPort, kSimCom));
        } else {
            // A port whose buffer is too small for the long frames.
            ASSERT_TRUE(frame.m_serialPort.OpenPort(kSimCom, kLinkBaud, 'N', 8, 1, sendBuffer));
            ASSERT_TRUE(frame.m_serialPort.StartCommThread());
        }
        frame.OnLinkOpened();
    }

    // Hands what arrived to the receiver, as the program's event loop does.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            frame.m_serialPort.DispatchReceived();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(1ms);
        }
    }

    // An older controller: a live-status frame, then its motor frame with
    // the pole pairs.
    void OlderControllerReports(int polePairs) {
        std::array<uint8_t, 12> motor{};
        motor[8] = static_cast<uint8_t>(polePairs);  // frame byte 10
        ASSERT_TRUE(sim.Send(Concat({MakeLegacyFrame(0, {}), MakeLegacyFrame(8, motor)})));
        ASSERT_TRUE(PumpUntil([&] {
            return g_ParaCtrl.ProdDataReported(0) && g_ParaCtrl.m_anProdData[0] == polePairs &&
                   frame.m_bCrcProtocol == 0;
        }));
    }

    // The older dialect's pole-pairs command as the program sends it.
    static std::vector<uint8_t> PolePairsCommand(int polePairs) {
        CMainFrame recorder;
        RecordingSink line;
        recorder.SetTxSink(&line);
        recorder.m_bCrcProtocol = 0;
        recorder.SetPolePairs(polePairs);
        return line.blocks.at(0);
    }

    static bool Contains(const std::vector<uint8_t>& stream, const std::vector<uint8_t>& part) {
        return std::search(stream.begin(), stream.end(), part.begin(), part.end()) != stream.end();
    }

    void TickDialog(int n) {
        for (int i = 0; i < n; ++i) {
            frame.m_serialPort.DispatchReceived();
            dialog.OnTimer();
        }
    }

    // A newer controller's block cycle: every settings word, not the CAN block.
    void NewerControllerReports(const SimParaSet& set) {
        ASSERT_TRUE(sim.Send(LiveBlockCycle(set.words)));
        ASSERT_TRUE(PumpUntil([&] {
            return ReportedFileCoverage(g_ParaCtrl) == ParaFileCoverage::CanBlockMissing &&
                   frame.m_bCrcProtocol == 1;
        }));
    }

    // "Read" in the open dialog, ticking at the dialog's own pace until the
    // read completes or gives up.
    void ReadInDialog() {
        dialog.OnBnClickedRead();
        ASSERT_TRUE(dialog.m_bReadPending);
        ASSERT_TRUE(PumpUntil([&] {
            dialog.OnTimer();
            std::this_thread::sleep_for(std::chrono::milliseconds(kWriteParaTimerMs));
            return dialog.m_bReadPending == 0;
        }));
    }

    std::string ItemText(const char* name) { return window.items[window.Find(name)].text; }
    void TypeItem(const char* name, const std::string& text) {
        window.items[window.Find(name)].text = text;
    }

    // Save to a fresh file name; the file's bytes, or nothing when refused.
    std::optional<std::string> Save(const std::string& name) {
        ui.messages.clear();
        const std::string path = dir.File(name);
        if (!doc.OnSaveDocument(path))
            return std::nullopt;
        return ReadTextFile(path);
    }

    std::vector<std::string> Notices() {
        std::vector<std::string> all;
        std::string text;
        while (dialog.m_notices.Take(text)) all.push_back(text);
        return all;
    }

    ControllerSimulator sim;
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    FakeUi ui;
    ScenarioHost host;
    CKestroDoc doc{frame, ui, host};
    WritePara dialog;
    FakeWriteParaWindow window;
    TempDir dir;
};

TEST_F(ParaSetOnLine, AnOpenedFileIsWrittenToAnOlderControllerThatHoldsOtherValues) {
    // (A main frame readies the controller set: made before anything is reported.)
    const std::vector<uint8_t> command = PolePairsCommand(7);
    OlderControllerReports(5);

    CPara file;
    file.m_wPara[kPolePairsWord] = 7;
    const std::string path = dir.File("seven.heb");
    ASSERT_TRUE(file.SaveParaFile(path));

    host.whileShown = [&] {
        // The ribbon shows the file, the controller's values stay its own.
        for (int i = 0; i < 5; ++i) view.OnTimer(IDT_VIEW_REFRESH);
        EXPECT_EQ(frame.m_bRefreshFromDoc, 0);
        EXPECT_EQ(view.m_ctrl.m_nPolePairs, 7);
        EXPECT_EQ(g_ParaCtrl.m_anProdData[0], 5);

        // Its next live-status frame says it is an older controller again.
        ASSERT_TRUE(sim.Send(MakeLegacyFrame(0, {})));
        ASSERT_TRUE(PumpUntil([] { return g_ParaCtrl.m_bCrcLink == 0; }));
        dialog.OnInitDialog(frame, window);
        dialog.OnBnClickedWrite();
        TickDialog(71);
        dialog.OnClose();
    };
    doc.OnOpenDocument(path);

    EXPECT_TRUE(sim.WaitReceived(8, 5s));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!Contains(sim.Received(), command) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(Contains(sim.Received(), command))
        << "the file's pole pairs reached the controller";
    EXPECT_EQ(g_ParaCtrl.m_anProdData[0], 5) << "until the controller itself reports 7";
}

TEST_F(ParaSetOnLine, SaveWritesOnlyWhatANewerControllerReportedAndNeedsItsCanBlockRead) {
    SimParaSet set;
    for (int w = 0; w < 256; ++w) set.words[w] = static_cast<uint16_t>(0x3000 + w);
    for (int w = 0; w < 192; ++w) set.canBlock[w] = static_cast<uint16_t>(0x7000 + w);
    const std::string path = dir.File("ctrl.heb");

    // One block cycle: every settings word, but not the CAN block.
    ASSERT_TRUE(sim.Send(LiveBlockCycle(set.words)));
    ASSERT_TRUE(PumpUntil(
        [] { return ReportedFileCoverage(g_ParaCtrl) == ParaFileCoverage::CanBlockMissing; }));
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kCanBlockUnreadText});
    EXPECT_FALSE(std::filesystem::exists(path));

    // "Read" in the parameter dialog brings the CAN block.
    ParaSetResponder responder(sim, set);
    dialog.OnInitDialog(frame, window);
    dialog.OnBnClickedRead();
    ASSERT_TRUE(PumpUntil([&] { return frame.m_nExtBlocks >= kExtBlockCount; }));
    TickDialog(1);
    dialog.OnClose();

    ui.messages.clear();
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_TRUE(ui.messages.empty());
    CPara expected;
    std::copy(set.words.begin(), set.words.end(), expected.m_wPara.begin());
    std::copy(set.canBlock.begin(), set.canBlock.end(), expected.m_wPara.begin() + 270);
    const std::vector<uint8_t> bytes = EncodeParaFile(expected, kParaFileFullSize);
    EXPECT_EQ(ReadTextFile(path), std::string(bytes.begin(), bytes.end()));

    // A port opened again has heard nothing yet.
    OpenPort();
    ui.messages.clear();
    EXPECT_FALSE(doc.OnSaveDocument(dir.File("again.heb")));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNothingReceivedText});
}

TEST_F(ParaSetOnLine, SaveWithAnOlderControllerSaysWhyAndWritesNothing) {
    OlderControllerReports(5);
    const std::string path = dir.File("old.heb");
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kOlderControllerSaveText});
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ParaSetOnLine, ABlockWriteThePortDoesNotTakeStopsAndTheDialogSaysSo) {
    OpenPort(64);  // takes short frames, not the 390-byte CAN block
    g_ParaDoc.SetWordSource(0, kParaWordCount, ParaSource::File);  // a whole file was opened
    ASSERT_TRUE(sim.Send(LiveBlockCycle(SimParaSet{}.words)));
    ASSERT_TRUE(PumpUntil([&] { return frame.m_bCrcProtocol == 1 && g_ParaCtrl.m_bCrcLink; }));
    dialog.OnInitDialog(frame, window);
    dialog.OnBnClickedWrite();
    TickDialog(20);
    EXPECT_EQ(Notices(), std::vector<std::string>{kFrameRefusedText});
    EXPECT_NE(dialog.Progress(), 100);
    std::this_thread::sleep_for(100ms);
    for (const auto& f : ControllerSimulator::SplitCommandFrames(sim.Received()))
        EXPECT_LT(f.size(), 300u) << "neither the block nor the image went out";

    // "Save And Reset": the date's long frame is refused, so no save command follows.
    OpenPort(10);
    const size_t before = sim.Received().size();
    dialog.OnBnClickedSaveAndReset();
    TickDialog(5);
    EXPECT_EQ(Notices(), std::vector<std::string>{kFrameRefusedText});
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(sim.Received().size(), before);
    dialog.OnClose();
}

// ---- Nothing goes out that nobody gave -----------------------------------------

SimParaSet NumberedController() {
    SimParaSet set;
    for (int w = 0; w < 256; ++w) set.words[w] = static_cast<uint16_t>(0x3000 + w);
    for (int w = 0; w < 192; ++w) set.canBlock[w] = static_cast<uint16_t>(0x7000 + w);
    set.canBlock[0] = 0x1A0;  // SOP_ID
    set.canBlock[1] = 0;
    return set;
}

TEST_F(ParaSetOnLine, WriteWithNothingOpenedOrReadChangesNoneOfANewerControllersWords) {
    const SimParaSet set = NumberedController();
    ParaSetResponder responder(sim, set);
    NewerControllerReports(set);
    const size_t before = sim.Received().size();
    dialog.OnInitDialog(frame, window);
    dialog.OnBnClickedWrite();
    TickDialog(20);
    dialog.OnClose();
    EXPECT_EQ(Notices(), std::vector<std::string>{kNothingToWriteText});
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(sim.Received().size(), before);
    EXPECT_EQ(responder.Written(), 0);
    EXPECT_EQ(responder.Set().words, set.words);
    EXPECT_EQ(responder.Set().canBlock, set.canBlock);
}

TEST_F(ParaSetOnLine, WriteWithNothingOpenedOrReadSendsAnOlderControllerNoSetting) {
    OlderControllerReports(5);
    const size_t before = sim.Received().size();
    dialog.OnInitDialog(frame, window);
    dialog.OnBnClickedWrite();
    TickDialog(142);  // two compare passes
    dialog.OnClose();
    EXPECT_EQ(Notices(), std::vector<std::string>{kNothingToWriteText});
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(sim.Received().size(), before) << "not one setting frame of the defaults";
}

TEST_F(ParaSetOnLine, AShortFileWrittenWithoutAReadLeavesTheControllersCanBlockAsItWas) {
    const SimParaSet set = NumberedController();
    ParaSetResponder responder(sim, set);
    NewerControllerReports(set);
    CPara file;
    for (int w = 0; w < kParaWordCount; ++w) file.m_wPara[w] = static_cast<uint16_t>(0x5000 + w);
    const std::string path = dir.File("short.heb");
    const std::vector<uint8_t> shortFile = EncodeParaFile(file, kParaFileShortSize);
    WriteTextFile(path, std::string(shortFile.begin(), shortFile.end()));

    host.whileShown = [&] {
        dialog.OnInitDialog(frame, window);
        dialog.OnBnClickedWrite();
        TickDialog(12);
        EXPECT_TRUE(PumpUntil([&] { return responder.Written() == 1; }, 5s));
        dialog.OnClose();
    };
    doc.OnOpenDocument(path);

    EXPECT_EQ(Notices(), std::vector<std::string>{kCanBlockLeftAloneText});
    std::this_thread::sleep_for(100ms);
    const WrittenBlocks written = FindWrittenBlocks(sim.Received());
    EXPECT_FALSE(written.canBlock) << "no CAN block of zeros";
    ASSERT_TRUE(written.image);
    EXPECT_EQ(responder.Set().canBlock, set.canBlock) << "words 270..461 as they were";
    EXPECT_EQ(responder.Set().words[20], 0x5000 + 20) << "the file's settings arrived";
}

// Read, type SOP_ID 0x1B0, Write: Save then waits until the controller has
// reported what it now holds, and the dialog keeps showing what was written.
TEST_F(ParaSetOnLine, SaveAfterTheProgramsOwnWriteSavesWhatWasWrittenOnceReadAgain) {
    const SimParaSet set = NumberedController();
    ParaSetResponder responder(sim, set);
    NewerControllerReports(set);
    dialog.OnInitDialog(frame, window);
    ReadInDialog();
    ASSERT_EQ(ItemText("SOP_ID"), "0x1A0");
    TypeItem("SOP_ID", "0x1B0");
    dialog.OnBnClickedWrite();
    TickDialog(9);
    ASSERT_TRUE(PumpUntil([&] { return responder.Written() == 2; }, 5s));
    EXPECT_EQ(responder.Set().canBlock[0], 0x1B0);

    EXPECT_FALSE(Save("after-write.heb"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kSetIncompleteText});
    EXPECT_EQ(ItemText("SOP_ID"), "0x1B0") << "the edit stays in view";

    // Its block cycle brings the written settings back; the block needs a read.
    NewerControllerReports(responder.Set());
    EXPECT_FALSE(Save("after-cycle.heb"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kCanBlockUnreadText});

    ReadInDialog();
    EXPECT_EQ(ItemText("SOP_ID"), "0x1B0");
    const auto saved = Save("after-read.heb");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->substr(312, 4), std::string("\xB0\x01\x00\x00", 4));
    dialog.OnClose();
    // Opened again, the dialog shows the set the document now holds.
    dialog.OnInitDialog(frame, window);
    EXPECT_EQ(ItemText("SOP_ID"), "0x1B0");
    dialog.OnClose();
}

TEST_F(ParaSetOnLine, ASecondReadThatStopsAfterTenBlocksLeavesNothingToSave) {
    SimParaSet set = NumberedController();
    ParaSetResponder responder(sim, set);
    NewerControllerReports(set);
    dialog.OnInitDialog(frame, window);
    ReadInDialog();
    ASSERT_TRUE(Save("first.heb"));

    responder.AnswerExtBlocks(10);
    ReadInDialog();
    EXPECT_EQ(frame.m_nExtBlocks, 10);
    EXPECT_EQ(Notices(), std::vector<std::string>{kReadTimeoutText});
    EXPECT_FALSE(Save("second.heb")) << "60 new words and 132 old ones are no set";
    EXPECT_EQ(ui.messages, std::vector<std::string>{kCanBlockUnreadText});
    dialog.OnClose();
}

TEST_F(ParaSetOnLine, OlderFramesOnTheSamePortForgetTheNewerControllersSet) {
    const SimParaSet set = NumberedController();
    ParaSetResponder responder(sim, set);
    NewerControllerReports(set);
    dialog.OnInitDialog(frame, window);
    ReadInDialog();
    dialog.OnClose();
    ASSERT_TRUE(Save("newer.heb"));

    OlderControllerReports(5);  // another controller on the same port
    EXPECT_FALSE(Save("older.heb"));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kOlderControllerSaveText});
}

// ---- A sequence stopped midway says how far it got ---------------------------

TEST_F(ParaSetOnLine, AWriteLostAfterItsCanBlockSaysTheBlockWasWritten) {
    const SimParaSet set = NumberedController();
    ParaSetResponder responder(sim, set);
    NewerControllerReports(set);
    dialog.OnInitDialog(frame, window);
    ReadInDialog();
    TypeItem("SOP_ID", "0x2B0");
    dialog.OnBnClickedWrite();
    TickDialog(1);
    ASSERT_TRUE(PumpUntil([&] { return responder.Written() == 1; }, 5s));
    frame.m_serialPort.CloseComPort();  // the port is lost
    TickDialog(9);
    dialog.OnClose();
    EXPECT_EQ(Notices(), std::vector<std::string>{kCanWrittenImageRefusedText});
    EXPECT_EQ(responder.Set().canBlock[0], 0x2B0) << "the block did reach the controller";
    EXPECT_EQ(responder.Set().words, set.words) << "the image did not";
}

TEST_F(ParaSetOnLine, ItemWritingLostAfterFiveFramesNamesTheItemsSent) {
    OlderControllerReports(5);
    CPara file;
    file.m_wPara[kPolePairsWord] = 4;
    file.m_wPara[11] = 0x8000;  // run direction 1
    file.m_wPara[24] = 3000;    // rated speed
    file.m_wPara[21] = 6000;    // maximum speed
    file.m_wPara[41] = 1000;    // backward speed
    const std::string path = dir.File("older.heb");
    ASSERT_TRUE(file.SaveParaFile(path));

    const size_t before = sim.Received().size();
    host.whileShown = [&] {
        ASSERT_TRUE(sim.Send(MakeLegacyFrame(0, {})));
        ASSERT_TRUE(PumpUntil([] { return g_ParaCtrl.m_bCrcLink == 0; }));
        dialog.OnInitDialog(frame, window);
        dialog.OnBnClickedWrite();
        TickDialog(5);
        ASSERT_TRUE(sim.WaitReceived(before + 5 * kShortFrameSize, 5s));
        frame.m_serialPort.CloseComPort();
        TickDialog(71);
        dialog.OnClose();
    };
    doc.OnOpenDocument(path);
    const std::vector<uint8_t> line = sim.Received();
    EXPECT_EQ(ControllerSimulator::SplitCommandFrames(
                  std::vector<uint8_t>(line.begin() + static_cast<long>(before), line.end()))
                  .size(),
              5u);
    EXPECT_EQ(Notices(), std::vector<std::string>{
                             "The port did not take a frame: these items had been sent to the "
                             "controller: PolePairs, Run Direction, RatedSpeed, MaxSpeed, "
                             "BackwardSpeed; the others were not written."});
}

}  // namespace
