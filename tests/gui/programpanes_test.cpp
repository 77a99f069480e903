// The program's panes as the core reaches them: the properties pane takes the
// core's writes and an opened file's path, its "Write to Controller" button
// opens the parameter dialog, and a picked port names its device in the
// status bar.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/propgrid/property.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "gui/modaldialog.h"
#include "link/para.h"
#include "link/processstate.h"
#include "support/tempdir.h"
#include "wx/mainwindow.h"
#include "wx/programcore.h"

namespace {

// Each test builds a MainWindow on a throw-away profile and a ProgramCore on top of it, then acts
// on one side and reads the result on the other. Dialogs run modally inside the call that opens
// them, so a test queues the closing step with CallAfter before making that call.
class ProgramPanes : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the window and core are built, so that both start from the reset state
        // and not from what an earlier test left.
        ResetProcessState();
        window = new MainWindow(MainRibbon(), &profile, kAppLookDefault);
        core = std::make_unique<ProgramCore>(*window);
    }
    void TearDown() override {
        // As the program ends: the window goes first, then the core.
        delete window;
        core.reset();
    }

    TempDir dir;
    // Declared after dir because its path comes from it; destruction runs in reverse, so the
    // config can still flush its file while the directory exists.
    wxFileConfig profile{"", "", (dir.Path() / "profile").string(), "", wxCONFIG_USE_LOCAL_FILE};
    MainWindow* window = nullptr;
    std::unique_ptr<ProgramCore> core;
};

TEST_F(ProgramPanes, TheCoreWritesThePropertiesPane) {
    PropertiesWnd* pane = window->PropertiesPane();
    ASSERT_EQ(core->Frame().m_pPropertiesPane, pane);
    core->Frame().m_pPropertiesPane->SetSubItemValue(3, 0, "85");
    EXPECT_EQ(pane->SubItem(3, 0)->GetValueAsString(), "85");
}

TEST_F(ProgramPanes, WriteToControllerOpensTheParameterDialog) {
    wxToolBar* tools = window->PropertiesPane()->ToolBar();
    ASSERT_TRUE(tools->GetToolEnabled(kToolWriteParameters));
    bool opened = false;
    // The queued lambda runs in the dialog's own event loop. Without it ProcessEvent below would
    // not return, since nobody would end the dialog.
    wxTheApp->CallAfter([&opened] {
        wxDialog* dialog = OpenModalDialog();
        opened = dialog != nullptr;
        if (dialog)
            dialog->EndModal(wxID_CANCEL);
    });
    wxCommandEvent click(wxEVT_TOOL, kToolWriteParameters);
    click.SetEventObject(tools);
    tools->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(opened) << "with no port open as well";
}

TEST_F(ProgramPanes, AnOpenedFileShowsItsPathInThePane) {
    const std::string path = dir.File("scooter.heb");
    ASSERT_TRUE(CPara{}.SaveParaFile(path));
    wxTheApp->CallAfter([] {
        if (wxDialog* dialog = OpenModalDialog())
            dialog->EndModal(wxID_CANCEL);
    });
    // The path is expected in the pane even though the open returns false.
    EXPECT_FALSE(window->OpenDocument(path));
    EXPECT_EQ(window->PropertiesPane()->FileNameEdit()->GetValue(), wxString::FromUTF8(path));
}

TEST_F(ProgramPanes, APickedPortNamesItsDeviceInTheStatusBar) {
    CMainFrame& frame = core->Frame();
    // Every port number maps to the same device, so the result does not depend on the machine's
    // ports.
    frame.m_serialPort.SetPortMap(
        CPortMap([](int) { return std::optional<std::string>("/dev/ttyX9"); }));
    // The selection is a zero-based index: 2 gives COM3.
    window->Ribbon().SetSelection(ID_COMPORT, 2);
    ASSERT_TRUE(core->View().m_commands.Run(ID_COMPORT));
    EXPECT_EQ(window->GetStatusBar()->GetStatusText(0), "COM3 (/dev/ttyX9)");
}

}  // namespace
