// kestro.ini: keys, defaults, range rules, write order and the bytes a Windows program reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "link/firmwaretype.h"
#include "link/para.h"
#include "link/profile.h"
#include "support/guardedfifo.h"
#include "support/tempdir.h"

namespace {

// These tests run CPara's load and save calls against a real kestro.ini in a temporary folder.
// They check both the members that result and the exact bytes on disk. Loading is tested with
// absent, out-of-range and non-regular files. Saving is tested for key order, for other content
// surviving, and for failure. Several tests join the two directions by loading into a second
// CPara, so a value can only have arrived through the file.
const std::string kComPortGbk = " //\xB6\xCB\xBF\xDA\xBA\xC5";   // "端口号"
const std::string kBaudRateGbk = " //\xB2\xA8\xCC\xD8\xC2\xCA";  // "波特率"

TEST(Settings, MissingFileGivesTheDefaults) {
    TempDir dir;
    CPara para;
    // Starting from 5 makes the later check for 1.0 prove that loading with no file resets the
    // gain, not merely that a new object begins there.
    para.m_fCurveGain = 5.0f;
    EXPECT_EQ(para.LoadSettings(dir.File("kestro.ini")), 0);
    EXPECT_EQ(para.m_nComPort, 1);
    EXPECT_EQ(para.m_nBaudRate, 0);
    EXPECT_EQ(para.m_nVS1, 0);
    EXPECT_EQ(para.m_nVS2, 0);
    for (const int shown : para.m_abShowCurve) EXPECT_EQ(shown, 0) << "an absent key hides";
    EXPECT_EQ(para.m_fCurveGain, 1.0f);
    EXPECT_EQ(para.m_fCurveTimeScale, 1.0f);
    EXPECT_EQ(para.IsSettingsValid(), 0);
}

// One row of the load table: the text placed under the section header, then the members expected
// after loading it. In these rows valid is 1 exactly where the expected baud rate is nonzero.
struct LoadCase {
    const char* name;
    const char* lines;  // inside [Parameters]
    int comPort;
    int baudRate;
    float gain;
    int valid;
};

// GoogleTest finds this overload by argument-dependent lookup; without it, a failing row would be
// printed as the struct's raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoad, AppliesTheRangeRules) {
    const LoadCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("kestro.ini");
    WriteTextFile(path, std::string("[Parameters]\r\n") + c.lines);
    CPara para;
    para.LoadSettings(path);
    EXPECT_EQ(para.m_nComPort, c.comPort);
    EXPECT_EQ(para.m_nBaudRate, c.baudRate);
    EXPECT_EQ(para.m_fCurveGain, c.gain);
    EXPECT_EQ(para.IsSettingsValid(), c.valid);
}

// Ports 0, 64 and -3 all fall back to 1, while 63 is kept, so the accepted range ends at 63. A
// gain of 0 becomes 1.0, and 2.7 is read as 2. Some rows carry a trailing // comment, which must
// not disturb the number before it, and the gain key is read in either letter case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoad,
    ::testing::Values(
        LoadCase{"PortZero", "ComPort=0\r\nBaudRate=19200\r\n", 1, 19200, 1.0f, 1},
        LoadCase{"PortAbove63", "ComPort=64\r\nBaudRate=19200\r\n", 1, 19200, 1.0f, 1},
        LoadCase{"PortNegative", "ComPort=-3\r\nBaudRate=19200\r\n", 1, 19200, 1.0f, 1},
        LoadCase{"Port63", "ComPort=63 //\xB6\xCB\r\nBaudRate=9600 //\r\n", 63, 9600, 1.0f, 1},
        LoadCase{"BaudZeroLeavesInvalid", "ComPort=4\r\nBaudRate=0\r\n", 4, 0, 1.0f, 0},
        LoadCase{"GainZero", "curvegain=0 //\r\n", 1, 0, 1.0f, 0},
        LoadCase{"GainWhole", "CurveGain=3 //\r\n", 1, 0, 3.0f, 0},
        LoadCase{"GainFractionReadsItsWholePart", "curvegain=2.7\r\n", 1, 0, 2.0f, 0}),
    [](const auto& info) { return info.param.name; });

// Another user can put a FIFO or a device in the current folder under the
// settings file's name: it is read as no file, never waited on, never replaced.
TEST(Settings, AFifoOrADeviceInTheFilesPlaceReadsAsNoFileAndIsNotWritten) {
    TempDir dir;
    GuardedFifo fifo(dir.File("fifo.ini"));
    const std::string zero = dir.File("zero.ini");
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {fifo.Path(), zero}) {
        CPara para;
        para.m_fCurveGain = 5.0f;
        EXPECT_EQ(para.LoadSettings(path), 0) << path;
        EXPECT_EQ(para.m_nComPort, 1) << path;
        EXPECT_EQ(para.m_fCurveGain, 1.0f) << path;
        EXPECT_EQ(para.IsSettingsValid(), 0) << path;
        EXPECT_FALSE(ReadOwnHandshakeSetting(path)) << path;
        EXPECT_FALSE(para.SaveComSettings(path, 5, 19200)) << path;
        EXPECT_FALSE(para.SaveCurveSettings(path)) << path;
    }
    // Neither path may have become a regular file after the refused saves. is_symlink examines the
    // link itself, not the device it points to.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.Path()));
    EXPECT_TRUE(std::filesystem::is_symlink(zero));
    EXPECT_FALSE(fifo.WaitedOn());
}

TEST(Settings, InvalidLoadKeepsAnEarlierValidFlag) {
    TempDir dir;
    CPara para;
    // The flag is raised by hand, then a load that finds no baud rate runs. Such a load must leave
    // the flag alone instead of clearing it.
    para.m_bSettingsValid = 1;
    para.LoadSettings(dir.File("kestro.ini"));
    EXPECT_EQ(para.IsSettingsValid(), 1);
}

TEST(Settings, ComSettingsWriteTheirKeysInOrderWithGbkComments) {
    TempDir dir;
    const std::string path = dir.File("kestro.ini");
    CPara para;
    para.m_nVS1 = 12;
    ASSERT_TRUE(para.SaveComSettings(path, 3, 19200));
    // Port and baud rate come from the arguments, VS1 and VS2 from the members, so 12 appears
    // beside an untouched 0.
    EXPECT_EQ(ReadTextFile(path), "[Parameters]\r\nComPort=3" + kComPortGbk + "\r\nBaudRate=19200" +
                                      kBaudRateGbk + "\r\nVS1=12 //ID_\r\nVS2=0 //ID_\r\n");
    EXPECT_EQ(para.m_nComPort, 3);
    EXPECT_EQ(para.m_nBaudRate, 19200);
    EXPECT_EQ(para.IsSettingsValid(), 1);

    CPara reloaded;
    reloaded.LoadSettings(path);
    EXPECT_EQ(reloaded.m_nComPort, 3);
    EXPECT_EQ(reloaded.m_nBaudRate, 19200);
    EXPECT_EQ(reloaded.m_nVS1, 12);
    EXPECT_EQ(reloaded.IsSettingsValid(), 1);
}

TEST(Settings, CurveSettingsWriteEveryKeyInTheirOrder) {
    TempDir dir;
    const std::string path = dir.File("kestro.ini");
    CPara para;
    para.m_abShowCurve.fill(1);
    // Index 22 is the one hidden curve, yet its key is expected first in the file: the write order
    // is not the array order.
    para.m_abShowCurve[22] = 0;  // hallmark
    para.m_fCurveGain = 4.0f;
    para.m_fCurveTimeScale = 2.0f;
    ASSERT_TRUE(para.SaveCurveSettings(path));

    std::string expected = "[Parameters]\r\n";
    for (const char* key :
         {"hallmark",     "regmark",        "vdmark",       "vqmark",      "weakanglemark",
          "stopmark",     "speedmark",      "powermark",    "accmark",     "temark",
          "linecurrmark", "phasemark",      "throttlemark", "gearmark",    "rollmark",
          "linevolmark",  "workstatusmark", "anglemark",    "idmark",      "iqmark",
          "idoutmark",    "iqoutmark",      "ismark",       "modulatemark"}) {
        expected += std::string(key) + (std::string(key) == "hallmark" ? "=0 //\r\n" : "=1 //\r\n");
    }
    // Whole gains are written without a decimal point, so 4.0f becomes 4.
    expected += "curvegain=4 //\r\ncurvegainx=2 //\r\n";
    EXPECT_EQ(ReadTextFile(path), expected);
}

TEST(Settings, FileRoundTripsByteForByteThroughLoadAndSave) {
    TempDir dir;
    const std::string path = dir.File("kestro.ini");
    CPara para;
    // Channels 0, 3, 6 and so on are shown and the rest hidden, so many mix-ups between keys and
    // indexes would change the reloaded array.
    for (int c = 0; c < kCurveChannelCount; ++c) para.m_abShowCurve[c] = c % 3 == 0;
    para.m_fCurveGain = 7.0f;
    para.m_nVS2 = 5;
    ASSERT_TRUE(para.SaveComSettings(path, 17, 115200));
    ASSERT_TRUE(para.SaveCurveSettings(path));
    // Taken before the second object saves to the same path, which would otherwise overwrite the
    // reference.
    const std::string written = ReadTextFile(path);

    CPara reloaded;
    reloaded.LoadSettings(path);
    EXPECT_EQ(reloaded.m_abShowCurve, para.m_abShowCurve);
    EXPECT_EQ(reloaded.m_fCurveGain, 7.0f);
    EXPECT_EQ(reloaded.m_nVS2, 5);
    ASSERT_TRUE(reloaded.SaveComSettings(path, reloaded.m_nComPort, reloaded.m_nBaudRate));
    ASSERT_TRUE(reloaded.SaveCurveSettings(path));
    EXPECT_EQ(ReadTextFile(path), written);
}

TEST(Settings, SavesKeepOtherSectionsAndUnknownKeys) {
    TempDir dir;
    const std::string path = dir.File("kestro.ini");
    WriteTextFile(path, "[Ports]\nCOM3=/dev/ttyUSB0\n[Parameters]\nExtra=1\nComPort=2\n");
    CPara para;
    ASSERT_TRUE(para.SaveComSettings(path, 3, 9600));
    EXPECT_EQ(ReadProfileString(path, "Ports", "COM3", ""), "/dev/ttyUSB0");
    EXPECT_EQ(ReadProfileInt(path, "Parameters", "Extra", 0), 1);
    EXPECT_EQ(ReadProfileInt(path, "Parameters", "ComPort", 0), 3);
}

TEST(Settings, FailedSaveIsReportedButKeepsTheNewValues) {
    TempDir dir;
    CPara para;
    // The absent folder makes the write fail, but the port and the valid flag are still updated in
    // memory.
    EXPECT_FALSE(para.SaveComSettings(dir.File("absent/kestro.ini"), 5, 19200));
    EXPECT_EQ(para.m_nComPort, 5);
    EXPECT_EQ(para.IsSettingsValid(), 1);
    EXPECT_FALSE(para.SaveCurveSettings(dir.File("absent/kestro.ini")));
}

// The default path is the current directory's file, however long the directory's path.
TEST(Settings, DefaultPathIsInTheCurrentDirectoryOfAnyLength) {
    TempDir dir;
    std::filesystem::path deep = dir.Path();
    // Eight names of 40 characters plus separators add 328 characters to the path, while each name
    // stays within the usual 255-byte limit for one component.
    for (int i = 0; i < 8; ++i) deep /= std::string(40, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(deep);

    EXPECT_EQ(SettingsFilePath(), (deep / "kestro.ini").string());
    CPara para;
    const bool saved = para.SaveComSettings(7, 19200);
    CPara reloaded;
    reloaded.LoadSettings();
    // The working directory belongs to the whole process, so it is restored before the remaining
    // checks. The checks above use EXPECT, which does not return early and skip this line.
    std::filesystem::current_path(previous);

    EXPECT_TRUE(saved);
    EXPECT_TRUE(std::filesystem::exists(deep / "kestro.ini"));
    EXPECT_EQ(reloaded.m_nComPort, 7);
}

}  // namespace
