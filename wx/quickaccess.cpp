/*
 * Draws small command pictures in code and fills a toolbar with them. For each command in the
 * list, the bar asks for a picture, and a switch on the command id picks the drawing routine.
 * Shapes are written in coordinates of a 16-pixel grid and scaled by Picture, which owns both the
 * bitmap and the DC, so drawing goes through Dc() and ends with Done().
 */
#include "wx/quickaccess.h"

#include <wx/dcmemory.h>
#include <wx/toolbar.h>

#include <algorithm>

#include "wx/mainwindow.h"

namespace {

const wxColour kInk(50, 50, 50);
const wxColour kPaper(255, 255, 255);

// Draws on a transparent square; scale maps the 16-pixel design to size.
class Picture {
  public:
    explicit Picture(int size) : m_size(size), m_image(size, size) {
        m_image.InitAlpha();
        unsigned char* alpha = m_image.GetAlpha();
        // InitAlpha leaves an image without a mask fully opaque, so the alpha is zeroed here,
        // before the bitmap is made from the image.
        std::fill(alpha, alpha + size * size, 0);
        m_bitmap = wxBitmap(m_image);
        m_dc.SelectObject(m_bitmap);
        m_dc.SetPen(wxPen(kInk));
    }
    wxMemoryDC& Dc() { return m_dc; }
    // Division truncates: at size 24, S(3) is 4, and below size 16, S(1) is 0.
    int S(int v) const { return v * m_size / 16; }
    wxBitmap Done() {
        // Releases the bitmap for use elsewhere; the DC then has no surface, so nothing can be
        // drawn after this.
        m_dc.SelectObject(wxNullBitmap);
        return m_bitmap;
    }

  private:
    int m_size;
    wxImage m_image;
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

void DrawPage(Picture& p) {
    wxMemoryDC& dc = p.Dc();
    dc.SetBrush(wxBrush(kPaper));
    const wxPoint page[] = {{p.S(3), p.S(1)},
                            {p.S(10), p.S(1)},
                            {p.S(13), p.S(4)},
                            {p.S(13), p.S(15)},
                            {p.S(3), p.S(15)}};
    dc.DrawPolygon(5, page);
    dc.DrawLine(p.S(10), p.S(1), p.S(10), p.S(4));
    dc.DrawLine(p.S(10), p.S(4), p.S(13), p.S(4));
}

void DrawFolder(Picture& p) {
    wxMemoryDC& dc = p.Dc();
    dc.SetBrush(wxBrush(wxColour(240, 200, 80)));
    dc.DrawRectangle(p.S(1), p.S(4), p.S(14), p.S(10));
    // At size 16 the tab covers rows 2 to 4, sharing row 4 with the body's top edge.
    dc.DrawRectangle(p.S(1), p.S(2), p.S(6), p.S(3));
}

void DrawDisk(Picture& p) {
    wxMemoryDC& dc = p.Dc();
    dc.SetBrush(wxBrush(wxColour(60, 100, 170)));
    dc.DrawRectangle(p.S(1), p.S(1), p.S(14), p.S(14));
    dc.SetBrush(wxBrush(kPaper));
    dc.DrawRectangle(p.S(4), p.S(1), p.S(8), p.S(5));
    dc.DrawRectangle(p.S(3), p.S(9), p.S(10), p.S(6));
}

void DrawPreview(Picture& p) {
    DrawPage(p);
    wxMemoryDC& dc = p.Dc();
    dc.SetBrush(wxBrush(wxColour(200, 225, 250)));
    // Half of S(2) is 1 at size 16 and 2 at size 32; the minimum keeps tiny sizes from reaching
    // width 0.
    dc.SetPen(wxPen(kInk, std::max(1, p.S(2) / 2)));
    dc.DrawCircle(p.S(7), p.S(8), p.S(3));
    dc.DrawLine(p.S(9), p.S(10), p.S(13), p.S(14));
}

}  // namespace

wxBitmap QuickAccessPicture(int command, int size) {
    Picture p(size);
    switch (command) {
        case kCmdFileNew:
            DrawPage(p);
            break;
        case kCmdFileOpen:
            DrawFolder(p);
            break;
        case kCmdFileSave:
            DrawDisk(p);
            break;
        case kCmdFilePrintPreview:
            DrawPreview(p);
            break;
        default:
            p.Dc().SetBrush(wxBrush(wxColour(70, 110, 170)));
            p.Dc().DrawRectangle(p.S(2), p.S(2), p.S(12), p.S(12));
            break;
    }
    return p.Done();
}

wxBitmap PropertiesPaneIcon(int size) {
    Picture p(size);
    wxMemoryDC& dc = p.Dc();
    dc.SetBrush(wxBrush(kPaper));
    dc.DrawRectangle(p.S(1), p.S(2), p.S(14), p.S(12));
    dc.SetPen(wxPen(wxColour(60, 100, 170)));
    // Rows 5, 8 and 11, each a short name stroke and a value stroke.
    for (int row = 5; row <= 11; row += 3) {
        dc.DrawLine(p.S(3), p.S(row), p.S(7), p.S(row));
        dc.DrawLine(p.S(9), p.S(row), p.S(13), p.S(row));
    }
    return p.Done();
}

void FillQuickAccessBar(wxToolBar* bar, const std::vector<int>& commands,
                        const std::function<int(int)>& toolId) {
    for (int command : commands)
        bar->AddTool(toolId(command), wxEmptyString, QuickAccessPicture(command));
    // Realize must follow the AddTool calls for the new tools to appear.
    bar->Realize();
}
