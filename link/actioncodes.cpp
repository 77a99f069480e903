/*
 * Maps a version character to its reset code, and builds fixed request frames before handing them
 * to the line, if there is one.
 */
#include "link/actioncodes.h"

uint8_t ResetActionCode(char version) {
    if (version == 'I')
        return 15;
    if (version == 'M')
        return 16;
    return 5;
}

bool SendFixedFrame(const FixedShortFrame& frame, std::array<uint8_t, kShortFrameSize>& buffer,
                    IByteSink* line) {
    BuildShortFrame(buffer.data(), frame.code, frame.d1, frame.d2, frame.d3);
    return line && line->SendBlock(buffer.data(), buffer.size());
}
