// Where a dialog goes on the screen: its template's dialog units as pixels,
// and the window moved and shrunk into the work area of its display.
#include <gtest/gtest.h>

#include <vector>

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

TEST(GrowInPlace, PushesTheControlsAGrownOneComesTooCloseTo) {
    // A label and two edits on one row, a second row below, a wide bar
    // under both.
    const std::vector<ScreenRect> placed{
        {10, 10, 50, 13},   // 0 label
        {70, 8, 100, 21},   // 1 edit, 10 right of the label
        {180, 8, 40, 21},   // 2 edit, 10 right of that
        {10, 40, 50, 13},   // 3 label of the second row
        {70, 38, 60, 21},   // 4 edit of the second row
        {10, 70, 210, 20},  // 5 bar
    };
    struct Case {
        const char* what;
        std::vector<ScreenSize> needed;
        std::vector<ScreenRect> grown;
    };
    const Case cases[] = {
        {"nothing grows", {{40, 13}, {90, 21}, {40, 21}, {50, 13}, {60, 21}, {0, 0}}, placed},
        {"a label with room enough pushes nothing",
         {{53, 13}, {}, {}, {}, {}, {}},
         {{10, 10, 53, 13},
          {70, 8, 100, 21},
          {180, 8, 40, 21},
          {10, 40, 50, 13},
          {70, 38, 60, 21},
          {10, 70, 210, 20}}},
        {"a label pushes its row on, leaving the least gap",
         {{62, 13}, {}, {}, {}, {}, {}},
         {{10, 10, 62, 13},
          {78, 8, 100, 21},
          {184, 8, 40, 21},
          {10, 40, 50, 13},
          {70, 38, 60, 21},
          {10, 70, 210, 20}}},
        {"the middle edit pushes only the one after it",
         {{}, {130, 21}, {}, {}, {}, {}},
         {{10, 10, 50, 13},
          {70, 8, 130, 21},
          {206, 8, 40, 21},
          {10, 40, 50, 13},
          {70, 38, 60, 21},
          {10, 70, 210, 20}}},
        {"a taller edit of the first row pushes the rows below",
         {{}, {100, 30}, {}, {}, {}, {}},
         {{10, 10, 50, 13},
          {70, 8, 100, 30},
          {180, 8, 40, 21},
          {10, 40, 50, 13},
          {70, 44, 60, 21},
          {10, 71, 210, 20}}},
    };
    for (const Case& c : cases) {
        const std::vector<ScreenRect> grown = GrowInPlace(placed, c.needed, 6);
        ASSERT_EQ(grown.size(), c.grown.size()) << c.what;
        for (size_t i = 0; i < grown.size(); ++i)
            EXPECT_TRUE(Same(grown[i], c.grown[i]))
                << c.what << ", control " << i << ": " << grown[i].x << "," << grown[i].y << " "
                << grown[i].width << "x" << grown[i].height;
    }
}

TEST(GrowInPlace, TheDialogGrowsByAsMuchAsItsControlsReachFurther) {
    const std::vector<ScreenRect> placed{{10, 10, 100, 20}, {120, 40, 60, 20}};
    const ScreenSize client{200, 80};  // margins of 20 right and below
    struct Case {
        const char* what;
        std::vector<ScreenRect> grown;
        int width, height;
    };
    const Case cases[] = {
        {"as placed", placed, 200, 80},
        {"one grew within the other's reach", {{10, 10, 150, 20}, {120, 40, 60, 20}}, 200, 80},
        {"the last pushed right and down", {{10, 10, 100, 20}, {150, 50, 60, 20}}, 230, 90},
    };
    for (const Case& c : cases) {
        const ScreenSize size = GrownClient(placed, c.grown, client);
        EXPECT_EQ(size.width, c.width) << c.what;
        EXPECT_EQ(size.height, c.height) << c.what;
    }
}

}  // namespace
