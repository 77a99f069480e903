#pragma once
// Where a window goes on the screen: wholly inside the work area of the
// display it opens on, smaller if it would not fit; and where a dialog's
// controls go once they have grown to show their texts.
#include <span>
#include <vector>

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ScreenSize {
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

// The controls of a template, placed where it puts them, after each has grown
// to `needed` (a size smaller than the template's keeps the template's): a
// control that grew into the room after it pushes the ones after it on its
// row to the right, and the ones below it in its column down, as far as it
// takes to leave `gap` between them (or the template's gap, where that is
// smaller). Controls with room enough stay where the template put them, so
// its columns stay in line. Rows and columns are those of the template;
// controls that overlapped in it are left to overlap.
std::vector<ScreenRect> GrowInPlace(std::span<const ScreenRect> placed,
                                    std::span<const ScreenSize> needed, int gap);

// The template's client size, grown by as much as its controls reach further
// right and down once grown, so the margins around them stay.
ScreenSize GrownClient(std::span<const ScreenRect> placed, std::span<const ScreenRect> grown,
                       ScreenSize client);
