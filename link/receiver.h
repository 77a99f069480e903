#pragma once
// States of the controller receiver (the main frame's m_nRxState). Anything
// that wants the receiver to drop what it was assembling and wait for a new
// frame or line sets RX_STATE_IDLE.
#include <cstddef>

constexpr int RX_STATE_IDLE = 0;         // waiting for 0xAA or a row digit
constexpr int RX_STATE_IDENTIFIER = 1;   // next byte is the frame identifier
constexpr int RX_STATE_FRAME_FIRST = 2;  // 2..15: index of the next frame byte
constexpr int RX_STATE_FRAME_LAST = 15;
constexpr int RX_STATE_SCAN_LINE = 600;  // collecting a Bluetooth scan line

// COM numbers the receiver accepts bytes from.
constexpr long kRxFirstPort = 1;
constexpr long kRxLastPort = 64;

// Bluetooth scan line: "d:" + 12 address bytes + ':' + name, ended by a
// signal byte of 129 or more. Bytes below that are text.
constexpr int kScanSignalMin = 129;
constexpr int kScanAddressColonPos = 14;
constexpr int kScanSignalFirstPos = 22;
// The signal byte is replaced by " -" and three digits plus a terminator, so
// it must stand where those six bytes still fit the receive buffer.
constexpr int kScanSuffixSize = 6;
