#pragma once
// What the view's painting needs of a drawing surface. Coordinates are device
// pixels from the surface's top-left corner; colours are RGB. The program
// draws into an off-screen surface and shows it in one copy; tests record.
#include <cstdint>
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
};

// Where a canvas finds the named pictures. The same name must always give the
// same picture, so a canvas may keep its converted copy between paints.
class IImageSource {
  public:
    virtual ~IImageSource() = default;
    virtual const RgbImage* FindImage(const std::string& name) const = 0;
};
