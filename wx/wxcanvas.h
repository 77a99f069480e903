#pragma once
// The program's canvas: draws into a wxMemoryDC that the view copies to the
// screen in one blit.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "app/canvas.h"
#include "wx/drawops.h"

class TextLayouts;
typedef struct _cairo cairo_t;
typedef struct _PangoFontDescription PangoFontDescription;

// Fonts and converted pictures kept between paints; owned by the window.
class WxCanvasCache {
  public:
    explicit WxCanvasCache(const IImageSource* images = nullptr);
    ~WxCanvasCache();
    void SetImageSource(const IImageSource* images);
    const wxFont& Font(const FontSpec& wanted);
    const wxBitmap* Bitmap(const std::string& name);
    // Texts laid out once, for every canvas that draws with this cache.
    TextLayouts& Layouts() { return *m_layouts; }
    // The extent of text as a canvas of this cache draws it, measured on a
    // picture of the cache's own (also for calls recorded before they are
    // drawn) and kept: the screens fit the same texts on every paint.
    TextExtent MeasureText(const std::string& text, const FontSpec& font);
    // Changes whenever the pictures behind the names may have changed.
    int ImageGeneration() const { return m_imageGeneration; }

    // The face a font name stands for on this system: the screens name
    // "Arial", which Linux ships as the metric-compatible "Liberation Sans".
    static wxString FaceFor(const std::string& face);

  private:
    const IImageSource* m_images;
    int m_imageGeneration = 0;
    std::map<std::tuple<std::string, int, int>, wxFont> m_fonts;
    std::map<std::string, wxBitmap> m_bitmaps;
    std::unique_ptr<TextLayouts> m_layouts;
    std::unique_ptr<wxBitmap> m_measureBitmap;
    std::unique_ptr<wxMemoryDC> m_measureDc;
    std::unordered_map<std::string, TextExtent> m_extents;  // by font and text
};

class WxCanvas : public ICanvas {
  public:
    WxCanvas(wxMemoryDC& dc, WxCanvasCache& cache);

    int Width() const override;
    int Height() const override;
    void FillRect(const Rect& rect, Rgb colour) override;
    void Line(Point from, Point to, Rgb colour, int width) override;
    void Polyline(const std::vector<Point>& points, Rgb colour, int width) override;
    void FillPolygon(const std::vector<Point>& points, Rgb colour) override;
    void EllipseOutline(const Rect& rect, Rgb colour, int width) override;
    void FillEllipse(const Rect& rect, Rgb colour) override;
    void Text(const Rect& rect, const std::string& text, const FontSpec& font, Rgb colour,
              TextAlign align) override;
    void StretchImage(const std::string& name, const Rect& source, const Rect& dest) override;
    TextExtent MeasureText(const std::string& text, const FontSpec& font) override;
    void SetClip(const std::optional<Rect>& clip) override { m_clip = clip; }

    // The pieces Text draws text in, as it would draw them now.
    void TextPieces(const Rect& rect, const std::string& text, const FontSpec& font,
                    TextAlign align, std::vector<TextPiece>& pieces);

  private:
    // The cairo context wx draws with; null where wx does not draw with cairo.
    cairo_t* Cairo();
    // A text's first line as it is drawn: where it starts, in which font.
    struct PlacedText {
        std::string line;  // UTF-8
        std::string key;
        const PangoFontDescription* description = nullptr;
        int x = 0;
    };
    PlacedText Place(cairo_t* cr, const Rect& rect, const std::string& text, const FontSpec& font,
                     TextAlign align);
    void UsePen(Rgb colour, int width);
    void UseFill(Rgb colour);
    // Keeps what the device context draws inside the canvas's clip while it lives.
    class ClipScope;

    wxMemoryDC& m_dc;
    WxCanvasCache& m_cache;
    std::optional<Rect> m_clip;
};
