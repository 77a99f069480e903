#include "link/loadedset.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "link/crcdecode.h"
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

using Image = LiveWords;

// Gear texts of a loaded set, GBK: neutral, forward, reverse, low speed.
constexpr std::array<std::string_view, 4> kDocGearTexts = {"\xBF\xD5\xB5\xB5", "\xC7\xB0\xBD\xF8",
                                                           "\xB5\xB9\xB3\xB5", "\xB5\xCD\xCB\xD9"};
constexpr std::string_view kDocFieldWeakening = "\xC8\xF5\xB4\xC5";  // GBK
constexpr std::string_view kDocMtpa = "MTPA";

// The words a file's set is shown from, beside the live words.
constexpr struct {
    int first, last;
} kShownWords[] = {{0, 53}, {93, 110}, {124, 159}, {161, 170}, {180, 225}, {244, 254}};

// The recorder channels a loaded set writes.
constexpr int kDocChannels[] = {kChLineCurr, kChPhaseCurr, kChLineVol, kChVd, kChVq};

constexpr int kWordLd = 18;
constexpr int kWordLq = 27;
constexpr int kWordSpeedLimit = 108;
constexpr int kWordVoltageSelRatio = 159;
constexpr int kWordThrottleSurge = 200;
constexpr int kFixedLd = 256;  // uH, as the receiver assumes for the diagram
constexpr int kFixedLq = 373;

bool Bit(uint16_t w, int n) {
    return (w >> n) & 1;
}

uint32_t Join32(uint16_t high, uint16_t low) {
    return (uint32_t{high} << 16) | low;
}

bool Shown(int word) {
    return std::any_of(std::begin(kShownWords), std::end(kShownWords),
                       [word](const auto& r) { return word >= r.first && word <= r.last; });
}

// Fields a loaded set leaves alone or sets by a rule of its own.
bool TakenAsReceived(const ParaField& row) {
    if (!Shown(row.word))
        return false;
    // The main frame's family code and the controller set's codes are the
    // controller's: its live frames are read by them and the parameter
    // dialog compares with them.
    if (row.owner == ParaOwner::MainFrame || row.owner == ParaOwner::ParaCtrl)
        return false;
    switch (row.word) {
        case 6:
            return row.firstBit >= 8;  // the low byte keeps the controller's
        case kWordLd:
        case kWordLq:
        case kWordSpeedLimit:
        case kWordVoltageSelRatio:
        case kWordThrottleSurge:
            return false;
        case 127:
        case 128:
            return row.bitCount != 8;  // the battery temperature bytes stay
        default:
            return true;
    }
}

void ShowLiveWords(CControllerState& state, const Image& w) {
    const uint16_t w226 = w[226];
    // The receiver's live status without its recorder samples, its restart
    // in neutral and the output currents.
    const LiveStatus live = CrcLiveStatus(w);
    state.m_nGear = live.gear;
    state.m_strGear = kDocGearTexts[live.gear];
    state.m_nSpeedLevel = live.speedLevel;
    state.m_strMtpaAngle = FormatFixed(live.angleRaw * 0.4, 1, kDegreeSign, kAngleSign);
    state.m_strHall = HallText(live.hallCode);
    const Rotation rotation = RotationFor(live.turnSense, live.gear);
    state.m_nRunDir = rotation.runDir;
    state.m_strRotation = rotation.text;
    state.m_nSpeed = live.speed;
    state.m_strWorkStat = Bit(w226, 6) ? kDocFieldWeakening : kDocMtpa;
    ApplyModulation(state, LoByte(w[228]));
    state.m_anStatus[0] = Bit(w226, 15) ? 128 : 0;
    state.m_bHighSpeed = 0;

    DecodeCrcElectrical(state, w);
    DecodeCrcPhase(state, w);  // also sets the frame kind of the time base
    state.m_dIsCommand = w[243] / 16.0;
}

void ShowRuledWords(CControllerState& state, const Image& w) {
    state.m_nLd = kFixedLd;
    state.m_nLq = kFixedLq;
    state.m_dLd = kFixedLd * 1e-6;
    state.m_dLq = kFixedLq * 1e-6;
    state.m_nEditselvoltageratio = w[kWordVoltageSelRatio];
    state.m_nEditthrottlesurgeprotect = w[kWordThrottleSurge];

    state.m_nModelNumber = CrcModelNumber(LoByte(w[101]), state.m_nPara190HiLow);
    state.m_bModelB = Bit(w[226], 13);
    state.m_nEditlimitstartvol = static_cast<int>(Join32(w[126], w[125]));
    state.m_nOdometer = static_cast<int>(Join32(w[129], w[109]));

    uint8_t number[20];
    for (int i = 0; i < 20; ++i) {
        const uint16_t word = w[161 + i / 2];
        number[i] = i % 2 ? HiByte(word) : LoByte(word);
    }
    SetProductNumberChars(state, 0, number, 12);
    SetProductNumberChars(state, 12, number + 12, 8);

    state.m_fBrakeVoltage = 0;
    state.m_strRunTime = FormatFixed(w[248] / 8.0, 2, "us");
    state.m_strOneTime = FormatFixed(w[249] / 8.0, 2, "us");
    const ParaModelLetters letters = ModelLettersOf(LoByte(w[110]), HiByte(w[110]));
    state.m_byModelCodeChars[0] = letters.first;
    state.m_byModelCodeChars[1] = letters.second;
}

}  // namespace

void ShowLoadedParaSet(CControllerState& state, const CPara& doc) {
    Image image{};
    std::copy_n(doc.m_wPara.begin(), kLiveImageWords, image.begin());

    // The live decoding writes every recorder channel it knows; a loaded set
    // keeps only its five at the current position.
    std::array<int, kHistoryChannels> before{};
    const int pos = state.m_nHistPos;
    for (int ch = 0; ch < kHistoryChannels; ++ch) before[ch] = state.HistorySample(ch, pos);

    ShowLiveWords(state, image);
    DecodePlainFieldsOf(state, image, TakenAsReceived);
    ShowRuledWords(state, image);

    state.m_nHistPos = pos;
    for (int ch = 0; ch < kHistoryChannels; ++ch)
        if (std::find(std::begin(kDocChannels), std::end(kDocChannels), ch) ==
            std::end(kDocChannels))
            state.PutHistorySample(ch, before[ch]);
}
