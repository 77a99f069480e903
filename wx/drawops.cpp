#include "wx/drawops.h"

#include <algorithm>

namespace {

// Smoothed edges and pen widths reach a little past the given geometry.
constexpr int kEdgeMargin = 2;

// A line of steps sets whole pixels (no smoothing): a wide pen reaches at
// most its width past the points.
int StepReach(int width) {
    return std::max(width, 1);
}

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
    return Grown(r, StepReach(width));
}

// Steps per box: fine enough to follow a trace, few enough to stay cheap.
constexpr size_t kStepsPerBox = 32;

// Boxes that together hold every pixel steps first..last can change.
void AppendStepBoxes(const std::vector<Point>& points, size_t first, size_t last, int width,
                     std::vector<Rect>& boxes) {
    for (size_t from = first; from <= last; from += kStepsPerBox)
        boxes.push_back(StepsBounds(points, from, std::min(from + kStepsPerBox - 1, last), width));
}

size_t StepCount(const std::vector<Point>& points) {
    return points.empty() ? 0 : points.size() - 1;
}

bool SameStep(const std::vector<Point>& a, const std::vector<Point>& b, size_t i) {
    return i + 1 < a.size() && i + 1 < b.size() && a[i] == b[i] && a[i + 1] == b[i + 1];
}

// A line of steps that kept its pen: where the steps that differ were and
// are. The canvas draws each step on its own, so the others need no redraw.
void AppendChangedSteps(const DrawOp& was, const DrawOp& now, std::vector<Rect>& dirty) {
    const size_t wasSteps = StepCount(was.points);
    const size_t nowSteps = StepCount(now.points);
    const size_t steps = std::max(wasSteps, nowSteps);
    size_t i = 0;
    while (i < steps) {
        if (SameStep(was.points, now.points, i)) {
            ++i;
            continue;
        }
        const size_t first = i;
        while (i < steps && !SameStep(was.points, now.points, i)) ++i;
        const size_t last = i - 1;
        if (first < wasSteps)
            AppendStepBoxes(was.points, first, std::min(last, wasSteps - 1), was.width, dirty);
        if (first < nowSteps)
            AppendStepBoxes(now.points, first, std::min(last, nowSteps - 1), now.width, dirty);
    }
}

// The start of the character that byte i is part of (UTF-8).
size_t CharacterStart(const std::string& text, size_t i) {
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
}

// Where two texts drawn from the same left edge in the same rectangle can
// differ. The characters before the first difference are drawn in the same
// places, but shaping may pair the last of them with the next (kerning,
// ligatures) and a glyph's ink may reach left of where it starts, so the
// area starts two characters earlier, less a margin.
Rect TextDifference(const DrawOp& was, const DrawOp& now, const TextAdvance& advance) {
    const std::string& a = was.text;
    const std::string& b = now.text;
    size_t same = 0;
    while (same < a.size() && same < b.size() && a[same] == b[same]) ++same;
    size_t cut = CharacterStart(now.text, same);
    for (int back = 0; back < 2 && cut > 0; ++back) cut = CharacterStart(now.text, cut - 1);
    Rect area = now.rect;
    if (cut > 0)
        area.left =
            std::max(area.left, now.rect.left + advance(now.font, b.substr(0, cut)) - kEdgeMargin);
    return area;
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
            return Grown(PointBounds(points), width + kEdgeMargin);
        case Kind::Polyline:
            return Grown(PointBounds(points), StepReach(width));
        case Kind::FillPolygon:
            return Grown(PointBounds(points), kEdgeMargin);
    }
    return rect;
}

void DrawOp::AppendCover(std::vector<Rect>& cover) const {
    if (kind != Kind::Polyline || points.size() <= kStepsPerBox + 1) {
        cover.push_back(Bounds());
        return;
    }
    AppendStepBoxes(points, 0, points.size() - 2, width, cover);
}

bool AppendDifference(const DrawOp& was, const DrawOp& now, std::vector<Rect>& dirty,
                      const TextAdvance& advance) {
    if (was == now)
        return true;
    if (was.kind != now.kind)
        return false;
    if (now.kind == DrawOp::Kind::Text && advance && was.rect == now.rect && was.font == now.font &&
        was.colour == now.colour && was.align == TextAlign::Left && now.align == TextAlign::Left) {
        dirty.push_back(TextDifference(was, now, advance));
        return true;
    }
    if (now.kind == DrawOp::Kind::Polyline && was.width == now.width && was.colour == now.colour) {
        AppendChangedSteps(was, now, dirty);
        return true;
    }
    dirty.push_back(was.Bounds());
    dirty.push_back(now.Bounds());
    return true;
}

void DrawOp::ReplayWithin(ICanvas& dc, const std::vector<Rect>& areas) const {
    if (kind != Kind::Polyline) {
        Replay(dc);
        return;
    }
    // Runs of steps that reach into an area, each drawn as a line of its own.
    // Called on every trace of every paint: a step's reach (its StepsBounds)
    // is worked out in place.
    std::vector<Rect> within;
    within.reserve(areas.size());
    for (const Rect& area : areas) within.push_back(Grown(area, StepReach(width)));
    const auto reaches = [&](const Point& a, const Point& b) {
        const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        for (const Rect& w : within)
            if (right >= w.left && left < w.right && bottom >= w.top && top < w.bottom)
                return true;
        return false;
    };
    const size_t steps = StepCount(points);
    std::vector<Point> run;
    for (size_t i = 0; i <= steps; ++i) {
        if (i < steps && reaches(points[i], points[i + 1])) {
            if (run.empty())
                run.push_back(points[i]);
            run.push_back(points[i + 1]);
        } else if (!run.empty()) {
            dc.Polyline(run, colour, width);
            run.clear();
        }
    }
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
