#include "wx/drawops.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Smoothed edges and pen widths reach a little past the given geometry.
constexpr int kEdgeMargin = 2;

// A line of steps sets whole pixels (no smoothing): a wide pen reaches at
// most its width past the points.
int StepReach(int width) {
    return std::max(width, 1);
}

bool SamePoints(const std::vector<Point>& a, const std::vector<Point>& b) {
    static_assert(std::has_unique_object_representations_v<Point>,
                  "equal points must be equal bytes");
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Point)) == 0);
}

// Points compared a block at a time as bytes, then point by point in the
// block that differs: a trace of hundreds of points mostly changes in one place.
constexpr size_t kPointsPerBlock = 32;

// How many points a and b have alike from the front.
size_t SameFront(const std::vector<Point>& a, const std::vector<Point>& b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i + kPointsPerBlock <= n &&
           std::memcmp(&a[i], &b[i], kPointsPerBlock * sizeof(Point)) == 0)
        i += kPointsPerBlock;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// How many points a and b, as long as each other, have alike from the back.
size_t SameBack(const std::vector<Point>& a, const std::vector<Point>& b) {
    const size_t n = a.size();
    size_t i = 0;
    while (i + kPointsPerBlock <= n &&
           std::memcmp(&a[n - i - kPointsPerBlock], &b[n - i - kPointsPerBlock],
                       kPointsPerBlock * sizeof(Point)) == 0)
        i += kPointsPerBlock;
    while (i < n && a[n - 1 - i] == b[n - 1 - i]) ++i;
    return i;
}

// r cut to a call's clip, if it has one.
Rect Within(const Rect& r, const std::optional<Rect>& clip) {
    return clip ? Intersection(r, *clip) : r;
}

// A call replayed with its own clip, and the canvas unclipped after it.
class ClipDuring {
  public:
    ClipDuring(ICanvas& dc, const std::optional<Rect>& clip) : m_dc(dc), m_clipped(clip) {
        if (m_clipped)
            m_dc.SetClip(clip);
    }
    ~ClipDuring() {
        if (m_clipped)
            m_dc.SetClip(std::nullopt);
    }
    ClipDuring(const ClipDuring&) = delete;
    ClipDuring& operator=(const ClipDuring&) = delete;

  private:
    ICanvas& m_dc;
    bool m_clipped;
};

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
Rect StepsBounds(const std::vector<Point>& points, size_t first, size_t last, int width,
                 const std::optional<Rect>& clip) {
    Rect r{points[first].x, points[first].y, points[first].x + 1, points[first].y + 1};
    for (size_t i = first; i <= last + 1 && i < points.size(); ++i) {
        r.left = std::min(r.left, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.right = std::max(r.right, points[i].x + 1);
        r.bottom = std::max(r.bottom, points[i].y + 1);
    }
    return Within(Grown(r, StepReach(width)), clip);
}

// Steps per box: fine enough to follow a trace, few enough to stay cheap.
constexpr size_t kStepsPerBox = 32;

// Boxes that together hold every pixel steps first..last can change.
void AppendStepBoxes(const std::vector<Point>& points, size_t first, size_t last, int width,
                     const std::optional<Rect>& clip, std::vector<Rect>& boxes) {
    for (size_t from = first; from <= last; from += kStepsPerBox)
        boxes.push_back(
            StepsBounds(points, from, std::min(from + kStepsPerBox - 1, last), width, clip));
}

size_t StepCount(const std::vector<Point>& points) {
    return points.empty() ? 0 : points.size() - 1;
}

bool SameStep(const std::vector<Point>& a, const std::vector<Point>& b, size_t i) {
    return i + 1 < a.size() && i + 1 < b.size() && a[i] == b[i] && a[i + 1] == b[i + 1];
}

// A line of steps that kept its pen: where the steps that differ were and
// are. The canvas draws each step on its own, so the others need no redraw.
// A trace mostly changes in one place: the points that stayed the same at
// either end are passed over in one sweep each.
void AppendChangedSteps(const DrawOp& was, const DrawOp& now, std::vector<Rect>& dirty) {
    const std::vector<Point>& a = was.points;
    const std::vector<Point>& b = now.points;
    const size_t wasSteps = StepCount(a);
    const size_t nowSteps = StepCount(b);
    const size_t steps = std::max(wasSteps, nowSteps);
    // Points equal from the front, and from the back when the lengths agree.
    const size_t sameFront = SameFront(a, b);
    size_t end = steps;  // steps from end on are the same
    if (a.size() == b.size())
        end = std::min(steps, a.size() - SameBack(a, b));
    size_t i = sameFront > 0 ? sameFront - 1 : 0;
    while (i < end) {
        if (SameStep(a, b, i)) {
            ++i;
            continue;
        }
        const size_t first = i;
        while (i < steps && !SameStep(a, b, i)) ++i;
        const size_t last = i - 1;
        if (first < wasSteps)
            AppendStepBoxes(a, first, std::min(last, wasSteps - 1), was.width, was.clip, dirty);
        if (first < nowSteps)
            AppendStepBoxes(b, first, std::min(last, nowSteps - 1), now.width, now.clip, dirty);
    }
}

// Where two texts in the same rectangle can differ: the columns of every
// piece that the other does not draw alike (the same characters at the same
// place), whose ink may reach the pixels around it.
void AppendTextDifference(const DrawOp& was, const DrawOp& now, const TextPieces& pieces,
                          std::vector<Rect>& dirty) {
    std::vector<TextPiece> a, b;
    pieces(was, a);
    pieces(now, b);
    const auto add = [&](const TextPiece& p) {
        const Rect r{std::max(p.inkLeft, now.rect.left), now.rect.top,
                     std::min(p.inkRight, now.rect.right), now.rect.bottom};
        if (r.left < r.right)
            dirty.push_back(r);
    };
    // Both lists run left to right: a piece is drawn alike when the other
    // has the same characters at the same place.
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i].origin == b[j].origin) {
            if (a[i].text != b[j].text) {
                add(a[i]);
                add(b[j]);
            }
            ++i;
            ++j;
        } else if (j == b.size() || (i < a.size() && a[i].origin < b[j].origin)) {
            add(a[i++]);
        } else {
            add(b[j++]);
        }
    }
}

}  // namespace

bool operator==(const DrawOp& a, const DrawOp& b) {
    return a.kind == b.kind && a.rect == b.rect && a.colour == b.colour && a.width == b.width &&
           a.source == b.source && a.align == b.align && a.font == b.font && a.text == b.text &&
           a.clip == b.clip && SamePoints(a.points, b.points);
}

bool Intersect(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom &&
           a.left < a.right && a.top < a.bottom && b.left < b.right && b.top < b.bottom;
}

namespace {

// The pixels the call can change, its clip aside.
Rect UnclippedBounds(const DrawOp& op) {
    using Kind = DrawOp::Kind;
    const std::vector<Point>& points = op.points;
    const Rect& rect = op.rect;
    const int width = op.width;
    switch (op.kind) {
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

}  // namespace

Rect DrawOp::Bounds() const {
    return Within(UnclippedBounds(*this), clip);
}

void DrawOp::AppendCover(std::vector<Rect>& cover) const {
    if (kind != Kind::Polyline || points.size() <= kStepsPerBox + 1) {
        cover.push_back(Bounds());
        return;
    }
    AppendStepBoxes(points, 0, points.size() - 2, width, clip, cover);
}

Rect Covers::Add(const DrawOp& op, const DrawOp* was, std::span<const Rect> wasBoxes) {
    const size_t first = m_boxes.size();
    const std::vector<Point>& points = op.points;
    const size_t chunks = (StepCount(points) + kStepsPerBox - 1) / kStepsPerBox;
    if (was && op.kind == DrawOp::Kind::Polyline && points.size() > kStepsPerBox + 1 &&
        was->kind == op.kind && was->width == op.width && was->clip == op.clip &&
        was->points.size() == points.size() && wasBoxes.size() == chunks) {
        // The boxes of the steps that stayed the same are the last paint's.
        // Step i joins points i and i + 1.
        const size_t front = SameFront(was->points, points);
        const size_t back = front == points.size() ? 0 : SameBack(was->points, points);
        const size_t firstChanged = front > 0 ? front - 1 : 0;                     // a step
        const size_t lastChanged = std::max(points.size() - back, size_t{1}) - 1;  // a step
        for (size_t c = 0; c < chunks; ++c) {
            const size_t from = c * kStepsPerBox;
            const size_t to = std::min(from + kStepsPerBox - 1, points.size() - 2);
            if (front == points.size() || to < firstChanged || from > lastChanged)
                m_boxes.push_back(wasBoxes[c]);
            else
                m_boxes.push_back(StepsBounds(points, from, to, op.width, op.clip));
        }
    } else {
        op.AppendCover(m_boxes);
    }
    Rect bounds = m_boxes[first];
    for (size_t i = first + 1; i < m_boxes.size(); ++i) {
        const Rect& b = m_boxes[i];
        bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top),
                  std::max(bounds.right, b.right), std::max(bounds.bottom, b.bottom)};
    }
    m_calls.push_back({bounds, first, m_boxes.size()});
    return bounds;
}

bool Covers::Touches(const Rect& r) const {
    for (const Call& call : m_calls) {
        if (!Intersect(r, call.bounds))
            continue;
        for (size_t i = call.first; i < call.last; ++i)
            if (Intersect(r, m_boxes[i]))
                return true;
    }
    return false;
}

bool AppendDifference(const DrawOp& was, const DrawOp& now, std::vector<Rect>& dirty,
                      const TextPieces& pieces) {
    if (was == now)
        return true;
    if (was.kind != now.kind)
        return false;
    if (was.clip != now.clip) {
        dirty.push_back(was.Bounds());
        dirty.push_back(now.Bounds());
        return true;
    }
    if (now.kind == DrawOp::Kind::Text && pieces && was.rect == now.rect && was.font == now.font &&
        was.colour == now.colour && was.align == now.align) {
        AppendTextDifference(was, now, pieces, dirty);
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

void DrawOp::ReplayWithin(ICanvas& dc, const std::vector<Rect>& areas,
                          std::span<const Rect> cover) const {
    if (kind != Kind::Polyline || areas.empty()) {
        Replay(dc);
        return;
    }
    // The steps that reach into an area, in runs each drawn as a line of its
    // own. The caller clips to the areas, so a few steps between two runs
    // may as well be drawn to keep them one line. Called on every trace of
    // every paint: a step's reach (its StepsBounds) is worked out in place.
    std::vector<Rect> within;
    within.reserve(areas.size());
    Rect span = Grown(areas.front(), StepReach(width));  // all the areas together
    for (const Rect& area : areas) {
        within.push_back(Grown(area, StepReach(width)));
        span = {std::min(span.left, within.back().left), std::min(span.top, within.back().top),
                std::max(span.right, within.back().right),
                std::max(span.bottom, within.back().bottom)};
    }
    const auto reaches = [&](const Point& a, const Point& b) {
        const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        if (right < span.left || left >= span.right)
            return false;  // most steps of a trace: beside every area
        const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        for (const Rect& w : within)
            if (right >= w.left && left < w.right && bottom >= w.top && top < w.bottom)
                return true;
        return false;
    };
    ClipDuring clipped(dc, clip);
    const auto draw = [&](size_t first, size_t last) {
        dc.Polyline(std::vector<Point>(points.begin() + static_cast<std::ptrdiff_t>(first),
                                       points.begin() + static_cast<std::ptrdiff_t>(last) + 2),
                    colour, width);
    };
    const size_t steps = StepCount(points);
    // A cover of one box per kStepsPerBox steps: boxes that meet no area
    // hold no step that reaches one.
    const bool byBoxes = points.size() > kStepsPerBox + 1 &&
                         cover.size() == (steps + kStepsPerBox - 1) / kStepsPerBox;
    const auto boxMeetsAnArea = [&](size_t step) {
        const Rect& box = cover[step / kStepsPerBox];
        return std::any_of(areas.begin(), areas.end(),
                           [&](const Rect& area) { return Intersect(box, area); });
    };
    bool inRun = false;
    size_t first = 0, last = 0;
    for (size_t i = 0; i < steps; ++i) {
        if (byBoxes && i % kStepsPerBox == 0 && !boxMeetsAnArea(i)) {
            i += kStepsPerBox - 1;
            continue;
        }
        if (!reaches(points[i], points[i + 1]))
            continue;
        if (inRun && i - last > kStepsPerBox) {
            draw(first, last);
            inRun = false;
        }
        if (!inRun)
            first = i;
        inRun = true;
        last = i;
    }
    if (inRun)
        draw(first, last);
}

void DrawOp::Replay(ICanvas& dc) const {
    ClipDuring clipped(dc, clip);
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

DrawOpRecorder::DrawOpRecorder(int width, int height, std::vector<DrawOp> room, TextMeasure measure)
    : m_width(width), m_height(height), m_calls(std::move(room)), m_measure(std::move(measure)) {}

TextExtent DrawOpRecorder::MeasureText(const std::string& text, const FontSpec& font) {
    return m_measure ? m_measure(text, font) : TextExtent{};
}

std::vector<DrawOp> DrawOpRecorder::Take() {
    m_calls.resize(m_used);
    m_used = 0;
    return std::move(m_calls);
}

DrawOp& DrawOpRecorder::Next(DrawOp::Kind kind) {
    if (m_used == m_calls.size())
        m_calls.emplace_back();
    DrawOp& op = m_calls[m_used++];
    // Every field as a new call has it; the points and text keep their room.
    op.kind = kind;
    op.rect = {};
    op.source = {};
    op.points.clear();
    op.colour = {};
    op.width = 0;
    op.text.clear();
    op.font = {};
    op.align = TextAlign::Left;
    op.clip = m_clip;
    return op;
}

void DrawOpRecorder::FillRect(const Rect& rect, Rgb colour) {
    DrawOp& op = Next(DrawOp::Kind::FillRect);
    op.rect = rect;
    op.colour = colour;
}

void DrawOpRecorder::Line(Point from, Point to, Rgb colour, int width) {
    DrawOp& op = Next(DrawOp::Kind::Line);
    op.points.assign({from, to});
    op.colour = colour;
    op.width = width;
}

void DrawOpRecorder::Polyline(const std::vector<Point>& points, Rgb colour, int width) {
    DrawOp& op = Next(DrawOp::Kind::Polyline);
    op.points.assign(points.begin(), points.end());
    op.colour = colour;
    op.width = width;
}

void DrawOpRecorder::FillPolygon(const std::vector<Point>& points, Rgb colour) {
    DrawOp& op = Next(DrawOp::Kind::FillPolygon);
    op.points.assign(points.begin(), points.end());
    op.colour = colour;
}

void DrawOpRecorder::EllipseOutline(const Rect& rect, Rgb colour, int width) {
    DrawOp& op = Next(DrawOp::Kind::EllipseOutline);
    op.rect = rect;
    op.colour = colour;
    op.width = width;
}

void DrawOpRecorder::FillEllipse(const Rect& rect, Rgb colour) {
    DrawOp& op = Next(DrawOp::Kind::FillEllipse);
    op.rect = rect;
    op.colour = colour;
}

void DrawOpRecorder::Text(const Rect& rect, const std::string& text, const FontSpec& font,
                          Rgb colour, TextAlign align) {
    DrawOp& op = Next(DrawOp::Kind::Text);
    op.rect = rect;
    op.text = text;
    op.font = font;
    op.colour = colour;
    op.align = align;
}

void DrawOpRecorder::StretchImage(const std::string& name, const Rect& source, const Rect& dest) {
    DrawOp& op = Next(DrawOp::Kind::Image);
    op.text = name;
    op.source = source;
    op.rect = dest;
}
