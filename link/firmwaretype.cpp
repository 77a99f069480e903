/*
 * Turns a firmware type code into the package size, package count and handshake bytes of an
 * update, through a small constant table. Type 14200 has no handshake in its row; its eight bytes
 * are parsed from settings text instead.
 */
#include "link/firmwaretype.h"

#include <vector>

#include "link/canblock.h"
#include "link/profile.h"

namespace {

constexpr FirmwareTypeRow kTypes[] = {
    {FIRMWARE_TYPE_SMALL_BIN, 1024, 59, {0x11, 0x12, 0x13, 0x00}, false},
    {FIRMWARE_TYPE_MID_BIN, 1024, 121, {0x30, 0x37, 0x31, 0x3C}, false},
    {FIRMWARE_TYPE_LARGE, 2048, 121, {0x33, 0x30, 0x33, 0x3C}, false},
    {277, 1024, 59, {0x31, 0x32, 0x33, 0x00}, false},
    {FIRMWARE_TYPE_OWN_HANDSHAKE, 1024, 59, {}, true},
};
constexpr FirmwareTypeRow kOtherType{0, 1024, 59, {0x01, 0x02, 0x03, 0x00}, false};

}  // namespace

// An unlisted code gets the fallback row, whose code field reads 0 and not the code asked for. The
// reference is to a constant and stays valid.
const FirmwareTypeRow& FirmwareTypeInfo(int code) {
    for (const FirmwareTypeRow& row : kTypes)
        if (row.code == code)
            return row;
    return kOtherType;
}

bool IsLargeFirmwareType(int code) {
    return code == FIRMWARE_TYPE_MID_BIN || code == FIRMWARE_TYPE_LARGE;
}

std::optional<BootHandshakeBytes> ParseHandshakeText(const std::string& text) {
    std::vector<int> digits;
    for (char c : text) {
        // Blanks are dropped wherever they stand, so "1 A" and "1A" both give 0x1A.
        if (c == ' ' || c == '\t')
            continue;
        const int d = HexCharToInt(c);
        if (d < 0)
            return std::nullopt;
        digits.push_back(d);
    }
    BootHandshakeBytes bytes{};
    if (digits.size() != 2 * bytes.size())
        return std::nullopt;
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(digits[2 * i] << 4 | digits[2 * i + 1]);
    return bytes;
}

std::optional<BootHandshakeBytes> ReadOwnHandshakeSetting(const std::string& iniPath) {
    const std::optional<std::string> value =
        ReadProfileValue(iniPath, "Firmware", "Handshake14200");
    if (!value)
        return std::nullopt;
    return ParseHandshakeText(*value);
}
