#pragma once
// Layout of the ".heb" parameter file: headerless little-endian parameter words, in ranges.
// The short form (without the CAN block) is also the payload of a parameter image write.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CPara;

struct ParaWordRange {
    int first;  // word address
    int count;
};

constexpr std::array<ParaWordRange, 4> kParaFileRanges{{
    {0, 54},
    {99, 12},
    {124, 90},
    {270, 192},  // the CAN configuration block, only in the whole file
}};
constexpr size_t kParaFileShortRanges = 3;
constexpr size_t kParaFileShortSize = 312;
constexpr size_t kParaFileFullSize = 696;

// How much of a whole file the controller set's reported words cover.
enum class ParaFileCoverage {
    Whole,            // every word a file holds
    SettingsMissing,  // some word of the first three ranges was not reported
    CanBlockMissing,  // the settings are all there, the CAN block is not
};
ParaFileCoverage ReportedFileCoverage(const CPara& controller);

// The first `byteCount` bytes of the file image of `para` (kParaFileShortSize or
// kParaFileFullSize).
std::vector<uint8_t> EncodeParaFile(const CPara& para, size_t byteCount);

// Fills the words a file of this size holds, each with the file for its source; false, and
// nothing changed, for any other size.
bool DecodeParaFile(std::span<const uint8_t> bytes, CPara& para);
