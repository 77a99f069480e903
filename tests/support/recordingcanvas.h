#pragma once
// A canvas that keeps every drawing call as data, for assertions on what a
// screen draws without a display. Texts are measured as the program's canvas
// sets them, with the same fonts (support/textmetrics.h), so a test can tell
// whether a text fits where it is drawn.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/canvas.h"

namespace drawn {
struct FillRect {
    Rect rect;
    Rgb colour;
    std::optional<Rect> clip;  // the canvas's clip when it was drawn
};
struct Line {
    Point from, to;
    Rgb colour;
    int width;
    std::optional<Rect> clip;  // the canvas's clip when it was drawn
};
struct Polyline {
    std::vector<Point> points;
    Rgb colour;
    int width;
    std::optional<Rect> clip;  // the canvas's clip when it was drawn
};
struct FillPolygon {
    std::vector<Point> points;
    Rgb colour;
    std::optional<Rect> clip;  // the canvas's clip when it was drawn
};
struct EllipseOutline {
    Rect rect;
    Rgb colour;
    int width;
    std::optional<Rect> clip;  // the canvas's clip when it was drawn
};
struct FillEllipse {
    Rect rect;
    Rgb colour;
    std::optional<Rect> clip;  // the canvas's clip when it was drawn
};
struct Text {
    Rect rect;
    std::string text;
    FontSpec font;
    Rgb colour;
    TextAlign align;
    std::optional<Rect> clip;  // the canvas's clip when it was drawn
};
struct StretchImage {
    std::string name;
    Rect source, dest;
    std::optional<Rect> clip;  // the canvas's clip when it was drawn
};
}  // namespace drawn

using DrawCall =
    std::variant<drawn::FillRect, drawn::Line, drawn::Polyline, drawn::FillPolygon,
                 drawn::EllipseOutline, drawn::FillEllipse, drawn::Text, drawn::StretchImage>;

class RecordingCanvas : public ICanvas {
  public:
    RecordingCanvas(int width = 1000, int height = 800) : m_width(width), m_height(height) {}

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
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

    // Every call of one kind, in drawing order.
    template <typename T>
    std::vector<T> All() const {
        std::vector<T> out;
        for (const auto& call : calls)
            if (const T* c = std::get_if<T>(&call))
                out.push_back(*c);
        return out;
    }
    // The texts drawn, in order.
    std::vector<std::string> Texts() const;

    std::vector<DrawCall> calls;

  private:
    int m_width, m_height;
    std::optional<Rect> m_clip;
};
