// One controller state sent in each dialect shows the same live values.
#include <gtest/gtest.h>

#include "support/decodefixture.h"

namespace {

// The state (word 226 = 0x0D65, older b4 = 0x1D): forward gear, speed level 1, turning in the first
// sense, Hall 5, advance 10.0 degrees, modulation 0.75, field weakening, 1500 rpm, output currents
// id -2.0 A / iq 10.0 A; 48.3 V, line current -10.25 A, input id 1.0 A / iq 20.0 A, throttle 128;
// phase currents 500 A and 125 A, phase samples 4608 and -300, commanded current 3.0 A; alarms 1
// and 9.
const std::vector<Bytes> kNewer = {
    MakeCrcFrame(1, {483, 470, 0xFFD7, 16, 320, 128}),
    MakeCrcFrame(2, {4608, 0xFED4, 0x0001, 0x0000, 0x0010, 48}),
    MakeCrcFrame(0, {0x0D65, 0x0101, (25 << 8) | 96, 1500, 0xFFE0, 160}),
};

const std::vector<Bytes> kOlder = {
    MakeLegacyFrame(13, {0, 0, 0, 0, 0, 0, 0, 0, '5', 0, 0, 0}),  // version '5': bit alarm list
    MakeLegacyFrame(1, {0x01, 0xE3, 0xFF, 0xD7, 96, 0x01, 0x01, 0x40, 0x00, 0x10, 0x00, 0x80}),
    MakeLegacyFrame(2, {0x01, 0x00, 0x00, 0x01, 0x20, 0xFE, 0xD4, 0x00, 0x10, 0x00, 0x00, 0x30}),
    MakeLegacyFrame(0, {25, 0x05, 0x1D, 0x08, 0x05, 0xDC, 0x01, 0x01, 0x00, 0xA0, 0xFF, 0xE0}),
};

struct Link {
    CMainFrame frame;
    CKestroView view{frame};
    void Feed(const std::vector<Bytes>& frames) {
        for (const Bytes& f : frames)
            for (uint8_t b : f) view.OnRxByte(b, 3);
    }
};

}  // namespace

TEST(DialectsAgree, SameStateGivesTheSameLiveFields) {
    Link newer, older;
    newer.Feed(kNewer);
    older.Feed(kOlder);
    const CKestroView& n = newer.view;
    const CKestroView& o = older.view;
    ASSERT_EQ(n.m_ctrl.m_nRxFrameCount, 3);
    ASSERT_EQ(o.m_ctrl.m_nRxFrameCount, 4);

    EXPECT_EQ(n.m_ctrl.m_nGear, o.m_ctrl.m_nGear);
    EXPECT_EQ(n.m_ctrl.m_strGear, o.m_ctrl.m_strGear);
    EXPECT_EQ(n.m_ctrl.m_nSpeedLevel, o.m_ctrl.m_nSpeedLevel);
    EXPECT_EQ(n.m_ctrl.m_nRunDir, o.m_ctrl.m_nRunDir);
    EXPECT_EQ(n.m_ctrl.m_strRotation, o.m_ctrl.m_strRotation);
    EXPECT_EQ(n.m_ctrl.m_strHall, o.m_ctrl.m_strHall);
    EXPECT_EQ(n.m_ctrl.m_strMtpaAngle, o.m_ctrl.m_strMtpaAngle);
    EXPECT_EQ(n.m_ctrl.m_strModRatio, o.m_ctrl.m_strModRatio);
    EXPECT_EQ(n.m_ctrl.m_strWorkStat, o.m_ctrl.m_strWorkStat);
    EXPECT_EQ(n.m_ctrl.m_nSpeed, o.m_ctrl.m_nSpeed);
    EXPECT_EQ(newer.frame.m_nLiveSpeed, older.frame.m_nLiveSpeed);
    EXPECT_EQ(n.m_ctrl.m_strIdOut, o.m_ctrl.m_strIdOut);
    EXPECT_EQ(n.m_ctrl.m_strIqOut, o.m_ctrl.m_strIqOut);
    EXPECT_EQ(n.m_ctrl.m_fVoltage, o.m_ctrl.m_fVoltage);
    EXPECT_EQ(n.m_ctrl.m_strVoltage, o.m_ctrl.m_strVoltage);
    EXPECT_EQ(n.m_ctrl.m_fLineCurrent, o.m_ctrl.m_fLineCurrent);
    EXPECT_EQ(n.m_ctrl.m_strCurrent, o.m_ctrl.m_strCurrent);
    EXPECT_EQ(n.m_ctrl.m_fPower, o.m_ctrl.m_fPower);
    EXPECT_EQ(n.m_ctrl.m_strIdIn, o.m_ctrl.m_strIdIn);
    EXPECT_EQ(n.m_ctrl.m_strIqIn, o.m_ctrl.m_strIqIn);
    EXPECT_EQ(n.m_ctrl.m_nThrottle, o.m_ctrl.m_nThrottle);
    EXPECT_EQ(n.m_ctrl.m_dPhaseACurrentNeedle, o.m_ctrl.m_dPhaseACurrentNeedle);
    EXPECT_EQ(n.m_ctrl.m_dPhaseCCurrentNeedle, o.m_ctrl.m_dPhaseCCurrentNeedle);
    EXPECT_EQ(n.m_ctrl.m_strPhaseA, o.m_ctrl.m_strPhaseA);
    EXPECT_EQ(n.m_ctrl.m_strPhaseC, o.m_ctrl.m_strPhaseC);
    EXPECT_EQ(n.m_ctrl.m_dIsCommand, o.m_ctrl.m_dIsCommand);
    EXPECT_EQ(n.m_ctrl.m_strStatus, o.m_ctrl.m_strStatus);
    EXPECT_EQ(n.m_ctrl.m_bFault, o.m_ctrl.m_bFault);
    EXPECT_EQ(n.m_ctrl.m_nParkState, o.m_ctrl.m_nParkState);
    EXPECT_EQ(n.m_ctrl.m_nCurveTimeBase, o.m_ctrl.m_nCurveTimeBase);
    EXPECT_EQ(n.m_ctrl.m_nHistPos, o.m_ctrl.m_nHistPos);

    // Every recorder channel both dialects write (channel 12 is older-only).
    // WorkStat and Mod come with the live-status block in the newer dialect but
    // with the electrical frame in the older, before the position advances.
    EXPECT_EQ(n.m_ctrl.HistorySample(11, 1), o.m_ctrl.HistorySample(11, 0));
    EXPECT_EQ(n.m_ctrl.HistorySample(21, 1), o.m_ctrl.HistorySample(21, 0));
    for (int ch = 0; ch < kHistoryChannels; ++ch) {
        if (ch == 1 || ch == 3 || ch == 11 || ch == 12 || ch == 21 || ch == 22)
            continue;
        for (int pos = 0; pos <= 1; ++pos)
            EXPECT_EQ(n.m_ctrl.HistorySample(ch, pos), o.m_ctrl.HistorySample(ch, pos))
                << ch << "@" << pos;
    }
    EXPECT_EQ(n.m_ctrl.m_strStatus, "1.Motor Encoder Alarm9.Phase Current Overflow");
    EXPECT_EQ(n.m_ctrl.m_strPhaseA, "500.0A");
}
