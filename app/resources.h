#pragma once
// Data files under res/ that the build embeds into the program (tables the code
// is driven by). A resource is named by its path below res/, e.g. "ribbon.txt".
#include <optional>
#include <string_view>
#include <vector>

// The bytes of the named resource, or nothing when no such file was embedded.
std::optional<std::string_view> FindEmbeddedResource(std::string_view name);

// The bytes of the named resource; throws std::out_of_range naming it when the
// build embedded no such file (a missing table is a build fault, not user input).
std::string_view EmbeddedResource(std::string_view name);

// Every embedded resource name, in path order.
std::vector<std::string_view> EmbeddedResourceNames();
