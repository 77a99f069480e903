// The older dialect's frame types with a different value in every byte, so each
// field reads from its own byte positions: a layout row shifted by one byte,
// a lost sign, a wrong divisor or a shifted bit field reads another value.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/fieldreader.h"

namespace {

using namespace fieldreader;

// b2 .. b13, no two alike, half of them with the top bit set.
constexpr std::array<uint8_t, 12> kBytes = {0x9D, 0x3A, 0xC6, 0x71, 0x0E, 0xB5,
                                            0x58, 0xE3, 0x27, 0xFC, 0x4B, 0x86};

// One frame type's check: the type to send, a reader listing the members and working values that
// type fills, and the text they must give. Add a field by extending the reader and the text at the
// same position, since they are matched purely by order.
struct TypeCase {
    // Goes to MakeLegacyFrame as the frame's type and into the failure message, so a failing row
    // can be told from its neighbours.
    int type;
    // Built with READ, whose expressions see the controller state as s and the main frame as f;
    // the type 10 row needs both.
    Reader read;
    // The values in the reader's order, one space between them. Members with a fraction keep it
    // here while their working value is cut: type 8 gives 402.5 for the member and 402 for
    // Prod(20).
    const char* expected;
};

// A macro and not a constant, so that the compiler can join it to the literals on either side. Its
// own literal also ends the last hex escape, which would otherwise take in any hex digit that
// follows it.
#define GBK_DEGREES "\xA1\xE6"

// To work out an expected number, take byte bN from kBytes[N - 2], high byte first for a word.
// b2b3 is 0x9D3A, so 40250 unsigned and -25286 signed; divided by 100 it is the 402.5 of type 8,
// by 4 the 10062.5 of type 10. The two bytes of a word need not be neighbours: type 18's 64526 is
// 0xFC0E, with b11 above b6. A few values do not come straight from the data, such as type 18's
// closing 256, which no byte pair here spells.
const TypeCase kTypes[] = {
    {0, READ(s.m_nGear2, Prod(11)), "1 1"},
    {3, READ(s.m_nZeroPhaseA, s.m_nZeroPhaseC, s.m_nSptyp, Prod(67), s.m_nCode),
     "40250 50801 75 75 134"},
    // Position: (0x71 * 256 + 0x3A) * 3600 / 4096 = 25475, mod 3600 = 275.
    {4,
     READ(s.m_nLowgear, Prod(14), s.m_nLoop, Prod(15), s.m_nPos, s.m_nControllerTemp,
          s.m_strFocTemp, s.m_nTempcoeff3, s.m_fLinevol, s.m_strZeroLine),
     "1 1 3 3 275 198 198" GBK_DEGREES " 10236 19334 0"},
    {6,
     READ(s.m_anNrpm[1], s.m_anNrpm[2], s.m_anNrpm[7], s.m_anNrpm[8], s.m_anNrpm[12], Prod(31),
          Prod(32), Prod(37), Prod(38), Prod(42)),
     "157 58 88 227 134 157 58 88 227 134"},
    {7,
     READ(s.m_anNrpm[13], s.m_anNrpm[18], Prod(43), Prod(48), s.m_nCancomm, Prod(59),
          s.m_nSpeedAnalog, Prod(65), s.m_fMaxIs, s.m_nKi, Prod(60), s.m_nKp, Prod(61)),
     "157 181 157 181 227 227 10236 10236 10236 75 75 134 134"},
    {8,
     READ(s.m_dMotorovertempProtect, Prod(20), s.m_dMotorovertempRestore, Prod(21),
          s.m_dCputempProtect, Prod(22), s.m_dCputempRestore, Prod(23), s.m_nPolePairs, Prod(0),
          s.m_nRatation, Prod(1), s.m_nVoltage, s.m_strRatedVol, Prod(6)),
     "402.5 402 508.01 508 37.65 37 227.55 227 39 39 252 252 1933 1933V 1933"},
    // A fresh view's version character is below '5': the one-time text is in volts.
    {9,
     READ(s.m_strOneTime, s.m_nVectorstartrpm, s.m_nRpm, Prod(2), s.m_nMaxrpm, Prod(3),
          s.m_nMidspeed, Prod(52), s.m_dMaxweakangle, Prod(57), s.m_wAnalogmeter1),
     "15.7V 58 -14735 -14735 3765 3765 22755 22755 10236 10236 19334"},
    {10,
     READ(s.m_dMaxlinecurr, s.m_strMaxlinecurr, Prod(7), s.m_nLockedCurrrate, s.m_nModelCode,
          s.m_byModelCodeChars[0], s.m_byModelCodeChars[1], s.m_nModelNumber, f.m_nCtrlFamily,
          s.m_nMaxpower, s.m_strMaxpower, Prod(5), s.m_dMaxphasecurr, Prod(8), s.m_nSpnum,
          s.m_nLockedOvertime, Prod(30), s.m_nThrottleLow, Prod(9), s.m_nThrottleHigh, Prod(10)),
     "10062.5 10062A 10062 198 113 81 82 14 4 18100 18100 18100 5688.75 5688 39 252 252 75 75 "
     "134 134"},
    {11,
     READ(s.m_strOvervolProtect, Prod(24), s.m_dOvervolRestore, Prod(25), s.m_dLowvolProtect,
          s.m_strLowvolProtect, Prod(26), s.m_dLowvolRestore, Prod(27), s.m_nStopbackcurr, Prod(49),
          s.m_nMaxbackcurr, Prod(50)),
     "4025.0V 40250 5080.1 50801 376.5 376.5V 3765 2275.5 22755 2559 2559 4833 4833"},
    // The phase offset: -25286 / 10 cut toward zero.
    {12,
     READ(s.m_nPhaseOffset, Prod(19), s.m_nAcc, s.m_nStartki, Prod(62), s.m_nMidki, Prod(63),
          s.m_nMaxki, Prod(64), s.m_nStartkp, s.m_nMidkp, s.m_nMaxkp, s.m_strRunTime,
          s.m_nModelRevision),
     "-2528 -2528 197 113 113 14 14 181 181 88 227 39 -949us 134"},
    {13,
     READ(s.m_nMotorTemp, s.m_nInres, s.m_nEcocurr, s.m_nChargeProtect, Prod(16), s.m_nStopEnable,
          Prod(17), s.m_byCtrlVersion, s.m_byCtrlVersion2, s.m_nBackspeed, Prod(4)),
     "157 14 181 88 88 227 227 39 252 19334 19334"},
    // b11 = 0xFC: pulses 31, park bit clear, B-variant bit set.
    {14,
     READ(s.m_byCtrlCode, g_ParaCtrl.m_nCtrlCode, s.m_byModelnum, g_ParaCtrl.m_nModelNum,
          s.m_nMotortempEn, Prod(18), s.m_anProductDate[0], s.m_anProductDate[1],
          s.m_anProductDate[2], s.m_anProductTime[0], s.m_anProductTime[1], s.m_anProductTime[2],
          s.m_nPulsenum, Prod(13), s.m_nPark, Prod(12), s.m_bModelB, s.m_nLowspeed, Prod(51)),
     "157 157 58 58 198 198 2113 14 181 88 227 39 31 31 0 0 1 19334 19334"},
    {15,
     READ(s.m_anStatus[0], s.m_anStatus[1], s.m_anStatus[2], s.m_anStatus[3], s.m_anStatus[4],
          s.m_anStatus[5], s.m_anStatus[6], s.m_nEditexchangephaseline, s.m_nStatusGear, s.m_nGear1,
          Prod(58)),
     "157 14848 50801 3765 22755 10236 19334 1 0 0 0"},
    {16,
     READ(s.m_anBytes93[0], s.m_anBytes93[1], s.m_anBytes93[2], s.m_anBytes93[3], s.m_anBytes93[4],
          s.m_anBytes93[5], s.m_anBytes93[6], s.m_anBytes93[7], s.m_anBytes93[8], s.m_anBytes93[9],
          s.m_anBytes93[10], s.m_anBytes93[11]),
     "157 58 198 113 14 181 88 227 39 252 75 134"},
    {17,
     READ(s.m_anWords220[0], s.m_anWords220[1], s.m_anWords220[2], s.m_anWords220[3],
          s.m_anWords220[4], s.m_anWords220[5]),
     "40250 50801 3765 22755 10236 19334"},
    // Percentages of 1/128, rounded: 181 -> 141, 88 -> 69, 227 -> 177, 39 -> 30.
    {18,
     READ(s.m_nLargeloadRatio, Prod(28), s.m_nLargeloadOvertime, Prod(29), s.m_nFaif, s.m_nLowcurr,
          s.m_strLowcurr, Prod(54), s.m_nMidcurr, s.m_strMidcurr, Prod(56), s.m_nLowphase,
          s.m_strLowphase, Prod(53), s.m_nMidphase, s.m_strMidphase, Prod(55), s.m_nMinweakrpm,
          s.m_nLd),
     "40250 40250 50801 50801 64526 141 141 141 69 69 69 177 177 177 30 30 30 75 256"},
    {19, READ(s.m_nPara103, s.m_nPara103b), "10236 19334"},
    {21,
     READ(s.m_nPara99, s.m_nModelCurrent, s.m_nEdittorquecoeff, s.m_nPara190HiLow, s.m_nMorse,
          s.m_nPara101Hi, s.m_nPara246Hi, s.m_nPara247Lo, s.m_nPara247Hi),
     "40250 50801 14 181 88 227 10236 75 134"},
    {22,
     READ(s.m_anIsmincoeff[1], s.m_anIsmincoeff[2], s.m_anIsmincoeff[3], s.m_anIsmincoeff[4],
          s.m_anIsmincoeff[5], s.m_anIsmincoeff[6], s.m_anIsmincoeff[7], s.m_anIsmincoeff[8],
          s.m_anIsmincoeff[9], s.m_anIsmincoeff[10], s.m_anIsmincoeff[11], s.m_anIsmincoeff[12]),
     "-99 58 -58 113 14 -75 88 -29 39 -4 75 -122"},
    {23,
     READ(s.m_anIsmincoeff[13], s.m_anIsmincoeff[14], s.m_anIsmincoeff[15], s.m_anIsmincoeff[16],
          s.m_anIsmincoeff[17], s.m_anIsmincoeff[18], s.m_nEditcurvetime1, s.m_nEditfunc1),
     "-99 58 -58 113 14 -75 10237 75"},
};

}  // namespace

// Feeds the same twelve bytes as each listed type in turn and compares the whole text at once.
// Because the bytes all differ, a wrong position shows up as a wrong number; type 22, for
// instance, must turn 0x9D into -99 and keep 0x3A at 58.
TEST(LegacyLayoutEdges, EveryFieldReadsItsOwnBytes) {
    for (const TypeCase& c : kTypes) {
        // Built anew for each case, because some readings depend on earlier state: the volts of
        // type 9 hold for a fresh view's version character, and a type 13 frame brings version
        // characters of its own.
        Rig rig;
        // The type is the one thing that changes between cases; the data bytes stay the same, so
        // differences in the result come from the layout rows.
        rig.Feed(MakeLegacyFrame(c.type, kBytes));
        // The type is added to the message because the loop does not stop at a failure and several
        // types may report in one run.
        EXPECT_EQ(c.read(rig.view.m_ctrl, rig.frame), c.expected) << "type " << c.type;
    }
}

// The bit fields of a byte, with bits set where a field one bit off would
// read them: b5 = 0x02 gives follow mode 2; b2 = 0x06 gives throttle
// response 2 (bits 0..1) and weakening character 1 (bits 2..3).
TEST(LegacyLayoutEdges, BitFieldsOfOneByte) {
    // Starts from zeros, so a bit that is read can only come from the one byte set below.
    std::array<uint8_t, 12> data{};
    // The index is written as 5 - 2 to keep the frame's own byte number visible: data[0] is b2.
    // 0x02 sets bit 1 alone, so a field starting one bit higher would read 1, not 2.
    data[5 - 2] = 0x02;
    Rig live;
    live.Feed(MakeLegacyFrame(0, data));
    // The member and its working value are fed from the same bits, so both must read 2.
    EXPECT_EQ(Fields(live.view.m_ctrl.m_nGear2, Prod(11)), "2 2");

    // Cleared before reuse, or b5 would still hold 0x02 in the second frame.
    data = {};
    // 0x06 is binary 0110: bits 0..1 give 2 and bits 2..3 give 1. A field shifted to bits 1..2
    // would read 3.
    data[2 - 2] = 0x06;
    // A second rig, so nothing the type 0 frame wrote can stand in for a value that type 4 fails
    // to write.
    Rig settings;
    settings.Feed(MakeLegacyFrame(4, data));
    EXPECT_EQ(
        Fields(settings.view.m_ctrl.m_nLowgear, Prod(14), settings.view.m_ctrl.m_nLoop, Prod(15)),
        "2 2 1 1");
}
