/*
 * Builds the 16-byte controller frames of both dialects, plus the search line of a Bluetooth
 * module. Both frame builders fill bytes 0 to 13 first and then compute the check over them, so
 * the check must come last. The bootloader reply is an older-dialect frame and gets its sum from
 * that builder.
 */
#include "support/ctrlframes.h"

#include "link/framecrc.h"

namespace {
constexpr size_t kChecked = 14;
}

Bytes MakeCrcFrame(int blockId, const std::array<uint16_t, 6>& words) {
    // Bit 7 marks the newer dialect and the id keeps its low seven bits: block 5 gives 0x85.
    std::array<uint8_t, 16> f{0xAA, static_cast<uint8_t>(0x80 | (blockId & 0x7F))};
    for (size_t i = 0; i < words.size(); ++i) {
        f[2 + 2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
        f[3 + 2 * i] = static_cast<uint8_t>(words[i] >> 8);
    }
    const uint16_t crc = CalcFrameCrc(f.data(), kChecked);
    f[14] = static_cast<uint8_t>(crc & 0xFF);
    f[15] = static_cast<uint8_t>(crc >> 8);
    return Bytes(f.begin(), f.end());
}

Bytes MakeLegacyFrame(int type, const std::array<uint8_t, 12>& data) {
    std::array<uint8_t, 16> f{0xAA, static_cast<uint8_t>(type & 0x7F)};
    for (size_t i = 0; i < data.size(); ++i) f[2 + i] = data[i];
    const uint16_t sum = CalcFrameSum(f.data(), kChecked);
    f[14] = static_cast<uint8_t>(sum >> 8);
    f[15] = static_cast<uint8_t>(sum & 0xFF);
    return Bytes(f.begin(), f.end());
}

Bytes MakeBootReply(uint8_t code, uint32_t first, uint32_t second) {
    std::array<uint8_t, 12> data{};
    data[0] = code;
    data[1] = code;
    for (int i = 0; i < 4; ++i) {
        // For first = 0x12345678, data bytes 2 to 5 become 78 56 34 12. Bytes 10 and 11 stay zero.
        data[2 + i] = static_cast<uint8_t>(first >> (8 * i));
        data[6 + i] = static_cast<uint8_t>(second >> (8 * i));
    }
    return MakeLegacyFrame(0x1F, data);
}

Bytes MakeScanLine(char rowDigit, const std::string& address, const std::string& name,
                   uint8_t signal) {
    Bytes line{static_cast<uint8_t>(rowDigit), ':'};
    line.insert(line.end(), address.begin(), address.end());
    line.push_back(':');
    line.insert(line.end(), name.begin(), name.end());
    line.push_back(signal);
    return line;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
