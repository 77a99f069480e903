// Working values read from a parameter set's words, as a loaded file gives
// them, and where each word and working value of the document set came from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link/para.h"
#include "link/parafile.h"
#include "link/paraworking.h"

namespace {

constexpr int kFunctionWordProd = 66;

// A set whose words the given file image filled.
CPara FromFile(size_t size, uint16_t functionWord = 0) {
    CPara file;
    file.m_wPara[124] = functionWord;
    const std::vector<uint8_t> bytes = EncodeParaFile(file, size);
    CPara set;
    EXPECT_TRUE(DecodeParaFile(bytes, set));
    return set;
}

TEST(WorkingValues, ComeFromTheWordsByTheReceiversFieldRules) {
    CPara set = FromFile(kParaFileFullSize);
    set.m_anProdData.fill(-1);
    set.m_wPara[20] = 4;                 // pole pairs
    set.m_wPara[23] = 725;               // rated voltage, tenths: 72 V
    set.m_wPara[25] = 160;               // line current, quarters: 40 A
    set.m_wPara[26] = 7 << 13 | 2 << 2;  // gear setting 7 shows as 4; throttle response 2
    set.m_wPara[31] = 485;               // low-voltage protection
    set.m_wPara[136] = 0x9000;           // high byte: the 500 rpm point
    set.m_wPara[145] = 0x0021;           // low byte: the 9000 rpm point
    set.m_wPara[124] = 0x0403;           // the function word
    EXPECT_EQ(DeriveWorkingValues(set), 0);
    EXPECT_EQ(set.m_anProdData[0], 4);
    EXPECT_EQ(set.m_anProdData[6], 72);
    EXPECT_EQ(set.m_anProdData[7], 40);
    EXPECT_EQ(set.m_anProdData[58], 4);
    EXPECT_EQ(set.m_anProdData[14], 2);
    EXPECT_EQ(set.m_anProdData[26], 485);
    EXPECT_EQ(set.m_anProdData[27], 505);
    EXPECT_EQ(set.m_anProdData[31], 0x90);
    EXPECT_EQ(set.m_anProdData[48], 0x21);
    // The four function-word items show fields of word 124, whole.
    EXPECT_EQ(set.m_anProdData[kFunctionWordProd], 0x0403);
    for (int k = 0; k < kProdDataCount; ++k) EXPECT_EQ(set.m_aProdSource[k], ParaSource::File) << k;
}

TEST(WorkingValues, AShortFileGivesEveryWorkingValueAndNoCanWord) {
    CPara set = FromFile(kParaFileShortSize, 0x0101);
    EXPECT_EQ(DeriveWorkingValues(set), 0);
    EXPECT_EQ(set.m_anProdData[kFunctionWordProd], 0x0101);
    EXPECT_TRUE(set.WordsGiven(0, 54));
    EXPECT_TRUE(set.WordsGiven(124, 90));
    EXPECT_FALSE(set.WordGiven(54));
    EXPECT_FALSE(set.WordGiven(270));
    EXPECT_FALSE(set.WordGiven(461));
}

TEST(WorkingValues, WordsNoSourceGaveGiveNoWorkingValue) {
    CPara set;  // the program's starting set
    set.SetProductDefaults();
    EXPECT_EQ(DeriveWorkingValues(set), kProdDataCount);
    for (int k = 0; k < kProdDataCount; ++k) EXPECT_FALSE(set.ProdDataGiven(k)) << k;
    for (int w = 0; w < kParaWordCount; ++w) EXPECT_FALSE(set.WordGiven(w)) << w;
}

TEST(WorkingValues, TheProductDefaultsAndANewDocumentAreNoSource) {
    CPara set = FromFile(kParaFileFullSize);
    DeriveWorkingValues(set);
    set.SetProductDefaults();
    EXPECT_FALSE(set.ProdDataGiven(31)) << "a current-limit point, now its default 400";
    EXPECT_EQ(set.m_anProdData[31], 400);
    EXPECT_TRUE(set.ProdDataGiven(57)) << "no default: the file's value stays";
    set.ForgetSources();
    EXPECT_FALSE(set.ProdDataGiven(57));
    EXPECT_FALSE(set.WordGiven(20));
}

TEST(WorkingValues, ACopyOfTheControllersSetGivesWhatItReportedAndNothingElse) {
    CPara controller;
    CPara document = FromFile(kParaFileFullSize);
    DeriveWorkingValues(document);
    controller.m_anProdData[kFunctionWordProd] = 0x0101;
    controller.m_anProdData[0] = 7;
    controller.MarkProdDataReported(kFunctionWordProd);
    controller.m_wPara[20] = 7;
    controller.MarkWordReported(21);
    CopyParaSet(controller, document, ParaSource::Read);
    EXPECT_EQ(document.m_anProdData[kFunctionWordProd], 0x0101);
    EXPECT_EQ(document.m_aProdSource[kFunctionWordProd], ParaSource::Read);
    // Copied, but no controller said so: not a value to write.
    EXPECT_EQ(document.m_anProdData[0], 7);
    EXPECT_FALSE(document.ProdDataGiven(0));
    EXPECT_EQ(document.m_wPara[20], 7);
    EXPECT_FALSE(document.WordGiven(20));
    EXPECT_EQ(document.m_aWordSource[21], ParaSource::Read);
    CopyParaSet(controller, document, ParaSource::Reported);
    EXPECT_EQ(document.m_aWordSource[21], ParaSource::Reported);
}

}  // namespace
