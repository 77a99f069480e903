#pragma once
// The controller's vocabulary: for each 16-bit parameter word, what each of its fields means,
// which member the receiver decodes it into, with what scale, which working value of the
// controller's set also gets it, and which rows are the held words and bytes that the setting
// commands merge their field into before sending the whole word.
//
// Targets are member names as text (for example "m_nPara26", "m_nFdpulse"); `owner` says whose
// member it is. A decoder keeps its own table from these names to its members, and a test of
// that table can check that every name here resolves.
#include <cstdint>
#include <span>
#include <string_view>

// Who holds a target.
enum class ParaOwner : uint8_t {
    View,       // the main view
    MainFrame,  // the main frame
    ParaCtrl,   // the controller's parameter set g_ParaCtrl
    Nobody,     // only kept in the word image; `meaning` says what the bits are
};

// How a row may share bits with other rows of its word.
enum class ParaRole : uint8_t {
    Value,   // a field of its own; overlaps no other Value
    Whole,   // the whole word or byte as received; other rows (or the refresh) split its fields
    Also,    // exactly the bits of another row, decoded into a further target
    Shared,  // bits that carry a second meaning beside another row of the same word
};

// How a field becomes its target's value (and its text).
enum class ParaScale : uint8_t {
    Raw,              // the field as it stands (two's complement when signed)
    PlusOne,          // field + 1
    MinusOne,         // field - 1
    Div10,            // field / 10, integer
    Shr2,             // field >> 2
    Tenths,           // field / 10.0
    TenthsPlus2,      // field / 10.0 + 2.0
    Hundredths,       // field / 100.0
    Times4,           // field * 4
    Times256,         // field * 256
    Plus2000,         // field + 2000
    TurnToDeciDeg,    // field * 3600 / 256, integer (1/256 turn to 0.1 degree)
    GearSevenAsFour,  // 7 becomes 4, other values as they are
    Percent128,       // (int)(field * 100 / 128 + 0.5), a 1/128 ratio as percent
    PrintableChar,    // a byte below 32 or above 126 becomes '?'
    Special,          // a rule of its own, given in `meaning`
};

// What the working value [prodIndex] of g_ParaCtrl receives.
enum class ParaProdRule : uint8_t {
    AsTarget,     // the same value as the target
    Field,        // the field itself, unscaled
    FieldPlus20,  // the field + 20
};

struct ParaField {
    uint16_t word = 0;
    uint8_t firstBit = 0;
    uint8_t bitCount = 16;
    bool isSigned = false;
    ParaRole role = ParaRole::Value;
    // A held word or byte: the setting commands take the other fields from it.
    bool held = false;
    ParaOwner owner = ParaOwner::View;
    std::string_view target;   // empty: no value member (a text only, or nothing)
    int16_t targetIndex = -1;  // element of an array target, -1 for the whole member
    ParaScale scale = ParaScale::Raw;
    // Rows that are pieces of one value spanning several words: the value is the OR of each
    // piece's field shifted left by its valueShift.
    bool isPiece = false;
    uint8_t valueShift = 0;
    std::string_view text;        // text member written beside the value, if any
    std::string_view textFormat;  // printf format of that text (8-bit, GBK)
    ParaScale textScale = ParaScale::Raw;
    int8_t prodIndex = -1;  // m_anProdData index of g_ParaCtrl, -1 none
    ParaProdRule prodRule = ParaProdRule::AsTarget;
    std::string_view label;    // ribbon label(s) of the control that shows it
    std::string_view meaning;  // what it is, units, and any rule beyond the columns

    constexpr uint16_t Mask() const {
        return static_cast<uint16_t>(((1u << bitCount) - 1u) << firstBit);
    }
    constexpr int LastBit() const { return firstBit + bitCount - 1; }

    // The field of a received word, sign-extended when the row is signed.
    constexpr int Extract(uint16_t word) const {
        const unsigned raw = (static_cast<unsigned>(word) & Mask()) >> firstBit;
        if (isSigned && bitCount < 32 && (raw & (1u << (bitCount - 1))) != 0) {
            return static_cast<int>(raw) - (1 << bitCount);
        }
        return static_cast<int>(raw);
    }

    // `base` with this field replaced by the low bits of `value`; the other fields are kept
    // whatever `value` holds (a negative value goes in as two's complement).
    constexpr uint16_t Merge(uint16_t base, int value) const {
        const unsigned bits = (static_cast<unsigned>(value) << firstBit) & Mask();
        return static_cast<uint16_t>((base & ~Mask()) | bits);
    }
};

// The value a scale gives a field; Special and PrintableChar rows are decoded by their own
// rule and return the field unchanged here.
constexpr double ScaleParaField(ParaScale scale, int field) {
    switch (scale) {
        case ParaScale::PlusOne:
            return field + 1;
        case ParaScale::MinusOne:
            return field - 1;
        case ParaScale::Div10:
            return field / 10;
        case ParaScale::Shr2:
            return field >> 2;
        case ParaScale::Tenths:
            return field / 10.0;
        case ParaScale::TenthsPlus2:
            return field / 10.0 + 2.0;
        case ParaScale::Hundredths:
            return field / 100.0;
        case ParaScale::Times4:
            return field * 4;
        case ParaScale::Times256:
            return field * 256;
        case ParaScale::Plus2000:
            return field + 2000;
        case ParaScale::TurnToDeciDeg:
            return field * 3600 / 256;
        case ParaScale::GearSevenAsFour:
            return field == 7 ? 4 : field;
        case ParaScale::Percent128:
            return static_cast<int>(field * 100 / 128.0 + 0.5);
        default:
            return field;
    }
}

// The working value a rule gives a field whose target received `value`.
constexpr int ProdValueByRule(ParaProdRule rule, int field, double value) {
    switch (rule) {
        case ParaProdRule::Field:
            return field;
        case ParaProdRule::FieldPlus20:
            return field + 20;
        default:
            return static_cast<int>(value);
    }
}

// The working value [prodIndex] of a row whose field reads `field`.
constexpr int ParaProdValue(const ParaField& row, int field) {
    return ProdValueByRule(row.prodRule, field, ScaleParaField(row.scale, field));
}

// The two model letters from the low byte c and high byte h of word 110.
struct ParaModelLetters {
    char first;
    char second;
};
constexpr ParaModelLetters ModelLettersOf(uint8_t c, uint8_t h) {
    if (c <= 9)
        return {static_cast<char>('0' + c), '_'};
    if (c <= 19)
        return {static_cast<char>('0' + c - 10), 'R'};
    if (c <= 90)
        return {static_cast<char>(c), (h >= 48 && h <= 126) ? static_cast<char>(h) : '_'};
    return {static_cast<char>(c - 32), 'R'};
}

// Every row, ordered by word address (rows of one word in bit order as the table lists them).
std::span<const ParaField> ParaWordCatalogue();

// The rows of one word address; empty for a word no row names.
std::span<const ParaField> FindParaWordFields(int word);

// The rows the setting commands merge into: the held words and bytes.
bool IsHeldParaField(const ParaField& field);

// Whether the controller reads bits first..first+count-1 of a word as two's
// complement: some value field of the word that overlaps them is signed. A
// field the catalogue does not name is unsigned.
bool IsSignedParaBits(int word, int first, int count);

// Word addresses the controller uses: settings and status words, and the CAN block.
constexpr int kParaStatusWordEnd = 256;  // words 0..255
constexpr int kParaCanBlockFirst = 270;
constexpr int kParaCanBlockLast = 461;  // received into g_ParaCtrl.m_wPara only
constexpr bool IsParaWordAddress(int word) {
    return (word >= 0 && word < kParaStatusWordEnd) ||
           (word >= kParaCanBlockFirst && word <= kParaCanBlockLast);
}

// Live words 220..243 are decoded only; every other received word is also kept whole in
// g_ParaCtrl.m_wPara.
constexpr bool IsParaWordKeptInSet(int word) {
    return IsParaWordAddress(word) && !(word >= 220 && word <= 243);
}
