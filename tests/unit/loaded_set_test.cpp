// An opened parameter file on the ribbon: its words decoded into the fields
// the receiver fills, as if the controller had sent them, with the loaded
// set's own differences.
#include <gtest/gtest.h>

#include <cstring>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/liveimage.h"
#include "link/liverules.h"
#include "link/para.h"
#include "link/paraworking.h"
#include "link/processstate.h"
#include "support/ctrlframes.h"
#include "support/livestream.h"

namespace {

struct FreshProcessState {
    FreshProcessState() { ResetProcessState(); }
};

// A word image in which every word differs: settings, status and live words.
LiveWordImage Patterned() {
    LiveWordImage image = RunningMotorImage(RunningMotor{});
    for (int k = 0; k < 226; ++k) image[k] = static_cast<uint16_t>(0x1111 * (k % 7 + 1) + k);
    for (int k = 161; k <= 170; ++k) image[k] = 0x4241 + (k - 161);  // printable product number
    image[101] = 0x0001;  // family 1: no password alarm from the receiver
    return image;
}

class LoadedSet : public ::testing::Test, private FreshProcessState {
  protected:
    void Load(const LiveWordImage& image) {
        std::copy(image.begin(), image.end(), g_ParaDoc.m_wPara.begin());
        view.ShowDocParas();
    }
    void Receive(const Bytes& bytes) {
        for (uint8_t b : bytes) ASSERT_EQ(other.OnRxByte(b, 3), 0);
    }
    CControllerState& S() { return view.m_ctrl; }

    CMainFrame frame;
    CKestroView view{frame};
    CMainFrame otherFrame;
    CKestroView other{otherFrame};
};

// Everything a loaded set does not show its own way reads as the receiver
// reads it from the same words.
TEST_F(LoadedSet, ReadsLikeTheReceiverOutsideItsDifferences) {
    const LiveWordImage image = Patterned();
    g_ParaCtrl.m_anProdData.fill(-1);  // values no word gives stay -1 on both paths
    Load(image);
    const auto loadedProd = g_ParaCtrl.m_anProdData;
    g_ParaCtrl.m_anProdData.fill(-1);
    // Some fields are decoded from words that another block brought earlier
    // (the model variant from word 190 via block 184, then block 99): the
    // receiver settles on the third cycle.
    for (int cycle = 0; cycle < 3; ++cycle) Receive(LiveBlockCycle(image));
    const CControllerState& r = other.m_ctrl;
    const CControllerState& l = view.m_ctrl;

    // The file's words are not the controller's: its working values stay as
    // they were. The document takes the same words' values, as the receiver
    // reads them.
    CPara fromFile;
    std::copy(image.begin(), image.end(), fromFile.m_wPara.begin());
    fromFile.SetWordSource(0, kParaWordCount, ParaSource::File);
    DeriveWorkingValues(fromFile);
    constexpr int kFunctionWordProd = 66;  // the receiver fills it from no row
    for (int k = 0; k < kProdDataCount; ++k) {
        EXPECT_EQ(loadedProd[k], -1) << "working value " << k;
        if (fromFile.ProdDataGiven(k) && k != kFunctionWordProd) {
            EXPECT_EQ(fromFile.m_anProdData[k], g_ParaCtrl.m_anProdData[k])
                << "working value " << k;
        }
    }
    EXPECT_EQ(l.m_nPolePairs, r.m_nPolePairs);
    EXPECT_EQ(l.m_nMaxrpm, r.m_nMaxrpm);
    EXPECT_EQ(l.m_strMaxlinecurr, r.m_strMaxlinecurr);
    EXPECT_EQ(l.m_strRatedVol, r.m_strRatedVol);
    EXPECT_EQ(l.m_nPara26, r.m_nPara26);
    EXPECT_EQ(l.m_nGear1, r.m_nGear1);
    EXPECT_EQ(l.m_nMorse, r.m_nMorse);
    EXPECT_EQ(l.m_dLowvolProtect, r.m_dLowvolProtect);
    EXPECT_EQ(l.m_strLowvolProtect, r.m_strLowvolProtect);
    EXPECT_EQ(l.m_dLowvolRestore, r.m_dLowvolRestore);
    EXPECT_EQ(l.m_anNrpm, r.m_anNrpm);
    EXPECT_EQ(l.m_anIsmincoeff, r.m_anIsmincoeff);
    EXPECT_EQ(l.m_anBytes93, r.m_anBytes93);
    EXPECT_EQ(l.m_anWords220, r.m_anWords220);
    EXPECT_EQ(l.m_wAnalogmeter1, r.m_wAnalogmeter1);
    EXPECT_EQ(l.m_nPara190HiLow, r.m_nPara190HiLow);
    EXPECT_EQ(l.m_nModelNumber, r.m_nModelNumber);
    EXPECT_EQ(l.m_byModelCodeChars, r.m_byModelCodeChars);
    EXPECT_EQ(l.m_bModelB, r.m_bModelB);
    EXPECT_EQ(l.m_nEditlimitstartvol, r.m_nEditlimitstartvol);
    EXPECT_EQ(l.m_nOdometer, r.m_nOdometer);
    EXPECT_EQ(l.m_strRunTime, r.m_strRunTime);
    EXPECT_EQ(l.m_strOneTime, r.m_strOneTime);
    EXPECT_EQ(l.m_strProductNumber, r.m_strProductNumber);
    EXPECT_EQ(l.m_strProductNumberShown, l.m_strProductNumber);
    EXPECT_EQ(frame.m_nCtrlFamily, otherFrame.m_nCtrlFamily);
    // Live words.
    EXPECT_EQ(l.m_nSpeed, r.m_nSpeed);
    EXPECT_EQ(l.m_nGear, r.m_nGear);
    EXPECT_EQ(l.m_strHall, r.m_strHall);
    EXPECT_EQ(l.m_strRotation, r.m_strRotation);
    EXPECT_EQ(l.m_strMtpaAngle, r.m_strMtpaAngle);
    EXPECT_EQ(l.m_strModRatio, r.m_strModRatio);
    EXPECT_EQ(l.m_strVoltage, r.m_strVoltage);
    EXPECT_EQ(l.m_strCurrent, r.m_strCurrent);
    EXPECT_EQ(l.m_fLinevol, r.m_fLinevol);
    EXPECT_EQ(l.m_strPhaseA, r.m_strPhaseA);
    EXPECT_EQ(l.m_strPhaseC, r.m_strPhaseC);
    EXPECT_EQ(l.m_nThrottle, r.m_nThrottle);
}

TEST_F(LoadedSet, GearAndWorkStateReadInChinese) {
    struct Case {
        uint16_t w226;
        const char* gear;
        const char* work;
    };
    const Case cases[] = {
        {0x0000, "\xBF\xD5\xB5\xB5", "MTPA"},              // neutral
        {0x0001, "\xC7\xB0\xBD\xF8", "MTPA"},              // forward
        {0x0042, "\xB5\xB9\xB3\xB5", "\xC8\xF5\xB4\xC5"},  // reverse, field weakening
        {0x0003, "\xB5\xCD\xCB\xD9", "MTPA"},              // low speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w226);
        LiveWordImage image{};
        image[226] = c.w226;
        Load(image);
        EXPECT_EQ(S().m_strGear, c.gear);
        EXPECT_EQ(S().m_strWorkStat, c.work);
    }
}

// What the loaded set leaves as the controller (or the start) left it.
TEST_F(LoadedSet, LeavesAlarmsOutputCurrentsAndSomeSettingsAlone) {
    CControllerState& s = S();
    s.m_strStatus = "System OK";
    s.m_bFault = 0;
    s.m_nParkState = 1;
    s.m_byQuietCount = 9;
    s.m_strIqOut = "1.0A";
    s.m_strIdOut = "2.0A";
    s.m_nPara6Low = 0x11;
    s.m_nFdpulse = 2;
    s.m_nN485prot = 5;
    s.m_nSpeedlimitrpm = 4321;
    s.m_nBmsth2 = 1;
    s.m_nBmsthlmt2 = 2;
    s.m_nBmstl = 3;
    s.m_nBmstllmt = 4;
    s.m_nWk3 = 7;
    s.m_nWk5 = 8;

    LiveWordImage image{};
    image[226] = 0x0000;  // no password, which the receiver would report
    image[227] = 0x8003;  // alarm bits and the park bit
    image[230] = image[231] = 160;
    image[6] = 0xFFFF;
    image[108] = 999;
    image[127] = image[128] = 0xFFFF;
    image[18] = image[27] = 1234;
    Load(image);

    EXPECT_EQ(s.m_strStatus, "System OK");
    EXPECT_EQ(s.m_bFault, 0);
    EXPECT_EQ(s.m_nParkState, 1);
    EXPECT_EQ(s.m_byQuietCount, 9);
    EXPECT_EQ(s.m_strIqOut, "1.0A");
    EXPECT_EQ(s.m_strIdOut, "2.0A");
    EXPECT_EQ(s.m_nPara6Low, 0x11);
    EXPECT_EQ(s.m_nFdpulse, 2);
    EXPECT_EQ(s.m_nN485prot, 5);
    EXPECT_EQ(s.m_nMorse, 0xFF) << "the high byte of word 6 is shown";
    EXPECT_EQ(s.m_nSpeedlimitrpm, 4321);
    EXPECT_EQ(s.m_nBmsth2, 1);
    EXPECT_EQ(s.m_nBmsthlmt2, 2);
    EXPECT_EQ(s.m_nBmstl, 3);
    EXPECT_EQ(s.m_nBmstllmt, 4);
    // Fixed inductances, whatever words 18 and 27 hold; L2 and L4 untouched.
    EXPECT_EQ(s.m_nLd, 256);
    EXPECT_EQ(s.m_nLq, 373);
    EXPECT_DOUBLE_EQ(s.m_dLd, 0.000256);
    EXPECT_DOUBLE_EQ(s.m_dLq, 0.000373);
    EXPECT_EQ(s.m_nWk3, 7);
    EXPECT_EQ(s.m_nWk5, 8);
}

TEST_F(LoadedSet, WordsWithRulesOfTheirOwn) {
    LiveWordImage image{};
    image[31] = 485;
    image[159] = 0x1234;
    image[200] = 0xFFFE;
    image[243] = 0xFFF0;
    image[26] = 7 << 13;
    Load(image);
    EXPECT_DOUBLE_EQ(S().m_dLowvolProtect, 48.5) << "the tenth is kept, as the receiver keeps it";
    EXPECT_DOUBLE_EQ(S().m_dLowvolRestore, 50.5);
    EXPECT_EQ(S().m_nEditselvoltageratio, 0x1234) << "word 159 whole";
    EXPECT_EQ(S().m_nEditthrottlesurgeprotect, 0xFFFE) << "word 200 unsigned";
    EXPECT_DOUBLE_EQ(S().m_dIsCommand, 0xFFF0 / 16.0);
    EXPECT_EQ(S().m_nGear1, 4) << "gear setting 7 shows as 4";
}

TEST_F(LoadedSet, TheConnectedControllersChecksumsStay) {
    frame.m_dwCtrlImageCrc1 = 0x11112222;
    frame.m_dwCtrlImageCrc2 = 0x33334444;
    LiveWordImage image{};
    image[125] = 0x5678;
    image[126] = 0x1234;
    image[127] = 0xAAAA;
    image[128] = 0xBBBB;
    Load(image);
    EXPECT_EQ(frame.m_dwCtrlImageCrc1, 0x11112222u);
    EXPECT_EQ(frame.m_dwCtrlImageCrc2, 0x33334444u);
    EXPECT_EQ(S().m_nEditlimitstartvol, 0x12345678) << "the work time comes from the file";
}

TEST_F(LoadedSet, RecorderGetsFiveChannelsAtItsPositionWhichStays) {
    CControllerState& s = S();
    s.m_nHistPos = 100;
    for (int ch = 0; ch < kHistoryChannels; ++ch) s.PutHistorySample(ch, -7);
    s.m_nLastFrameKind = 1;

    LiveWordImage image = RunningMotorImage(RunningMotor{});
    image[226] = 0x0000;  // neutral would restart the receiver's recorder
    Load(image);

    EXPECT_EQ(s.m_nHistPos, 100);
    EXPECT_EQ(s.m_nLastFrameKind, kFrameKindPhase);
    for (int ch = 0; ch < kHistoryChannels; ++ch) {
        const bool written = ch == kChLineCurr || ch == kChPhaseCurr || ch == kChLineVol ||
                             ch == kChVd || ch == kChVq;
        if (written)
            EXPECT_NE(s.HistorySample(ch, 100), -7) << "channel " << ch;
        else
            EXPECT_EQ(s.HistorySample(ch, 100), -7) << "channel " << ch;
    }
    EXPECT_EQ(s.HistorySample(kChLineVol, 100), 720);
    EXPECT_EQ(s.HistorySample(kChLineVol, 0), kHistoryLineVoltageStart);
}

TEST_F(LoadedSet, AnUnprintableProductNumberByteShowsAsQuestionMark) {
    LiveWordImage image{};
    const char* number = "AHMAS18C201901010001";
    for (int i = 0; i < 10; ++i)
        image[161 + i] = static_cast<uint16_t>(number[2 * i] | (number[2 * i + 1] << 8));
    image[163] = static_cast<uint16_t>(0x05 | ('A' << 8));  // characters 4 and 5
    Load(image);
    EXPECT_EQ(S().m_strProductNumber, "AHMA?A8C201901010001");
    EXPECT_EQ(S().m_strProductNumberShown, S().m_strProductNumber);
}

// The scheduler shows the set once, on its next phase-1 tick; a frame from
// the controller afterwards replaces only what it carries.
TEST_F(LoadedSet, ShownOnTheNextTickAndOverwrittenByTheController) {
    frame.m_pView = &view;
    view.m_nTimerPhase = 1;
    LiveWordImage image{};
    image[20] = 4;     // pole pairs
    image[21] = 5000;  // maximum speed
    image[24] = 3000;  // rated speed
    std::copy(image.begin(), image.end(), g_ParaDoc.m_wPara.begin());
    frame.m_bRefreshFromDoc = 1;
    view.OnTimer(IDT_VIEW_REFRESH);
    EXPECT_EQ(frame.m_bRefreshFromDoc, 0);
    EXPECT_EQ(S().m_nMaxrpm, 5000);
    EXPECT_EQ(S().m_nRpm, 3000);

    int block18 = -1;
    for (int id = 0; id < kAddressedBlockCount; ++id)
        if (BlockAddrTable[id] == 18)
            block18 = id;
    ASSERT_GE(block18, 0);
    for (uint8_t b : MakeCrcFrame(block18, {0, 0, 8, 6000, 0, 0})) view.OnRxByte(b, 3);
    EXPECT_EQ(S().m_nPolePairs, 8);
    EXPECT_EQ(S().m_nMaxrpm, 6000);
    EXPECT_EQ(S().m_nRpm, 3000) << "word 24 still shows the file's";
}

}  // namespace
