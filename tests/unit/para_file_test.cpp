// ".heb" parameter files: layout, both sizes, refusals and saves that never damage a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "link/para.h"
#include "link/parafile.h"
#include "support/guardedfifo.h"
#include "support/tempdir.h"

namespace {

// Every word gets a value that shows its own address in both bytes.
CPara PatternedSet() {
    CPara para;
    // Multiplying by 257 puts the low byte of w in both bytes and the +1 makes them differ: word
    // 53 becomes 0x3536, so a swapped or shifted byte shows. From word 255 on the result passes
    // 65535 and the cast keeps its low 16 bits.
    for (int w = 0; w < kParaWordCount; ++w) para.m_wPara[w] = static_cast<uint16_t>(w * 257 + 1);
    return para;
}

std::string Bytes(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// The layout is checked against literal offsets instead of kParaFileRanges, so a changed range
// table fails here even if saving and loading still agree with each other.
TEST(ParaFile, WholeFileHoldsTheWordRangesLittleEndianInOrder) {
    TempDir dir;
    const std::string path = dir.File("set.heb");
    const CPara para = PatternedSet();
    ASSERT_TRUE(para.SaveParaFile(path));

    const std::string file = ReadTextFile(path);
    // 54 + 12 + 90 + 192 words make 348, at two bytes each 696.
    ASSERT_EQ(file.size(), 696u);
    struct Probe {
        size_t offset;
        int word;
    };
    // Each pair takes the first and last word of one range: words 99 and 110 sit at bytes 108 and
    // 130, right after word 53 at byte 106. A range one word too long or short moves a later
    // probe.
    for (const Probe p : {Probe{0, 0}, Probe{106, 53}, Probe{108, 99}, Probe{130, 110},
                          Probe{132, 124}, Probe{310, 213}, Probe{312, 270}, Probe{694, 461}}) {
        // Without the cast a byte of 0x80 or more could compare as a negative number where char is
        // signed.
        EXPECT_EQ(static_cast<uint8_t>(file[p.offset]), para.m_wPara[p.word] & 0xFF) << p.word;
        EXPECT_EQ(static_cast<uint8_t>(file[p.offset + 1]), para.m_wPara[p.word] >> 8) << p.word;
    }
}

TEST(ParaFile, WholeFileRoundTripsByteForByte) {
    TempDir dir;
    const std::string first = dir.File("first.heb");
    const std::string second = dir.File("second.heb");
    ASSERT_TRUE(PatternedSet().SaveParaFile(first));

    CPara loaded;
    ASSERT_EQ(loaded.LoadParaFile(first), ParaFileLoad::Loaded);
    ASSERT_TRUE(loaded.SaveParaFile(second));
    EXPECT_EQ(ReadTextFile(second), ReadTextFile(first));

    const CPara original = PatternedSet();
    // The comparison keeps to the file's ranges because the pattern also fills words the file does
    // not carry. Word 54 is 13879 in the original but stays at its starting 0 in the loaded set.
    for (const auto& [start, count] : kParaFileRanges) {
        for (int w = start; w < start + count; ++w)
            EXPECT_EQ(loaded.m_wPara[w], original.m_wPara[w]);
    }
    EXPECT_EQ(loaded.m_wPara[54], 0) << "words outside the file are not touched";
}

TEST(ParaFile, ShortFileFillsThreeRangesAndKeepsTheCanBlock) {
    TempDir dir;
    const std::string path = dir.File("short.heb");
    const CPara source = PatternedSet();
    const std::vector<uint8_t> image = EncodeParaFile(source, kParaFileShortSize);
    ASSERT_EQ(image.size(), 312u);
    WriteTextFile(path, Bytes(image));

    CPara loaded;
    // Markers at both ends of the last range, words 270 to 461, would be lost if a short load
    // cleared or filled that range.
    loaded.m_wPara[270] = 0xBEEF;
    loaded.m_wPara[461] = 0xCAFE;
    ASSERT_EQ(loaded.LoadParaFile(path), ParaFileLoad::Loaded);
    EXPECT_EQ(loaded.m_wPara[213], source.m_wPara[213]);
    EXPECT_EQ(loaded.m_wPara[270], 0xBEEF);
    EXPECT_EQ(loaded.m_wPara[461], 0xCAFE);

    // A short file is saved whole; its 312 bytes come back unchanged at the front.
    const std::string saved = dir.File("saved.heb");
    ASSERT_TRUE(loaded.SaveParaFile(saved));
    const std::string bytes = ReadTextFile(saved);
    ASSERT_EQ(bytes.size(), 696u);
    // The short layout is the full one cut off after word 213, so its image must be an exact
    // prefix of the saved file.
    EXPECT_EQ(bytes.substr(0, 312), Bytes(image));
}

// The parameter is the file's size in bytes.
class ParaFileWrongSize : public ::testing::TestWithParam<size_t> {};

TEST_P(ParaFileWrongSize, IsRefusedAndChangesNothing) {
    TempDir dir;
    const std::string path = dir.File("bad.heb");
    WriteTextFile(path, std::string(GetParam(), '\x5A'));
    CPara para = PatternedSet();
    EXPECT_EQ(para.LoadParaFile(path), ParaFileLoad::WrongSize);
    // Comparing the whole array also catches a load that copies some words before it refuses the
    // size.
    EXPECT_EQ(para.m_wPara, PatternedSet().m_wPara);
}

// 311, 313, 695 and 697 lie one byte either side of the two accepted sizes; 0 is an empty file and
// 2 a single word.
INSTANTIATE_TEST_SUITE_P(Sizes, ParaFileWrongSize,
                         ::testing::Values(0u, 2u, 311u, 313u, 695u, 697u, 100000u));

TEST(ParaFile, UnreadableFileIsRefusedAndChangesNothing) {
    TempDir dir;
    CPara para = PatternedSet();
    EXPECT_EQ(para.LoadParaFile(dir.File("missing.heb")), ParaFileLoad::Unreadable);
    EXPECT_EQ(para.m_wPara, PatternedSet().m_wPara);
}

// Another user can put anything at a name in a shared folder: none of it is read or waited on.
TEST(ParaFile, AnythingButARegularFileIsRefusedUnreadAndChangesNothing) {
    TempDir dir;
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so the kind of file has to be settled before any ordinary open or read.
    GuardedFifo fifo(dir.File("p.heb"));
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.heb"));
    std::filesystem::create_directory(dir.File("folder.heb"));
    CPara para = PatternedSet();
    for (const char* name : {"p.heb", "zero.heb", "folder.heb"})
        EXPECT_EQ(para.LoadParaFile(dir.File(name)), ParaFileLoad::NotRegular) << name;
    // The device is tried by its own name as well as through the link above, so following links is
    // not what the refusal depends on.
    EXPECT_EQ(para.LoadParaFile("/dev/zero"), ParaFileLoad::NotRegular);
    EXPECT_FALSE(fifo.WaitedOn());
    EXPECT_EQ(para.m_wPara, PatternedSet().m_wPara);
}

TEST(ParaFileSave, MissingDirectoryIsAFailedSave) {
    TempDir dir;
    EXPECT_FALSE(PatternedSet().SaveParaFile(dir.File("absent/set.heb")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "absent"));
}

TEST(ParaFileSave, ReadOnlyTargetIsAFailedSaveWithTheOldFileIntact) {
    TempDir dir;
    const std::string path = dir.File("set.heb");
    WriteTextFile(path, "old contents");
    // The folder itself stays writable, so a replacement by rename could succeed despite the
    // file's mode. The refusal therefore has to take the target's own permissions into account.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);

    EXPECT_FALSE(PatternedSet().SaveParaFile(path));
    EXPECT_EQ(ReadTextFile(path), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";
}

TEST(ParaFileSave, ReplacesAnExistingFileKeepingItsPermissions) {
    TempDir dir;
    const std::string path = dir.File("set.heb");
    // 1000 bytes is longer than a full set, so leftovers of the old contents would show in the
    // size.
    WriteTextFile(path, std::string(1000, 'x'));
    const auto perms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                       std::filesystem::perms::group_read;
    std::filesystem::permissions(path, perms);

    ASSERT_TRUE(PatternedSet().SaveParaFile(path));
    EXPECT_EQ(ReadTextFile(path).size(), 696u);
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms);
}

TEST(ParaFileSave, ThroughASymbolicLinkReplacesTheFileItNames) {
    TempDir dir;
    const std::string real = dir.File("real.heb");
    const std::string link = dir.File("link.heb");
    WriteTextFile(real, "old");
    std::filesystem::create_symlink(real, link);

    ASSERT_TRUE(PatternedSet().SaveParaFile(link));
    // A rename onto the link's own name would turn it into a regular file and leave the real one
    // at "old"; the link has to be resolved first.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadTextFile(real).size(), 696u);
}

}  // namespace
