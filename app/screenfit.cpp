#include "app/screenfit.h"

#include <algorithm>

namespace {

constexpr int kTemplateCharWidth = 6;
constexpr int kTemplateCharHeight = 13;

// Half away from zero.
int RoundedQuotient(int numerator, int denominator) {
    const int half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

// One axis: the span shrunk to the area's and then moved inside it.
void FitSpan(int& start, int& length, int areaStart, int areaLength) {
    length = std::min(length, areaLength);
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

int DialogUnitsToPixelsX(int units) {
    return RoundedQuotient(units * kTemplateCharWidth, 4);
}

int DialogUnitsToPixelsY(int units) {
    return RoundedQuotient(units * kTemplateCharHeight, 8);
}

ScreenRect FitWithin(const ScreenRect& window, const ScreenRect& area) {
    ScreenRect fitted = window;
    FitSpan(fitted.x, fitted.width, area.x, area.width);
    FitSpan(fitted.y, fitted.height, area.y, area.height);
    return fitted;
}
