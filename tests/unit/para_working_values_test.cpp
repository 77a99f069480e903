// Working values read from a parameter set's words, as a loaded file gives them.
#include <gtest/gtest.h>

#include "link/para.h"
#include "link/paraworking.h"

namespace {

TEST(WorkingValues, ComeFromTheWordsByTheReceiversFieldRules) {
    CPara set;
    set.m_anProdData.fill(-1);
    set.m_wPara[20] = 4;                 // pole pairs
    set.m_wPara[23] = 725;               // rated voltage, tenths: 72 V
    set.m_wPara[25] = 160;               // line current, quarters: 40 A
    set.m_wPara[26] = 7 << 13 | 2 << 2;  // gear setting 7 shows as 4; throttle response 2
    set.m_wPara[31] = 485;               // low-voltage protection
    set.m_wPara[136] = 0x9000;           // high byte: the 500 rpm point
    set.m_wPara[145] = 0x0021;           // low byte: the 9000 rpm point
    EXPECT_EQ(DeriveWorkingValues(set), 1);
    EXPECT_EQ(set.m_anProdData[0], 4);
    EXPECT_EQ(set.m_anProdData[6], 72);
    EXPECT_EQ(set.m_anProdData[7], 40);
    EXPECT_EQ(set.m_anProdData[58], 4);
    EXPECT_EQ(set.m_anProdData[14], 2);
    EXPECT_EQ(set.m_anProdData[26], 485);
    EXPECT_EQ(set.m_anProdData[27], 505);
    EXPECT_EQ(set.m_anProdData[31], 0x90);
    EXPECT_EQ(set.m_anProdData[48], 0x21);
    // The function word has no word rule: it keeps its value and is unknown.
    EXPECT_EQ(set.m_anProdData[66], -1);
    for (int k = 0; k < kProdDataCount; ++k)
        EXPECT_EQ(set.m_abProdDataUnknown[k], k == 66 ? 1 : 0) << k;
}

TEST(WorkingValues, ACopyOfTheControllersSetMakesKnownWhatItReported) {
    CPara controller, document;
    DeriveWorkingValues(document);
    controller.m_anProdData[66] = 0x0101;
    controller.m_anProdData[0] = 7;
    controller.MarkProdDataReported(66);
    CopyParaSet(controller, document);
    EXPECT_EQ(document.m_anProdData[66], 0x0101);
    EXPECT_EQ(document.m_abProdDataUnknown[66], 0);
    // Copied, but no controller said so: not a value to write.
    EXPECT_EQ(document.m_anProdData[0], 7);
    EXPECT_EQ(document.m_abProdDataUnknown[0], 1);
}

}  // namespace
