#include "link/firmwareimage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <span>

#include "link/canblock.h"
#include "link/le32.h"
#include "link/regularfile.h"

namespace {

// The image is filled with 0xFF over this span before a file is read.
constexpr size_t kFillFirst = 0x1000;
constexpr size_t kFillEnd = 262100;

// A raw file up to this length is a small image.
constexpr size_t kSmallRawLimit = 0x10000;
constexpr size_t kMidRawLimit = 0x1FFFF;  // longer than this: type 32303

// Small image layout.
constexpr size_t kSmallFirst = 0x1000;
constexpr size_t kRange1End = 0xE800;
constexpr size_t kRange2End = 0xFA00;
constexpr size_t kTypeCodeAddress = 0xFA44;
constexpr size_t kRangeCrcAddress = 0xFBF2;  // crc1, then crc2
constexpr size_t kImageCrcAddress = 0xFBFA;
constexpr size_t kSmallEnd = 0x10000;  // a HEX image ending above this is large

// Large image layout: the package checksum table.
constexpr int kTableEntries = 121;  // 120 packages and the table's own checksum
constexpr size_t kTableBytes = 4 * (kTableEntries - 1);

// What the last package of a small image carries in its final bytes.
constexpr size_t kSmallLastCrcOffset = 1018;
// What the last package of a large image carries after the table.
constexpr size_t kLargeLastTableBytes = 4 * kTableEntries;

constexpr uint8_t kModeByteUpdate = 0xAA;
constexpr uint8_t kModeByteFlash = 0xFF;
constexpr uint8_t kSealByte = 0x55;

constexpr uint8_t kSkipTail[] = {0x72, 0x73, 0x74, 0x75, 0x76};

constexpr int kHexData = 0;
constexpr int kHexEnd = 1;
constexpr int kHexSegmentAddress = 2;
constexpr int kHexUpperAddress = 4;
constexpr uint32_t kUpperAddressMask = 0xF;

// The longest Intel HEX text of an image that no two records write the same
// byte of: every byte in a record of its own (":01AAAA00DDCC" and CR LF),
// each behind an address record of its own (":02000004UUUUCC" and CR LF),
// and the end record. A longer file is refused before it is read.
constexpr size_t kOneByteRecordText = 15;
constexpr size_t kAddressRecordText = 17;
constexpr size_t kEndRecordText = 13;
constexpr size_t kLongestHexText =
    kFirmwareImageSize * (kOneByteRecordText + kAddressRecordText) + kEndRecordText;

// Packages 0 to 3 of a small image, the bootloader's own area.
constexpr size_t kFirstSentAddress = 0x1000;

size_t TableAddress(int type) {
    return static_cast<size_t>(kLargeLastPackageNumber) * FirmwareTypeInfo(type).packageSize;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Reads Intel HEX text record by record.
class HexReader {
  public:
    explicit HexReader(std::span<const uint8_t> text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool StartsRecord() const { return m_text[m_pos] == ':'; }
    void SkipColon() { ++m_pos; }

    // One byte as two hexadecimal digits; false when the text ends or holds
    // anything else there.
    bool Byte(uint8_t& value) {
        if (m_pos + 2 > m_text.size())
            return false;
        const int hi = HexCharToInt(static_cast<char>(m_text[m_pos]));
        const int lo = HexCharToInt(static_cast<char>(m_text[m_pos + 1]));
        if (hi < 0 || lo < 0)
            return false;
        value = static_cast<uint8_t>(hi << 4 | lo);
        m_pos += 2;
        return true;
    }

    // The record's line end: CR LF, or the end of the file.
    bool LineEnd() {
        if (AtEnd())
            return true;
        if (m_pos + 2 > m_text.size() || m_text[m_pos] != '\r' || m_text[m_pos + 1] != '\n')
            return false;
        m_pos += 2;
        return true;
    }

  private:
    std::span<const uint8_t> m_text;
    size_t m_pos = 0;
};

}  // namespace

std::string CFirmwareImage::LoadMessage(FirmwareLoad result) const {
    switch (result) {
        case FirmwareLoad::FormatError:
            return "文件格式不对";
        case FirmwareLoad::FileError:
            return "文件错误";
        case FirmwareLoad::NoHandshake:
            return "Firmware type 14200 needs the handshake of its bootloader: set "
                   "Handshake14200 in section [Firmware] of kestro.ini (eight bytes in "
                   "hexadecimal).";
        case FirmwareLoad::Overlap: {
            char text[128];
            std::snprintf(text, sizeof text,
                          "Two records of the file write the byte at image address 0x%05zX "
                          "(address 0x%08X in the file).",
                          m_overlapAddress, static_cast<unsigned>(m_overlapFileAddress));
            return text;
        }
        case FirmwareLoad::Ok:
        case FirmwareLoad::CannotOpen:
            break;
    }
    return {};
}

CFirmwareImage::CFirmwareImage() : m_abFirmware(kFirmwareImageSize, 0xFF) {
    BuildCrc32Table(m_adwCrcTable);
}

FirmwareLoad CFirmwareImage::LoadFirmwareFile(const std::string& path) {
    const ReadOnlyFile in(path);
    switch (in.Result()) {
        case FileOpen::Opened:
            break;
        case FileOpen::NotRegular:
            return FirmwareLoad::FileError;
        case FileOpen::CannotOpen:
            return FirmwareLoad::CannotOpen;
    }
    // The kind of file and its markers come from the file's own name: a
    // folder called "x.bin" or "ISOLATE_builds" says nothing about it.
    const std::string name = std::filesystem::path(path).filename().string();
    const bool raw = Contains(name, ".bin");
    // A file too long for any image is refused without reading it.
    const size_t limit = raw ? kFirmwareImageSize : kLongestHexText;
    if (in.Size() > limit)
        return FirmwareLoad::FileError;
    std::string text;
    if (!in.ReadUpTo(limit + 1, text))
        return FirmwareLoad::CannotOpen;
    if (text.size() > limit)
        return FirmwareLoad::FileError;  // it grew after it was opened
    const std::span file(reinterpret_cast<const uint8_t*>(text.data()), text.size());

    std::fill(m_abFirmware.begin() + kFillFirst, m_abFirmware.begin() + kFillEnd, 0xFF);
    m_bResumable = false;
    if (raw) {
        m_bIsolateFile = Contains(name, "ISOLATE_") ? 1 : 0;
        m_bCg56File = Contains(name, "CG56_") ? 1 : 0;
        return LoadRawImage(file);
    }
    m_bIsolateFile = 0;
    m_bCg56File = 0;
    return LoadHexImage(file);
}

FirmwareLoad CFirmwareImage::LoadRawImage(std::span<const uint8_t> file) {
    if (file.size() > kFirmwareImageSize)
        return FirmwareLoad::FileError;
    std::copy(file.begin(), file.end(), m_abFirmware.begin());
    if (file.size() <= kSmallRawLimit) {
        m_nFirmwareType = FIRMWARE_TYPE_SMALL_BIN;
        m_dwImageCrc = ReadLe32(&m_abFirmware[kImageCrcAddress]);
        const uint32_t actual =
            Crc32(m_adwCrcTable, &m_abFirmware[kSmallFirst], kImageCrcAddress - kSmallFirst);
        return actual == m_dwImageCrc ? FirmwareLoad::Ok : FirmwareLoad::FileError;
    }
    m_nFirmwareType = file.size() > kMidRawLimit ? FIRMWARE_TYPE_LARGE : FIRMWARE_TYPE_MID_BIN;
    const size_t table = TableAddress(m_nFirmwareType);
    for (int k = 0; k < kTableEntries; ++k) {
        m_adwCtrlPackageCrc[kFirstPackageNumber + k] = 0;
        m_adwPackageCrc[kFirstPackageNumber + k] = ReadLe32(&m_abFirmware[table + 4 * k]);
    }
    return RawTableMatches() ? FirmwareLoad::Ok : FirmwareLoad::FileError;
}

bool CFirmwareImage::RawTableMatches() const {
    const size_t size = TypeInfo().packageSize;
    for (int k = 0; k < kTableEntries - 1; ++k) {
        const int number = kFirstPackageNumber + k;
        if (Crc32(m_adwCrcTable, &m_abFirmware[number * size], size) != m_adwPackageCrc[number])
            return false;
    }
    const size_t table = TableAddress(m_nFirmwareType);
    return Crc32(m_adwCrcTable, &m_abFirmware[table], kTableBytes) ==
           m_adwPackageCrc[kLargeLastPackageNumber];
}

FirmwareLoad CFirmwareImage::LoadHexImage(std::span<const uint8_t> file) {
    HexReader reader(file);
    // Which image bytes a record has written: under the type-4 rule a record
    // far from another in the file can land on its bytes, and which of the two
    // the controller got would depend on the order of the lines.
    std::vector<bool> written(kFirmwareImageSize);
    uint32_t upper = 0;
    uint32_t fileUpper = 0;  // the type-4 value as the file gives it
    size_t end = 0;
    bool anyData = false;
    while (!reader.AtEnd()) {
        if (!reader.StartsRecord())
            return FirmwareLoad::FormatError;
        reader.SkipColon();
        uint8_t count = 0, addressHigh = 0, addressLow = 0, type = 0;
        if (!reader.Byte(count) || !reader.Byte(addressHigh) || !reader.Byte(addressLow) ||
            !reader.Byte(type))
            return FirmwareLoad::FileError;
        std::vector<uint8_t> data(count);
        for (uint8_t& b : data)
            if (!reader.Byte(b))
                return FirmwareLoad::FileError;
        uint8_t checksum = 0;
        if (!reader.Byte(checksum))
            return FirmwareLoad::FileError;
        unsigned sum = count + addressHigh + addressLow + type;
        for (uint8_t b : data) sum += b;
        if (static_cast<uint8_t>(0x100 - (sum & 0xFF)) != checksum)
            return FirmwareLoad::FileError;
        // A record whose count does not match its length leaves hex digits (or
        // too few of them) where its line end should be.
        if (!reader.LineEnd())
            return FirmwareLoad::FileError;

        if (type == kHexSegmentAddress)
            return FirmwareLoad::FormatError;
        if (type == kHexUpperAddress && count == 2) {
            // Only the low four bits are address bits 16 to 19: a file built
            // for a flash base (0x0800xxxx) maps onto the image as it is.
            // An address beyond the image after that is refused below.
            fileUpper = static_cast<uint32_t>(data[0]) << 8 | data[1];
            upper = fileUpper & kUpperAddressMask;
        } else if (type == kHexData) {
            const size_t first =
                (static_cast<size_t>(upper) << 16) + (addressHigh << 8 | addressLow);
            if (first + count > kFirmwareImageSize)
                return FirmwareLoad::FileError;
            for (size_t at = first; at < first + count; ++at) {
                if (written[at]) {
                    m_overlapAddress = at;
                    m_overlapFileAddress = static_cast<uint32_t>(fileUpper << 16) +
                                           static_cast<uint32_t>(at - (upper << 16));
                    return FirmwareLoad::Overlap;
                }
                written[at] = true;
            }
            std::copy(data.begin(), data.end(), m_abFirmware.begin() + first);
            end = std::max(end, first + count);
            // Bytes below the first package sent are never sent.
            anyData = anyData || first + count > kFirstSentAddress;
        }
        if (type == kHexEnd || count == 0)
            break;
    }
    // A file without data the update sends would flash an erased image.
    if (!anyData)
        return FirmwareLoad::FileError;

    if (end > kSmallEnd) {
        m_nFirmwareType = FIRMWARE_TYPE_LARGE;
        for (int k = 0; k < kTableEntries; ++k) m_adwCtrlPackageCrc[kFirstPackageNumber + k] = 0;
        SealLargeHexImage();
        return FirmwareLoad::Ok;
    }
    m_nFirmwareType = m_abFirmware[kTypeCodeAddress] | m_abFirmware[kTypeCodeAddress + 1] << 8;
    // A small image has no package table for a large type to send.
    if (IsLargeFirmwareType(m_nFirmwareType))
        return FirmwareLoad::FileError;
    if (TypeInfo().ownHandshake && !m_abyOwnHandshake)
        return FirmwareLoad::NoHandshake;
    SealSmallHexImage();
    m_bResumable = true;
    return FirmwareLoad::Ok;
}

void CFirmwareImage::SealLargeHexImage() {
    const size_t size = TypeInfo().packageSize;
    const size_t table = TableAddress(m_nFirmwareType);
    for (int k = 0; k < kTableEntries - 1; ++k) {
        const int number = kFirstPackageNumber + k;
        m_adwPackageCrc[number] = Crc32(m_adwCrcTable, &m_abFirmware[number * size], size);
        WriteLe32(&m_abFirmware[table + 4 * k], m_adwPackageCrc[number]);
    }
    m_dwImageCrc = Crc32(m_adwCrcTable, &m_abFirmware[table], kTableBytes);
    m_adwPackageCrc[kLargeLastPackageNumber] = m_dwImageCrc;
    WriteLe32(&m_abFirmware[table + kTableBytes], m_dwImageCrc);
}

void CFirmwareImage::SealSmallHexImage() {
    const uint8_t* image = m_abFirmware.data();
    uint32_t reg =
        Crc32Update(m_adwCrcTable, kCrc32Start, image + kSmallFirst, kRange1End - kSmallFirst);
    m_dwImageCrc1 = Crc32Final(reg);
    reg = Crc32Update(m_adwCrcTable, reg, image + kRange1End, kRange2End - kRange1End);
    m_dwImageCrc2 = Crc32Final(reg);
    reg = Crc32Update(m_adwCrcTable, reg, image + kRange2End, kRangeCrcAddress - kRange2End);
    WriteLe32(&m_abFirmware[kRangeCrcAddress], m_dwImageCrc1);
    WriteLe32(&m_abFirmware[kRangeCrcAddress + 4], m_dwImageCrc2);
    reg = Crc32Update(m_adwCrcTable, reg, image + kRangeCrcAddress, 8);
    m_dwImageCrc = Crc32Final(reg);
}

void CFirmwareImage::ChooseStartPackage() {
    m_nStartPackage = 0;
    if (!m_bResumable || m_dwImageCrc1 != m_dwCtrlImageCrc1)
        return;
    m_nStartPackage = m_dwImageCrc2 == m_dwCtrlImageCrc2 ? 2 : 1;
}

int CFirmwareImage::StartPackageIndex() const {
    // Package numbers 58 and 62: the first byte after each range.
    if (m_nStartPackage == 1)
        return 54;
    if (m_nStartPackage == 2)
        return 58;
    return 0;
}

std::vector<uint8_t> CFirmwareImage::BootHandshake() const {
    const FirmwareTypeRow& row = TypeInfo();
    if (row.ownHandshake && m_abyOwnHandshake)
        return {m_abyOwnHandshake->begin(), m_abyOwnHandshake->end()};
    const auto& t = row.handshakeType;
    return {0x55, 0xAA, t[0], t[1], t[2], t[3], 0xFD, 0xFE};
}

uint8_t CFirmwareImage::ModeByte() const {
    return m_nUpgradeMode == UPGRADE_MODE_FLASH ? kModeByteFlash : kModeByteUpdate;
}

bool CFirmwareImage::SkipsPackage(int number) const {
    if (!IsLargeFirmwareType(m_nFirmwareType) || number > kLargeLastPackageNumber)
        return false;
    // "Flash" always rewrites the last package, whose mode byte it changes.
    if (number == kLargeLastPackageNumber && m_nUpgradeMode != UPGRADE_MODE_UPDATE)
        return false;
    return m_adwCtrlPackageCrc[number] == m_adwPackageCrc[number];
}

BootFrame CFirmwareImage::BootPackage(int index) const {
    const int number = index + kFirstPackageNumber;
    const auto numberByte = static_cast<uint8_t>(number & 0xFF);
    BootFrame frame;
    if (SkipsPackage(number)) {
        const bool both = SkipsPackage(number + 1);
        frame.packagesCovered = both ? 2 : 1;
        frame.bytes = {0x5A, 0xBB, static_cast<uint8_t>((number + (both ? 1 : 0)) & 0xFF)};
        frame.bytes.insert(frame.bytes.end(), std::begin(kSkipTail), std::end(kSkipTail));
        return frame;
    }

    const size_t size = TypeInfo().packageSize;
    std::vector<uint8_t>& f = frame.bytes;
    f.reserve(3 + size + 4);
    f = {0x5A, 0xA5, numberByte};
    const size_t address = static_cast<size_t>(number) * size;
    f.insert(f.end(), m_abFirmware.begin() + address, m_abFirmware.begin() + address + size);
    uint8_t* data = f.data() + 3;
    if (IsLargeFirmwareType(m_nFirmwareType) && number == kLargeLastPackageNumber) {
        data[kLargeLastTableBytes] = ModeByte();
        data[kLargeLastTableBytes + 1] = kSealByte;
        std::fill(data + kLargeLastTableBytes + 2, data + size, 0xFF);
    } else if (!IsLargeFirmwareType(m_nFirmwareType) && number == kSmallLastPackageNumber) {
        WriteLe32(data + kSmallLastCrcOffset, m_dwImageCrc);
        data[kSmallLastCrcOffset + 4] = ModeByte();
        data[kSmallLastCrcOffset + 5] = kSealByte;
    }
    const uint32_t crc = Crc32(m_adwCrcTable, f.data() + 2, size + 1);
    f.resize(f.size() + 4);
    WriteLe32(f.data() + 3 + size, crc);
    return frame;
}
