// Frame assembly and the dialect the receiver learns from valid frames.
#include <gtest/gtest.h>

#include "link/para.h"
#include "support/hexbytes.h"
#include "support/receiverfixture.h"

namespace {

// Six words carry as many payload bytes as the twelve of kData. No byte repeats within either set,
// so a swapped or lost byte alters the frame.
const std::array<uint16_t, 6> kWords{0x0102, 0x0304, 0x0506, 0x0708, 0x1112, 0x1314};
const std::array<uint8_t, 12> kData{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

Bytes Good() {
    return MakeCrcFrame(3, kWords);
}

// Works on its own copy, so the caller's frame stays valid. Flipping one bit is certain to change
// the byte, whatever it held; the index must lie inside the frame.
Bytes Corrupted(Bytes frame, size_t at) {
    frame[at] ^= 0x01;
    return frame;
}

// Shortens a copy of the frame; from + count must not pass its end.
Bytes WithoutBytes(Bytes frame, size_t from, size_t count) {
    frame.erase(frame.begin() + from, frame.begin() + from + count);
    return frame;
}

struct StreamCase {
    const char* name;
    Bytes stream;
    int validFrames;
};

// Joins the receiver fixture, which supplies view, frame and Feed, with one stream per test. Each
// case gets a new fixture, so no frame count carries over.
class ReceiverStream : public ReceiverTest, public ::testing::WithParamInterface<StreamCase> {};

// State 0 is idle: after the last byte, neither a counted nor a refused frame may leave the
// receiver waiting for more.
TEST_P(ReceiverStream, CountsOnlyValidFramesAndEndsIdle) {
    Feed(GetParam().stream);
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, GetParam().validFrames);
    EXPECT_EQ(frame.m_nRxState, 0);
}

// A frame is 16 bytes: start, type, twelve payload bytes at offsets 2 to 13, and two check bytes.
// Offsets 14 and 15 therefore break the check itself, and 7 breaks the data under it. In
// BytesLostInsideFrame the first frame has 13 bytes left, takes three from the second and fails
// its check; the second's other 13 are dropped while idle, so just the third counts.
INSTANTIATE_TEST_SUITE_P(
    Streams, ReceiverStream,
    ::testing::Values(
        StreamCase{"CrcFrame", Good(), 1}, StreamCase{"LegacyFrame", MakeLegacyFrame(1, kData), 1},
        StreamCase{"BadCrcThenGood", Concat({Corrupted(Good(), 14), Good()}), 1},
        StreamCase{"BadDataThenGood", Concat({Corrupted(Good(), 7), Good()}), 1},
        StreamCase{"BadSumThenGood",
                   Concat({Corrupted(MakeLegacyFrame(2, kData), 15), MakeLegacyFrame(2, kData)}),
                   1},
        // Type 24 with an all-zero payload: the sum is 0xAA + 0x18.
        StreamCase{"LegacySumHighByteFirst",
                   HexBytes("AA 18 00 00 00 00 00 00 00 00 00 00 00 00 00 C2"), 1},
        StreamCase{"LegacySumSwapped", HexBytes("AA 18 00 00 00 00 00 00 00 00 00 00 00 00 C2 00"),
                   0},
        StreamCase{
            "StartByteInsidePayloadIsData",
            Concat({MakeCrcFrame(4, {0xAAAA, 0x00AA, 0xAA00, 0xAAAA, 0, 0}),
                    MakeLegacyFrame(1, {0xAA, 0xAA, 0, 0, 0xAA, 0, 0, 0, 0, 0, 0, 0xAA}), Good()}),
            3},
        // Three bytes lost: the next frame's start completes the broken one,
        // the rest of it is discarded while idle, and the third arrives whole.
        StreamCase{"BytesLostInsideFrame",
                   Concat({WithoutBytes(Good(), 5, 3), MakeCrcFrame(20, {}), Good()}), 1},
        StreamCase{"NoiseWhileIdle", Concat({HexBytes("F0 F0 55 00 FF 3A"), Good()}), 1},
        StreamCase{"StrayDigitCostsOneByte", Concat({HexBytes("37 55"), Good()}), 1},
        // The byte a stray digit costs may be the next frame's start.
        StreamCase{"StrayDigitSwallowsStart", Concat({HexBytes("37"), Good(), Good()}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiverTest, ValidFrameZeroesIdleTicksAndBadFrameChangesNothing) {
    // A nonzero start value makes the reset visible. Offset 15 is the last byte, so the bad frame
    // is fully assembled and refused only by its check.
    view.m_ctrl.m_nRxIdleTicks = 7;
    Feed(Corrupted(Good(), 15));
    EXPECT_EQ(view.m_ctrl.m_nRxIdleTicks, 7);
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 0);
    Feed(Good());
    EXPECT_EQ(view.m_ctrl.m_nRxIdleTicks, 0);
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 1);
}

TEST_F(ReceiverTest, ControllerSetCountsAsReceivedFromTheFirstValidFrameOfEitherDialect) {
    for (const Bytes& first : {Good(), MakeLegacyFrame(1, kData)}) {
        // Cleared by hand in each round, because the first round leaves the flag at 1 and the
        // second dialect would then pass without setting it.
        g_ParaCtrl.m_bFromController = 0;
        Feed(Corrupted(first, 7));
        EXPECT_EQ(g_ParaCtrl.m_bFromController, 0);
        Feed(first);
        EXPECT_EQ(g_ParaCtrl.m_bFromController, 1);
    }
}

TEST_F(ReceiverTest, PortOutsideOneToSixtyFourIsRefusedWithoutEffect) {
    // Leaves a frame half assembled, so that a refused byte has a state and a buffer it could
    // disturb.
    Feed(HexBytes("AA 83 01"));
    const int state = frame.m_nRxState;
    const auto buffer = view.m_ctrl.m_abyRxBuf;
    // 0 and 65 lie directly outside the accepted range; the other two are a negative and a far
    // larger number.
    for (intptr_t port : {0, 65, -1, 1000}) {
        EXPECT_EQ(view.OnRxByte(0x55, port), -1) << port;
        EXPECT_EQ(frame.m_nRxState, state) << port;
        EXPECT_EQ(view.m_ctrl.m_abyRxBuf, buffer) << port;
    }
    // Both ends of the range are accepted, and the two bytes advance the same frame by one state
    // each although their ports differ.
    EXPECT_EQ(view.OnRxByte(0x02, 1), 0);
    EXPECT_EQ(view.OnRxByte(0x03, 64), 0);
    EXPECT_EQ(frame.m_nRxState, state + 2);
}

TEST_F(ReceiverTest, OnlyTheLowByteOfWParamIsTheByte) {
    // The start byte arrives as 0xABCDAA, for example; compared without masking, it would not
    // match 0xAA and the frame would never begin.
    for (uint8_t b : Good()) ASSERT_EQ(view.OnRxByte(0xABCD00u | b, kPort), 0);
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 1);
}

// The dialect flag follows the last frame that proves a dialect.
TEST_F(ReceiverTest, DialectFlagFollowsCrcFramesAndLegacyLiveStatusOnly) {
    struct Step {
        const char* what;
        Bytes bytes;
        int crcProtocol;
    };
    // The order matters, since each step starts from the flag the one before it left. Type 1 is
    // tried while the flag is 1 and type 2 while it is 0, and the damaged type 0 comes before the
    // valid one, which would otherwise have cleared the flag already.
    const Step steps[] = {
        {"crc frames", Concat({Good(), MakeCrcFrame(0, {}), MakeCrcFrame(55, {})}), 1},
        {"legacy type 1 keeps it", MakeLegacyFrame(1, kData), 1},
        {"bad type 0 keeps it", Corrupted(MakeLegacyFrame(0, kData), 14), 1},
        {"legacy type 0 clears it", MakeLegacyFrame(0, kData), 0},
        {"legacy type 2 keeps it cleared", MakeLegacyFrame(2, kData), 0},
        {"boot reply keeps it cleared", MakeBootReply(3, 0, 0), 0},
        {"next crc frame sets it", Good(), 1},
    };
    // The flag is 1 before any frame arrives, so the first step cannot show that a CRC frame sets
    // it; the last step does, after type 0 has cleared it.
    EXPECT_EQ(frame.m_bCrcProtocol, 1);
    EXPECT_EQ(g_ParaCtrl.m_bCrcLink, 1);
    for (const auto& s : steps) {
        Feed(s.bytes);
        EXPECT_EQ(frame.m_bCrcProtocol, s.crcProtocol) << s.what;
        EXPECT_EQ(g_ParaCtrl.m_bCrcLink, s.crcProtocol) << s.what;
    }
}

TEST_F(ReceiverTest, LegacyFramesForgetTheReportedFirmwareChecksums) {
    // Nonzero markers: a CRC frame and a damaged legacy frame must leave them alone, and a valid
    // legacy frame must zero both.
    frame.m_dwCtrlImageCrc1 = 0x11111111;
    frame.m_dwCtrlImageCrc2 = 0x22222222;
    Feed(Good());
    EXPECT_EQ(frame.m_dwCtrlImageCrc1, 0x11111111u);
    Feed(Corrupted(MakeLegacyFrame(4, kData), 2));
    EXPECT_EQ(frame.m_dwCtrlImageCrc1, 0x11111111u);
    Feed(MakeLegacyFrame(4, kData));
    EXPECT_EQ(frame.m_dwCtrlImageCrc1, 0u);
    EXPECT_EQ(frame.m_dwCtrlImageCrc2, 0u);
}

TEST_F(ReceiverTest, RestartFromOutsideDropsThePartialFrame) {
    const Bytes good = Good();
    // Stops after 9 of 16 bytes. Without the restart, the first 7 bytes of the next copy would
    // fill up this frame, its check would fail, and the count would stay at 0.
    Feed(Bytes(good.begin(), good.begin() + 9));
    frame.m_nRxState = 0;  // as a port open or a Bluetooth command does
    Feed(good);
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 1);
}

}  // namespace
