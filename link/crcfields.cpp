#include "link/crcfields.h"

#include <array>
#include <vector>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/liveimage.h"
#include "link/livetext.h"
#include "link/para.h"

namespace {

// A row whose view field simply takes the value.
#define TO(member) [](CKestroView& v, int x) { v.member = x; return x; }

// Limit-point percentages are shown rounded from 1/128 units.
std::string PercentOf128(int x) { return FormatInt(static_cast<int>(x * 100 / 128.0 + 0.5)); }

constexpr CrcFieldRow kRows[] = {
    // Settings words 6..53.
    {Lo(6), kNoProdData, TO(m_nPara6Low)},
    {Bits(6, 1, 2), kNoProdData, TO(m_nFdpulse)},
    {Bits(6, 4, 7), kNoProdData, TO(m_nN485prot)},
    {Hi(6), kNoProdData, TO(m_nMorse), 0},
    {Lo(7), 30, TO(m_nLockedOvertime)},
    {Hi(7), 67, TO(m_nSptyp)},
    {Lo(8), 9, TO(m_nThrottleLow)},
    {Hi(8), 10, TO(m_nThrottleHigh)},
    {Whole(9), kNoProdData, TO(m_nFaif)},
    {Whole(10), kNoProdData, [](CKestroView& v, int x) { return v.m_nEditcurvetime1 = x + 1; }},
    {Whole(11), kNoProdData, TO(m_nPara11)},
    {Bits(11, 0, 3), 16, TO(m_nChargeProtect)},
    {Bits(11, 4, 6), 18, TO(m_nMotortempEn)},
    {Bits(11, 7, 7), kNoProdData, TO(m_nEditexchangephaseline)},
    {Bits(11, 8, 10), kNoProdData, TO(m_nSlowdown1)},
    {Bits(11, 11, 11), 17, TO(m_nStopEnable)},
    {Bits(11, 12, 12), kNoProdData, TO(m_nCurrfd)},
    {Bits(11, 13, 14), 12, TO(m_nPark)},
    {Bits(11, 15, 15), 1, TO(m_nRatation)},
    {Whole(12), 19, [](CKestroView& v, int x) { return v.m_nPhaseOffset = x / 10; }},
    {Whole(13), 28, TO(m_nLargeloadRatio)},
    {Whole(14), 29, TO(m_nLargeloadOvertime)},
    {Lo(15), 62, TO(m_nStartki)},
    {Hi(15), 63, TO(m_nMidki)},
    {Lo(16), 64, TO(m_nMaxki)},
    {Hi(16), kNoProdData, TO(m_nStartkp)},
    {Lo(17), kNoProdData, TO(m_nMidkp)},
    {Hi(17), kNoProdData, TO(m_nMaxkp)},
    {Whole(18), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_nWk3 = 0;
         return v.m_nLd = x;
     },
     12},
    {Whole(19), kNoProdData, TO(m_nEditalarmdelay)},
    {Whole(20), 0, TO(m_nPolePairs)},
    {Whole(21), 3, TO(m_nMaxrpm)},
    {Whole(22), 5,
     [](CKestroView& v, int x) {
         v.m_strMaxpower = FormatInt(x);
         return v.m_nMaxpower = x;
     }},
    {Whole(23), 6,
     [](CKestroView& v, int x) {
         v.m_nVoltage = x / 10;
         v.m_strRatedVol = FormatInt(v.m_nVoltage, "V");
         return v.m_nVoltage;
     }},
    {Whole(24), 2, TO(m_nRpm)},
    {Whole(25), 7,
     [](CKestroView& v, int x) {
         v.m_dMaxlinecurr = x >> 2;
         v.m_strMaxlinecurr = FormatFixed(v.m_dMaxlinecurr, 0, "A");
         return x >> 2;
     }},
    {Whole(26), kNoProdData, TO(m_nPara26)},
    {Bits(26, 0, 1), 11, TO(m_nGear2)},
    {Bits(26, 2, 3), 14, TO(m_nLowgear)},
    {Bits(26, 4, 5), 15, TO(m_nLoop)},
    {Bits(26, 6, 7), kNoProdData, TO(m_nOlcp)},
    {Bits(26, 8, 12), 13, TO(m_nPulsenum)},
    {Bits(26, 13, 15), 58, [](CKestroView& v, int x) { return v.m_nGear1 = x == 7 ? 4 : x; }},
    {Whole(27), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_nWk5 = 0;
         v.m_dLq = 0.000373;
         v.m_dLd = 0.000256;
         return v.m_nLq = x;
     }},
    {Whole(28), kNoProdData, TO(m_nEcocurr)},
    {Whole(29), kNoProdData, TO(m_nInres)},
    {Whole(30), kNoProdData, TO(m_nFrgearratio)},
    {Whole(31), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_dLowvolProtect = x / 10.0;
         v.m_strLowvolProtect = FormatFixed(v.m_dLowvolProtect, 1, "V");
         v.m_dLowvolRestore = x / 10.0 + 2.0;
         g_ParaCtrl.m_anProdData[26] = x;
         g_ParaCtrl.m_anProdData[27] = x + 20;
         return x;
     }},
    {Lo(32), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_byCtrlCode = static_cast<char>(x);
         return g_ParaCtrl.m_nCtrlCode = x;
     }},
    {Hi(32), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_byModelnum = static_cast<char>(x);
         return g_ParaCtrl.m_nModelNum = x;
     }},
    {Whole(33), kNoProdData, TO(m_nEditrelaytime)},
    {Lo(34), kNoProdData, [](CKestroView& v, int x) { return v.m_anProductDate[0] = x + 2000; }},
    {Hi(34), kNoProdData, TO(m_anProductDate[1])},
    {Lo(35), kNoProdData, TO(m_anProductDate[2])},
    {Hi(35), kNoProdData, TO(m_anProductTime[0])},
    {Lo(36), kNoProdData, TO(m_anProductTime[1])},
    {Hi(36), kNoProdData, TO(m_anProductTime[2])},
    {Whole(37), 24,
     [](CKestroView& v, int x) {
         v.m_strOvervolProtect = FormatFixed(x / 10.0, 1, "V");
         return x;
     }},
    {Whole(38), kNoProdData, TO(m_nEditcustomlinecurr)},
    {Whole(39), kNoProdData, TO(m_nEditcustomphasecurr)},
    {Whole(40), 51, TO(m_nLowspeed)},
    {Whole(41), 4, TO(m_nBackspeed)},
    {Whole(42), 52, TO(m_nMidspeed)},
    {Whole(43), kNoProdData, TO(m_nMinweakrpm), 48},
    {Whole(44), kNoProdData, TO(m_nEditfunc1)},
    {Whole(45), 8, [](CKestroView& v, int x) { return static_cast<int>(v.m_dMaxphasecurr = x >> 2); }},
    {Whole(46), 65, TO(m_nSpeedAnalog)},
    {SignedWhole(47), 57, TO(m_dMaxweakangle)},
    {Whole(48), 49, TO(m_nStopbackcurr)},
    {Whole(49), 50, TO(m_nMaxbackcurr)},
    {Lo(50), 54,
     [](CKestroView& v, int x) {
         v.m_strLowcurr = PercentOf128(x);
         return v.m_nLowcurr = x;
     }},
    {Hi(50), 56,
     [](CKestroView& v, int x) {
         v.m_strMidcurr = PercentOf128(x);
         return v.m_nMidcurr = x;
     }},
    {Lo(51), 53,
     [](CKestroView& v, int x) {
         v.m_strLowphase = PercentOf128(x);
         return v.m_nLowphase = x;
     }},
    {Hi(51), 55,
     [](CKestroView& v, int x) {
         v.m_strMidphase = PercentOf128(x);
         return v.m_nMidphase = x;
     }},
    {Whole(52), kNoProdData, TO(m_nEditblocktime)},
    {Whole(53), kNoProdData, TO(m_nEditspeednumlh)},

    // Words 99..110 (93..98 are a byte run, decoded with the block).
    {Whole(99), kNoProdData, TO(m_nPara99)},
    {Whole(100), kNoProdData, TO(m_nModelCurrent)},
    {Lo(101), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_frame.m_nCtrlFamily = x;
         return v.m_nPara101Lo = x;
     }},
    {Hi(101), kNoProdData, TO(m_nPara101Hi)},
    {Whole(102), kNoProdData, TO(m_nTempcoeff3)},
    {Whole(103), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_nPara103b = x;
         return v.m_nPara103 = x;
     }},
    {Whole(105), kNoProdData, TO(m_wComboboostpin2)},
    {Whole(106), kNoProdData, TO(m_wCombofwpin)},
    {Whole(107), kNoProdData, TO(m_wCombochgpin)},
    {Whole(108), kNoProdData, TO(m_nSpeedlimitrpm)},
    {Bits(226, 13, 13), kNoProdData, TO(m_bModelB), 105},

    // Words 124..159.
    {Whole(124), kNoProdData, TO(m_wAnalogmeter1)},
    {Lo(127), kNoProdData, TO(m_nBmsth2)},
    {Hi(127), kNoProdData, TO(m_nBmsthlmt2)},
    {Lo(128), kNoProdData, TO(m_nBmstl)},
    {Hi(128), kNoProdData, TO(m_nBmstllmt)},
    {Whole(130), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_fThrottleVoltage = static_cast<float>(x / 100.0);
         return x;
     }},
    {Whole(131), 25,
     [](CKestroView& v, int x) {
         v.m_dOvervolRestore = x / 10.0;
         return x;
     }},
    {Lo(132), 20, TO(m_dMotorovertempProtect)},
    {Hi(132), 21, TO(m_dMotorovertempRestore)},
    {Lo(133), 22, TO(m_dCputempProtect)},
    {Hi(133), 23, TO(m_dCputempRestore)},
    {Bits(134, 0, 5), 59, TO(m_nCancomm)},
    {Hi(134), kNoProdData, TO(m_byCtrlVersion)},
    {Lo(135), kNoProdData, TO(m_byCtrlVersion2)},
    {Hi(135), kNoProdData, TO(m_nModelRevision)},
    {Whole(156), kNoProdData, TO(m_wPcen)},
    {Bits(156, 0, 4), 60, TO(m_nKi)},
    {Bits(156, 8, 14), 61, TO(m_nKp)},
    {Whole(157), kNoProdData, TO(m_wEditprechargeen)},
    {Whole(158), kNoProdData, TO(m_nEditstage1current)},
    {Lo(159), kNoProdData, TO(m_nEditselvoltageratio)},

    // Words 184..213.
    {Whole(184), kNoProdData, TO(m_nEditonelinepcnt)},
    {Whole(185), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_nCode = x;
         return v.m_nLockedCurrrate = x;
     }},
    {Whole(186), kNoProdData, TO(m_nEditonelinepulse)},
    {Whole(187), kNoProdData, TO(m_nEditonelinecurrcoeff)},
    {Whole(188), kNoProdData, TO(m_nReleasept)},
    {Bits(188, 8, 11), kNoProdData, TO(m_nCanbaud)},
    {Bits(188, 12, 13), kNoProdData, TO(m_nAccessState)},
    {Lo(189), kNoProdData, TO(m_nEditstage1soc)},
    {Hi(189), kNoProdData, TO(m_nEditstage2soc)},
    {Bits(190, 8, 11), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_nPara190HiLow = x;
         return v.m_nPara190High = x;
     },
     184},
    {Bits(190, 12, 15), kNoProdData, [](CKestroView& v, int x) { return v.m_nAcc = x - 1; }, 184},
    {Lo(190), kNoProdData, TO(m_nCombocurrlmtway)},
    {Whole(191), kNoProdData, TO(m_nEditboosttime)},
    {Whole(192), kNoProdData, TO(m_nEditboostreleasetime)},
    {Whole(193), kNoProdData, TO(m_nEditparktime)},
    {Whole(194), kNoProdData, TO(m_nEditreversetotal)},
    {Whole(195), kNoProdData, TO(m_nEdittorquecoeff)},
    {SignedWhole(196), kNoProdData, TO(m_nEditlearnvql)},
    {SignedWhole(197), kNoProdData, TO(m_nEditlearnvqh)},
    {SignedWhole(198), kNoProdData, TO(m_nEditmaxparkdd)},
    {SignedWhole(199), kNoProdData, TO(m_nEditisinopenstart)},
    {SignedWhole(200), kNoProdData, TO(m_nEditthrottlesurgeprotect)},
    {Lo(201), kNoProdData, TO(m_nEditexitfollowspeed)},
    {Hi(201), kNoProdData, TO(m_nEditfunc6)},
    {Lo(202), kNoProdData, TO(m_nPara202Low)},
    {Bits(202, 8, 11), kNoProdData, TO(m_nSpeedlmt)},
    {Bits(202, 12, 15), kNoProdData, TO(m_nRepair)},
    {Lo(203), kNoProdData, TO(m_nEditnocancnt)},
    {Hi(203), kNoProdData, TO(m_byCombothrottlealarm)},
    {Lo(204), kNoProdData, TO(m_nEditlearnthrottle)},
    {Hi(204), kNoProdData, TO(m_nEditlowspeedcap)},
    {Lo(205), kNoProdData, TO(m_nEditmidspeedcap)},
    {Hi(205), kNoProdData, TO(m_nPara205Hi)},
    {Lo(206), kNoProdData, TO(m_nEditmidspeedcapcoeff)},
    {Bits(206, 8, 11), kNoProdData, TO(m_nEditparkcoeff)},
    {Bits(206, 12, 15), kNoProdData, TO(m_nCombobatsel)},
    {SignedWhole(207), kNoProdData, TO(m_nEditreisinacc)},
    {Whole(208), kNoProdData, TO(m_nEditonelinehead)},
    {Lo(209), kNoProdData, TO(m_nBmqhall)},
    {Hi(209), kNoProdData, [](CKestroView& v, int x) { return v.m_nEdityjalarm = x * 4; }},
    {Lo(210), kNoProdData, TO(m_nEditvolthrottle2)},
    {Hi(210), kNoProdData, TO(m_nEditvolthrottle3)},
    {Lo(211), kNoProdData, TO(m_nEditvolthrottle4)},
    {Hi(211), kNoProdData, TO(m_nEditvthrottle0)},
    {Whole(212), kNoProdData, TO(m_nEditvthrottle1)},
    {Whole(213), kNoProdData, TO(m_nOlcidle)},

    // Words 215..219 and 244..254.
    {Whole(215), kNoProdData, TO(m_anStatus[3])},
    {Whole(216), kNoProdData, TO(m_anStatus[4])},
    {Whole(217), kNoProdData, TO(m_anStatus[5])},
    {Whole(218), kNoProdData, TO(m_anStatus[6])},
    {SignedWhole(219), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_strFocTemp = FormatInt(x, kDegreeCelsius);
         return v.m_nControllerTemp = x;
     }},
    {SignedWhole(244), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_fBrakeVoltage = 0;
         return v.m_nMotorTemp = x;
     }},
    {Lo(245), kNoProdData, [](CKestroView& v, int x) { return v.m_nPos = x * 3600 / 256; }},
    {Hi(245), kNoProdData, TO(m_nSpnum)},
    {Lo(246), kNoProdData, TO(m_nVectorstartrpm)},
    {Hi(246), kNoProdData, TO(m_nPara246Hi)},
    {Lo(247), kNoProdData, TO(m_nPara247Lo)},
    {Hi(247), kNoProdData, TO(m_nPara247Hi)},
    {Whole(248), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_strRunTime = FormatFixed(x / 8.0, 2, "us");
         return x;
     }},
    {Whole(249), kNoProdData,
     [](CKestroView& v, int x) {
         v.m_strOneTime = FormatFixed(x / 8.0, 2, "us");
         return x;
     }},
    {SignedWhole(250), kNoProdData, TO(m_nZeroPhaseA)},
    {SignedWhole(251), kNoProdData, TO(m_nZeroPhaseC)},
    {Whole(252), kNoProdData, TO(m_anStatus[2])},
    {Hi(254), kNoProdData, [](CKestroView& v, int x) { return v.m_anStatus[1] = x * 256; }},
};

#undef TO

// The start address of the block that carries each word (-1: never carried).
std::array<int16_t, kLiveImageWords> CarryingBlocks() {
    std::array<int16_t, kLiveImageWords> carrier;
    carrier.fill(-1);
    for (uint8_t a : BlockAddrTable)
        for (int k = 0; k < kBlockWords && a + k < kLiveImageWords; ++k) carrier[a + k] = a;
    return carrier;
}

// Row indices grouped by the block address that decodes them.
struct RowsByBlock {
    std::array<std::vector<uint16_t>, kLiveImageWords> rows;
    RowsByBlock() {
        const auto carrier = CarryingBlocks();
        for (size_t i = 0; i < std::size(kRows); ++i) {
            const CrcFieldRow& row = kRows[i];
            const int block = row.decodedBy != kOwnBlock ? row.decodedBy : carrier[row.bits.word];
            if (block >= 0) rows[block].push_back(static_cast<uint16_t>(i));
        }
    }
};

const RowsByBlock& Index() {
    static const RowsByBlock index;
    return index;
}

}  // namespace

std::span<const CrcFieldRow> CrcFieldRows() { return kRows; }

int ExtractField(const WordBits& bits, uint16_t word) {
    const uint32_t mask = (1u << bits.width) - 1u;
    const uint32_t raw = (uint32_t{word} >> bits.shift) & mask;
    if (bits.isSigned && (raw >> (bits.width - 1)) & 1u)
        return static_cast<int>(raw) - static_cast<int>(mask) - 1;
    return static_cast<int>(raw);
}

void DecodeCrcPlainFields(CKestroView& view, int blockAddr) {
    if (blockAddr < 0 || blockAddr >= kLiveImageWords) return;
    for (uint16_t i : Index().rows[blockAddr]) {
        const CrcFieldRow& row = kRows[i];
        const int prod = row.store(view, ExtractField(row.bits, g_awLiveImage[row.bits.word]));
        if (row.prodIndex != kNoProdData) g_ParaCtrl.m_anProdData[row.prodIndex] = prod;
    }
}
