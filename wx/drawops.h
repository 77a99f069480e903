#pragma once
// Drawing calls kept by value: one paint's calls are recorded, compared with
// the paints before it, and replayed onto a canvas in any chosen subset.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/canvas.h"

struct DrawOp {
    enum class Kind {
        FillRect,
        Line,
        Polyline,
        FillPolygon,
        EllipseOutline,
        FillEllipse,
        Text,
        Image
    };

    Kind kind = Kind::FillRect;
    Rect rect;                  // fills, ellipses, a text's rectangle, an image's destination
    Rect source;                // the image part to copy
    std::vector<Point> points;  // lines and polygons
    Rgb colour;
    int width = 0;
    std::string text;  // the text, or the image's name
    FontSpec font;
    TextAlign align = TextAlign::Left;
    std::optional<Rect> clip;  // the canvas's clip when the call was made

    // Every member, as a defaulted comparison would (a new member joins it);
    // every paint compares its calls with the last paint's, traces of
    // hundreds of points among them, so points are compared as bytes.
    friend bool operator==(const DrawOp& a, const DrawOp& b);

    // The pixels the call can change (with room for smoothed edges), within its clip.
    Rect Bounds() const;
    // Adds rectangles that together hold every pixel the call can change: its
    // bounds, or for a long line of steps one box per run of steps, so that
    // a trace across the page does not seem to cover everything under it.
    void AppendCover(std::vector<Rect>& cover) const;
    void Replay(ICanvas& dc) const;
    // Draws what the call draws within areas, for a caller that clips to
    // them: a line of steps draws only the steps that reach into one. cover,
    // when given, is the call's own (AppendCover): its steps are looked at
    // only in the boxes that meet an area.
    void ReplayWithin(ICanvas& dc, const std::vector<Rect>& areas,
                      std::span<const Rect> cover = {}) const;
};

// How a canvas that draws the calls later will set a text.
using TextMeasure = std::function<TextExtent(const std::string& text, const FontSpec& font)>;

// Records every call instead of drawing it.
class DrawOpRecorder : public ICanvas {
  public:
    // room: an earlier paint's calls, whose points and texts the calls
    // recorded now take over rather than ask for memory of their own.
    // measure: how texts are set where the calls will be drawn; without it
    // every text measures empty.
    DrawOpRecorder(int width, int height, std::vector<DrawOp> room = {}, TextMeasure measure = {});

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

    // The calls recorded, in order; the recorder starts empty again.
    std::vector<DrawOp> Take();

  private:
    DrawOp& Next(DrawOp::Kind kind);

    int m_width;
    int m_height;
    std::vector<DrawOp> m_calls;
    size_t m_used = 0;
    TextMeasure m_measure;
    std::optional<Rect> m_clip;
};

// Whether a and b share a pixel.
bool Intersect(const Rect& a, const Rect& b);

// The pixels some calls may set: per call its bounds and the boxes of its
// cover, so that a test against a trace of many boxes costs one test unless
// it comes near the trace.
class Covers {
  public:
    // Adds the next call; returns its bounds (its cover's boxes together).
    // was, when given, is a call like it of an earlier paint and wasBoxes
    // its cover: the boxes of the steps the two share are taken from there.
    Rect Add(const DrawOp& op, const DrawOp* was = nullptr, std::span<const Rect> wasBoxes = {});
    bool Touches(const Rect& r) const;
    size_t Count() const { return m_calls.size(); }
    // Of the call added k-th.
    const Rect& Bounds(size_t k) const { return m_calls[k].bounds; }
    std::span<const Rect> Boxes(size_t k) const {
        return {m_boxes.data() + m_calls[k].first, m_calls[k].last - m_calls[k].first};
    }

  private:
    struct Call {
        Rect bounds;
        size_t first, last;  // its boxes
    };
    std::vector<Call> m_calls;
    std::vector<Rect> m_boxes;
};

// One piece of a drawn text (see WxCanvas::TextPieces): a piece is drawn on
// its own, so the same characters drawn at the same place set the same pixels.
struct TextPiece {
    std::string text;
    long origin = 0;  // where it is drawn, finer than a pixel: compared, not measured
    int inkLeft = 0;  // the columns its ink can reach, right exclusive
    int inkRight = 0;
};
// The pieces a text call draws, in order.
using TextPieces = std::function<void(const DrawOp& text, std::vector<TextPiece>& pieces)>;

// Where the picture of was and the picture of now can differ, added to
// dirty: nothing when they are the same call; for a line of steps with the
// same pen, the boxes of the steps that changed; for a text in the same
// rectangle, font, colour and alignment, given pieces, the columns of the
// pieces that are not drawn alike in both; else both bounds. False when the
// difference cannot be drawn by parts: calls of different kinds.
bool AppendDifference(const DrawOp& was, const DrawOp& now, std::vector<Rect>& dirty,
                      const TextPieces& pieces = {});
