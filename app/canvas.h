#pragma once
// What the view's painting needs of a drawing surface. Coordinates are device
// pixels from the surface's top-left corner; colours are RGB. The program
// draws into an off-screen surface and shows it in one copy; tests record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Left, top inclusive; right, bottom exclusive, as the screens give them.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct FontSpec {
    std::string face = "Arial";
    int height = 18;   // character cell height in pixels
    int weight = 400;  // 400 normal, 700 bold
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class TextAlign { Left, Centre, Right };

// How a line of text is set in a font, in pixels from the corner Text draws
// it at (the top-left of the line): how far it moves the pen, which is what
// alignment places, and the box its glyphs' ink covers (empty for an empty
// or blank text). The ink can reach a little left of the pen or past the
// advance, and a descender below the font's height.
struct TextExtent {
    int advance = 0;
    Rect ink;
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// A picture made by the program's own code, RGB bytes row by row without padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3
};

class ICanvas {
  public:
    virtual ~ICanvas() = default;

    // Width and height of the surface in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void FillRect(const Rect& rect, Rgb colour) = 0;
    virtual void Line(Point from, Point to, Rgb colour, int width = 1) = 0;
    // Each step of a polyline sets the pixels it would set drawn on its own,
    // whatever the other steps do, so part of a line can be drawn again by
    // drawing only the steps that reach into that part.
    virtual void Polyline(const std::vector<Point>& points, Rgb colour, int width = 1) = 0;
    // Solid polygon without outline.
    virtual void FillPolygon(const std::vector<Point>& points, Rgb colour) = 0;
    // The ellipse inscribed in rect: its outline, or a solid fill.
    virtual void EllipseOutline(const Rect& rect, Rgb colour, int width = 1) = 0;
    virtual void FillEllipse(const Rect& rect, Rgb colour) = 0;
    // One line of 8-bit (UTF-8) text at the rectangle's top, aligned
    // horizontally within it and cut off at its edges; the background stays.
    virtual void Text(const Rect& rect, const std::string& text, const FontSpec& font, Rgb colour,
                      TextAlign align = TextAlign::Left) = 0;
    // Copies source (in image pixels) of a named picture into dest, stretched to fit.
    // Unknown names draw nothing.
    virtual void StretchImage(const std::string& name, const Rect& source, const Rect& dest) = 0;

    // The extent of text's first line as Text would draw it in font.
    virtual TextExtent MeasureText(const std::string& text, const FontSpec& font) = 0;

    // Every call from here on sets only pixels inside clip (a text also stays
    // inside its own rectangle), until the clip is set again or taken away.
    // Clips do not nest: the last one set holds.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;
};

// Clips a canvas for as long as it lives, and then draws unclipped again.
class CanvasClip {
  public:
    CanvasClip(ICanvas& dc, const Rect& clip) : m_dc(dc) { m_dc.SetClip(clip); }
    ~CanvasClip() { m_dc.SetClip(std::nullopt); }
    CanvasClip(const CanvasClip&) = delete;
    CanvasClip& operator=(const CanvasClip&) = delete;

  private:
    ICanvas& m_dc;
};

// The pixels both rectangles hold; an empty rectangle at a's corner when none.
inline Rect Intersection(const Rect& a, const Rect& b) {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.right <= r.left || r.bottom <= r.top)
        return {r.left, r.top, r.left, r.top};
    return r;
}

// Where a canvas finds the named pictures. The same name must always give the
// same picture, so a canvas may keep its converted copy between paints.
class IImageSource {
  public:
    virtual ~IImageSource() = default;
    virtual const RgbImage* FindImage(const std::string& name) const = 0;
};
