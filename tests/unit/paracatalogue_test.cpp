// The parameter word catalogue: every row addresses real bits, fields of one word never
// collide unless they are meant to, and the held words are the ones the commands merge into.
#include "link/paracatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "link/para.h"

namespace {

// A mask says nothing about which word it belongs to, so the answer has meaning just for two rows
// of the same word.
bool Overlap(const ParaField& a, const ParaField& b) {
    return (a.Mask() & b.Mask()) != 0;
}

TEST(ParaCatalogue, RowsAreOrderedByWordAndAddressRealBits) {
    const auto rows = ParaWordCatalogue();
    ASSERT_FALSE(rows.empty());
    // Several rows may share a word, so equal neighbours are fine. The pair loop in the next test
    // stops at the first row of another word and would miss collisions if a word's rows were
    // scattered.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const auto& a, const auto& b) { return a.word < b.word; }));
    for (const ParaField& f : rows) {
        SCOPED_TRACE("word " + std::to_string(f.word) + " " + std::string(f.target));
        EXPECT_TRUE(IsParaWordAddress(f.word));
        EXPECT_LT(f.word, kParaStatusWordEnd) << "the CAN block is decoded by its own table";
        EXPECT_GE(f.bitCount, 1);
        EXPECT_LE(f.LastBit(), 15);
        // -1 stands for a row that feeds no working value; other indexes must fit m_anProdData.
        EXPECT_GE(f.prodIndex, -1);
        EXPECT_LT(f.prodIndex, kProdDataCount);
        // A row without target, text and working value is accepted just when its owner is Nobody.
        EXPECT_FALSE(f.target.empty() && f.text.empty() && f.owner != ParaOwner::Nobody &&
                     f.prodIndex < 0)
            << "a row must feed something";
    }
}

TEST(ParaCatalogue, FieldsOfOneWordOverlapOnlyWhereTheyShareBits) {
    const auto rows = ParaWordCatalogue();
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size() && rows[j].word == rows[i].word; ++j) {
            const ParaField& a = rows[i];
            const ParaField& b = rows[j];
            if (!Overlap(a, b))
                continue;
            // Three kinds of overlap are intended: one row covers the whole word, one is marked as
            // shared, or one is a further target. The last must have exactly the same mask, so a
            // partly overlapping Also row still fails.
            const bool whole = a.role == ParaRole::Whole || b.role == ParaRole::Whole;
            const bool shared = a.role == ParaRole::Shared || b.role == ParaRole::Shared;
            const bool sameBits =
                (a.role == ParaRole::Also || b.role == ParaRole::Also) && a.Mask() == b.Mask();
            EXPECT_TRUE(whole || shared || sameBits)
                << "word " << a.word << ": " << a.target << " and " << b.target;
        }
    }
}

TEST(ParaCatalogue, EveryFurtherTargetRepeatsTheBitsOfAFirstOne) {
    for (const ParaField& f : ParaWordCatalogue()) {
        if (f.role != ParaRole::Also)
            continue;
        const auto same = FindParaWordFields(f.word);
        // The partner must itself not be an Also row; otherwise two further targets could vouch
        // for each other with no first one.
        EXPECT_TRUE(std::any_of(
            same.begin(), same.end(),
            [&](const ParaField& o) { return o.role != ParaRole::Also && o.Mask() == f.Mask(); }))
            << "word " << f.word << " " << f.target;
    }
}

TEST(ParaCatalogue, WordsThatAreNeverDecodedHaveNoRows) {
    std::set<int> silent{0, 1, 2, 3, 4, 5, 104, 160, 214, 253, 255};
    for (int w = 54; w <= 92; ++w) silent.insert(w);
    for (int w = 111; w <= 123; ++w) silent.insert(w);
    for (int w = 171; w <= 179; ++w) silent.insert(w);
    for (const int w : silent) EXPECT_TRUE(FindParaWordFields(w).empty()) << w;
    // Word 254 is half silent: its rows must start at bit 8, which leaves the low byte undecoded.
    for (const ParaField& f : FindParaWordFields(254)) EXPECT_EQ(f.firstBit, 8);
}

TEST(ParaCatalogue, EachWorkingValueIsFedOnceAndOnlyIndex66IsLeftToTheDialog) {
    std::map<int, int> feeds;
    for (const ParaField& f : ParaWordCatalogue()) {
        if (f.prodIndex >= 0)
            ++feeds[f.prodIndex];
    }
    for (const auto& [index, count] : feeds) EXPECT_EQ(count, 1) << "index " << index;
    // count() on a map tells presence, 0 or 1, and not how many rows fed the index, so duplicates
    // need the loop above and gaps need this one.
    for (int i = 0; i < kProdDataCount; ++i) EXPECT_EQ(feeds.count(i), i == 66 ? 0u : 1u) << i;
}

TEST(ParaCatalogue, HeldRowsAreTheWordsTheSettingCommandsMergeInto) {
    std::map<std::string, int> held;
    for (const ParaField& f : ParaWordCatalogue()) {
        // Keyed by target, the map keeps the last word seen for a name. Comparing it whole makes
        // an extra held row fail just as a missing one does.
        if (IsHeldParaField(f))
            held[std::string(f.target)] = f.word;
    }
    const std::map<std::string, int> expected{{"m_nPara6Low", 6},
                                              {"m_nPara11", 11},
                                              {"m_nPara26", 26},
                                              {"m_nEditrelaytime", 33},
                                              {"m_nPara101Lo", 101},
                                              {"m_wComboboostpin2", 105},
                                              {"m_wCombofwpin", 106},
                                              {"m_wCombochgpin", 107},
                                              {"m_wAnalogmeter1", 124},
                                              {"m_wPcen", 156},
                                              {"m_nPara190High", 190},
                                              {"m_nPara202Low", 202},
                                              {"m_byCombothrottlealarm", 203},
                                              {"m_nPara205Hi", 205}};
    EXPECT_EQ(held, expected);
}

TEST(ParaCatalogue, PiecesOfOneValueFitTogetherWithoutGapsOrOverlap) {
    std::map<std::string, uint32_t> covered;
    std::map<std::string, int> width;
    for (const ParaField& f : ParaWordCatalogue()) {
        if (!f.isPiece)
            continue;
        // The bits are placed where the piece lands in the assembled value: 16 bits with a shift
        // of 16 give 0xFFFF0000. The shift by bitCount is well defined because a field fits in a
        // 16-bit word.
        const uint32_t bits = ((1u << f.bitCount) - 1u) << f.valueShift;
        const std::string key = std::string(f.target);
        EXPECT_EQ(covered[key] & bits, 0u) << key;
        covered[key] |= bits;
        // The highest bit reached gives the value's width, whatever order the pieces come in.
        width[key] = std::max(width[key], f.valueShift + f.bitCount);
    }
    // A name with no pieces reads as width 0 here, so a renamed target fails instead of dropping
    // out of the check.
    EXPECT_EQ(width["m_nOdometer"], 32);
    EXPECT_EQ(width["m_dwCtrlImageCrc1"], 32);
    EXPECT_EQ(width["m_dPhaseACurrentNeedle"], 24);
    EXPECT_EQ(width["m_dPhaseCCurrentNeedle"], 24);
    for (const auto& [key, bits] : covered) {
        // Shifting a 32-bit 1 by 32 is undefined, so the full width has its own constant; a width
        // of 24 gives 0xFFFFFF.
        EXPECT_EQ(bits, width[key] == 32 ? 0xFFFFFFFFu : (1u << width[key]) - 1u) << key;
    }
}

// The reference outlives the range returned by the lookup, so that range must be a view of rows
// that last. A missing row throws, which fails the calling test with the target's name.
const ParaField& Row(int word, std::string_view target) {
    for (const ParaField& f : FindParaWordFields(word)) {
        if (f.target == target)
            return f;
    }
    throw std::runtime_error("no row " + std::string(target));
}

TEST(ParaCatalogue, LookupFindsEveryFieldOfAWord) {
    EXPECT_EQ(FindParaWordFields(26).size(), 7u);
    EXPECT_EQ(FindParaWordFields(11).size(), 9u);
    const ParaField& gear = Row(26, "m_nGear1");
    // 0xE000 has its top three bits set, so the raw field is 7. Extract leaves the scale out;
    // showing 7 as 4 comes later, in ScaleParaField.
    EXPECT_EQ(gear.Extract(0xE000), 7);
    EXPECT_EQ(gear.scale, ParaScale::GearSevenAsFour);
    EXPECT_EQ(gear.prodIndex, 58);
}

TEST(ParaCatalogue, SignedFieldsReadAsTwosComplement) {
    // The high byte 0xFB is 251 unsigned and 251 - 256 = -5 signed. Word 8 below gets the same
    // bits in an unsigned field and reads 251.
    EXPECT_EQ(Row(146, "m_nIsmincoeff500").Extract(0xFB00), -5);
    EXPECT_EQ(Row(219, "m_nControllerTemp").Extract(0xFFF6), -10);
    EXPECT_EQ(Row(8, "m_nThrottleHigh").Extract(0xFB00), 0xFB);
}

TEST(ParaCatalogue, MergeReplacesOnlyItsFieldEvenWithAWiderValue) {
    const ParaField& an = Row(156, "m_nKi");
    // The field is five bits wide: 40 is binary 101000, its low five bits are 8, and 0xFFE0 with 8
    // gives 0xFFE8.
    EXPECT_EQ(an.Merge(0xFFE0, 40), 0xFFE8) << "40 does not reach bits 5..15";
    EXPECT_EQ(Row(26, "m_nLoop").Merge(0x0000, 3), 0x0030);
    // The negative value is cut to its byte, 0xFB, and the low byte 0x12 stays.
    EXPECT_EQ(Row(201, "m_nEditfunc6").Merge(0x0012, -5), 0xFB12);
}

// Received words, decoded by their rows' scales.
TEST(ParaCatalogue, ScalesGiveTheDecodedValues) {
    const auto decode = [](int word, std::string_view target, uint16_t value) {
        const ParaField& f = Row(word, target);
        return ScaleParaField(f.scale, f.Extract(value));
    };
    EXPECT_EQ(decode(26, "m_nGear1", 0xE000), 4);
    EXPECT_EQ(decode(31, "m_dLowvolProtect", 480), 48.0);
    // Both rows read the same 480 tenths; restore lies 2.0 higher. FieldPlus20 is the same step on
    // the raw number, 480 to 500, before any division.
    EXPECT_EQ(decode(31, "m_dLowvolRestore", 480), 50.0);
    const ParaField& restore = Row(31, "m_dLowvolRestore");
    EXPECT_EQ(restore.prodRule, ParaProdRule::FieldPlus20);
    EXPECT_EQ(restore.prodIndex, 27);
    // 403 quarters are 100.75, and the fraction is dropped.
    EXPECT_EQ(decode(25, "m_dMaxlinecurr", 403), 100);
    EXPECT_EQ(Row(25, "m_dMaxlinecurr").textFormat, "%.0fA");
    const ParaField& lowCurr = Row(50, "m_nLowcurr");
    EXPECT_EQ(ScaleParaField(lowCurr.scale, lowCurr.Extract(64)), 64);
    // One field can have two scales: the value itself stays 64 while its text shows 50.
    EXPECT_EQ(ScaleParaField(lowCurr.textScale, lowCurr.Extract(64)), 50);
    EXPECT_EQ(decode(190, "m_nAcc", 0x0000), -1);
    EXPECT_EQ(decode(12, "m_nPhaseOffset", 1234), 123);
    EXPECT_EQ(decode(245, "m_nPos", 128), 1800);
    EXPECT_EQ(decode(34, "m_anProductDate", 24), 2024);
}

TEST(ParaCatalogue, ModelLettersFollowTheirCodeRanges) {
    struct Case {
        uint16_t word110;
        char first;
        char second;
    };
    // The low byte selects the first letter and the high byte the second. 0x354B holds the
    // character codes of K and 5, while 0x20 and 0x7F in the high byte give an underscore. Small
    // codes count as well: 7 gives '7', and 12 gives '2' with R as second letter.
    for (const Case c : {Case{0x354B, 'K', '5'}, Case{0x204B, 'K', '_'}, Case{0x0061, 'A', 'R'},
                         Case{0x000C, '2', 'R'}, Case{0x0007, '7', '_'}, Case{0x7F5A, 'Z', '_'}}) {
        const auto letters = ModelLettersOf(c.word110 & 0xFF, c.word110 >> 8);
        EXPECT_EQ(letters.first, c.first) << std::hex << c.word110;
        EXPECT_EQ(letters.second, c.second) << std::hex << c.word110;
    }
}

// The checks sit on the edges: 219 and 244 are kept while 220 and 243, just inside them, are not,
// and 461 is the last kept word before 462.
TEST(ParaCatalogue, WordsKeptInTheSetExcludeTheLiveBlocks) {
    EXPECT_TRUE(IsParaWordKeptInSet(219));
    EXPECT_FALSE(IsParaWordKeptInSet(220));
    EXPECT_FALSE(IsParaWordKeptInSet(243));
    EXPECT_TRUE(IsParaWordKeptInSet(244));
    EXPECT_TRUE(IsParaWordKeptInSet(461));
    EXPECT_FALSE(IsParaWordKeptInSet(462));
    EXPECT_FALSE(IsParaWordAddress(256));
}

}  // namespace
