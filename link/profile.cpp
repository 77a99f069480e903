/*
 * Looks up and changes single values in a settings file by loading its text, splitting it into
 * lines and searching them. Reads go from ReadProfileValue through FindSection and FindKey to
 * ValueAt; the string and integer readers build on that. Writes apply each entry to the lines in
 * memory with Set, then hand the joined text to ReplaceFileContents once. Nothing is kept between
 * calls, so each one opens the file again.
 */
#include "link/profile.h"

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "link/filereplace.h"
#include "link/regularfile.h"

namespace {

// Far beyond any settings file; keeps a wrong path from pulling a huge file into memory.
constexpr size_t kMaxProfileBytes = 16u << 20;

constexpr std::string_view kBlanks = " \t";

// The result is a view into `s`, so it lives no longer than the text behind it; nothing but blanks
// gives an empty view.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Folds only A to Z and ignores the locale, so bytes of 128 and above are compared exactly as
// stored.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

// The file as lines without their line ends, with what each line means.
class ProfileText {
  public:
    explicit ProfileText(std::string_view bytes) {
        size_t start = 0;
        // A final line end adds no empty line: "a\n" gives one line, because `start` then equals
        // the size.
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            const bool terminated = end != std::string_view::npos;
            if (!terminated)
                end = bytes.size();
            std::string_view line = bytes.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
                if (terminated)
                    m_crlf = true;
            } else if (terminated) {
                m_lf = true;
            }
            m_lines.emplace_back(line);
            start = end + 1;
        }
    }

    // Index of the first header line naming `section`, if any.
    std::optional<size_t> FindSection(std::string_view section) const {
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const auto name = SectionName(m_lines[i]);
            if (name && SameName(*name, section))
                return i;
        }
        return std::nullopt;
    }

    // One past the last line of the section whose header is at `header`.
    size_t SectionEnd(size_t header) const {
        // A section runs to the next header of any name or to the end of the file, so keys under a
        // later header with the same name are not found.
        size_t i = header + 1;
        while (i < m_lines.size() && !SectionName(m_lines[i])) ++i;
        return i;
    }

    std::optional<size_t> FindKey(size_t header, std::string_view key) const {
        const size_t end = SectionEnd(header);
        for (size_t i = header + 1; i < end; ++i) {
            const auto k = KeyName(m_lines[i]);
            if (k && SameName(*k, key))
                return i;
        }
        return std::nullopt;
    }

    // `line` must come from FindKey, which guarantees an '='. The split is at the first one, so
    // "a=b=c" gives "b=c".
    std::string_view ValueAt(size_t line) const {
        const std::string& text = m_lines[line];
        return Trim(std::string_view(text).substr(text.find('=') + 1));
    }

    void Set(std::string_view section, std::string_view key, std::string_view value) {
        const auto header = FindSection(section);
        if (!header) {
            m_lines.push_back("[" + std::string(section) + "]");
            m_lines.push_back(std::string(key) + "=" + std::string(value));
            return;
        }
        if (const auto line = FindKey(*header, key)) {
            // Keep the key as the file spells it; only the value changes.
            m_lines[*line] = std::string(*KeyName(m_lines[*line])) + "=" + std::string(value);
            return;
        }
        // After the section's last non-blank line, so blank separators stay in place.
        size_t insert = SectionEnd(*header);
        while (insert > *header + 1 && Trim(m_lines[insert - 1]).empty()) --insert;
        // With "[A]", "x=1", a blank line and "[B]" at 0 to 3, `insert` starts at 3 and steps back
        // to 2, so the new key lands right below "x=1".
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insert),
                       std::string(key) + "=" + std::string(value));
    }

    std::string Bytes() const {
        // One CRLF is enough to make the whole file CRLF on a write, so mixed files come out
        // uniform. The last line gets a line end even if it had none.
        const std::string_view eol = (m_lf && !m_crlf) ? "\n" : "\r\n";
        std::string out;
        for (const auto& line : m_lines) {
            out += line;
            out += eol;
        }
        return out;
    }

  private:
    static std::optional<std::string_view> SectionName(std::string_view line) {
        line = Trim(line);
        if (line.empty() || line.front() != '[')
            return std::nullopt;
        const size_t close = line.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        // Text after the bracket is ignored: "[ Main ] x" is named "Main". "[]" has an empty name
        // but still counts as a header and ends the section before it.
        return Trim(line.substr(1, close - 1));
    }

    static std::optional<std::string_view> KeyName(std::string_view line) {
        // Headers are ruled out first, so "[a=b]" is not taken for a key.
        if (SectionName(line))
            return std::nullopt;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty() || key.front() == ';')
            return std::nullopt;
        return key;
    }

    std::vector<std::string> m_lines;
    bool m_crlf = false;
    bool m_lf = false;
};

}  // namespace

std::optional<std::string> ReadProfileValue(const std::string& path, std::string_view section,
                                            std::string_view key) {
    std::string bytes;
    if (!ReadFileUpTo(path, kMaxProfileBytes, bytes))
        return std::nullopt;
    const ProfileText text(bytes);
    const auto header = text.FindSection(section);
    if (!header)
        return std::nullopt;
    const auto line = text.FindKey(*header, key);
    if (!line)
        return std::nullopt;
    // Copied out because the view points into `text`, which ends with this function.
    return std::string(text.ValueAt(*line));
}

std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    auto value = ReadProfileValue(path, section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int LeadingProfileInt(std::string_view value) {
    value = Trim(value);
    bool negative = false;
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    int64_t magnitude = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            break;
        // Stops growing once past 2^32, already outside int, so a long run of digits cannot
        // overflow: the largest value reachable is 42949672969. "-99999999999" stops at 9999999999
        // and clamps to INT_MIN.
        if (magnitude <= INT64_C(1) << 32)
            magnitude = magnitude * 10 + (c - '0');
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return INT_MAX;
    if (signedValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(signedValue);
}

int ReadProfileInt(const std::string& path, std::string_view section, std::string_view key,
                   int defaultValue) {
    const auto value = ReadProfileValue(path, section, key);
    return value ? LeadingProfileInt(*value) : defaultValue;
}

bool WriteProfileEntries(const std::string& path, std::string_view section,
                         std::span<const ProfileEntry> entries) {
    std::string bytes;
    // One byte over the limit is asked for, so that a file too long shows itself by its size. With
    // the plain limit it would arrive cut short and be written back without its tail.
    if (!ReadFileUpTo(path, kMaxProfileBytes + 1, bytes)) {
        // A missing file is created; any other read failure must not lose the file.
        if (::access(path.c_str(), F_OK) == 0)
            return false;
        bytes.clear();
    }
    if (bytes.size() > kMaxProfileBytes)
        return false;
    ProfileText text(bytes);
    // A key listed twice ends with the later value, as the second Set finds the line the first one
    // wrote.
    for (const auto& entry : entries) text.Set(section, entry.key, entry.value);
    return ReplaceFileContents(path, text.Bytes());
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    const ProfileEntry entry{key, std::string(value)};
    return WriteProfileEntries(path, section, std::span(&entry, 1));
}
