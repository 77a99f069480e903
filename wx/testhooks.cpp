#include "wx/testhooks.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/timer.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/ribbonmodel.h"
#include "wx/mainwindow.h"
#include "wx/ribbonshell.h"
#include "wx/ribbonspin.h"

namespace {

constexpr int kPollMs = 100;
constexpr int kSettleTicks = 5;  // let the window manager finish placing the frame

// Saves what the frame shows on the screen, decorations aside. The screen
// copy of a GTK 3 window can lag behind its paints, so the view's part comes
// from the view's own paint of its current page.
bool SaveWindowPicture(MainWindow* window, const wxString& path) {
    const wxRect area = window->GetScreenRect();
    wxBitmap picture(area.width, area.height);
    {
        wxMemoryDC target(picture);
        wxScreenDC screen;
        target.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        ViewWindow& view = window->View();
        const wxPoint at = view.GetScreenPosition() - area.GetPosition();
        target.DrawBitmap(view.Snapshot(), at);
    }
    return picture.SaveFile(path, wxBITMAP_TYPE_PNG);
}

// The window a picture request is for; null once it has gone.
MainWindow* g_pictureWindow = nullptr;
wxString g_picturePath;
int g_picturesSaved = 0;

// SIGUSR1 (delivered on the user-interface thread by wx): a picture now, to
// the same path, announced as "saved <n>".
void SavePictureOnRequest(int) {
    if (!g_pictureWindow)
        return;
    if (!SaveWindowPicture(g_pictureWindow, g_picturePath))
        std::fprintf(stderr, "could not save %s\n", g_picturePath.utf8_str().data());
    std::printf("saved %d\n", ++g_picturesSaved);
    std::fflush(stdout);
}

// The ribbon's next page, and every control of the ribbon reported.
int g_ribbonPagesShown = 0;
void ReportRibbon(MainWindow* window) {
    RibbonShell& ribbon = window->RibbonWindow();
    const int page = ++g_ribbonPagesShown;
    if (static_cast<size_t>(page) < ribbon.Bar()->GetPageCount()) {
        ribbon.Bar()->SetActivePage(page);
        ribbon.Bar()->Refresh();
    }
    for (const RibbonControl* control : MainRibbon().AllControls()) {
        if (control->id == 0 || !ribbon.Has(control->id))
            continue;
        std::string range;  // a spin's arrows
        if (auto* spin = dynamic_cast<RibbonSpinEdit*>(ribbon.ControlWindow(control->id)))
            range = std::to_string(spin->GetMin()) + ".." + std::to_string(spin->GetMax());
        std::printf("control %d\t%s\t%d\t%s\t%s\n", control->id,
                    ribbon.GetText(control->id).c_str(), ribbon.GetSelection(control->id),
                    ribbon.GetLabel(control->id).c_str(), range.c_str());
    }
    std::printf("page %d\n", page);
}

// SIGUSR2: the command named in "<picture path>.command", announced as
// "ran <n>" once it has run.
int g_commandsRun = 0;
void RunCommandOnRequest(int) {
    if (!g_pictureWindow)
        return;
    std::ifstream file((g_picturePath + ".command").utf8_string());
    std::string word;
    file >> word;
    if (word == "ribbon") {
        ReportRibbon(g_pictureWindow);
        std::printf("ran %d\n", ++g_commandsRun);
        std::fflush(stdout);
        return;
    }
    // The command runs once the signal's dispatch has returned: a dialog it
    // opens would otherwise hold that dispatch, and with it every later
    // signal (a terminate request among them), until the dialog closed.
    wxTheApp->CallAfter([word] {
        if (!g_pictureWindow)
            return;
        int id = 0;
        const bool ran = !word.empty() && std::isdigit(static_cast<unsigned char>(word[0])) &&
                         (id = std::atoi(word.c_str()), g_pictureWindow->RunCommand(id));
        std::printf("ran %d%s\n", ++g_commandsRun, ran ? "" : " unbound");
        std::fflush(stdout);
    });
}

class ReadyWatcher : public wxTimer {
  public:
    ReadyWatcher(MainWindow* window, wxString path) : m_window(window), m_path(std::move(path)) {}
    void Notify() override {
        if (!m_window->IsShownOnScreen() || m_window->View().PaintCount() == 0)
            return;
        if (++m_ticks < kSettleTicks)
            return;
        Stop();
        if (!SaveWindowPicture(m_window, m_path))
            std::fprintf(stderr, "could not save %s\n", m_path.utf8_str().data());
        std::printf("ready\n");
        std::fflush(stdout);
    }

  private:
    MainWindow* m_window;
    wxString m_path;
    int m_ticks = 0;
};

}  // namespace

void ArmTestHooks(MainWindow* window) {
    const char* path = std::getenv("KESTRO_TEST_SCREENSHOT");
    if (!path || !*path)
        return;
    auto* watcher = new ReadyWatcher(window, wxString::FromUTF8(path));
    g_pictureWindow = window;
    g_picturePath = wxString::FromUTF8(path);
    wxTheApp->SetSignalHandler(SIGUSR1, &SavePictureOnRequest);
    wxTheApp->SetSignalHandler(SIGUSR2, &RunCommandOnRequest);
    // The watcher goes with the window.
    window->Bind(wxEVT_DESTROY, [watcher, window](wxWindowDestroyEvent& ev) {
        if (ev.GetEventObject() == window) {
            delete watcher;
            g_pictureWindow = nullptr;
        }
        ev.Skip();
    });
    watcher->Start(kPollMs);
}
