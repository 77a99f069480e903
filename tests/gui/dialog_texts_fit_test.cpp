// Every text of the program's dialogs shows whole at the fonts GTK draws it
// in, which are wider than the ones the dialogs' templates were laid out for:
// each dialog is opened filled with the longest texts it can come to show,
// and every label, edit and grid cell is measured against its room.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/headerctrl.h>
#include <wx/propgrid/manager.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/mainfrm.h"
#include "app/uiservices.h"
#include "commands/password.h"
#include "dialogs/functionswitch.h"
#include "dialogs/writepara.h"
#include "dialogs/writeparaitems.h"
#include "gui/modaldialog.h"
#include "gui/textfit.h"
#include "link/canblock.h"
#include "link/download.h"
#include "link/para.h"
#include "link/processstate.h"
#include "link/scanblue.h"
#include "wx/dialogfit.h"
#include "wx/dialogs.h"
#include "wx/downloaddialog.h"
#include "wx/funcswitchdialog.h"
#include "wx/passworddialog.h"
#include "wx/scanbluedialog.h"
#include "wx/writeparadialog.h"

namespace {

// Lets the dialog's own loop run (its timer, GTK's layout of what changed).
void RunFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end)
        static_cast<wxGUIEventLoop*>(wxEventLoopBase::GetActive())->DispatchTimeout(10);
}

bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        RunFor(std::chrono::milliseconds(10));
    }
    return true;
}

void ExpectWhole(wxDialog& dialog, const std::string& which) {
    RunFor(std::chrono::milliseconds(100));
    EXPECT_EQ(DescribeCutTexts(dialog), "") << which;
}

// Shows a dialog through `show`; once it is up and laid out, runs `check`
// and closes it.
void WithDialogUp(const std::function<void()>& show, const std::function<void(wxDialog&)>& check) {
    bool seen = false;
    wxTheApp->CallAfter([&] {
        wxDialog* dialog = OpenModalDialog();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        seen = true;
        RunUntil([dialog] { return dialog->IsShownOnScreen(); }, std::chrono::seconds(5));
        check(*dialog);
        dialog->EndModal(wxID_CANCEL);
    });
    show();
    EXPECT_TRUE(seen);
}

TEST(DialogTextsFit, SoftwareUpdateInEachState) {
    WxDownloadDialog shown(nullptr);
    CDownload download;
    download.m_strFileName = "/home/technician/firmware/controller-72V-v2.14.hex";
    download.m_strState = "Detect Controller";
    WithDialogUp([&] { shown.DoModal(download); },
                 [&](wxDialog& dialog) {
                     ExpectWhole(dialog, "Detect Controller");
                     download.m_nPackage = 999999;  // the most its edit takes
                     for (const char* state : kUpdateStateTexts) {
                         download.ShowText(state);
                         ExpectWhole(dialog, state);
                     }
                 });
}

// The grids' header titles as the header draws them, between margins of 5
// pixels, in the first column (which starts at the grid's left edge).
std::string CutHeaderTitles(wxDialog& dialog, const std::array<const char*, 4>& titles) {
    std::string cut;
    const std::array<int, 4> ids{1007, 1008, 1009, 1010};
    for (size_t g = 0; g < ids.size(); ++g) {
        auto* manager = dynamic_cast<wxPropertyGridManager*>(dialog.FindWindow(ids[g]));
        if (!manager)
            return "no grid " + std::to_string(ids[g]);
        for (wxWindow* child : manager->GetChildren()) {
            auto* header = dynamic_cast<wxHeaderCtrl*>(child);
            if (!header)
                continue;
            constexpr int kMargins = 2 * 5;
            const int need = header->GetTextExtent(titles[g]).x + kMargins;
            const int room = manager->GetGrid()->GetSplitterPosition();
            if (need > room)
                cut += std::string(titles[g]) + " needs " + std::to_string(need) + ", has " +
                       std::to_string(room) + "\n";
        }
    }
    return cut;
}

// Every item's text after the compare cycle wrote it (it ends in its mark).
bool EveryItemCompared(wxDialog& dialog) {
    for (int id : {1007, 1008, 1009, 1010}) {
        auto* manager = dynamic_cast<wxPropertyGridManager*>(dialog.FindWindow(id));
        for (auto it = manager->GetPage(0)->GetIterator(); !it.AtEnd(); ++it) {
            const wxString text = (*it)->GetValueAsString();
            if (!text.EndsWith("^") && !text.EndsWith("*"))
                return false;
        }
    }
    return true;
}

class ParametersDialog : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }

    void ExpectWholeInBothStates(const std::string& which) {
        WithDialogUp([&] { ShowWriteParaDialog(nullptr, frame, ui); },
                     [&](wxDialog& dialog) {
                         ExpectWhole(dialog, which + ", as opened");
                         if (g_ParaCtrl.m_bCrcLink) {
                             EXPECT_EQ(CutHeaderTitles(dialog, {"CAN Control", "CAN Data",
                                                                "CAN Stat", "CAN Alarm"}),
                                       "");
                             return;
                         }
                         EXPECT_EQ(CutHeaderTitles(dialog, {"Base Para", "Protect Para",
                                                            "CurrentLimit Para", "Control Para"}),
                                   "");
                         ASSERT_TRUE(RunUntil([&] { return EveryItemCompared(dialog); },
                                              std::chrono::seconds(10)));
                         ExpectWhole(dialog, which + ", compared");
                     });
    }

    CMainFrame frame;
    QuietUi ui;
};

TEST_F(ParametersDialog, TheCanLayoutWithTheWidestValuesOfEachField) {
    g_ParaCtrl.m_bCrcLink = 1;
    // Identifiers of each hexadecimal digit, the widest numbers, the
    // smallest SOP unit ("0.025A"), Motorola and extended frames.
    for (uint8_t fill : {0xDD, 0x88, 0xFF, 0x01}) {
        for (int b = 0; b < kCanBlockBytes; ++b) SetCanBlockByte(g_ParaDoc, b, fill);
        for (int r = 0; r < kCanRecordCount; ++r) {  // offsets of -32768
            SetCanBlockByte(g_ParaDoc, 72 + 6 * r + 4, 0x00);
            SetCanBlockByte(g_ParaDoc, 72 + 6 * r + 5, 0x80);
        }
        ExpectWholeInBothStates("parameters-can-" + std::to_string(fill));
    }
}

TEST_F(ParametersDialog, ATypedTextWiderThanAnyTheItemHoldsWidensItsColumn) {
    g_ParaCtrl.m_bCrcLink = 1;
    WithDialogUp([&] { ShowWriteParaDialog(nullptr, frame, ui); },
                 [](wxDialog& dialog) {
                     auto* grid = dynamic_cast<wxPropertyGridManager*>(dialog.FindWindow(1007));
                     ASSERT_NE(grid, nullptr);
                     wxPGProperty* gear = nullptr;
                     for (auto it = grid->GetPage(0)->GetIterator(); !it.AtEnd(); ++it)
                         if ((*it)->GetLabel() == "GearID")
                             gear = *it;
                     ASSERT_NE(gear, nullptr);
                     // As the editor hands a typed text to the grid.
                     grid->GetGrid()->ChangePropertyValue(gear, "0x18FF50E5 or 0x18FF50E6?");
                     ExpectWhole(dialog, "typed");
                     const wxRect area = WorkAreaFor(dialog);
                     EXPECT_TRUE(area.Contains(dialog.GetScreenRect()));
                 });
}

TEST_F(ParametersDialog, TheOlderControllersLayoutWithTheLongestTextsOfTheTable) {
    g_ParaCtrl.m_bCrcLink = 0;
    // Numbers with the most digits a word gives; each listed setting at its
    // longest word, before and after the compare.
    for (const WriteParaItem& item : WriteParaItemTable()) g_ParaDoc.m_anProdData[item.k] = -32768;
    g_ParaDoc.m_anProdData[16] = 3;  // Brake: "High+Disable When Floating"
    g_ParaDoc.m_anProdData[17] = 1;  // PC13: "Disable When Floating"
    g_ParaDoc.m_anProdData[11] = 3;  // FollowEABS: "EABS when Release"
    g_ParaDoc.m_anProdData[14] = 0;  // ThrottleResponse: "Standard"
    g_ParaDoc.m_anProdData[58] = 4;  // Gear: "Button Gear Default High"
    g_ParaDoc.m_anProdData[66] = 1;  // SpeedLimitWay: "Isolated Pulse"
    ExpectWholeInBothStates("parameters-older");
}

TEST(DialogTextsFit, FunctionSwitches) {
    ResetProcessState();
    for (const FuncSwitchField& field : FuncSwitchFields) g_ParaCtrl.m_wPara[field.word] = 0xFFFF;
    WxFuncSwitchDialog shown(nullptr);
    WithDialogUp([&] { shown.DoModal(g_dlgFuncSwitch); },
                 [](wxDialog& dialog) { ExpectWhole(dialog, "function switches"); });
    ResetProcessState();
}

TEST(DialogTextsFit, PasswordBluetoothAndAbout) {
    WxPasswordDialog password(nullptr);
    Password entry;
    WithDialogUp([&] { password.DoModal(entry); },
                 [](wxDialog& dialog) { ExpectWhole(dialog, "PASSWORD"); });

    CLinkFrame link;
    CScanBlue rows;
    rows.m_pOwnerFrame = &link;
    for (auto& row : rows.m_strDevice) row = "3,0x001A7DDA7113,Kestro-BT-E-Scooter-88";
    WxScanBlueDialog bluetooth(nullptr);
    WithDialogUp([&] { bluetooth.DoModal(rows); },
                 [](wxDialog& dialog) { ExpectWhole(dialog, "Bluetooth"); });

    WithDialogUp([] { ShowAboutDialog(nullptr); },
                 [](wxDialog& dialog) { ExpectWhole(dialog, "About"); });
}

}  // namespace
