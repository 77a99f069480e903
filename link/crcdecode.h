#pragma once
// Pieces of the newer dialect's decoding that work on any word image: the
// receiver runs them on the live image, the display of an opened parameter
// file on the file's words.
#include <array>
#include <cstdint>

#include "link/livedecode.h"
#include "link/liveimage.h"

class CControllerState;

using LiveWords = std::array<uint16_t, kLiveImageWords>;

// Gear, speed level, turning sense, Hall code, advance angle, speed and
// output currents from words 226..231.
LiveStatus CrcLiveStatus(const LiveWords& words);
// Words 232..237: voltage, line current, input currents, throttle.
void DecodeCrcElectrical(CControllerState& state, const LiveWords& words);
// Words 238..243: the phase samples and currents and the commanded current.
void DecodeCrcPhase(CControllerState& state, const LiveWords& words);
// The model variant from the family code (low byte of word 101) and bits
// 8..11 of word 190.
int CrcModelNumber(int family, int nibble190);
