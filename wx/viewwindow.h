#pragma once
// The main view's window. It owns no state of the view: each paint builds the
// picture off screen through the canvas and copies it to the window at once;
// paint, timer and close go to hooks the view's core installs. The off-screen
// picture and the unchanging part of the page are kept between paints.
#include <wx/timer.h>
#include <wx/window.h>

#include <functional>

#include "wx/retainedpaint.h"
#include "wx/wxcanvas.h"

// One paint of a page into target (the off-screen picture): white, then the
// painter through the program's canvas.
void PaintOffScreen(wxBitmap& target, WxCanvasCache& cache,
                    const std::function<void(ICanvas&)>& painter);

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
    // Repaints the view without erasing it first.
    void Invalidate() { Refresh(false); }

    WxCanvasCache& CanvasCache() { return m_cache; }
    // Paints the current page into bitmap (as large as the window), as a paint would.
    wxBitmap Snapshot();
    int PaintCount() const { return m_paints; }
    const RetainedPaint& Retained() const { return m_retained; }

private:
    void OnPaint(wxPaintEvent&);
    void Render(wxBitmap& target);

    WxCanvasCache m_cache;
    RetainedPaint m_retained;
    wxBitmap m_offScreen;
    PaintHook m_painter;
    Hook m_beforePaint;
    Hook m_onTick;
    wxTimer m_timer;
    int m_paints = 0;
};
