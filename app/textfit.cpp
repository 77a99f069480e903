/*
 * Measures a text at ever smaller heights until its ink lies inside the rectangle, then shortens
 * it. DrawFittedText() must draw with the alignment FitText() measured with, since InkInside()
 * judges the ink at the place AlignedTextLeft() gives for it.
 */
#include "app/textfit.h"

#include <vector>

#include "app/gbktext.h"

namespace {

const char* const kUtf8Ellipsis = "\xE2\x80\xA6";
const char* const kGbkEllipsis = "\xA1\xAD";

int SmallestHeight(const FontSpec& font) {
    // Adding 99 rounds up: 18 gives 1089 / 100 = 10, not 9.
    return (font.height * kFitMinimumPercent + 99) / 100;
}

}  // namespace

int AlignedTextLeft(const Rect& rect, int advance, TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            break;
        case TextAlign::Centre:
            return rect.left + (rect.Width() - advance) / 2;
        case TextAlign::Right:
            return rect.right - advance;
    }
    return rect.left;
}

bool InkInside(const TextExtent& extent, const Rect& rect, TextAlign align) {
    const Rect& ink = extent.ink;
    // Without ink, as for blanks, nothing can cross an edge, however wide the advance.
    if (ink.Width() <= 0 || ink.Height() <= 0)
        return true;
    const int x = AlignedTextLeft(rect, extent.advance, align);
    return x + ink.left >= rect.left && x + ink.right <= rect.right &&
           rect.top + ink.top >= rect.top && rect.top + ink.bottom <= rect.bottom;
}

FittedText FitText(ICanvas& dc, const Rect& rect, const std::string& text, const FontSpec& font,
                   TextAlign align) {
    const auto fits = [&](const std::string& t, const FontSpec& f) {
        return InkInside(dc.MeasureText(t, f), rect, align);
    };
    if (fits(text, font))
        return {text, font};
    FontSpec smaller = font;
    const int smallest = SmallestHeight(font);
    for (smaller.height = font.height - 1; smaller.height >= smallest; --smaller.height)
        if (fits(text, smaller))
            return {text, smaller};
    // The loop ends one below the smallest height, so it is set back.
    smaller.height = smallest;

    // The longest beginning that fits with the ellipsis, found by halving:
    // a beginning is never narrower than a shorter one.
    const std::vector<size_t> ends = CharacterEnds(text);
    const std::string ellipsis = IsUtf8Text(text) ? kUtf8Ellipsis : kGbkEllipsis;
    const auto cut = [&](size_t characters) {
        // ends[n - 1] is the byte offset where character n ends, so a multibyte character is never
        // split.
        return text.substr(0, characters == 0 ? 0 : ends[characters - 1]) + ellipsis;
    };
    size_t low = 0, high = ends.size();  // beginnings of low characters are known to fit, or none
    if (!fits(cut(0), smaller))
        return {"", smaller};
    // low fits throughout and high is taken not to; the whole text with the ellipsis is never
    // tried. With 5 characters and every cut fitting, middle is 2, 3, 4, and 4 are kept.
    while (low + 1 < high) {
        const size_t middle = (low + high) / 2;
        if (fits(cut(middle), smaller))
            low = middle;
        else
            high = middle;
    }
    return {cut(low), smaller};
}

void DrawFittedText(ICanvas& dc, const Rect& rect, const std::string& text, const FontSpec& font,
                    Rgb colour, TextAlign align) {
    const FittedText fitted = FitText(dc, rect, text, font, align);
    dc.Text(rect, fitted.text, fitted.font, colour, align);
}
