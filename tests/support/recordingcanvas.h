#pragma once
// A canvas that keeps every drawing call as data, for assertions on what a
// screen draws without a display.
#include <string>
#include <variant>
#include <vector>

#include "app/canvas.h"

namespace drawn {
struct FillRect {
    Rect rect;
    Rgb colour;
};
struct Line {
    Point from, to;
    Rgb colour;
    int width;
};
struct Polyline {
    std::vector<Point> points;
    Rgb colour;
    int width;
};
struct FillPolygon {
    std::vector<Point> points;
    Rgb colour;
};
struct EllipseOutline {
    Rect rect;
    Rgb colour;
    int width;
};
struct FillEllipse {
    Rect rect;
    Rgb colour;
};
struct Text {
    Rect rect;
    std::string text;
    FontSpec font;
    Rgb colour;
    TextAlign align;
};
struct StretchImage {
    std::string name;
    Rect source, dest;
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
};
