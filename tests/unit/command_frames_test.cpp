// Command frames of both dialects, byte for byte as the controller expects them.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "app/mainfrm.h"
#include "link/framecrc.h"
#include "support/hexbytes.h"
#include "support/recordingsink.h"

namespace {

// Checks the framing layer below the setting encoders: given raw payload bytes, an action number
// or a date, which exact blocks leave CMainFrame. A table case may send several blocks or combine
// calls, so it lists its expected blocks in order. The remaining tests cover what the table cannot
// show well: the length code for special payload sizes, large payloads, the size limit, and the
// checksum on its own. In a long frame, four header bytes come before the payload and two checksum
// bytes follow it, low byte first.
struct FrameCase {
    const char* name;
    int crcProtocol;
    std::function<void(CMainFrame&)> send;
    std::vector<const char*> expected;  // one entry per block on the line
};

class CommandFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(CommandFrames, SendsExactBytes) {
    const FrameCase& c = GetParam();
    CMainFrame frame;
    RecordingSink sink;
    frame.SetTxSink(&sink);
    frame.m_bCrcProtocol = c.crcProtocol;
    c.send(frame);
    // Compares the counts first, so the loop can index both lists, and an extra or a missing block
    // fails by itself.
    ASSERT_EQ(sink.blocks.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(sink.blocks[i], HexBytes(c.expected[i]));
}

// The payload has to be in the buffer before SendFrame runs, which puts the header in front and
// the checksum behind. Indexes 4 and 5 follow AA, the length code and the address sent twice. Only
// the low byte of the address goes out: 256 + 20 = 0x114 becomes 14.
void Word(CMainFrame& f, int address, uint8_t lo, uint8_t hi) {
    f.m_abyLongFrame[4] = lo;
    f.m_abyLongFrame[5] = hi;
    f.SendFrame(address, 2);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, CommandFrames,
    ::testing::Values(
        FrameCase{"WordTo20",
                  1,
                  [](CMainFrame& f) { Word(f, 20, 0x04, 0x00); },
                  {"AA C6 14 14 04 00 C7 D9"}},
        FrameCase{"WordTo124",
                  1,
                  [](CMainFrame& f) { Word(f, 124, 0x01, 0x01); },
                  {"AA C6 7C 7C 01 01 98 F5"}},
        FrameCase{"AddressKeepsLowByte",
                  1,
                  [](CMainFrame& f) { Word(f, 256 + 20, 0x04, 0x00); },
                  {"AA C6 14 14 04 00 C7 D9"}},
        FrameCase{"ActionSave",
                  1,
                  [](CMainFrame& f) { f.SendActionCommand(4); },
                  {"AA C6 A0 A0 88 04 C5 0C"}},
        FrameCase{"ActionIgnoresDialect",
                  0,
                  [](CMainFrame& f) { f.SendActionCommand(4); },
                  {"AA C6 A0 A0 88 04 C5 0C"}},
        FrameCase{"RequestF1",
                  1,
                  [](CMainFrame& f) { f.SendRequest(0xF1); },
                  {"AA 13 EC 07 01 F1 A2 5D"}},
        FrameCase{"Request38",
                  0,
                  [](CMainFrame& f) { f.SendRequest(0x38); },
                  {"AA 13 EC 07 01 38 E9 16"}},
        FrameCase{
            "Stop1", 1, [](CMainFrame& f) { f.SendStopCommand(1); }, {"AA 13 EC 08 01 A3 55 AA"}},
        FrameCase{
            "PollBytes", 1, [](CMainFrame& f) { f.SendPollBytes(); }, {"F0 F0 F0 F0 F0 F0 F0 F0"}},
        FrameCase{"DateTimeNewer",
                  1,
                  [](CMainFrame& f) {
                      // In the newer dialect the time sends nothing by itself; the date completes
                      // one block holding both. The date comes first in the payload although it is
                      // passed last: 18 05 11 is 24, 5, 17, and 0D 2D 1E is 13, 45, 30.
                      f.SendTime(13, 45, 30);
                      f.SendDate(2024, 5, 17);
                  },
                  {"AA CA 22 22 18 05 11 0D 2D 1E AB 49"}},
        FrameCase{"DateTimeOlder",
                  0,
                  [](CMainFrame& f) {
                      // The older dialect sends one block per call. Its time fields go out plus
                      // one, 13:45:30 as 0E 2E 1F, while the date fields 18 05 11 are sent as they
                      // are.
                      f.SendTime(13, 45, 30);
                      f.SendDate(2024, 5, 17);
                  },
                  {"AA 15 EA 0E 2E 1F 04 FB", "AA 14 EB 18 05 11 D7 28"}},
        // A frame sent between the time and the date must not disturb the stamp.
        FrameCase{"DateTimeSurvivesFrameBetween",
                  1,
                  [](CMainFrame& f) {
                      f.SendTime(13, 45, 30);
                      // This word overwrites payload bytes 4 and 5 of the shared buffer, so the
                      // time must be held elsewhere until the date arrives.
                      Word(f, 20, 0x04, 0x00);
                      f.SendDate(2024, 5, 17);
                  },
                  {"AA C6 14 14 04 00 C7 D9", "AA CA 22 22 18 05 11 0D 2D 1E AB 49"}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(LongFrameLengthCode, SpecialSizesWinOverFormula) {
    // The ordinary code is the size plus 196, cut to one byte: 2 gives C6, and 60 gives 256, hence
    // 00. By that rule 384 would give 44 and 30 would give E2, but these sizes have fixed codes.
    const std::pair<size_t, uint8_t> cases[] = {{384, 0xFF}, {312, 0xFE}, {30, 0xFD}, {102, 0xFD},
                                                {2, 0xC6},   {6, 0xCA},   {60, 0x00}};
    for (auto [n, code] : cases) EXPECT_EQ(LongFrameLengthCode(n), code) << n;
}

TEST(LongFrame, BlockPayloadsCarryTheirCodeAndLength) {
    CMainFrame frame;
    RecordingSink sink;
    frame.SetTxSink(&sink);
    for (size_t n : {size_t{384}, size_t{312}, size_t{30}}) {
        frame.SendFrame(0, n);
        ASSERT_EQ(sink.blocks.back().size(), n + 6);
        EXPECT_EQ(sink.blocks.back()[1], LongFrameLengthCode(n));
        // The checksum covers header and payload, n + 4 bytes, and leaves out its own two.
        const uint16_t crc = CalcFrameCrc(sink.blocks.back().data(), n + 4);
        EXPECT_EQ(sink.blocks.back()[n + 4], crc & 0xFF);
        EXPECT_EQ(sink.blocks.back()[n + 5], crc >> 8);
    }
}

TEST(LongFrame, OversizedPayloadIsRefused) {
    CMainFrame frame;
    RecordingSink sink;
    frame.SetTxSink(&sink);
    // One byte more than the largest payload accepted above, 384.
    EXPECT_EQ(frame.SendFrame(0, 385), -1);
    EXPECT_TRUE(sink.blocks.empty());
}

// Pins an absolute result, 0xDE7B, which the comparison of the two implementations below cannot
// do: they could agree and both be wrong.
TEST(FrameCrc, CheckValue) {
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const uint16_t crc = CalcFrameCrc(digits, sizeof digits);
    EXPECT_EQ(crc & 0xFF, 0x7B);
    EXPECT_EQ(crc >> 8, 0xDE);
}

TEST(FrameCrc, TablesAgreeWithBitwiseForm) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. Lengths step by
    // 13 from 0 to 598, which takes in the empty input and both odd and even sizes.
    std::mt19937 rng(7);
    std::vector<uint8_t> data(600);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    for (size_t len = 0; len <= data.size(); len += 13)
        EXPECT_EQ(CalcFrameCrc(data.data(), len), CalcFrameCrcBitwise(data.data(), len)) << len;
}

}  // namespace
