/*
 * Recomputes the check over the first 14 bytes and compares it with the last two, whose order
 * differs by dialect.
 */
#include "link/ctrlframe.h"

#include "link/framecrc.h"

bool IsValidLegacyFrame(const uint8_t* frame) {
    const uint16_t sum = CalcFrameSum(frame, kCtrlFrameChecked);
    return frame[14] == (sum >> 8) && frame[15] == (sum & 0xFF);
}

bool IsValidCrcFrame(const uint8_t* frame) {
    const uint16_t crc = CalcFrameCrc(frame, kCtrlFrameChecked);
    return frame[14] == (crc & 0xFF) && frame[15] == (crc >> 8);
}
