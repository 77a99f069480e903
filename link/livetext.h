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

// A printf format with one conversion, "%d" or "%.<n>f", and literal text
// around it ("%%" for a percent sign), applied to value, locale-independent.
// "%d" takes the value truncated toward zero.
std::string FormatPrintf(std::string_view format, double value);

// Signs the live texts carry; texts are 8-bit in the GBK code page.
inline constexpr std::string_view kAngleSign = "\xA1\xCF";      // the angle sign
inline constexpr std::string_view kDegreeSign = "\xA1\xE3";     // degree
inline constexpr std::string_view kDegreeCelsius = "\xA1\xE6";  // degree Celsius
