// The main window on the program's own ribbon table: its keys, the quick-access
// toolbar, the styles started from the profile, the properties pane and the
// "CAN" buttons of the frame.
#include "wx/mainwindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "nativewindows.h"

namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    // The window goes before the file, as it may still write to its profile while closing. Both
    // steps can be repeated harmlessly: deleting a null window does nothing, and a file already
    // gone is not removed again.
    void TearDown() override {
        CloseWindow();
        RemoveProfile();
    }

    // The path is empty when a test never called Open.
    void RemoveProfile() {
        if (!m_profilePath.empty() && wxFileExists(m_profilePath))
            wxRemoveFile(m_profilePath);
    }

    // A window started from a profile that holds look, or no look at all (0).
    MainWindow& Open(unsigned look = 0) {
        // Each call makes a new, empty file, so no look is carried over from an earlier window or
        // from the user's own settings.
        m_profilePath = wxFileName::CreateTempFileName("kestro-profile");
        // A second Open in the same test must come after CloseWindow. This assignment destroys the
        // previous config, to which the earlier window was given a pointer, and m_window is
        // overwritten below.
        m_profile =
            std::make_unique<wxFileConfig>("", "", m_profilePath, "", wxCONFIG_USE_LOCAL_FILE);
        if (look != 0)
            m_profile->Write(wxString("/") + kAppLookKey, static_cast<long>(look));
        // With nothing stored, the read falls back to kAppLookDefault, so Open() and Open(0) both
        // start with the default look.
        const auto startLook = static_cast<unsigned>(
            m_profile->ReadLong(wxString("/") + kAppLookKey, static_cast<long>(kAppLookDefault)));
        m_window = new MainWindow(MainRibbon(), m_profile.get(), startLook);
        return *m_window;
    }

    void CloseWindow() {
        delete m_window;  // the profile outlives the window, which saves into it
        m_window = nullptr;
    }

    // Runs a command the way a key, a menu item or a tool does.
    bool SendCommand(int command) {
        // Commands are the program's own numbers, and MenuId turns them into the ids that the
        // window's menus, keys and tools use.
        wxCommandEvent event(wxEVT_MENU, m_window->MenuId(command));
        event.SetEventObject(m_window);
        // The result is false when no handler takes the event or when the handler skips it. The
        // tests rely on this to tell a command that was handled from one left to other controls.
        return m_window->GetEventHandler()->ProcessEvent(event);
    }

    // The fallback of -1 is no look's number, so a missing entry cannot pass for a stored look.
    long StoredLook() const { return m_profile->ReadLong(wxString("/") + kAppLookKey, -1); }

    // The style items of the "Style" menu that carry a check mark.
    std::vector<int> CheckedStyles() {
        // The list holds command numbers in rising order, not wx menu ids. A number without a menu
        // item is passed over, so a look that the menu does not offer gives an empty list.
        std::vector<int> checked;
        for (unsigned id = kAppLookFirst; id <= kAppLookLast; ++id) {
            wxMenuItem* item = m_window->GetMenuBar()->FindItem(m_window->MenuId(id));
            if (item && item->IsChecked())
                checked.push_back(static_cast<int>(id));
        }
        return checked;
    }

    wxString m_profilePath;
    std::unique_ptr<wxFileConfig> m_profile;
    MainWindow* m_window = nullptr;
};

// wxACCEL_NORMAL has no bits set, so it gives a key with no modifier held.
wxKeyEvent Key(int flags, int code) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.m_controlDown = (flags & wxACCEL_CTRL) != 0;
    key.m_shiftDown = (flags & wxACCEL_SHIFT) != 0;
    key.m_altDown = (flags & wxACCEL_ALT) != 0;
    return key;
}

TEST_F(MainWindowTest, KeysCarryTheirCommands) {
    MainWindow& window = Open();
    struct Case {
        int flags, code, command;
    };
    const Case cases[] = {
        {wxACCEL_CTRL, 'N', kCmdFileNew},         {wxACCEL_CTRL, 'O', kCmdFileOpen},
        {wxACCEL_CTRL, 'S', kCmdFileSave},        {wxACCEL_CTRL, 'P', kCmdFilePrint},
        {wxACCEL_CTRL, 'Z', kCmdEditUndo},        {wxACCEL_CTRL, 'X', kCmdEditCut},
        {wxACCEL_CTRL, 'C', kCmdEditCopy},        {wxACCEL_CTRL, 'V', kCmdEditPaste},
        {wxACCEL_ALT, WXK_BACK, kCmdEditUndo},    {wxACCEL_SHIFT, WXK_DELETE, kCmdEditCut},
        {wxACCEL_CTRL, WXK_INSERT, kCmdEditCopy}, {wxACCEL_SHIFT, WXK_INSERT, kCmdEditPaste},
        {wxACCEL_NORMAL, WXK_F6, kCmdNextPane},   {wxACCEL_SHIFT, WXK_F6, kCmdPrevPane},
    };
    // The keys are looked up in the table without being sent, so no command runs and no dialog can
    // open.
    const wxAcceleratorTable* table = window.GetAcceleratorTable();
    for (const Case& c : cases)
        EXPECT_EQ(table->GetCommand(Key(c.flags, c.code)), window.MenuId(c.command))
            << "key " << c.code << " flags " << c.flags;
    EXPECT_EQ(table->GetCommand(Key(wxACCEL_NORMAL, 'N')), -1);  // plain typing is no command
}

TEST_F(MainWindowTest, EditKeysDoNothingAndLeaveTheKeyToTheFocusedControl) {
    MainWindow& window = Open();
    // Unhandled, so a ribbon edit still gets its own cut, copy and paste.
    for (int command : {kCmdEditUndo, kCmdEditCut, kCmdEditCopy, kCmdEditPaste})
        EXPECT_FALSE(SendCommand(command)) << command;
    // The unchanged title shows that the commands left the document's name alone.
    EXPECT_EQ(window.GetTitle(), "New File - Tarquil-Holvesten");
}

TEST_F(MainWindowTest, FileKeysRunTheBoundCommands) {
    MainWindow& window = Open();
    // The counters show that each bound handler ran exactly once, which a true result from
    // SendCommand alone would not prove.
    int news = 0, saves = 0;
    window.BindCommand(kCmdFileNew, [&] { ++news; });
    window.BindCommand(kCmdFileSave, [&] { ++saves; });
    EXPECT_TRUE(SendCommand(kCmdFileNew));
    EXPECT_TRUE(SendCommand(kCmdFileSave));
    EXPECT_TRUE(SendCommand(kCmdFilePrint));  // taken, prints nothing
    EXPECT_EQ(news, 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(MainWindowTest, QuickAccessBarHoldsNewOpenSaveAndPrintPreview) {
    MainWindow& window = Open();
    wxToolBar* tools = window.GetToolBar();
    ASSERT_NE(tools, nullptr);
    const std::vector<int>& commands = MainRibbon().quickAccess;
    // The order is part of the check, since the loop below pairs each tool with its command by
    // position. The count is asserted next, so that GetToolByPos is never asked for a tool beyond
    // the last.
    ASSERT_EQ(commands,
              (std::vector<int>{kCmdFileNew, kCmdFileOpen, kCmdFileSave, kCmdFilePrintPreview}));
    ASSERT_EQ(tools->GetToolsCount(), commands.size());
    for (size_t k = 0; k < commands.size(); ++k) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(k));
        EXPECT_EQ(tool->GetId(), window.MenuId(commands[k]));
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
    }
    // Save has no handler until the document binds one.
    EXPECT_FALSE(tools->GetToolEnabled(window.MenuId(kCmdFileSave)));
    int saves = 0;
    window.BindCommand(kCmdFileSave, [&] { ++saves; });
    EXPECT_TRUE(tools->GetToolEnabled(window.MenuId(kCmdFileSave)));
    // The click is sent to the toolbar, not the frame. A command event climbs to the parent
    // windows when the toolbar itself does not handle it.
    wxCommandEvent click(wxEVT_TOOL, window.MenuId(kCmdFileSave));
    tools->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(saves, 1);
    // Print Preview is offered and shows nothing.
    EXPECT_TRUE(tools->GetToolEnabled(window.MenuId(kCmdFilePrintPreview)));
    EXPECT_TRUE(SendCommand(kCmdFilePrintPreview));
    // The main window is still the only top-level window, so no preview frame has opened.
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u);
}

TEST_F(MainWindowTest, StyleFromTheProfileIsAppliedAndMarked) {
    struct Case {
        unsigned stored;  // 0: the profile holds none
        VisualStyle style;
        bool windows7Look;
        std::vector<int> marked;
    };
    // The first row stores nothing, so the window starts with kAppLookDefault and the menu must
    // mark 215. For 205 the style is applied all the same, but no item carries a mark.
    const Case cases[] = {
        {0, VisualStyle::Office2007, false, {215}},
        {219, VisualStyle::Windows7, true, {219}},
        {205, VisualStyle::Basic, false, {}},  // the menu does not offer the basic style
        {217, VisualStyle::Office2007, false, {217}},
    };
    for (const Case& c : cases) {
        MainWindow& window = Open(c.stored);
        EXPECT_EQ(window.Look().Scheme().style, c.style) << c.stored;
        EXPECT_EQ(window.Look().Scheme().windows7Look, c.windows7Look) << c.stored;
        wxRibbonArtProvider* art = window.RibbonWindow().Bar()->GetArtProvider();
        // The cast must be to the AUI provider. That class derives from the wxRibbonMSWArtProvider
        // class, so a cast to the latter would succeed for both kinds and tell nothing apart.
        EXPECT_EQ(dynamic_cast<wxRibbonAUIArtProvider*>(art) != nullptr, c.windows7Look)
            << c.stored;
        EXPECT_EQ(CheckedStyles(), c.marked) << c.stored;
        // Open writes no look in the row with 0, and StoredLook would then give -1. The default
        // can be found here only if the window has written it to the profile itself.
        EXPECT_EQ(StoredLook(), c.stored ? c.stored : kAppLookDefault);
        // The window and file are cleared on every turn, because the next Open replaces the
        // profile and the window pointer.
        CloseWindow();
        RemoveProfile();
    }
}

TEST_F(MainWindowTest, ChoosingAStyleMovesTheMarkAndStoresIt) {
    MainWindow& window = Open();
    EXPECT_TRUE(SendCommand(216));
    // Comparing the whole list also proves that the mark has left 215, the style the window
    // started with.
    EXPECT_EQ(CheckedStyles(), std::vector<int>{216});
    EXPECT_EQ(window.Look().Scheme().tone, Office2007Tone::Black);
    // The look is read while the window is still open, so it has to be stored when it is chosen
    // and not only on closing.
    EXPECT_EQ(StoredLook(), 216);
    EXPECT_TRUE(SendCommand(219));
    EXPECT_EQ(CheckedStyles(), std::vector<int>{219});
    EXPECT_TRUE(
        dynamic_cast<wxRibbonAUIArtProvider*>(window.RibbonWindow().Bar()->GetArtProvider()));
    EXPECT_EQ(StoredLook(), 219);
}

TEST_F(MainWindowTest, PropertiesPaneStartsDockedRightWithCaptionAndIcon) {
    MainWindow& window = Open();
    // The manager is found through the pane it manages, so the window needs no accessor for it.
    wxAuiManager* aui = wxAuiManager::GetManager(window.PropertiesPane());
    ASSERT_NE(aui, nullptr);
    const wxAuiPaneInfo& pane = aui->GetPane(window.PropertiesPane());
    // GetPane returns an invalid pane info, not a null pointer, for a window the manager does not
    // know. This check therefore has to come before the fields are read.
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.caption, "Parameters File Name");
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(pane.IsShown());
    EXPECT_TRUE(pane.icon.IsOk());
    EXPECT_EQ(window.PropertiesPane()->GetId(), 150);
}

TEST_F(MainWindowTest, CanOffIsOfferedAndCanOnIsNot) {
    MainWindow& window = Open();
    // IsBound tells whether a command has a handler; the test itself binds none, so the answer is
    // that of the window as built.
    EXPECT_TRUE(window.RibbonWindow().IsBound(kCmdCanOff));
    EXPECT_FALSE(window.RibbonWindow().IsBound(32889));  // "CAN On"
}

}  // namespace

namespace {

TEST_F(MainWindowTest, FrameTimerStandsStillUntilTheUpdaterRunsIt) {
    MainWindow& window = Open();
    EXPECT_FALSE(window.FrameTimerRunning());
    window.RunFrameTimer(true);
    EXPECT_TRUE(window.FrameTimerRunning());
    window.RunFrameTimer(true);  // a second start changes nothing
    EXPECT_TRUE(window.FrameTimerRunning());
    window.RunFrameTimer(false);
    EXPECT_FALSE(window.FrameTimerRunning());
    // Closing here exercises the window's end after its timer has run and stopped. TearDown then
    // finds a null pointer and has nothing left to delete.
    CloseWindow();
}

}  // namespace

namespace {

// The "Status" box shows and hides the status bar and always says which.
TEST_F(MainWindowTest, StatusBoxShowsAndHidesTheStatusBar) {
    MainWindow& window = Open();
    auto* box = dynamic_cast<wxCheckBox*>(window.RibbonWindow().ControlWindow(kCmdViewStatusBar));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(window.StatusBarShown());
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(box->IsEnabled());

    // SetValue on a wxCheckBox sends no event, so the helper changes the tick first and then sends
    // the event by hand, in the order a real click produces them.
    const auto click = [box] {
        box->SetValue(!box->GetValue());  // the box ticks itself before it reports
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    };
    // Starting from a shown bar, the first click must hide it and the second bring it back, with
    // the box agreeing each time.
    click();
    EXPECT_FALSE(window.StatusBarShown());
    EXPECT_FALSE(box->GetValue());
    click();
    EXPECT_TRUE(window.StatusBarShown());
    EXPECT_TRUE(box->GetValue());
}

TEST_F(MainWindowTest, PrintSubMenuCarriesItsTitle) {
    MainWindow& window = Open();
    wxMenuItem* print = window.GetMenuBar()->FindItem(window.MenuId(kCmdFilePrint));
    ASSERT_NE(print, nullptr);
    // Print must be a submenu and not a plain item, or there would be no title to read on the next
    // line.
    ASSERT_NE(print->GetSubMenu(), nullptr);
    EXPECT_EQ(print->GetSubMenu()->GetTitle(), "Preview And Print");
}

}  // namespace

namespace {

// Print Setup is offered, shows the desktop's page-setup dialog, and closing
// that dialog leaves the page and the window as they were.
TEST_F(MainWindowTest, PrintSetupShowsThePageSetupDialogAndClosingItChangesNothing) {
    MainWindow& window = Open();
    wxMenuItem* item = window.GetMenuBar()->FindItem(window.MenuId(kCmdFilePrintSetup));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabelText(), "Print Setyp");
    EXPECT_TRUE(item->IsEnabled());

    // This is a copy, while the later one is a reference to the window's own data, so a change
    // made by the dialog would show as a difference between them.
    const wxPageSetupDialogData before = window.PageSetup();
    std::vector<std::string> onShow;
    bool closed = false;
    // The call is queued before the command is sent, because SendCommand does not return while the
    // modal dialog is up. The dialog's own event loop runs it, which is what closes the dialog and
    // lets the test go on.
    wxTheApp->CallAfter([&] {
        // The titles are collected before the dialog is closed, otherwise its own title would
        // already be missing from the list.
        onShow = TopLevelTitlesOnShow();
        closed = CloseTopLevelTitled("Page Setup");
    });
    EXPECT_TRUE(SendCommand(kCmdFilePrintSetup));
    wxTheApp->ProcessPendingEvents();  // had no dialog come, the look above runs now

    EXPECT_NE(std::find(onShow.begin(), onShow.end(), "Page Setup"), onShow.end())
        << "no page-setup dialog on show";
    EXPECT_TRUE(closed);
    const wxPageSetupDialogData& after = window.PageSetup();
    EXPECT_EQ(after.GetPaperId(), before.GetPaperId());
    EXPECT_EQ(after.GetPaperSize(), before.GetPaperSize());
    EXPECT_EQ(after.GetMarginTopLeft(), before.GetMarginTopLeft());
    EXPECT_EQ(after.GetMarginBottomRight(), before.GetMarginBottomRight());
    EXPECT_EQ(after.GetPrintData().GetOrientation(), before.GetPrintData().GetOrientation());
    EXPECT_EQ(window.GetTitle(), "New File - Tarquil-Holvesten");
    EXPECT_EQ(wxTopLevelWindows.GetCount(), 1u) << "nothing left open";
}

}  // namespace
