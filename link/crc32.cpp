/*
 * Computes the checksum a byte at a time: the low byte of the register, mixed with the data byte,
 * picks a table entry that replaces eight single-bit steps.
 */
#include "link/crc32.h"

namespace {

constexpr uint32_t kReflectedPolynomial = 0xEDB88320u;

}  // namespace

void BuildCrc32Table(Crc32Table& table) {
    for (uint32_t n = 0; n < table.size(); ++n) {
        uint32_t c = n;
        // Entry 128 shifts down to 1 in seven steps, and the eighth turns it into the polynomial
        // itself.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? kReflectedPolynomial ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
}

const Crc32Table& StandardCrc32Table() {
    static const Crc32Table table = [] {
        Crc32Table t{};
        BuildCrc32Table(t);
        return t;
    }();
    return table;
}

uint32_t Crc32Update(const Crc32Table& table, uint32_t reg, const uint8_t* data, size_t length) {
    for (size_t i = 0; i < length; ++i) reg = table[(reg ^ data[i]) & 0xFF] ^ (reg >> 8);
    return reg;
}

uint32_t Crc32(const Crc32Table& table, const uint8_t* data, size_t length) {
    return Crc32Final(Crc32Update(table, kCrc32Start, data, length));
}
