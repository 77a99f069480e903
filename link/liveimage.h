#pragma once
// The newer dialect's view of the controller: the last value of every
// parameter word it sent, and where each block id puts its six words.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kLiveImageWords = 256;
constexpr int kBlockWords = 6;
constexpr int kBlockDataBytes = 12;  // bytes 2..13 of a controller frame

// Block ids: 0..54 through BlockAddrTable, 55 scope samples, 56..87 the
// extended words 270..461, 88..127 carry nothing we decode.
constexpr int kAddressedBlockCount = 55;
constexpr int kScopeBlockId = 55;
constexpr int kFirstExtBlockId = 56;
constexpr int kLastExtBlockId = 87;
constexpr int kExtBlockCount = kLastExtBlockId - kFirstExtBlockId + 1;

extern std::array<uint16_t, kLiveImageWords> g_awLiveImage;
// Which words of the image the controller has sent at least once since the
// program started (or since ForgetReceivedWords). A setting command that merges
// its field into a word the controller never reported would invent the word's
// other fields, so it asks here first.
bool WordReceived(int word);
void MarkWordReceived(int word);
void ForgetReceivedWords();

// First word address of the block each id 0..54 carries. The live-status
// blocks 226, 232 and 238 stand eight times so they come round every
// seventh frame of a full cycle.
extern const std::array<uint8_t, kAddressedBlockCount> BlockAddrTable;

// The block whose word 188 holds the controller's access state starts here
// (the older dialect reports the state in its live-status frame).
constexpr int kAccessStateBlockWord = 184;
inline bool CarriesAccessState(int blockId) {
    return blockId >= 0 && blockId < kAddressedBlockCount &&
           BlockAddrTable[blockId] == kAccessStateBlockWord;
}

// First extended word of block id 56..87 (270 for 56, 456 for 87).
constexpr int ExtBlockFirstWord(int blockId) {
    return 6 * blockId - 66;
}

// Word k (0..5) of a block's twelve data bytes, low byte first.
inline uint16_t BlockWord(const uint8_t* data, int k) {
    return static_cast<uint16_t>(data[2 * k] | (data[2 * k + 1] << 8));
}

inline uint8_t LoByte(uint16_t w) {
    return static_cast<uint8_t>(w & 0xFF);
}
inline uint8_t HiByte(uint16_t w) {
    return static_cast<uint8_t>(w >> 8);
}
inline int16_t AsSigned(uint16_t w) {
    return static_cast<int16_t>(w);
}
