#include "link/livedecode.h"

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/liverules.h"
#include "link/livetext.h"

void RecordSample(CKestroView& view, int channel, int value) {
    view.PutHistorySample(channel, value);
}

void BeginLiveStatusFrame(CKestroView& view) {
    view.m_nCurveTimeBase = CurveTimeBaseFor(view.m_nLastFrameKind);
    view.m_nHistPos = NextHistPos(view.m_nHistPos);
}

void ApplyLiveStatus(CKestroView& view, const LiveStatus& live) {
    view.m_nGear = live.gear;
    view.m_strGear = GearText(live.gear);
    view.m_nSpeedLevel = live.speedLevel;
    if (live.gear == 0)
        view.m_nHistPos = 0;  // the recorder runs only while a gear is engaged
    RecordSample(view, kChGear, live.gear);

    const double angle = live.angleRaw * 0.4;
    view.m_strMtpaAngle = FormatFixed(angle, 1, kDegreeSign, kAngleSign);
    RecordSample(view, kChWeak, TruncScaled(angle, 10));

    view.m_strHall = HallText(live.hallCode);
    RecordSample(view, kChHall, live.hallCode);

    const Rotation rotation = RotationFor(live.turnSense, live.gear);
    view.m_nRunDir = rotation.runDir;
    view.m_strRotation = rotation.text;
    RecordSample(view, kChDirection, rotation.runDir);

    view.m_nSpeed = live.speed;
    view.m_frame.m_nLiveSpeed = live.speed;
    RecordSample(view, kChSpeed, live.speed);

    view.m_strIqOut = FormatFixed(live.iqOutRaw / 16.0, 1, "A");
    view.m_strIdOut = FormatFixed(live.idOutRaw / 16.0, 1, "A");
    RecordSample(view, kChIqOut, live.iqOutRaw);
    RecordSample(view, kChIdOut, live.idOutRaw);
}

void ApplyWorkStat(CKestroView& view, bool fieldWeakening) {
    view.m_strWorkStat = fieldWeakening ? "WEAK" : "MTPA";
    RecordSample(view, kChWorkStat, fieldWeakening ? 1 : 0);
}

void ApplyModulation(CKestroView& view, int modRaw) {
    const double ratio = modRaw / 128.0;
    view.m_strModRatio = FormatFixed(ratio, 2);
    RecordSample(view, kChMod, TruncScaled(ratio, 100));
}

void ApplyElectrical(CKestroView& view, const ElectricalValues& values) {
    view.m_fVoltage = static_cast<float>(values.voltageRaw / 10.0);
    view.m_strVoltage = FormatFixed(view.m_fVoltage, 1, "V");
    // The raw reading is the voltage in tenths exactly; scaling the float back
    // up would cut 48.3 V to 482.
    RecordSample(view, kChLineVol, values.voltageRaw);

    view.m_fLineCurrent = static_cast<float>(values.lineCurrentRaw / 4.0);
    view.m_strCurrent = FormatFixed(view.m_fLineCurrent, 1, "A");
    RecordSample(view, kChLineCurr, values.lineCurrentRaw);

    view.m_fPower = values.lineCurrentRaw * view.m_fVoltage / 4;
    RecordSample(view, kChPower, TruncScaled(view.m_fPower, 1));

    view.m_strIqIn = FormatFixed(values.iqInRaw / 16.0, 1, "A");
    view.m_strIdIn = FormatFixed(values.idInRaw / 16.0, 1, "A");
    RecordSample(view, kChIq, values.iqInRaw);
    RecordSample(view, kChId, values.idInRaw);

    view.m_nThrottle = values.throttle;
    RecordSample(view, kChThrottle, values.throttle);
}

void ApplyPhase(CKestroView& view, const PhaseValues& values) {
    RecordSample(view, kChVd, values.sample1);
    RecordSample(view, kChVq, values.sample2);

    const double a = PhaseRmsCurrent(values.phaseA[0], values.phaseA[1], values.phaseA[2]);
    view.m_dPhaseACurrentNeedle = a;
    view.m_dPhaseACurrentText = a;
    view.m_strPhaseA = FormatFixed(a, 1, "A");

    const double c = PhaseRmsCurrent(values.phaseC[0], values.phaseC[1], values.phaseC[2]);
    view.m_dPhaseCCurrentNeedle = c;
    view.m_dPhaseCCurrentText = c;
    view.m_strPhaseC = FormatFixed(c, 1, "A");
    RecordSample(view, kChPhaseCurr, TruncScaled(c, 10));

    view.m_dIsCommand = values.isRaw / 16.0;
    RecordSample(view, kChIs, values.isRaw);

    view.m_nLastFrameKind = kFrameKindPhase;
}

void StoreScopeSamples(CKestroView& view, const int16_t (&samples)[6], int captureSamples) {
    int pos = view.m_nScopePos;
    if (!ScopePosValid(pos))
        pos = 0;
    for (int ch = 0; ch < kScopeChannels; ++ch) view.m_asScope[ch][pos] = samples[ch];
    view.m_nScopePos = NextScopePos(pos, captureSamples);
}

void SetProductNumberChars(CKestroView& view, int first, const uint8_t* bytes, int count) {
    constexpr size_t kLength = 20;
    std::string& number = view.m_strProductNumber;
    if (number.size() != kLength)
        number.resize(kLength, '?');
    for (int i = 0; i < count && first + i < static_cast<int>(kLength); ++i) {
        const uint8_t b = bytes[i];
        number[first + i] = (b < 32 || b > 126) ? '?' : static_cast<char>(b);
    }
    view.m_strProductNumberShown = number;
}

bool CountQuietFrame(CKestroView& view, int n) {
    view.m_byQuietCount = static_cast<uint8_t>(view.m_byQuietCount + 1);
    return view.m_byQuietCount == n;
}
