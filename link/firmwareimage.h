#pragma once
// The firmware image an update sends, how it is filled from a raw ".bin" or
// an Intel HEX file, its checksums, and the frames that carry it to the
// controller's bootloader. The main frame is one of these; the receiver fills
// the controller's side of the checksums.
//
// Image addresses: packages 0 to 3 (the bootloader's own area) are never
// sent. A small image (64 KiB address space) carries two range checksums and
// a whole-image checksum near its top; a large one (types 32071 and 32303)
// carries a table of package checksums in its last package.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/crc32.h"
#include "link/firmwaretype.h"

constexpr size_t kFirmwareImageSize = 0x40000;
constexpr int kPackageCrcCount = 128;
constexpr int kFirstPackageNumber = 4;
constexpr int kSmallLastPackageNumber = 62;
constexpr int kLargeLastPackageNumber = 124;

constexpr int UPGRADE_MODE_UPDATE = 0;
constexpr int UPGRADE_MODE_FLASH = 1;

// Why a file was not taken. Each refusal comes before anything is sent.
enum class FirmwareLoad {
    Ok,
    CannotOpen,   // not read at all: the user is not told, as for a cancelled choice
    FormatError,  // "文件格式不对"
    FileError,    // "文件错误"
    NoHandshake,  // a type-14200 image, but its handshake is not set
    Overlap,      // two records of a HEX file write the same byte
};

// One frame for the bootloader and how many packages it stands for (a skip
// frame may cover two).
struct BootFrame {
    std::vector<uint8_t> bytes;
    int packagesCovered = 1;
};

class CFirmwareImage {
  public:
    CFirmwareImage();

    // Fills the image from the file and sets the type and checksums. A refused
    // file leaves the image with what was read so far; it must not be sent.
    FirmwareLoad LoadFirmwareFile(const std::string& path);
    // The message box text for the refusal of the last file loaded; empty
    // for Ok and CannotOpen.
    std::string LoadMessage(FirmwareLoad result) const;

    // How much of a small HEX image the controller already holds, from the
    // checksums it reported; 0 (a full update) for everything else.
    void ChooseStartPackage();
    // The package index an update starts from: 0, 54 or 58.
    int StartPackageIndex() const;

    const FirmwareTypeRow& TypeInfo() const { return FirmwareTypeInfo(m_nFirmwareType); }
    int PackageCount() const { return TypeInfo().packageCount; }

    std::vector<uint8_t> BootHandshake() const;
    // The frame for package index `index` (package number index + 4): the
    // data frame, or for a large image a skip frame when the controller
    // already holds the package.
    BootFrame BootPackage(int index) const;

    std::vector<uint8_t> m_abFirmware;  // kFirmwareImageSize bytes, by image address
    int m_nFirmwareType = 0;
    uint32_t m_dwImageCrc = 0;   // whole small image, carried in its last package
    uint32_t m_dwImageCrc1 = 0;  // small image, 0x1000 to 0xE7FF
    uint32_t m_dwImageCrc2 = 0;  // small image, 0x1000 to 0xF9FF
    // The two range checksums as the connected controller reports them; only
    // its live frames set them, and opening the port clears them.
    uint32_t m_dwCtrlImageCrc1 = 0;
    uint32_t m_dwCtrlImageCrc2 = 0;
    int m_nStartPackage = 0;
    // By package number: computed from the image, and as the bootloader reports them.
    std::array<uint32_t, kPackageCrcCount> m_adwPackageCrc{};
    std::array<uint32_t, kPackageCrcCount> m_adwCtrlPackageCrc{};
    Crc32Table m_adwCrcTable{};
    int m_nUpgradeMode = UPGRADE_MODE_UPDATE;
    uint8_t m_bIsolateFile = 0;
    uint8_t m_bCg56File = 0;
    // The handshake a type-14200 image needs, from the settings file.
    std::optional<BootHandshakeBytes> m_abyOwnHandshake;

  private:
    FirmwareLoad LoadRawImage(std::span<const uint8_t> file);
    FirmwareLoad LoadHexImage(std::span<const uint8_t> file);
    void SealLargeHexImage();
    void SealSmallHexImage();
    bool RawTableMatches() const;
    bool SkipsPackage(int number) const;
    uint8_t ModeByte() const;

    // Set for a small Intel HEX image: only those carry range checksums an
    // update may resume from.
    bool m_bResumable = false;
    // The first byte two records wrote (Overlap): its image address, and
    // the address the second record gives it in the file.
    size_t m_overlapAddress = 0;
    uint32_t m_overlapFileAddress = 0;
};
