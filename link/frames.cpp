/*
 * Fills the short command frame and picks the length code of the long one.
 */
#include "link/frames.h"

void BuildShortFrame(uint8_t* frame, uint8_t code, uint8_t d1, uint8_t d2, uint8_t d3) {
    frame[0] = kFrameStart;
    frame[1] = code;
    frame[2] = static_cast<uint8_t>(0xFF - code);
    frame[3] = d1;
    frame[4] = d2;
    frame[5] = d3;
    uint8_t sum = 0;
    // code and its complement add up to 0xFF, so the sum is 0xA9 + d1 + d2 + d3, cut to 8 bits.
    for (int i = 0; i < 6; ++i) sum = static_cast<uint8_t>(sum + frame[i]);
    frame[6] = sum;
    frame[7] = static_cast<uint8_t>(~sum);
}

uint8_t LongFrameLengthCode(size_t payloadLength) {
    // The block transfers have codes of their own; they win over the formula.
    switch (payloadLength) {
        case 384:
            return 0xFF;
        case 312:
            return 0xFE;
        case 30:
        case 102:
            return 0xFD;
        default:
            // Wraps above 59: a payload of 60 gives 0.
            return static_cast<uint8_t>((payloadLength + 196) & 0xFF);
    }
}
