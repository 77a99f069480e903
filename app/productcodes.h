#pragma once
// The code tables of the product number (region and controller type) and the
// item lists of the two ribbon lists that show them. The tables are data files
// under res/, embedded by the build and read once.
#include <string>
#include <string_view>
#include <vector>

// 435 five-character region codes; index i is item i of the Region list.
const std::vector<std::string>& RegionCodeTable();

// 140 three-character controller type codes (voltage class, then letter).
const std::vector<std::string>& ControllerTypeCodeTable();

// The 141 items of the Controller Type list: the model name of each code, then
// "Wrong Type", the position of a number that holds no known code.
const std::vector<std::string>& ControllerTypeNameTable();

// The 436 items of the Region list: "None" for the first region code, a blank
// item for every other code, and a last blank item for a number with no code.
const std::vector<std::string>& RegionListItems();

// Reads a list resource: one entry per line; blank lines and lines starting
// with '#' are skipped, a trailing carriage return is dropped. Throws
// std::runtime_error naming the resource when it is missing.
std::vector<std::string> LoadListResource(std::string_view resourceName);
