#include "link/crcfields.h"

#include <array>

#include "link/liveimage.h"
#include "link/paracatalogue.h"
#include "link/statetargets.h"

namespace {

// Fields that the controller's block cycle decodes with a neighbouring block,
// so they change when that block arrives.
struct DecodedElsewhere {
    int word, firstBit, lastBit, block;
};
constexpr DecodedElsewhere kDecodedElsewhere[] = {
    {6, 8, 15, 0},                         // Morse
    {18, 0, 15, 12},                       // Ld
    {43, 0, 15, 48},                       // DecStep
    {190, 8, 11, 184},                     // the two nibbles of word 190's high byte
    {190, 12, 15, 184}, {110, 0, 7, 250},  // model code, with the model letters
};

// The coefficient curves of words 136..145 and 146..155 are decoded by byte
// position: positions 0..5 with block 136, 6..11 with 142, 12..17 with 148,
// 18..19 with 154, whichever block carries the byte.
constexpr int kLimitRunFirst = 136;
constexpr int kNegativeRunFirst = 146;
constexpr int kRunWords = 10;

int CoefficientBlock(const ParaField& row) {
    int run = -1;
    if (row.word >= kLimitRunFirst && row.word < kLimitRunFirst + kRunWords)
        run = kLimitRunFirst;
    if (row.word >= kNegativeRunFirst && row.word < kNegativeRunFirst + kRunWords)
        run = kNegativeRunFirst;
    if (run < 0 || row.bitCount != 8)
        return -1;
    const int pos = 2 * (row.word - run) + (row.firstBit == 8 ? 1 : 0);
    return pos < 18 ? kLimitRunFirst + 6 * (pos / 6) : 154;
}

// Live words are decoded by the live-value code, which does more than fields.
bool IsLiveWord(int word) {
    return word >= 226 && word <= 243;
}

bool IsPlainRow(const ParaField& row) {
    if (row.owner == ParaOwner::Nobody || row.isPiece)
        return false;
    if (row.scale == ParaScale::Special || row.scale == ParaScale::PrintableChar)
        return false;
    if (row.word >= kLiveImageWords || IsLiveWord(row.word))
        return false;
    return !row.target.empty() || !row.text.empty();
}

int DecodingBlock(const ParaField& row, const std::array<int16_t, kLiveImageWords>& carrier) {
    for (const DecodedElsewhere& d : kDecodedElsewhere)
        if (row.word == d.word && row.firstBit == d.firstBit && row.LastBit() == d.lastBit)
            return d.block;
    const int coefficient = CoefficientBlock(row);
    return coefficient >= 0 ? coefficient : carrier[row.word];
}

struct BoundRow {
    const ParaField* row;
    FieldSink sink;
};

// Rows grouped by the block address that decodes them, resolved once.
struct RowIndex {
    std::array<std::vector<BoundRow>, kLiveImageWords> byBlock;
    std::vector<std::string> unresolved;

    RowIndex() {
        std::array<int16_t, kLiveImageWords> carrier;
        carrier.fill(-1);
        for (uint8_t a : BlockAddrTable)
            for (int k = 0; k < kBlockWords && a + k < kLiveImageWords; ++k) carrier[a + k] = a;
        for (const ParaField& row : ParaWordCatalogue()) {
            if (!IsPlainRow(row))
                continue;
            const BoundRow bound{
                &row, BindFieldSink(row.target, row.targetIndex, row.text, row.textFormat,
                                    row.prodIndex, row.prodRule, unresolved)};
            const int block = DecodingBlock(row, carrier);
            if (block >= 0)
                byBlock[block].push_back(bound);
        }
    }
};

const RowIndex& Index() {
    static const RowIndex index;
    return index;
}

void DecodeRow(CControllerState& state, const FieldSink& sink, const ParaField& row,
               const std::array<uint16_t, kLiveImageWords>& image) {
    const int field = row.Extract(image[row.word]);
    WriteDecodedField(state, sink, field, ScaleParaField(row.scale, field),
                      ScaleParaField(row.textScale, field));
}

}  // namespace

void DecodeCrcPlainFields(CControllerState& state, int blockAddr) {
    if (blockAddr < 0 || blockAddr >= kLiveImageWords)
        return;
    for (const BoundRow& bound : Index().byBlock[blockAddr]) {
        if (WordReceived(bound.row->word)) {
            DecodeRow(state, bound.sink, *bound.row, g_awLiveImage);
            continue;
        }
        // A field decoded with another block than its own, before its own
        // arrived since the link opened, reads a word this controller never
        // sent (zero, or the last controller's): shown, but not reported,
        // and no working value of the controller's set, which the parameter
        // dialog's compare and a saved document would take for its own.
        FieldSink shownOnly = bound.sink;
        shownOnly.slot = -1;
        shownOnly.prodIndex = -1;
        DecodeRow(state, shownOnly, *bound.row, g_awLiveImage);
    }
}

void DecodePlainFieldsOf(CControllerState& state,
                         const std::array<uint16_t, kLiveImageWords>& image,
                         const std::function<bool(const ParaField&)>& take) {
    for (const auto& block : Index().byBlock)
        for (const BoundRow& bound : block) {
            if (!take(*bound.row))
                continue;
            // These words are not the controller's: its working values and
            // its reports stay what it reported.
            FieldSink sink = bound.sink;
            sink.prodIndex = -1;
            sink.slot = -1;
            DecodeRow(state, sink, *bound.row, image);
        }
}

std::vector<std::string> UnresolvedCrcFieldTargets() {
    return Index().unresolved;
}
