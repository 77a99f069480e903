/*
 * Scans C++ source text by hand, without a real lexer, and returns its string literals as bytes; a
 * second entry point runs that scan over a source tree and adds the lines of its data tables. The
 * scanner keeps one position and one line number, which move together through a small helper, so a
 * reported line matches the place where a literal starts. Escapes are decoded as a literal is
 * read, and a flag carries the joining of neighbouring literals across blanks and comments.
 */
#include "support/sourcetexts.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// One character literal or string literal's escape at `s[i]` (just past the
// backslash); appends its byte and moves `i` past it.
void DecodeEscape(std::string_view s, size_t& i, std::string& out) {
    // A backslash at the very end of the text has nothing to decode, so nothing is appended and
    // `i` stays within bounds.
    if (i >= s.size())
        return;
    const char c = s[i++];
    switch (c) {
        case 'n':
            out += '\n';
            return;
        case 't':
            out += '\t';
            return;
        case 'r':
            out += '\r';
            return;
        case 'a':
            out += '\a';
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'v':
            out += '\v';
            return;
        case 'x': {
            // As in C++, every hex digit that follows belongs to the escape.
            unsigned value = 0;
            while (i < s.size() && HexValue(s[i]) >= 0)
                value = value * 16 + static_cast<unsigned>(HexValue(s[i++]));
            // Keeps the low byte: \x41 gives 4 * 16 + 1 = 65, 'A'. With no digit after the x the
            // value stays 0 and a zero byte is appended.
            out += static_cast<char>(value & 0xFF);
            return;
        }
        default:
            if (IsOctal(c)) {
                unsigned value = static_cast<unsigned>(c - '0');
                // c was the first octal digit, so at most two more are taken: \101 gives 64 + 0 +
                // 1 = 65, and in \1012 the 2 stays ordinary text.
                for (int n = 1; n < 3 && i < s.size() && IsOctal(s[i]); ++n)
                    value = value * 8 + static_cast<unsigned>(s[i++] - '0');
                out += static_cast<char>(value & 0xFF);
                return;
            }
            out += c;  // \" \' \\ \?
    }
}

}  // namespace

std::vector<SourceText> StringLiterals(std::string_view s, const std::string& file) {
    std::vector<SourceText> texts;
    int line = 1;
    // Set while only blanks and comments follow a literal: the next literal
    // continues it.
    bool joinNext = false;
    size_t i = 0;
    // Counts the newlines in [i, to) before moving, so `to` must not lie before i or past the end
    // of s; callers clamp it where a skip could overshoot.
    const auto advance = [&](size_t to) {
        line += static_cast<int>(
            std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(to), '\n'));
        i = to;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            const size_t end = s.find('\n', i);
            // Stops at the newline rather than past it; the blank handling at the bottom of the
            // loop then counts it. joinNext is left alone, so a comment between two literals does
            // not part them.
            advance(end == std::string_view::npos ? s.size() : end);
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            advance(end == std::string_view::npos ? s.size() : end + 2);
            continue;
        }
        if (c == '\'') {
            // A character literal, unless it is a digit separator (1'000).
            if (i > 0 && std::isalnum(static_cast<unsigned char>(s[i - 1])) != 0) {
                ++i;
                continue;
            }
            // A backslash skips two characters, so '\'' does not end early, and the quote inside
            // '"' never opens a string. The skip can pass the end of s, hence the clamp below.
            size_t j = i + 1;
            while (j < s.size() && s[j] != '\'' && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            advance(std::min(j + 1, s.size()));
            joinNext = false;
            continue;
        }
        if (c == '"') {
            const bool raw = i > 0 && s[i - 1] == 'R';
            const int startLine = line;
            std::string bytes;
            size_t j = i + 1;
            if (raw) {
                const size_t open = s.find('(', j);
                // A raw literal ends at its own delimiter: for R"x(a)b)x" the closer is )x" and
                // the bytes are a)b, with no escape decoded. Without an opening parenthesis or a
                // closer, the rest of the text is taken.
                const std::string close =
                    ")" + std::string(s.substr(j, open == std::string_view::npos ? 0 : open - j)) +
                    "\"";
                const size_t end = open == std::string_view::npos ? open : s.find(close, open);
                if (end == std::string_view::npos) {
                    bytes = std::string(s.substr(j));
                    j = s.size();
                } else {
                    bytes = std::string(s.substr(open + 1, end - open - 1));
                    j = end + close.size();
                }
            } else {
                while (j < s.size() && s[j] != '"' && s[j] != '\n') {
                    if (s[j] == '\\') {
                        ++j;
                        // Decoding happens per literal, before joining, so "\x41" "B" gives AB;
                        // joining first would let the B become a third hex digit.
                        DecodeEscape(s, j, bytes);
                    } else {
                        bytes += s[j++];
                    }
                }
                ++j;  // the closing quote
            }
            // A joined literal adds its bytes to the previous entry, which keeps the line of its
            // first piece.
            if (joinNext && !texts.empty())
                texts.back().bytes += bytes;
            else
                texts.push_back({file, startLine, bytes});
            advance(std::min(j, s.size()));
            joinNext = true;
            continue;
        }
        // Any other visible character, such as the comma in {"a", "b"}, parts the literals into
        // separate texts.
        if (std::isspace(static_cast<unsigned char>(c)) == 0)
            joinNext = false;
        advance(i + 1);
    }
    return texts;
}

std::vector<SourceText> ProgramTexts(const fs::path& top) {
    std::vector<fs::path> sources;
    for (const char* folder : {"app", "commands", "dialogs", "link", "wx"})
        for (const auto& entry : fs::recursive_directory_iterator(top / folder))
            if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
                sources.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes the order of the texts repeatable.
    std::sort(sources.begin(), sources.end());

    std::vector<SourceText> texts;
    for (const fs::path& path : sources) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream whole;
        whole << in.rdbuf();
        // The view into the temporary string lasts just for the call, but the returned texts own
        // their bytes and can be moved out.
        for (SourceText& t : StringLiterals(whole.str(), fs::relative(path, top).string()))
            texts.push_back(std::move(t));
    }
    std::vector<fs::path> tables;
    for (const auto& entry : fs::directory_iterator(top / "res"))
        if (entry.is_regular_file())
            tables.push_back(entry.path());
    std::sort(tables.begin(), tables.end());
    for (const fs::path& path : tables) {
        std::ifstream in(path, std::ios::binary);
        int number = 0;
        // Empty lines are kept and numbered too, so the number matches the line in the table.
        for (std::string line; std::getline(in, line);)
            texts.push_back({fs::relative(path, top).string(), ++number, line});
    }
    return texts;
}
