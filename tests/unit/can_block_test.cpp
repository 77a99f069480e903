// The CAN configuration block: its texts in the parameter dialog and back.
#include <gtest/gtest.h>

#include <string>

#include "link/canblock.h"
#include "link/para.h"

namespace {

// Finds a grid item by name. Field names such as "Length" repeat in each record, so a record
// number moves the start of the search: record 38 starts at 25 + 12 + 38 * 6 = 265. The name must
// be a field of that record, since the search runs on to the end of the list.
const CanGridItem& Item(std::string_view name, int record = -1) {
    const auto items = CanGridItems();
    const size_t first =
        record < 0 ? 0 : kCanControlItems + kCanSendIdItems + size_t(record) * kCanRecordFields;
    for (size_t i = first; i < items.size(); ++i)
        if (items[i].name == name)
            return items[i];
    // A mistyped name stops the test here instead of checking some other item.
    throw std::runtime_error("no item " + std::string(name));
}

TEST(CanBlockLayout, BlockBytesAreTheWordsLowByteFirst) {
    CPara set;
    set.m_wPara[270] = 0x3412;
    // The block is words 270 to 461, 192 words or 384 bytes. Byte n lies in word 270 + n / 2, so
    // byte 383 is the high half of word 461.
    set.m_wPara[461] = 0xBEEF;
    EXPECT_EQ(CanBlockByte(set, 0), 0x12);
    EXPECT_EQ(CanBlockByte(set, 1), 0x34);
    EXPECT_EQ(CanBlockByte(set, 383), 0xBE);
    SetCanBlockByte(set, 1, 0x99);
    // Only the high half changed; 0x12 stayed.
    EXPECT_EQ(set.m_wPara[270], 0x9912);
}

TEST(CanBlockLayout, GridListsEveryValueInGridOrderOverTheWholeBlock) {
    const auto items = CanGridItems();
    // 25 control items, 12 for the six SendIDs and their timers, and 52 records of 6 fields: 25 +
    // 12 + 312 = 349.
    ASSERT_EQ(items.size(), 349u);
    EXPECT_EQ(items[0].name, "DataFormat");
    EXPECT_EQ(items[24].name, "Control BytePos");
    EXPECT_EQ(items[25].name, "SendID0");
    EXPECT_EQ(items[26].name, "SendID0 Timer");
    EXPECT_EQ(items[26].description, "0-10ms,1-20ms,2-30ms,3-40ms,4-50ms,...");
    EXPECT_EQ(items[30].description, "5-50ms,6-60ms,10-100ms,20-200ms,100-1s");
    // The records follow directly at byte 72, which is word 306.
    EXPECT_EQ(items[36].offset, 71);  // SendID5 Timer
    // The last record's Offset is the block's last two bytes.
    EXPECT_EQ(items.back().name, "Offset");
    EXPECT_EQ(items.back().offset, 382);
    EXPECT_EQ(CanRecordNames()[20], "BatterySOC");
    EXPECT_EQ(CanRecordNames()[21], "GearStat");
    EXPECT_EQ(CanRecordNames()[51], "ControllerAlarm");
}

TEST(CanIdentifier, ShownInUpperCaseHexAndTypedWithOrWithoutPrefix) {
    CPara set;
    const CanGridItem& id = Item("SOC_ID");
    for (const char* typed : {"0x1A0", "0X1A0", "01A0", "1A0", "1a0"}) {
        // Cleared for each spelling, so a parse that stored nothing cannot pass on the value
        // before it.
        set.m_wPara.fill(0);
        ASSERT_TRUE(ParseCanItemText(set, id, typed)) << typed;
        EXPECT_EQ(CanItemText(set, id), "0x1A0") << typed;
        EXPECT_EQ(set.m_wPara[272], 0x01A0) << typed;  // bytes 4..7
    }
    // The prefix may also be a bare x.
    ASSERT_TRUE(ParseCanItemText(set, id, "x7F"));
    EXPECT_EQ(CanItemText(set, id), "0x7F");
    for (const char* zero : {"0", "0x0"}) {
        ASSERT_TRUE(ParseCanItemText(set, id, zero));
        EXPECT_EQ(CanItemText(set, id), "0x0");
    }
    ASSERT_TRUE(ParseCanItemText(set, id, "0x18FF50E5"));
    // An identifier fills two words, low word first: 0x50E5 in word 272, 0x18FF in word 273.
    EXPECT_EQ(set.m_wPara[272], 0x50E5);
    EXPECT_EQ(set.m_wPara[273], 0x18FF);
}

TEST(CanIdentifier, RefusesTextThatIsNotHexOrTooLongAndKeepsTheValue) {
    for (const char* typed : {"0x1G0", "12 34", "-5", "0x123456789", "ID", "0x1A0 "}) {
        CPara set;
        const CanGridItem& id = Item("GearID");
        // A good value goes in first, so a refused text that still wrote something would show.
        ASSERT_TRUE(ParseCanItemText(set, id, "0x1A0"));
        EXPECT_FALSE(ParseCanItemText(set, id, typed)) << typed;
        EXPECT_EQ(CanItemText(set, id), "0x1A0") << typed;
    }
}

TEST(CanHexParser, DigitsAndWholeTexts) {
    EXPECT_EQ(HexCharToInt('0'), 0);
    EXPECT_EQ(HexCharToInt('9'), 9);
    EXPECT_EQ(HexCharToInt('A'), 10);
    EXPECT_EQ(HexCharToInt('f'), 15);
    EXPECT_EQ(HexCharToInt('g'), -1);
    EXPECT_EQ(HexCharToInt('x'), -1);
    // Empty text is the number 0, which is a result; the refused texts below give no result at
    // all.
    EXPECT_EQ(HexStringToInt(""), 0u);
    EXPECT_EQ(HexStringToInt("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(HexStringToInt("00000001"), 1u);
    // The limit is eight digits, not the value: nine digits are refused although they amount to 1.
    EXPECT_FALSE(HexStringToInt("000000001"));
    EXPECT_FALSE(HexStringToInt("1-"));
}

struct SopShown {
    int code;
    const char* text;
};

// Codes up to 240 count fortieths of an ampere, higher ones hundredths above 240: 40 / 40 is 1.0A,
// 241 is 0.01A. Codes 6 and 255 both mean 0.15A, so a text does not always lead back to its code.
TEST(CanSopUnit, ShowsEachCodeAsItsExactCurrent) {
    for (const SopShown& c : {SopShown{4, "0.1A"},
                              {40, "1.0A"},
                              {240, "6.0A"},
                              {241, "0.01A"},
                              {255, "0.15A"},
                              {0, "0.0A"},
                              {1, "0.025A"},
                              {2, "0.05A"},
                              {6, "0.15A"},
                              {250, "0.10A"}})
        EXPECT_EQ(SopUnitText(static_cast<uint8_t>(c.code)), c.text) << c.code;
}

// The text shown back can differ from the typed one, because a code holds only certain currents.
struct SopTyped {
    const char* text;
    int code;
    const char* shownBack;
};

// Small currents use the hundredths: 0.094A gives 240 + 9 = 249. From 0.095A on the fortieths
// apply and the fraction is dropped: 3.8 becomes 3, shown as 0.075A. One byte is kept, so 7A gives
// 280 - 256 = 24. Text without a number counts as 0 and gives 240; -1A gives 240 - 100 = 140.
TEST(CanSopUnit, TypedCurrentsBecomeCodes) {
    for (const SopTyped& c : {SopTyped{"0.1A", 4, "0.1A"},
                              {"1A", 40, "1.0A"},
                              {"2.5A", 100, "2.5A"},
                              {"0.05A", 245, "0.05A"},
                              {"0.094A", 249, "0.09A"},
                              {"0.095A", 3, "0.075A"},
                              {"6.1A", 244, "0.04A"},
                              {"7A", 24, "0.6A"},
                              {"-1A", 140, "3.5A"},
                              {"2.5a", 100, "2.5A"},
                              {"amps", 240, "6.0A"},
                              // Only a plain decimal number counts: no hexadecimal,
                              // no exponent, no words for infinity.
                              {"0x10A", 240, "6.0A"},
                              {"1e1A", 40, "1.0A"},
                              {"infA", 240, "6.0A"},
                              {" +2.5A", 100, "2.5A"},
                              {"1.5.5A", 60, "1.5A"}}) {
        EXPECT_EQ(SopUnitCode(c.text), c.code) << c.text;
        EXPECT_EQ(SopUnitText(SopUnitCode(c.text)), c.shownBack) << c.text;
    }
}

TEST(CanSopUnit, EveryCodeIsShownAsExactlyItsCurrent) {
    for (int code = 0; code < 256; ++code) {
        // 240 itself still belongs to the fortieths and means 6.0A. std::stod stops at the unit
        // letter.
        const double amps = code > 240 ? (code - 240) / 100.0 : code / 40.0;
        EXPECT_DOUBLE_EQ(std::stod(SopUnitText(static_cast<uint8_t>(code))), amps) << code;
    }
}

// In the rows the expected byte comes before the starting one.
struct ParseCase {
    const char* item;
    const char* typed;
    int byte;      // block byte checked
    int expected;  // its value after the parse, from a block of `before`
    int before;
    const char* shownBack;
};

// The starting bytes hold ones or zeros around the field, so a write outside it shows. A number
// too large for its field keeps its low bits: SOPMSB has three, so 13 becomes 5 and 0xFF becomes
// 0xFD. Names count only in the listed spellings: "motorola" falls to INTEL, "standard" to
// Extended.
TEST(CanParse, NumbersKeepTheirFieldsBitsAndLeaveTheRestOfTheByte) {
    for (const ParseCase& c : {
             ParseCase{"DataFormat", "motorola", 34, 0x3F, 0xFF, "INTEL"},
             {"DataFormat", "Motorola", 34, 0x40, 0x00, "Motorola"},
             {"DataFormat", "MOTOROLA", 34, 0x7F, 0xBF, "Motorola"},
             {"RcvFrameType", "standard", 32, 0x01, 0x00, "Extended"},
             {"RcvFrameType", "Standard", 32, 0xF0, 0xFF, "Standard"},
             {"RcvFrameType", "\xB1\xEA\xD7\xBC", 32, 0xF0, 0xFF, "Standard"},
             {"SendFrameType", "Extended", 32, 0x1F, 0x0F, "Extended"},
             {"SOPMSB", "13", 34, 0xFD, 0xFF, "5"},
             {"SOPLSB", "2", 34, 0xD7, 0xFF, "2"},
             {"SOCPos", "7", 36, 0xFF, 0xF8, "7"},
             {"Control BytePos", " +3", 65, 0xAB, 0xA8, "3"},
             {"ControlType", "300", 33, 44, 0, "44"},
             {"ControlType", "abc", 33, 0, 9, "0"},
             {"SendID5 Timer", "20", 71, 20, 0, "20"},
         }) {
        CPara set;
        SetCanBlockByte(set, c.byte, static_cast<uint8_t>(c.before));
        const CanGridItem& item = Item(c.item);
        ASSERT_TRUE(ParseCanItemText(set, item, c.typed)) << c.item << " " << c.typed;
        // Checked apart from the shown text, which would not reveal damage to a neighbouring field
        // in the same byte.
        EXPECT_EQ(CanBlockByte(set, c.byte), c.expected) << c.item << " " << c.typed;
        EXPECT_EQ(CanItemText(set, item), c.shownBack) << c.item << " " << c.typed;
    }
}

TEST(CanParse, RecordFields) {
    CPara set;
    const int record = 38;  // HallAlarm
    // 72 + 6 * 38 = 300, so this record takes bytes 300 to 305.
    const int at = kCanRecordFirstByte + kCanRecordBytes * record;
    // ID and Valid share this byte: ID is the low half, Valid the high half. Each keeps four bits
    // of 17, which is 1, so 0xA5 becomes 0xA1 and then 0x11.
    SetCanBlockByte(set, at + 3, 0xA5);
    ASSERT_TRUE(ParseCanItemText(set, Item("Length", record), "300"));
    EXPECT_EQ(CanBlockByte(set, at), 44);
    ASSERT_TRUE(ParseCanItemText(set, Item("ID", record), "17"));
    EXPECT_EQ(CanBlockByte(set, at + 3), 0xA1);
    ASSERT_TRUE(ParseCanItemText(set, Item("Valid", record), "17"));
    EXPECT_EQ(CanBlockByte(set, at + 3), 0x11);
    // Offset is a signed 16-bit value, low byte first: -5 is 0xFFFB.
    ASSERT_TRUE(ParseCanItemText(set, Item("Offset", record), "-5"));
    EXPECT_EQ(CanBlockByte(set, at + 4), 0xFB);
    EXPECT_EQ(CanBlockByte(set, at + 5), 0xFF);
    EXPECT_EQ(CanItemText(set, Item("Offset", record)), "-5");
    // Word 306 + 3r holds the record's first two bytes.
    EXPECT_EQ(set.m_wPara[306 + 3 * record], 44);
}

}  // namespace
