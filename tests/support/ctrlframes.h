#pragma once
// Builds what a controller (or a Bluetooth module) puts on the line, byte for
// byte, with correct checks. Used by the receiver tests and the simulator.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Newer dialect: AA, 0x80 | blockId, six words low byte first, CRC-16 low byte first.
Bytes MakeCrcFrame(int blockId, const std::array<uint16_t, 6>& words);

// Older dialect: AA, type, twelve data bytes, 16-bit sum high byte first.
Bytes MakeLegacyFrame(int type, const std::array<uint8_t, 12>& data);

// Bootloader reply (older type 31): the code twice, then two 32-bit values
// little-endian.
Bytes MakeBootReply(uint8_t code, uint32_t first, uint32_t second);

// Bluetooth module search answer: row digit, ':', address, ':', name, signal.
Bytes MakeScanLine(char rowDigit, const std::string& address, const std::string& name,
                   uint8_t signal);

// Concatenates byte runs, to write a stream as a list of frames.
Bytes Concat(std::initializer_list<Bytes> parts);
