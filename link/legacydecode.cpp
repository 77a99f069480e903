#include <cmath>

#include "link/ctrlstate.h"
#include "link/linkframe.h"
#include "link/alarmtext.h"
#include "link/livedecode.h"
#include "link/liverules.h"
#include "link/livetext.h"
#include "link/para.h"
#include "link/paracatalogue.h"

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
    state.m_nAccessState = passwordEntered ? 2 : 0;

    if (VersionBelow(state, '5'))
        DecodeOldListAlarms(state, f);
    else
        DecodeBitListAlarms(state, f, passwordEntered);

    RecordSample(state, kChMtpa, TruncScaled(f.S16(10) * 0.153, 10));
    state.m_nGear2 = Prod(11) = f[5] & 3;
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

// Limit points (positive) or negative-current points (signed) pos..pos+n-1
// from consecutive frame bytes; limit points also go to the working values.
void DecodePoints(CControllerState& state, Bytes f, int firstByte, int firstPoint, int count,
                  bool negativeRun) {
    for (int i = 0; i < count; ++i) {
        const int point = firstPoint + i;
        if (negativeRun) {
            state.m_anIsmincoeff[point] = f.S8(firstByte + i);
        } else {
            state.m_anNrpm[point] = f[firstByte + i];
            Prod(30 + point) = f[firstByte + i];
        }
    }
}

// Model letters of type 10 byte 5: as the newer dialect's word 110, except
// that the middle codes take their second letter from the controller code.
void DecodeModelLetters(CControllerState& state, int c) {
    state.m_nModelCode = c;
    ParaModelLetters letters = ModelLettersOf(static_cast<uint8_t>(c), 0);
    if (c >= 20 && c <= 57)
        letters.second = state.m_nCode != 0 ? static_cast<char>(state.m_nCode) : '_';
    else if (c >= 58 && c <= 90)
        letters.second = '_';
    state.m_byModelCodeChars[0] = letters.first;
    state.m_byModelCodeChars[1] = letters.second;
}

std::string PercentText(int percent) {
    return FormatInt(percent);
}

void DecodeSettingsFrame(CControllerState& state, int type, Bytes f) {
    switch (type) {
        case 3:
            state.m_nZeroPhaseA = f.U16(2);
            state.m_nZeroPhaseC = f.U16(4);
            state.m_nSptyp = Prod(67) = f[12];
            state.m_nCode = f[13];
            break;
        case 4: {
            state.m_nLowgear = Prod(14) = f[2] & 3;
            state.m_nLoop = Prod(15) = (f[2] >> 2) & 3;
            state.m_nPos = ((f[5] * 256 + f[3]) * 3600 / 4096) % 3600;
            state.m_nControllerTemp = f[4] > 200 ? f[4] - 256 : f[4];
            state.m_strFocTemp = FormatInt(state.m_nControllerTemp, kDegreeCelsius);
            state.m_fBrakeVoltage = 0;
            state.m_strZeroLine = "0";
            state.m_nTempcoeff3 = f.U16(10);
            state.m_fLinevol = static_cast<float>(f.S16(12));
            break;
        }
        case 6:
            DecodePoints(state, f, 2, 1, 12, false);
            break;
        case 7:
            DecodePoints(state, f, 2, 13, 6, false);
            state.m_nCancomm = Prod(59) = f[9];
            state.m_nSpeedAnalog = Prod(65) = f.U16(10);
            state.m_fMaxIs = static_cast<float>(f.U16(10));
            state.m_nKi = Prod(60) = f[12];
            state.m_nKp = Prod(61) = f[13];
            break;
        case 8:
            state.m_dMotorovertempProtect = f.U16(2) / 100.0;
            state.m_dMotorovertempRestore = f.U16(4) / 100.0;
            state.m_dCputempProtect = f.U16(6) / 100.0;
            state.m_dCputempRestore = f.U16(8) / 100.0;
            Prod(20) = static_cast<int>(state.m_dMotorovertempProtect);
            Prod(21) = static_cast<int>(state.m_dMotorovertempRestore);
            Prod(22) = static_cast<int>(state.m_dCputempProtect);
            Prod(23) = static_cast<int>(state.m_dCputempRestore);
            state.m_nPolePairs = Prod(0) = f[10];
            state.m_nRatation = Prod(1) = f[11];
            state.m_nVoltage = Prod(6) = f.U16(12) / 10;
            state.m_strRatedVol = FormatInt(state.m_nVoltage, "V");
            break;
        case 9:
            state.m_strOneTime = VersionBelow(state, '5') ? FormatFixed(f[2] / 10.0, 1, "V")
                                                        : FormatFixed(f[2] / 10.0 * 5 / 2, 2, "us");
            state.m_nVectorstartrpm = f[3];
            state.m_nRpm = Prod(2) = f.S16(4);
            state.m_nMaxrpm = Prod(3) = f.S16(6);
            state.m_nMidspeed = Prod(52) = f.U16(8);
            state.m_dMaxweakangle = Prod(57) = f.U16(10);
            state.m_wAnalogmeter1 = static_cast<uint16_t>(f.U16(12));
            break;
        case 10:
            state.m_dMaxlinecurr = f.U16(2) / 4.0;
            state.m_strMaxlinecurr = FormatFixed(state.m_dMaxlinecurr, 0, "A");
            Prod(7) = static_cast<int>(state.m_dMaxlinecurr);
            state.m_nLockedCurrrate = f[4];
            DecodeModelLetters(state, f[5]);
            state.m_nModelNumber = f[6];
            state.m_link.m_nCtrlFamily = f[6] % 10;
            state.m_nMaxpower = Prod(5) = f[7] * 100;
            state.m_strMaxpower = FormatInt(state.m_nMaxpower);
            state.m_dMaxphasecurr = f.U16(8) / 4.0;
            Prod(8) = static_cast<int>(state.m_dMaxphasecurr);
            state.m_nSpnum = f[10];
            state.m_nLockedOvertime = Prod(30) = f[11];
            state.m_nThrottleLow = Prod(9) = f[12];
            state.m_nThrottleHigh = Prod(10) = f[13];
            break;
        case 11:
            state.m_strOvervolProtect = FormatFixed(f.U16(2) / 10.0, 1, "V");
            Prod(24) = f.U16(2);
            state.m_dOvervolRestore = f.U16(4) / 10.0;
            Prod(25) = f.U16(4);
            state.m_dLowvolProtect = f.U16(6) / 10.0;
            state.m_strLowvolProtect = FormatFixed(state.m_dLowvolProtect, 1, "V");
            Prod(26) = f.U16(6);
            state.m_dLowvolRestore = f.U16(8) / 10.0;
            Prod(27) = f.U16(8);
            state.m_nStopbackcurr = Prod(49) = f.U16(10) / 4;
            state.m_nMaxbackcurr = Prod(50) = f.U16(12) / 4;
            break;
        case 12:
            state.m_nPhaseOffset = Prod(19) = f.S16(2) / 10;
            state.m_nAcc = f[4] - 1;
            state.m_nStartki = Prod(62) = f[5];
            state.m_nMidki = Prod(63) = f[6];
            state.m_nMaxki = Prod(64) = f[7];
            state.m_nStartkp = f[8];
            state.m_nMidkp = f[9];
            state.m_nMaxkp = f[10];
            state.m_strRunTime = FormatInt(f.S16(11), "us");
            state.m_nModelRevision = f[13];
            break;
        case 13: {
            state.m_nMotorTemp = f[2];
            // Held in single precision and cut to hundredths, as the controller's
            // own display does: 2048 counts read 3.29 V.
            const float volts = static_cast<uint8_t>(state.m_byCtrlCode) < '5'
                                    ? static_cast<float>(f.U16(4) * 3.3 / 2048)
                                    : static_cast<float>(f.U16(4) * 3.3 * 1.5 / 4096);
            state.m_fThrottleVoltage =
                static_cast<float>(static_cast<int>(static_cast<double>(volts) * 100) / 100.0);
            state.m_nInres = f[6];
            state.m_nEcocurr = f[7];
            state.m_nChargeProtect = Prod(16) = f[8];
            state.m_nStopEnable = Prod(17) = f[9];
            state.m_byCtrlVersion = static_cast<char>(f[10]);
            state.m_byCtrlVersion2 = static_cast<char>(f[11]);
            state.m_nBackspeed = Prod(4) = f.S16(12);
            break;
        }
        case 14:
            state.m_byCtrlCode = static_cast<char>(f[2]);
            g_ParaCtrl.m_nCtrlCode = f[2];
            state.m_byModelnum = static_cast<char>(f[3]);
            g_ParaCtrl.m_nModelNum = f[3];
            state.m_nMotortempEn = Prod(18) = f[4];
            state.m_anProductDate[0] = f[5] + 2000;
            state.m_anProductDate[1] = f[6];
            state.m_anProductDate[2] = f[7];
            state.m_anProductTime[0] = f[8];
            state.m_anProductTime[1] = f[9];
            state.m_anProductTime[2] = f[10];
            state.m_nPulsenum = Prod(13) = f[11] >> 3;
            state.m_nPark = Prod(12) = (f[11] & 0x02) ? 2 : 0;
            state.m_bModelB = (f[11] >> 2) & 1;
            state.m_nLowspeed = Prod(51) = f.S16(12);
            state.m_nLastFrameKind = kFrameKindLegacyType14;
            break;
        case 15: {
            state.m_anStatus[0] = f[2];
            state.m_anStatus[1] = f[3] * 256;
            for (int i = 2; i <= 6; ++i) state.m_anStatus[i] = f.U16(2 * i);
            state.m_nEditexchangephaseline = (state.m_anStatus[3] >> 7) & 1;
            state.m_nStatusGear = (state.m_anStatus[4] >> 8) & 3;
            static constexpr int kGearOfStatus[4] = {0, 2, 1, 1};
            state.m_nGear1 = Prod(58) = kGearOfStatus[state.m_nStatusGear];
            if (state.m_nStatusGear == 3)
                state.m_byCombothrottlealarm = (state.m_anStatus[6] & 1) ? 6 : 4;
            break;
        }
        case 16:
            for (int i = 0; i < 12; ++i) state.m_anBytes93[i] = f[2 + i];
            break;
        case 17:
            for (int i = 0; i < 6; ++i) state.m_anWords220[i] = f.U16(2 + 2 * i);
            break;
        case 18: {
            state.m_nLargeloadRatio = Prod(28) = f.U16(2);
            state.m_nLargeloadOvertime = Prod(29) = f.U16(4);
            state.m_nFaif = f[11] * 256 + f[6];
            const int percents[4] = {static_cast<int>(f[7] * 100 / 128.0 + 0.5),
                                     static_cast<int>(f[8] * 100 / 128.0 + 0.5),
                                     static_cast<int>(f[9] * 100 / 128.0 + 0.5),
                                     static_cast<int>(f[10] * 100 / 128.0 + 0.5)};
            state.m_nLowcurr = Prod(54) = percents[0];
            state.m_nMidcurr = Prod(56) = percents[1];
            state.m_nLowphase = Prod(53) = percents[2];
            state.m_nMidphase = Prod(55) = percents[3];
            state.m_strLowcurr = PercentText(percents[0]);
            state.m_strMidcurr = PercentText(percents[1]);
            state.m_strLowphase = PercentText(percents[2]);
            state.m_strMidphase = PercentText(percents[3]);
            state.m_nMinweakrpm = f[12];
            state.m_nLd = 256;
            state.m_dLd = 0.000256;
            break;
        }
        case 19: {
            state.m_nLq = 373;
            state.m_dLq = 0.000373;
            SetProductNumberChars(state, 0, f.b + 2, 8);
            state.m_nPara103 = f.U16(10);
            state.m_nPara103b = f.U16(12);
            break;
        }
        case 20:
            SetProductNumberChars(state, 8, f.b + 2, 12);
            break;
        case 21:
            state.m_nPara99 = f.U16(2);
            state.m_nModelCurrent = f.U16(4);
            state.m_nEdittorquecoeff = f[6];
            state.m_nPara190HiLow = f[7];
            state.m_nMorse = f[8];
            state.m_nPara101Hi = f[9];
            state.m_nPara246Hi = f.U16(10);
            state.m_nPara247Lo = f[12];
            state.m_nPara247Hi = f[13];
            break;
        case 22:
            DecodePoints(state, f, 2, 1, 12, true);
            break;
        case 23:
            DecodePoints(state, f, 2, 13, 6, true);
            state.m_nEditcurvetime1 = f.U16(10) + 1;
            state.m_nEditfunc1 = f[12];
            break;
        default:
            break;
    }
}

void DecodeLegacyFrameData(CControllerState& state, int type, const uint8_t* frame) {
    const Bytes f{frame};
    switch (type) {
        case 0:
            DecodeLiveStatusFrame(state, f);
            break;
        case 1:
            DecodeElectricalFrame(state, f);
            break;
        case 2:
            DecodePhaseFrame(state, f);
            break;
        case 5:
            DecodeScopeFrame(state, f);
            break;
        default:
            if (type >= 3 && type <= 23)
                DecodeSettingsFrame(state, type, f);
            break;  // 24..30: counted by the receiver only
    }
}

}  // namespace

void CControllerState::DecodeLegacyFrame(int type) {
    DecodeLegacyFrameData(*this, type, m_abyRxBuf.data());
}
