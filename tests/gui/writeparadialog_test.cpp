// The parameter dialog's window against the controller simulator, through the
// real serial port: "Read" fills the grids with the controller's set, "Write"
// puts the exact CAN block and parameter image on the line, and a set read,
// saved as a file, loaded again and written back reaches the controller byte
// for byte. The window's grids are read and typed into as the user would.
#include "wx/writeparadialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/propgrid/manager.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/uiservices.h"
#include "dialogs/writepara.h"
#include "gui/modaldialog.h"
#include "link/canblock.h"
#include "link/para.h"
#include "link/parafile.h"
#include "link/paraworking.h"
#include "link/processstate.h"
#include "sim/controllersim.h"
#include "sim/paraset.h"
#include "sim/simportmap.h"
#include "support/tempdir.h"
#include "wx/mainwindow.h"
#include "wx/programcore.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSimCom = 5;

// Answers every message with Ok at once, so nothing waits for a user, and keeps the text so that a
// test can check that no message came up.
class RecordingUi : public IUiServices {
  public:
    MessageResult MessageBox(const std::string& text, MessageKind, MessageButtons) override {
        messages.push_back(text);
        return MessageResult::Ok;
    }
    std::string ChooseOpenFile(const std::string&, const std::string&) override { return {}; }
    std::string ChooseSaveFile(const std::string&, const std::string&) override { return {}; }
    std::vector<std::string> messages;
};

// The order of the ids is the order of the result, which callers index: [0] is window 1007 and [1]
// is window 1008. An id that is missing or is no property grid manager leaves a null entry.
std::vector<wxPropertyGridManager*> Grids(wxDialog& dialog) {
    std::vector<wxPropertyGridManager*> grids;
    for (int id : {1007, 1008, 1009, 1010})
        grids.push_back(dynamic_cast<wxPropertyGridManager*>(dialog.FindWindow(id)));
    return grids;
}

// The value of a grid item by its label (the first one with it).
wxPGProperty* Item(wxDialog& dialog, const wxString& label) {
    // Grids are searched in id order, first page only. Categories are skipped because a heading
    // may carry the same label as an item. Null means that no item has the label.
    for (wxPropertyGridManager* grid : Grids(dialog)) {
        for (auto it = grid->GetPage(0)->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
            if ((*it)->GetLabel() == label && !(*it)->IsCategory())
                return *it;
    }
    return nullptr;
}

// The handler runs inside this call, but work it leaves to the timer or the port needs RunUntil
// afterwards.
void Click(wxDialog& dialog, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
}

int Progress(wxDialog& dialog) {
    return dynamic_cast<wxGauge*>(dialog.FindWindow(1014))->GetValue();
}

// Runs the dialog modally; `script` runs inside its event loop and closes it.
void WithDialog(CMainFrame& frame, IUiServices& ui, std::function<void(wxDialog&)> script) {
    // Queued before the dialog opens, because ShowWriteParaDialog does not return until the dialog
    // closes; the modal event loop then picks the script up.
    wxTheApp->CallAfter([script] {
        wxDialog* dialog = OpenModalDialog();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        script(*dialog);
        // Reached even when an ASSERT in the script fails, since that returns only from the
        // script's own lambda. Without this the modal loop would go on and the test would hang.
        dialog->EndModal(wxID_CANCEL);
    });
    ShowWriteParaDialog(nullptr, frame, ui);
}

// Lets the dialog's timer and the port's hand-overs run until done() holds.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
    // The condition is tested before the first dispatch, so one that already holds returns at
    // once. Dispatch waits for an event, so the deadline is looked at only between events and
    // relies on the dialog's timer to keep them coming. There must be an active event loop, which
    // is why the tests call this from inside a dialog script.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxEventLoopBase::GetActive()->Dispatch();
    }
    return true;
}

// The program's link without its window: the main frame with its port on the
// simulator, the view's receiver taking the bytes on this thread.
class WriteParaOverTheLine : public ::testing::Test {
  protected:
    WriteParaOverTheLine() {
        // g_ParaDoc and g_ParaCtrl belong to the process, so values left by an earlier test would
        // otherwise show up in this one.
        ResetProcessState();
        // Each word gets a value of its own, so a set shifted by a word or mixed up cannot compare
        // equal: word 20 is 0x1000 + 140 = 0x108C, and block word 191 is 0xA000 + 573 = 0xA23D.
        for (int w = 0; w < 256; ++w) controller.words[w] = static_cast<uint16_t>(0x1000 + 7 * w);
        for (int w = 0; w < 192; ++w)
            controller.canBlock[w] = static_cast<uint16_t>(0xA000 + 3 * w);
        controller.canBlock[0] = 0x01A0;  // SOP_ID, low half
        controller.canBlock[1] = 0x0000;
        // Byte 35 is the high half of word 17 (2 * 17 + 1), and 0x21 is 33.
        controller.canBlock[17] = 0x2100;  // byte 35, SOPUnit: code 33
    }

    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen());
        // The port map has to be in place before OpenPort, which looks for kSimCom through it.
        frame.m_serialPort.SetPortMap(SimulatorOnlyPortMap(sim, kSimCom));
        frame.m_serialPort.SetRxHandler(
            [this](uint8_t byte, int port) { view.OnRxByte(byte, port); });
        // The wake call only queues the hand-over. DispatchReceived, and with it the view's
        // receiver, then runs from the event loop, where the dialog lives. Both callbacks are set
        // before the port opens and its thread starts, so the first byte already finds them.
        frame.m_serialPort.SetWakeCallback(
            [this] { wxTheApp->CallAfter([this] { frame.m_serialPort.DispatchReceived(); }); });
        ASSERT_TRUE(frame.m_serialPort.OpenPort(kSimCom));
        ASSERT_TRUE(frame.m_serialPort.StartCommThread());
    }

    // The port closes first so that no new wake calls arrive, then the callbacks are cleared.
    // Hand-overs already queued still hold `this`, so they are run here, while the fixture exists.
    void TearDown() override {
        frame.m_serialPort.CloseComPort();
        frame.m_serialPort.SetWakeCallback({});
        frame.m_serialPort.SetRxHandler({});
        wxTheApp->ProcessPendingEvents();
    }

    // The block as it travels, low byte first: 0x01A0 becomes A0 01, and the 192 words give 384
    // bytes.
    std::vector<uint8_t> ControllerBlockBytes() const {
        std::vector<uint8_t> bytes;
        for (uint16_t w : controller.canBlock) {
            bytes.push_back(static_cast<uint8_t>(w & 0xFF));
            bytes.push_back(static_cast<uint8_t>(w >> 8));
        }
        return bytes;
    }

    ControllerSimulator sim;
    SimParaSet controller;
    // Declared before the view, which is built on it, and so destroyed after it.
    CMainFrame frame;
    CKestroView view{frame};
    RecordingUi ui;
};

TEST_F(WriteParaOverTheLine, ReadFillsTheGridsWithTheControllersSet) {
    ParaSetResponder responder(sim, controller);
    g_ParaCtrl.m_bCrcLink = 1;
    WithDialog(frame, ui, [&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Parameters");
        const auto grids = Grids(dialog);
        ASSERT_EQ(grids.size(), 4u);
        // Zero before the read, so the 0x1A0 seen later must have come over the line.
        EXPECT_EQ(Item(dialog, "SOP_ID")->GetValueAsString(), "0x0");
        Click(dialog, 1012);  // Read
        ASSERT_TRUE(RunUntil([&] { return Progress(dialog) == 100; }))
            << "the read did not complete; blocks counted " << frame.m_nExtBlocks;
        EXPECT_EQ(Item(dialog, "SOP_ID")->GetValueAsString(), "0x1A0");
        // The code 33 from block byte 35, shown in the item's own unit.
        EXPECT_EQ(Item(dialog, "SOPUnit")->GetValueAsString(), "0.825A");
    });
    EXPECT_EQ(responder.Answered(), 1);
    // The first 256 words keep their index in the document, while the CAN block lies further on:
    // its word 191 is document word 461, so its word 0 is 270.
    EXPECT_EQ(g_ParaDoc.m_wPara[20], controller.words[20]);
    EXPECT_EQ(g_ParaDoc.m_wPara[461], controller.canBlock[191]);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WriteParaOverTheLine, AReadSetSavedLoadedAndWrittenBackReachesTheControllerByteForByte) {
    ParaSetResponder responder(sim, controller);
    g_ParaCtrl.m_bCrcLink = 1;
    WithDialog(frame, ui, [&](wxDialog& dialog) {
        Click(dialog, 1012);
        ASSERT_TRUE(RunUntil([&] { return Progress(dialog) == 100; }));
    });
    TempDir dir;
    const std::string path = (dir.Path() / "bike.heb").string();
    ASSERT_TRUE(g_ParaDoc.SaveParaFile(path));
    // Emptied, so that whatever is written back can only have come from the file.
    g_ParaDoc = CPara{};
    ASSERT_EQ(g_ParaDoc.LoadParaFile(path), ParaFileLoad::Loaded);

    // The read has already put bytes on the line. Everything before this mark is left out when
    // looking for the written blocks.
    const size_t before = sim.Received().size();
    WithDialog(frame, ui, [&](wxDialog& dialog) {
        Click(dialog, wxID_OK);  // Write
        ASSERT_TRUE(RunUntil([&] {
            const auto line = sim.Received();
            return FindWrittenBlocks({line.begin() + static_cast<long>(before), line.end()})
                .image.has_value();
        })) << "no parameter image on the line";
        EXPECT_EQ(Progress(dialog), 100);
    });
    const auto line = sim.Received();
    const WrittenBlocks written =
        FindWrittenBlocks({line.begin() + static_cast<long>(before), line.end()});
    ASSERT_TRUE(written.canBlock);
    EXPECT_EQ(*written.canBlock, ControllerBlockBytes());
    ASSERT_TRUE(written.image);
    // The expected image is built from the controller's own words, not from g_ParaDoc, so an error
    // in reading, saving or loading cannot cancel itself out.
    CPara expected;
    for (int w = 0; w < 256; ++w) expected.m_wPara[w] = controller.words[w];
    std::vector<uint8_t> image = EncodeParaFile(expected, kParaFileShortSize);
    // Only the time stamp (bytes 68..73) is the PC's.
    std::copy(written.image->begin() + 68, written.image->begin() + 74, image.begin() + 68);
    EXPECT_EQ(*written.image, image);
}

TEST_F(WriteParaOverTheLine, ATypedIdentifierGoesOutInTheBlock) {
    g_ParaCtrl.m_bCrcLink = 1;
    // Puts the controller's block straight into the document, so this test needs neither a
    // responder nor a read.
    for (int w = 0; w < 192; ++w)
        g_ParaDoc.m_wPara[kCanBlockFirstWord + w] = controller.canBlock[w];
    g_ParaDoc.SetWordSource(0, kParaWordCount, ParaSource::File);  // as a whole file gives it
    WithDialog(frame, ui, [&](wxDialog& dialog) {
        wxPropertyGridManager* grid = Grids(dialog)[0];
        grid->GetPage(0)->SetPropertyValue(Item(dialog, "GearID"), "0x18FF50E5");
        Click(dialog, wxID_OK);
        ASSERT_TRUE(
            RunUntil([&] { return FindWrittenBlocks(sim.Received()).canBlock.has_value(); }));
    });
    const auto block = *FindWrittenBlocks(sim.Received()).canBlock;
    std::vector<uint8_t> expected = ControllerBlockBytes();
    // 0x18FF50E5 with its low byte first, at block bytes 20..23. The rest of the expected block
    // stays the controller's, so the edit must not disturb its neighbours.
    const uint8_t gear[4] = {0xE5, 0x50, 0xFF, 0x18};
    std::copy(gear, gear + 4, expected.begin() + 20);
    EXPECT_EQ(block, expected);
}

TEST_F(WriteParaOverTheLine, AnOlderControllerIsWrittenTheOpenedFileItemByItem) {
    CPara file;
    file.m_wPara[20] = 4;     // pole pairs
    file.m_wPara[24] = 3000;  // rated speed
    file.m_wPara[48] = 35;    // stop-back current
    TempDir dir;
    const std::string path = dir.File("older.heb");
    ASSERT_TRUE(file.SaveParaFile(path));
    ASSERT_EQ(g_ParaDoc.LoadParaFile(path), ParaFileLoad::Loaded);
    DeriveWorkingValues(g_ParaDoc);  // as the document's open does
    // Both the link's flag and the frame's protocol flag are cleared, so the write takes the older
    // dialect.
    g_ParaCtrl.m_bCrcLink = 0;
    frame.m_bCrcProtocol = 0;

    auto frameOf = [](uint8_t code, uint8_t d1, uint8_t d2, uint8_t d3) {
        std::vector<uint8_t> f(8);
        BuildShortFrame(f.data(), code, d1, d2, d3);
        return f;
    };
    const std::vector<std::vector<uint8_t>> expected{
        frameOf(0x12, 0x01, 0x04, 0xFC),  // SetPolePairs(4)
        frameOf(0x12, 0x05, 0xB9, 0x0B),  // SetRatedSpeed(3000): 3001 low byte first
        frameOf(0x12, 0x18, 35, 0xC3),    // SetStopBackCurr(35)
    };
    // Each expected command must appear somewhere on the line; their order and any commands
    // between them do not matter.
    auto sentAll = [&] {
        const auto frames = ControllerSimulator::SplitCommandFrames(sim.Received());
        for (const auto& f : expected)
            if (std::find(frames.begin(), frames.end(), f) == frames.end())
                return false;
        return true;
    };
    WithDialog(frame, ui, [&](wxDialog& dialog) {
        Click(dialog, wxID_OK);
        EXPECT_TRUE(RunUntil(sentAll)) << "line: " << sim.Received().size() << " bytes";
    });
    // Looks at the whole line, not just the three commands, so a single longer frame fails the
    // test.
    for (const auto& f : ControllerSimulator::SplitCommandFrames(sim.Received()))
        EXPECT_LE(f.size(), 8u) << "only older-dialect commands go to an older controller";
}

TEST(WriteParaWindow, ParameterLayoutShowsTheWorkingValues) {
    ResetProcessState();
    CMainFrame frame;
    RecordingUi ui;
    g_ParaCtrl.m_bCrcLink = 0;
    // The working values are set directly, without a file. The throttle's 84 has to show as 4.20V,
    // which is 0.05 V a step, while 4 and 160 show as they are.
    g_ParaDoc.m_anProdData[0] = 4;
    g_ParaDoc.m_anProdData[9] = 84;
    g_ParaDoc.m_anProdData[20] = 160;
    WithDialog(frame, ui, [&](wxDialog& dialog) {
        const auto grids = Grids(dialog);
        EXPECT_EQ(grids[1]->GetPage(0)->GetPropertyByName("g23")->GetLabel(), "Protection");
        // The compare cycle may already have marked an item as different.
        auto shown = [&](const char* name) {
            // EndsWith cuts the mark off when it is there and leaves the text alone otherwise.
            wxString text = Item(dialog, name)->GetValueAsString();
            text.EndsWith("*", &text);
            return text;
        };
        EXPECT_EQ(shown("PolePairs"), "4");
        EXPECT_EQ(shown("ThrottleLow"), "4.20V");
        EXPECT_EQ(shown("MotorTemp Protect"), L"160\u00B0");
    });
}

TEST(WriteParaWindow, AFileOpenedByTheProgramShowsItsValues) {
    // The program's own path from an open (the command line's as well):
    // the document loads the file and shows the dialog over it.
    ResetProcessState();
    // Declared before the profile, which lives in this directory, so the directory outlasts it.
    TempDir dir;
    CPara file;
    // The low word comes first: 0x0123 and then 0x18FF read as 0x18FF0123.
    file.m_wPara[kCanBlockFirstWord + 4] = 0x0123;  // ChargeID, block bytes 8..11
    file.m_wPara[kCanBlockFirstWord + 5] = 0x18FF;
    SetCanBlockByte(file, 35, 245);  // SOPUnit
    const std::string path = dir.File("bike.heb");
    ASSERT_TRUE(file.SaveParaFile(path));

    wxFileConfig profile("", "", (dir.Path() / "profile").string(), "", wxCONFIG_USE_LOCAL_FILE);
    auto* window = new MainWindow(MainRibbon(), &profile, kAppLookDefault);
    auto core = std::make_unique<ProgramCore>(*window);
    {
        g_ParaCtrl.m_bCrcLink = 0;  // the open lays the file out for the CRC dialect
        // WithDialog cannot be used here because the document opens the dialog itself. The checks
        // are queued first, since OpenDocument blocks while the dialog is up.
        wxTheApp->CallAfter([] {
            wxDialog* dialog = OpenModalDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(Item(*dialog, "ChargeID")->GetValueAsString(), "0x18FF0123");
            EXPECT_EQ(Item(*dialog, "SOPUnit")->GetValueAsString(), "0.05A");
            EXPECT_EQ(Item(*dialog, "SOP_ID")->GetValueAsString(), "0x0");
            dialog->EndModal(wxID_CANCEL);
        });
        // The open is expected to return false although the dialog came up, so
        // ParameterDialogShown is what tells that it was shown.
        EXPECT_FALSE(window->OpenDocument(path));
        EXPECT_TRUE(window->ParameterDialogShown());
    }
    // As the program ends: the window goes first, then the core.
    delete window;
    core.reset();
}

}  // namespace
