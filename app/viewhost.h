#pragma once
// What the main view needs of the window that shows it, and the places where
// the screens of later work plug into the paint. The wx view implements the
// window side; tests give a recording stand-in.
#include <functional>

class ICanvas;

// The view's 40 ms scheduler timer.
constexpr int IDT_VIEW_REFRESH = 1003;
constexpr int kViewRefreshPeriodMs = 40;

class IViewWindow {
  public:
    virtual ~IViewWindow() = default;
    // Starts (or restarts) the window timer `timerId`; its ticks reach the view's OnTimer.
    virtual void StartTimer(int timerId, int periodMs) = 0;
    // Asks for a repaint; `erase` false keeps the background, the paint covers it all.
    virtual void Invalidate(bool erase) = 0;
};

// The screens that draw into the view's picture. An empty hook draws nothing,
// so a screen that does not exist yet leaves its area to the page background.
struct ViewPageHooks {
    // Mode 0: the dashboard's dials and icons, then its nine gauges.
    std::function<void(ICanvas&)> dashboard;
    std::function<void(ICanvas&)> curveGrid;    // mode 1 background
    std::function<void(ICanvas&)> curveTraces;  // mode 1 content
    std::function<void(ICanvas&)> statusFlags;  // mode 2 (and unknown modes) background
    std::function<void(ICanvas&)> scopeGrid;    // mode 3 background
    std::function<void(ICanvas&)> scopeTraces;  // mode 3 content
    std::function<void(ICanvas&)> valueTable;   // every connected mode but 0
    // The id-iq diagram of the not-connected page, with its top edge.
    std::function<void(ICanvas&, int top)> idIqDiagram;
};

// Pieces of the link start-up that later work provides.
struct ViewLinkHooks {
    // Opens the UDP label listener; its failures stay silent.
    std::function<void()> openLabelListener;
};
