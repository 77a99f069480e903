#pragma once
// The 16-byte frame every controller reply arrives in, in either dialect:
// 0xAA, identifier, 12 data bytes, 2 check bytes.
#include <cstddef>
#include <cstdint>

constexpr size_t kCtrlFrameSize = 16;
constexpr size_t kCtrlFrameChecked = 14;  // bytes 0..13 are covered by the check
constexpr size_t kCtrlFrameDataFirst = 2;
constexpr size_t kCtrlFrameDataSize = 12;
// Identifier bit 7 set: newer dialect, bits 0..6 are the block id.
// Clear: older dialect, the byte is the frame type.
constexpr uint8_t kCrcDialectBit = 0x80;
constexpr uint8_t kBlockIdMask = 0x7F;
constexpr uint8_t kLegacyLiveStatusType = 0;
constexpr uint8_t kBootReplyType = 0x1F;

inline bool IsCrcDialect(uint8_t identifier) {
    return (identifier & kCrcDialectBit) != 0;
}

// Older dialect: 16-bit sum of bytes 0..13, high byte in byte 14.
bool IsValidLegacyFrame(const uint8_t* frame);
// Newer dialect: CRC-16 of bytes 0..13, low byte in byte 14.
bool IsValidCrcFrame(const uint8_t* frame);
