/*
 * Turns embedded line-based text resources into string tables that are built on first use and kept
 * for the rest of the run. Each code and name table passes through LoadTable, which checks its
 * length, so a missing or miscounted resource throws out of the first accessor call, and a later
 * call tries to load it again. The region list takes its length from the region code table, so the
 * two cannot drift apart.
 */
#include "app/productcodes.h"

#include <stdexcept>

#include "app/resources.h"

namespace {

constexpr std::size_t kRegionCount = 435;
constexpr std::size_t kControllerTypeCount = 140;

// A table of the wrong length would shift every decoded position, so it is
// refused outright rather than used.
std::vector<std::string> LoadTable(std::string_view resourceName, std::size_t expectedCount) {
    std::vector<std::string> entries = LoadListResource(resourceName);
    if (entries.size() != expectedCount) {
        throw std::runtime_error(std::string(resourceName) + ": " + std::to_string(entries.size()) +
                                 " entries, expected " + std::to_string(expectedCount));
    }
    return entries;
}

}  // namespace

std::vector<std::string> LoadListResource(std::string_view resourceName) {
    std::optional<std::string_view> text = FindEmbeddedResource(resourceName);
    if (!text) {
        throw std::runtime_error("no embedded list \"" + std::string(resourceName) + "\"");
    }
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string_view::npos) {
            end = text->size();
        }
        std::string_view line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // A line that held only a carriage return is empty by now and is skipped too.
        if (!line.empty() && line.front() != '#') {
            entries.emplace_back(line);
        }
        // Without a final newline, end is the text's size, so start passes it and the loop stops.
        start = end + 1;
    }
    return entries;
}

const std::vector<std::string>& RegionCodeTable() {
    static const std::vector<std::string> table = LoadTable("region_codes.txt", kRegionCount);
    return table;
}

const std::vector<std::string>& ControllerTypeCodeTable() {
    static const std::vector<std::string> table =
        LoadTable("controller_type_codes.txt", kControllerTypeCount);
    return table;
}

const std::vector<std::string>& ControllerTypeNameTable() {
    static const std::vector<std::string> table =
        LoadTable("controller_type_names.txt", kControllerTypeCount + 1);
    return table;
}

const std::vector<std::string>& RegionListItems() {
    static const std::vector<std::string> items = [] {
        // One item per region code plus the no-match position; only the first
        // region's item has a text.
        std::vector<std::string> list(RegionCodeTable().size() + 1);
        // The no-match position alone makes the list non-empty, so front() is valid.
        list.front() = "None";
        return list;
    }();
    return items;
}
