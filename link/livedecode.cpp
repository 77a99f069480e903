/*
 * Turns raw frame readings into the texts, numeric fields and recorder samples of
 * CControllerState, through which these functions share their data. BeginLiveStatusFrame has to
 * run before ApplyLiveStatus, because it moves the position at which RecordSample then writes.
 * ApplyPhase leaves behind the frame kind from which the next BeginLiveStatusFrame takes its time
 * base. Scope samples advance a position of their own, independent of the recorder's.
 */
#include "link/livedecode.h"

#include "link/ctrlstate.h"
#include "link/linkframe.h"
#include "link/liverules.h"
#include "link/livetext.h"
#include "link/statetargets.h"

void RecordSample(CControllerState& state, int channel, int value) {
    state.PutHistorySample(channel, value);
}

void BeginLiveStatusFrame(CControllerState& state) {
    state.m_nCurveTimeBase = CurveTimeBaseFor(state.m_nLastFrameKind);
    state.m_nHistPos = NextHistPos(state.m_nHistPos);
}

void ApplyLiveStatus(CControllerState& state, const LiveStatus& live) {
    state.m_nGear = live.gear;
    state.m_strGear = GearText(live.gear);
    state.m_nSpeedLevel = live.speedLevel;
    // Comes before the first RecordSample so that the samples of a neutral frame land at 0. The
    // next BeginLiveStatusFrame steps to 1, which is where the first frame in gear records.
    if (live.gear == 0)
        state.m_nHistPos = 0;  // the recorder runs only while a gear is engaged
    RecordSample(state, kChGear, live.gear);

    const double angle = live.angleRaw * 0.4;
    state.m_strMtpaAngle = FormatFixed(angle, 1, kDegreeSign, kAngleSign);
    RecordSample(state, kChWeak, TruncScaled(angle, 10));

    state.m_strHall = HallText(live.hallCode);
    RecordSample(state, kChHall, live.hallCode);

    const Rotation rotation = RotationFor(live.turnSense, live.gear);
    state.m_nRunDir = rotation.runDir;
    state.m_strRotation = rotation.text;
    RecordSample(state, kChDirection, rotation.runDir);

    // The speed the reset and save guards judge by is the controller's own,
    // whatever an opened file shows meanwhile.
    static const int speedSlot = ReportSlot("m_nSpeed", -1);
    state.m_nSpeed = live.speed;
    state.NoteReported(speedSlot, live.speed);
    state.m_link.m_nLiveSpeed = live.speed;
    RecordSample(state, kChSpeed, live.speed);

    // The texts carry amperes, the recorder the raw sixteenths: 40 shows as 2.5A and is recorded
    // as 40.
    state.m_strIqOut = FormatFixed(live.iqOutRaw / 16.0, 1, "A");
    state.m_strIdOut = FormatFixed(live.idOutRaw / 16.0, 1, "A");
    RecordSample(state, kChIqOut, live.iqOutRaw);
    RecordSample(state, kChIdOut, live.idOutRaw);
}

void ApplyWorkStat(CControllerState& state, bool fieldWeakening) {
    state.m_strWorkStat = fieldWeakening ? "WEAK" : "MTPA";
    RecordSample(state, kChWorkStat, fieldWeakening ? 1 : 0);
}

void ApplyModulation(CControllerState& state, int modRaw) {
    const double ratio = modRaw / 128.0;
    // The text rounds while the recorder sample is cut, so the two can differ: raw 1 is 0.0078125,
    // shown as 0.01 but recorded as 0. Raw 96 gives 0.75 and 75.
    state.m_strModRatio = FormatFixed(ratio, 2);
    RecordSample(state, kChMod, TruncScaled(ratio, 100));
}

void ApplyElectrical(CControllerState& state, const ElectricalValues& values) {
    state.m_fVoltage = static_cast<float>(values.voltageRaw / 10.0);
    state.m_strVoltage = FormatFixed(state.m_fVoltage, 1, "V");
    // The raw reading is the voltage in tenths exactly; scaling the float back
    // up would cut 48.3 V to 482.
    RecordSample(state, kChLineVol, values.voltageRaw);

    state.m_fLineCurrent = static_cast<float>(values.lineCurrentRaw / 4.0);
    state.m_strCurrent = FormatFixed(state.m_fLineCurrent, 1, "A");
    RecordSample(state, kChLineCurr, values.lineCurrentRaw);

    // Relies on m_fVoltage set above. Quarter amperes times volts over 4 gives watts: raw 10 (2.5
    // A) at 48 V is 120, and a negative current gives negative power.
    state.m_fPower = values.lineCurrentRaw * state.m_fVoltage / 4;
    RecordSample(state, kChPower, TruncScaled(state.m_fPower, 1));

    state.m_strIqIn = FormatFixed(values.iqInRaw / 16.0, 1, "A");
    state.m_strIdIn = FormatFixed(values.idInRaw / 16.0, 1, "A");
    RecordSample(state, kChIq, values.iqInRaw);
    RecordSample(state, kChId, values.idInRaw);

    state.m_nThrottle = values.throttle;
    RecordSample(state, kChThrottle, values.throttle);
}

void ApplyPhase(CControllerState& state, const PhaseValues& values) {
    RecordSample(state, kChVd, values.sample1);
    RecordSample(state, kChVq, values.sample2);

    const double a = PhaseRmsCurrent(values.phaseA[0], values.phaseA[1], values.phaseA[2]);
    state.m_dPhaseACurrentNeedle = a;
    state.m_dPhaseACurrentText = a;
    state.m_strPhaseA = FormatFixed(a, 1, "A");

    const double c = PhaseRmsCurrent(values.phaseC[0], values.phaseC[1], values.phaseC[2]);
    state.m_dPhaseCCurrentNeedle = c;
    state.m_dPhaseCCurrentText = c;
    state.m_strPhaseC = FormatFixed(c, 1, "A");
    // Only phase C goes to the phase-current channel, in tenths of an ampere; phase A feeds just
    // its needle and texts.
    RecordSample(state, kChPhaseCurr, TruncScaled(c, 10));

    state.m_dIsCommand = values.isRaw / 16.0;
    RecordSample(state, kChIs, values.isRaw);

    state.m_nLastFrameKind = kFrameKindPhase;
}

void StoreScopeSamples(CControllerState& state, const int16_t (&samples)[6], int captureSamples) {
    int pos = state.m_nScopePos;
    // Checks against the whole buffer, not captureSamples: position 600 in a 512-sample capture is
    // still written once, then NextScopePos wraps it to 0.
    if (!ScopePosValid(pos))
        pos = 0;
    for (int ch = 0; ch < kScopeChannels; ++ch) state.m_asScope[ch][pos] = samples[ch];
    state.m_nScopePos = NextScopePos(pos, captureSamples);
}

void SetProductNumberChars(CControllerState& state, int first, const uint8_t* bytes, int count) {
    constexpr size_t kLength = 20;
    std::string& number = state.m_strProductNumber;
    // The number may arrive in pieces, so characters already stored survive and places not yet
    // received show as '?'.
    if (number.size() != kLength)
        number.resize(kLength, '?');
    for (int i = 0; i < count && first + i < static_cast<int>(kLength); ++i) {
        const uint8_t b = bytes[i];
        number[first + i] = (b < 32 || b > 126) ? '?' : static_cast<char>(b);
    }
    state.m_strProductNumberShown = number;
}

bool CountQuietFrame(CControllerState& state, int n) {
    state.m_byQuietCount = static_cast<uint8_t>(state.m_byQuietCount + 1);
    // Equality makes this true on one call rather than on every later quiet frame. The count is a
    // single byte and goes from 255 back to 0.
    return state.m_byQuietCount == n;
}
