// Reading a ribbon table: what a well-formed table gives, and that every fault
// stops the reading with a message naming the line.
#include <gtest/gtest.h>

#include <string>

#include "app/ribbonmodel.h"

namespace {

// Stands in for the program's named item lists when a table says @Name. It appends to the items
// already read, so their order is kept, and returns false for names other than Two, which the
// parser reports as "no item list named".
bool TestLists(std::string_view name, std::vector<std::string>& items) {
    if (name == "Two") {
        items.insert(items.end(), {"x", "y"});
        return true;
    }
    return false;
}

// The fixed name t.txt is what the expected fault messages below begin with.
RibbonModel Parse(const std::string& text) {
    return ParseRibbonTable(text, "t.txt", TestLists);
}

// Returns the fault's message, or a fixed text when the table is accepted, so a case that
// unexpectedly parses fails its search and prints that text. An exception of another type is not
// caught here and fails the test.
std::string ErrorOf(const std::string& text) {
    try {
        Parse(text);
    } catch (const RibbonTableError& error) {
        return error.what();
    }
    return "(no error)";
}

const char* const kHead = "category \"C\"\npanel \"P\"\n";

}  // namespace

TEST(RibbonParser, ReadsControlsAttributesAndContinuations) {
    const RibbonModel model = Parse(
        "# comment\n"
        "application \"File\"\r\n"
        "menu 7 ID_M \"Menu\" title=\"Head\"\n"
        "  item 8 - \"Sub \\\"one\\\"\"\n"
        "recent \"Recent\" width=120\n"
        "quickaccess 8\n"
        "category \"C\"\n"
        "panel \"P\"\n"
        "combo 10 ID_C \"Pick\" width=90 editbox items=\"a, b\",@Two\n"
        "items \"z\"\n"
        "spin 11 ID_S \"Spin\" range=-5..5 text=\"0\"\n"
        "edit 12 - \"\" nohandler\n");
    ASSERT_EQ(model.categories.size(), 1u);
    const RibbonControl* combo = model.Find(10);
    ASSERT_NE(combo, nullptr);
    // The comma inside the quotes does not split "a, b", @Two expands in place to x and y, and the
    // separate items statement adds z to the same combo.
    EXPECT_EQ(combo->items, (std::vector<std::string>{"a, b", "x", "y", "z"}));
    EXPECT_EQ(combo->width, 90);
    EXPECT_TRUE(combo->hasEditBox);
    const RibbonControl* spin = model.Find(11);
    EXPECT_EQ(spin->minValue, -5);
    EXPECT_EQ(spin->maxValue, 5);
    EXPECT_TRUE(model.Find(12)->noHandler);
    // A dash in the symbol column means no symbol and reads back as an empty string.
    EXPECT_EQ(model.Find(12)->symbol, "");
    EXPECT_EQ(model.Find(8)->label, "Sub \"one\"");
    EXPECT_EQ(model.Find(7)->menuTitle, "Head");
    EXPECT_EQ(model.recentFilesWidth, 120);
    // No control in this table has id 0 or 99, and Find answers null for both.
    EXPECT_EQ(model.Find(0), nullptr);
    EXPECT_EQ(model.Find(99), nullptr);
}

TEST(RibbonParser, FaultsNameTheLine) {
    const std::string head = kHead;
    struct Case {
        std::string text;
        const char* expected;  // part of the message
    };
    // A missing panel or category is a fault of the whole table, so those two messages carry the
    // file name without a line. The quick-access case checks the wording alone.
    const Case cases[] = {
        {head + "buton 1 ID_A \"A\"\n", "t.txt:3: unknown statement \"buton\""},
        {"category \"C\"\nbutton 1 ID_A \"A\"\n", "t.txt:2: a control before the first panel"},
        {"button 1 ID_A \"A\"\n", "t.txt:1: a control outside"},
        {head + "edit 1 ID_A \"A\n", "t.txt:3: text is not closed"},
        {head + "edit x1 ID_A \"A\"\n", "t.txt:3: command id \"x1\" is not a whole number"},
        {head + "edit 70000 ID_A \"A\"\n", "t.txt:3: command id 70000 is outside"},
        {head + "edit 1 A \"A\"\n", "t.txt:3: symbol \"A\""},
        {head + "edit 1 ID_A A\n", "t.txt:3: the label must be a text"},
        {head + "edit 1 ID_A\n", "t.txt:3: missing the label"},
        {head + "combo 1 ID_A \"A\" items=@Nope\n", "t.txt:3: no item list named \"Nope\""},
        {head + "combo 1 ID_A \"A\" items=\n", "t.txt:3: missing an item"},
        {head + "edit 1 ID_A \"A\"\nitems \"x\"\n", "t.txt:4: items without a combo"},
        {head + "edit 1 ID_A \"A\"\nitem 2 - \"x\"\n", "t.txt:4: item without a menu"},
        {head + "spin 1 ID_A \"A\"\n", "t.txt:3: a spin control needs range"},
        {head + "spin 1 ID_A \"A\" range=5..1\n", "t.txt:3: range \"5..1\" has its minimum"},
        {head + "edit 1 ID_A \"A\" range=1..2\n", "t.txt:3: attribute range applies only"},
        {head + "edit 1 ID_A \"A\" width=5 width=6\n", "t.txt:3: attribute width given twice"},
        {head + "edit 1 ID_A \"A\" colour=red\n", "t.txt:3: unknown attribute \"colour\""},
        {head + "edit 0 ID_A \"A\"\n", "t.txt:3: only a menu button may have command id 0"},
        {head + "edit 1 ID_A \"A\" text=\"a\\q\"\n", "t.txt:3: unknown escape"},
        {"panel \"P\"\n", "t.txt:1: panel outside a category"},
        {"category \"C\"\n", "t.txt: category \"C\" has no panel"},
        {"", "t.txt: the table holds no category"},
        {head + "edit 1 ID_A \"A\"\nquickaccess 2\n", "quick-access command 2 is on no control"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos)
            << "table:\n"
            << c.text << "gave: " << ErrorOf(c.text);
    }
}

// The tables above are literals; this one is the program's own, which the refresh tests look
// controls up in.
TEST(RibbonParser, TheEmbeddedTableParses) {
    EXPECT_NO_THROW(MainRibbon());
}
