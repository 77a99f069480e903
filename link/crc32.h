#pragma once
// CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320, register started
// with all ones, final complement), computed byte-wise from a table. The
// firmware updater checks images and packages with it; the bootloader checks
// every package it receives the same way.
#include <array>
#include <cstddef>
#include <cstdint>

using Crc32Table = std::array<uint32_t, 256>;

void BuildCrc32Table(Crc32Table& table);

// One table built on first use, for code that keeps none of its own.
const Crc32Table& StandardCrc32Table();

// The register before the first byte, and its value after the last one.
constexpr uint32_t kCrc32Start = 0xFFFFFFFFu;
constexpr uint32_t Crc32Final(uint32_t reg) {
    return ~reg;
}

// Runs the register over `length` bytes; a run may be split into pieces.
uint32_t Crc32Update(const Crc32Table& table, uint32_t reg, const uint8_t* data, size_t length);

// The finished checksum of one block.
uint32_t Crc32(const Crc32Table& table, const uint8_t* data, size_t length);
