/*
 * Turns one received block of the newer dialect into controller state. The block id chooses the
 * path: an addressed block is stored in the live image, then its plain fields are decoded from the
 * catalogue and its special cases by a switch on the block address; a scope block feeds the scope
 * samples; an extended block goes to the parameter words alone. Decoding reads the shared live
 * image, so a value may join words of different blocks, each as last received. The functions that
 * take the words as an argument work on other images too.
 */
#include "link/crcdecode.h"

#include "link/alarmtext.h"
#include "link/crcfields.h"
#include "link/ctrlstate.h"
#include "link/linkframe.h"
#include "link/livedecode.h"
#include "link/liveimage.h"
#include "link/liverules.h"
#include "link/livetext.h"
#include "link/para.h"
#include "link/paracatalogue.h"

namespace {

const auto& W = g_awLiveImage;

bool Bit(uint16_t w, int n) {
    return (w >> n) & 1;
}

// A byte of a run of words, low byte first: byte 0 = low byte of firstWord.
uint8_t RunByte(int firstWord, int pos) {
    const uint16_t w = W[firstWord + pos / 2];
    return pos % 2 ? HiByte(w) : LoByte(w);
}

uint32_t Join32(uint16_t high, uint16_t low) {
    return (uint32_t{high} << 16) | low;
}

// The operation password counts as entered by bit 11 of word 226; other
// controller families also accept bit 12.
bool CrcPasswordEntered() {
    const int family = LoByte(W[101]);
    const uint16_t w226 = W[226];
    if (family == 2 || family == 3)
        return Bit(w226, 11);
    return Bit(w226, 11) || Bit(w226, 12);
}

void DecodeCrcAlarms(CControllerState& state) {
    const int family = state.m_link.m_nCtrlFamily;
    // The family tested here is the link's, while CrcPasswordEntered reads it from word 101. The
    // early return leaves the brake trace, the park state and the quiet count as they were.
    if (!CrcPasswordEntered() && (family == 0 || (family >= 2 && family <= 4))) {
        state.m_bFault = 1;
        state.m_strStatus = kStatusPassError;
        return;
    }
    const uint16_t a = W[227];
    RecordSample(state, kChBrake, Bit(a, 15) ? 16 : 0);
    state.m_nParkState = Bit(a, 15);
    // Bit 15 is the brake and park state, not an alarm, so it is masked off: 0x8000 alone records
    // 16, sets the park state and still counts as a quiet frame.
    if ((a & 0x7FFF) == 0) {
        // Until enough quiet frames have come, the last alarm text and the fault flag stay in
        // place.
        if (CountQuietFrame(state, kCrcQuietFramesForOk)) {
            state.m_strStatus = kStatusSystemOk;
            state.m_bFault = 0;
        }
        return;
    }
    const AlarmBitsText alarm = BuildAlarmBitsText(a, AlarmList::Crc, state.m_anStatus);
    state.m_strStatus = alarm.text;
    RecordSample(state, kChBrake, alarm.number);
    state.m_bFault = 1;
    state.m_byQuietCount = 0;
}

void DecodeLiveStatusBlock(CControllerState& state) {
    const uint16_t w226 = W[226];
    BeginLiveStatusFrame(state);
    ApplyLiveStatus(state, CrcLiveStatus(W));
    ApplyWorkStat(state, Bit(w226, 6));
    DecodeCrcAlarms(state);
    ApplyModulation(state, LoByte(W[228]));
    state.m_anStatus[0] = Bit(w226, 15) ? 128 : 0;
    state.m_bHighSpeed = 0;
}

void DecodeModelLetters(CControllerState& state) {
    const ParaModelLetters letters = ModelLettersOf(LoByte(W[110]), HiByte(W[110]));
    state.m_byModelCodeChars[0] = letters.first;
    state.m_byModelCodeChars[1] = letters.second;
}

// Model variant from the family code and the nibble of word 190 that block
// 184 decoded last.
void DecodeModelNumber(CControllerState& state) {
    state.m_nModelNumber = CrcModelNumber(LoByte(W[101]), state.m_nPara190HiLow);
}

// What a block brings beyond its plain fields.
void DecodeBlockExtras(CControllerState& state, int a) {
    switch (a) {
        case 12:
            state.m_nWk3 = 0;  // the L2 value goes with Ld
            break;
        case 24:
            // Lq comes with fixed inductances for the id-iq diagram.
            state.m_nWk5 = 0;
            state.m_dLq = 0.000373;
            state.m_dLd = 0.000256;
            break;
        case 99:
            DecodeModelNumber(state);
            break;
        case 105:
            // Word 226 comes with another block, so this is the bit as last received.
            state.m_bModelB = Bit(W[226], 13);
            break;
        case 124: {
            const uint32_t crc1 = Join32(W[126], W[125]);
            state.m_link.m_dwCtrlImageCrc1 = crc1;
            state.m_link.m_dwCtrlImageCrc2 = Join32(W[128], W[127]);
            state.m_nEditlimitstartvol = static_cast<int>(crc1);
            // The high half, word 129, is in this block; the low half, word 109, is not and is
            // taken as last received. Halves 1 and 2 give 65538.
            state.m_nOdometer = static_cast<int>(Join32(W[129], W[109]));
            break;
        }
        case 160:
        case 166: {
            const int first = a == 160 ? 0 : 12;
            const int count = a == 160 ? 12 : 8;
            uint8_t chars[12];
            // For block 166 the positions 12..19 fall on words 167..170.
            for (int i = 0; i < count; ++i) chars[i] = RunByte(161, first + i);
            SetProductNumberChars(state, first, chars, count);
            break;
        }
        case 244:
            state.m_fBrakeVoltage = 0;
            // The raw times count eighths, so 20 stands for 2.5 us.
            state.m_strRunTime = FormatFixed(W[248] / 8.0, 2, "us");
            state.m_strOneTime = FormatFixed(W[249] / 8.0, 2, "us");
            break;
        case 226:
            DecodeLiveStatusBlock(state);
            break;
        case 232:
            DecodeCrcElectrical(state, W);
            break;
        case 238:
            DecodeCrcPhase(state, W);
            break;
        case 250:
            DecodeModelLetters(state);
            break;
        default:
            break;
    }
}

void DecodeScopeBlock(CControllerState& state, const uint8_t* data) {
    int16_t samples[kScopeChannels];
    for (int k = 0; k < kScopeChannels; ++k) samples[k] = AsSigned(BlockWord(data, k));
    // Sample 3 alone is converted, with words 23 and 1 as the live image holds them, so its result
    // depends on blocks received earlier.
    samples[3] = ConvertScopeSample3(samples[3], W[23], W[1]);
    StoreScopeSamples(state, samples, kCrcScopeSamples);
}

void DecodeExtendedBlock(CControllerState& state, int id, const uint8_t* data) {
    // Counts an unbroken run from the first id: with 2 counted, only the third id moves the count
    // to 3. A repeated block or one past a gap is still stored below but not counted.
    if (id == state.m_link.m_nExtBlocks + kFirstExtBlockId)
        ++state.m_link.m_nExtBlocks;
    const int first = ExtBlockFirstWord(id);
    for (int k = 0; k < kBlockWords; ++k) {
        g_ParaCtrl.m_wPara[first + k] = BlockWord(data, k);
        g_ParaCtrl.MarkWordReported(first + k);
    }
}

// Words of these blocks stay out of the parameter set, which would otherwise take measured values
// for settings.
bool IsLiveOnlyBlock(int a) {
    return a == 220 || a == 226 || a == 232 || a == 238;
}

void DecodeCrcBlockData(CControllerState& state, int blockId, const uint8_t* data) {
    if (blockId >= 0 && blockId < kAddressedBlockCount) {
        const int a = BlockAddrTable[blockId];
        for (int k = 0; k < kBlockWords; ++k) {
            const uint16_t w = BlockWord(data, k);
            g_awLiveImage[a + k] = w;
            // The whole block is stored and marked before any decoding: the decoders read the
            // image, not data, and DecodeCrcPlainFields reports a field only when its word is
            // marked as received.
            MarkWordReceived(a + k);
            if (!IsLiveOnlyBlock(a)) {
                g_ParaCtrl.m_wPara[a + k] = w;
                g_ParaCtrl.MarkWordReported(a + k);
            }
        }
        DecodeCrcPlainFields(state, a);
        DecodeBlockExtras(state, a);
    } else if (blockId == kScopeBlockId) {
        DecodeScopeBlock(state, data);
    } else if (blockId >= kFirstExtBlockId && blockId <= kLastExtBlockId) {
        DecodeExtendedBlock(state, blockId, data);
    }
    // Ids 88..127 carry nothing we use; the receiver has counted them.
}

}  // namespace

void CControllerState::DecodeCrcBlock(int blockId) {
    // The offset skips the start byte and the identifier; the receive buffer must still hold the
    // frame that blockId came from.
    DecodeCrcBlockData(*this, blockId, m_abyRxBuf.data() + 2);
}

LiveStatus CrcLiveStatus(const LiveWords& w) {
    const uint16_t w226 = w[226];
    LiveStatus live;
    live.gear = w226 & 3;
    live.speedLevel = (w226 >> 2) & 3;
    // Bit 5 gates bit 4: with bit 5 clear the sense is 0 whatever bit 4 says. A word of 0x0536
    // gives gear 2, speed level 1, sense 2 and Hall code 5.
    live.turnSense = !Bit(w226, 5) ? 0 : (Bit(w226, 4) ? 2 : 1);
    live.hallCode = (w226 >> 8) & 7;
    live.angleRaw = HiByte(w[228]);
    live.speed = w[229];
    live.idOutRaw = AsSigned(w[230]);
    live.iqOutRaw = AsSigned(w[231]);
    return live;
}

void DecodeCrcElectrical(CControllerState& state, const LiveWords& w) {
    ElectricalValues values;
    values.voltageRaw = w[232];
    // Currents and throttle are two's complement, so 0xFFFF reads as -1; words 232 and 233 are
    // taken unsigned.
    values.lineCurrentRaw = AsSigned(w[234]);
    values.idInRaw = AsSigned(w[235]);
    values.iqInRaw = AsSigned(w[236]);
    values.throttle = AsSigned(w[237]);
    ApplyElectrical(state, values);
    state.m_fLinevol = w[233];
    state.m_strZeroLine = "-";
}

void DecodeCrcPhase(CControllerState& state, const LiveWords& w) {
    PhaseValues values;
    values.sample1 = AsSigned(w[238]);
    values.sample2 = AsSigned(w[239]);
    // Two runs of three bytes are packed low byte first into three words, so the border between A
    // and C falls inside word 241.
    values.phaseA[0] = LoByte(w[240]);
    values.phaseA[1] = HiByte(w[240]);
    values.phaseA[2] = LoByte(w[241]);
    values.phaseC[0] = HiByte(w[241]);
    values.phaseC[1] = LoByte(w[242]);
    values.phaseC[2] = HiByte(w[242]);
    values.isRaw = AsSigned(w[243]);
    ApplyPhase(state, values);
}

int CrcModelNumber(int family, int nibble190) {
    // Nibble 0 counts as 1: family 2 gives 12 for both, and 32 for nibble 3. Nibbles 10 to 15 give
    // 0.
    return nibble190 == 0 ? family + 10 : (nibble190 <= 9 ? family + 10 * nibble190 : 0);
}
