#pragma once
// The main view's window. It owns no state of the view: the picture is built
// off screen through the canvas and copied to the window at once; paint,
// timer and close go to hooks the view's core installs. The off-screen
// picture and the unchanging part of the page are kept between paints, and
// RepaintChanged copies only what changed.
#include <wx/timer.h>
#include <wx/window.h>

#include <functional>

#include "wx/retainedpaint.h"
#include "wx/wxcanvas.h"

// One paint of a page into target (the off-screen picture): white, then the
// painter through the program's canvas.
void PaintOffScreen(wxBitmap& target, WxCanvasCache& cache,
                    const std::function<void(ICanvas&)>& painter);

class wxMenu;
// The view's right-click menu, the "Edit" popup: Cut, Copy and Paste, all disabled
// (nothing in the view can be cut, copied or pasted).
wxMenu* CreateViewContextMenu();

class ViewWindow : public wxWindow {
  public:
    using PaintHook = std::function<void(ICanvas&)>;
    using Hook = std::function<void()>;

    explicit ViewWindow(wxWindow* parent);
    ~ViewWindow() override;

    // Runs at the start of every paint, before anything is drawn (the link
    // start-up hangs here).
    void SetBeforePaint(Hook hook) { m_beforePaint = std::move(hook); }
    // Draws the page; without one the page stays blank white.
    void SetPainter(PaintHook painter) { m_painter = std::move(painter); }
    // Starts (or restarts) the view's own timer; period in milliseconds.
    void StartTimer(int periodMs, Hook onTick);
    void StopTimer();
    // Repaints the view without erasing it first, from the page as it is then.
    void Invalidate();
    // Builds the picture of the page as it is now and brings the window up to
    // it: only the parts it changed are copied, at once where the window
    // system lets a program draw outside a paint (X11), else in the repaint
    // asked for. The page is drawn at once rather than in the paint: the
    // painter knows what changed, the window system does not.
    void RepaintChanged();

    WxCanvasCache& CanvasCache() { return m_cache; }
    // Paints the current page into bitmap (as large as the window), as a paint would.
    wxBitmap Snapshot();
    int PaintCount() const { return m_paints; }
    const RetainedPaint& Retained() const { return m_retained; }

  private:
    void OnPaint(wxPaintEvent&);
    void OnContextMenu(wxContextMenuEvent& event);
    void Render(wxBitmap& target);
    // Brings the kept picture up to the page now; returns the parts it changed.
    wxRegion UpdatePicture();
    void RefreshParts(const wxRegion& parts);

    WxCanvasCache m_cache;
    RetainedPaint m_retained;
    wxBitmap m_offScreen;
    // The kept picture was built after the last paint: the next paint copies
    // it as it is. Every part of the window that changed since is asked for.
    bool m_pictureFresh = false;
    PaintHook m_painter;
    Hook m_beforePaint;
    Hook m_onTick;
    wxTimer m_timer;
    int m_paints = 0;
};
