/*
 * Produces firmware test files in two steps: an image is filled with repeatable pseudo-random
 * bytes, then stamped with the type or checksums its format carries. HEX text is made from an
 * image record by record, while raw images can be written out as they are. Checksums are stamped
 * after the bytes they cover, so changing those bytes later makes them wrong.
 */
#include "support/firmwarefiles.h"

#include <cstdio>
#include <fstream>

#include "link/crc32.h"
#include "link/firmwaretype.h"
#include "link/le32.h"

namespace {

std::vector<uint8_t> RandomBytes(size_t length, uint32_t seed) {
    std::vector<uint8_t> bytes(length);
    // Equal seeds give equal bytes. The added 1 lets seed 0 start from 1, since a zero state would
    // produce only zeros.
    uint32_t x = seed * 2654435761u + 1;
    for (uint8_t& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return bytes;
}

}  // namespace

std::string HexRecord(int type, unsigned address, const std::vector<uint8_t>& data,
                      int checksumDelta) {
    std::string text = ":";
    char pair[3];
    unsigned sum = 0;
    const auto put = [&](unsigned byte) {
        std::snprintf(pair, sizeof pair, "%02X", byte & 0xFF);
        text += pair;
        sum += byte & 0xFF;
    };
    put(static_cast<unsigned>(data.size()));
    put(address >> 8);
    put(address);
    put(static_cast<unsigned>(type));
    for (uint8_t b : data) put(b);
    // Makes all record bytes add up to 0 modulo 256. An end record sums to 1, so its checksum is
    // FF and the text is ":00000001FF". A nonzero delta spoils it on purpose.
    put(0x100 - (sum & 0xFF) + static_cast<unsigned>(checksumDelta));
    return text;
}

std::string HexFromImage(const std::vector<uint8_t>& image, size_t first, size_t end,
                         const HexOptions& options) {
    std::string text;
    // No address has upper part -1, so a type-4 record always precedes the first data record, even
    // at address 0.
    long upper = -1;
    for (size_t a = first; a < end; a += options.recordLength) {
        if (static_cast<long>(a >> 16) != upper) {
            upper = static_cast<long>(a >> 16);
            const unsigned value = options.upperBase + static_cast<unsigned>(upper);
            text +=
                HexRecord(4, 0, {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}) +
                options.lineEnd;
        }
        size_t n = std::min(options.recordLength, end - a);
        n = std::min(n, 0x10000 - (a & 0xFFFF));  // a record stays inside its 64 KiB
        text +=
            HexRecord(0, a & 0xFFFF, {image.begin() + a, image.begin() + a + n}) + options.lineEnd;
        // Cancels the loop's fixed step after a short record. From 0xFFF8 with length 16, n is 8,
        // a becomes 0xFFF0 and the loop moves it to 0x10000, where a new type-4 record is due.
        a = a + n - options.recordLength;
    }
    if (options.endRecord)
        text += HexRecord(1, 0, {}) + options.lineEnd;
    return text;
}

std::vector<uint8_t> SmallHexImage(int type, uint32_t seed) {
    std::vector<uint8_t> image = RandomBytes(0x10000, seed);
    std::fill(image.begin(), image.begin() + 0x1000, 0xFF);
    image[0xFA44] = static_cast<uint8_t>(type);
    image[0xFA45] = static_cast<uint8_t>(type >> 8);
    return image;
}

std::vector<uint8_t> SmallRawImage(size_t length, uint32_t seed) {
    std::vector<uint8_t> image = RandomBytes(0x10000, seed);
    // Covers 0x1000 up to 0xFBF9, just before the checksum itself. It is computed on the full 64
    // KiB, so a shorter length cuts the image without changing the value.
    WriteLe32(&image[0xFBFA], Crc32(StandardCrc32Table(), &image[0x1000], 0xFBFA - 0x1000));
    image.resize(length);
    return image;
}

std::vector<uint8_t> LargeRawImage(size_t length, uint32_t seed) {
    std::vector<uint8_t> image = RandomBytes(length, seed);
    // Lengths from 0x20000 up take the large type, shorter ones the middle type; the type decides
    // the package size and so where the table lies.
    const int type = length > 0x1FFFF ? FIRMWARE_TYPE_LARGE : FIRMWARE_TYPE_MID_BIN;
    const size_t size = FirmwareTypeInfo(type).packageSize;
    // The table starts where package 124 would.
    const size_t table = 124 * size;
    if (table + 484 > length)
        return image;  // too short to hold its table
    for (int k = 0; k < 120; ++k)
        WriteLe32(&image[table + 4 * k], Crc32(StandardCrc32Table(), &image[(4 + k) * size], size));
    // The table's own checksum follows its 480 bytes, which is why 484 bytes must fit.
    WriteLe32(&image[table + 480], Crc32(StandardCrc32Table(), &image[table], 480));
    return image;
}

void WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
