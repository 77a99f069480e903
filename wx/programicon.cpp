/*
 * Paints the icon through a memory DC at whatever size is asked for, then wraps a 32-pixel
 * rendering as a wxIcon.
 */
#include "wx/programicon.h"

#include <wx/dcmemory.h>

wxBitmap ProgramIconBitmap(int size) {
    wxBitmap bmp(size, size);
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(wxColour(21, 66, 139)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(255, 213, 110), std::max(1, size / 10)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // At size 32, r is 9, so the circle spans 7 to 25.
    const int r = size * 3 / 10;
    dc.DrawCircle(size / 2, size / 2, r);
    dc.DrawLine(size / 2, size / 2 - r, size / 2, size / 2 + r);
    dc.DrawLine(size / 2 - r, size / 2, size / 2 + r, size / 2);
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

wxIcon ProgramIcon() {
    wxIcon icon;
    icon.CopyFromBitmap(ProgramIconBitmap(32));
    return icon;
}
