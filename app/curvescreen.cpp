/*
 * Draws the grid, caption and scale figures of a plot at fixed pixel positions, with text
 * rectangles widened by TextSpanPixels to suit their text.
 */
#include "app/curvescreen.h"

#include "app/gbktext.h"
#include "app/screentext.h"

namespace {

constexpr Rgb kGridGrey{222, 222, 222};
constexpr int kDivisions = 10;
constexpr int kDivisionWidth = 64;
constexpr int kDivisionHeight = 32;

}  // namespace

void DrawDivisionGrid(ICanvas& dc) {
    // The bound is inclusive because ten divisions need eleven lines: i = 10 gives x = 680 and y =
    // 420, the plot's far edges.
    for (int i = 0; i <= kDivisions; ++i) {
        const int x = kPlotLeft + kDivisionWidth * i;
        const int y = kPlotTop + kDivisionHeight * i;
        dc.Line({x, kPlotTop}, {x, kPlotBottom}, kGridGrey);
        dc.Line({kPlotLeft, y}, {kPlotRight, y}, kGridGrey);
    }
}

void DrawPlotCaption(ICanvas& dc, const std::string& caption, Rgb colour) {
    constexpr int kLeft = 320;
    dc.Text({kLeft, 435, kLeft + TextSpanPixels(caption), 465}, caption, kScreenFont, colour);
}

Rgb DrawScaleFigures(ICanvas& dc, const std::vector<ScaleFigure>& figures, Rgb colour) {
    for (const ScaleFigure& f : figures) {
        // Overwrites the parameter, so an empty list returns the caller's colour.
        colour = f.colour;
        dc.Text({f.left, f.top, f.rightFrom + TextSpanPixels(f.text), f.bottom}, f.text,
                kScreenFont, colour);
    }
    return colour;
}
