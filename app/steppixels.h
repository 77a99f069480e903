#pragma once
// The whole pixels a straight step of a line sets, as boxes. A step's pixels
// are its own, whatever the steps around it do, so part of a line can be
// drawn again by drawing only the steps that reach into that part, and the
// picture comes out the same as the whole line drawn at once.
#include <vector>

#include "app/canvas.h"

// Appends boxes of whole pixels (right and bottom exclusive) that together
// are the pixels a step from `from` to `to` sets: both ends included, one
// pixel per column (per row for a step steeper than 45 degrees) on the
// pixel nearest the line, widened to `width` pixels square. Only the part
// of the step within `limits` is worked out: a trace pushed far off the
// page costs no more than one across it.
void AppendStepPixels(Point from, Point to, int width, const Rect& limits,
                      std::vector<Rect>& boxes);
