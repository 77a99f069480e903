// Bluetooth module search answers arriving on the controller's line.
#include <gtest/gtest.h>

#include "link/scanblue.h"
#include "support/hexbytes.h"
#include "support/receiverfixture.h"

namespace {

// The address holds colons of its own, at positions 4 and 7 of the text, so the separators around
// it are known by position: 1 before it and 14 after it, with the name starting at 15.
const std::string kAddress = "0011:22:AABB";  // twelve bytes
// The positions used below (colon at 14, level at 15 plus the name's length) hold only for twelve
// bytes. The literal is repeated here, so a new address has to be written in both places.
static_assert(sizeof("0011:22:AABB") - 1 == 12);

struct LineCase {
    // Becomes the test's name suffix, so it has to be unique within the suite and free of spaces
    // and punctuation.
    const char* name;
    Bytes line;
    // Must match the digit given to MakeScanLine, since the row is chosen by the line's first
    // character.
    int row;
    std::string text;
};

// ReceiverTest already brings the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class ScanLineStored : public ReceiverTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ScanLineStored, FillsItsRow) {
    const LineCase& c = GetParam();
    Feed(c.line);
    EXPECT_EQ(view.m_ctrl.m_pScanBlue->m_strDevice[c.row], c.text);
    // A line must touch its own row only; a store to a wrong index would show up here.
    for (int r = 0; r < kScanRowCount; ++r) {
        if (r != c.row) {
            EXPECT_EQ(view.m_ctrl.m_pScanBlue->m_strDevice[r], "") << "row " << r;
        }
    }
    // Both back at zero means the level byte ended the line and the next byte starts afresh.
    EXPECT_EQ(frame.m_nRxState, 0);
    EXPECT_EQ(frame.m_nRxIndex, 0);
}

// The stored level is 255 minus the signal byte, as three digits after " -": 0xE0 is 224, giving
// 031, and 0x81 is 129, giving 126. The 38-character cut leaves 23 for the name, as row, address
// and their two colons take 15. A 493-character name puts the level at position 508.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, ScanLineStored,
    ::testing::Values(LineCase{"EightCharacterName", MakeScanLine('3', kAddress, "KESTRO01", 0xE0),
                               3, "3:" + kAddress + ":KESTRO01 -031"},
                      LineCase{"Signal200", MakeScanLine('0', kAddress, "HC-06 ab", 0xC8), 0,
                               "0:" + kAddress + ":HC-06 ab -055"},
                      LineCase{"WeakestSignal", MakeScanLine('9', kAddress, "NAME123", 0x81), 9,
                               "9:" + kAddress + ":NAME123 -126"},
                      LineCase{"StrongestSignal", MakeScanLine('5', kAddress, "NAME123", 0xFF), 5,
                               "5:" + kAddress + ":NAME123 -000"},
                      // Signal byte at position 22, the first allowed.
                      LineCase{"ShortestName", MakeScanLine('1', kAddress, "1234567", 0xF0), 1,
                               "1:" + kAddress + ":1234567 -015"},
                      // Bytes up to 128 are text, names included.
                      LineCase{"Byte128IsText", MakeScanLine('2', kAddress, "ABCDEFG\x80", 0xF0), 2,
                               "2:" + kAddress + ":ABCDEFG\x80 -015"},
                      // A row keeps the first 38 characters, so a long name loses the level.
                      LineCase{"LongNameCutTo38",
                               MakeScanLine('4', kAddress, std::string(40, 'n'), 0xE0), 4,
                               "4:" + kAddress + ":" + std::string(23, 'n')},
                      // The latest position at which the level and its suffix still fit.
                      LineCase{"SignalAtLastPosition",
                               MakeScanLine('6', kAddress, std::string(493, 'x'), 0xE0), 6,
                               "6:" + kAddress + ":" + std::string(23, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

struct DroppedCase {
    const char* name;
    Bytes bytes;
};

class ScanLineDropped : public ReceiverTest, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(ScanLineDropped, StoresNothingAndWritesNothingPastTheBuffer) {
    Feed(GetParam().bytes);
    for (int r = 0; r < kScanRowCount; ++r)
        EXPECT_EQ(view.m_ctrl.m_pScanBlue->m_strDevice[r], "") << "row " << r;
    // A dropped line must leave the receiver idle too, or the following frame would be read as its
    // continuation.
    EXPECT_EQ(frame.m_nRxState, 0);
    EXPECT_EQ(frame.m_nRxIndex, 0);
    // The members right behind the receive buffer stay untouched.
    EXPECT_EQ(view.m_ctrl.m_byModelCodeChars, (std::array<char, 2>{0, 0}));
    EXPECT_EQ(view.m_ctrl.m_nScopePos, 0);
    // And the receiver is back in step.
    Feed(MakeCrcFrame(3, {1, 2, 3, 4, 5, 6}));
    // Exactly one: the frame was recognised, and nothing in the dropped bytes was counted as a
    // frame.
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 1);
}

// Only the byte at the given position differs from a line that is stored, so a drop can be blamed
// on that colon alone.
Bytes LineMissingColonAt(size_t position) {
    Bytes line = MakeScanLine('3', kAddress, "KESTRO01", 0xE0);
    line[position] = '-';
    return line;
}

// The length cases sit one step outside the accepted range: a six-character name puts the level at
// 21, just before the first allowed 22, and 494 characters put it at 509, just after the last
// allowed 508.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ScanLineDropped,
    ::testing::Values(DroppedCase{"NoColonAfterRow", LineMissingColonAt(1)},
                      DroppedCase{"NoColonAfterAddress", LineMissingColonAt(14)},
                      DroppedCase{"NameTooShort", MakeScanLine('3', kAddress, "123456", 0xE0)},
                      DroppedCase{"LevelRightAfterAddress", MakeScanLine('3', kAddress, "", 0xE0)},
                      DroppedCase{"LevelOnePastLastPosition",
                                  MakeScanLine('6', kAddress, std::string(494, 'x'), 0xE0)},
                      DroppedCase{"NeverEnds",
                                  MakeScanLine('6', kAddress, std::string(2000, 'x'), 0xE0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiverTest, ScanLineRefreshesTheDialogOnlyWhileShown) {
    int refreshes = 0;
    view.m_ctrl.m_pScanBlue->m_onRowsChanged = [&] { ++refreshes; };

    Feed(MakeScanLine('3', kAddress, "KESTRO01", 0xE0));
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(view.m_ctrl.m_pScanBlue->m_strDevice[3].empty()) << "stored though not shown";

    // Row 7 is used for the second line, while the count of one shows that the line stored earlier
    // is not announced belatedly.
    view.m_ctrl.m_pScanBlue->m_bShown = 1;
    Feed(MakeScanLine('7', kAddress, "KESTRO02", 0xE0));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(frame.m_nRxState, 0) << "the dialog is told after the receiver is idle";
}

TEST_F(ReceiverTest, LaterLineReplacesItsRow) {
    Feed(MakeScanLine('3', kAddress, "FIRSTONE", 0xE0));
    // Six characters put the level at position 21, so the row keeps its earlier text until the
    // third line.
    Feed(MakeScanLine('3', kAddress, "SECOND", 0xE0));  // too short: dropped
    Feed(MakeScanLine('3', kAddress, "THIRDONE", 0xD0));
    EXPECT_EQ(view.m_ctrl.m_pScanBlue->m_strDevice[3], "3:" + kAddress + ":THIRDONE -047");
}

TEST_F(ReceiverTest, ScanLinesAndFramesShareTheLine) {
    // All three go in as one run of bytes, so each must end exactly where the next begins; a byte
    // too many or too few would lose a neighbour.
    Feed(Concat({MakeScanLine('1', kAddress, "KESTRO01", 0xE0), MakeCrcFrame(3, {}),
                 MakeScanLine('2', kAddress, "KESTRO02", 0xE0)}));
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 1);
    EXPECT_FALSE(view.m_ctrl.m_pScanBlue->m_strDevice[1].empty());
    EXPECT_FALSE(view.m_ctrl.m_pScanBlue->m_strDevice[2].empty());
}

}  // namespace
