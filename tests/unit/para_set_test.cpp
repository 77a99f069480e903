// The parameter-set record: its starting values, product defaults and the copy from the
// controller's set into the document's set.
#include <gtest/gtest.h>

#include "link/para.h"

namespace {

TEST(ParaSet, ConstructionShowsEveryChannelAtUnitZoom) {
    const CPara para;
    for (const int shown : para.m_abShowCurve) EXPECT_EQ(shown, 1);
    EXPECT_EQ(para.m_fCurveGain, 1.0f);
    EXPECT_EQ(para.m_fCurveTimeScale, 1.0f);
    EXPECT_EQ(para.m_bCrcLink, 0);
    // A fresh set has no valid settings yet, although its zero words look like ordinary values.
    EXPECT_EQ(para.IsSettingsValid(), 0);
    EXPECT_EQ(para.m_nCurveOffset, 0);
    for (const uint16_t w : para.m_wPara) EXPECT_EQ(w, 0);
}

TEST(ParaSet, ProductDefaultsSetTheirEntriesAndLeaveTheRest) {
    CPara para;
    // -7 marks entries the defaults leave alone: in the table below index 31 becomes 400, while
    // index 19 still reads -7. A default of 0 is told apart from an untouched entry the same way.
    para.m_anProdData.fill(-7);
    para.SetProductDefaults();
    const std::array<int, kProdDataCount> expected{
        0,   0,   0,   0,   0,   0,   0,   0,  0,  0,  0,  -7, -7, -7, -7,  -7,  -7,
        -7,  0,   -7,  160, 140, 100, 80,  92, 92, 0,  0,  -7, -7, -7, 400, 300, 224,
        168, 134, 110, 110, 110, 110, 110, 60, 30, 30, 30, 30, 30, 30, 30,  30,  50,
        0,   0,   -7,  -7,  -7,  -7,  -7,  -7, -7, -7, -7, -7, -7, -7, -7,  -7,  -7};
    EXPECT_EQ(para.m_anProdData, expected);
}

TEST(ParaSet, CopyTakesWordsWorkingValuesAndModelOnly) {
    CPara controller;
    for (int w = 0; w < kParaWordCount; ++w) controller.m_wPara[w] = static_cast<uint16_t>(w + 1);
    for (int i = 0; i < kProdDataCount; ++i) controller.m_anProdData[i] = 1000 + i;
    controller.m_nCtrlCode = 'K';
    controller.m_nModelNum = '7';
    // These three fields get values unlike the document's, so copying one by mistake would show in
    // the checks at the end.
    controller.m_bCrcLink = 1;
    controller.m_nComPort = 9;
    controller.m_abShowCurve.fill(0);

    CPara document;
    // Word 500 and working value 15 are exceptions inside the copied ranges. Both sides hold
    // different values there, and the document must keep its own.
    document.m_wPara[500] = 0x5555;
    document.m_anProdData[15] = 42;
    document.m_nComPort = 3;
    EXPECT_EQ(CopyParaSet(controller, document, ParaSource::Read), 0);

    EXPECT_EQ(document.m_wPara[0], 1);
    // Word w holds w + 1, so 500 here is word 499, the neighbour just below the exception.
    EXPECT_EQ(document.m_wPara[499], 500);
    EXPECT_EQ(document.m_wPara[500], 0x5555);
    EXPECT_EQ(document.m_anProdData[14], 1014);
    EXPECT_EQ(document.m_anProdData[15], 42);
    EXPECT_EQ(document.m_anProdData[67], 1067);
    EXPECT_EQ(document.m_nCtrlCode, 'K');
    EXPECT_EQ(document.m_nModelNum, '7');
    EXPECT_EQ(document.m_bCrcLink, 0);
    EXPECT_EQ(document.m_nComPort, 3);
    EXPECT_EQ(document.m_abShowCurve[0], 1);
}

TEST(ParaSet, CopyWithoutArgumentsGoesFromControllerToDocument) {
    g_ParaCtrl.m_wPara[7] = 0x1234;
    // The form without sets works on the two global ones. Clearing the target first keeps a value
    // left by an earlier test from passing as a copy.
    g_ParaDoc.m_wPara[7] = 0;
    EXPECT_EQ(CopyParaSet(ParaSource::Read), 0);
    EXPECT_EQ(g_ParaDoc.m_wPara[7], 0x1234);
}

}  // namespace
