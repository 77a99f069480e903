#pragma once
// Layouts of the two command frames the PC sends.
#include <cstddef>
#include <cstdint>

constexpr size_t kShortFrameSize = 8;
constexpr size_t kLongFrameBufferSize = 392;
constexpr size_t kLongFrameHeaderSize = 4;  // 0xAA, length code, address twice
constexpr size_t kLongFrameMaxPayload = 384;
constexpr uint8_t kFrameStart = 0xAA;

// Parameter word addresses with a fixed use on the line.
constexpr int PW_PASSWORD = 1;
constexpr int PW_DATE_TIME = 34;
constexpr int PW_COMMAND = 160;

// Fills an older-dialect frame: AA code ~code d1 d2 d3 sum ~sum.
void BuildShortFrame(uint8_t* frame, uint8_t code, uint8_t d1, uint8_t d2, uint8_t d3);

// The newer dialect's length code for a payload of n bytes.
uint8_t LongFrameLengthCode(size_t payloadLength);
