#include "wx/wxcanvas.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>

#include "app/steppixels.h"
#include "app/textfit.h"
#include "wx/coretext.h"
#include "wx/textlayouts.h"

namespace {

wxColour ToWx(Rgb c) {
    return wxColour(c.r, c.g, c.b);
}

std::vector<wxPoint> ToWx(const std::vector<Point>& points) {
    std::vector<wxPoint> out;
    out.reserve(points.size());
    for (const Point& p : points) out.emplace_back(p.x, p.y);
    return out;
}

wxRect ToWx(const Rect& r) {
    return wxRect(r.left, r.top, r.Width(), r.Height());
}

// Names a font among the fonts the cache hands out.
std::string FontKey(const FontSpec& font) {
    return font.face + '\x01' + std::to_string(font.height) + '\x01' + std::to_string(font.weight);
}

// The first line of a core text, as UTF-8.
std::string FirstLine(const std::string& text) {
    return CoreText(text).BeforeFirst('\n').utf8_string();
}

}  // namespace

WxCanvasCache::WxCanvasCache(const IImageSource* images)
    : m_images(images), m_layouts(std::make_unique<TextLayouts>()) {}

WxCanvasCache::~WxCanvasCache() {
    if (m_measureDc)
        m_measureDc->SelectObject(wxNullBitmap);
}

void WxCanvasCache::SetImageSource(const IImageSource* images) {
    m_images = images;
    m_bitmaps.clear();
    ++m_imageGeneration;
}

wxString WxCanvasCache::FaceFor(const std::string& face) {
    if (face == "Arial")
        return "Liberation Sans";
    return wxString::FromUTF8(face.c_str());
}

const wxFont& WxCanvasCache::Font(const FontSpec& wanted) {
    auto key = std::make_tuple(wanted.face, wanted.height, wanted.weight);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    wxFont font(wxFontInfo().Family(wxFONTFAMILY_SWISS).FaceName(FaceFor(wanted.face)));
    font.SetPixelSize(wxSize(0, wanted.height));
    font.SetNumericWeight(wanted.weight);
    return m_fonts.emplace(key, font).first->second;
}

TextExtent WxCanvasCache::MeasureText(const std::string& text, const FontSpec& font) {
    std::string key = FontKey(font);
    key.push_back('\0');
    key.append(text);
    if (auto it = m_extents.find(key); it != m_extents.end())
        return it->second;
    // Live texts bring new entries now and then: let go of them all at times.
    constexpr size_t kMaxKept = 4096;
    if (m_extents.size() >= kMaxKept)
        m_extents.clear();
    if (!m_measureDc) {
        m_measureBitmap = std::make_unique<wxBitmap>(1, 1);
        m_measureDc = std::make_unique<wxMemoryDC>(*m_measureBitmap);
    }
    TextExtent extent;
    const std::string line = FirstLine(text);
    wxGraphicsContext* gc = m_measureDc->GetGraphicsContext();
    if (gc) {
        auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
        extent =
            Layouts().Measure(cr, FontKey(font), Font(font).GetNativeFontInfo()->description, line);
    } else {
        m_measureDc->SetFont(Font(font));
        const wxSize size = m_measureDc->GetTextExtent(wxString::FromUTF8(line));
        extent = {size.GetWidth(), {0, 0, size.GetWidth(), size.GetHeight()}};
    }
    return m_extents.emplace(std::move(key), extent).first->second;
}

const wxBitmap* WxCanvasCache::Bitmap(const std::string& name) {
    auto it = m_bitmaps.find(name);
    if (it != m_bitmaps.end())
        return &it->second;
    const RgbImage* image = m_images ? m_images->FindImage(name) : nullptr;
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() != static_cast<size_t>(image->width) * image->height * 3)
        return nullptr;
    // wxImage takes a malloc'ed buffer of its own.
    auto* data = static_cast<unsigned char*>(malloc(image->pixels.size()));
    std::copy(image->pixels.begin(), image->pixels.end(), data);
    wxImage converted(image->width, image->height, data);
    return &m_bitmaps.emplace(name, wxBitmap(converted)).first->second;
}

// Cairo keeps its clip with the rest of its state: one saved around a call
// narrows whatever clip the device context has (the parts a paint redraws)
// and gives it back afterwards. Without cairo, wx's own clip does the same.
class WxCanvas::ClipScope {
  public:
    explicit ClipScope(WxCanvas& canvas) {
        if (!canvas.m_clip)
            return;
        const Rect& clip = *canvas.m_clip;
        m_cairo = canvas.Cairo();
        if (m_cairo) {
            cairo_save(m_cairo);
            cairo_new_path(m_cairo);
            cairo_rectangle(m_cairo, clip.left, clip.top, clip.Width(), clip.Height());
            cairo_clip(m_cairo);
        } else {
            m_clipper.emplace(canvas.m_dc, ToWx(clip));
        }
    }
    ~ClipScope() {
        if (m_cairo)
            cairo_restore(m_cairo);
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

  private:
    cairo_t* m_cairo = nullptr;
    std::optional<wxDCClipper> m_clipper;
};

WxCanvas::WxCanvas(wxMemoryDC& dc, WxCanvasCache& cache) : m_dc(dc), m_cache(cache) {
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

int WxCanvas::Width() const {
    return m_dc.GetSize().GetWidth();
}
int WxCanvas::Height() const {
    return m_dc.GetSize().GetHeight();
}

void WxCanvas::UsePen(Rgb colour, int width) {
    m_dc.SetPen(wxPen(ToWx(colour), width < 1 ? 1 : width));
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
}

void WxCanvas::UseFill(Rgb colour) {
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(wxBrush(ToWx(colour)));
}

void WxCanvas::FillRect(const Rect& rect, Rgb colour) {
    Rect shown = rect;
    if (m_clip) {
        shown = Intersection(rect, *m_clip);
        if (shown.Width() <= 0 || shown.Height() <= 0)
            return;
    }
    UseFill(colour);
    m_dc.DrawRectangle(ToWx(shown));
}

void WxCanvas::Line(Point from, Point to, Rgb colour, int width) {
    ClipScope clip(*this);
    UsePen(colour, width);
    m_dc.DrawLine(from.x, from.y, to.x, to.y);
}

void WxCanvas::Polyline(const std::vector<Point>& points, Rgb colour, int width) {
    if (points.size() < 2)
        return;
    // The steps are filled as boxes of whole pixels rather than stroked: a
    // stroked line that turns back over itself is filled by winding, so
    // which pixels a step sets would depend on the whole line, and the kept
    // picture could not draw again just the steps near a new sample. Whole
    // pixels also need no smoothing, which costs a trace of hundreds of
    // steps several times the line itself.
    std::vector<Rect> boxes;
    boxes.reserve(points.size() * 2);
    const Rect surface{0, 0, Width(), Height()};
    const Rect limits = m_clip ? Intersection(surface, *m_clip) : surface;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        AppendStepPixels(points[i], points[i + 1], width, limits, boxes);
    // A clip takes whole pixels off the boxes: the pixels inside it are the
    // ones the line sets unclipped.
    if (m_clip) {
        size_t inside = 0;
        for (const Rect& box : boxes) {
            const Rect cut = Intersection(box, *m_clip);
            if (cut.Width() > 0 && cut.Height() > 0)
                boxes[inside++] = cut;
        }
        boxes.resize(inside);
    }
    // A trace's next step starts in the column (or row) its last one ended
    // in: the two boxes there become one, and the fill has half the boxes.
    size_t kept = 0;
    for (size_t i = 1; i < boxes.size(); ++i) {
        Rect& last = boxes[kept];
        const Rect& box = boxes[i];
        const bool sameColumn = box.left == last.left && box.right == last.right &&
                                box.top <= last.bottom && last.top <= box.bottom;
        const bool sameRow = box.top == last.top && box.bottom == last.bottom &&
                             box.left <= last.right && last.left <= box.right;
        if (sameColumn || sameRow)
            last = {std::min(last.left, box.left), std::min(last.top, box.top),
                    std::max(last.right, box.right), std::max(last.bottom, box.bottom)};
        else
            boxes[++kept] = box;
    }
    if (!boxes.empty())
        boxes.resize(kept + 1);
    // A trace is filled straight into cairo: a wx path of boxes costs a
    // cairo context of its own and a copy of the path on every fill, the
    // larger part of redrawing a few steps.
    cairo_t* cr = Cairo();
    if (!cr) {
        UseFill(colour);
        for (const Rect& box : boxes) m_dc.DrawRectangle(ToWx(box));
        return;
    }
    cairo_save(cr);
    cairo_new_path(cr);
    for (const Rect& box : boxes) cairo_rectangle(cr, box.left, box.top, box.Width(), box.Height());
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);  // neighbouring steps share a pixel
    cairo_fill(cr);
    cairo_restore(cr);
}

void WxCanvas::FillPolygon(const std::vector<Point>& points, Rgb colour) {
    if (points.size() < 3)
        return;
    ClipScope clip(*this);
    UseFill(colour);
    const auto pts = ToWx(points);
    m_dc.DrawPolygon(static_cast<int>(pts.size()), pts.data());
}

void WxCanvas::EllipseOutline(const Rect& rect, Rgb colour, int width) {
    ClipScope clip(*this);
    UsePen(colour, width);
    m_dc.DrawEllipse(ToWx(rect));
}

void WxCanvas::FillEllipse(const Rect& rect, Rgb colour) {
    ClipScope clip(*this);
    UseFill(colour);
    m_dc.DrawEllipse(ToWx(rect));
}

WxCanvas::PlacedText WxCanvas::Place(cairo_t* cr, const Rect& rect, const std::string& text,
                                     const FontSpec& font, TextAlign align) {
    PlacedText placed;
    placed.line = FirstLine(text);
    placed.key = FontKey(font);
    placed.description = m_cache.Font(font).GetNativeFontInfo()->description;
    placed.x = rect.left;
    if (align != TextAlign::Left)
        placed.x = AlignedTextLeft(
            rect, m_cache.Layouts().Advance(cr, placed.key, placed.description, placed.line),
            align);
    return placed;
}

void WxCanvas::Text(const Rect& rect, const std::string& text, const FontSpec& font, Rgb colour,
                    TextAlign align) {
    if (rect.Width() <= 0 || rect.Height() <= 0 || text.empty())
        return;
    // Aligned in its rectangle, cut off at it and at the canvas's clip.
    const Rect shown = m_clip ? Intersection(rect, *m_clip) : rect;
    if (shown.Width() <= 0 || shown.Height() <= 0)
        return;
    cairo_t* cr = Cairo();
    if (!cr) {
        m_dc.SetFont(m_cache.Font(font));
        m_dc.SetTextForeground(ToWx(colour));
        const wxString line = wxString::FromUTF8(FirstLine(text));
        const int x = AlignedTextLeft(rect, m_dc.GetTextExtent(line).GetWidth(), align);
        wxDCClipper clip(m_dc, ToWx(shown));
        m_dc.DrawText(line, x, rect.top);
        return;
    }
    const PlacedText placed = Place(cr, rect, text, font, align);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, shown.left, shown.top, shown.Width(), shown.Height());
    cairo_clip(cr);
    m_cache.Layouts().Draw(cr, placed.key, placed.description, placed.line, placed.x, rect.top,
                           colour);
    cairo_restore(cr);
}

TextExtent WxCanvas::MeasureText(const std::string& text, const FontSpec& font) {
    return m_cache.MeasureText(text, font);
}

void WxCanvas::TextPieces(const Rect& rect, const std::string& text, const FontSpec& font,
                          TextAlign align, std::vector<TextPiece>& pieces) {
    if (rect.Width() <= 0 || rect.Height() <= 0 || text.empty())
        return;
    cairo_t* cr = Cairo();
    if (!cr) {
        // Drawn by the device context in one piece that may reach anywhere in its rectangle.
        pieces.push_back({text, 0, rect.left, rect.right});
        return;
    }
    const PlacedText placed = Place(cr, rect, text, font, align);
    m_cache.Layouts().Pieces(cr, placed.key, placed.description, placed.line, placed.x, pieces);
}

cairo_t* WxCanvas::Cairo() {
    // wx's graphics context on GTK is cairo's.
    wxGraphicsContext* gc = m_dc.GetGraphicsContext();
    return gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
}

void WxCanvas::StretchImage(const std::string& name, const Rect& source, const Rect& dest) {
    const wxBitmap* bitmap = m_cache.Bitmap(name);
    if (!bitmap || source.Width() <= 0 || source.Height() <= 0)
        return;
    ClipScope clip(*this);
    wxMemoryDC from;
    from.SelectObjectAsSource(*bitmap);
    m_dc.StretchBlit(dest.left, dest.top, dest.Width(), dest.Height(), &from, source.left,
                     source.top, source.Width(), source.Height());
}
