// Parameter sets against the simulated controller, through the real serial
// port: an opened file reaches an older controller when written, Save writes
// only words the controller reported since its port opened, and a frame the
// port does not take stops the dialog's sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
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

}  // namespace
