#pragma once
// The newer dialect's plain word fields: one row per field of a received
// parameter word, driven by one piece of code.
#include <cstdint>
#include <span>

class CKestroView;

struct WordBits {
    uint8_t word;
    uint8_t shift;
    uint8_t width;
    bool isSigned;
};

constexpr WordBits Whole(int w) { return {uint8_t(w), 0, 16, false}; }
constexpr WordBits SignedWhole(int w) { return {uint8_t(w), 0, 16, true}; }
constexpr WordBits Lo(int w) { return {uint8_t(w), 0, 8, false}; }
constexpr WordBits Hi(int w) { return {uint8_t(w), 8, 8, false}; }
constexpr WordBits Bits(int w, int first, int last) {
    return {uint8_t(w), uint8_t(first), uint8_t(last - first + 1), false};
}

constexpr int kNoProdData = -1;
constexpr int kOwnBlock = -1;

struct CrcFieldRow {
    WordBits bits;
    int prodIndex;  // index of m_anProdData in the controller set, or kNoProdData
    // Puts the field's value into the view; returns what the parameter set's
    // working value gets (the same value unless the field scales it).
    int (*store)(CKestroView& view, int value);
    // Start address of the block whose arrival decodes the field, where it is
    // not the block that carries the word.
    int decodedBy = kOwnBlock;
};

// Every plain field row, in word order.
std::span<const CrcFieldRow> CrcFieldRows();

// Value of a row's field in the given word.
int ExtractField(const WordBits& bits, uint16_t word);

// Decodes every plain field whose decoding block starts at blockAddr, from
// the live word image.
void DecodeCrcPlainFields(CKestroView& view, int blockAddr);
