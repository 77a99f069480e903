#pragma once
// The main window's pane manager. The view repaints 25 times a second, and
// GTK hands each of its repaints to the frame beneath it as well; the frame
// shows nothing there (the view covers it), but the pane manager would draw
// every pane border and sash again. A frame paint that falls wholly on the
// view is therefore taken here and dropped.
#include <wx/aui/framemanager.h>

class FramePanes : public wxAuiManager {
  public:
    // The window whose area the frame never needs to paint.
    void SetCoveringWindow(wxWindow* window) { m_covering = window; }
    bool ProcessEvent(wxEvent& event) override;

  private:
    wxWindow* m_covering = nullptr;
};
