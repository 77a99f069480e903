#pragma once
// The main frame: the link (CLinkFrame) with the window's ribbon and the
// closing sequence. The wx window forwards to this class; it holds no widgets.
#include <string>

#include "link/linkframe.h"

class CKestroView;
class IPropertiesPane;
class IRibbon;
class IStatusBar;
class IDownloadDialog;
class IUiServices;

class CMainFrame : public CLinkFrame {
  public:
    // ---- Firmware update ("Update" and "Flash") ---------------------------
    void OnButtonUpgrade();
    void OnButtonProg();
    // Asks for the file, loads it, and runs the update in the progress dialog.
    void LoadUpgradeFile();
    // Closes the port and opens it again at `baud`; reports a failure.
    void ReopenPort(int baud);

    // The window is closing: keep the curve settings, stop a connected
    // controller and release the port, the stop command reaching the line first.
    void OnClose();

    CKestroView* m_pView = nullptr;  // set by the view when it paints
    // The window's ribbon, set by the program; null while there is none (tests).
    IRibbon* m_pRibbon = nullptr;
    // The window's status bar and properties pane, set by the program; null
    // while there are none (tests).
    IStatusBar* m_pStatusBar = nullptr;
    IPropertiesPane* m_pPropertiesPane = nullptr;
    // Message boxes and file choosers, and the update's progress dialog. Set
    // by the program; null while there is no window (tests set fakes).
    IUiServices* m_pUi = nullptr;
    IDownloadDialog* m_pDownloadDialog = nullptr;

  private:
    void Message(const std::string& text);
};
