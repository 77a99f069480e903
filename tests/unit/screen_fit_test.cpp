// Where a dialog goes on the screen: its template's dialog units as pixels,
// and the window moved and shrunk into the work area of its display.
#include <gtest/gtest.h>

#include "app/screenfit.h"

namespace {

TEST(DialogUnits, AreThoseOfAnEightPointTemplateFont) {
    struct Case {
        int units, x, y;
    };
    // 6 by 13 pixels of the font's average character, a quarter and an eighth.
    for (const Case& c : {Case{0, 0, 0}, Case{4, 6, 7},    // 6.5 rounds up
                          Case{8, 12, 13}, Case{1, 2, 2},  // 1.5 and 1.625 round up
                          Case{3, 5, 5},                   // 4.5 and 4.875
                          Case{715, 1073, 1162}, Case{260, 390, 423}, Case{-3, -5, -5}}) {
        EXPECT_EQ(DialogUnitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(DialogUnitsToPixelsY(c.units), c.y) << c.units;
    }
}

bool Same(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(ScreenFit, MovesAndShrinksAWindowIntoTheWorkArea) {
    const ScreenRect area{0, 24, 1280, 1000};  // a panel across the top
    struct Case {
        const char* what;
        ScreenRect window, fitted;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 640, 480}, {100, 100, 640, 480}},
        {"off the left", {-150, 235, 1073, 423}, {0, 235, 1073, 423}},
        {"off the right and bottom", {900, 900, 640, 480}, {640, 544, 640, 480}},
        {"above the panel", {10, 0, 300, 200}, {10, 24, 300, 200}},
        {"wider than the area", {-75, 200, 1430, 553}, {0, 200, 1280, 553}},
        {"taller than the area", {100, -50, 400, 1200}, {100, 24, 400, 1000}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Same(FitWithin(c.window, area), c.fitted)) << c.what;

    // A second display to the right of the first.
    const ScreenRect right{1280, 0, 1366, 768};
    EXPECT_TRUE(Same(FitWithin({1200, 100, 1073, 423}, right), {1280, 100, 1073, 423}));
    EXPECT_TRUE(Same(FitWithin({1300, 500, 1073, 423}, right), {1300, 345, 1073, 423}));
}

}  // namespace
