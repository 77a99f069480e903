#pragma once
// Firmware files for tests, built from an image the test controls: Intel HEX
// text with any line end, and raw images whose own checksums are right (or
// deliberately wrong).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One record ":LLAAAATT<data>CC" without its line end; the checksum is right
// unless told otherwise.
std::string HexRecord(int type, unsigned address, const std::vector<uint8_t>& data,
                      int checksumDelta = 0);

struct HexOptions {
    size_t recordLength = 16;
    std::string lineEnd = "\r\n";
    bool endRecord = true;
    // Added to every type-4 record's value: 0x0800 writes the file as built
    // for a flash that starts at 0x08000000.
    unsigned upperBase = 0;
};

// The bytes first..end-1 of `image` as Intel HEX, with type-4 records where
// the upper address bits change.
std::string HexFromImage(const std::vector<uint8_t>& image, size_t first, size_t end,
                         const HexOptions& options = {});

// A 64 KiB address space image of pseudo-random bytes from `seed` (0xFF below
// 0x1000), declaring firmware type `type` at 0xFA44.
std::vector<uint8_t> SmallHexImage(int type, uint32_t seed);

// A raw small image of `length` bytes (at most 65536) whose checksum at 0xFBFA
// matches its content.
std::vector<uint8_t> SmallRawImage(size_t length, uint32_t seed);

// A raw large image of `length` bytes (65537 or more) whose package table
// matches its packages, if the table's place lies inside the length.
std::vector<uint8_t> LargeRawImage(size_t length, uint32_t seed);

void WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);
