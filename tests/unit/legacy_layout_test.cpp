// The older dialect's frame layouts: every row reads bytes of a frame's data,
// names a member that exists, and no value or working value is written twice
// by one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "link/ctrlstate.h"
#include "link/legacylayout.h"
#include "link/linkframe.h"
#include "link/para.h"
#include "link/statetargets.h"

namespace {

// Walks the table from LegacyFrameLayout and checks it in three ways. Each row is first tested
// alone, for its byte positions, bit range and divisor, and for names that resolve to a member.
// Rows are then compared with one another, so that no frame type writes a value twice and the
// working values are covered. The last test leaves the table aside and runs hand-written rows
// through Extract, which takes the raw field from a frame, and Scale, which turns that field into
// the value. The label built here marks the failing row in the traces.
std::string Name(const LegacyField& f) {
    // A row without a target is named by its text; one that feeds just a working value has
    // neither, and is then told by type and low byte.
    return "type " + std::to_string(f.type) + " b" + std::to_string(f.low) + " " +
           std::string(f.target.empty() ? f.text : f.target);
}

// Both ends are inclusive, and positions count from the start of the frame, as in bN.
bool InData(int byte) {
    return byte >= kLegacyFirstDataByte && byte <= kLegacyLastDataByte;
}

TEST(LegacyLayout, RowsAreGroupedByTypeAndReadOnlyTheDataBytes) {
    const auto rows = LegacyFrameLayout();
    // Stops here on an empty table, since the loop below would pass without checking anything.
    ASSERT_FALSE(rows.empty());
    // Types may repeat but not go down; the order of rows within one type is left free.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const auto& a, const auto& b) { return a.type < b.type; }));
    for (const LegacyField& f : rows) {
        SCOPED_TRACE(Name(f));
        EXPECT_LT(f.type, kLegacyFrameTypes);
        EXPECT_GE(f.count, 1);
        // Scale divides by this, so a row without scaling must still carry a divisor other than
        // zero.
        EXPECT_NE(f.divisor, 0);
        EXPECT_FALSE(f.exact && f.modulo != 0) << "a remainder needs integer division";
        // A negative prodIndex means the row feeds no working value.
        EXPECT_FALSE(f.target.empty() && f.text.empty() && f.prodIndex < 0)
            << "a row must feed something";
        // A text and its format come as a pair: either both are given or neither.
        EXPECT_EQ(f.text.empty(), f.textFormat.empty());
        // Such a row reads no byte and yields its plus term, like the 0.000256 case further down,
        // so the byte checks below do not apply to it.
        if (f.Width() == 0) {  // a fixed value
            EXPECT_EQ(f.count, 1);
            EXPECT_EQ(f.bitCount, 0);
            EXPECT_FALSE(f.isSigned);
            continue;
        }
        EXPECT_NE(f.high, f.low);
        // The field must end inside the bytes read: bits 3..7 of one byte give 3 + 5 = 8, which
        // just fits.
        EXPECT_LE(f.firstBit + f.FieldBits(), 8 * f.Width());
        // A run moves on through the frame with k. Three words from b8b9 end at b12b13; a fourth
        // would need b14b15, past the data.
        for (int k = 0; k < f.count; ++k) {
            EXPECT_TRUE(InData(f.LowByte(k))) << "value " << k << " low byte " << f.LowByte(k);
            // Zero stands for no high byte, that is, a one-byte field.
            if (f.high != 0) {
                EXPECT_TRUE(InData(f.HighByte(k)))
                    << "value " << k << " high byte " << f.HighByte(k);
            }
        }
    }
}

// Targets and texts are plain strings, so a misspelt name still compiles and shows up only here.
// Comparing with an empty list makes a failure print the names.
TEST(LegacyLayout, EveryTargetAndTextNamesAMember) {
    EXPECT_EQ(UnresolvedLegacyFieldTargets(), std::vector<std::string>{});
}

// Arrays filled by runs must hold every element the run writes: the setter
// drops an element outside the array, so a run that is too long would lose
// values silently. Each element is written with a marker and read back.
TEST(LegacyLayout, RunsStayInsideTheirArrays) {
    CLinkFrame link;
    CControllerState state(link);
    // Holds pointers into state, so a write made through a setter can be read back without going
    // through the setter's own lookup. An array newly used by a run must be added here.
    const std::map<std::string_view, std::pair<const int*, size_t>> arrays{
        {"m_anNrpm", {state.m_anNrpm.data(), state.m_anNrpm.size()}},
        {"m_anIsmincoeff", {state.m_anIsmincoeff.data(), state.m_anIsmincoeff.size()}},
        {"m_anStatus", {state.m_anStatus.data(), state.m_anStatus.size()}},
        {"m_anBytes93", {state.m_anBytes93.data(), state.m_anBytes93.size()}},
        {"m_anWords220", {state.m_anWords220.data(), state.m_anWords220.size()}},
        {"m_anProductDate", {state.m_anProductDate.data(), state.m_anProductDate.size()}},
        {"m_anProductTime", {state.m_anProductTime.data(), state.m_anProductTime.size()}},
    };
    for (const LegacyField& f : LegacyFrameLayout()) {
        // A negative index marks a plain member, which has no bounds to check.
        if (f.targetIndex < 0)
            continue;
        SCOPED_TRACE(Name(f));
        const auto it = arrays.find(f.target);
        ASSERT_NE(it, arrays.end()) << "an element row of an array this test does not know";
        const StateSetter set = FindStateSetter(f.target);
        ASSERT_NE(set, nullptr);
        // Testing the last element is enough, as the indexes rise by one from targetIndex. Twelve
        // values from index 1 end at 12 and need an array of 13.
        const int last = f.targetIndex + f.count - 1;
        // An assert, because the check after it reads through a raw pointer.
        ASSERT_LT(static_cast<size_t>(last), it->second.second);
        set(state, last, 4321);
        EXPECT_EQ(it->second.first[last], 4321);
    }
}

TEST(LegacyLayout, NoTypeWritesOneMemberOrTextTwice) {
    // Keyed by type, name and element, so different types may write the same member. Plain members
    // and texts use -1 as the element.
    std::set<std::tuple<int, std::string_view, int>> written;
    for (const LegacyField& f : LegacyFrameLayout()) {
        SCOPED_TRACE(Name(f));
        // Going through the whole run also catches a plain member or a text in a row whose count
        // is above 1: it would collide with itself.
        for (int k = 0; k < f.count; ++k) {
            if (!f.target.empty()) {
                const int element = f.targetIndex < 0 ? -1 : f.targetIndex + k;
                EXPECT_TRUE(written.insert({f.type, f.target, element}).second)
                    << f.target << "[" << element << "]";
            }
            if (!f.text.empty()) {
                EXPECT_TRUE(written.insert({f.type, f.text, -1}).second) << f.text;
            }
        }
    }
}

// Like the newer dialect's catalogue, the older frames feed every working
// value once; m_nGear1's [58] follows from the status words by rule, and
// [66] is left to the parameter dialog.
TEST(LegacyLayout, EachWorkingValueIsFedOnce) {
    // Index 58 starts at one feed, so a row that fed it as well would make two.
    std::map<int, int> feeds{{58, 1}};
    for (const LegacyField& f : LegacyFrameLayout()) {
        if (f.prodIndex < 0)
            continue;
        for (int k = 0; k < f.count; ++k) ++feeds[f.prodIndex + k];
    }
    // Reading feeds[i] creates a missing entry as 0, so an index that nothing feeds fails here
    // unless it is 66.
    for (int i = 0; i < kProdDataCount; ++i) EXPECT_EQ(feeds[i], i == 66 ? 0 : 1) << "index " << i;
    // The loop has put every valid index into the map, so a larger last key can only come from a
    // row that runs past the end.
    EXPECT_LE(feeds.rbegin()->first, kProdDataCount - 1);
}

// A row's field and value from a frame (frame[n] is bN).
TEST(LegacyLayout, RowsReadTheirBytesAndScaleAsWritten) {
    struct Case {
        const char* what;
        LegacyField row;
        int k;  // which of the row's values
        // The raw field, after joining bytes, sign and bit selection but before scaling.
        int field;
        // The result of times, divisor, modulo and plus, in that order. For the angle, 64497 *
        // 3600 / 4096 is 56686, and the remainder by 3600 is 2686.
        double value;
    };
    const std::array<uint8_t, 16> frame{0xAA, 0x04, 0xFF, 0xF1, 0x01, 0xFB, 0x00, 0xF8,
                                        0x40, 0x81, 0x12, 0x34, 0x00, 0x02, 0x00, 0x00};
    const Case cases[] = {
        {"signed b2b3, / 10 truncates toward zero",
         {.high = 2, .low = 3, .isSigned = true, .divisor = 10},
         0,
         -15,
         -1},
        {"unsigned b2b3, / 10.0",
         {.high = 2, .low = 3, .divisor = 10, .exact = true},
         0,
         0xFFF1,
         6552.1},
        {"b5 x 256 + b3 as an angle",
         {.high = 5, .low = 3, .times = 3600, .divisor = 4096, .modulo = 3600},
         0,
         0xFBF1,
         3600 * 0xFBF1 / 4096 % 3600},
        {"signed b5", {.low = 5, .isSigned = true}, 0, -5, -5},
        {"bits 3..7 of b7", {.low = 7, .firstBit = 3, .bitCount = 5}, 0, 0x1F, 0x1F},
        {"third word of a run from b8b9", {.high = 8, .low = 9, .count = 3}, 2, 2, 2},
        {"b8 as a rounded percentage",
         {.low = 8, .times = 100, .divisor = 128, .exact = true, .plus = 0.5},
         0,
         0x40,
         50.5},
        {"b4 - 1", {.low = 4, .plus = -1}, 0, 1, 0},
        {"a fixed value", {.plus = 0.000256}, 0, 0, 0.000256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scale is given this extracted field and not the expected one, so the two steps are
        // tested as a chain.
        const int field = c.row.Extract(frame.data(), c.k);
        EXPECT_EQ(field, c.field);
        EXPECT_DOUBLE_EQ(c.row.Scale(field), c.value);
    }
}

}  // namespace
