#pragma once
// The older dialect's frame layouts as data. Each type packs a fixed set of
// values into frame bytes b2..b13; a row says which byte or bytes carry one
// value, how it is scaled, and which member, text and working value of the
// controller's set receive it. Targets are the controller state's member
// names, the same names the parameter word catalogue uses (statetargets.h).
//
// What a frame type does beyond its rows (the live-status frame and its
// alarm lists, the electrical and phase frames, scope samples, the model
// letters, the product-number characters, values with a rule of their own)
// is decoded by that type's rule in legacydecode.cpp.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/paracatalogue.h"

constexpr int kLegacyFirstDataByte = 2;
constexpr int kLegacyLastDataByte = 13;
constexpr int kLegacyFrameTypes = 31;  // 0..30; 31 is the bootloader's reply

struct LegacyField {
    uint8_t type = 0;
    // Frame bytes (2..13). A 1-byte value stands in `low`; a 2-byte value
    // has its high 8 bits in `high` and its low 8 bits in `low` (b2b3 is
    // high 2, low 3). A row with no bytes (low 0) writes a fixed value.
    uint8_t high = 0;
    uint8_t low = 0;
    // Consecutive values of this layout, each Width() bytes further on, into
    // consecutive elements of the target and consecutive working values.
    uint8_t count = 1;
    // A field of the byte(s): bits firstBit..firstBit+bitCount-1; bitCount 0
    // takes all of them.
    uint8_t firstBit = 0;
    uint8_t bitCount = 0;
    bool isSigned = false;      // two's complement of the field's width
    std::string_view target{};  // controller state member; empty: text only
    int16_t targetIndex = -1;   // first element of an array target, -1 none
    // value = field * times / divisor (floating division when exact, else
    // integer), then % modulo when modulo is not 0, then + plus.
    int32_t times = 1;
    int32_t divisor = 1;
    bool exact = false;
    int32_t modulo = 0;
    double plus = 0;
    std::string_view text{};        // text member written with the value
    std::string_view textFormat{};  // its printf format
    int8_t prodIndex = -1;          // first m_anProdData index of g_ParaCtrl, -1 none
    ParaProdRule prodRule = ParaProdRule::AsTarget;

    constexpr int Width() const { return low == 0 ? 0 : (high == 0 ? 1 : 2); }
    constexpr int FieldBits() const { return bitCount != 0 ? bitCount : 8 * Width(); }
    constexpr int HighByte(int k) const { return high == 0 ? 0 : high + k * Width(); }
    constexpr int LowByte(int k) const { return low == 0 ? 0 : low + k * Width(); }

    // The k-th value's field from a whole frame (frame[n] is bN).
    constexpr int Extract(const uint8_t* frame, int k) const {
        if (low == 0)
            return 0;
        unsigned raw = frame[LowByte(k)];
        if (high != 0)
            raw |= static_cast<unsigned>(frame[HighByte(k)]) << 8;
        const int bits = FieldBits();
        raw = (raw >> firstBit) & ((1u << bits) - 1u);
        if (isSigned && (raw & (1u << (bits - 1))) != 0)
            return static_cast<int>(raw) - (1 << bits);
        return static_cast<int>(raw);
    }

    constexpr double Scale(int field) const {
        const int scaled = field * times;
        if (exact)
            return scaled / static_cast<double>(divisor) + plus;
        int whole = scaled / divisor;
        if (modulo != 0)
            whole %= modulo;
        return whole + plus;
    }
};

// Every row, grouped by frame type in type order.
std::span<const LegacyField> LegacyFrameLayout();

// Target and text names of rows that name no member (a test keeps this empty).
std::vector<std::string> UnresolvedLegacyFieldTargets();
