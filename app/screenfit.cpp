/*
 * Converts dialog units to pixels, keeps a window's rectangle inside an area, and spreads controls
 * apart after they have grown. GrowInPlace enlarges the sizes first and then runs PushAlong once
 * per axis, reading neighbours from the template rectangles and writing positions to the grown
 * ones. GrownClient then compares both sets to enlarge the client size. Nothing is kept between
 * calls.
 */
#include "app/screenfit.h"

#include <algorithm>

namespace {

constexpr int kTemplateCharWidth = 6;
constexpr int kTemplateCharHeight = 13;

// Half away from zero.
int RoundedQuotient(int numerator, int denominator) {
    // Adding half before the truncating division rounds the magnitude, so 5 horizontal units give
    // 30 / 4 = 7.5, hence 8, and -5 give -8.
    const int half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

// Whether two spans of one axis share a pixel.
bool Overlap(int start1, int length1, int start2, int length2) {
    // Spans are half-open: 0 to 10 and 10 to 20 only touch and do not overlap.
    return start1 < start2 + length2 && start2 < start1 + length1;
}

// One axis of GrowInPlace: `before` pushes `after` when it lay wholly before
// it in the template and the two share a row (or a column).
struct Axis {
    int ScreenRect::*start;
    int ScreenRect::*length;
    int ScreenRect::*crossStart;
    int ScreenRect::*crossLength;
};

void PushAlong(const Axis& axis, std::span<const ScreenRect> placed, int leastGap,
               std::vector<ScreenRect>& grown) {
    std::vector<size_t> order(placed.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Nearest first, so a control is where its own pushers leave it before
    // it pushes the next.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return placed[a].*axis.start < placed[b].*axis.start;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const ScreenRect& before = placed[order[i]];
        for (size_t j = i + 1; j < order.size(); ++j) {
            const ScreenRect& after = placed[order[j]];
            const int templateGap = after.*axis.start - (before.*axis.start + before.*axis.length);
            // With a template gap of 6 and a least gap of 4, a control at 0 that grows from 50 to
            // 60 wide pushes its neighbour from 56 to 64.
            const int gap = std::min(templateGap, leastGap);
            if (templateGap < 0 || !Overlap(before.*axis.crossStart, before.*axis.crossLength,
                                            after.*axis.crossStart, after.*axis.crossLength))
                continue;
            const ScreenRect& pusher = grown[order[i]];
            int& start = grown[order[j]].*axis.start;
            // The maximum lets the farthest-reaching pusher win and never moves a control back
            // before its template position.
            start = std::max(start, pusher.*axis.start + pusher.*axis.length + gap);
        }
    }
}

// One axis: the span shrunk to the area's and then moved inside it.
void FitSpan(int& start, int& length, int areaStart, int areaLength) {
    // Shrinking comes first so that the clamp's upper bound cannot fall below its lower one, which
    // std::clamp requires.
    length = std::min(length, areaLength);
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

int DialogUnitsToPixelsX(int units) {
    return RoundedQuotient(units * kTemplateCharWidth, 4);
}

int DialogUnitsToPixelsY(int units) {
    return RoundedQuotient(units * kTemplateCharHeight, 8);
}

ScreenRect FitWithin(const ScreenRect& window, const ScreenRect& area) {
    ScreenRect fitted = window;
    FitSpan(fitted.x, fitted.width, area.x, area.width);
    FitSpan(fitted.y, fitted.height, area.y, area.height);
    return fitted;
}

std::vector<ScreenRect> GrowInPlace(std::span<const ScreenRect> placed,
                                    std::span<const ScreenSize> needed, int gap) {
    std::vector<ScreenRect> grown(placed.begin(), placed.end());
    // Controls without an entry in `needed` keep their template size.
    for (size_t i = 0; i < grown.size() && i < needed.size(); ++i) {
        grown[i].width = std::max(grown[i].width, needed[i].width);
        grown[i].height = std::max(grown[i].height, needed[i].height);
    }
    // Each pass takes its cross spans from the template, so neither pass affects the other.
    PushAlong({&ScreenRect::x, &ScreenRect::width, &ScreenRect::y, &ScreenRect::height}, placed,
              gap, grown);
    PushAlong({&ScreenRect::y, &ScreenRect::height, &ScreenRect::x, &ScreenRect::width}, placed,
              gap, grown);
    return grown;
}

ScreenSize GrownClient(std::span<const ScreenRect> placed, std::span<const ScreenRect> grown,
                       ScreenSize client) {
    const auto reach = [](std::span<const ScreenRect> rects) {
        // Starts at zero, so empty lists leave the client size unchanged.
        ScreenSize far;
        for (const ScreenRect& r : rects) {
            far.width = std::max(far.width, r.x + r.width);
            far.height = std::max(far.height, r.y + r.height);
        }
        return far;
    };
    const ScreenSize before = reach(placed);
    const ScreenSize after = reach(grown);
    client.width += std::max(0, after.width - before.width);
    client.height += std::max(0, after.height - before.height);
    return client;
}
