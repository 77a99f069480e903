// The covers of a paint's calls: a trace's boxes taken over from the last
// paint are the boxes worked out afresh.
#include "wx/drawops.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

DrawOp Trace(std::vector<Point> points, int width = 1) {
    DrawOp op;
    op.kind = DrawOp::Kind::Polyline;
    op.points = std::move(points);
    op.width = width;
    return op;
}

// The boxes are copied into a vector so that those of two Covers can be compared with ==. Index 0
// is the one call each Covers in this test is given.
std::vector<Rect> BoxesOf(const Covers& covers) {
    const auto boxes = covers.Boxes(0);
    return {boxes.begin(), boxes.end()};
}

TEST(Covers, BoxesTakenOverFromTheLastPaintAreTheBoxesWorkedOutAfresh) {
    // The seed is fixed, so a failing case fails again with the same heights on the next run.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> height(-50, 500);
    const struct {
        const char* what;
        size_t points;
        std::vector<size_t> changed;  // indices of the points that move
        // The first trace always has width 1, so only the last case changes the pen between the
        // two paints.
        int newWidth;
    } cases[] = {
        {"nothing moved", 400, {}, 1},
        {"the first point", 400, {0}, 1},
        {"the last point", 400, {399}, 1},
        {"a sample in the middle", 400, {200}, 1},
        {"the last point of a box", 400, {31}, 1},
        {"the first point of the next box", 400, {32}, 1},
        {"the point after", 400, {33}, 1},
        {"two places", 400, {5, 301, 302}, 1},
        {"every point",
         40,
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
          20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39},
         1},
        {"a trace of one box", 20, {7}, 1},
        {"a wider pen", 400, {200}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Point> points;
        for (size_t i = 0; i < c.points; ++i)
            points.push_back({40 + static_cast<int>(i), height(random)});
        const DrawOp was = Trace(points);
        Covers last;
        last.Add(was);
        // Only y changes; x stays 40 plus the index, so point 200 remains at x 240 in both traces.
        for (size_t i : c.changed) points[i].y = height(random);
        const DrawOp now = Trace(points, c.newWidth);
        Covers afresh, takenOver;
        const Rect expected = afresh.Add(now);
        // takenOver is given the earlier trace and its boxes, afresh neither, and the returned
        // rectangle must agree as well as the boxes. In the wider pen case the width goes from 1
        // to 3, so comparing points alone would not be enough to keep a box.
        EXPECT_EQ(takenOver.Add(now, &was, last.Boxes(0)), expected);
        EXPECT_TRUE(BoxesOf(takenOver) == BoxesOf(afresh));
    }
}

}  // namespace
