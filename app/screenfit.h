#pragma once
// Where a window goes on the screen: wholly inside the work area of the
// display it opens on, smaller if it would not fit.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The program's dialog layouts are given in dialog units of their templates'
// font, "MS Shell Dlg" at 8 points: its average character is 6 pixels wide
// and 13 high at 96 dots per inch, a horizontal unit is a quarter of the
// width and a vertical one an eighth of the height. Pixels at 96 dpi,
// rounded as the templates' own platform rounds them.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

// `window` moved (and, where it is larger than `area`, shrunk) so that it
// lies wholly inside `area`; a window that already does is left as it is.
ScreenRect FitWithin(const ScreenRect& window, const ScreenRect& area);
