#pragma once
// What the recorder and the scope pages share: the 10 x 10 division grid of
// the plot area (40, 100)-(680, 420), the caption under it and the scale
// figures at its sides.
#include <string>
#include <vector>

#include "app/canvas.h"

constexpr int kPlotLeft = 40;
constexpr int kPlotRight = 680;
constexpr int kPlotTop = 100;
constexpr int kPlotBottom = 420;
constexpr int kPlotWidth = kPlotRight - kPlotLeft;
// The pixels of the plot, its grid's outer lines included: the traces are
// clipped to it, so a value beyond the scale leaves the plot at its edge
// instead of running over the value table or the status lines.
constexpr Rect kPlotArea{kPlotLeft, kPlotTop, kPlotRight + 1, kPlotBottom + 1};

struct ScaleFigure {
    Rgb colour;
    std::string text;
    // The figure's rectangle: its right edge lies 20 pixels per byte of the
    // text beyond rightFrom.
    int left, top, rightFrom, bottom;
};

// The grid in light grey: 11 vertical lines 64 pixels apart and 11
// horizontal lines 32 pixels apart.
void DrawDivisionGrid(ICanvas& dc);
// The caption centred under the grid, drawn in colour (the page's current
// text colour).
void DrawPlotCaption(ICanvas& dc, const std::string& caption, Rgb colour);
// The figures in order, each in its own colour. Returns the colour of the
// last one: the text colour the page leaves behind.
Rgb DrawScaleFigures(ICanvas& dc, const std::vector<ScaleFigure>& figures, Rgb colour);
