// Decoded fields at their edges, where a neighbouring rule would read them
// differently: every field wider than one bit at its largest value and at its
// top bit alone, in a word whose other bits are all set, so a mask one bit too
// narrow or too wide, a shift off by one or a dropped scale shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fieldreader.h"

namespace {

using namespace fieldreader;

// Fields decoded when a block other than their own arrives.
int DecodingBlock(int word) {
    // Each case pairs a word with the first word of the block whose arrival decodes it; -1 means
    // that the word's own block does so. Word 43 lies in block 42, for instance, but its field
    // changes when block 48 comes in. A table row for such a word needs an entry here, or Check
    // would read the field before it has been decoded.
    switch (word) {
        case 6:
            return 0;  // Morse
        case 18:
            return 12;
        case 43:
            return 48;
        case 110:
            return 250;  // model letters
        case 145:
            return 154;  // byte 18 of the limit run
        case 190:
            return 184;  // the two nibbles of the high byte
        default:
            return -1;
    }
}

// One probe of one word: the decoder is given value in that word, read prints the chosen fields,
// and the printed line must equal expected. Many rows read a field together with its product-data
// entry, Prod(n), so a change that reaches just one of the two shows.
struct FieldCase {
    int word;
    // To test a field's top bit, its lower bits are cleared and everything around it stays set.
    // For bits 4 to 7 of word 6 that is 0xFF8F, which must read 8; a mask that also took bit 3, or
    // lost bit 7, would give another number.
    uint16_t value;
    // Gives the fields as text, in the order named in READ and with one space between them. Byte
    // fields come out as numbers, such as 65, and not as characters.
    Reader read;
    // Compared as whole text, so the number format counts too: 655.35 and 6553.5V must come out
    // with just these decimals and units.
    const char* expected;
};

// Feeds a block that carries the value in the chosen word, then, where another block does the
// decoding, that block as well, and reads the fields last. The order matters, because decoding
// works on the words that have arrived so far.
void Check(const FieldCase& c) {
    // A new rig for each row keeps the words and fields of an earlier row out of this one.
    Rig rig;
    rig.Feed(Carrying(c.word, c.value));
    const int decoder = DecodingBlock(c.word);
    // The decoding frame carries six zero words. It covers other addresses than the word under
    // test, so the value stays in place: block 184 carries words 184 to 189 and leaves word 190
    // alone.
    if (decoder >= 0)
        rig.Feed(MakeCrcFrame(IdOf(decoder), {}));
    // std::hex comes after the word number, which therefore prints in decimal as in the tables,
    // while the value prints in hex.
    EXPECT_EQ(c.read(rig.view.m_ctrl, rig.frame), c.expected)
        << "word " << c.word << " = 0x" << std::hex << c.value;
}

// Settings words: largest value (0xFFFF) and top bit alone, the other bits set.
const FieldCase kSettingFields[] = {
    {6, 0xFFFF, READ(s.m_nPara6Low, s.m_nFdpulse, s.m_nN485prot, s.m_nMorse), "255 3 15 255"},
    {6, 0xFF80, READ(s.m_nPara6Low), "128"},
    {6, 0xFFFD, READ(s.m_nFdpulse), "2"},
    {6, 0xFF8F, READ(s.m_nN485prot), "8"},
    {6, 0x80FF, READ(s.m_nMorse), "128"},
    {7, 0xFFFF, READ(s.m_nLockedOvertime, Prod(30), s.m_nSptyp, Prod(67)), "255 255 255 255"},
    {7, 0x80FF, READ(s.m_nSptyp, Prod(67)), "128 128"},
    {7, 0xFF80, READ(s.m_nLockedOvertime, Prod(30)), "128 128"},
    {8, 0xFFFF, READ(s.m_nThrottleLow, Prod(9), s.m_nThrottleHigh, Prod(10)), "255 255 255 255"},
    {8, 0xFF80, READ(s.m_nThrottleLow), "128"},
    {8, 0x80FF, READ(s.m_nThrottleHigh), "128"},
    {10, 0xFFFF, READ(s.m_nEditcurvetime1), "65536"},
    {10, 0x8000, READ(s.m_nEditcurvetime1), "32769"},
    {11, 0xFFFF,
     READ(s.m_nPara11, s.m_nChargeProtect, Prod(16), s.m_nMotortempEn, Prod(18), s.m_nSlowdown1,
          s.m_nPark, Prod(12)),
     "65535 15 15 7 7 7 3 3"},
    {11, 0xFFF7, READ(s.m_nChargeProtect, Prod(16)), "7 7"},
    {11, 0xFFF8, READ(s.m_nChargeProtect), "8"},
    {11, 0xFFCF, READ(s.m_nMotortempEn, Prod(18)), "4 4"},
    {11, 0xFCFF, READ(s.m_nSlowdown1), "4"},
    {11, 0xDFFF, READ(s.m_nPark, Prod(12)), "2 2"},
    {12, 0xFFFF, READ(s.m_nPhaseOffset, Prod(19)), "6553 6553"},
    {15, 0xFFFF, READ(s.m_nStartki, Prod(62), s.m_nMidki, Prod(63)), "255 255 255 255"},
    {15, 0x80FF, READ(s.m_nMidki), "128"},
    {16, 0xFFFF, READ(s.m_nMaxki, Prod(64), s.m_nStartkp), "255 255 255"},
    {16, 0xFF80, READ(s.m_nMaxki), "128"},
    {17, 0xFFFF, READ(s.m_nMidkp, s.m_nMaxkp), "255 255"},
    {17, 0x80FF, READ(s.m_nMaxkp), "128"},
    {20, 0xFFFF, READ(s.m_nPolePairs, Prod(0)), "65535 65535"},
    {21, 0xFFFF, READ(s.m_nMaxrpm, Prod(3)), "65535 65535"},
    {22, 0xFFFF, READ(s.m_nMaxpower, s.m_strMaxpower, Prod(5)), "65535 65535 65535"},
    {23, 0xFFFF, READ(s.m_nVoltage, s.m_strRatedVol, Prod(6)), "6553 6553V 6553"},
    {23, 0x8000, READ(s.m_nVoltage, s.m_strRatedVol), "3276 3276V"},
    {24, 0xFFFF, READ(s.m_nRpm, Prod(2)), "65535 65535"},
    {25, 0xFFFF, READ(s.m_dMaxlinecurr, s.m_strMaxlinecurr, Prod(7)), "16383 16383A 16383"},
    {25, 0x8000, READ(s.m_dMaxlinecurr, s.m_strMaxlinecurr), "8192 8192A"},
    {26, 0xFFFF,
     READ(s.m_nPara26, s.m_nGear2, Prod(11), s.m_nLowgear, Prod(14), s.m_nLoop, Prod(15), s.m_nOlcp,
          s.m_nPulsenum, Prod(13), s.m_nGear1, Prod(58)),
     "65535 3 3 3 3 3 3 3 31 31 4 4"},
    {26, 0xFFFE, READ(s.m_nGear2), "2"},
    {26, 0xFFFB, READ(s.m_nLowgear), "2"},
    {26, 0xFFEF, READ(s.m_nLoop), "2"},
    {26, 0xFFBF, READ(s.m_nOlcp), "2"},
    {26, 0xF0FF, READ(s.m_nPulsenum, Prod(13)), "16 16"},
    {26, 0x9FFF, READ(s.m_nGear1, Prod(58)), "4 4"},
    {26, 0xDFFF, READ(s.m_nGear1, Prod(58)), "6 6"},
    {31, 0xFFFF,
     READ(s.m_dLowvolProtect, s.m_strLowvolProtect, s.m_dLowvolRestore, Prod(26), Prod(27)),
     "6553.5 6553.5V 6555.5 65535 65555"},
    {31, 0x8000, READ(s.m_dLowvolProtect, s.m_dLowvolRestore, Prod(26), Prod(27)),
     "3276.8 3278.8 32768 32788"},
    {32, 0xFFFF,
     READ(s.m_byCtrlCode, g_ParaCtrl.m_nCtrlCode, s.m_byModelnum, g_ParaCtrl.m_nModelNum),
     "255 255 255 255"},
    {32, 0x80FF, READ(s.m_byModelnum, g_ParaCtrl.m_nModelNum), "128 128"},
    {32, 0xFF80, READ(s.m_byCtrlCode, g_ParaCtrl.m_nCtrlCode), "128 128"},
    {34, 0xFFFF, READ(s.m_anProductDate[0], s.m_anProductDate[1]), "2255 255"},
    {34, 0x80FF, READ(s.m_anProductDate[1]), "128"},
    {34, 0xFF80, READ(s.m_anProductDate[0]), "2128"},
    {35, 0xFFFF, READ(s.m_anProductDate[2], s.m_anProductTime[0]), "255 255"},
    {35, 0x80FF, READ(s.m_anProductTime[0]), "128"},
    {36, 0xFFFF, READ(s.m_anProductTime[1], s.m_anProductTime[2]), "255 255"},
    {36, 0x80FF, READ(s.m_anProductTime[2]), "128"},
    {37, 0xFFFF, READ(s.m_strOvervolProtect, Prod(24)), "6553.5V 65535"},
    {40, 0xFFFF, READ(s.m_nLowspeed, Prod(51)), "65535 65535"},
    {41, 0xFFFF, READ(s.m_nBackspeed, Prod(4)), "65535 65535"},
    {42, 0xFFFF, READ(s.m_nMidspeed, Prod(52)), "65535 65535"},
    {43, 0xFFFF, READ(s.m_nMinweakrpm), "65535"},
    {45, 0xFFFF, READ(s.m_dMaxphasecurr, Prod(8)), "16383 16383"},
    {45, 0x8000, READ(s.m_dMaxphasecurr, Prod(8)), "8192 8192"},
    {46, 0xFFFF, READ(s.m_nSpeedAnalog, Prod(65)), "65535 65535"},
    {48, 0xFFFF, READ(s.m_nStopbackcurr, Prod(49)), "65535 65535"},
    {49, 0xFFFF, READ(s.m_nMaxbackcurr, Prod(50)), "65535 65535"},
    // The current limits' texts: (int)(byte * 100 / 128 + 0.5) with the division
    // in integers, so 255 reads 199 where the older dialect's rounding gives 200.
    {50, 0xFFFF,
     READ(s.m_nLowcurr, s.m_strLowcurr, Prod(54), s.m_nMidcurr, s.m_strMidcurr, Prod(56)),
     "255 199 255 255 199 255"},
    {50, 0xFF80, READ(s.m_nLowcurr, s.m_strLowcurr), "128 100"},
    {50, 0x80FF, READ(s.m_nMidcurr, s.m_strMidcurr), "128 100"},
    {51, 0xFFFF,
     READ(s.m_nLowphase, s.m_strLowphase, Prod(53), s.m_nMidphase, s.m_strMidphase, Prod(55)),
     "255 199 255 255 199 255"},
    {51, 0xFF80, READ(s.m_nLowphase, s.m_strLowphase), "128 100"},
    {51, 0x80FF, READ(s.m_nMidphase, s.m_strMidphase), "128 100"},
};

// Words 93..213 and the live words with fields.
const FieldCase kStatusFields[] = {
    {93, 0xFFFF, READ(s.m_anBytes93[0], s.m_anBytes93[1]), "255 255"},
    {93, 0x80FF, READ(s.m_anBytes93[1]), "128"},
    {98, 0xFF80, READ(s.m_anBytes93[10], s.m_anBytes93[11]), "128 255"},
    {101, 0xFFFF, READ(f.m_nCtrlFamily, s.m_nPara101Lo, s.m_nPara101Hi, s.m_nModelNumber),
     "255 255 255 265"},
    {101, 0xFF80, READ(f.m_nCtrlFamily, s.m_nPara101Lo, s.m_nModelNumber), "128 128 138"},
    {101, 0x80FF, READ(s.m_nPara101Hi), "128"},
    {110, 0xFFFF, READ(s.m_nModelCode, s.m_byModelCodeChars[0], s.m_byModelCodeChars[1]),
     "255 223 82"},
    {110, 0xFF80, READ(s.m_nModelCode, s.m_byModelCodeChars[0]), "128 96"},
    {110, 0x7E41, READ(s.m_byModelCodeChars[0], s.m_byModelCodeChars[1]), "65 126"},
    {110, 0x7F41, READ(s.m_byModelCodeChars[1]), "95"},
    {110, 0x805A, READ(s.m_byModelCodeChars[0], s.m_byModelCodeChars[1]), "90 95"},
    {110, 0x805B, READ(s.m_byModelCodeChars[0], s.m_byModelCodeChars[1]), "59 82"},
    {127, 0xFFFF, READ(s.m_nBmsth2, s.m_nBmsthlmt2), "255 255"},
    {127, 0x80FF, READ(s.m_nBmsthlmt2), "128"},
    {128, 0xFFFF, READ(s.m_nBmstl, s.m_nBmstllmt), "255 255"},
    {128, 0xFF80, READ(s.m_nBmstl), "128"},
    {130, 0xFFFF, READ(s.m_fThrottleVoltage), "655.35"},
    {131, 0xFFFF, READ(s.m_dOvervolRestore, Prod(25)), "6553.5 65535"},
    {132, 0xFFFF, READ(s.m_dMotorovertempProtect, Prod(20), s.m_dMotorovertempRestore, Prod(21)),
     "255 255 255 255"},
    {132, 0x80FF, READ(s.m_dMotorovertempRestore, Prod(21)), "128 128"},
    {133, 0xFFFF, READ(s.m_dCputempProtect, Prod(22), s.m_dCputempRestore, Prod(23)),
     "255 255 255 255"},
    {133, 0xFF80, READ(s.m_dCputempProtect, Prod(22)), "128 128"},
    {134, 0xFFFF, READ(s.m_nCancomm, Prod(59), s.m_byCtrlVersion), "63 63 255"},
    {134, 0xFFE0, READ(s.m_nCancomm, Prod(59)), "32 32"},
    {134, 0x80FF, READ(s.m_byCtrlVersion), "128"},
    {135, 0xFFFF, READ(s.m_byCtrlVersion2, s.m_nModelRevision), "255 255"},
    {135, 0x80FF, READ(s.m_nModelRevision), "128"},
    // Limit points: byte 1 of the run (word 136 high) is 500 rpm, byte 18 (word 145 low) 9000.
    {136, 0xFFFF, READ(s.m_anNrpm[1], Prod(31)), "255 255"},
    {136, 0x80FF, READ(s.m_anNrpm[1], Prod(31)), "128 128"},
    {145, 0xFF80, READ(s.m_anNrpm[18], Prod(48)), "128 128"},
    {156, 0xFFFF, READ(s.m_wPcen, s.m_nKi, Prod(60), s.m_nKp, Prod(61)), "65535 31 31 127 127"},
    {156, 0xFFF0, READ(s.m_nKi, Prod(60)), "16 16"},
    {156, 0xC0FF, READ(s.m_nKp, Prod(61)), "64 64"},
    {159, 0xFFFF, READ(s.m_nEditselvoltageratio), "255"},
    {180, 0xFFFF, READ(s.m_nEditonelinesec0, s.m_nEditonelinesec1), "255 255"},
    {183, 0x80FF, READ(s.m_nEditonelinesec6, s.m_nEditonelinesec7), "255 128"},
    {185, 0xFFFF, READ(s.m_nLockedCurrrate, s.m_nCode), "65535 65535"},
    {188, 0xFFFF, READ(s.m_nReleasept, s.m_nCanbaud, s.m_nAccessState), "65535 15 3"},
    {188, 0xF8FF, READ(s.m_nCanbaud), "8"},
    {188, 0xEFFF, READ(s.m_nAccessState), "2"},
    {189, 0xFFFF, READ(s.m_nEditstage1soc, s.m_nEditstage2soc), "255 255"},
    {189, 0x80FF, READ(s.m_nEditstage2soc), "128"},
    {190, 0xFFFF, READ(s.m_nCombocurrlmtway, s.m_nPara190High, s.m_nPara190HiLow, s.m_nAcc),
     "255 15 15 14"},
    {190, 0xFF80, READ(s.m_nCombocurrlmtway), "128"},
    {190, 0xF8FF, READ(s.m_nPara190High, s.m_nPara190HiLow), "8 8"},
    {190, 0x8FFF, READ(s.m_nAcc), "7"},
    {201, 0xFFFF, READ(s.m_nEditexitfollowspeed, s.m_nEditfunc6), "255 255"},
    {201, 0x80FF, READ(s.m_nEditfunc6), "128"},
    {202, 0xFFFF, READ(s.m_nPara202Low, s.m_nSpeedlmt, s.m_nRepair), "255 15 15"},
    {202, 0xF8FF, READ(s.m_nSpeedlmt), "8"},
    {202, 0x8FFF, READ(s.m_nRepair), "8"},
    {203, 0xFFFF, READ(s.m_nEditnocancnt, s.m_byCombothrottlealarm), "255 255"},
    {203, 0x80FF, READ(s.m_byCombothrottlealarm), "128"},
    {204, 0xFFFF, READ(s.m_nEditlearnthrottle, s.m_nEditlowspeedcap), "255 255"},
    {204, 0x80FF, READ(s.m_nEditlowspeedcap), "128"},
    {205, 0xFFFF, READ(s.m_nEditmidspeedcap, s.m_nPara205Hi), "255 255"},
    {205, 0xFF80, READ(s.m_nEditmidspeedcap), "128"},
    {206, 0xFFFF, READ(s.m_nEditmidspeedcapcoeff, s.m_nEditparkcoeff, s.m_nCombobatsel),
     "255 15 15"},
    {206, 0xF8FF, READ(s.m_nEditparkcoeff), "8"},
    {206, 0x8FFF, READ(s.m_nCombobatsel), "8"},
    {209, 0xFFFF, READ(s.m_nBmqhall, s.m_nEdityjalarm), "255 1020"},
    {209, 0x80FF, READ(s.m_nEdityjalarm), "512"},
    {210, 0xFFFF, READ(s.m_nEditvolthrottle2, s.m_nEditvolthrottle3), "255 255"},
    {210, 0x80FF, READ(s.m_nEditvolthrottle3), "128"},
    {211, 0xFFFF, READ(s.m_nEditvolthrottle4, s.m_nEditvthrottle0), "255 255"},
    {211, 0xFF80, READ(s.m_nEditvolthrottle4), "128"},
    {212, 0xFFFF, READ(s.m_nEditvthrottle1), "65535"},
    // Live words: gear, speed level and Hall code of word 226.
    {226, 0xFFFF, READ(s.m_nGear, s.m_strGear, s.m_nSpeedLevel, s.m_strHall), "3 Lowspeed 3 111E"},
    {226, 0xFFFE, READ(s.m_nGear, s.m_strGear), "2 Reverse"},
    {226, 0xFFFB, READ(s.m_nSpeedLevel), "2"},
    {226, 0xFCFF, READ(s.m_strHall), "100"},
    // Word 228: modulation in 1/128 (low byte), advance angle in 0.4 degree (high byte).
    {228, 0xFFFF, READ(s.m_strModRatio, s.m_strMtpaAngle),
     "1.99 \xA1\xCF"
     "102.0\xA1\xE3"},
    {228, 0xFF80, READ(s.m_strModRatio), "1.00"},
    {228, 0x80FF, READ(s.m_strMtpaAngle),
     "\xA1\xCF"
     "51.2\xA1\xE3"},
    {245, 0xFFFF, READ(s.m_nPos, s.m_nSpnum), "3585 255"},
    {245, 0xFF80, READ(s.m_nPos), "1800"},
    {245, 0x80FF, READ(s.m_nSpnum), "128"},
    {246, 0xFFFF, READ(s.m_nVectorstartrpm, s.m_nPara246Hi), "255 255"},
    {246, 0x80FF, READ(s.m_nPara246Hi), "128"},
    {247, 0xFFFF, READ(s.m_nPara247Lo, s.m_nPara247Hi), "255 255"},
    {247, 0xFF80, READ(s.m_nPara247Lo), "128"},
    {254, 0xFFFF, READ(s.m_anStatus[1]), "65280"},
    {254, 0x80FF, READ(s.m_anStatus[1]), "32768"},
};

}  // namespace

// Packed words can be traced bit by bit. In word 11, 0xFFCF clears bits 4 and 5 and leaves bit 6,
// so that 3-bit field reads 4; 0xDFFF clears bit 13 and leaves bit 14, so that 2-bit field reads
// 2. In word 26 the top three bits read 4 for binary 100 and 6 for 110, but 111 reads 4 as well,
// so the row with 0xFFFF does not expect 7.
TEST(CatalogueFieldEdges, SettingsWordsReadTheirWholeFieldOnly) {
    // Scaled fields show their arithmetic. Word 12 is divided by 10, 65535 giving 6553; word 25 by
    // 4, giving 16383, and 8192 for 32768. Word 10 has 1 added, so 65535 becomes 65536 and needs
    // more than 16 bits. The restore voltage from word 31 lies 2 V above the protection voltage,
    // 6555.5 against 6553.5, which is 20 steps in the product data, 65555 against 65535. The first
    // date field adds 2000 to the low byte of word 34: 2255 and 2128.
    for (const FieldCase& c : kSettingFields) Check(c);
}

// Several of these fields do not read as their raw bits. The top nibble of word 190 is lowered by
// one, 15 to 14 and 8 to 7. The model number from word 101 has 10 added, 255 to 265. The high byte
// of word 209 is multiplied by 4, 255 to 1020. Word 254 keeps its high byte in place and drops the
// low one, so 0xFFFF reads 0xFF00 = 65280.
TEST(CatalogueFieldEdges, StatusAndLiveWordsReadTheirWholeFieldOnly) {
    // In live word 226, bits 0 and 1 are the gear, bits 2 and 3 the speed level, and bits 8 to 10
    // the Hall code, printed as three binary digits with an E after 111. In word 228 the low byte
    // gives 255 / 128 = 1.99 and the high byte 255 x 0.4 = 102.0. The low byte of word 245 is
    // scaled by 3600 / 256: 128 gives 1800, and 255 gives 3585.9, cut to 3585.
    for (const FieldCase& c : kStatusFields) Check(c);
}

namespace {

// Blocks sent in order, each with all six words set to one value, and what
// the whole words and byte runs they carry then read.
struct FilledCase {
    // The order matters where one block decodes what another brought: {18, 12} sends Ld first and
    // then the block that decodes it. The list must hold at least one block, as the failure
    // message calls front().
    std::vector<int> blocks;  // first words of the blocks, in the order sent
    uint16_t value;
    Reader read;
    const char* expected;
};

// The overload for filled blocks. All of a row's blocks go into one rig, so words from earlier
// blocks are still there when a later one arrives, and the fields are read once, after the last
// block.
void Check(const FilledCase& c) {
    Rig rig;
    for (int block : c.blocks) rig.Feed(Filled(block, c.value));
    EXPECT_EQ(c.read(rig.view.m_ctrl, rig.frame), c.expected)
        << "blocks from " << c.blocks.front() << " = 0x" << std::hex << c.value;
}

// 0xFFFF checks that a whole word is read unsigned and without losing a bit; 0x8080 gives each
// byte its top bit alone, 128 unsigned and -128 signed. 0x8001 in both halves of a 32-bit value
// gives 0x80018001 = 2147581953, which shows that the halves are joined but not which comes first,
// as they are equal. The timings are divided by 8: 65535 / 8 = 8191.875, printed as 8191.88.
const FilledCase kWholeWords[] = {
    {{6}, 0xFFFF, READ(s.m_nFaif, s.m_nEditcurvetime1, s.m_nPara11), "65535 65536 65535"},
    {{12},
     0xFFFF,
     READ(s.m_nLargeloadRatio, Prod(28), s.m_nLargeloadOvertime, Prod(29)),
     "65535 65535 65535 65535"},
    // Ld is decoded when block 12 arrives, from the word block 18 brought.
    {{18, 12}, 0xFFFF, READ(s.m_nLd, s.m_nEditalarmdelay), "65535 65535"},
    {{24}, 0xFFFF, READ(s.m_nLq, s.m_nEcocurr, s.m_nInres), "65535 65535 65535"},
    {{30}, 0xFFFF, READ(s.m_nFrgearratio, s.m_nEditrelaytime), "65535 65535"},
    {{36}, 0xFFFF, READ(s.m_nEditcustomlinecurr, s.m_nEditcustomphasecurr), "65535 65535"},
    {{42}, 0xFFFF, READ(s.m_nEditfunc1), "65535"},
    {{48}, 0xFFFF, READ(s.m_nEditblocktime, s.m_nEditspeednumlh), "65535 65535"},
    {{93},
     0xFFFF,
     READ(s.m_anBytes93[0], s.m_anBytes93[1], s.m_anBytes93[2], s.m_anBytes93[3], s.m_anBytes93[4],
          s.m_anBytes93[5], s.m_anBytes93[6], s.m_anBytes93[7], s.m_anBytes93[8], s.m_anBytes93[9],
          s.m_anBytes93[10], s.m_anBytes93[11]),
     "255 255 255 255 255 255 255 255 255 255 255 255"},
    {{99},
     0xFFFF,
     READ(s.m_nPara99, s.m_nModelCurrent, s.m_nTempcoeff3, s.m_nPara103, s.m_nPara103b),
     "65535 65535 65535 65535 65535"},
    {{105},
     0xFFFF,
     READ(s.m_wComboboostpin2, s.m_wCombofwpin, s.m_wCombochgpin, s.m_nSpeedlimitrpm),
     "65535 65535 65535 65535"},
    {{124},
     0xFFFF,
     READ(s.m_wAnalogmeter1, f.m_dwCtrlImageCrc1, f.m_dwCtrlImageCrc2),
     "65535 4294967295 4294967295"},
    {{124}, 0x8001, READ(f.m_dwCtrlImageCrc1, f.m_dwCtrlImageCrc2), "2147581953 2147581953"},
    {{154}, 0xFFFF, READ(s.m_wEditprechargeen, s.m_nEditstage1current), "65535 65535"},
    {{178},
     0xFFFF,
     READ(s.m_nEditonelinesec0, s.m_nEditonelinesec1, s.m_nEditonelinesec2, s.m_nEditonelinesec3,
          s.m_nEditonelinesec4, s.m_nEditonelinesec5, s.m_nEditonelinesec6, s.m_nEditonelinesec7),
     "255 255 255 255 255 255 255 255"},
    {{184},
     0xFFFF,
     READ(s.m_nEditonelinepcnt, s.m_nEditonelinepulse, s.m_nEditonelinecurrcoeff),
     "65535 65535 65535"},
    {{190},
     0xFFFF,
     READ(s.m_nEditboosttime, s.m_nEditboostreleasetime, s.m_nEditparktime, s.m_nEditreversetotal,
          s.m_nEdittorquecoeff),
     "65535 65535 65535 65535 65535"},
    {{208},
     0xFFFF,
     READ(s.m_nEditonelinehead, s.m_nEditvthrottle1, s.m_nOlcidle),
     "65535 65535 65535"},
    {{214},
     0xFFFF,
     READ(s.m_anStatus[3], s.m_anStatus[4], s.m_anStatus[5], s.m_anStatus[6]),
     "65535 65535 65535 65535"},
    {{220},
     0xFFFF,
     READ(s.m_anWords220[0], s.m_anWords220[1], s.m_anWords220[2], s.m_anWords220[3],
          s.m_anWords220[4], s.m_anWords220[5]),
     "65535 65535 65535 65535 65535 65535"},
    {{250}, 0xFFFF, READ(s.m_anStatus[2]), "65535"},
    // Live words read unsigned: speed, line voltage in 0.1 V, the battery reading,
    // and the two timings in 1/8 microsecond.
    {{226}, 0xFFFF, READ(s.m_nSpeed, f.m_nLiveSpeed), "65535 65535"},
    {{232}, 0xFFFF, READ(s.m_fVoltage, s.m_strVoltage, s.m_fLinevol), "6553.5 6553.5V 65535"},
    {{244}, 0xFFFF, READ(s.m_strRunTime, s.m_strOneTime), "8191.88us 8191.88us"},
    // Every limit point at its top bit alone, with its working value.
    {{136, 142, 148, 154},
     0x8080,
     READ(s.m_anNrpm[1], s.m_anNrpm[2], s.m_anNrpm[3], s.m_anNrpm[4], s.m_anNrpm[5], s.m_anNrpm[6],
          s.m_anNrpm[7], s.m_anNrpm[8], s.m_anNrpm[9], s.m_anNrpm[10], s.m_anNrpm[11],
          s.m_anNrpm[12], s.m_anNrpm[13], s.m_anNrpm[14], s.m_anNrpm[15], s.m_anNrpm[16],
          s.m_anNrpm[17], s.m_anNrpm[18]),
     "128 128 128 128 128 128 128 128 128 128 128 128 128 128 128 128 128 128"},
    // Every negative-current point at its top bit alone reads -128: the run is sent
    // twice, as each block decodes its byte positions from words other blocks bring.
    {{136, 142, 148, 154, 136, 142, 148, 154},
     0x8080,
     READ(s.m_anIsmincoeff[1], s.m_anIsmincoeff[2], s.m_anIsmincoeff[3], s.m_anIsmincoeff[4],
          s.m_anIsmincoeff[5], s.m_anIsmincoeff[6], s.m_anIsmincoeff[7], s.m_anIsmincoeff[8],
          s.m_anIsmincoeff[9], s.m_anIsmincoeff[10], s.m_anIsmincoeff[11], s.m_anIsmincoeff[12],
          s.m_anIsmincoeff[13], s.m_anIsmincoeff[14], s.m_anIsmincoeff[15], s.m_anIsmincoeff[16],
          s.m_anIsmincoeff[17], s.m_anIsmincoeff[18]),
     "-128 -128 -128 -128 -128 -128 -128 -128 -128 -128 -128 -128 -128 -128 -128 -128 -128 "
     "-128"},
    {{136, 142, 148, 154},
     0x8080,
     READ(Prod(31), Prod(32), Prod(33), Prod(34), Prod(35), Prod(36), Prod(37), Prod(38), Prod(39),
          Prod(40), Prod(41), Prod(42), Prod(43), Prod(44), Prod(45), Prod(46), Prod(47), Prod(48)),
     "128 128 128 128 128 128 128 128 128 128 128 128 128 128 128 128 128 128"},
};

}  // namespace

// One pass over blocks 136 to 154 settles the limit points, since each is decoded by a block that
// arrives with or after its word. The negative-current run starts in word 146, which block 136
// looks at before block 142 has brought it, hence the second pass in that row. Limit point p has
// its product-data entry at 30 + p, so points 1 to 18 are Prod(31) to Prod(48).
TEST(CatalogueFieldEdges, WholeWordsAndByteRunsReadEveryBit) {
    // Check uses EXPECT_EQ, so a failing row does not stop the loop and one run reports each row
    // that differs.
    for (const FilledCase& c : kWholeWords) Check(c);
}
