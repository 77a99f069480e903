#pragma once
// Replacing a file's contents so that a reader never sees it half written.
#include <cstddef>
#include <string>
#include <string_view>

// Writes `bytes` to a new file beside `path` and renames it over `path`. On any failure
// (missing or unwritable directory, read-only or non-regular target, short write, full disk)
// the temporary is removed, the old file is left exactly as it was and false is returned.
// A symbolic link is followed so that the file it names is replaced, not the link, unless
// `symlinks` says otherwise: a file that other programs may plant (in a shared working
// directory) is then written as a regular file in the link's place.
enum class SymlinkAtTarget { Follow, Replace };
bool ReplaceFileContents(const std::string& path, std::string_view bytes,
                         SymlinkAtTarget symlinks = SymlinkAtTarget::Follow);
