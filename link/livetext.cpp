#include "link/livetext.h"

#include <charconv>
#include <cmath>

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

std::string FormatFixed(double value, int decimals, std::string_view suffix,
                        std::string_view prefix) {
    std::string text(prefix);
    text += FormatFixed(value, decimals);
    text += suffix;
    return text;
}

std::string FormatInt(long long value, std::string_view suffix) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, res.ptr);
    text += suffix;
    return text;
}
