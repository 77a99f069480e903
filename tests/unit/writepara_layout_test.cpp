// The parameter dialog's two layouts and the texts of its seventy items.
#include <gtest/gtest.h>

#include "app/mainfrm.h"
#include "dialogs/writepara.h"
#include "dialogs/writeparaitems.h"
#include "link/canblock.h"
#include "link/para.h"
#include "link/processstate.h"
#include "support/fakewriteparawindow.h"

namespace {

// Opens the parameter dialog on a fake window and checks what it puts there: the choice between
// two layouts, the grouping of the items, and the wording and marks of their texts. The link flag
// is set before the dialog opens, because the layout is picked at that moment, and the values come
// from the global document and controller sets. Two tests compare each displayed text with the
// list the window was given for sizing its columns. The last two need no dialog and check the item
// table and its text functions directly.
struct FreshState {
    FreshState() { ResetProcessState(); }
};

// The reset is a base class and not a SetUp step, so it runs before the frame, dialog and window
// members are constructed and they start from fresh globals.
class WriteParaLayoutTest : public ::testing::Test, private FreshState {
  protected:
    void Open(int crcLink) {
        g_ParaCtrl.m_bCrcLink = crcLink;
        dialog.OnInitDialog(frame, window);
    }

    CMainFrame frame;
    WritePara dialog;
    FakeWriteParaWindow window;
};

// The four groups hold 19 + 12 + 18 + 21 = 70 items. Progress shows a single 0, since no compare
// tick has run yet.
TEST_F(WriteParaLayoutTest, OlderDialectShowsTheSeventyItemsInFourGroups) {
    // Stored in tenths of a volt, so 545 appears as 54.5V at position 20. The index of a value and
    // the position of its item differ, here 25 against 20.
    g_ParaDoc.m_anProdData[25] = 545;
    Open(0);
    EXPECT_EQ(dialog.Layout(), WriteParaLayout::LayoutParams);
    EXPECT_EQ(window.headers[0], std::make_pair(std::string("Base Para"), 108));
    EXPECT_EQ(window.headers[1], std::make_pair(std::string("Protect Para"), 138));
    EXPECT_EQ(window.headers[2], std::make_pair(std::string("CurrentLimit Para"), 100));
    EXPECT_EQ(window.headers[3], std::make_pair(std::string("Control Para"), 120));
    ASSERT_EQ(window.groups.size(), 4u);
    EXPECT_EQ(window.ItemsIn(0), 19);
    EXPECT_EQ(window.ItemsIn(23), 12);
    EXPECT_EQ(window.ItemsIn(24), 18);
    EXPECT_EQ(window.ItemsIn(56), 21);
    EXPECT_EQ(window.items[1].description, "Run Direction");
    EXPECT_EQ(window.items[4].description, "Backward");
    EXPECT_EQ(window.items[5].description, "");
    EXPECT_EQ(window.items[20].text, "54.5V");  // OverVol Restore
    EXPECT_EQ(window.items[48].name, "9000rpm");
    EXPECT_EQ(window.progress, std::vector<int>{0});
}

TEST_F(WriteParaLayoutTest, CrcDialectShowsTheDocumentsCanBlockAtOnce) {
    g_ParaDoc.m_wPara[272] = 0x01A0;  // SOC_ID
    // The CAN block begins at word 270 with the low byte of each word first, so word 287 holds
    // bytes 34 and 35 and its high byte 0x20 is the code 32. One step is 0.025 A, which gives 32 ×
    // 0.025 = 0.8A.
    g_ParaDoc.m_wPara[287] = 0x2000;  // SOPUnit (byte 35) code 32
    Open(1);
    EXPECT_EQ(dialog.Layout(), WriteParaLayout::LayoutCan);
    EXPECT_EQ(window.headers[0].first, "CAN Control");
    EXPECT_EQ(window.headers[3], std::make_pair(std::string("CAN Alarm"), 120));
    EXPECT_EQ(window.GroupsOf(0), (std::vector<std::string>{"CAN Control", "CAN SendID"}));
    EXPECT_EQ(window.GroupsOf(1).size(), 21u);
    EXPECT_EQ(window.GroupsOf(2).size(), 17u);
    EXPECT_EQ(window.GroupsOf(3).size(), 14u);
    EXPECT_EQ(window.GroupsOf(3).back(), "ControllerAlarm");
    EXPECT_EQ(window.ItemsIn(0), 25);
    EXPECT_EQ(window.ItemsIn(1), 12);
    EXPECT_EQ(window.ItemsIn(42), 6);  // HallAlarm
    EXPECT_EQ(window.items.size(), 349u);
    EXPECT_EQ(window.items[window.Find("SOC_ID")].text, "0x1A0");
    EXPECT_EQ(window.items[window.Find("SOPUnit")].text, "0.8A");
    EXPECT_EQ(window.items[window.Find("DataFormat")].text, "INTEL");
    EXPECT_EQ(dialog.m_astrCanItem[0], "CustomCode");
    EXPECT_EQ(dialog.m_astrCanItem[52], "");
}

// One table position and raw value with the two texts it gives. They can differ for the same
// value, since some items use other words once compared: position 12 with value 2 opens as "2" and
// becomes "Low+Disable When Floating".
struct ItemCase {
    int pos;
    int v;
    const char* initial;
    const char* compared;  // without its mark
};

// The window sizes its columns for the texts it is told of when the dialog
// opens, so a text the compare cycle writes later must be among them: here
// the widest numbers and the longest words the items hold.
TEST_F(WriteParaLayoutTest, EveryTextTheCompareWritesWasAllowedForAtOpening) {
    // The smallest 16-bit number has the most characters, a sign and five digits. This has to come
    // before the three lines below, which replace it where a word is longer than any number.
    for (const WriteParaItem& item : WriteParaItemTable()) g_ParaDoc.m_anProdData[item.k] = -32768;
    g_ParaDoc.m_anProdData[16] = 3;  // Brake: "High+Disable When Floating"
    g_ParaDoc.m_anProdData[58] = 4;  // Gear: "Button Gear Default High", then "Button Default High"
    g_ParaDoc.m_anProdData[66] = 1;  // the function word: "Isolated Pulse"
    g_ParaCtrl.m_anProdData = g_ParaDoc.m_anProdData;
    g_ParaCtrl.m_anProdData[3] = 0;  // one item differs: its mark is "*"
    Open(0);
    for (const auto& [id, item] : window.items)
        EXPECT_TRUE(window.allowedTexts[id].contains(item.text)) << item.name << " " << item.text;
    // Counts from 0 up to and including the item count, which makes 71 ticks: one for each of the
    // 70 items and the idle tick that ends a pass.
    for (int tick = 0; tick <= kWriteParaItemCount; ++tick) dialog.OnTimer();
    int marked = 0;
    for (const auto& [id, item] : window.items) {
        marked += item.text.ends_with("^") || item.text.ends_with("*") ? 1 : 0;
        EXPECT_TRUE(window.allowedTexts[id].contains(item.text)) << item.name << " " << item.text;
    }
    // Either mark counts. Every item must carry one, or the loop above could have passed on texts
    // left over from the opening.
    EXPECT_EQ(marked, kWriteParaItemCount);
}

TEST_F(WriteParaLayoutTest, EveryCanTextOfTheWidestBlocksWasAllowedFor) {
    for (uint8_t fill : {0x00, 0xDD, 0xFF}) {
        for (int b = 0; b < kCanBlockBytes; ++b) SetCanBlockByte(g_ParaDoc, b, fill);
        // A new window for each fill, so that texts allowed for an earlier fill cannot cover for
        // one missing now.
        window = FakeWriteParaWindow{};
        Open(1);
        // Without this check an empty window would pass, because the loop below would have nothing
        // to look at.
        ASSERT_EQ(window.items.size(), CanGridItems().size());
        for (const auto& [id, item] : window.items)
            EXPECT_TRUE(window.allowedTexts[id].contains(item.text))
                << item.name << " " << item.text;
    }
}

TEST(WriteParaItems, TextsBeforeAndAfterTheCompare) {
    const auto table = WriteParaItemTable();
    // The numbers show the scales: position 10 counts twentieths of a volt (84 / 20 = 4.20V),
    // position 19 tenths (920 / 10 = 92.0V). Positions 65, 67, 68 and 69 share one function word
    // and each reads its own field, so 0x0061 gives "Isolated Pulse", 1, 0 and 3. Before the
    // compare they show fixed texts whatever the word holds.
    for (const ItemCase& c : {
             ItemCase{0, 4, "4", "4"},
             {2, 3000, "3000rpm", "3000rpm"},
             {5, 72, "72V", "72V"},
             {6, 1500, "1500W", "1500W"},
             {7, 0, "None", "None"},
             {7, 2, "NTC", "NTC"},
             {8, 40, "40A", "40A"},
             {10, 84, "4.20V", "4.20V"},
             {11, 72, "3.60V", "3.60V"},
             {12, 2, "2", "Low+Disable When Floating"},
             {12, 5, "5", "None"},
             {13, 3, "3", "Curise When Ground"},
             {13, 4, "4", "Invalid"},
             {15, 0, "0", "Valid"},
             {15, 1, "1", "Invalid"},
             {16, 3, "3", "EABS when Release"},
             {18, 2, "2", "ECO"},
             {18, 3, "3", "Invalid"},
             {19, 920, "92.0V", "92.0V"},
             {20, 545, "54.5V", "54.5V"},
             {23, 160, "160\xA1\xE3", "160\xA1\xE3"},
             {31, 400, "400%", "400%"},
             {58, 2, "Invalid", "Invalid"},
             {58, 3, "Button Gear Default Low", "Button Default Low"},
             {58, 7, "Invalid", "None"},
             {59, 3, "CAN3", "CAN3"},
             {65, 0x0403, "Pulse", "Isolated Pulse"},
             {67, 0x0403, "0", "0"},
             {68, 0x0403, "0", "1"},
             {69, 0x0403, "0", "0"},
             {65, 0x0061, "Pulse", "Isolated Pulse"},
             {67, 0x0061, "0", "1"},
             {68, 0x0061, "0", "0"},
             {69, 0x0061, "0", "3"},
             {65, 0x8000, "Pulse", "Analog"},
             {65, 0x0100, "Pulse", "Pulse"},
         }) {
        const WriteParaItem& item = table[c.pos];
        EXPECT_EQ(InitialItemText(item, c.v), c.initial) << item.name << " " << c.v;
        // The flag changes only the final mark, "^" for equal and "*" for different; the text
        // before it stays the same.
        EXPECT_EQ(ComparedItemText(item, c.v, true), std::string(c.compared) + "^")
            << item.name << " " << c.v;
        EXPECT_EQ(ComparedItemText(item, c.v, false), std::string(c.compared) + "*")
            << item.name << " " << c.v;
    }
}

TEST(WriteParaItems, TableIndexesAndCommands) {
    const auto table = WriteParaItemTable();
    ASSERT_EQ(table.size(), 70u);
    // Every working value but the receiver-only 15 is one item's; the
    // function word (66) is shown by four.
    std::array<int, kProdDataCount> uses{};
    // Four items on the function word and one on each other value but 15 add up to 70 only if
    // there are 68 values. A new value without an item, or an item pointed at the wrong index,
    // fails the check below.
    for (const WriteParaItem& item : table) ++uses[item.k];
    for (int k = 0; k < kProdDataCount; ++k) EXPECT_EQ(uses[k], k == 15 ? 0 : k == 66 ? 4 : 1) << k;
    // Items without a command: the protection values the controller keeps.
    std::vector<std::string> unwritable;
    // An item with an empty encode has no command to send. The dialog can compare it but not write
    // it, and names it when writing stops, so giving an item an encoder changes that behaviour as
    // well as this list.
    for (const WriteParaItem& item : table)
        if (!item.encode)
            unwritable.emplace_back(item.name);
    EXPECT_EQ(unwritable,
              (std::vector<std::string>{"OverVol Protect", "OverVol Restore", "LowVol Restore",
                                        "MotorTemp Protect", "MotorTemp Restore", "MosTemp Protec",
                                        "MosTemp Restore"}));
}

}  // namespace
