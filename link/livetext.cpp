/*
 * Builds number texts on std::to_chars, which ignores the locale. FormatPrintf parses a small part
 * of the printf syntax and hands each number to FormatInt or FormatFixed, so all texts share one
 * way of writing digits.
 */
#include "link/livetext.h"

#include <charconv>
#include <cmath>

std::string FormatFixed(double value, int decimals) {
    // Settled before to_chars so that a NaN reads the same whatever its sign bit.
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // The largest finite double has 309 integer digits; with sign and point, that leaves room for
    // 89 decimals.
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
    // The longest long long, with its minus sign, takes 20 characters.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, res.ptr);
    text += suffix;
    return text;
}

std::string FormatPrintf(std::string_view format, double value) {
    std::string text;
    // At a '%', j scans ahead to the conversion letter while i stays put. "%0.1fV" with 48.53
    // skips the 0, reads one decimal, writes 48.5 and then copies the V.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            text += format[i];
            continue;
        }
        size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            text += '%';
            i = j;
            continue;
        }
        // Flags and a width change nothing in the texts we format ("%0.1f").
        while (j < format.size() && (format[j] == '0' || format[j] == '-' || format[j] == '+' ||
                                     format[j] == ' ' || format[j] == '#'))
            ++j;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
        // As in printf, no precision means six decimals, while a point without digits means none.
        int decimals = 6;
        if (j < format.size() && format[j] == '.') {
            decimals = 0;
            for (++j; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j)
                decimals = decimals * 10 + (format[j] - '0');
        }
        // A format that ends inside a conversion drops that piece and returns the text built so
        // far.
        if (j >= format.size())
            break;
        // A whole number beyond long long (or no number) is written as the
        // real it is rather than converted.
        if (format[j] == 'd' && std::fabs(value) < 9.0e18)
            text += FormatInt(static_cast<long long>(value));
        else if (format[j] == 'd')
            text += FormatFixed(std::trunc(value), 0);
        else if (format[j] == 'f')
            text += FormatFixed(value, decimals);
        // Resumes after the conversion letter; a letter other than d or f is consumed and writes
        // nothing.
        i = j;
    }
    return text;
}
