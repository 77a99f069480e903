#pragma once
// What the controller is asked to do, rather than told a setting: the newer
// dialect's action codes (sent to the command word by SendActionCommand) and
// the older dialect's fixed requests.
#include <array>
#include <cstdint>

#include "link/bytesink.h"
#include "link/frames.h"

// Action codes of the newer dialect.
constexpr uint8_t ACTION_CANCEL_FOLLOW = 1;
constexpr uint8_t ACTION_AUTOLEARN = 2;
constexpr uint8_t ACTION_CANCEL_LEARN = 3;
constexpr uint8_t ACTION_SAVE = 4;
constexpr uint8_t ACTION_RESTORE = 8;

// The reset request differs by the controller's version character.
uint8_t ResetActionCode(char version);

// An older-dialect request whose code and data never change; the complement
// and the two check bytes follow from them (see BuildShortFrame).
struct FixedShortFrame {
    uint8_t code;
    uint8_t d1, d2, d3;
};

constexpr FixedShortFrame kLegacyAutoLearn{0x04, 0x6F, 0xAA, 0x55};
constexpr FixedShortFrame kLegacyCancelLearn{0x04, 0x6F, 0xBB, 0x55};
constexpr FixedShortFrame kLegacyCancelFollow{0x04, 0x02, 0x55, 0x55};
constexpr FixedShortFrame kLegacyReset{0x04, 0x01, 0x55, 0x55};
constexpr FixedShortFrame kLegacySave{0x05, 0x01, 0x5F, 0x5F};
// Both dialects' controllers take the angle test in this form.
constexpr FixedShortFrame kAngleTest{0x0F, 0x06, 0x55, 0x55};

// Builds the frame in buffer and hands it to the line. Returns false when
// there is no line or it refused the block.
bool SendFixedFrame(const FixedShortFrame& frame, std::array<uint8_t, kShortFrameSize>& buffer,
                    IByteSink* line);
