#pragma once
// Texts drawn whole inside their rectangles. The screens' rectangles were
// laid out for narrower fonts than the ones on this system; a text that would
// run over its rectangle's edge and lose half a glyph there is drawn in a
// smaller font, and when even that is too wide, cut after its last character
// that fits and ended with "…".
#include <string>

#include "app/canvas.h"

// The smallest font a text is shrunk to, as a share of the font it asked for
// (rounded up): the screens' 18-pixel font goes down to 10 pixels, still read
// at a glance, which holds every label of the value table whole.
constexpr int kFitMinimumPercent = 55;

// Where a line of the given advance starts when aligned so within rect, as
// the canvas places it (centred in whole pixels, to the left when it cannot be halved).
int AlignedTextLeft(const Rect& rect, int advance, TextAlign align);

// Whether a text of this extent, aligned so in rect, has all its ink in rect.
bool InkInside(const TextExtent& extent, const Rect& rect, TextAlign align);

struct FittedText {
    std::string text;
    FontSpec font;
};

// text as it is drawn whole in rect: in font when its ink fits, else in the
// largest smaller font it fits in, down to kFitMinimumPercent of font's
// height; else in that smallest font, cut to its longest beginning that fits
// with "…" (in the text's own encoding) after it; an empty text when not even
// "…" fits.
FittedText FitText(ICanvas& dc, const Rect& rect, const std::string& text, const FontSpec& font,
                   TextAlign align);

// Draws text fitted so into rect.
void DrawFittedText(ICanvas& dc, const Rect& rect, const std::string& text, const FontSpec& font,
                    Rgb colour, TextAlign align = TextAlign::Left);
