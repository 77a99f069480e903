// The program's window and core against the controller simulator: clicking
// "AutoLearn" and "Save" on the ribbon puts their frames on the line, through
// the real serial port, in both dialects.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "app/commandids.h"
#include "dialogs/functionswitch.h"
#include "gui/modaldialog.h"
#include "gui/programonline.h"
#include "link/ctrlframe.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/processstate.h"
#include "sim/controllersim.h"
#include "support/ctrlframes.h"
#include "support/hexbytes.h"
#include "support/programrunner.h"
#include "wx/mainwindow.h"

namespace {

using namespace std::chrono_literals;

// Searches depth first: each child is tested itself before its own children are searched, and the
// first bar that has the button wins. The parent passed in is not tested, and null means no bar
// below it has the id.
wxRibbonButtonBar* BarHolding(wxWindow* parent, int id) {
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar && bar->GetItemById(id))
            return bar;
        if (wxRibbonButtonBar* found = BarHolding(child, id))
            return found;
    }
    return nullptr;
}

// A press of the ribbon button as the bar reports it.
bool ClickRibbonButton(wxWindow* window, int id) {
    // The id alone finds the bar, so a test need not know on which ribbon page the button sits.
    wxRibbonButtonBar* bar = BarHolding(window, id);
    if (!bar)
        return false;
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar);
    // The event goes straight to the bar's handlers and is handled before this returns. The result
    // is false when no bar has the button and also when no handler took the event.
    click.SetEventObject(bar);
    return bar->ProcessWindowEvent(click);
}

// Each case starts from the process state of a fresh program.
class ActionsOnTheLine : public ProgramOnTheLine {
  protected:
    void SetUp() override {
        // The reset comes before the base fixture's set-up and, in TearDown, after its tear-down,
        // so neither end of the program's run meets state left by another test.
        ResetProcessState();
        ProgramOnTheLine::SetUp();
    }
    void TearDown() override {
        ProgramOnTheLine::TearDown();
        ResetProcessState();
    }
};

TEST_F(ActionsOnTheLine, AutoLearnAndSaveClickedOnTheRibbonReachTheController) {
    struct Case {
        const char* name;
        Bytes announce;  // a frame that tells the program the controller's dialect
        int crcProtocol;
        // What the two clicks together must put on the line, either as whole frames or by their
        // opening bytes.
        std::vector<FrameMatch> line;
    } cases[] = {
        {"newer dialect",
         MakeCrcFrame(3, {}),
         1,
         {Exactly("AA C6 A0 A0 88 02 45 0E"), StartsWith("AA CA 22 22", 12),
          Exactly("AA C6 A0 A0 88 04 C5 0C")}},
        {"older dialect",
         MakeLegacyFrame(kLegacyLiveStatusType, {}),
         0,
         {Exactly("AA 04 FB 6F AA 55 17 E8"), StartsWith("AA 15 EA", 8), StartsWith("AA 14 EB", 8),
          Exactly("AA 05 FA 01 5F 5F 68 97")}},
    };
    CMainFrame& frame = core->Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Announce(c.announce);
        // Both cases run in one program, so the second also shows that it changes over from the
        // newer dialect. Clicking before the change would send the wrong dialect's frames.
        ASSERT_EQ(frame.m_bCrcProtocol, c.crcProtocol);

        // Bytes received up to here, the previous case's frames among them, must not count as an
        // answer to these clicks.
        const size_t from = sim.Received().size();
        ASSERT_TRUE(ClickRibbonButton(window, ID_BUTTON_AUTOLEARN));
        ASSERT_TRUE(ClickRibbonButton(window, IDC_RESET_CFG));
        EXPECT_TRUE(RunUntil([&] { return LineCarries(sim, from, c.line); }, 30s))
            << "on the line: " << HexText(sim.Received());
    }
}

// The words the controller reports, framed in the blocks that carry them
// (the block's other words zero).
Bytes BlocksCarrying(const std::map<int, uint16_t>& words) {
    Bytes stream;
    // Words that fall in the same block share one frame, and frames follow in order of block id. A
    // word that no block covers adds nothing to the stream.
    for (int id = 0; id < kAddressedBlockCount; ++id) {
        const int first = BlockAddrTable[id];
        std::array<uint16_t, 6> block{};
        bool carries = false;
        for (const auto& [word, value] : words) {
            if (word >= first && word < first + kBlockWords) {
                // The place in the block is the distance from its first word: in a block starting
                // at 198, word 200 would be element 2.
                block[static_cast<size_t>(word - first)] = value;
                carries = true;
            }
        }
        if (carries) {
            const Bytes frame = MakeCrcFrame(id, block);
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
    }
    return stream;
}

TEST_F(ActionsOnTheLine, FunctionSwitchDialogShowsTheSwitchesTheControllerReported) {
    const std::map<int, uint16_t> words = {
        {9, 0x0400 | 500},  // "内置密码", FAIF 500
        {29, 0x3000},       // "4倍PID"
        {197, 0x0001},      // "点动前进后退"
        {200, 0x09D8},      // throttle plug bits 2328, anti-theft 3, no box of the word
    };
    // The dialog is opened only after every word of the map has arrived in g_ParaCtrl.
    ASSERT_GT(SendUntil(BlocksCarrying(words),
                        [&] {
                            for (const auto& [word, value] : words)
                                if (g_ParaCtrl.m_wPara[word] != value)
                                    return false;
                            return true;
                        }),
              0);

    // Set only at the end of the callback; without it the test would pass with none of the
    // dialog's checks run.
    bool shown = false;
    // Registered before the command runs, because the modal dialog holds up Run until the callback
    // ends it.
    WhenDialogOpens([&](wxDialog& dialog) {
        const auto ticked = [&](int id) {
            auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
            return box && box->GetValue();
        };
        const auto field = [&](int id) {
            auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
            // A missing edit gives a text that matches no expected value, so the comparison fails
            // instead of a null pointer being followed.
            return edit ? edit->GetValue() : wxString("missing");
        };
        EXPECT_TRUE(ticked(1058));
        EXPECT_TRUE(ticked(1091));
        EXPECT_FALSE(ticked(1090));
        EXPECT_FALSE(ticked(1092));
        EXPECT_TRUE(ticked(1122));
        EXPECT_FALSE(ticked(1123));
        // 0x09D8 has six bits set, yet they belong to the two numbers checked below, so no box
        // listed for word 200 may be ticked.
        for (const FuncSwitchBox& box : FuncSwitchBitMap) {
            if (box.word == 200) {
                EXPECT_FALSE(ticked(box.controlId)) << box.controlId;
            }
        }
        EXPECT_EQ(field(1037), "500");
        // 0x09D8 is 2520: bits 6 and 7 (0x00C0) hold the 3, and the remaining 0x0918 is 2328.
        EXPECT_EQ(field(1044), "2328");
        EXPECT_EQ(field(1045), "3");
        shown = true;
        dialog.EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(core->View().m_commands.Run(ID_BUTTON_FUNC2));
    EXPECT_TRUE(shown);
}

}  // namespace
