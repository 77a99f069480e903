#pragma once
// Firmware type codes: what each one means for the update. A code selects the
// package size, how many packages are sent and the bootloader handshake.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

constexpr int FIRMWARE_TYPE_SMALL_BIN = 32103;  // ".bin" of at most 64 KiB
constexpr int FIRMWARE_TYPE_MID_BIN = 32071;    // ".bin" of 64 KiB + 1 to 128 KiB - 1
constexpr int FIRMWARE_TYPE_LARGE = 32303;      // ".bin" of 128 KiB or more, large Intel HEX
constexpr int FIRMWARE_TYPE_OWN_HANDSHAKE = 14200;

using BootHandshakeBytes = std::array<uint8_t, 8>;

struct FirmwareTypeRow {
    int code;  // 0: every code the table does not list
    int packageSize;
    int packageCount;  // package numbers 4 upwards
    // Bytes 2 to 5 of the handshake; unused when the type brings its own.
    std::array<uint8_t, 4> handshakeType;
    bool ownHandshake;  // the whole handshake comes from the settings file
};

const FirmwareTypeRow& FirmwareTypeInfo(int code);

// Large images carry a package checksum table instead of range checksums.
bool IsLargeFirmwareType(int code);

// The handshake of type 14200 is specific to that firmware's bootloader and
// is kept in kestro.ini: section "Firmware", key "Handshake14200", eight
// bytes as hexadecimal digits (blanks between bytes allowed). Nothing when the
// key is missing or does not hold exactly eight bytes.
std::optional<BootHandshakeBytes> ReadOwnHandshakeSetting(const std::string& iniPath);
std::optional<BootHandshakeBytes> ParseHandshakeText(const std::string& text);
