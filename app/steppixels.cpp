#include "app/steppixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Wide enough for the products of any two coordinates' differences.
using Wide = __int128;

// n / d rounded to the nearest whole number, halves upwards; d > 0.
int64_t RoundedDivision(Wide n, Wide d) {
    const Wide twice = 2 * n + d;
    const Wide q = twice / (2 * d);
    return static_cast<int64_t>((twice % (2 * d) < 0) ? q - 1 : q);
}

// p / q rounded up; p >= 0, q > 0.
int64_t CeilingDivision(Wide p, Wide q) {
    return static_cast<int64_t>((p + q - 1) / q);
}

// The step walked along its longer axis (`along`), one pixel per position
// from alongFrom (count 0) to alongTo (count span), with the other
// coordinate at count c the pixel nearest the line: acrossFrom +
// round(c * rise / span). Positions with the same other coordinate form one
// run, given to emit(first, last, across) in along coordinates; only
// positions within [lowest, highest] are walked. A run is found from where
// the rounding next moves on, so a step costs its runs, not its length.
template <typename Emit>
void WalkStep(int alongFrom, int alongTo, int acrossFrom, int acrossTo, int lowest, int highest,
              Emit emit) {
    const int64_t span = std::abs(static_cast<int64_t>(alongTo) - alongFrom);
    const int64_t rise = static_cast<int64_t>(acrossTo) - acrossFrom;
    const int direction = alongTo >= alongFrom ? 1 : -1;
    int64_t firstCount = 0;
    int64_t lastCount = span;
    if (direction > 0) {
        firstCount = std::max<int64_t>(firstCount, static_cast<int64_t>(lowest) - alongFrom);
        lastCount = std::min<int64_t>(lastCount, static_cast<int64_t>(highest) - alongFrom);
    } else {
        firstCount = std::max<int64_t>(firstCount, static_cast<int64_t>(alongFrom) - highest);
        lastCount = std::min<int64_t>(lastCount, static_cast<int64_t>(alongFrom) - lowest);
    }
    const auto offsetAt = [&](int64_t count) {
        return span == 0 ? 0 : RoundedDivision(Wide{count} * rise, span);
    };
    // The first count past `count` whose offset differs from offset.
    const auto nextRun = [&](int64_t offset) {
        if (rise == 0)
            return lastCount + 1;
        if (rise > 0)  // the offset reaches offset + 1 once 2c.rise + span >= (2.offset + 2).span
            return CeilingDivision(Wide{2 * offset + 1} * span, 2 * rise);
        // it drops to offset - 1 once 2c.rise + span < 2.offset.span
        return static_cast<int64_t>(Wide{1 - 2 * offset} * span / (-2 * rise)) + 1;
    };
    for (int64_t count = firstCount; count <= lastCount;) {
        const int64_t offset = offsetAt(count);
        const int64_t end = std::min(std::max(nextRun(offset), count + 1), lastCount + 1);
        const int64_t a = alongFrom + direction * count;
        const int64_t b = alongFrom + direction * (end - 1);
        emit(static_cast<int>(std::min(a, b)), static_cast<int>(std::max(a, b)),
             static_cast<int>(acrossFrom + offset));
        count = end;
    }
}

}  // namespace

void AppendStepPixels(Point from, Point to, int width, const Rect& limits,
                      std::vector<Rect>& boxes) {
    const int w = std::max(width, 1);
    const int before = (w - 1) / 2;  // pixels a wide pen reaches before the line
    auto box = [&](int left, int top, int right, int bottom) {
        boxes.push_back(
            {left - before, top - before, right + 1 - before + w - 1, bottom + 1 - before + w - 1});
    };
    const int margin = w;
    if (std::abs(static_cast<int64_t>(to.x) - from.x) >=
        std::abs(static_cast<int64_t>(to.y) - from.y)) {
        WalkStep(from.x, to.x, from.y, to.y, limits.left - margin, limits.right + margin,
                 [&](int first, int last, int y) { box(first, y, last, y); });
    } else {
        WalkStep(from.y, to.y, from.x, to.x, limits.top - margin, limits.bottom + margin,
                 [&](int first, int last, int x) { box(x, first, x, last); });
    }
}
