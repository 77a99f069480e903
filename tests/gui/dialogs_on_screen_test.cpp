// Every dialog of the program, opened on the test display (1280 x 1024), lies
// wholly within the work area of its screen; those laid out in dialog units
// take at least the size their template's 8-point font gives, and grow only
// where their texts need it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/propgrid/manager.h>

#include <functional>
#include <string>

#include "app/mainfrm.h"
#include "app/uiservices.h"
#include "commands/password.h"
#include "dialogs/functionswitch.h"
#include "gui/modaldialog.h"
#include "link/download.h"
#include "link/para.h"
#include "link/processstate.h"
#include "link/scanblue.h"
#include "wx/dialogs.h"
#include "wx/downloaddialog.h"
#include "wx/funcswitchdialog.h"
#include "wx/passworddialog.h"
#include "wx/scanbluedialog.h"
#include "wx/writeparadialog.h"

namespace {

wxRect WorkAreaOf(wxWindow& window) {
    int index = wxDisplay::GetFromWindow(&window);
    return wxDisplay(static_cast<unsigned>(index == wxNOT_FOUND ? 0 : index)).GetClientArea();
}

std::string Describe(const wxRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Shows a dialog through `show`; once it is up, checks it and closes it.
void ExpectOnScreen(const std::string& which, const std::function<void()>& show,
                    const std::function<void(wxDialog&)>& alsoCheck = {}) {
    bool seen = false;
    wxTheApp->CallAfter([&] {
        wxDialog* dialog = OpenModalDialog();
        if (!dialog) {
            ADD_FAILURE() << which << ": no modal dialog";
            return;
        }
        seen = true;
        const wxRect area = WorkAreaOf(*dialog);
        const wxRect rect = dialog->GetScreenRect();
        EXPECT_TRUE(area.Contains(rect))
            << which << " at " << Describe(rect) << " on a work area of " << Describe(area);
        if (alsoCheck)
            alsoCheck(*dialog);
        dialog->EndModal(wxID_CANCEL);
    });
    show();
    EXPECT_TRUE(seen) << which;
}

TEST(DialogsOnScreen, TheTestDisplayIs1280By1024) {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_EQ(screen.width, 1280);
    EXPECT_EQ(screen.height, 1024);
}

TEST(DialogsOnScreen, TheParameterDialogInBothLayoutsWithEveryGridOnScreen) {
    ResetProcessState();
    CMainFrame frame;
    QuietUi ui;
    for (int crc : {1, 0}) {
        g_ParaCtrl.m_bCrcLink = crc;
        ExpectOnScreen(
            crc ? "Parameters (CAN)" : "Parameters",
            [&] { ShowWriteParaDialog(nullptr, frame, ui); },
            [&](wxDialog& dialog) {
                EXPECT_EQ(dialog.GetFont().GetPointSize(), 8);
                // At least the template's 715 x 260 dialog units in its 8-point
                // font, wider where the grids' texts need it.
                const wxSize least = dialog.FromDIP(wxSize(1073, 423));
                EXPECT_GE(dialog.GetSize().x, least.x);
                EXPECT_GE(dialog.GetSize().y, least.y);
                const wxRect area = WorkAreaOf(dialog);
                for (int id : {1007, 1008, 1009, 1010}) {
                    auto* grid = dynamic_cast<wxPropertyGridManager*>(dialog.FindWindow(id));
                    ASSERT_NE(grid, nullptr);
                    EXPECT_TRUE(area.Contains(grid->GetScreenRect())) << "grid " << id;
                }
            });
    }
}

TEST(DialogsOnScreen, TheFunctionSwitchDialog) {
    ResetProcessState();
    WxFuncSwitchDialog shown(nullptr);
    ExpectOnScreen(
        "function switches", [&] { shown.DoModal(g_dlgFuncSwitch); },
        [](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetFont().GetPointSize(), 8);
            const wxSize least = dialog.FromDIP(wxSize(725, 449));
            EXPECT_GE(dialog.GetClientSize().x, least.x);
            EXPECT_GE(dialog.GetClientSize().y, least.y);
        });
}

TEST(DialogsOnScreen, TheFirmwareUpdateDialog) {
    WxDownloadDialog shown(nullptr);
    CDownload download;
    ExpectOnScreen(
        "Software Update", [&] { shown.DoModal(download); },
        [](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetFont().GetPointSize(), 8);
            // At least the template's size; larger where a text needs it.
            const wxSize least = dialog.FromDIP(wxSize(464, 203));
            EXPECT_GE(dialog.GetClientSize().x, least.x);
            EXPECT_GE(dialog.GetClientSize().y, least.y);
        });
}

TEST(DialogsOnScreen, TheFirmwareUpdateDialogWithTheLongestFileName) {
    // 200 characters, the most the edit takes: wider than the screen.
    WxDownloadDialog shown(nullptr);
    CDownload download;
    download.m_strFileName = "/home/technician/" + std::string(176, 'W') + "/fw.hex";
    ASSERT_EQ(download.m_strFileName.size(), 200u);
    ExpectOnScreen(
        "Software Update", [&] { shown.DoModal(download); },
        [](wxDialog& dialog) {
            // Every control inside the dialog, the buttons included.
            const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
            for (wxWindow* child : dialog.GetChildren())
                EXPECT_TRUE(client.Contains(child->GetRect()))
                    << child->GetId() << " at " << Describe(child->GetRect());
        });
}

TEST(DialogsOnScreen, ThePasswordBluetoothAndAboutDialogs) {
    WxPasswordDialog password(nullptr);
    Password entry;
    ExpectOnScreen("PASSWORD", [&] { password.DoModal(entry); });

    CLinkFrame link;
    CScanBlue rows;
    rows.m_pOwnerFrame = &link;
    WxScanBlueDialog bluetooth(nullptr);
    ExpectOnScreen("Bluetooth", [&] { bluetooth.DoModal(rows); });

    ExpectOnScreen("About", [] { ShowAboutDialog(nullptr); });
}

}  // namespace
