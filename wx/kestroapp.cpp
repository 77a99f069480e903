// The program: per-user profile, the main window and the command line.
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/applook.h"
#include "app/programidentity.h"
#include "app/runningcopy.h"
#include "app/startuptables.h"
#include "wx/closerequests.h"
#include "wx/coretext.h"
#include "wx/desktopdialogs.h"
#include "wx/mainwindow.h"
#include "wx/modalwatch.h"
#include "wx/programcore.h"
#include "wx/testhooks.h"
#include "wx/toolkitlookup.h"

namespace {

// Under the GUI test switch, KESTRO_TEST_RIBBON names a ribbon table file to
// start from instead of the built-in one (how the tests reach the path where
// a start-up table is damaged). Otherwise empty.
std::string TestRibbonPath(bool testSwitch) {
    const char* path = std::getenv("KESTRO_TEST_RIBBON");
    return testSwitch && path ? std::string(path) : std::string();
}

// Under a window manager that tells frame extents, wx holds a new frame's
// first show back until the extents arrive, and the show it then does lays
// the window out at a few pixels before the manager's size comes: a GtkToolbar
// two pixels wide, the panes at nothing, and GTK criticals from each. A frame
// already realized is shown at once, at the size it was made with, and the
// extents are taken in as they come.
void ShowWithoutWaitingForFrameExtents(wxFrame* frame) {
    void (*realize)(void* widget) = nullptr;
    LookUpToolkitFunction(realize, "gtk_widget_realize");
    if (realize)
        realize(frame->GetHandle());
    frame->Show();
}

}  // namespace

class CKestroApp : public wxApp {
  public:
    bool OnInit() override;
    int OnExit() override;
    int OnRun() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

  private:
    static void OnTerminate(int);
    void CloseForTerminate();
    // A copy with a main window takes the files that copies started from
    // the desktop hand over.
    void TakeHandedFiles(const RunningCopyPlace& place, MainWindow* frame);
    void OpenHandedFiles();
    wxString m_documentPath;
    bool m_handedOver = false;  // the file went to the running copy: nothing to run
    int m_exitCode = 0;         // overrides the main loop's when set
    std::unique_ptr<ModalWatch> m_modalWatch;
    wxTimer m_closeSoon;
    std::unique_ptr<ProgramCore> m_core;
    std::unique_ptr<CRunningCopyServer> m_runningCopy;
};

wxDECLARE_APP(CKestroApp);

wxIMPLEMENT_APP(CKestroApp);

void CKestroApp::OnInitCmdLine(wxCmdLineParser& parser) {
    parser.AddParam("parameter file (.heb)", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CKestroApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (parser.GetParamCount() > 0)
        m_documentPath = parser.GetParam(0);
    return true;
}

void CKestroApp::OnTerminate(int) {
    // A terminate request closes the window the way the user would. The
    // close runs from a timer: windows destroyed inside the signal dispatch
    // would wait for an idle pass that does not come.
    auto& app = wxGetApp();
    app.m_closeSoon.StartOnce(1);
}

bool CKestroApp::OnInit() {
    SetVendorName(kMakerName);
    SetAppName(kProgramName);
    if (!wxApp::OnInit())
        return false;  // parses the command line
    // A file opened while the program runs goes to the running copy, which
    // opens it with its own window and controller link; this copy then ends
    // without showing anything.
    const RunningCopyPlace place = RunningCopyPlaceIn(wxGetHomeDir().utf8_string());
    if (!m_documentPath.empty()) {
        std::error_code noFolder;  // the current folder has gone: the file stays here
        const std::string path =
            std::filesystem::absolute(m_documentPath.utf8_string(), noFolder).string();
        if (!noFolder && HandToRunningCopy(place, path) == HandOverResult::Taken) {
            m_handedOver = true;
            return true;
        }
    }
    wxInitAllImageHandlers();
    DropCloseRequestsForHiddenWindows();
    const char* testShot = std::getenv("KESTRO_TEST_SCREENSHOT");
    const bool testSwitch = testShot && *testShot;
    m_modalWatch = std::make_unique<ModalWatch>(testSwitch);
    m_modalWatch->Register();
    m_closeSoon.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CloseForTerminate(); });
    SetSignalHandler(SIGTERM, &CKestroApp::OnTerminate);
    SetSignalHandler(SIGINT, &CKestroApp::OnTerminate);

    wxConfigBase* config = wxConfigBase::Get();
    // The frame keeps the applied look from here on and stores each change.
    const auto look = static_cast<unsigned>(
        config->ReadLong(wxString("/") + kAppLookKey, static_cast<long>(kAppLookDefault)));

    // A damaged start-up table is told to the user and ends the program with
    // an error code (wx gives a refused start-up a non-zero exit status).
    const StartupTables tables = LoadStartupTables(TestRibbonPath(testSwitch));
    if (!tables.error.empty()) {
        wxMessageBox(CoreText(tables.error), kMakerName, wxOK | wxICON_ERROR);
        return false;
    }
    auto* frame = new MainWindow(*tables.ribbon, config, look);
    SetTopWindow(frame);
    m_core = std::make_unique<ProgramCore>(*frame);
    m_core->SetModalWatch(m_modalWatch.get());

    if (!m_documentPath.empty()) {
        // Opening a parameter file shows its dialog, and the program ends
        // with it. A file that cannot be loaded ends the program after its
        // message, without the dialog, with exit code 1.
        if (!frame->OpenDocument(m_documentPath.utf8_string())) {
            if (!frame->ParameterDialogShown())
                m_exitCode = 1;
            frame->Destroy();
            return true;  // the main loop ends as soon as no window is left
        }
    }
    m_core->NewDocument();
    ShowWithoutWaitingForFrameExtents(frame);
    ArmTestHooks(frame);
    TakeHandedFiles(place, frame);
    return true;
}

void CKestroApp::TakeHandedFiles(const RunningCopyPlace& place, MainWindow* frame) {
    // Only the first copy with a main window takes them; without the lock
    // or a safe folder the program runs on as a copy of its own.
    m_runningCopy = std::make_unique<CRunningCopyServer>();
    m_runningCopy->SetWakeCallback([this] { CallAfter([this] { OpenHandedFiles(); }); });
    if (!m_runningCopy->Start(place)) {
        m_runningCopy.reset();
        return;
    }
    // Once the window closes, a copy started from the desktop opens its file
    // itself rather than hand it to a copy that is ending.
    frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame)
            m_runningCopy.reset();
        event.Skip();
    });
}

void CKestroApp::OpenHandedFiles() {
    if (!m_runningCopy)
        return;  // the window has gone
    auto* frame = dynamic_cast<MainWindow*>(GetTopWindow());
    if (!frame || frame->IsBeingDeleted())
        return;
    const std::vector<std::string> paths = m_runningCopy->TakeHanded();
    if (!paths.empty())
        frame->OpenHandedFiles(paths);
}

void CKestroApp::CloseForTerminate() {
    // A modal dialog is ended first (as Cancel), the window once none is left.
    // A dialog that cannot be ended from here (a native message box) is waited for.
    if (wxDialog* dialog = m_modalWatch->Innermost()) {
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
        else if (dynamic_cast<wxPageSetupDialogBase*>(dialog))
            CloseDesktopDialogs();  // the desktop's own dialog, closed as Cancel
        m_closeSoon.StartOnce(50);
        return;
    }
    wxWindow* top = GetTopWindow();
    if (top && !top->IsBeingDeleted())
        top->Close(true);
}

int CKestroApp::OnRun() {
    if (m_handedOver)
        return 0;
    const int code = wxApp::OnRun();
    return m_exitCode != 0 ? m_exitCode : code;
}

int CKestroApp::OnExit() {
    m_closeSoon.Stop();
    m_runningCopy.reset();  // ends its thread; copies started now open their files themselves
    if (m_modalWatch)
        m_modalWatch->Unregister();
    // The window has gone and closed the port; the core goes before wx does.
    m_core.reset();
    return wxApp::OnExit();
}
