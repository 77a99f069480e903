#include "wx/viewwindow.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <memory>

ViewWindow::ViewWindow(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE) {
    // Every pixel comes from the off-screen copy; no erase, so no flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A paint's device context starts from the window's font and colours;
    // left to inherit, they are looked up in the desktop theme on every paint.
    SetOwnFont(*wxNORMAL_FONT);
    SetOwnForegroundColour(*wxBLACK);
    SetOwnBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, &ViewWindow::OnPaint, this);
    Bind(wxEVT_CONTEXT_MENU, &ViewWindow::OnContextMenu, this);
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_onTick)
            m_onTick();
    });
}

ViewWindow::~ViewWindow() {
    m_timer.Stop();
}

void ViewWindow::StartTimer(int periodMs, Hook onTick) {
    m_onTick = std::move(onTick);
    m_timer.Start(periodMs);
}

void ViewWindow::StopTimer() {
    m_timer.Stop();
}

void PaintOffScreen(wxBitmap& target, WxCanvasCache& cache,
                    const std::function<void(ICanvas&)>& painter) {
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    WxCanvas canvas(dc, cache);
    if (painter)
        painter(canvas);
    dc.SelectObject(wxNullBitmap);
}

void ViewWindow::Render(wxBitmap& target) {
    PaintOffScreen(target, m_cache, m_painter);
}

wxMenu* CreateViewContextMenu() {
    auto* menu = new wxMenu;  // the "Edit" popup; a title would show as an item
    menu->Append(wxID_CUT, "Cut(&T)\tCtrl+X");
    menu->Append(wxID_COPY, "Copy(&C)\tCtrl+C");
    menu->Append(wxID_PASTE, "Paste(&P)\tCtrl+V");
    for (int id : {wxID_CUT, wxID_COPY, wxID_PASTE}) menu->Enable(id, false);
    return menu;
}

void ViewWindow::OnContextMenu(wxContextMenuEvent& event) {
    // From the keyboard the event has no position: the menu opens at the mouse.
    wxPoint at = event.GetPosition();
    at = at == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(at);
    const std::unique_ptr<wxMenu> menu(CreateViewContextMenu());
    PopupMenu(menu.get(), at);
}

wxBitmap ViewWindow::Snapshot() {
    const wxSize size = GetClientSize();
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1));
    Render(bitmap);
    return bitmap;
}

wxRegion ViewWindow::UpdatePicture() {
    wxRegion changed;
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return changed;
    if (!m_offScreen.IsOk() || m_offScreen.GetSize() != size)
        m_offScreen = wxBitmap(size.x, size.y);
    for (const Rect& r : m_retained.Paint(m_offScreen, m_cache, m_painter))
        changed.Union(r.left, r.top, r.Width(), r.Height());
    m_pictureFresh = true;
    return changed;
}

void ViewWindow::RefreshParts(const wxRegion& parts) {
    for (wxRegionIterator part(parts); part; ++part) RefreshRect(part.GetRect(), false);
}

void ViewWindow::Invalidate() {
    m_pictureFresh = false;
    Refresh(false);
}

void ViewWindow::RepaintChanged() {
    const wxRegion parts = UpdatePicture();
    if (parts.IsEmpty())
        return;
    // The changed parts go straight to the window where the window system
    // lets a program draw outside a paint (X11): asked for as a repaint,
    // each tick would cost a whole frame of the toolkit, the window's
    // children and, under X without a window manager, a round trip to the
    // server, several times the copy itself.
    if (IsShownOnScreen() && wxGetDisplayInfo().type == wxDisplayX11) {
        wxClientDC screen(this);
        screen.SetDeviceClippingRegion(parts);
        screen.DrawBitmap(m_offScreen, 0, 0);
        return;
    }
    RefreshParts(parts);
}

void ViewWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC screen(this);
    ++m_paints;
    if (m_beforePaint)
        m_beforePaint();
    // A paint the window system asked for by itself shows the page as it is
    // now; what that changes outside this paint is painted next.
    wxRegion changedElsewhere;
    if (!m_pictureFresh) {
        changedElsewhere = UpdatePicture();
        changedElsewhere.Subtract(GetUpdateRegion());
    }
    if (!m_offScreen.IsOk())
        return;
    // The paint context is clipped to what needs painting: one copy fills it.
    screen.DrawBitmap(m_offScreen, 0, 0);
    m_pictureFresh = !changedElsewhere.IsEmpty();
    RefreshParts(changedElsewhere);
}
