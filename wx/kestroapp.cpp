// The program: per-user profile, the main window and the command line.
#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <csignal>

#include "app/applook.h"
#include "wx/mainwindow.h"
#include "wx/testhooks.h"

namespace {

// The profile: wxConfig's per-user file for this vendor and program.
constexpr const char* kVendorName = "Tarquil-Holvesten";
constexpr const char* kAppName = "Kestro";

}  // namespace

class CKestroApp : public wxApp {
public:
    bool OnInit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    static void OnTerminate(int);
    wxString m_documentPath;
    wxTimer m_closeSoon;
};

wxDECLARE_APP(CKestroApp);

wxIMPLEMENT_APP(CKestroApp);

void CKestroApp::OnInitCmdLine(wxCmdLineParser& parser) {
    parser.AddParam("parameter file (.heb)", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CKestroApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    if (parser.GetParamCount() > 0) m_documentPath = parser.GetParam(0);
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
    SetVendorName(kVendorName);
    SetAppName(kAppName);
    if (!wxApp::OnInit()) return false;  // parses the command line
    wxInitAllImageHandlers();
    m_closeSoon.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (wxWindow* top = GetTopWindow()) top->Close(true);
    });
    SetSignalHandler(SIGTERM, &CKestroApp::OnTerminate);
    SetSignalHandler(SIGINT, &CKestroApp::OnTerminate);

    wxConfigBase* config = wxConfigBase::Get();
    // The frame keeps the applied look from here on and stores each change.
    const auto look = static_cast<unsigned>(
        config->ReadLong(wxString("/") + kAppLookKey, static_cast<long>(kAppLookDefault)));

    auto* frame = new MainWindow(MainRibbon(), config, look);
    SetTopWindow(frame);

    if (!m_documentPath.empty()) {
        // Opening a parameter file shows its dialog; the program ends with it.
        if (!frame->OpenDocument(m_documentPath.utf8_string())) {
            frame->Destroy();
            return true;  // the main loop ends as soon as no window is left
        }
    }
    frame->Show();
    ArmTestHooks(frame);
    return true;
}
