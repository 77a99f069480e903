// The older dialect's typed frames: each type's layout rows (legacylayout_table.cpp)
// go through one routine, then the type's own rule, if it has one, decodes the rest.
#include <array>
#include <vector>

#include "link/alarmtext.h"
#include "link/ctrlstate.h"
#include "link/legacylayout.h"
#include "link/livedecode.h"
#include "link/liverules.h"
#include "link/livetext.h"
#include "link/para.h"
#include "link/paracatalogue.h"
#include "link/statetargets.h"

namespace {

// Frame bytes as the layouts name them: b[2]..b[13].
struct Bytes {
    const uint8_t* b;
    int operator[](int n) const { return b[n]; }
    // High byte first.
    int U16(int n) const { return (b[n] << 8) | b[n + 1]; }
    int S16(int n) const { return static_cast<int16_t>(static_cast<uint16_t>(U16(n))); }
    int S8(int n) const { return static_cast<int8_t>(b[n]); }
};

int& Prod(int k) {
    g_ParaCtrl.MarkProdDataReported(k);  // the caller stores the reported value
    return g_ParaCtrl.m_anProdData[k];
}

bool VersionBelow(const CControllerState& state, char version) {
    return static_cast<uint8_t>(state.m_byCtrlVersion) < static_cast<uint8_t>(version);
}

void DecodeOldListAlarms(CControllerState& state, Bytes f) {
    OldListAlarmInput in;
    in.b8 = static_cast<uint8_t>(f[8]);
    in.b9 = static_cast<uint8_t>(f[9]);
    in.zeroPhaseA = state.m_nZeroPhaseA;
    in.zeroPhaseC = state.m_nZeroPhaseC;
    in.zeroLine = state.m_nZeroLine;
    const OldListAlarm alarm = BuildOldListAlarm(in);
    if (alarm.quiet) {
        RecordSample(state, kChBrake, 0);
        if (CountQuietFrame(state, kLegacyQuietFramesForOk)) {
            state.m_strStatus = kStatusWorking;
            state.m_bFault = 0;
        }
    } else {
        state.m_strStatus = alarm.text;
        RecordSample(state, kChBrake, 1);
        state.m_bFault = in.b8 == 4 ? 0 : 1;  // braking alone is no fault
        state.m_byQuietCount = 0;
    }
    state.m_nParkState = (in.b9 >> 5) & 1;
    AmendOldListStatus(state.m_strStatus, in.b9);
}

void DecodeBitListAlarms(CControllerState& state, Bytes f, bool passwordEntered) {
    const int b8 = f[8], b9 = f[9];
    if (b8 != 0 || (b9 & 0x7F) != 0) {
        const uint16_t bits = static_cast<uint16_t>(b8 | (b9 << 8));
        const AlarmBitsText alarm = BuildAlarmBitsText(bits, AlarmList::LegacyV5, state.m_anStatus);
        state.m_strStatus = alarm.text;
        RecordSample(state, kChBrake, alarm.number);
        state.m_bFault = 1;
        state.m_byQuietCount = 0;
    } else if (VersionBelow(state, '8') || passwordEntered) {
        RecordSample(state, kChBrake, b9 != 0 ? 16 : 0);
        if (CountQuietFrame(state, kLegacyQuietFramesForOk)) {
            state.m_strStatus = kStatusSystemOk;
            state.m_bFault = 0;
        }
    } else {
        state.m_bFault = 1;
        state.m_strStatus = kStatusPasswordWrong;
    }
    state.m_nParkState = (b9 >> 7) & 1;
}

void DecodeLiveStatusFrame(CControllerState& state, Bytes f) {
    BeginLiveStatusFrame(state);
    const int b4 = f[4];
    const int dirNibble = b4 >> 4;
    LiveStatus live;
    live.gear = b4 & 3;
    live.speedLevel = LegacySpeedLevel(static_cast<uint8_t>(b4));
    live.turnSense = dirNibble == 0 ? 0 : (dirNibble == 1 ? 1 : 2);
    live.hallCode = f[3] & 0x7F;
    live.angleRaw = f[2];
    live.speed = f.S16(6);
    live.iqOutRaw = f.S16(10);
    live.idOutRaw = f.S16(12);
    ApplyLiveStatus(state, live);

    const int limitAngleMode = (f[3] >> 7) & 1;
    if (limitAngleMode != state.m_bLimitAngleMode)
        state.m_bRelabelLimits = 1;
    state.m_bLimitAngleMode = limitAngleMode;

    const bool passwordEntered = (f[5] & 0x0C) != 0;
    static const int accessSlot = ReportSlot("m_nAccessState", -1);
    state.m_nAccessState = passwordEntered ? ACCESS_SAVE_PERMITTED : ACCESS_SAVE_FORBIDDEN;
    state.NoteReported(accessSlot, state.m_nAccessState);

    if (VersionBelow(state, '5'))
        DecodeOldListAlarms(state, f);
    else
        DecodeBitListAlarms(state, f, passwordEntered);

    RecordSample(state, kChMtpa, TruncScaled(f.S16(10) * 0.153, 10));
    state.m_nLastFrameKind = kFrameKindLegacyLive;
}

void DecodeElectricalFrame(CControllerState& state, Bytes f) {
    ElectricalValues values;
    values.voltageRaw = f.U16(2);
    values.lineCurrentRaw = f.S16(4);
    values.iqInRaw = f.S16(8);
    values.idInRaw = f.S16(10);
    values.throttle = f.U16(12);
    ApplyElectrical(state, values);
    ApplyModulation(state, f[6]);
    ApplyWorkStat(state, (f[7] & 0x0F) == 1);
    state.m_bHighSpeed = (f[7] >> 7) & 1;
}

void DecodePhaseFrame(CControllerState& state, Bytes f) {
    PhaseValues values;
    values.sample1 = (f.S8(5) * 256 + f[6]) * 16;
    values.sample2 = f.S16(7);
    for (int i = 0; i < 3; ++i) {
        values.phaseA[i] = static_cast<uint8_t>(f[2 + i]);
        values.phaseC[i] = static_cast<uint8_t>(f[9 + i]);
    }
    values.isRaw = f.S16(12);
    ApplyPhase(state, values);
}

void DecodeScopeFrame(CControllerState& state, Bytes f) {
    int16_t samples[kScopeChannels];
    for (int k = 0; k < kScopeChannels; ++k) samples[k] = static_cast<int16_t>(f.S16(2 + 2 * k));
    StoreScopeSamples(state, samples, kLegacyScopeSamples);
}

// Type 10: model letters of b5, as the newer dialect's word 110, except
// that the middle codes take their second letter from the controller code.
void DecodeModelLetters(CControllerState& state, Bytes f) {
    const int c = f[5];
    ParaModelLetters letters = ModelLettersOf(static_cast<uint8_t>(c), 0);
    if (c >= 20 && c <= 57)
        letters.second = state.m_nCode != 0 ? static_cast<char>(state.m_nCode) : '_';
    else if (c >= 58 && c <= 90)
        letters.second = '_';
    state.m_byModelCodeChars[0] = letters.first;
    state.m_byModelCodeChars[1] = letters.second;
}

// Type 4: the controller temperature is negative only above 200 (201 reads
// -55), not from the sign bit; this dialect reports no zero line.
void DecodeControllerTemperature(CControllerState& state, Bytes f) {
    state.m_nControllerTemp = f[4] > 200 ? f[4] - 256 : f[4];
    state.m_strFocTemp = FormatInt(state.m_nControllerTemp, kDegreeCelsius);
    state.m_strZeroLine = "0";
}

// Type 9: the one-time text changed unit and scale with version '5'.
void DecodeOneTime(CControllerState& state, Bytes f) {
    state.m_strOneTime = VersionBelow(state, '5') ? FormatFixed(f[2] / 10.0, 1, "V")
                                                  : FormatFixed(f[2] / 10.0 * 5 / 2, 2, "us");
}

// Type 13: the throttle voltage's reference depends on the controller code.
void DecodeThrottleVoltage(CControllerState& state, Bytes f) {
    // Held in single precision and cut to hundredths, as the controller's
    // own display does: 2048 counts read 3.29 V.
    const float volts = static_cast<uint8_t>(state.m_byCtrlCode) < '5'
                            ? static_cast<float>(f.U16(4) * 3.3 / 2048)
                            : static_cast<float>(f.U16(4) * 3.3 * 1.5 / 4096);
    state.m_fThrottleVoltage =
        static_cast<float>(static_cast<int>(static_cast<double>(volts) * 100) / 100.0);
}

// Type 14 sets the recorder's time base.
void MarkTimeBaseFrame(CControllerState& state, Bytes) {
    state.m_nLastFrameKind = kFrameKindLegacyType14;
}

// Type 15: what follows from the status words its rows have just stored.
// These are settings the controller reports, as its layout rows' are.
void DecodeStatusWords(CControllerState& state, Bytes) {
    static const int exchangeSlot = ReportSlot("m_nEditexchangephaseline", -1);
    static const int gearSlot = ReportSlot("m_nGear1", -1);
    static const int alarmSlot = ReportSlot("m_byCombothrottlealarm", -1);
    state.m_nEditexchangephaseline = (state.m_anStatus[3] >> 7) & 1;
    state.NoteReported(exchangeSlot, state.m_nEditexchangephaseline);
    state.m_nStatusGear = (state.m_anStatus[4] >> 8) & 3;
    static constexpr int kGearOfStatus[4] = {0, 2, 1, 1};
    state.m_nGear1 = Prod(58) = kGearOfStatus[state.m_nStatusGear];
    state.NoteReported(gearSlot, state.m_nGear1);
    if (state.m_nStatusGear == 3) {
        state.m_byCombothrottlealarm = (state.m_anStatus[6] & 1) ? 6 : 4;
        state.NoteReported(alarmSlot, state.m_byCombothrottlealarm);
    }
}

void DecodeProductNumberHead(CControllerState& state, Bytes f) {
    SetProductNumberChars(state, 0, f.b + 2, 8);
}

void DecodeProductNumberTail(CControllerState& state, Bytes f) {
    SetProductNumberChars(state, 8, f.b + 2, 12);
}

// What a frame type does beyond its layout rows; it runs after the rows.
using FrameRule = void (*)(CControllerState& state, Bytes f);
struct TypeRule {
    int type;
    FrameRule decode;
};
constexpr TypeRule kTypeRules[] = {
    {0, DecodeLiveStatusFrame},       {1, DecodeElectricalFrame},    {2, DecodePhaseFrame},
    {4, DecodeControllerTemperature}, {5, DecodeScopeFrame},         {9, DecodeOneTime},
    {10, DecodeModelLetters},         {13, DecodeThrottleVoltage},   {14, MarkTimeBaseFrame},
    {15, DecodeStatusWords},          {19, DecodeProductNumberHead}, {20, DecodeProductNumberTail},
};

// One value of a layout row, resolved to where it goes.
struct BoundValue {
    const LegacyField* row;
    int k;  // which of the row's consecutive values
    FieldSink sink;
};

// Layout rows and rules by frame type, resolved once.
struct TypeIndex {
    std::array<std::vector<BoundValue>, kLegacyFrameTypes> values;
    std::array<FrameRule, kLegacyFrameTypes> rules{};
    std::vector<std::string> unresolved;

    TypeIndex() {
        for (const LegacyField& row : LegacyFrameLayout()) {
            if (row.type >= kLegacyFrameTypes)
                continue;
            for (int k = 0; k < row.count; ++k) {
                const int index = row.targetIndex < 0 ? -1 : row.targetIndex + k;
                const int prod = row.prodIndex < 0 ? -1 : row.prodIndex + k;
                values[row.type].push_back(
                    {&row, k,
                     BindFieldSink(row.target, index, row.text, row.textFormat, prod, row.prodRule,
                                   unresolved)});
            }
        }
        for (const TypeRule& r : kTypeRules) rules[r.type] = r.decode;
    }
};

const TypeIndex& Index() {
    static const TypeIndex index;
    return index;
}

}  // namespace

void CControllerState::DecodeLegacyFrame(int type) {
    if (type < 0 || type >= kLegacyFrameTypes)
        return;
    const TypeIndex& index = Index();
    for (const BoundValue& v : index.values[type]) {
        const int field = v.row->Extract(m_abyRxBuf.data(), v.k);
        const double value = v.row->Scale(field);
        WriteDecodedField(*this, v.sink, field, value, value);
    }
    if (index.rules[type])
        index.rules[type](*this, Bytes{m_abyRxBuf.data()});
}

std::vector<std::string> UnresolvedLegacyFieldTargets() {
    return Index().unresolved;
}
