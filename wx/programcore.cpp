#include "wx/programcore.h"

#include <wx/app.h>

#include <chrono>
#include <utility>

#include "app/commandids.h"
#include "app/dashimages.h"
#include "app/listensocket.h"
#include "app/statusbar.h"
#include "wx/downloaddialog.h"
#include "wx/funcswitchdialog.h"
#include "wx/mainwindow.h"
#include "wx/modalwatch.h"
#include "wx/passworddialog.h"
#include "wx/scanbluedialog.h"
#include "wx/writeparadialog.h"

namespace {

// How long received bytes may gather in the port: one scheduler tick.
constexpr std::chrono::milliseconds kRxBatch{kViewRefreshPeriodMs};

}  // namespace

// The view's window as the core sees it.
class ProgramCore::ViewWindowLink : public IViewWindow {
  public:
    ViewWindowLink(ViewWindow& window, ProgramCore& core) : m_window(window), m_core(core) {}

    // The view owns one timer; every tick goes to its scheduler.
    void StartTimer(int /*timerId*/, int periodMs) override {
        m_window.StartTimer(periodMs, [this] { m_core.OnViewTick(); });
        m_core.m_ticksTakeReceived = true;
    }
    // The view paints every pixel from its off-screen picture: nothing to erase.
    void Invalidate(bool /*erase*/) override { m_window.Invalidate(); }

  private:
    ViewWindow& m_window;
    ProgramCore& m_core;
};

// The status bar's panes 120 "Message" and 121 "Code" as the core writes them.
class ProgramCore::StatusBarLink : public IStatusBar {
  public:
    explicit StatusBarLink(MainWindow& window) : m_window(window) {}
    void SetPaneText(int paneId, const std::string& text) override {
        if (const std::optional<std::string> shown = m_texts.Regular(paneId, text))
            Show(paneId, *shown);
    }
    void ShowNote(int paneId, const std::string& text) override {
        Show(paneId, m_texts.Note(paneId, text));
    }

  private:
    void Show(int paneId, const std::string& text) {
        if (paneId == kStatusPaneMessage)
            m_window.SetStatusText(kPaneMessage, text);
        else if (paneId == kStatusPaneCode)
            m_window.SetStatusText(kPaneCode, text);
    }

    MainWindow& m_window;
    CStatusPaneTexts m_texts;
};

class ProgramCore::DocumentHost : public IDocumentHost {
  public:
    explicit DocumentHost(MainWindow& window) : m_window(window) {}

    void ShowParaFileName(const std::string& path) override {
        m_window.PropertiesPane()->SetFileName(path);
    }
    void ShowParameterDialog(const std::string&) override { m_window.ShowParameterDialog(); }
    void AddRecentFile(const std::string& path) override {
        m_window.RecentFiles().AddFileToHistory(wxString::FromUTF8(path));
    }
    void TitleChanged(const std::string& title) override { m_window.SetDocumentTitle(title); }

  private:
    MainWindow& m_window;
};

ProgramCore::ProgramCore(MainWindow& window)
    : m_window(window),
      m_view(std::make_unique<CKestroView>(m_frame)),
      m_viewWindow(std::make_unique<ViewWindowLink>(window.View(), *this)),
      m_statusBar(std::make_unique<StatusBarLink>(window)),
      m_docHost(std::make_unique<DocumentHost>(window)),
      m_passwordDialog(std::make_unique<WxPasswordDialog>(&window)),
      m_downloadDialog(std::make_unique<WxDownloadDialog>(&window)),
      m_scanBlueDialog(std::make_unique<WxScanBlueDialog>(&window)),
      m_funcSwitchDialog(std::make_unique<WxFuncSwitchDialog>(&window)),
      m_doc(std::make_unique<CKestroDoc>(m_frame, window.Ui(), *m_docHost)) {
    // Idle and update-UI events go only to windows that ask for them: the
    // program binds neither, and with several hundred ribbon controls a pass
    // over all of them after every timer tick and received chunk costs more
    // than the live monitor itself.
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    m_frame.m_pRibbon = &window.Ribbon();
    m_frame.m_pStatusBar = m_statusBar.get();
    m_frame.m_pPropertiesPane = window.PropertiesPane();
    m_view->m_pWindow = m_viewWindow.get();
    m_view->m_pPasswordDialog = m_passwordDialog.get();
    m_frame.m_pUi = &window.Ui();
    m_frame.m_pDownloadDialog = m_downloadDialog.get();
    m_view->m_pScanBlueDialog = m_scanBlueDialog.get();
    m_view->m_pFuncSwitchDialog = m_funcSwitchDialog.get();
    m_view->InstallScreens();
    window.View().CanvasCache().SetImageSource(&TheDashboardImages());
    // The properties pane exists: the first paint with valid settings starts the link.
    m_frame.m_bInitPending = 1;

    window.View().SetPainter([this](ICanvas& canvas) { m_view->OnDraw(canvas); });
    window.SetCloseTargets(&m_closeTargets);
    window.SetParameterDialog([this] { ShowWriteParaDialog(&m_window, m_frame, m_window.Ui()); });
    // The properties pane's "Write to Controller" opens the same dialog,
    // whether or not a port is open.
    window.PropertiesPane()->SetWriteHandler([&window] { window.ShowParameterDialog(); });
    window.SetOpenDocument([this](const std::string& path) { return m_doc->OnOpenDocument(path); });
    window.SetOpenDroppedFiles(
        [this](const std::vector<std::string>& paths) { m_doc->OnDropFiles(paths); });
    window.BindCommand(kCmdFileNew, [this] { m_doc->OnFileNew(); });
    window.BindCommand(kCmdFileOpen, [this] { m_doc->OnFileOpen(); });
    window.BindCommand(kCmdFileSave, [this] { m_doc->OnFileSave(); });
    window.BindCommand(kCmdFileSaveAs, [this] { m_doc->OnFileSaveAs(); });
    for (const auto& [id, command] : m_view->m_commands.All()) {
        m_window.BindCommand(id, [this, id = id] {
            m_view->m_commands.Run(id);
            ShowNoticesLater();
        });
    }
    ConnectReceivePath();
    m_view->m_linkHooks.openLabelListener = [this] { OpenLabelListener(); };
    // Anything still queued for the window finds it gone.
    window.Bind(wxEVT_DESTROY, [this, &window](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == &window)
            *m_alive = false;
        event.Skip();
    });
}

ProgramCore::~ProgramCore() {
    *m_alive = false;
    m_view->m_pListenSocket.reset();  // ends its thread before anything it posts to goes
    m_frame.m_serialPort.CloseComPort();
    m_frame.m_serialPort.SetWakeCallback({});
    m_frame.m_serialPort.SetRxHandler({});
    m_frame.m_runFrameTimer = {};
}

void ProgramCore::NewDocument() {
    m_doc->OnNewDocument();
}

void ProgramCore::OnViewTick() {
    DispatchReceived();
    // The newest label of those that arrived since the last tick: one file
    // write a tick at most, however fast they come.
    if (m_view->m_pListenSocket)
        m_view->m_pListenSocket->DispatchReceived();
    m_view->OnTimer(IDT_VIEW_REFRESH);
    if (m_view->RepaintRequested())
        m_window.View().RepaintChanged();
    ShowNoticesLater();
    ShowLabelMessageWhenFree();
}

bool ProgramCore::ModalWindowUp() const {
    return m_modalWatch && m_modalWatch->Innermost();
}

void ProgramCore::ShowLabelMessageWhenFree() {
    // Labels come from other programs, whenever they like: their message
    // never opens inside another modal window's loop (the ticks run there
    // too, and boxes would stack up in each other), nor beside a box of its
    // own. It waits for a tick with none up.
    if (!m_labelMessage || m_labelMessageUp || !wxTheApp || ModalWindowUp())
        return;
    m_labelMessageUp = true;
    std::weak_ptr<bool> alive = m_alive;
    wxTheApp->CallAfter([this, alive] {
        const std::shared_ptr<bool> live = alive.lock();
        if (!live || !*live)
            return;
        if (!ModalWindowUp() && m_labelMessage) {
            const std::string text = *std::exchange(m_labelMessage, std::nullopt);
            m_window.Ui().MessageBox(text);
        }
        if (*live)  // the core may have gone while the box was up
            m_labelMessageUp = false;
    });
}

void ProgramCore::ShowNoticesLater() {
    if (!wxTheApp)
        return;
    std::weak_ptr<bool> alive = m_alive;
    std::string text;
    while (m_view->m_notices.Take(text)) {
        wxTheApp->CallAfter([this, alive, text] {
            const std::shared_ptr<bool> live = alive.lock();
            if (live && *live)
                m_window.Ui().MessageBox(text);
        });
    }
}

void ProgramCore::ConnectReceivePath() {
    CSerialPort& port = m_frame.m_serialPort;
    port.SetRxHandler([this](uint8_t byte, int portNumber) { m_view->OnRxByte(byte, portNumber); });
    // The receive thread only posts; the bytes reach the view on the
    // user-interface thread, in order. Every event costs the event loop a
    // pass over the windows, so the port reads the line in batches (at most
    // one every kRxBatch). Once the view's scheduler ticks, each tick takes
    // what has arrived before it runs, and the port need not wake the loop
    // at all; before that, a batch is handed over as soon as it is read.
    // During a firmware update the frame timer takes it as well.
    port.SetReceiveBatching(kRxBatch);
    std::weak_ptr<bool> alive = m_alive;
    // The frame timer runs only during a firmware update: the bootloader's
    // answers first, then the update's step.
    m_window.SetFrameTimerHook([this] {
        DispatchReceived();
        m_frame.OnTimer();
    });
    m_frame.m_runFrameTimer = [this](bool run) { m_window.RunFrameTimer(run); };
    port.SetWakeCallback([this, alive] {
        if (m_ticksTakeReceived.load() || !wxTheApp)
            return;
        wxTheApp->CallAfter([this, alive] {
            const std::shared_ptr<bool> live = alive.lock();
            if (live && *live)
                DispatchReceived();
        });
    });
}

void ProgramCore::OpenLabelListener() {
    // Its labels are taken on the view's ticks (the timer starts right
    // after), on the user-interface thread like the port's bytes.
    UseLabelListener(::OpenLabelListener());
}

void ProgramCore::UseLabelListener(std::shared_ptr<CListenSocket> listener) {
    if (listener)
        listener->SetErrorReport([this](const std::string& text) { m_labelMessage = text; });
    m_view->m_pListenSocket = std::move(listener);
}

void ProgramCore::DispatchReceived() {
    if (m_frame.m_serialPort.DispatchReceived() > 0)
        ShowNoticesLater();
}
