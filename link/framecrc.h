#pragma once
// Frame checksums shared by both directions of the controller link.
#include <cstddef>
#include <cstdint>

// CRC-16 of Modbus RTU started at 0x7F3C. Returns the register; its low byte
// goes on the line first.
uint16_t CalcFrameCrc(const uint8_t* data, size_t length);

// The same register computed bit by bit; kept as the reference for the tables.
uint16_t CalcFrameCrcBitwise(const uint8_t* data, size_t length);

// The older dialect's 16-bit additive sum of a received frame.
uint16_t CalcFrameSum(const uint8_t* data, size_t length);
