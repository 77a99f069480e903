#pragma once
// Live values as both dialects report them. Each dialect's decoder reads its
// own frame layout into these plain records; one piece of code turns them
// into the state's fields, texts and recorder samples, so the same controller
// state shows the same way whichever dialect carried it.
#include <cstdint>

class CControllerState;

struct LiveStatus {
    int gear = 0;        // 0..3
    int speedLevel = 0;  // 0..3
    int turnSense = 0;   // 0 not turning, 1 first sense, 2 second sense
    int hallCode = 0;
    int angleRaw = 0;  // advance angle in 0.4 degree
    int speed = 0;     // rpm
    int idOutRaw = 0;  // output currents in 1/16 A
    int iqOutRaw = 0;
};

struct ElectricalValues {
    int voltageRaw = 0;      // 0.1 V
    int lineCurrentRaw = 0;  // 0.25 A, signed
    int idInRaw = 0;         // 1/16 A
    int iqInRaw = 0;
    int throttle = 0;
};

struct PhaseValues {
    int sample1 = 0;
    int sample2 = 0;
    uint8_t phaseA[3] = {};  // squared current, most significant byte first
    uint8_t phaseC[3] = {};
    int isRaw = 0;  // commanded stator current in 1/16 A
};

// Start of a live-status frame: time base from the last frame kind, then one
// step of the recorder position.
void BeginLiveStatusFrame(CControllerState& state);
// Gear (restarting the recorder in neutral), rotation, Hall code, advance
// angle, speed and output currents.
void ApplyLiveStatus(CControllerState& state, const LiveStatus& live);
void ApplyWorkStat(CControllerState& state, bool fieldWeakening);
void ApplyModulation(CControllerState& state, int modRaw);  // 1/128
void ApplyElectrical(CControllerState& state, const ElectricalValues& values);
void ApplyPhase(CControllerState& state, const PhaseValues& values);

// One recorder sample at the common write position; a position outside the
// recorder writes nothing.
void RecordSample(CControllerState& state, int channel, int value);

// Stores one scope sample per channel at m_nScopePos and advances it within a
// capture of captureSamples.
void StoreScopeSamples(CControllerState& state, const int16_t (&samples)[6], int captureSamples);

// Writes product-number characters first..first+count-1 (bytes outside the
// printable range show as '?') and updates the shown copy.
void SetProductNumberChars(CControllerState& state, int first, const uint8_t* bytes, int count);

// Counts one quiet frame; returns true when the count has just reached n.
bool CountQuietFrame(CControllerState& state, int n);
