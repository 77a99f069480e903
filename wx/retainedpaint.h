#pragma once
// Paints the view's picture into an off-screen bitmap that is kept between
// paints. Most of a page is the same on every paint (dial faces, scales,
// labels); redrawing its texts 25 times a second costs more than the rest of
// the program. So each paint's calls are recorded first: the calls that have
// come out the same over recent paints are drawn once into a base picture,
// and a paint copies the base back where the last paint drew over it and
// draws only the other calls. A call stays in the base only where the order
// of drawing cannot matter (no call drawn over the base before it touches its
// pixels), so the picture is the one the calls draw in order. Anything the
// base shows that a paint no longer draws rebuilds it.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <functional>
#include <vector>

#include "wx/drawops.h"
#include "wx/wxcanvas.h"

class RetainedPaint {
  public:
    // target: the off-screen picture, the same bitmap on every call while its
    // size stays; on return it holds the whole page. Returns the areas of
    // target the call may have changed (all of it when target did not hold
    // the last paint's picture), so that a copy of them to the screen brings
    // it from the last picture to this one.
    std::vector<Rect> Paint(wxBitmap& target, WxCanvasCache& cache,
                            const std::function<void(ICanvas&)>& painter);
    // Forgets what is kept: the pictures behind the image names changed.
    void Reset();

    // What the base holds now, and how often it was drawn (for tests).
    const std::vector<DrawOp>& BaseCalls() const { return m_baseOps; }
    int BaseBuilds() const { return m_baseBuilds; }

  private:
    void BuildBase(std::vector<DrawOp> calls, WxCanvasCache& cache);
    // Takes the calls over the base out of calls, to compare the next paint with.
    std::vector<Rect> Compose(wxBitmap& target, WxCanvasCache& cache, std::vector<DrawOp>& calls,
                              const std::vector<size_t>& over, const Covers& overCovers);
    // Brings a target that holds the last paint up to this one by redrawing
    // only where its calls over the base differ from the last paint's, when
    // they match it call for call; false (nothing done) when they do not.
    bool ComposeDifferences(wxMemoryDC& dc, WxCanvasCache& cache, const std::vector<DrawOp>& calls,
                            const std::vector<size_t>& over, const Covers& overCovers,
                            std::vector<Rect>& changed);

    wxSize m_size;
    int m_imageGeneration = -1;
    const void* m_target = nullptr;
    wxBitmap m_base;
    // The base as a source for copies; a device context costs more to make
    // than the copies it serves.
    wxMemoryDC m_baseSource;
    std::vector<DrawOp> m_baseOps;
    int m_baseBuilds = 0;
    // The calls that every paint since the base was built has drawn.
    std::vector<DrawOp> m_steady;
    bool m_haveSteady = false;
    int m_paintsSinceBuild = 0;
    // The target holds the base except where the last paint drew over it.
    bool m_targetHoldsBase = false;
    std::vector<Rect> m_drawnOver;
    // The calls the last paint drew over the base, in order, and their covers.
    std::vector<DrawOp> m_lastOver;
    Covers m_lastOverCovers;
    // The list the next paint records into, kept for its room.
    std::vector<DrawOp> m_spareCalls;
};
