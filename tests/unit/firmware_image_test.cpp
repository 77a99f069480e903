// Firmware files into the update image: which files are taken, which are
// refused before anything is sent, and the checksums and frames built from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "link/crc32.h"
#include "link/firmwareimage.h"
#include "link/le32.h"
#include "support/firmwarefiles.h"
#include "support/guardedfifo.h"
#include "support/hexbytes.h"
#include "support/tempdir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Building from the iterator range keeps zero bytes and the full length, so a raw image passes
// through the string contents of a FileCase unchanged.
std::string AsText(const Bytes& b) {
    return {b.begin(), b.end()};
}

TEST(Crc32, MatchesTheStandardCheckValue) {
    const std::string text = "123456789";
    EXPECT_EQ(
        Crc32(StandardCrc32Table(), reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        0xCBF43926u);
    // A run split into pieces gives the same value as one run.
    uint32_t reg =
        Crc32Update(StandardCrc32Table(), kCrc32Start, reinterpret_cast<const uint8_t*>("1234"), 4);
    // The running register goes from piece to piece as it is. Crc32Final is applied once after the
    // last piece; applying it between the pieces would change the result.
    reg = Crc32Update(StandardCrc32Table(), reg, reinterpret_cast<const uint8_t*>("56789"), 5);
    EXPECT_EQ(Crc32Final(reg), 0xCBF43926u);
}

// ---- Which files are taken ------------------------------------------------

struct FileCase {
    const char* name;
    const char* fileName;  // may include a folder
    // A function rather than a string, so that the text or image, up to 256 KiB of binary, is
    // built only when its own test runs and not while the parameter list is set up.
    std::function<std::string()> contents;
    FirmwareLoad result;
    int type;  // m_nFirmwareType afterwards; 0: not checked
};

// Covers 0x1000 up to but not including 0x10000 of a type 277 image. The options are, in order,
// data bytes per record, line end, whether an end record closes the text and, where given, the
// upper address value that the type-4 records start from.
std::string SmallHex(const HexOptions& options = {}) {
    const Bytes image = SmallHexImage(277, 1);
    return HexFromImage(image, 0x1000, 0x10000, options);
}

// The text is taken by value, so the caller's string stays as it was; pos must lie inside it.
std::string ChangeChar(std::string text, size_t pos, char c) {
    text[pos] = c;
    return text;
}

// Sixteen bytes, so a record of it at address A fills A to A + 15. The boundary and overlap cases
// below rest on that length.
const Bytes kDataRecord(16, 0x5A);

class FirmwareFile : public ::testing::TestWithParam<FileCase> {};

// Each case gets a folder and an image object of its own, so the many cases named fw.hex cannot
// meet and no state carries over from an earlier load.
TEST_P(FirmwareFile, IsTakenOrRefused) {
    const FileCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path path = dir.Path() / c.fileName;
    // Needed for names such as old.bin/fw.hex; for a plain file name the folder is already there
    // and the call does nothing.
    std::filesystem::create_directories(path.parent_path());
    WriteTextFile(path.string(), c.contents());
    CFirmwareImage image;
    EXPECT_EQ(image.LoadFirmwareFile(path.string()), c.result);
    // The type is compared after some refusals too: a bin of 65537 bytes ends in FileError with
    // its type already set from its length.
    if (c.type != 0) {
        EXPECT_EQ(image.m_nFirmwareType, c.type);
    }
}

// The function at the end makes each case's name part of its test name. GoogleTest wants these
// unique and built from letters and digits, so a new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(
    Files, FirmwareFile,
    ::testing::Values(
        FileCase{"HexWithCrLf", "fw.hex", [] { return SmallHex(); }, FirmwareLoad::Ok, 277},
        FileCase{"HexWithLfOnly", "fw.hex",
                 [] {
                     // Only the line end differs from HexWithCrLf, so the bare line feed alone
                     // causes the refusal.
                     return SmallHex({16, "\n", true});
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexWithCrOnly", "fw.hex",
                 [] {
                     return SmallHex({16, "\r", true});
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexWithBadChecksum", "fw.hex",
                 [] {
                     // The trailing 1 is the sole departure from a well-formed file: it makes the
                     // data record's checksum wrong.
                     return HexRecord(0, 0x1000, kDataRecord, 1) + "\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexWithNonHexDigit", "fw.hex",
                 [] { return ChangeChar(HexRecord(0, 0x1000, kDataRecord) + "\r\n", 12, 'G'); },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexAboveSixtyFourKiB", "fw.hex",
                 [] {
                     // The data runs 0x2000 bytes past the 64 KiB mark, and that alone makes the
                     // file a large one; the fill of 0x11 declares no type of its own.
                     Bytes image(0x20000, 0x11);
                     return HexFromImage(image, 0x1000, 0x12000);
                 },
                 FirmwareLoad::Ok, FIRMWARE_TYPE_LARGE},
        FileCase{"HexAddressBeyondImage", "fw.hex",
                 [] {
                     // Value 4 puts the record at 0x40000, the first address after the image,
                     // whose last byte is 0x3FFFF.
                     return HexRecord(4, 0, {0x00, 0x04}) + "\r\n" + HexRecord(0, 0, kDataRecord) +
                            "\r\n" + HexRecord(1, 0, {}) + "\r\n";
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexRecordCrossingTheImageEnd", "fw.hex",
                 [] {
                     // The record starts inside the image at 0x3FFF8 but its sixteen bytes end at
                     // 0x40008, so checking the start address alone would let it write eight bytes
                     // too far.
                     return HexRecord(4, 0, {0x00, 0x03}) + "\r\n" +
                            HexRecord(0, 0xFFF8, kDataRecord) + "\r\n";
                 },
                 FirmwareLoad::FileError, 0},
        // Only the low four bits of a type-4 value are address bits: a flash
        // base of 0x0800xxxx maps onto the image, a fifth 64 KiB does not.
        FileCase{"HexAtAFlashBase", "fw.hex",
                 [] {
                     // The low four bits of 0x0800 are zero, so the data lands where it would
                     // without a base and the type is again read as 277.
                     return HexFromImage(SmallHexImage(277, 1), 0x1000, 0x10000,
                                         {16, "\r\n", true, 0x0800});
                 },
                 FirmwareLoad::Ok, 277},
        FileCase{"LargeHexAtAFlashBase", "fw.hex",
                 [] {
                     // The type-4 values climb from 0x0800 to 0x0803 as the data crosses each 64
                     // KiB border; their low bits 0 to 3 select the four quarters of the image.
                     Bytes image(0x40000, 0x11);
                     return HexFromImage(image, 0x1000, 0x3E000, {16, "\r\n", true, 0x0800});
                 },
                 FirmwareLoad::Ok, FIRMWARE_TYPE_LARGE},
        FileCase{"HexAtAFlashBaseBeyondTheImage", "fw.hex",
                 [] {
                     // 0x0804 gives 4, hence image address 0x41000, outside the image.
                     return HexRecord(4, 0, {0x08, 0x04}) + "\r\n" +
                            HexRecord(0, 0x1000, kDataRecord) + "\r\n";
                 },
                 FirmwareLoad::FileError, 0},
        // The last 64 KiB of the image under a flash base: a record that ends
        // at the image's end is taken, one that ends a byte past it is not.
        FileCase{"HexAtAFlashBaseEndingAtTheImageEnd", "fw.hex",
                 [] {
                     // 0x3FFF0 plus 16 is exactly 0x40000, so the last byte written is 0x3FFFF.
                     return HexRecord(4, 0, {0x08, 0x03}) + "\r\n" +
                            HexRecord(0, 0xFFF0, kDataRecord) + "\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::Ok, FIRMWARE_TYPE_LARGE},
        FileCase{"HexAtAFlashBaseEndingAByteBeyondTheImage", "fw.hex",
                 [] {
                     // Starting one higher, at 0x3FFF1, the sixteenth byte would fall on 0x40000.
                     return HexRecord(4, 0, {0x08, 0x03}) + "\r\n" +
                            HexRecord(0, 0xFFF1, kDataRecord) + "\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::FileError, 0},
        // Bits 4 and up of the value are no address bits; bit 3 is.
        FileCase{"HexWhoseTypeFourValueHasBitsAboveTheLowFour", "fw.hex",
                 [] {
                     // 0x0813 keeps only its low 3, so the data goes to 0x31000, and an address
                     // above 64 KiB makes the image a large one.
                     return HexRecord(4, 0, {0x08, 0x13}) + "\r\n" +
                            HexRecord(0, 0x1000, kDataRecord) + "\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::Ok, FIRMWARE_TYPE_LARGE},
        FileCase{"HexWhoseTypeFourValueIsEight", "fw.hex",
                 [] {
                     // Were bit 3 dropped as well, 8 would become 0 and the record would land at
                     // 0x1000. Kept, it gives 0x81000, which is refused.
                     return HexRecord(4, 0, {0x00, 0x08}) + "\r\n" +
                            HexRecord(0, 0x1000, kDataRecord) + "\r\n";
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexUpperBitsOfTheHighNibbleBeyondTheImage", "fw.hex",
                 [] {
                     // 0x1F keeps F, which gives 0xF1000. The discarded bit 4 does not rescue a
                     // value whose low four bits are out of range.
                     return HexRecord(4, 0, {0x00, 0x1F}) + "\r\n" +
                            HexRecord(0, 0x1000, kDataRecord) + "\r\n";
                 },
                 FirmwareLoad::FileError, 0},
        // Two records that write one byte: which the controller got would
        // depend on the order of the lines.
        FileCase{"HexWithARecordTwice", "fw.hex",
                 [] {
                     // Both records hold the same data and are still refused: overlap is judged by
                     // address, not by whether the values differ.
                     return HexRecord(0, 0x1000, kDataRecord) + "\r\n" +
                            HexRecord(0, 0x1000, kDataRecord) + "\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::Overlap, 0},
        FileCase{"HexWhoseRecordsShareOneByte", "fw.hex",
                 [] {
                     // The first record ends on 0x100F and the second begins there, so a single
                     // shared byte is enough.
                     return HexRecord(0, 0x1000, kDataRecord) + "\r\n" +
                            HexRecord(0, 0x100F, kDataRecord) + "\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::Overlap, 0},
        FileCase{"HexWhoseRecordsAdjoin", "fw.hex",
                 [] {
                     // The records cover 0x1010 to 0x101F and then 0x1000 to 0x100F. They touch
                     // without sharing a byte, and falling addresses are no reason to refuse a
                     // file.
                     return HexRecord(0, 0x1010, kDataRecord) + "\r\n" +
                            HexRecord(0, 0x1000, kDataRecord) + "\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::Ok, 0},
        FileCase{"HexWhoseSecondFlashBaseMapsOntoTheFirst", "fw.hex",
                 [] {
                     // The first part is written without an end record so that more records can
                     // follow it. 0x0810 has low bits 0, so its record at 0x8000 hits a byte
                     // already filled through base 0x0800.
                     return HexFromImage(SmallHexImage(277, 1), 0x1000, 0x10000,
                                         {16, "\r\n", false, 0x0800}) +
                            HexRecord(4, 0, {0x08, 0x10}) + "\r\n" +
                            HexRecord(0, 0x8000, kDataRecord) + "\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::Overlap, 0},
        FileCase{"HexWhoseOverlapLiesInTheBootloaderArea", "fw.hex",
                 [] {
                     // 0x0808 to 0x080F is written twice. The area below 0x1000 is never sent, yet
                     // the overlap check applies to it as well.
                     return HexRecord(0, 0x0800, kDataRecord) + "\r\n" +
                            HexRecord(0, 0x0808, kDataRecord) + "\r\n" + SmallHex();
                 },
                 FirmwareLoad::Overlap, 0},
        // The checksums are written where the image's layout puts them, over
        // any data the file carries there: a whole image is taken as it is.
        FileCase{"HexOfTheWholeImageWithItsChecksumTablePlace", "fw.hex",
                 [] {
                     // The fill covers 0x3E000 onwards too, where the package table goes. The
                     // loader's own writes there must not count as an overlap with the file's
                     // records.
                     Bytes image(0x40000, 0x11);
                     return HexFromImage(image, 0, 0x40000);
                 },
                 FirmwareLoad::Ok, FIRMWARE_TYPE_LARGE},
        FileCase{"HexWithLongRecords", "fw.hex",
                 [] {
                     // 250 data bytes is close to the 255 that a record's one-byte count can
                     // express, so line buffers must hold far more than the usual sixteen.
                     return SmallHex({250, "\r\n", true});
                 },
                 FirmwareLoad::Ok, 277},
        FileCase{"HexWithoutEndRecord", "fw.hex",
                 [] {
                     return SmallHex({16, "\r\n", false});
                 },
                 FirmwareLoad::Ok, 277},
        FileCase{"HexWhoseLastLineLacksItsLineEnd", "fw.hex",
                 [] {
                     std::string text = SmallHex({16, "\r\n", false});
                     // Drops just the final carriage return and line feed; the last record itself
                     // is still complete.
                     return text.substr(0, text.size() - 2);
                 },
                 FirmwareLoad::Ok, 277},
        FileCase{"HexCutInsideItsLastRecord", "fw.hex",
                 [] {
                     std::string text = SmallHex({16, "\r\n", false});
                     // Seven characters take away the line end, the checksum and three data
                     // digits, leaving half a byte. A missing line end is accepted only when the
                     // record before it is whole.
                     return text.substr(0, text.size() - 7);
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexRecordLongerThanItsCount", "fw.hex",
                 [] {
                     // The extra AB follows a correct checksum, so the refusal has to come from
                     // comparing the line's length with its count.
                     return HexRecord(0, 0x1000, kDataRecord) + "AB\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexRecordShorterThanItsCount", "fw.hex",
                 [] {
                     std::string r = HexRecord(0, 0x1000, kDataRecord);
                     // Sixteen data bytes remain behind a count of 32, so a reader that trusted
                     // the count would run past the line.
                     r[1] = '2';  // claims 0x20 bytes
                     return r + "\r\n" + HexRecord(1, 0, {}) + "\r\n";
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexSegmentAddressRecord", "fw.hex",
                 [] {
                     // A record type the loader does not take is a FormatError, while a damaged
                     // record of a known type is a FileError. The valid data that follows does not
                     // change the result.
                     return HexRecord(2, 0, {0x10, 0x00}) + "\r\n" + SmallHex();
                 },
                 FirmwareLoad::FormatError, 0},
        FileCase{"HexLineWithoutColon", "fw.hex", [] { return "\r\n" + SmallHex(); },
                 FirmwareLoad::FormatError, 0},
        FileCase{"HexWithoutData", "fw.hex", [] { return HexRecord(1, 0, {}) + "\r\n"; },
                 FirmwareLoad::FileError, 0},
        // Packages 0 to 3 are never sent: such a file would flash an erased image.
        FileCase{"HexWithDataOnlyBelow0x1000", "fw.hex",
                 [] { return HexFromImage(Bytes(0x1000, 0x5A), 0, 0x1000); },
                 FirmwareLoad::FileError, 0},
        FileCase{"HexWhoseLastRecordReachesPast0x1000", "fw.hex",
                 [] {
                     // The record covers 0x0FF8 to 0x1007. Its last eight bytes lie in a package
                     // that is sent, so the file has something to flash.
                     return HexRecord(0, 0x0FF8, kDataRecord) + "\r\n" + HexRecord(1, 0, {}) +
                            "\r\n";
                 },
                 FirmwareLoad::Ok, 0},
        FileCase{"EmptyHex", "fw.hex", [] { return std::string(); }, FirmwareLoad::FileError, 0},
        FileCase{
            "SmallHexDeclaringALargeType", "fw.hex",
            [] { return HexFromImage(SmallHexImage(FIRMWARE_TYPE_LARGE, 2), 0x1000, 0x10000); },
            FirmwareLoad::FileError, 0},
        FileCase{"HexOfTheOwnHandshakeTypeWithoutItsSetting", "fw.hex",
                 [] {
                     // The image object of this test has no m_abyOwnHandshake, and the type cannot
                     // be used without it. LoadedImage.OwnHandshakeComesFromTheSetting loads the
                     // same type with the setting in place.
                     return HexFromImage(SmallHexImage(FIRMWARE_TYPE_OWN_HANDSHAKE, 3), 0x1000,
                                         0x10000);
                 },
                 FirmwareLoad::NoHandshake, 0},
        FileCase{"UpperCaseBinIsReadAsHex", "FW.BIN",
                 [] { return AsText(SmallRawImage(0x10000, 4)); }, FirmwareLoad::FormatError, 0},
        FileCase{"BinInAFolderNameOnlyIsReadAsHex", "old.bin/fw.hex", [] { return SmallHex(); },
                 FirmwareLoad::Ok, 277},
        FileCase{"BinOf65536Bytes", "fw.bin", [] { return AsText(SmallRawImage(0x10000, 5)); },
                 FirmwareLoad::Ok, FIRMWARE_TYPE_SMALL_BIN},
        FileCase{"BinOf65537BytesHasNoRoomForItsTable", "fw.bin",
                 [] { return AsText(LargeRawImage(0x10001, 6)); }, FirmwareLoad::FileError,
                 FIRMWARE_TYPE_MID_BIN},
        FileCase{"BinOf127KiB", "fw.bin", [] { return AsText(LargeRawImage(0x1FC00, 6)); },
                 FirmwareLoad::Ok, FIRMWARE_TYPE_MID_BIN},
        FileCase{"BinOf131072BytesHasNoRoomForItsTable", "fw.bin",
                 [] { return AsText(LargeRawImage(0x20000, 7)); }, FirmwareLoad::FileError,
                 FIRMWARE_TYPE_LARGE},
        FileCase{"BinOfTheWholeImage", "fw.bin", [] { return AsText(LargeRawImage(0x40000, 8)); },
                 FirmwareLoad::Ok, FIRMWARE_TYPE_LARGE},
        FileCase{"BinLongerThanTheImage", "fw.bin",
                 [] { return AsText(LargeRawImage(0x40001, 8)); }, FirmwareLoad::FileError, 0},
        FileCase{"SmallBinWithAWrongImageChecksum", "fw.bin",
                 [] {
                     // The raw image starts out with correct checksums; flipping one bit
                     // afterwards makes its contents disagree with them.
                     Bytes b = SmallRawImage(0x10000, 9);
                     b[0x2345] ^= 1;
                     return AsText(b);
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"LargeBinWithACorruptedPackage", "fw.bin",
                 [] {
                     Bytes b = LargeRawImage(0x40000, 10);
                     // 0x30000 is the start of package 96, as 96 * 2048 shows, so that package no
                     // longer matches its table entry.
                     b[0x30000] ^= 1;
                     return AsText(b);
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"LargeBinWithACorruptedTable", "fw.bin",
                 [] {
                     Bytes b = LargeRawImage(0x40000, 11);
                     // Entry 119 is the last of the table and belongs to package 123, since
                     // entries start at package 4. Here the package is intact and its recorded
                     // checksum is what changed.
                     b[0x3E000 + 4 * 119] ^= 1;
                     return AsText(b);
                 },
                 FirmwareLoad::FileError, 0},
        FileCase{"ShortBin", "fw.bin", [] { return std::string(100, '\x01'); },
                 FirmwareLoad::FileError, FIRMWARE_TYPE_SMALL_BIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirmwareFileName, AFileThatCannotBeReadIsNotAFormatError) {
    CFirmwareImage image;
    // The folder does not exist, so opening fails before the contents matter. The result must
    // differ from FileError because it has no message text of its own, as the next check shows.
    EXPECT_EQ(image.LoadFirmwareFile("/nonexistent/fw.bin"), FirmwareLoad::CannotOpen);
    EXPECT_EQ(image.LoadMessage(FirmwareLoad::CannotOpen), "");
    EXPECT_EQ(image.LoadMessage(FirmwareLoad::FileError), "文件错误");
    EXPECT_EQ(image.LoadMessage(FirmwareLoad::FormatError), "文件格式不对");
}

// Another user can put anything at a name in a shared folder: a FIFO or a
// device is refused at once, a file too long for any image before it is read.
TEST(FirmwareFileKind, FifosDevicesFoldersAndHugeFilesAreAFileErrorUnread) {
    TempDir dir;
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened
    // it like a plain file would hang the test instead of failing it.
    GuardedFifo binFifo(dir.File("p.bin"));
    GuardedFifo hexFifo(dir.File("p.hex"));
    // The links have ordinary names but lead to a device that never ends, so the kind must be
    // judged on what the link points to. Reading to the end of the file would never finish.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.bin"));
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.hex"));
    std::filesystem::create_directory(dir.File("folder.hex"));
    // Three gigabytes of hole: refused by its length, never read nor held.
    for (const char* name : {"huge.bin", "huge.hex"}) {
        WriteTextFile(dir.File(name), "");
        // The cast comes before the shift because 3 << 30 does not fit a 32-bit int.
        std::filesystem::resize_file(dir.File(name), uint64_t{3} << 30);
    }
    for (const char* name :
         {"p.bin", "p.hex", "zero.bin", "zero.hex", "folder.hex", "huge.bin", "huge.hex"}) {
        CFirmwareImage image;
        EXPECT_EQ(image.LoadFirmwareFile(dir.File(name)), FirmwareLoad::FileError) << name;
    }
    // The FileError results alone would not show whether the loader had stopped at a FIFO on its
    // way there; these checks do.
    EXPECT_FALSE(binFifo.WaitedOn());
    EXPECT_FALSE(hexFifo.WaitedOn());
}

// The longest HEX text an image can be given in: every byte of the whole
// image in a record of its own, each behind an address record of its own. It
// is taken; one byte more is refused before the text is read.
TEST(FirmwareFileKind, HexTextIsBoundByTheLongestLayoutOfAWholeImage) {
    std::string text;
    // An address record takes 17 characters with its line end and a one-byte data record 15,
    // together 32 for each image byte. The end record adds 13, and the last one is room to spare.
    text.reserve(0x40000 * 32 + 14);
    for (unsigned a = 0; a < 0x40000; ++a) {
        // a >> 16 runs from 0 to 3 and a & 0xFFFF is the rest of the address, so a = 0x2345
        // becomes value 0 and address 0x2345.
        text += HexRecord(4, 0, {0x00, static_cast<uint8_t>(a >> 16)}) + "\r\n";
        text += HexRecord(0, a & 0xFFFF, {static_cast<uint8_t>(a * 13)}) + "\r\n";
    }
    text += HexRecord(1, 0, {}) + "\r\n";
    TempDir dir;
    WriteTextFile(dir.File("longest.hex"), text);
    CFirmwareImage image;
    ASSERT_EQ(image.LoadFirmwareFile(dir.File("longest.hex")), FirmwareLoad::Ok);
    // The sampled byte lies well below 0x3E000, where the loader writes its own table over the
    // file's data. 0x2345 * 13 cut to eight bits is 0x81.
    EXPECT_EQ(image.m_abFirmware[0x2345], static_cast<uint8_t>(0x2345 * 13));

    // A lone carriage return brings the text to one character above the limit, so only the length
    // can decide. The same image object is used again after its successful load.
    WriteTextFile(dir.File("longer.hex"), text + "\r");
    EXPECT_EQ(image.LoadFirmwareFile(dir.File("longer.hex")), FirmwareLoad::FileError);
}

TEST(FirmwareFileKind, OverlappingRecordsAreRefusedNamingTheByte) {
    // A file for a flash at 0x08000000 whose later records, at 0x0810xxxx,
    // land on the image again under the type-4 rule.
    const std::string text =
        HexFromImage(SmallHexImage(277, 1), 0x1000, 0x10000, {16, "\r\n", false, 0x0800}) +
        HexRecord(4, 0, {0x08, 0x10}) + "\r\n" + HexRecord(0, 0x0FF8, kDataRecord) + "\r\n" +
        HexRecord(1, 0, {}) + "\r\n";
    TempDir dir;
    WriteTextFile(dir.File("fw.hex"), text);
    CFirmwareImage image;
    // The later record covers 0x0FF8 to 0x1007 in the image. Its first eight bytes are free and
    // the ninth meets the first file byte at 0x1000, so the message must name that byte and not
    // the record's start.
    ASSERT_EQ(image.LoadFirmwareFile(dir.File("fw.hex")), FirmwareLoad::Overlap);
    EXPECT_EQ(image.LoadMessage(FirmwareLoad::Overlap),
              "Two records of the file write the byte at image address 0x01000 (address "
              "0x08101000 in the file).");
}

TEST(FirmwareFileName, MarkersComeFromTheFileNameOnly) {
    TempDir dir;
    struct {
        // The folders carry markers as well: the third path has both in its folders and must set
        // neither flag, the fourth must take ISOLATE from the file and ignore CG56 in the folder.
        const char* path;
        int isolate, cg56;
    } cases[] = {
        {"ISOLATE_fw.bin", 1, 0},
        {"CG56_fw.bin", 0, 1},
        {"ISOLATE_builds/CG56_old/fw.bin", 0, 0},
        {"CG56_old/ISOLATE_fw.bin", 1, 0},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = dir.Path() / c.path;
        std::filesystem::create_directories(path.parent_path());
        WriteBinaryFile(path.string(), SmallRawImage(0x10000, 12));
        CFirmwareImage image;
        ASSERT_EQ(image.LoadFirmwareFile(path.string()), FirmwareLoad::Ok) << c.path;
        EXPECT_EQ(image.m_bIsolateFile, c.isolate) << c.path;
        EXPECT_EQ(image.m_bCg56File, c.cg56) << c.path;
    }
}

// ---- What the image holds afterwards --------------------------------------

class LoadedImage : public ::testing::Test {
  protected:
    // Repeated calls load into the same image, which lets a test show what a second load clears.
    // The result is returned unchecked, so the caller must assert it before reading the image.
    FirmwareLoad Load(const std::string& name, const std::string& contents) {
        const std::string path = dir.File(name);
        WriteTextFile(path, contents);
        return image.LoadFirmwareFile(path);
    }
    // The range runs from first up to but not including end and is read from the image as it
    // stands after loading, with any checksums the loader wrote. first must be a valid index.
    uint32_t CrcOf(size_t first, size_t end) const {
        return Crc32(StandardCrc32Table(), &image.m_abFirmware[first], end - first);
    }

    TempDir dir;
    CFirmwareImage image;
};

TEST_F(LoadedImage, SmallHexGetsItsRangeChecksumsWrittenIn) {
    // The comparison stops at 0xFBF2 because the loader overwrites the source from there with two
    // four-byte checksums, at 0xFBF2 and 0xFBF6.
    const Bytes source = SmallHexImage(277, 20);
    ASSERT_EQ(Load("fw.hex", HexFromImage(source, 0x1000, 0x10000)), FirmwareLoad::Ok);
    EXPECT_TRUE(std::equal(source.begin() + 0x1000, source.begin() + 0xFBF2,
                           image.m_abFirmware.begin() + 0x1000));
    EXPECT_EQ(image.m_dwImageCrc1, CrcOf(0x1000, 0xE800));
    EXPECT_EQ(image.m_dwImageCrc2, CrcOf(0x1000, 0xFA00));
    EXPECT_EQ(ReadLe32(&image.m_abFirmware[0xFBF2]), image.m_dwImageCrc1);
    EXPECT_EQ(ReadLe32(&image.m_abFirmware[0xFBF6]), image.m_dwImageCrc2);
    // This range includes both stored checksums, so they have to be in the image before
    // m_dwImageCrc is computed. The other order would give a different value.
    EXPECT_EQ(image.m_dwImageCrc, CrcOf(0x1000, 0xFBFA));
    // Packages of 1024 bytes numbered 4 to 62, that is 0x1000 to 0xFBFF, make 59.
    EXPECT_EQ(image.PackageCount(), 59);
}

TEST_F(LoadedImage, ATypeFourValueGivesItsLowFourBitsAsAddressBits16To19) {
    const std::string text = HexRecord(4, 0, {0x08, 0x13}) + "\r\n" +
                             HexRecord(0, 0x1000, {0x11, 0x22}) + "\r\n" +
                             HexRecord(4, 0, {0x08, 0x03}) + "\r\n" + HexRecord(0, 0xFFFF, {0x33}) +
                             "\r\n" + HexRecord(1, 0, {}) + "\r\n";
    ASSERT_EQ(Load("fw.hex", text), FirmwareLoad::Ok);
    EXPECT_EQ(image.m_abFirmware[0x31000], 0x11);
    EXPECT_EQ(image.m_abFirmware[0x31001], 0x22);
    EXPECT_EQ(image.m_abFirmware[0x3FFFF], 0x33) << "the image's last byte";
    // Had 0x0813 been cut to 0, the first record would have landed here; the erased value shows it
    // did not.
    EXPECT_EQ(image.m_abFirmware[0x1000], 0xFF);
}

TEST_F(LoadedImage, GapsInAHexFileAreErased) {
    // Both files write many of the same addresses, yet the second is no Overlap: the account of
    // written bytes starts afresh with each load.
    Bytes source = SmallHexImage(277, 21);
    // A first load fills the image; the second file leaves 0x2000..0x2FFF out.
    ASSERT_EQ(Load("a.hex", HexFromImage(source, 0x1000, 0x10000)), FirmwareLoad::Ok);
    ASSERT_EQ(
        Load("b.hex", HexFromImage(source, 0x1000, 0x2000) + HexFromImage(source, 0x3000, 0x10000)),
        FirmwareLoad::Ok);
    for (size_t a = 0x2000; a < 0x3000; ++a) ASSERT_EQ(image.m_abFirmware[a], 0xFF) << a;
}

TEST_F(LoadedImage, LargeHexGetsAPackageTable) {
    Bytes source(0x40000, 0xFF);
    // Data ends at 0x30000, so packages 96 to 123 hold erased bytes. They get checksums and table
    // entries like the others.
    for (size_t a = 0x1000; a < 0x30000; ++a) source[a] = static_cast<uint8_t>(a * 7);
    image.m_adwCtrlPackageCrc.fill(0x1234);  // from an earlier controller
    ASSERT_EQ(Load("fw.hex", HexFromImage(source, 0x1000, 0x30000)), FirmwareLoad::Ok);
    EXPECT_EQ(image.m_nFirmwareType, FIRMWARE_TYPE_LARGE);
    for (int n = 4; n <= 123; ++n) {
        EXPECT_EQ(image.m_adwPackageCrc[n], CrcOf(n * 2048, (n + 1) * 2048)) << n;
        // Entry n - 4 takes four bytes, so package 4 is recorded at 0x3E000 and package 123 at
        // 0x3E1DC, right before the table's own checksum.
        EXPECT_EQ(ReadLe32(&image.m_abFirmware[0x3E000 + 4 * (n - 4)]), image.m_adwPackageCrc[n]);
    }
    // Package 124 is the table itself: 120 entries of four bytes are 0x1E0 bytes. Its checksum can
    // be computed only once the other entries are in place.
    EXPECT_EQ(image.m_adwPackageCrc[124], CrcOf(0x3E000, 0x3E1E0));
    EXPECT_EQ(ReadLe32(&image.m_abFirmware[0x3E1E0]), image.m_adwPackageCrc[124]);
    // Nothing the controller reported before may make a package look held.
    for (int n = 4; n <= 124; ++n) EXPECT_EQ(image.m_adwCtrlPackageCrc[n], 0u) << n;
}

TEST_F(LoadedImage, LargeBinBringsItsOwnTable) {
    const Bytes source = LargeRawImage(0x40000, 22);
    image.m_adwCtrlPackageCrc.fill(0x1234);
    ASSERT_EQ(Load("fw.bin", AsText(source)), FirmwareLoad::Ok);
    for (int n = 4; n <= 124; ++n) {
        // A raw image is not given a new table: the expected values are read straight from the
        // source file, including package 124's at 0x3E1E0.
        EXPECT_EQ(image.m_adwPackageCrc[n], ReadLe32(&source[0x3E000 + 4 * (n - 4)])) << n;
        EXPECT_EQ(image.m_adwCtrlPackageCrc[n], 0u) << n;
    }
    // Numbers 4 to 124 inclusive, with the table counted as the last package.
    EXPECT_EQ(image.PackageCount(), 121);
}

TEST_F(LoadedImage, OwnHandshakeComesFromTheSetting) {
    // The setting must be in place before Load, which refuses this type with NoHandshake
    // otherwise. Lower-case digits are read like upper-case ones.
    image.m_abyOwnHandshake = ParseHandshakeText("01 23 45 67 89 ab CD ef");
    ASSERT_TRUE(image.m_abyOwnHandshake);
    ASSERT_EQ(Load("fw.hex",
                   HexFromImage(SmallHexImage(FIRMWARE_TYPE_OWN_HANDSHAKE, 23), 0x1000, 0x10000)),
              FirmwareLoad::Ok);
    EXPECT_EQ(image.BootHandshake(), HexBytes("01 23 45 67 89 AB CD EF"));
}

TEST(HandshakeSetting, NeedsExactlyEightBytes) {
    // Spaces between the bytes are optional; the count of bytes is what matters, so seven and nine
    // are both refused below.
    EXPECT_TRUE(ParseHandshakeText("0123456789ABCDEF"));
    EXPECT_FALSE(ParseHandshakeText(""));
    EXPECT_FALSE(ParseHandshakeText("01 23 45 67 89 AB CD"));
    EXPECT_FALSE(ParseHandshakeText("01 23 45 67 89 AB CD EF 00"));
    EXPECT_FALSE(ParseHandshakeText("01 23 45 67 89 AB CD EG"));
    TempDir dir;
    const std::string ini = dir.File("kestro.ini");
    // The file does not exist yet at this point: a missing file gives no setting, just as unusable
    // text does.
    EXPECT_FALSE(ReadOwnHandshakeSetting(ini));
    WriteTextFile(ini, "[Firmware]\r\nHandshake14200=55 AA 14 20 00 01 FD FE\r\n");
    EXPECT_EQ(ReadOwnHandshakeSetting(ini), ParseHandshakeText("55AA14200001FDFE"));
}

TEST(BootHandshake, FollowsTheTypeTable) {
    struct {
        int type;
        const char* bytes;
    } cases[] = {
        {FIRMWARE_TYPE_SMALL_BIN, "55 AA 11 12 13 00 FD FE"},
        {FIRMWARE_TYPE_MID_BIN, "55 AA 30 37 31 3C FD FE"},
        {FIRMWARE_TYPE_LARGE, "55 AA 33 30 33 3C FD FE"},
        {277, "55 AA 31 32 33 00 FD FE"},
        {12345, "55 AA 01 02 03 00 FD FE"},
    };
    CFirmwareImage image;
    for (const auto& c : cases) {
        // Setting the type directly, without loading a file, shows that these handshakes depend on
        // m_nFirmwareType alone.
        image.m_nFirmwareType = c.type;
        EXPECT_EQ(image.BootHandshake(), HexBytes(c.bytes)) << c.type;
    }
}

TEST(StartPackage, FollowsTheRangesTheControllerHolds) {
    TempDir dir;
    const std::string hex = dir.File("fw.hex");
    WriteTextFile(hex, HexFromImage(SmallHexImage(277, 30), 0x1000, 0x10000));
    CFirmwareImage image;
    ASSERT_EQ(image.LoadFirmwareFile(hex), FirmwareLoad::Ok);
    struct {
        bool first, second;
        int start, index;
    } cases[] = {
        {true, true, 2, 58}, {true, false, 1, 54}, {false, true, 0, 0}, {false, false, 0, 0}};
    for (const auto& c : cases) {
        // Inverting the bits guarantees a mismatch whatever the checksum is, so each row states
        // exactly which ranges the controller holds.
        image.m_dwCtrlImageCrc1 = c.first ? image.m_dwImageCrc1 : ~image.m_dwImageCrc1;
        image.m_dwCtrlImageCrc2 = c.second ? image.m_dwImageCrc2 : ~image.m_dwImageCrc2;
        image.ChooseStartPackage();
        EXPECT_EQ(image.m_nStartPackage, c.start);
        // The first range ends at 0xE800, the start of package 58 and so index 54. The second ends
        // at 0xFA00 inside package 62, hence index 58. Holding the second without the first skips
        // nothing.
        EXPECT_EQ(image.StartPackageIndex(), c.index);
    }
    // A raw image is always sent whole.
    const std::string bin = dir.File("fw.bin");
    WriteBinaryFile(bin, SmallRawImage(0x10000, 31));
    ASSERT_EQ(image.LoadFirmwareFile(bin), FirmwareLoad::Ok);
    // Both checksums are made to match, which for the hex file above gave index 58. Start 0
    // therefore comes from the kind of image and not from a difference.
    image.m_dwImageCrc1 = image.m_dwCtrlImageCrc1;
    image.m_dwImageCrc2 = image.m_dwCtrlImageCrc2;
    image.ChooseStartPackage();
    EXPECT_EQ(image.m_nStartPackage, 0);
}

// ---- Package frames -------------------------------------------------------

class PackageFrames : public LoadedImage {
  protected:
    // Returns void because ASSERT_EQ may be used only in functions that return nothing.
    void LoadSmallBin() {
        ASSERT_EQ(Load("fw.bin", AsText(SmallRawImage(0x10000, 40))), FirmwareLoad::Ok);
    }
    void LoadLargeBin() {
        ASSERT_EQ(Load("fw.bin", AsText(LargeRawImage(0x40000, 41))), FirmwareLoad::Ok);
    }
    // The frame's CRC-32 covers the package number and the data.
    static void ExpectSealed(const Bytes& frame) {
        const size_t n = frame.size();
        // Of the n bytes, two lead-in bytes and the four checksum bytes are left out. For a frame
        // of 1031 that leaves 1025: one number byte and 1024 of data.
        EXPECT_EQ(ReadLe32(&frame[n - 4]), Crc32(StandardCrc32Table(), &frame[2], n - 6));
    }
};

TEST_F(PackageFrames, FullPackageCarriesItsNumberDataAndChecksum) {
    LoadSmallBin();
    // The argument counts from 0 while packages start at number 4, so index 6 is number 10, or 0A
    // in the frame, and its data starts at 10 * 1024.
    const BootFrame f = image.BootPackage(6);  // package number 10
    ASSERT_EQ(f.bytes.size(), 1031u);
    EXPECT_EQ(f.packagesCovered, 1);
    EXPECT_EQ(Bytes(f.bytes.begin(), f.bytes.begin() + 3), HexBytes("5A A5 0A"));
    EXPECT_TRUE(
        std::equal(f.bytes.begin() + 3, f.bytes.end() - 4, image.m_abFirmware.begin() + 10 * 1024));
    ExpectSealed(f.bytes);
}

TEST_F(PackageFrames, LastSmallPackageCarriesTheImageChecksumAndMode) {
    LoadSmallBin();
    // The field is changed after loading so that the two possible sources differ: the frame has to
    // carry the field's value and not the four bytes stored in the image.
    image.m_dwImageCrc = 0xA1B2C3D4;  // not what the file holds at 0xFBFA
    for (int mode : {UPGRADE_MODE_UPDATE, UPGRADE_MODE_FLASH}) {
        image.m_nUpgradeMode = mode;
        const BootFrame f = image.BootPackage(58);
        ASSERT_EQ(f.bytes.size(), 1031u);
        EXPECT_EQ(f.bytes[2], 62);
        const uint8_t* data = f.bytes.data() + 3;
        // 1018 bytes of image bring the data to 0xF800 + 1018 = 0xFBFA. Four checksum bytes, the
        // mode byte and the closing 0x55 fill up the 1024.
        EXPECT_TRUE(std::equal(data, data + 1018, image.m_abFirmware.begin() + 62 * 1024));
        EXPECT_EQ(ReadLe32(data + 1018), 0xA1B2C3D4u);
        EXPECT_EQ(data[1022], mode == UPGRADE_MODE_UPDATE ? 0xAA : 0xFF);
        EXPECT_EQ(data[1023], 0x55);
        ExpectSealed(f.bytes);
    }
}

TEST_F(PackageFrames, LastLargePackageCarriesTheTableAndMode) {
    LoadLargeBin();
    image.m_nUpgradeMode = UPGRADE_MODE_FLASH;
    const BootFrame f = image.BootPackage(120);
    ASSERT_EQ(f.bytes.size(), 2055u);
    EXPECT_EQ(f.bytes[2], 124);
    const uint8_t* data = f.bytes.data() + 3;
    // 484 bytes are the 120 table entries and the table's own checksum. The mode byte and 0x55
    // follow directly, and the rest of the package is sent as erased bytes.
    EXPECT_TRUE(std::equal(data, data + 484, image.m_abFirmware.begin() + 0x3E000));
    EXPECT_EQ(data[484], 0xFF);
    EXPECT_EQ(data[485], 0x55);
    for (size_t i = 486; i < 2048; ++i) ASSERT_EQ(data[i], 0xFF) << i;
    ExpectSealed(f.bytes);
}

TEST_F(PackageFrames, HeldPackagesOfALargeImageAreSkipped) {
    LoadLargeBin();
    // This has to come after loading, because a load resets the controller's checksums to 0. Equal
    // values mark a package as held.
    image.m_adwCtrlPackageCrc[10] = image.m_adwPackageCrc[10];
    image.m_adwCtrlPackageCrc[11] = image.m_adwPackageCrc[11];
    image.m_adwCtrlPackageCrc[20] = image.m_adwPackageCrc[20];
    BootFrame f = image.BootPackage(6);
    // From number 10 the held run goes on to 11 and ends at 12. The short frame names the last
    // held package, 0B, and packagesCovered tells the sender to move on by two.
    EXPECT_EQ(f.bytes, HexBytes("5A BB 0B 72 73 74 75 76"));
    EXPECT_EQ(f.packagesCovered, 2);
    f = image.BootPackage(16);
    EXPECT_EQ(f.bytes, HexBytes("5A BB 14 72 73 74 75 76"));
    EXPECT_EQ(f.packagesCovered, 1);
    EXPECT_EQ(image.BootPackage(7).bytes.size(), 8u);  // 11 alone
    // Number 9 is not held, so it goes out in full even though a held run starts right behind it.
    EXPECT_EQ(image.BootPackage(5).bytes.size(), 2055u);
}

TEST_F(PackageFrames, FlashAlwaysSendsTheLastPackage) {
    LoadLargeBin();
    image.m_adwCtrlPackageCrc[123] = image.m_adwPackageCrc[123];
    image.m_adwCtrlPackageCrc[124] = image.m_adwPackageCrc[124];
    image.m_nUpgradeMode = UPGRADE_MODE_UPDATE;
    // In update mode the run from 123 includes the held last package, so the frame names 7C, which
    // is 124.
    EXPECT_EQ(image.BootPackage(119).bytes, HexBytes("5A BB 7C 72 73 74 75 76"));
    image.m_nUpgradeMode = UPGRADE_MODE_FLASH;
    // In flash mode the run must stop before 124, because the last package carries the mode byte
    // and has to arrive. The frame names 7B, and index 120 then gives a full package.
    EXPECT_EQ(image.BootPackage(119).bytes, HexBytes("5A BB 7B 72 73 74 75 76"));
    EXPECT_EQ(image.BootPackage(120).bytes.size(), 2055u);
}

TEST_F(PackageFrames, SmallImagesAreNeverSkipped) {
    LoadSmallBin();
    // With the two arrays equal, each package would count as held in a large image. A small one
    // still sends its first package in full; its skipping is decided by ChooseStartPackage
    // instead.
    image.m_adwCtrlPackageCrc = image.m_adwPackageCrc;
    EXPECT_EQ(image.BootPackage(0).bytes.size(), 1031u);
}

}  // namespace
