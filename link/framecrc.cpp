/*
 * Computes frame checksums: a CRC-16 by table, the same CRC bit by bit, and a plain 16-bit sum.
 * The table is built at compile time with the same shift step as the bitwise form, so a change to
 * that step must be made in both.
 */
#include "link/framecrc.h"

#include <array>

namespace {

constexpr uint16_t kCrcPolynomial = 0xA001;  // Modbus, reflected
constexpr uint16_t kCrcStart = 0x7F3C;

uint16_t UpdateBitwise(uint16_t reg, uint8_t byte) {
    reg ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
        reg = (reg & 1) ? static_cast<uint16_t>((reg >> 1) ^ kCrcPolynomial)
                        : static_cast<uint16_t>(reg >> 1);
    }
    return reg;
}

// The published Modbus tables are the byte-wise form of the polynomial: the
// "high" table feeds the register byte sent first, the "low" table the other.
struct CrcTables {
    std::array<uint8_t, 256> hi{};
    std::array<uint8_t, 256> lo{};
    constexpr CrcTables() {
        for (int i = 0; i < 256; ++i) {
            uint16_t reg = static_cast<uint16_t>(i);
            for (int bit = 0; bit < 8; ++bit) {
                reg = (reg & 1) ? static_cast<uint16_t>((reg >> 1) ^ kCrcPolynomial)
                                : static_cast<uint16_t>(reg >> 1);
            }
            // hi takes the low byte of the 16-bit entry: entry 1 is 0xC0C1, so hi[1] is 0xC1 and
            // lo[1] is 0xC0.
            hi[i] = static_cast<uint8_t>(reg & 0xFF);
            lo[i] = static_cast<uint8_t>(reg >> 8);
        }
    }
};

constexpr CrcTables kTables;

}  // namespace

uint16_t CalcFrameCrc(const uint8_t* data, size_t length) {
    uint8_t c = kCrcStart & 0xFF;  // goes out first
    uint8_t b = kCrcStart >> 8;
    for (size_t n = 0; n < length; ++n) {
        const uint8_t i = c ^ data[n];
        // c must be set before b, as it needs the old b. A first byte of 0x3D gives i = 1, c =
        // 0x7F ^ 0xC1 = 0xBE and b = 0xC0, so the register is 0xC0BE.
        c = b ^ kTables.hi[i];
        b = kTables.lo[i];
    }
    return static_cast<uint16_t>(c | (b << 8));
}

uint16_t CalcFrameCrcBitwise(const uint8_t* data, size_t length) {
    uint16_t reg = kCrcStart;
    for (size_t n = 0; n < length; ++n) reg = UpdateBitwise(reg, data[n]);
    return reg;
}

uint16_t CalcFrameSum(const uint8_t* data, size_t length) {
    uint16_t sum = 0;
    for (size_t n = 0; n < length; ++n) sum = static_cast<uint16_t>(sum + data[n]);
    return sum;
}
