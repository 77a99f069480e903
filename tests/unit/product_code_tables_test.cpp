// The code tables of the product number and the two ribbon lists built on them.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "app/productcodes.h"

// Pins the size, form and order of the code tables behind the product number, then the region list
// items and the loader's failure. Counts and character classes cover whole tables, while spot
// checks by index catch entries that have moved.
TEST(ProductCodeTables, RegionCodesAreFiveCharactersAndDistinct) {
    const auto& codes = RegionCodeTable();
    ASSERT_EQ(codes.size(), 435u);
    int endingInDash = 0;
    for (const std::string& code : codes) {
        ASSERT_EQ(code.size(), 5u) << code;
        for (size_t i = 0; i < 4; ++i) {
            // The cast matters because isupper is undefined for a negative char.
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(code[i]))) << code;
        }
        EXPECT_TRUE(code[4] == '-' || std::isupper(static_cast<unsigned char>(code[4]))) << code;
        endingInDash += code[4] == '-';
    }
    EXPECT_EQ(endingInDash, 292);
    // A set drops repeats, so equal sizes mean no code occurs twice.
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());

    const std::pair<size_t, const char*> spots[] = {
        {0, "AHHF-"},   {4, "AHMAS"},   {14, "AHCIZ"},  {63, "DBDP-"},
        {150, "HNZMD"}, {255, "LNHLD"}, {353, "SCMS-"}, {434, "ZJZS-"},
    };
    for (const auto& [index, code] : spots) {
        EXPECT_EQ(codes[index], code) << index;
    }
}

TEST(ProductCodeTables, ControllerTypesRunVoltageMajor) {
    const auto& codes = ControllerTypeCodeTable();
    const auto& names = ControllerTypeNameTable();
    ASSERT_EQ(codes.size(), 140u);
    // Ten voltages times fourteen letters give 140 types; the extra name is the "Wrong Type" entry
    // at index 140.
    ASSERT_EQ(names.size(), 141u);
    const std::string volts[] = {"12", "18", "24", "30", "36", "48", "60", "72", "84", "96"};
    const std::string letters = "ABCDEFGKLMNPQR";
    for (size_t v = 0; v < 10; ++v) {
        for (size_t l = 0; l < letters.size(); ++l) {
            // For volts[5], "48", and the last letter R, the index is 14 * 5 + 13 = 83: code
            // "48R", name "48Z95".
            const size_t i = 14 * v + l;
            EXPECT_EQ(codes[i], volts[v] + letters[l]) << i;
            // Every class repeats the model suffixes of class 12 behind its own digits.
            EXPECT_EQ(names[i], volts[v] + names[l].substr(2)) << i;
        }
    }
    const std::pair<size_t, const char*> spots[] = {
        {0, "12H24"},  {8, "1238Y"},  {13, "12Z95"}, {14, "18H24"},
        {16, "18Z18"}, {27, "18Z95"}, {83, "48Z95"}, {139, "96Z95"},
    };
    for (const auto& [index, name] : spots) {
        EXPECT_EQ(names[index], name) << index;
    }
    EXPECT_EQ(names[140], "Wrong Type");
}

TEST(ProductCodeTables, RegionListIsNoneThenBlanks) {
    const auto& items = RegionListItems();
    // One item for each of the 435 region codes, plus "None" in front, so code k belongs to item k
    // + 1.
    ASSERT_EQ(items.size(), 436u);
    EXPECT_EQ(items[0], "None");
    for (size_t i = 1; i < items.size(); ++i) {
        EXPECT_EQ(items[i], "") << i;
    }
}

TEST(ProductCodeTables, MissingListResourceIsReported) {
    EXPECT_THROW(LoadListResource("no_such_list.txt"), std::runtime_error);
}
