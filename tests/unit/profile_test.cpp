// Settings files read and written as the Windows program's files behave.
#include "link/profile.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/tempdir.h"

namespace {

// One file content and what three reads of the same key must give. The two expectations go
// together: where value is nothing, integer is the default -99. Where the key exists but its text
// doesn't start with a number, as with "/dev/ttyS1", integer is 0.
struct ReadCase {
    // Also the test's name suffix in GoogleTest, so it must be unique in its table and hold only
    // letters, digits or underscores.
    const char* name;
    std::optional<std::string> file;  // nothing: the file does not exist
    const char* section;
    const char* key;
    std::optional<std::string> value;  // nothing: reads fall back to the default
    int integer;                       // ReadProfileInt with default -99
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Failures then show the case name instead of a dump of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValueTheWindowsProgramWould) {
    const ReadCase& c = GetParam();
    // A fresh directory for each case, so a case without a file really reads a path that doesn't
    // exist.
    TempDir dir;
    const std::string path = dir.File("kestro.ini");
    if (c.file)
        WriteTextFile(path, *c.file);

    // Comparing optionals keeps a key with an empty value ("") apart from an absent key (nothing).
    // The string read below falls back only for the absent one.
    EXPECT_EQ(ReadProfileValue(path, c.section, c.key), c.value);
    EXPECT_EQ(ReadProfileString(path, c.section, c.key, "fallback"), c.value.value_or("fallback"));
    EXPECT_EQ(ReadProfileInt(path, c.section, c.key, -99), c.integer);
}

// In FirstSectionWins, "[P]" and "[p]" name the same section and the search stays in the first, so
// j=3 in the second isn't found. NegativeNumber trims " -3 //" to "-3 //", and the integer read
// stops after -3. Bytes above 0x7F must come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"CaseOfSectionAndKey", "[PARAMETERS]\r\ncomport=7\r\n", "Parameters", "ComPort",
                 "7", 7},
        ReadCase{"TrailingCommentIgnoredByIntegerRead",
                 "[Parameters]\r\nComPort=5 //\xB6\xCB\xBF\xDA\xBA\xC5\r\n", "Parameters",
                 "ComPort", "5 //\xB6\xCB\xBF\xDA\xBA\xC5", 5},
        ReadCase{"FirstKeyWins", "[P]\nk=1\nk=2\n", "P", "k", "1", 1},
        ReadCase{"FirstSectionWins", "[P]\nk=1\n[p]\nk=2\nj=3\n", "P", "j", std::nullopt, -99},
        ReadCase{"MissingKey", "[Parameters]\r\nBaudRate=19200\r\n", "Parameters", "ComPort",
                 std::nullopt, -99},
        ReadCase{"KeyOfAnotherSection", "[Ports]\r\nComPort=4\r\n[Parameters]\r\n", "Parameters",
                 "ComPort", std::nullopt, -99},
        ReadCase{"MissingSection", "[Ports]\r\nCOM3=/dev/ttyUSB0\r\n", "Parameters", "COM3",
                 std::nullopt, -99},
        ReadCase{"MissingFile", std::nullopt, "Parameters", "ComPort", std::nullopt, -99},
        ReadCase{"CrlfLineEnds", "[Ports]\r\nCOM3=/dev/ttyUSB0\r\nCOM4=/dev/ttyS1\r\n", "Ports",
                 "COM4", "/dev/ttyS1", 0},
        ReadCase{"LfLineEndsAndNoFinalNewline", "[Ports]\nCOM3=/dev/ttyUSB0\nCOM4=/dev/ttyS1",
                 "Ports", "com4", "/dev/ttyS1", 0},
        ReadCase{"WholeValueTrimmed", "[Ports]\r\n  COM12 =  /dev/serial/by-id/usb 1  \r\n",
                 "Ports", "COM12", "/dev/serial/by-id/usb 1", 0},
        ReadCase{"EmptyValueReadsZero", "[P]\r\nk=\r\n", "P", "k", "", 0},
        ReadCase{"NegativeNumber", "[P]\r\nk= -3 //\r\n", "P", "k", "-3 //", -3},
        ReadCase{"HugeNumberSaturates", "[P]\r\nk=99999999999999999999\r\n", "P", "k",
                 "99999999999999999999", 2147483647}),
    [](const auto& info) { return info.param.name; });

struct WriteCase {
    const char* name;
    std::optional<std::string> before;  // nothing: the file does not exist
    const char* key;
    const char* value;
    // The whole file, compared byte for byte, line ends included.
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyTheOneKey) {
    const WriteCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("kestro.ini");
    if (c.before)
        WriteTextFile(path, *c.before);

    ASSERT_TRUE(WriteProfileString(path, "Parameters", c.key, c.value));
    EXPECT_EQ(ReadTextFile(path), c.after);
    // Reads back with the case's own spelling of the key, which may differ from the one kept in
    // the file, as "ComPort" does from "comport".
    EXPECT_EQ(ReadProfileString(path, "Parameters", c.key, ""), c.value);
}

// A new file gets CRLF ends, while an existing LF file keeps its own. In MissingKeyEndsItsSection
// the new line goes after ComPort=1 but before the blank line, which still separates the sections.
// In MissingSectionAppended the last line has no line end, so one is added before the new header.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"MissingFileIsCreated", std::nullopt, "ComPort", "3 //",
                  "[Parameters]\r\nComPort=3 //\r\n"},
        WriteCase{"ValueReplacedInPlaceKeepingKeySpelling",
                  "[Parameters]\r\ncomport=1 //\r\nBaudRate=9600\r\n", "ComPort", "4 //",
                  "[Parameters]\r\ncomport=4 //\r\nBaudRate=9600\r\n"},
        WriteCase{"LfFileKeepsLfEnds", "[Parameters]\nComPort=1\n", "ComPort", "2",
                  "[Parameters]\nComPort=2\n"},
        WriteCase{"MissingKeyEndsItsSection",
                  "[Parameters]\r\nComPort=1\r\n\r\n[Ports]\r\nCOM1=/dev/ttyS0\r\n", "VS1",
                  "0 //ID_",
                  "[Parameters]\r\nComPort=1\r\nVS1=0 //ID_\r\n\r\n[Ports]\r\nCOM1=/dev/ttyS0\r\n"},
        WriteCase{"MissingSectionAppended", "[Ports]\r\nCOM1=/dev/ttyS0", "curvegain", "2 //",
                  "[Ports]\r\nCOM1=/dev/ttyS0\r\n[Parameters]\r\ncurvegain=2 //\r\n"},
        WriteCase{"OnlyFirstOfDuplicateKeysChanges", "[Parameters]\r\nVS2=1\r\nVS2=2\r\n", "vs2",
                  "9", "[Parameters]\r\nVS2=9\r\nVS2=2\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST(ProfileWriteFailure, MissingDirectoryIsReportedAndCreatesNothing) {
    TempDir dir;
    const std::string path = dir.File("absent/kestro.ini");
    EXPECT_FALSE(WriteProfileString(path, "Parameters", "ComPort", "1"));
    // The failed write must not create the parent directory either.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "absent"));
}

TEST(ProfileWriteFailure, ReadOnlyFileIsLeftAsItWas) {
    TempDir dir;
    const std::string path = dir.File("kestro.ini");
    WriteTextFile(path, "[Parameters]\r\nComPort=1\r\n");
    // Replaces all the permission bits of the file, but the directory stays writable. A writer
    // that renames a new file over the old one wouldn't be stopped by this mode alone.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_FALSE(WriteProfileString(path, "Parameters", "ComPort", "2"));
    EXPECT_EQ(ReadTextFile(path), "[Parameters]\r\nComPort=1\r\n");
    // One directory entry means that the failed write left no extra file beside the original.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The result is that of applying the entries in turn: b=1 starts the section, a=2 goes after it,
// and the second b replaces the first where it stands, giving b=3 before a=2.
TEST(ProfileWrite, SeveralEntriesGoInTheGivenOrder) {
    TempDir dir;
    const std::string path = dir.File("kestro.ini");
    const ProfileEntry entries[] = {{"b", "1"}, {"a", "2"}, {"b", "3"}};
    ASSERT_TRUE(WriteProfileEntries(path, "S", entries));
    EXPECT_EQ(ReadTextFile(path), "[S]\r\nb=3\r\na=2\r\n");
}

}  // namespace
