// The edges of the rules that turn what the user typed (or what the
// controller reported) into what is sent (or shown) depending on another
// value: the pole-pair rule from 16 pairs, the rated speed counted in rpm
// from firmware '8' (or '7' with a second character from '8'), the older
// controller's two ways of parking, the model designation's current from
// firmware '7'. Each edge is tried on both of its sides, through the view's
// command table or its refresh.
#include <gtest/gtest.h>

#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "link/statetargets.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

TEST(SettingRuleEdges, TypedSpeedsScaleByPolePairsFromSixteenOn) {
    struct {
        int polePairs;
        int sent;
    } const cases[] = {{4, 3000}, {15, 3000}, {16, 12000}, {17, 12750}, {20, 15000}};
    for (const int crc : {kNewer, kOlder})
        for (const auto& k : cases) {
            CommandBench b;
            b.frame.m_bCrcProtocol = crc;
            WriteReportedValue(b.c, "m_nPolePairs", -1, k.polePairs);
            b.Enter(ID_EDIT_LOWSPEED, "3000");
            ASSERT_EQ(b.line.blocks.size(), 1u) << k.polePairs << " " << b.status.message;
            EXPECT_EQ(b.line.blocks[0],
                      EncoderFrame(crc, [&](CMainFrame& f) { return f.SetLowSpeed(k.sent); }))
                << k.polePairs << " pole pairs, dialect " << crc;
        }
}

TEST(SettingRuleEdges, TheRatedSpeedCountsInRpmFromFirmwareEight) {
    struct {
        char version, version2;
        int voltage;
        int sent;
    } const cases[] = {
        {'8', '0', 48, 3000},  // '8' counts in rpm whatever the second character
        {'9', '0', 48, 3000}, {'7', '8', 48, 3000},  // '7' does from a second character of '8'
        {'7', '7', 48, 3666},                        // else 3000 x 11 / 9
        {'6', '9', 48, 3666}, {'7', '0', 96, 4888},  // above 75 V: 3000 x 11 x 96 / 648
    };
    for (const int crc : {kNewer, kOlder})
        for (const auto& k : cases) {
            CommandBench b;
            b.frame.m_bCrcProtocol = crc;
            WriteReportedValue(b.c, "m_nPolePairs", -1, 4);
            WriteReportedValue(b.c, "m_byCtrlVersion", -1, k.version);
            WriteReportedValue(b.c, "m_byCtrlVersion2", -1, k.version2);
            WriteReportedValue(b.c, "m_nVoltage", -1, k.voltage);
            b.Enter(ID_EDIT_RPM, "3000");
            ASSERT_EQ(b.line.blocks.size(), 1u) << k.version << k.version2 << b.status.message;
            EXPECT_EQ(b.line.blocks[0],
                      EncoderFrame(crc, [&](CMainFrame& f) { return f.SetRatedSpeed(k.sent); }))
                << "firmware " << k.version << k.version2 << ", dialect " << crc;
        }
}

// An older controller parks two ways: "GearPark" and "P_Park" are its 0,
// "Invalid" and "SlowDownPark" its 1. A newer one takes the item itself.
TEST(SettingRuleEdges, AnOlderControllerTakesTheFourParkItemsAsTwoWays) {
    const int olderWay[4] = {0, 0, 1, 1};
    for (int item = 0; item < 4; ++item) {
        CommandBench older;
        older.frame.m_bCrcProtocol = 0;
        older.Enter(ID_COMBO_PARK, "#" + std::to_string(item));
        ASSERT_EQ(older.line.blocks.size(), 1u) << item << " " << older.status.message;
        EXPECT_EQ(older.line.blocks[0],
                  EncoderFrame(kOlder, [&](CMainFrame& f) { return f.SetPark(olderWay[item]); }))
            << "item " << item;

        CommandBench newer;
        newer.Received("m_nPara11", 0x0000, 11);
        newer.Enter(ID_COMBO_PARK, "#" + std::to_string(item));
        ASSERT_EQ(newer.line.blocks.size(), 1u) << item << " " << newer.status.message;
        EXPECT_EQ(newer.line.blocks[0], LongFrame(11, item << 13)) << "item " << item;
    }
}

// From firmware '7' the controller reports the model's current in 0.25 A;
// before it the designation shows the maximum phase current.
TEST(SettingRuleEdges, TheModelDesignationsCurrentIsInQuarterAmpsFromFirmwareSeven) {
    struct {
        char version;
        const char* shown;
    } const cases[] = {
        {'6', "KT72130_3_AB612"},
        {'7', "KT72100_3_AB712"},
        {'8', "KT72100_3_AB812"},
    };
    for (const auto& k : cases) {
        CommandBench b;
        b.frame.m_nCtrlFamily = 0;
        b.c.m_byCtrlCode = 'K';
        b.c.m_byModelnum = 'T';
        b.c.m_nVoltage = 72;
        b.c.m_nModelCurrent = 400;
        b.c.m_dMaxphasecurr = 130;
        b.c.m_nModelNumber = 3;
        b.c.m_byModelCodeChars = {'A', 'B'};
        b.c.m_byCtrlVersion = k.version;
        b.c.m_byCtrlVersion2 = '1';
        b.c.m_nModelRevision = 2;
        b.view.RefreshProtectParas();
        EXPECT_EQ(b.ribbon.GetText(ID_EDIT_MODELNUM), k.shown) << "firmware " << k.version;
    }
}

}  // namespace
