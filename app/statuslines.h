#pragma once
// The three status lines under every connected page: what they say, in which
// colour and where. Built from the view's fields without drawing, so the
// rules can be checked on their own.
#include <string>

#include "app/canvas.h"

class CKestroView;

struct StatusLineText {
    Rect rect;
    std::string text;
    Rgb colour;
};

struct StatusLines {
    StatusLineText frame;          // frame counter, code, running, access state
    StatusLineText productNumber;  // drawn in the colour the frame line left
    StatusLineText status;         // the controller's status text
};

// The access state as the frame line names it.
const char* AccessStateText(int accessState);

StatusLines BuildStatusLines(const CKestroView& view);
