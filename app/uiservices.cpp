/*
 * Decides from the path's own extension and a disk lookup whether the default one is appended.
 */
#include "app/uiservices.h"

#include <filesystem>
#include <system_error>

std::string WithDefaultExtension(const std::string& path, const std::string& defaultExtension) {
    if (defaultExtension.empty() || path.empty())
        return path;
    const std::filesystem::path chosen(path);
    std::error_code error;
    // A failed lookup gives false instead of throwing.
    if (chosen.has_extension() || std::filesystem::exists(chosen, error))
        return path;
    return path + defaultExtension;
}
