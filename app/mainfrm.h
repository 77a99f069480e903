#pragma once
// The main frame: the link (CLinkFrame) with the window's ribbon and the
// closing sequence. The wx window forwards to this class; it holds no widgets.
#include "link/linkframe.h"

class CKestroView;
class IPropertiesPane;
class IRibbon;
class IStatusBar;

class CMainFrame : public CLinkFrame {
  public:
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
};
