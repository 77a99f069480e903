#pragma once
// The status bar's panes as the core writes them; the window implements it.
#include <string>

constexpr int kStatusPaneMessage = 120;  // "Message"
constexpr int kStatusPaneCode = 121;     // "Code"

class IStatusBar {
  public:
    virtual ~IStatusBar() = default;
    // Replaces the text of pane 120 or 121; any other id is ignored.
    virtual void SetPaneText(int paneId, const std::string& text) = 0;
};
