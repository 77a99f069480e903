#include "wx/retainedpaint.h"

#include <wx/dcmemory.h>
#include <wx/region.h>

#include <algorithm>

namespace {

// Paints a call must stay the same before it moves into the base: values
// that change every few paints would otherwise rebuild it over and over.
constexpr int kPaintsBeforePromotion = 10;

bool TouchesAny(const Rect& r, const std::vector<Rect>& drawn) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const Rect& d) { return Intersect(r, d); });
}

// The calls of a paint that the base does not hold, given as indices. The
// base fits when it holds nothing the paint does not draw in the same order.
struct Split {
    bool baseFits = true;
    std::vector<size_t> over;
    Covers overCovers;  // of each over call, in order
};

// lastOver and lastCovers: the last paint's calls over the base and their
// covers. A call over the base is mostly the one at its place in the last
// paint with a few points moved, and shares the boxes of the others.
Split SplitAgainst(const std::vector<DrawOp>& calls, const std::vector<DrawOp>& base,
                   const std::vector<DrawOp>& lastOver, const Covers& lastCovers) {
    Split split;
    Covers& overs = split.overCovers;
    size_t next = 0;  // the base call expected next
    for (size_t i = 0; i < calls.size(); ++i) {
        if (next < base.size() && calls[i] == base[next] && !overs.Touches(calls[i].Bounds())) {
            ++next;
            continue;
        }
        const size_t k = split.over.size();
        split.over.push_back(i);
        if (k < lastOver.size() && k < lastCovers.Count())
            overs.Add(calls[i], &lastOver[k], lastCovers.Boxes(k));
        else
            overs.Add(calls[i]);
    }
    split.baseFits = next == base.size();
    return split;
}

// Keeps the calls of kept that calls holds too (each of calls' used once),
// in kept's order: the steady calls, narrowed by one paint in place.
void KeepCommon(std::vector<DrawOp>& kept, const std::vector<DrawOp>& calls) {
    std::vector<bool> used(calls.size(), false);
    // Paints draw mostly the same calls in the same order: each search
    // starts after the last call found.
    size_t from = 0;
    const auto found = [&](const DrawOp& op) {
        for (size_t n = 0; n < calls.size(); ++n) {
            const size_t j = (from + n) % calls.size();
            if (!used[j] && calls[j] == op) {
                used[j] = true;
                from = j + 1;
                return true;
            }
        }
        return false;
    };
    kept.erase(
        std::remove_if(kept.begin(), kept.end(), [&](const DrawOp& op) { return !found(op); }),
        kept.end());
}

// The calls for a new base: steady ones that no earlier changing call touches.
std::vector<DrawOp> ChooseBase(const std::vector<DrawOp>& calls,
                               const std::vector<DrawOp>& steady) {
    std::vector<bool> used(steady.size(), false);
    Covers changing;
    std::vector<DrawOp> base;
    size_t from = 0;  // as in KeepCommon
    for (const DrawOp& op : calls) {
        bool isSteady = false;
        for (size_t n = 0; n < steady.size() && !isSteady; ++n) {
            const size_t j = (from + n) % steady.size();
            if (!used[j] && steady[j] == op) {
                used[j] = true;
                isSteady = true;
                from = j + 1;
            }
        }
        if (isSteady && !changing.Touches(op.Bounds()))
            base.push_back(op);
        else
            changing.Add(op);
    }
    return base;
}

Rect ClippedTo(const Rect& r, const wxSize& size) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, size.x),
            std::min(r.bottom, size.y)};
}

}  // namespace

void RetainedPaint::Reset() {
    m_baseSource.SelectObject(wxNullBitmap);
    m_base = wxBitmap();
    m_baseOps.clear();
    m_steady.clear();
    m_haveSteady = false;
    m_paintsSinceBuild = 0;
    m_targetHoldsBase = false;
    m_drawnOver.clear();
    m_lastOver.clear();
    m_lastOverCovers = Covers();
}

std::vector<Rect> RetainedPaint::Paint(wxBitmap& target, WxCanvasCache& cache,
                                       const std::function<void(ICanvas&)>& painter) {
    const wxSize size = target.GetSize();
    if (size != m_size || !m_base.IsOk() || cache.ImageGeneration() != m_imageGeneration) {
        Reset();
        m_size = size;
        m_imageGeneration = cache.ImageGeneration();
        m_base = wxBitmap(size.x, size.y);
        BuildBase({}, cache);
    }
    // The last paint's list is the room for this one's: a page draws about
    // the same calls each time, traces of hundreds of points among them.
    DrawOpRecorder recorder(size.x, size.y, std::move(m_spareCalls),
                            [&cache](const std::string& text, const FontSpec& font) {
                                return cache.MeasureText(text, font);
                            });
    if (painter)
        painter(recorder);
    std::vector<DrawOp> calls = recorder.Take();

    if (m_haveSteady)
        KeepCommon(m_steady, calls);
    else
        m_steady = calls;
    m_haveSteady = true;
    ++m_paintsSinceBuild;

    Split split = SplitAgainst(calls, m_baseOps, m_lastOver, m_lastOverCovers);
    if (!split.baseFits || m_paintsSinceBuild >= kPaintsBeforePromotion) {
        std::vector<DrawOp> chosen = ChooseBase(calls, m_steady);
        if (!split.baseFits || chosen != m_baseOps) {
            BuildBase(std::move(chosen), cache);
            m_steady = calls;
            split = SplitAgainst(calls, m_baseOps, m_lastOver, m_lastOverCovers);
        }
        m_paintsSinceBuild = 0;
    }
    if (target.GetRefData() != m_target)
        m_targetHoldsBase = false;  // a picture of someone else's
    std::vector<Rect> changed = Compose(target, cache, calls, split.over, split.overCovers);
    m_target = target.GetRefData();
    m_lastOverCovers = std::move(split.overCovers);
    m_spareCalls = std::move(calls);
    return changed;
}

void RetainedPaint::BuildBase(std::vector<DrawOp> calls, WxCanvasCache& cache) {
    m_baseSource.SelectObject(wxNullBitmap);
    wxMemoryDC dc(m_base);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    WxCanvas canvas(dc, cache);
    for (const DrawOp& op : calls) op.Replay(canvas);
    dc.SelectObject(wxNullBitmap);
    m_baseSource.SelectObjectAsSource(m_base);
    m_baseOps = std::move(calls);
    m_targetHoldsBase = false;
    ++m_baseBuilds;
}

bool RetainedPaint::ComposeDifferences(wxMemoryDC& dc, WxCanvasCache& cache,
                                       const std::vector<DrawOp>& calls,
                                       const std::vector<size_t>& over, const Covers& overCovers,
                                       std::vector<Rect>& changed) {
    if (m_lastOver.size() != over.size())
        return false;
    WxCanvas canvas(dc, cache);
    const TextPieces pieces = [&canvas](const DrawOp& text, std::vector<TextPiece>& out) {
        canvas.TextPieces(text.rect, text.text, text.font, text.align, out);
    };
    std::vector<Rect> dirty;
    for (size_t k = 0; k < over.size(); ++k)
        if (!AppendDifference(m_lastOver[k], calls[over[k]], dirty, pieces))
            return false;
    wxRegion parts;
    for (const Rect& d : dirty) {
        const Rect r = ClippedTo(d, m_size);
        if (r.Width() > 0 && r.Height() > 0)
            parts.Union(r.left, r.top, r.Width(), r.Height());
    }
    std::vector<Rect> partRects;
    for (wxRegionIterator part(parts); part; ++part) {
        const wxRect p = part.GetRect();
        partRects.push_back({p.x, p.y, p.x + p.width, p.y + p.height});
    }
    if (partRects.empty())
        return true;
    // The parts do not overlap, so the calls are drawn call by call rather
    // than part by part: each part still gets, in order, every call that
    // reaches into it. The base goes back under all of them in one copy and
    // a line of steps is drawn once, clipped to all the parts. Other calls
    // are drawn into each part they reach, clipped to it: a text clips
    // itself to its rectangle and then puts back a rectangle, not the parts.
    dc.SetDeviceClippingRegion(parts);
    dc.Blit(0, 0, m_size.x, m_size.y, &m_baseSource, 0, 0);
    bool clippedToParts = true;
    for (size_t k = 0; k < over.size(); ++k) {
        const DrawOp& op = calls[over[k]];
        const Rect& bounds = overCovers.Bounds(k);
        if (op.kind == DrawOp::Kind::Polyline) {
            if (!TouchesAny(bounds, partRects))
                continue;
            if (!clippedToParts) {
                dc.DestroyClippingRegion();
                dc.SetDeviceClippingRegion(parts);
                clippedToParts = true;
            }
            op.ReplayWithin(canvas, partRects, overCovers.Boxes(k));
            continue;
        }
        for (const Rect& r : partRects) {
            if (!Intersect(bounds, r))
                continue;
            dc.DestroyClippingRegion();
            dc.SetClippingRegion(r.left, r.top, r.Width(), r.Height());
            clippedToParts = false;
            op.Replay(canvas);
        }
    }
    dc.DestroyClippingRegion();
    changed.insert(changed.end(), partRects.begin(), partRects.end());
    return true;
}

std::vector<Rect> RetainedPaint::Compose(wxBitmap& target, WxCanvasCache& cache,
                                         std::vector<DrawOp>& calls,
                                         const std::vector<size_t>& over,
                                         const Covers& overCovers) {
    // What changes: the areas put back to the base and the areas drawn over it.
    std::vector<Rect> changed;
    const bool wholeChanged = !m_targetHoldsBase;
    wxMemoryDC dc(target);
    // Most paints move a few readouts or a few points of a trace: only
    // those places are drawn again.
    const bool onlyDifferences =
        !wholeChanged && ComposeDifferences(dc, cache, calls, over, overCovers, changed);
    if (wholeChanged) {
        dc.Blit(0, 0, m_size.x, m_size.y, &m_baseSource, 0, 0);
        changed.push_back({0, 0, m_size.x, m_size.y});
    } else if (!onlyDifferences) {
        // Calls drawn over the base overlap (the traces of a plot share its
        // area): each pixel is put back once.
        wxRegion restore;
        for (const Rect& r : m_drawnOver) restore.Union(r.left, r.top, r.Width(), r.Height());
        for (wxRegionIterator part(restore); part; ++part) {
            const wxRect r = part.GetRect();
            dc.Blit(r.x, r.y, r.width, r.height, &m_baseSource, r.x, r.y);
        }
        changed = std::move(m_drawnOver);
    }
    m_drawnOver.clear();
    m_lastOver.resize(over.size());
    WxCanvas canvas(dc, cache);
    for (size_t k = 0; k < over.size(); ++k) {
        if (!onlyDifferences)
            calls[over[k]].Replay(canvas);
        // The calls are this paint's own: the next paint compares with them.
        // The last paint's go back in their place, as room for the next.
        std::swap(m_lastOver[k], calls[over[k]]);
        const Rect r = ClippedTo(overCovers.Bounds(k), m_size);
        if (r.Width() > 0 && r.Height() > 0)
            m_drawnOver.push_back(r);
    }
    dc.SelectObject(wxNullBitmap);
    m_targetHoldsBase = true;
    if (!wholeChanged && !onlyDifferences)
        changed.insert(changed.end(), m_drawnOver.begin(), m_drawnOver.end());
    return changed;
}
