#pragma once
// Settings files of "[Section]" headers and "key=value" lines, read and written the way the
// Windows program's files behave, so a file stays interchangeable between the two programs.
//
// Section and key names match without regard to ASCII case, and the first match wins. Values
// are bytes (8-bit text such as GBK is kept as it stands) with surrounding blanks trimmed.
// CRLF and LF line ends are both read; a write keeps the line ends the file already uses and
// gives a new file CRLF.
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The value text of `key` in `section`, or nothing when the file, section or key is missing.
std::optional<std::string> ReadProfileValue(const std::string& path, std::string_view section,
                                            std::string_view key);

// The whole value text, trimmed; `defaultValue` when the file, section or key is missing.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue);

// The leading decimal integer of the value (blanks, an optional sign, digits; anything after
// is ignored, so trailing comments do no harm). A value without leading digits reads as 0;
// `defaultValue` when the key is missing.
int ReadProfileInt(const std::string& path, std::string_view section, std::string_view key,
                   int defaultValue);

// The integer rule of ReadProfileInt applied to one value text; out-of-range numbers saturate.
int LeadingProfileInt(std::string_view value);

struct ProfileEntry {
    std::string_view key;
    std::string value;
};

// Writes the entries in order, each as one write of a key would: an existing key gets its
// value replaced in place, a missing key is added at the end of its section, a missing
// section at the end of the file, and a missing file is created. The file is replaced as a
// whole; false (and the file unchanged) when it cannot be written.
bool WriteProfileEntries(const std::string& path, std::string_view section,
                         std::span<const ProfileEntry> entries);

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);
