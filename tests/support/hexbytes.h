#pragma once
// "AA C6 14" -> {0xAA, 0xC6, 0x14}: lets tests quote frames as the protocol writes them.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<uint8_t> HexBytes(const std::string& text) {
    std::vector<uint8_t> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) out.push_back(static_cast<uint8_t>(std::stoul(token, nullptr, 16)));
    return out;
}
