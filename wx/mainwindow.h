#pragma once
// The main window: ribbon, view, properties pane and status bar. It holds no
// logic of its own; commands, timer ticks and the close go to whatever the
// core binds to them.
#include <wx/cmndata.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/applook.h"
#include "app/commandids.h"
#include "app/frameclose.h"
#include "app/programidentity.h"
#include "app/ribbonmodel.h"
#include "wx/framepanes.h"
#include "wx/propertieswnd.h"
#include "wx/ribbonshell.h"
#include "wx/viewwindow.h"
#include "wx/wxuiservices.h"

class wxConfigBase;
class wxMenu;

// Command ids the window itself knows: the ribbon's where it has them,
// the standard edit and pane keys where it has none.
enum ShellCommand {
    kCmdFileNew = ID_FILE_NEW,
    kCmdFileOpen = ID_FILE_OPEN,
    kCmdFileSave = ID_FILE_SAVE,
    kCmdFileSaveAs = ID_FILE_SAVE_AS,
    kCmdFilePrint = ID_FILE_PRINT,
    kCmdFilePrintDirect = ID_FILE_PRINT_DIRECT,
    kCmdFilePrintPreview = ID_FILE_PRINT_PREVIEW,
    kCmdFilePrintSetup = ID_FILE_PRINT_SETUP,
    kCmdEditCopy = 57634,
    kCmdEditCut = 57635,
    kCmdEditPaste = 57637,
    kCmdEditUndo = 57643,
    kCmdAppExit = ID_APP_EXIT,
    kCmdAppAbout = ID_APP_ABOUT,
    kCmdNextPane = 57680,
    kCmdPrevPane = 57681,
    kCmdCanOff = ID_BUTTONCLOSECAN,          // "CAN Off"
    kCmdViewStatusBar = ID_VIEW_STATUS_BAR,  // "Status" check box
};

// Status bar panes.
enum StatusPane { kPaneMessage = 0, kPaneCode = 1 };

constexpr const char* kPropertiesCaption = "Parameters File Name";

class MainWindow : public wxFrame {
  public:
    using Handler = std::function<void()>;

    // look: the style to apply first ("ApplicationLook" of the profile).
    MainWindow(const RibbonModel& model, wxConfigBase* config, unsigned look);
    ~MainWindow() override;

    // Binds a command id of the ribbon, the application menu or an
    // accelerator, and enables its controls. False if nothing carries the id.
    bool BindCommand(int id, Handler handler);
    // Runs the command bound to id as a click on its control would; false
    // when nothing binds it.
    bool RunCommand(int id);

    IRibbon& Ribbon() { return *m_ribbon; }
    RibbonShell& RibbonWindow() { return *m_ribbon; }
    ViewWindow& View() { return *m_view; }
    IUiServices& Ui() { return m_ui; }
    PropertiesWnd* PropertiesPane() { return m_properties; }
    wxFileHistory& RecentFiles() { return m_history; }
    const AppLook& Look() const { return m_look; }

    // Caption "<document title> - Tarquil-Holvesten".
    void SetDocumentTitle(const std::string& title);
    void SetStatusText(StatusPane pane, const std::string& text);
    // Shows or hides the status bar; the ribbon's "Status" box follows.
    void ShowStatusBar(bool show);
    bool StatusBarShown() const;

    // The 10 ms frame timer's work. The timer stands still until RunFrameTimer(true).
    void SetFrameTimerHook(Handler hook) { m_onFrameTimer = std::move(hook); }
    void RunFrameTimer(bool run);
    bool FrameTimerRunning() const { return m_frameTimer.IsRunning(); }
    // What closing does before the window goes (curve settings, stop, port).
    void SetCloseTargets(IFrameCloseTargets* targets) { m_closeTargets = targets; }
    // Opening a document: returns whether the open completed. Without one
    // nothing opens.
    void SetOpenDocument(std::function<bool(const std::string&)> open) {
        m_openDocument = std::move(open);
    }
    bool OpenDocument(const std::string& path);
    // Files dropped on the window go here, all of one drop together. They
    // are handed over once the drop has finished, so the desktop's drag
    // does not wait for the dialogs they open. While a dialog is up the
    // window refuses drops.
    void SetOpenDroppedFiles(std::function<void(const std::vector<std::string>&)> open) {
        m_openDroppedFiles = std::move(open);
    }
    // Files a copy started from the desktop handed over: the window comes to
    // the front and opens them as dropped files, as soon as no dialog is up
    // (a file does not load under an open dialog, nor is it lost).
    void OpenHandedFiles(const std::vector<std::string>& paths);
    // The parameter dialog, shown modally by whatever the core sets; remembers
    // that it was shown.
    void SetParameterDialog(Handler show) { m_showParameterDialog = std::move(show); }
    void ShowParameterDialog();
    bool ParameterDialogShown() const { return m_parameterDialogShown; }

    // The page set up through Print Setup, kept while the program runs.
    const wxPageSetupDialogData& PageSetup() const { return m_pageSetup; }

    // The menu and tool id that carries a command id (wx menus take ids below
    // 0x7FFF only, the commands go above it).
    int MenuId(int command);

    // Applies a style command (205..219) and stores it to the profile.
    void ApplyLook(unsigned look);

  private:
    void BuildApplicationMenu(const RibbonModel& model);
    void BuildStyleMenu(const RibbonModel& model);
    void BuildQuickAccessBar(const RibbonModel& model);
    void SetAccelerators();
    void CreatePropertiesPane();
    void BindShellCommands();
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OpenHandedFilesWhenFree();
    // A modal dialog is up over the window.
    bool DialogOpen() const;
    void CyclePane(bool forward);
    void ShowPrintSetup();
    void RefreshMenuState(int id);
    void MarkCurrentLook();

    FramePanes m_aui;
    wxConfigBase* m_config;
    AppLook m_look;
    std::unique_ptr<RibbonShell> m_ribbon;
    ViewWindow* m_view = nullptr;
    PropertiesWnd* m_properties = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_styleMenu = nullptr;
    wxFileHistory m_history{4};
    WxUiServices m_ui{this};
    wxTimer m_frameTimer;
    Handler m_onFrameTimer;
    IFrameCloseTargets* m_closeTargets = nullptr;
    std::function<bool(const std::string&)> m_openDocument;
    std::function<void(const std::vector<std::string>&)> m_openDroppedFiles;
    std::vector<std::string> m_handedFiles;  // waiting for a dialog to close
    wxTimer m_handedRetry;
    Handler m_showParameterDialog;
    bool m_parameterDialogShown = false;
    wxPageSetupDialogData m_pageSetup;
    std::map<int, Handler> m_commands;
    std::map<int, int> m_menuIds;       // command id -> menu item id
    std::map<int, int> m_menuCommands;  // menu item id -> command id
};
