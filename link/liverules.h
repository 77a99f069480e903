#pragma once
// Rules of the live values that both dialects share, over plain values.
#include <cstdint>
#include <string>
#include <string_view>

#include "link/ctrlstate.h"

// Recorder channels, in the order the recorder screen numbers them.
enum RecorderChannel : int {
    kChSpeed = 0,
    kChAcc = 1,  // not written by the receiver
    kChPower = 2,
    kChTorque = 3,  // not written by the receiver
    kChLineCurr = 4,
    kChPhaseCurr = 5,
    kChThrottle = 6,
    kChGear = 7,
    kChBrake = 8,
    kChDirection = 9,
    kChLineVol = 10,
    kChWorkStat = 11,
    kChMtpa = 12,
    kChWeak = 13,
    kChVd = 14,
    kChVq = 15,
    kChId = 16,
    kChIq = 17,
    kChIdOut = 18,
    kChIqOut = 19,
    kChIs = 20,
    kChMod = 21,
    kChReg = 22,  // not written by the receiver
    kChHall = 23,
};
// What each dialect fills of the scope buffer.
constexpr int kCrcScopeSamples = 2048;
constexpr int kLegacyScopeSamples = 512;

// The frame kind last seen decides the recorder's time base.
enum FrameKind : int {
    kFrameKindNone = 0,
    kFrameKindLegacyLive = 1,
    kFrameKindPhase = 2,
    kFrameKindLegacyType14 = 3
};
int CurveTimeBaseFor(int lastFrameKind);

// One step of the recorder position: it stops at the last sample and keeps
// overwriting it. A position left out of range by anyone restarts at 0.
int NextHistPos(int pos);
inline bool HistPosValid(int pos) {
    return pos >= 0 && pos < kHistoryLength;
}

// Next scope write position after writing at pos, for a capture of the given size.
// Any position at or past the end (a longer capture of the other dialect may
// have left it there) wraps to 0.
int NextScopePos(int pos, int captureSamples);
inline bool ScopePosValid(int pos) {
    return pos >= 0 && pos < kScopeLength;
}

std::string_view GearText(int gear);
// Hall code 0..7; the older dialect also reports codes above 7 as "error".
std::string_view HallText(int code);

struct Rotation {
    int runDir;             // 1 forward, -1 reverse, 0 stopped
    std::string_view text;  // "Stop", "Forward", "Reverse"
};
// t: 0 not turning, 1 turning in the first sense, 2 in the second.
Rotation RotationFor(int t, int gear);

// The older dialect's speed level bits arrive inverted in their high bit.
inline int LegacySpeedLevel(uint8_t b4) {
    return ((b4 >> 2) & 3) ^ 2;
}

// RMS phase current in A from the squared value the controller sends as
// three bytes, most significant first.
double PhaseRmsCurrent(uint8_t msb, uint8_t mid, uint8_t lsb);

// Scaled recorder samples are computed in floating point and cut toward zero.
int TruncScaled(double value, double factor);

// The newer dialect's scope sample 3 carries a voltage reading in its low 14
// bits when its two top bits are 01; it is converted with the rated voltage
// (word 23) and word 1, in 32-bit arithmetic on 16-bit intermediates.
int16_t ConvertScopeSample3(int16_t s3, uint16_t ratedVoltageWord, uint16_t word1);
