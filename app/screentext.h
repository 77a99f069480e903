#pragma once
// What every painted screen shares: the one font of the screens, figures
// printed printf-style, the colours the screens name, and whole pixels from
// the floating-point coordinates they compute.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/canvas.h"

// The label font and the value font are the same face and size.
constexpr int kScreenFontHeight = 18;
inline const FontSpec kScreenFont{"Arial", kScreenFontHeight, 400};

namespace screen {
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kGold{252, 199, 21};
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kGrey{128, 128, 128};
}  // namespace screen

template <typename... Args>
std::string FormatText(const char* format, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// A computed coordinate truncated toward zero to a whole pixel. Values far
// off the page are held a long way outside it instead: converting them to
// int as they are would be undefined, and the window clips them either way.
// Not-finite values are the caller's to leave out (IsDrawable).
inline int PixelOf(double value) {
    constexpr double kFarOff = 1e6;
    if (!(value > -kFarOff))
        return static_cast<int>(-kFarOff);
    if (!(value < kFarOff))
        return static_cast<int>(kFarOff);
    return static_cast<int>(value);
}

inline bool IsDrawable(double x, double y) {
    return std::isfinite(x) && std::isfinite(y);
}
