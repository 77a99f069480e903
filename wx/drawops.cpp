#include "wx/drawops.h"

#include <algorithm>

namespace {

// Smoothed edges and pen widths reach a little past the given geometry.
constexpr int kEdgeMargin = 2;

Rect Grown(Rect r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

Rect PointBounds(const std::vector<Point>& points) {
    if (points.empty())
        return {};
    Rect r{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (const Point& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x + 1);
        r.bottom = std::max(r.bottom, p.y + 1);
    }
    return r;
}

// The pixels steps first..last (of points first..last + 1) can change.
Rect StepsBounds(const std::vector<Point>& points, size_t first, size_t last, int width) {
    Rect r{points[first].x, points[first].y, points[first].x + 1, points[first].y + 1};
    for (size_t i = first; i <= last + 1 && i < points.size(); ++i) {
        r.left = std::min(r.left, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.right = std::max(r.right, points[i].x + 1);
        r.bottom = std::max(r.bottom, points[i].y + 1);
    }
    return Grown(r, width + kEdgeMargin);
}

}  // namespace

bool Intersect(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect DrawOp::Bounds() const {
    switch (kind) {
        case Kind::FillRect:
        case Kind::Image:
            return rect;
        case Kind::Text:
            return rect;  // cut off at its rectangle
        case Kind::FillEllipse:
            return Grown(rect, kEdgeMargin);
        case Kind::EllipseOutline:
            return Grown(rect, width + kEdgeMargin);
        case Kind::Line:
        case Kind::Polyline:
            return Grown(PointBounds(points), width + kEdgeMargin);
        case Kind::FillPolygon:
            return Grown(PointBounds(points), kEdgeMargin);
    }
    return rect;
}

void DrawOp::AppendCover(std::vector<Rect>& cover) const {
    // Steps per box: fine enough to follow a trace, few enough to stay cheap.
    constexpr size_t kStepsPerBox = 32;
    if (kind != Kind::Polyline || points.size() <= kStepsPerBox + 1) {
        cover.push_back(Bounds());
        return;
    }
    for (size_t first = 0; first + 1 < points.size(); first += kStepsPerBox)
        cover.push_back(StepsBounds(points, first,
                                    std::min(first + kStepsPerBox, points.size() - 1) - 1, width));
}

bool AppendDifference(const DrawOp& was, const DrawOp& now, std::vector<Rect>& dirty) {
    if (was == now)
        return true;
    // Which pixels a line of steps covers is not decided step by step (where
    // a trace turns back, a step's edge pixels depend on the others), so a
    // changed one is only ever drawn whole.
    if (was.kind != now.kind || now.kind == DrawOp::Kind::Polyline)
        return false;
    dirty.push_back(was.Bounds());
    dirty.push_back(now.Bounds());
    return true;
}

void DrawOp::Replay(ICanvas& dc) const {
    switch (kind) {
        case Kind::FillRect:
            dc.FillRect(rect, colour);
            break;
        case Kind::Line:
            dc.Line(points[0], points[1], colour, width);
            break;
        case Kind::Polyline:
            dc.Polyline(points, colour, width);
            break;
        case Kind::FillPolygon:
            dc.FillPolygon(points, colour);
            break;
        case Kind::EllipseOutline:
            dc.EllipseOutline(rect, colour, width);
            break;
        case Kind::FillEllipse:
            dc.FillEllipse(rect, colour);
            break;
        case Kind::Text:
            dc.Text(rect, text, font, colour, align);
            break;
        case Kind::Image:
            dc.StretchImage(text, source, rect);
            break;
    }
}

void DrawOpRecorder::FillRect(const Rect& rect, Rgb colour) {
    DrawOp op;
    op.kind = DrawOp::Kind::FillRect;
    op.rect = rect;
    op.colour = colour;
    ops.push_back(std::move(op));
}

void DrawOpRecorder::Line(Point from, Point to, Rgb colour, int width) {
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.points = {from, to};
    op.colour = colour;
    op.width = width;
    ops.push_back(std::move(op));
}

void DrawOpRecorder::Polyline(const std::vector<Point>& points, Rgb colour, int width) {
    DrawOp op;
    op.kind = DrawOp::Kind::Polyline;
    op.points = points;
    op.colour = colour;
    op.width = width;
    ops.push_back(std::move(op));
}

void DrawOpRecorder::FillPolygon(const std::vector<Point>& points, Rgb colour) {
    DrawOp op;
    op.kind = DrawOp::Kind::FillPolygon;
    op.points = points;
    op.colour = colour;
    ops.push_back(std::move(op));
}

void DrawOpRecorder::EllipseOutline(const Rect& rect, Rgb colour, int width) {
    DrawOp op;
    op.kind = DrawOp::Kind::EllipseOutline;
    op.rect = rect;
    op.colour = colour;
    op.width = width;
    ops.push_back(std::move(op));
}

void DrawOpRecorder::FillEllipse(const Rect& rect, Rgb colour) {
    DrawOp op;
    op.kind = DrawOp::Kind::FillEllipse;
    op.rect = rect;
    op.colour = colour;
    ops.push_back(std::move(op));
}

void DrawOpRecorder::Text(const Rect& rect, const std::string& text, const FontSpec& font,
                          Rgb colour, TextAlign align) {
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.rect = rect;
    op.text = text;
    op.font = font;
    op.colour = colour;
    op.align = align;
    ops.push_back(std::move(op));
}

void DrawOpRecorder::StretchImage(const std::string& name, const Rect& source, const Rect& dest) {
    DrawOp op;
    op.kind = DrawOp::Kind::Image;
    op.text = name;
    op.source = source;
    op.rect = dest;
    ops.push_back(std::move(op));
}
