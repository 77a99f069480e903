// The pixels of a line's step: the pixel nearest the line at every position
// along its longer axis, both ends included, whatever the steps around it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "app/steppixels.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels Expand(const std::vector<Rect>& boxes) {
    Pixels pixels;
    for (const Rect& b : boxes)
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) pixels.insert({x, y});
    return pixels;
}

Pixels StepPixels(Point from, Point to, int width = 1, Rect limits = {-1000, -1000, 1000, 1000}) {
    std::vector<Rect> boxes;
    AppendStepPixels(from, to, width, limits, boxes);
    return Expand(boxes);
}

long long FloorDivision(long long n, long long d) {
    return n / d - ((n % d != 0) && ((n < 0) != (d < 0)));
}

// One pixel per position along the longer axis, the other coordinate the
// nearest whole pixel to the line (halves upwards), worked out position by
// position.
Pixels Reference(Point from, Point to) {
    Pixels pixels;
    const long long dx = to.x - from.x;
    const long long dy = to.y - from.y;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long span = alongX ? std::llabs(dx) : std::llabs(dy);
    for (long long c = 0; c <= span; ++c) {
        // from + c / span of the way, to the nearest pixel: floor(v + 1/2)
        auto nearest = [&](long long start, long long delta) {
            if (span == 0)
                return static_cast<int>(start);
            return static_cast<int>(FloorDivision(2 * (start * span + c * delta) + span, 2 * span));
        };
        if (alongX)
            pixels.insert({static_cast<int>(from.x + (dx >= 0 ? c : -c)), nearest(from.y, dy)});
        else
            pixels.insert({nearest(from.x, dx), static_cast<int>(from.y + (dy >= 0 ? c : -c))});
    }
    return pixels;
}

TEST(StepPixels, EveryStepSetsThePixelsNearestTheLine) {
    struct Case {
        Point from, to;
    } cases[] = {
        {{5, 5}, {5, 5}},        // a single point
        {{0, 0}, {10, 0}},       // flat
        {{3, 9}, {3, -4}},       // upright, drawn upwards
        {{0, 0}, {1, 80}},       // a trace's jump: half the rows in each column
        {{1, 80}, {0, 0}},       // the same jump drawn back
        {{0, 0}, {7, 7}},        // 45 degrees
        {{0, 0}, {9, -4}},       // shallow, falling
        {{-20, 13}, {-3, 40}},   // steep, left of the page
        {{10, 10}, {-7, 3}},     // drawn right to left
        {{0, 0}, {2, 1}},        // a half pixel, rounded upwards
        {{20, -14}, {-32, 25}},  // halves along the way
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepPixels(c.from, c.to), Reference(c.from, c.to))
            << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";

    std::mt19937 random(17);
    std::uniform_int_distribution<int> coordinate(-60, 60);
    for (int i = 0; i < 3000; ++i) {
        const Point from{coordinate(random), coordinate(random)};
        const Point to{coordinate(random), coordinate(random)};
        ASSERT_EQ(StepPixels(from, to), Reference(from, to))
            << "(" << from.x << "," << from.y << ") to (" << to.x << "," << to.y << ")";
    }
}

TEST(StepPixels, AWidePenWidensEveryPixelToASquare) {
    EXPECT_EQ(StepPixels({4, 4}, {4, 4}, 3),
              (Pixels{{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(StepPixels({0, 0}, {2, 0}, 2),
              (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(StepPixels({0, 0}, {3, 0}, 0), StepPixels({0, 0}, {3, 0}, 1));
}

// A trace pushed a million pixels off the page is worked out only where it
// crosses the page, in a run per column, and still crosses it where the
// whole step would.
TEST(StepPixels, OnlyThePartWithinTheLimitsIsWorkedOut) {
    const Rect page{0, 0, 100, 80};
    std::vector<Rect> boxes;
    AppendStepPixels({40, -1000000}, {41, 1000000}, 1, page, boxes);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].left, 40);
    EXPECT_EQ(boxes[0].top, -1);    // a pixel's reach above the page, no further
    EXPECT_EQ(boxes[0].bottom, 0);  // column 40 above the middle, which rounds to 41
    EXPECT_EQ(boxes[1].left, 41);
    EXPECT_GE(boxes[1].bottom, page.bottom);
    EXPECT_LE(boxes[1].bottom, page.bottom + 2);

    const Pixels far = StepPixels({-500, 1000}, {700, -900}, 1, page);
    const Pixels whole = Reference({-500, 1000}, {700, -900});
    for (int y = 0; y < page.bottom; ++y)
        for (int x = 0; x < page.right; ++x)
            EXPECT_EQ(far.count({x, y}), whole.count({x, y})) << x << "," << y;
    // Extreme coordinates neither overflow nor take long.
    boxes.clear();
    AppendStepPixels({-2000000000, -2000000000}, {2000000000, 2000000000}, 1, page, boxes);
    EXPECT_EQ(Expand(boxes).count({50, 50}), 1u);
}

}  // namespace
