#include "wx/programcore.h"

#include <wx/app.h>

#include "wx/dialogs.h"
#include "wx/mainwindow.h"

// The view's window as the core sees it.
class ProgramCore::ViewWindowLink : public IViewWindow {
  public:
    explicit ViewWindowLink(ViewWindow& window) : m_window(window) {}

    void StartTimer(int /*timerId*/, int periodMs) override {
        // The view's scheduler is not part of the program yet; its timer
        // runs with nothing to do until it is.
        m_window.StartTimer(periodMs, [] {});
    }
    void Invalidate(bool erase) override { m_window.Refresh(erase); }

  private:
    ViewWindow& m_window;
};

class ProgramCore::DocumentHost : public IDocumentHost {
  public:
    explicit DocumentHost(MainWindow& window) : m_window(window) {}

    void ShowParaFileName(const std::string&) override {
        // The properties pane has no file-name box yet; it shows the path once it has.
    }
    void ShowParameterDialog(const std::string& path) override {
        m_window.ShowParameterDialog(path);
    }
    void AddRecentFile(const std::string& path) override {
        m_window.RecentFiles().AddFileToHistory(wxString::FromUTF8(path));
    }
    void TitleChanged(const std::string& title) override { m_window.SetDocumentTitle(title); }

  private:
    MainWindow& m_window;
};

ProgramCore::ProgramCore(MainWindow& window)
    : m_view(std::make_unique<CKestroView>(m_frame)),
      m_viewWindow(std::make_unique<ViewWindowLink>(window.View())),
      m_docHost(std::make_unique<DocumentHost>(window)),
      m_doc(std::make_unique<CKestroDoc>(m_frame, window.Ui(), *m_docHost)) {
    m_frame.m_pRibbon = &window.Ribbon();
    m_view->m_pWindow = m_viewWindow.get();
    // The properties pane exists: the first paint with valid settings starts the link.
    m_frame.m_bInitPending = 1;

    window.View().SetPainter([this](ICanvas& canvas) { m_view->OnDraw(canvas); });
    window.SetCloseTargets(&m_closeTargets);
    window.SetOpenDocument([this](const std::string& path) { return m_doc->OnOpenDocument(path); });
    window.BindCommand(kCmdFileNew, [this] { m_doc->OnFileNew(); });
    window.BindCommand(kCmdFileOpen, [this] { m_doc->OnFileOpen(); });
    window.BindCommand(kCmdFileSave, [this] { m_doc->OnFileSave(); });
    window.BindCommand(kCmdFileSaveAs, [this] { m_doc->OnFileSaveAs(); });
    ConnectReceivePath();
}

ProgramCore::~ProgramCore() {
    *m_alive = false;
    m_frame.m_serialPort.CloseComPort();
    m_frame.m_serialPort.SetWakeCallback({});
    m_frame.m_serialPort.SetRxHandler({});
}

void ProgramCore::NewDocument() {
    m_doc->OnNewDocument();
}

void ProgramCore::ConnectReceivePath() {
    CSerialPort& port = m_frame.m_serialPort;
    port.SetRxHandler([this](uint8_t byte, int portNumber) { m_view->OnRxByte(byte, portNumber); });
    // The receive thread only posts; the bytes reach the view on the
    // user-interface thread, in order, from DispatchReceived.
    std::weak_ptr<bool> alive = m_alive;
    port.SetWakeCallback([this, alive] {
        if (wxTheApp)
            wxTheApp->CallAfter([this, alive] {
                const std::shared_ptr<bool> live = alive.lock();
                if (live && *live)
                    m_frame.m_serialPort.DispatchReceived();
            });
    });
}
