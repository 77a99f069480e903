// The tables read at start-up: sound ones give the ribbon, a damaged or
// missing one gives a message naming where, never an exception.
#include <gtest/gtest.h>

#include "app/ribbonmodel.h"
#include "app/startuptables.h"
#include "support/tempdir.h"

TEST(StartupTables, TheBuiltInTablesAreSound) {
    const StartupTables tables = LoadStartupTables();
    EXPECT_EQ(tables.error, "");
    ASSERT_NE(tables.ribbon, nullptr);
    EXPECT_EQ(tables.ribbon, &MainRibbon());
}

TEST(StartupTables, ADamagedRibbonFileIsReportedWithItsLine) {
    TempDir dir;
    const std::string path = dir.File("ribbon.txt");
    WriteTextFile(path, "category \"Home\"\npanel \"P\"\nedit 3x ID_EDIT_X \"X\"\n");
    const StartupTables tables = LoadStartupTables(path);
    EXPECT_EQ(tables.ribbon, nullptr);
    EXPECT_NE(tables.error.find("ribbon.txt:3: "), std::string::npos) << tables.error;
}

TEST(StartupTables, AMissingRibbonFileIsReported) {
    TempDir dir;
    const StartupTables tables = LoadStartupTables(dir.File("none.txt"));
    EXPECT_EQ(tables.ribbon, nullptr);
    EXPECT_NE(tables.error.find("none.txt: cannot be read"), std::string::npos) << tables.error;
}
