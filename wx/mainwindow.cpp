#include "wx/mainwindow.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <utility>

#include "wx/dialogs.h"
#include "wx/programicon.h"
#include "wx/quickaccess.h"
#include "wx/ribbonbar.h"
#include "wx/ribbonstyle.h"

namespace {

constexpr int kFrameTimerMs = 10;
// How often files handed over while a dialog is up look for it to close.
constexpr int kHandedRetryMs = 250;
constexpr const char* kRecentFilesGroup = "/Recent File List";
constexpr int kFirstMenuId = wxID_HIGHEST + 1000;

wxString FromUtf8(const std::string& s) {
    return wxString::FromUTF8(s.c_str());
}

}  // namespace

MainWindow::MainWindow(const RibbonModel& model, wxConfigBase* config, unsigned look)
    : wxFrame(nullptr, wxID_ANY, kMakerName, wxDefaultPosition, wxSize(1200, 860)),
      m_config(config),
      m_look(look) {
    SetIcon(ProgramIcon());
    m_aui.SetManagedWindow(this);

    auto* bar =
        new ProgramRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                 wxRIBBON_BAR_SHOW_HELP_BUTTON | wxRIBBON_BAR_ALWAYS_SHOW_TABS);
    m_ribbon = std::make_unique<RibbonShell>(bar, model);
    bar->Bind(wxEVT_RIBBONBAR_HELP_CLICK, [this](wxRibbonBarEvent&) {
        wxCommandEvent about(wxEVT_MENU, MenuId(kCmdAppAbout));
        OnMenu(about);
    });

    m_view = new ViewWindow(this);
    m_aui.SetCoveringWindow(m_view);

    CreateStatusBar(2);
    const int widths[] = {-1, 200};  // "Code" stands at the right
    GetStatusBar()->SetStatusWidths(2, widths);
    SetStatusText(kPaneMessage, "Message");
    SetStatusText(kPaneCode, "Code");

    m_aui.AddPane(bar, wxAuiPaneInfo()
                           .Name("ribbon")
                           .Top()
                           .CaptionVisible(false)
                           .Floatable(false)
                           .Dockable(false)
                           .CloseButton(false)
                           .PaneBorder(false)
                           .MinSize(-1, bar->GetBestSize().y)
                           .Resizable(false));
    m_aui.AddPane(m_view, wxAuiPaneInfo().Name("view").CenterPane());
    CreatePropertiesPane();

    BuildApplicationMenu(model);
    BuildStyleMenu(model);
    BuildQuickAccessBar(model);
    Bind(wxEVT_MENU, &MainWindow::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &MainWindow::OnClose, this);
    DragAcceptFiles(true);
    Bind(wxEVT_DROP_FILES, &MainWindow::OnDropFiles, this);
    m_handedRetry.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OpenHandedFilesWhenFree(); });

    SetAccelerators();

    BindShellCommands();
    // GTK erases the frame under every repaint of the view, and the erase
    // starts from the frame's font and colours; left to the theme, they are
    // looked up in it each time. The frame keeps the theme's values as its own.
    SetOwnFont(GetFont());
    SetOwnForegroundColour(GetForegroundColour());
    SetOwnBackgroundColour(GetBackgroundColour());
    SetDocumentTitle("New File");
    ApplyLook(look);  // also stores it, so the profile always holds the look in use
}

MainWindow::~MainWindow() {
    m_frameTimer.Stop();
    m_handedRetry.Stop();
    m_config->SetPath(kRecentFilesGroup);  // Save writes under the current path
    m_history.Save(*m_config);
    m_config->Flush();
    m_aui.UnInit();
}

void MainWindow::CreatePropertiesPane() {
    m_properties = new PropertiesWnd(this, 150);
    m_aui.AddPane(m_properties, wxAuiPaneInfo()
                                    .Name("properties")
                                    .Caption(kPropertiesCaption)
                                    .Icon(PropertiesPaneIcon())
                                    .Right()
                                    .BestSize(200, 200)
                                    .MinSize(150, 100)
                                    .Dockable(true)
                                    .Floatable(true)
                                    .CloseButton(true)
                                    .PinButton(true));
    m_frameTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_onFrameTimer)
            m_onFrameTimer();
    });
}

void MainWindow::RunFrameTimer(bool run) {
    if (!run)
        m_frameTimer.Stop();
    else if (!m_frameTimer.IsRunning())
        m_frameTimer.Start(kFrameTimerMs);
}

void MainWindow::BuildApplicationMenu(const RibbonModel& model) {
    m_fileMenu = new wxMenu;
    for (const RibbonControl& c : model.applicationMenu) {
        if (c.kind == RibbonKind::MenuButton && !c.itemIds.empty()) {
            auto* sub = new wxMenu(FromUtf8(c.menuTitle));
            for (size_t k = 0; k < c.itemIds.size() && k < c.items.size(); ++k)
                sub->Append(MenuId(c.itemIds[k]), FromUtf8(c.items[k]))->Enable(false);
            m_fileMenu->Append(MenuId(c.id), FromUtf8(c.label), sub);
            continue;
        }
        if (c.id == kCmdAppExit)
            m_fileMenu->AppendSeparator();
        m_fileMenu->Append(MenuId(c.id), FromUtf8(c.label))->Enable(false);
    }
    m_config->SetPath(kRecentFilesGroup);
    m_history.Load(*m_config);
    m_history.UseMenu(m_fileMenu);
    m_history.AddFilesToMenu();
    auto* menuBar = new wxMenuBar;
    menuBar->Append(m_fileMenu, "&File");
    SetMenuBar(menuBar);
}

void MainWindow::BuildStyleMenu(const RibbonModel& model) {
    // The "Style" menu button of the tab row becomes a menu of its own.
    for (const RibbonControl& c : model.tabRow) {
        if (c.kind != RibbonKind::MenuButton)
            continue;
        m_styleMenu = new wxMenu;
        for (size_t k = 0; k < c.itemIds.size() && k < c.items.size(); ++k)
            m_styleMenu->AppendCheckItem(MenuId(c.itemIds[k]), FromUtf8(c.items[k]));
        GetMenuBar()->Append(m_styleMenu, FromUtf8(c.label));
        break;
    }
}

void MainWindow::BuildQuickAccessBar(const RibbonModel& model) {
    // The ribbon bar has no quick-access row of its own: a small toolbar
    // above it carries the commands, each disabled until bound like the ribbon's.
    wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    bar->SetToolBitmapSize(wxSize(16, 16));
    FillQuickAccessBar(bar, model.quickAccess, [this](int command) { return MenuId(command); });
    for (int command : model.quickAccess) bar->EnableTool(MenuId(command), false);
}

void MainWindow::SetAccelerators() {
    wxAcceleratorEntry keys[] = {
        {wxACCEL_CTRL, 'N', MenuId(kCmdFileNew)},
        {wxACCEL_CTRL, 'O', MenuId(kCmdFileOpen)},
        {wxACCEL_CTRL, 'S', MenuId(kCmdFileSave)},
        {wxACCEL_CTRL, 'P', MenuId(kCmdFilePrint)},
        // The edit keys: nothing in the program handles their commands, so
        // they pass on to the focused control (a ribbon edit keeps its own
        // copy and paste) and otherwise do nothing.
        {wxACCEL_CTRL, 'Z', MenuId(kCmdEditUndo)},
        {wxACCEL_CTRL, 'X', MenuId(kCmdEditCut)},
        {wxACCEL_CTRL, 'C', MenuId(kCmdEditCopy)},
        {wxACCEL_CTRL, 'V', MenuId(kCmdEditPaste)},
        {wxACCEL_ALT, WXK_BACK, MenuId(kCmdEditUndo)},
        {wxACCEL_SHIFT, WXK_DELETE, MenuId(kCmdEditCut)},
        {wxACCEL_CTRL, WXK_INSERT, MenuId(kCmdEditCopy)},
        {wxACCEL_SHIFT, WXK_INSERT, MenuId(kCmdEditPaste)},
        {wxACCEL_NORMAL, WXK_F6, MenuId(kCmdNextPane)},
        {wxACCEL_SHIFT, WXK_F6, MenuId(kCmdPrevPane)},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

void MainWindow::BindShellCommands() {
    BindCommand(kCmdAppExit, [this] { Close(); });
    BindCommand(kCmdAppAbout, [this] { ShowAboutDialog(this); });
    BindCommand(kCmdNextPane, [this] { CyclePane(true); });
    BindCommand(kCmdPrevPane, [this] { CyclePane(false); });
    BindCommand(kCmdFileNew, [this] { SetDocumentTitle("New File"); });
    // The view takes the print commands and prints nothing: it refuses to
    // prepare a printout, and its print preview is empty.
    BindCommand(kCmdFilePrint, [] {});
    BindCommand(kCmdFilePrintDirect, [] {});
    BindCommand(kCmdFilePrintPreview, [] {});
    // Print Setup is the desktop's own page-setup dialog; what it sets is
    // kept for the next time it opens.
    BindCommand(kCmdFilePrintSetup, [this] { ShowPrintSetup(); });
    // "CAN Off" is offered and does nothing ("CAN On" stays unbound).
    BindCommand(kCmdCanOff, [] {});
    BindCommand(kCmdViewStatusBar, [this] { ShowStatusBar(!StatusBarShown()); });
    m_ribbon->SetCheck(kCmdViewStatusBar, StatusBarShown());
    BindCommand(kCmdFileOpen, [this] {
        const std::string path = m_ui.ChooseOpenFile(kDocumentFileFilter, "");
        if (!path.empty())
            OpenDocument(path);
    });
    for (unsigned id = kAppLookFirst; id <= kAppLookLast; ++id)
        BindCommand(static_cast<int>(id), [this, id] { ApplyLook(id); });
    // Files of the recent list open like any other.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& ev) {
            const size_t index = ev.GetId() - m_history.GetBaseId();
            // An open never completes, so the framework drops the entry, as the
            // Windows program's list does.
            if (index < m_history.GetCount() &&
                !OpenDocument(m_history.GetHistoryFile(index).utf8_string()))
                m_history.RemoveFileFromHistory(index);
        },
        m_history.GetBaseId(), m_history.GetBaseId() + m_history.GetMaxFiles() - 1);
}

bool MainWindow::BindCommand(int id, Handler handler) {
    bool carried = m_ribbon->Bind(id, handler);
    m_commands[id] = std::move(handler);
    RefreshMenuState(id);
    if (GetMenuBar() && m_menuIds.count(id) && GetMenuBar()->FindItem(m_menuIds[id]))
        carried = true;
    // Accelerator-only commands of the window itself count as carried.
    return carried || id == kCmdNextPane || id == kCmdPrevPane;
}

void MainWindow::RefreshMenuState(int id) {
    auto menuId = m_menuIds.find(id);
    if (menuId == m_menuIds.end())
        return;
    if (wxToolBar* tools = GetToolBar(); tools && tools->FindById(menuId->second))
        tools->EnableTool(menuId->second, m_commands.count(id) != 0);
    if (!GetMenuBar())
        return;
    if (wxMenuItem* item = GetMenuBar()->FindItem(menuId->second))
        item->Enable(m_commands.count(id) != 0);
    if (id >= static_cast<int>(kAppLookFirst) && id <= static_cast<int>(kAppLookLast))
        MarkCurrentLook();
}

void MainWindow::MarkCurrentLook() {
    // The style in use carries the mark; a style the menu does not offer
    // (205..214) leaves every item unmarked.
    if (!m_styleMenu)
        return;
    for (wxMenuItem* item : m_styleMenu->GetMenuItems())
        item->Check(m_menuCommands[item->GetId()] == static_cast<int>(m_look.Current()));
}

bool MainWindow::OpenDocument(const std::string& path) {
    if (m_openDocument)
        return m_openDocument(path);
    return false;  // the open never completes, so title and recent list stay
}

bool MainWindow::DialogOpen() const {
    if (!IsEnabled())
        return true;
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal())
            return true;
    return false;
}

void MainWindow::OnDropFiles(wxDropFilesEvent& event) {
    // While a dialog is up the window takes no drop, as it takes no click: the
    // file would load under the open dialog. Left unhandled, the drop fails.
    if (DialogOpen() || event.GetNumberOfFiles() <= 0) {
        event.Skip();
        return;
    }
    std::vector<std::string> paths;
    for (int k = 0; k < event.GetNumberOfFiles(); ++k)
        paths.push_back(event.GetFiles()[k].utf8_string());
    // The window comes to the front for the dialogs, as after an open.
    Raise();
    CallAfter([this, paths] {
        if (m_openDroppedFiles && !DialogOpen())
            m_openDroppedFiles(paths);
    });
}

void MainWindow::OpenHandedFiles(const std::vector<std::string>& paths) {
    m_handedFiles.insert(m_handedFiles.end(), paths.begin(), paths.end());
    if (IsIconized())
        Iconize(false);
    Raise();
    OpenHandedFilesWhenFree();
}

void MainWindow::OpenHandedFilesWhenFree() {
    if (m_handedFiles.empty())
        return;
    if (DialogOpen() || !m_openDroppedFiles) {
        m_handedRetry.StartOnce(kHandedRetryMs);
        return;
    }
    const std::vector<std::string> paths = std::exchange(m_handedFiles, {});
    m_openDroppedFiles(paths);
}

void MainWindow::ShowParameterDialog() {
    m_parameterDialogShown = true;
    if (m_showParameterDialog)
        m_showParameterDialog();
}

void MainWindow::ApplyLook(unsigned look) {
    wxBusyCursor wait;
    ApplyRibbonStyle(m_ribbon->Bar(), m_look.Apply(look));
    m_aui.GetPane(m_ribbon->Bar()).MinSize(-1, m_ribbon->Bar()->GetBestSize().y);
    m_aui.Update();
    MarkCurrentLook();
    Refresh();
    m_config->Write(wxString("/") + kAppLookKey, static_cast<long>(m_look.Current()));
    m_config->Flush();
}

void MainWindow::SetDocumentTitle(const std::string& title) {
    SetTitle(FromUtf8(title) + " - " + kMakerName);
}

void MainWindow::SetStatusText(StatusPane pane, const std::string& text) {
    wxFrame::SetStatusText(FromUtf8(text), pane);
}

void MainWindow::ShowStatusBar(bool show) {
    if (wxStatusBar* bar = GetStatusBar(); bar && bar->IsShown() != show) {
        bar->Show(show);
        SendSizeEvent();  // the view and panes take or give back its room
    }
    m_ribbon->SetCheck(kCmdViewStatusBar, StatusBarShown());
}

bool MainWindow::StatusBarShown() const {
    const wxStatusBar* bar = GetStatusBar();
    return bar && bar->IsShown();
}

int MainWindow::MenuId(int command) {
    auto it = m_menuIds.find(command);
    if (it != m_menuIds.end())
        return it->second;
    const int id = kFirstMenuId + static_cast<int>(m_menuIds.size());
    m_menuIds[command] = id;
    m_menuCommands[id] = command;
    return id;
}

bool MainWindow::RunCommand(int id) {
    auto it = m_commands.find(id);
    if (it == m_commands.end())
        return false;
    Handler handler = it->second;  // the handler may rebind its own id
    handler();
    return true;
}

void MainWindow::OnMenu(wxCommandEvent& event) {
    auto command = m_menuCommands.find(event.GetId());
    if (command == m_menuCommands.end()) {
        event.Skip();
        return;
    }
    auto it = m_commands.find(command->second);
    if (it == m_commands.end()) {
        event.Skip();
        return;
    }
    Handler handler = it->second;
    handler();
}

void MainWindow::ShowPrintSetup() {
    wxPageSetupDialog dialog(this, &m_pageSetup);
    if (dialog.ShowModal() == wxID_OK)
        m_pageSetup = dialog.GetPageSetupDialogData();
}

void MainWindow::CyclePane(bool forward) {
    wxWindow* panes[] = {m_view, m_properties, m_ribbon->Bar()};
    const int n = static_cast<int>(std::size(panes));
    int current = -1;
    for (wxWindow* w = wxWindow::FindFocus(); w && current < 0; w = w->GetParent())
        for (int i = 0; i < n; ++i)
            if (w == panes[i])
                current = i;
    const int next = current < 0 ? 0 : (current + (forward ? 1 : n - 1)) % n;
    panes[next]->SetFocus();
}

void MainWindow::OnClose(wxCloseEvent&) {
    m_frameTimer.Stop();
    m_view->StopTimer();
    if (m_closeTargets)
        RunFrameClose(*m_closeTargets);
    Destroy();
}
