// Real frames of each dialect, in the order a controller might send them:
// the bytes as they come off the line, and the fields they leave in the view.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "support/decodefixture.h"
#include "support/hexbytes.h"

namespace {

// A row pairs one raw frame with the text its decoded fields must give. The rows of a table run
// against the same view, so a row may rely on what earlier ones left there, and moving it can
// change what later rows see.
struct FrameRow {
    const char* bytes;
    std::function<std::string(const CKestroView&, const CMainFrame&)> fields;
    const char* expected;
};

// Joins values with single spaces so a row states its fields on one line.
template <typename... T>
std::string Fields(const T&... values) {
    // Streaming puts a space after each value, so the last one is cut off below. At least one
    // value is needed, since pop_back on an empty string is undefined. Character-sized members
    // print as characters: 0x34 comes out as 4, not 52.
    std::ostringstream out;
    ((out << values << ' '), ...);
    std::string s = out.str();
    s.pop_back();
    return s;
}

// Reads the parameter table in the global g_ParaCtrl, which decoding fills beside the view's own
// fields. An entry can hold the unscaled number, such as 480 where the view shows 48.0V. k must be
// a valid index.
int Prod(int k) {
    return g_ParaCtrl.m_anProdData[k];
}

// After AA comes the block number with 0x80 added, then six 16-bit words, low byte first, and two
// CRC bytes. E3 01 is therefore 0x01E3 = 483 and shows as 48.3V.
const FrameRow kCrcRows[] = {
    {"AA 81 E3 01 D6 01 D7 FF 10 00 40 01 80 00 CF 2C",
     [](const CKestroView& v, const CMainFrame&) {
         // D7 FF is read as signed: -41 quarter amperes, or -10.25 A, printed as -10.2A. The id
         // and iq words count sixteenths, so 0x0140 = 320 gives 20.0A.
         return Fields(v.m_ctrl.m_strVoltage, v.m_ctrl.m_strCurrent, v.m_ctrl.m_fLinevol,
                       v.m_ctrl.m_strIqIn, v.m_ctrl.m_strIdIn, v.m_ctrl.m_nThrottle,
                       v.m_ctrl.m_strZeroLine);
     },
     "48.3V -10.2A 470 20.0A 1.0A 128 -"},
    {"AA 82 D4 FE 00 00 00 10 00 00 10 00 30 00 C0 B1",
     [](const CKestroView& v, const CMainFrame&) {
         // The phase currents take three bytes each, high byte first, unlike the words around
         // them: 00 10 00 is 4096 and shows as 125.0A. The commanded current is 48 / 16 = 3.
         return Fields(v.m_ctrl.m_strPhaseA, v.m_ctrl.m_strPhaseC, v.m_ctrl.m_dIsCommand,
                       v.m_ctrl.HistorySample(14, 0));
     },
     "125.0A 125.0A 3 -300"},
    {"AA 80 61 0D 01 01 60 19 DC 05 E0 FF A0 00 F6 97",
     [](const CKestroView& v, const CMainFrame& f) {
         // 60 19 holds two values: 96 / 128 = 0.75 and 25 * 0.4 = 10.0 degrees. Word 0x0101 sets
         // bits 0 and 8, which name alarms 1 and 9, joined without a separator. The expected
         // literal is split after \xCF because the hex escape would otherwise swallow the digits
         // of 10.0.
         return Fields(v.m_ctrl.m_strGear, v.m_ctrl.m_strRotation, v.m_ctrl.m_strWorkStat,
                       v.m_ctrl.m_strHall, v.m_ctrl.m_strMtpaAngle, v.m_ctrl.m_strModRatio,
                       v.m_ctrl.m_nSpeed, f.m_nLiveSpeed, v.m_ctrl.m_strIdOut, v.m_ctrl.m_strIqOut,
                       v.m_ctrl.m_strStatus, v.m_ctrl.m_nCurveTimeBase);
     },
     "Forward Forward WEAK 101 \xA1\xCF"
     "10.0\xA1\xE3 0.75 1500 1500 -2.0A 10.0A "
     "1.Motor Encoder Alarm9.Phase Current Overflow 1"},
    {"AA 84 12 55 1E 0A 18 33 90 01 09 00 35 8A 4C 8B",
     [](const CKestroView& v, const CMainFrame&) {
         // Small parameters share a word: 1E 0A gives 30 and 10, and 18 33 gives 24 and 51.
         return Fields(v.m_ctrl.m_nPara6Low, v.m_ctrl.m_nFdpulse, v.m_ctrl.m_nN485prot,
                       v.m_ctrl.m_nMorse, v.m_ctrl.m_nLockedOvertime, v.m_ctrl.m_nSptyp,
                       v.m_ctrl.m_nThrottleLow, v.m_ctrl.m_nThrottleHigh, v.m_ctrl.m_nFaif,
                       v.m_ctrl.m_nEditcurvetime1, v.m_ctrl.m_nChargeProtect,
                       v.m_ctrl.m_nMotortempEn, v.m_ctrl.m_nSlowdown1, v.m_ctrl.m_nStopEnable,
                       v.m_ctrl.m_nRatation, Prod(30), Prod(67), Prod(16), Prod(1));
     },
     "18 1 1 0 30 10 24 51 400 10 5 3 2 1 1 30 10 5 1"},
    {"AA 8A B8 0B 93 01 04 E3 75 01 50 00 1E 00 5A 7D",
     [](const CKestroView& v, const CMainFrame&) {
         // 0x0193 is 403 quarter amperes, or 100.75 A. This dialect shows 100A, while the older
         // table's 0A row shows 101A for the same raw value; entry 7 is 100 in both.
         return Fields(v.m_ctrl.m_nRpm, v.m_ctrl.m_strMaxlinecurr, Prod(7), v.m_ctrl.m_nLowgear,
                       v.m_ctrl.m_nPulsenum, v.m_ctrl.m_nGear1, Prod(58), v.m_ctrl.m_nLq,
                       v.m_ctrl.m_dLq, v.m_ctrl.m_nEcocurr, v.m_ctrl.m_nInres);
     },
     "3000 100A 100 1 3 4 4 373 0.000373 80 30"},
    {"AA 8B 00 00 E0 01 34 35 00 00 19 05 0F 1C A5 A5",
     [](const CKestroView& v, const CMainFrame&) {
         // The byte 0x34 prints as the character 4 from the view but as the number 52 from
         // g_ParaCtrl. No word here holds the restore level: the expected 50 V lies 2 V above the
         // 48.0 V cutoff.
         return Fields(v.m_ctrl.m_strLowvolProtect, v.m_ctrl.m_dLowvolRestore, Prod(26), Prod(27),
                       v.m_ctrl.m_byCtrlCode, v.m_ctrl.m_byModelnum, g_ParaCtrl.m_nCtrlCode,
                       v.m_ctrl.m_anProductDate[0], v.m_ctrl.m_anProductDate[1],
                       v.m_ctrl.m_anProductDate[2], v.m_ctrl.m_anProductTime[0]);
     },
     "48.0V 50 480 500 4 5 52 2025 5 15 28"},
    {"AA 91 00 00 00 00 40 80 60 20 00 00 00 00 F3 E6",
     [](const CKestroView& v, const CMainFrame&) {
         // The texts are percentages of 128: 64 gives 50 and 96 gives 75. Entries 54 and 56 keep
         // the raw 64 and 128.
         return Fields(v.m_ctrl.m_nLowcurr, v.m_ctrl.m_strLowcurr, v.m_ctrl.m_nMidcurr,
                       v.m_ctrl.m_strMidcurr, v.m_ctrl.m_nLowphase, v.m_ctrl.m_strLowphase,
                       v.m_ctrl.m_nMidphase, v.m_ctrl.m_strMidphase, Prod(54), Prod(56));
     },
     "64 50 128 100 96 75 32 25 64 128"},
    {"AA 94 00 00 00 00 00 00 00 00 76 98 4B 35 9F 3C",
     [](const CKestroView& v, const CMainFrame&) {
         // Word 109 and the model letters of word 110 wait for blocks 124 and 250.
         return Fields(v.m_ctrl.m_nOdometer, int(v.m_ctrl.m_byModelCodeChars[0]),
                       v.m_ctrl.m_bModelB);
     },
     "0 0 0"},
    {"AA 98 00 00 78 56 34 12 AA BB CC DD 02 00 D5 2F",
     [](const CKestroView& v, const CMainFrame& f) {
         // Two words form a 32-bit value, low word first: 78 56 34 12 is 0x12345678 = 305419896.
         // The last word, 2, completes the odometer with 0x9876 from the 94 row: 0x00029876 =
         // 170102. That row must therefore come first.
         return Fields(f.m_dwCtrlImageCrc1, f.m_dwCtrlImageCrc2, v.m_ctrl.m_nEditlimitstartvol,
                       v.m_ctrl.m_nBmsth2, v.m_ctrl.m_nBmsthlmt2, v.m_ctrl.m_nBmstl,
                       v.m_ctrl.m_nBmstllmt, v.m_ctrl.m_nOdometer);
     },
     "305419896 3721182122 305419896 170 187 204 221 170102"},
    {"AA A9 01 23 00 00 00 00 00 00 00 00 00 00 F9 86",
     [](const CKestroView& v, const CMainFrame&) {
         return Fields(v.m_ctrl.m_nCombocurrlmtway, v.m_ctrl.m_nAcc,
                       v.m_ctrl.m_nPara190High);  // nibbles wait for 184
     },
     "1 0 0"},
    {"AA A8 00 00 00 00 00 00 00 00 00 20 00 00 A3 8A",
     [](const CKestroView& v, const CMainFrame&) {
         // The only data byte here that is not zero is 0x20, so the 3s come from the 01 23 held
         // since the A9 row.
         return Fields(v.m_ctrl.m_nAccessState, v.m_ctrl.m_nAcc, v.m_ctrl.m_nPara190High,
                       v.m_ctrl.m_nPara190HiLow);
     },
     "2 1 3 3"},
    {"AA B5 FB FF 80 4B 00 00 00 00 64 00 14 00 4F 7B",
     [](const CKestroView& v, const CMainFrame&) {
         // The temperature is signed, 0xFFFB = -5. The times count eighths of a microsecond: 100 /
         // 8 = 12.50 and 20 / 8 = 2.50.
         return Fields(v.m_ctrl.m_nMotorTemp, v.m_ctrl.m_nPos, v.m_ctrl.m_nSpnum,
                       v.m_ctrl.m_strRunTime, v.m_ctrl.m_strOneTime, v.m_ctrl.m_fBrakeVoltage);
     },
     "-5 1800 75 12.50us 2.50us 0"},
    {"AA B6 D0 07 34 08 00 80 00 00 00 03 00 00 05 B6",
     [](const CKestroView& v, const CMainFrame&) {
         // K and 5 are the bytes 4B 35 of the 94 row, held until this block arrives; the model
         // code is the same K as a number, 75.
         return Fields(v.m_ctrl.m_nZeroPhaseA, v.m_ctrl.m_nZeroPhaseC, v.m_ctrl.m_anStatus[2],
                       v.m_ctrl.m_anStatus[1], v.m_ctrl.m_byModelCodeChars[0],
                       v.m_ctrl.m_byModelCodeChars[1], v.m_ctrl.m_nModelCode);
     },
     "2000 2100 32768 768 K 5 75"},
};

// After AA come the frame number, twelve data bytes with the high byte of a value first, and the
// 16-bit sum of everything before it. The first row adds up to 0x0517, hence its ending 05 17.
const FrameRow kLegacyRows[] = {
    {"AA 01 01 E3 FF D7 60 81 01 40 00 10 00 80 05 17",
     [](const CKestroView& v, const CMainFrame&) {
         return Fields(v.m_ctrl.m_strVoltage, v.m_ctrl.m_strCurrent, v.m_ctrl.m_strModRatio,
                       v.m_ctrl.m_strWorkStat, v.m_ctrl.m_bHighSpeed, v.m_ctrl.m_strIqIn,
                       v.m_ctrl.m_strIdIn, v.m_ctrl.m_nThrottle);
     },
     "48.3V -10.2A 0.75 WEAK 1 20.0A 1.0A 128"},
    {"AA 02 01 00 00 01 20 FE D4 00 10 00 00 30 02 E0",
     [](const CKestroView& v, const CMainFrame&) {
         // 01 00 00 is 65536 and shows as 500.0A, while 00 10 00 is 4096 and shows as 125.0A:
         // sixteen times the raw value is four times the current.
         return Fields(v.m_ctrl.m_strPhaseA, v.m_ctrl.m_strPhaseC, v.m_ctrl.m_dIsCommand,
                       v.m_ctrl.HistorySample(14, 0), v.m_ctrl.HistorySample(15, 0));
     },
     "500.0A 125.0A 3 4608 -300"},
    {"AA 0D 3C 00 00 00 05 50 02 01 37 41 00 64 02 27",
     [](const CKestroView& v, const CMainFrame&) {
         // The version characters 7 and A arrive here. Keep this row ahead of the 00 row, whose
         // alarm bytes are read according to the version.
         return Fields(v.m_ctrl.m_nMotorTemp, v.m_ctrl.m_nInres, v.m_ctrl.m_nEcocurr,
                       v.m_ctrl.m_nChargeProtect, v.m_ctrl.m_nStopEnable, v.m_ctrl.m_byCtrlVersion,
                       v.m_ctrl.m_byCtrlVersion2, v.m_ctrl.m_nBackspeed, Prod(4));
     },
     "60 5 80 2 1 7 A 100 100"},
    {"AA 00 19 85 1D 08 05 DC 01 01 00 A0 FF E0 04 CF",
     [](const CKestroView& v, const CMainFrame& f) {
         return Fields(v.m_ctrl.m_strGear, v.m_ctrl.m_nSpeedLevel, v.m_ctrl.m_strRotation,
                       v.m_ctrl.m_strHall, v.m_ctrl.m_bLimitAngleMode, v.m_ctrl.m_bRelabelLimits,
                       v.m_ctrl.m_strMtpaAngle, v.m_ctrl.m_nSpeed, v.m_ctrl.m_strIqOut,
                       v.m_ctrl.m_strIdOut, v.m_ctrl.m_nAccessState, v.m_ctrl.m_strStatus,
                       v.m_ctrl.m_bFault, f.m_bCrcProtocol, v.m_ctrl.m_nCurveTimeBase);
     },
     "Forward 1 Forward 101 1 1 \xA1\xCF"
     "10.0\xA1\xE3 1500 10.0A -2.0A 2 "
     "1.Motor Encoder Alarm9.Phase Current Overflow 1 0 1"},
    {"AA 08 3E 80 36 B0 27 10 1F 40 08 01 01 E0 03 D6",
     [](const CKestroView& v, const CMainFrame&) {
         // Temperatures come in hundredths, so 0x3E80 = 16000 is 160, and the rated voltage in
         // tenths, so 480 is 48.
         return Fields(v.m_ctrl.m_dMotorovertempProtect, v.m_ctrl.m_dMotorovertempRestore,
                       v.m_ctrl.m_dCputempProtect, v.m_ctrl.m_dCputempRestore, Prod(20),
                       v.m_ctrl.m_nPolePairs, v.m_ctrl.m_nRatation, v.m_ctrl.m_nVoltage,
                       v.m_ctrl.m_strRatedVol, Prod(6));
     },
     "160 140 100 80 160 8 1 48 48V 48"},
    {"AA 0A 01 93 20 4B 17 0F 03 20 04 1E 28 C8 03 0E",
     [](const CKestroView& v, const CMainFrame& f) {
         return Fields(v.m_ctrl.m_strMaxlinecurr, Prod(7), v.m_ctrl.m_nLockedCurrrate,
                       v.m_ctrl.m_byModelCodeChars[0], v.m_ctrl.m_byModelCodeChars[1],
                       v.m_ctrl.m_nModelNumber, f.m_nCtrlFamily, v.m_ctrl.m_strMaxpower,
                       v.m_ctrl.m_dMaxphasecurr, v.m_ctrl.m_nSpnum, v.m_ctrl.m_nLockedOvertime,
                       v.m_ctrl.m_nThrottleLow, v.m_ctrl.m_nThrottleHigh);
     },
     "101A 100 32 K _ 23 3 1500 200 4 30 40 200"},
    {"AA 0B 02 9E 02 80 01 E0 01 F4 00 28 00 64 04 39",
     [](const CKestroView& v, const CMainFrame&) {
         // Unlike the newer 8B row, this frame carries the restore levels itself: 640 gives 64 and
         // 500 gives 50. The back currents are in quarter amperes, 40 giving 10 and 100 giving 25.
         return Fields(v.m_ctrl.m_strOvervolProtect, Prod(24), v.m_ctrl.m_dOvervolRestore,
                       v.m_ctrl.m_strLowvolProtect, v.m_ctrl.m_dLowvolRestore, Prod(27),
                       v.m_ctrl.m_nStopbackcurr, v.m_ctrl.m_nMaxbackcurr);
     },
     "67.0V 670 64 48.0V 50 500 10 25"},
    {"AA 0E 34 35 03 18 06 1E 0D 2D 3B 56 07 D0 03 02",
     [](const CKestroView& v, const CMainFrame&) {
         return Fields(v.m_ctrl.m_byCtrlCode, v.m_ctrl.m_byModelnum, v.m_ctrl.m_nMotortempEn,
                       v.m_ctrl.m_anProductDate[0], v.m_ctrl.m_anProductTime[2],
                       v.m_ctrl.m_nPulsenum, v.m_ctrl.m_nPark, v.m_ctrl.m_bModelB,
                       v.m_ctrl.m_nLowspeed);
     },
     "4 5 3 2024 59 10 2 1 2000"},
    {"AA 12 01 2C 00 50 34 40 80 20 60 12 07 00 02 C6",
     [](const CKestroView& v, const CMainFrame&) {
         // m_nFaif is split over two bytes that are not neighbours: 34 is the low one and 12, five
         // bytes later, the high one, giving 0x1234 = 4660. Entry 54 holds the percentage 50 here,
         // not the raw 64 as in the newer dialect.
         return Fields(v.m_ctrl.m_nLargeloadRatio, v.m_ctrl.m_nLargeloadOvertime, v.m_ctrl.m_nFaif,
                       v.m_ctrl.m_strLowcurr, v.m_ctrl.m_strMidcurr, v.m_ctrl.m_strLowphase,
                       v.m_ctrl.m_strMidphase, Prod(54), v.m_ctrl.m_nMinweakrpm, v.m_ctrl.m_nLd);
     },
     "300 80 4660 50 100 25 75 50 7 256"},
};

}  // namespace

using DecodeFrameTable = DecodeTest;

TEST_F(DecodeFrameTable, NewerDialectFramesInOrder) {
    int frames = 0;
    for (const FrameRow& row : kCrcRows) {
        Feed(HexBytes(row.bytes));
        // A frame that is not accepted leaves the counter behind. The assertion ends the test
        // there, because later rows may need what the lost frame carried.
        ASSERT_EQ(V().m_ctrl.m_nRxFrameCount, ++frames) << "dropped: " << row.bytes;
        EXPECT_EQ(row.fields(V(), F()), row.expected) << row.bytes;
    }
}

TEST_F(DecodeFrameTable, OlderDialectFramesInOrder) {
    int frames = 0;
    for (const FrameRow& row : kLegacyRows) {
        // One view takes the whole table, so values held over from earlier frames are tested along
        // with the new ones.
        Feed(HexBytes(row.bytes));
        ASSERT_EQ(V().m_ctrl.m_nRxFrameCount, ++frames) << "dropped: " << row.bytes;
        EXPECT_EQ(row.fields(V(), F()), row.expected) << row.bytes;
    }
}
