#pragma once
// Number texts of the live values. They always use a decimal point: the
// figures are read against the controller's own documentation, so the
// desktop's locale must not turn 48.5V into 48,5V.
#include <string>
#include <string_view>

// printf-style "%.<decimals>f" of value, locale-independent.
std::string FormatFixed(double value, int decimals);

// prefix + FormatFixed(value, decimals) + suffix.
std::string FormatFixed(double value, int decimals, std::string_view suffix,
                        std::string_view prefix = {});

// "%d" + suffix, locale-independent.
std::string FormatInt(long long value, std::string_view suffix = {});

// Units the live texts carry (UTF-8).
inline constexpr std::string_view kAngleSign = "\xE2\x88\xA0";    // the angle sign
inline constexpr std::string_view kDegreeSign = "\xC2\xB0";       // degree
inline constexpr std::string_view kDegreeCelsius = "\xE2\x84\x83";  // degree Celsius
