// The serial port against the controller simulator over a pseudo-terminal:
// what the controller sends reaches the receiver whole, in order and once;
// what the program sends reaches the line whole and in order; open, close and
// a vanishing device behave.
#include <gtest/gtest.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <numeric>
#include <thread>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/framecrc.h"
#include "link/serialport.h"
#include "sim/controllersim.h"
#include "support/ctrlframes.h"
#include "support/rxpump.h"

namespace {

using namespace std::chrono_literals;

// Port numbers the tests ask for; MapTo alone decides what stands behind each. Any other number,
// such as 0, has no device path at all.
constexpr int kSimCom = 6;
constexpr int kMissingCom = 5;
constexpr auto kPatience = 20s;  // generous: CI machines are busy

// Builds a port map with three outcomes: the simulator's terminal, a path that does not exist, and
// no path. The last two let a test tell a failing open from a number the map does not know. The
// path is captured by value, so the map does not depend on the caller's string.
CPortMap MapTo(const std::string& simPath) {
    return CPortMap([simPath](int n) -> std::optional<std::string> {
        if (n == kSimCom)
            return simPath;
        if (n == kMissingCom)
            return "/dev/kestro-no-such-tty";
        return std::nullopt;
    });
}

// Test bytes in which a lost, repeated or moved stretch shows. The i / 251 term keeps the sequence
// from repeating every 256 bytes: with seed 9, byte 0 is 9, while byte 256 is 9 + 1792 + 1 = 1802,
// which is 10 modulo 256. Without it a missing run of exactly 256 bytes could go unseen.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
    return v;
}

// Polls every millisecond. The condition is tested before the deadline, so it is tried at least
// once even with a zero timeout, and the steady clock keeps a change of the system time from
// shortening or stretching the wait.
template <typename Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds timeout = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Joins the simulator's end of a pseudo-terminal to a real CSerialPort. The member order matters:
// the pump is built on the port, and since destruction runs in reverse, the port goes away before
// the simulator whose terminal it has open.
class SerialPortLink : public ::testing::Test {
  protected:
    // The error flag is global and outlives each test, so it is cleared here; otherwise a test
    // that provokes an error would leave it set for the next one.
    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal available";
        g_nCommError = 0;
        port.SetPortMap(MapTo(sim.SlavePath()));
    }

    // The order is fixed: StartCommThread returns false on a port that is not open.
    void OpenAndStart() {
        ASSERT_TRUE(port.OpenPort(kSimCom)) << port.LastOpenError().reason;
        ASSERT_TRUE(port.StartCommThread());
    }

    ControllerSimulator sim;
    CSerialPort port;
    RxPump pump{port};
};

TEST_F(SerialPortLink, ControllerFramesArriveWholeInOrderAndOnce) {
    OpenAndStart();
    ControllerSimulator::WordImage image{};
    // Each word gets its own value, from 0xA500 for word 0 to 0xA58D for word 47, so a block
    // carrying another block's words would differ.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint16_t>(0xA500 + i * 3);
    std::vector<uint8_t> stream;
    for (int round = 0; round < 20; ++round) {
        // Block b carries words 6b to 6b + 5 of the image, so the eight blocks of a round cover
        // words 0 to 47 without overlap.
        for (int block = 0; block < 8; ++block) {
            std::array<uint16_t, 6> words{};
            std::copy_n(image.begin() + block * 6, 6, words.begin());
            stream = Concat({stream, MakeCrcFrame(block, words)});
        }
        std::array<uint8_t, 12> data{};
        // The data starts at the round number, so round 5 sends 5 to 16 in a frame of type 1.
        // Rounds that share a type therefore still differ in content.
        std::iota(data.begin(), data.end(), static_cast<uint8_t>(round));
        stream = Concat({stream, MakeLegacyFrame(round % 4, data)});
    }
    sim.StartStreaming(stream, 20000, false);

    ASSERT_TRUE(pump.PumpBytes(stream.size()));
    sim.StopStreaming();
    EXPECT_EQ(pump.bytes, stream);
    // The handler is told the port number with each byte, so there must be one entry per byte,
    // each naming the opened port.
    EXPECT_EQ(pump.ports, std::vector<int>(stream.size(), kSimCom));

    // The first block is a CRC frame exactly as the controller computes it.
    const std::vector<uint8_t> first(pump.bytes.begin(), pump.bytes.begin() + 16);
    EXPECT_EQ(first[0], 0xAA);
    EXPECT_EQ(first[1], 0x80);
    // Words travel low byte first: word 0 is 0xA500 and arrives as 0x00, 0xA5.
    EXPECT_EQ(first[2], 0x00);
    EXPECT_EQ(first[3], 0xA5);
    // The checksum covers the first 14 bytes, that is two of header and six words, and follows
    // them low byte first.
    const uint16_t crc = CalcFrameCrc(first.data(), 14);
    EXPECT_EQ(first[14], crc & 0xFF);
    EXPECT_EQ(first[15], crc >> 8);
    EXPECT_EQ(g_nCommError, 0);
}

TEST_F(SerialPortLink, BatchedReceptionKeepsEveryByteInOrderWithFewWakesAndSendsStillGoOut) {
    port.SetReceiveBatching(50ms);
    OpenAndStart();
    // Half a second of the line rate, written a few bytes at a time.
    const std::vector<uint8_t> stream = Pattern(960, 9);
    // Counted after the open, so that only wakes from here on are held against the limit.
    const size_t wakesBefore = pump.Wakes();
    sim.StartStreaming(stream, 1920, false);
    ASSERT_TRUE(pump.PumpBytes(stream.size()));
    sim.StopStreaming();
    EXPECT_EQ(pump.bytes, stream);
    // Unbatched, every write of the simulator would wake the owner (hundreds).
    EXPECT_LT(pump.Wakes() - wakesBefore, 60u);

    // A block handed over while input rests is written without waiting for it.
    sim.StartStreaming(Pattern(256, 1), 1920, true);
    ASSERT_TRUE(pump.PumpBytes(stream.size() + 16));
    const std::vector<uint8_t> block = Pattern(40, 0x33);
    ASSERT_TRUE(port.SendBlock(block.data(), block.size()));
    ASSERT_TRUE(sim.WaitReceived(block.size(), kPatience));
    EXPECT_EQ(sim.Received(), block);
    sim.StopStreaming();
}

TEST_F(SerialPortLink, FirmwareHalvesHandedOverBackToBackArriveWholeAndInOrder) {
    OpenAndStart();
    // The two seeds give the halves different bytes, starting with 0x11 and 0x5A, so halves that
    // were swapped or mixed would not match the joined 2055 bytes.
    const std::vector<uint8_t> first = Pattern(1027, 0x11);
    const std::vector<uint8_t> second = Pattern(1028, 0x5A);
    ASSERT_TRUE(port.SendBlock(first.data(), first.size()));
    std::this_thread::sleep_for(1ms);  // the updater's pause between the halves
    ASSERT_TRUE(port.SendBlock(second.data(), second.size()));

    std::vector<uint8_t> expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    ASSERT_TRUE(sim.WaitReceived(expected.size(), kPatience));
    EXPECT_EQ(sim.Received(), expected);
}

TEST_F(SerialPortLink, FramesFromTheMainFrameKeepTheirBoundaries) {
    OpenAndStart();
    CMainFrame frame;
    // The main frame hands its finished frames to the port through this sink, so the test runs the
    // same SendBlock path as the tests above.
    frame.SetTxSink(&port);
    for (size_t i = 0; i < kLongFrameMaxPayload; ++i)
        frame.m_abyLongFrame[4 + i] = static_cast<uint8_t>(i);
    frame.SendFrame(0, kLongFrameMaxPayload);  // a long block still being written...
    frame.SendRequest(0xF1);                   // ...while short ones queue behind it
    frame.SendActionCommand(4);

    const size_t total = (kLongFrameMaxPayload + 6) + 8 + 8;
    ASSERT_TRUE(sim.WaitReceived(total, kPatience));
    const auto blocks = ControllerSimulator::SplitCommandFrames(sim.Received());
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].size(), kLongFrameMaxPayload + 6);
    EXPECT_EQ(blocks[0][1], 0xFF);
    // The request's argument, 0xF1, stands in the sixth byte; in the action command below, the 4
    // stands in the same place.
    EXPECT_EQ(blocks[1], (std::vector<uint8_t>{0xAA, 0x13, 0xEC, 0x07, 0x01, 0xF1, 0xA2, 0x5D}));
    EXPECT_EQ(blocks[2], (std::vector<uint8_t>{0xAA, 0xC6, 0xA0, 0xA0, 0x88, 0x04, 0xC5, 0x0C}));
}

TEST_F(SerialPortLink, BlockLongerThanTheSendBufferIsRefusedNotCut) {
    OpenAndStart();
    // A value other than 0 shows whether a send touched the count: a refused block must leave it
    // at 7, and an accepted one sets it back to 0.
    port.m_nTxIdleTicks = 7;
    const std::vector<uint8_t> tooLong = Pattern(kSendBufferSize + 1, 1);
    EXPECT_FALSE(port.SendBlock(tooLong.data(), tooLong.size()));
    EXPECT_EQ(port.m_nTxIdleTicks, 7);

    // Exactly the buffer size is the largest block accepted; one byte more was refused above. The
    // other seed tells this block's bytes from the refused ones.
    const std::vector<uint8_t> full = Pattern(kSendBufferSize, 2);
    EXPECT_TRUE(port.SendBlock(full.data(), full.size()));
    EXPECT_EQ(port.m_nTxIdleTicks, 0);
    ASSERT_TRUE(sim.WaitReceived(full.size(), kPatience));
    EXPECT_EQ(sim.Received(), full);  // nothing of the refused block went out
}

TEST_F(SerialPortLink, SendWithThePortClosedSendsNothingAndKeepsTheIdleCount) {
    port.m_nTxIdleTicks = 12;
    const uint8_t frame[8] = {0xAA, 0x13, 0xEC, 0x07, 0x01, 0xF1, 0xA2, 0x5D};
    EXPECT_FALSE(port.SendBlock(frame, sizeof frame));
    EXPECT_EQ(port.m_nTxIdleTicks, 12);
}

// Closing has to stop a thread that is busy reading and also empty the queue it filled, so that no
// byte of the closed session is handed over later.
TEST_F(SerialPortLink, CloseWhileStreamingReturnsAndDropsTheClosedSessionsBytes) {
    OpenAndStart();
    sim.StartStreaming(Pattern(4096, 3), 0, true);
    ASSERT_TRUE(pump.PumpBytes(1000));

    // Stop handing over and let the stream go on: once more has been written
    // than the kernel buffers between the two ends, the port's thread has
    // read it into its queue.
    ASSERT_TRUE(sim.WaitStreamed(sim.BytesStreamed() + 256 * 1024, kPatience));
    // Closing on another thread lets this one put a limit on the wait.
    auto closing = std::async(std::launch::async, [&] { port.CloseComPort(); });
    ASSERT_EQ(closing.wait_for(kPatience), std::future_status::ready) << "close deadlocked";
    closing.get();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.IsThreadRunning());

    const size_t handed = pump.bytes.size();
    // Dispatching after the close finds nothing, although the queue had been filling until then.
    EXPECT_EQ(port.DispatchReceived(), 0u);
    EXPECT_EQ(pump.bytes.size(), handed);
    sim.StopStreaming();
}

TEST_F(SerialPortLink, ReopenedPortHandsOverOnlyTheNewSessionsBytes) {
    OpenAndStart();
    // The wake count is read before sending, so a wake that comes before the wait begins still
    // counts.
    const size_t seen = pump.Wakes();
    ASSERT_TRUE(sim.Send(std::vector<uint8_t>(64, 0x01)));
    ASSERT_TRUE(pump.WaitForWakeAfter(seen));  // queued, not yet handed over

    port.CloseComPort();
    OpenAndStart();
    const std::vector<uint8_t> fresh = Pattern(100, 0x80);
    ASSERT_TRUE(sim.Send(fresh));
    ASSERT_TRUE(pump.PumpBytes(fresh.size()));
    // Had the first session's bytes stayed queued, the list would begin with 0x01 instead of 0x80.
    EXPECT_EQ(pump.bytes, fresh);
}

TEST_F(SerialPortLink, ControllerEndClosingSetsTheErrorOnceAndStopsPolling) {
    OpenAndStart();
    sim.CloseEnd();
    ASSERT_TRUE(WaitFor([] { return g_nCommError.load() == 1; }));

    // The device is gone: nothing more is reported and the thread idles
    // instead of spinning on the hang-up, until the scheduler closes the port.
    g_nCommError = 0;
    const uint8_t frame[8] = {0xAA, 0x13, 0xEC, 0x07, 0x01, 0xF1, 0xA2, 0x5D};
    EXPECT_FALSE(port.SendBlock(frame, sizeof frame));
    // This clock adds up the processor time of all the process's threads. The test thread sleeps,
    // so a receive thread spinning on the hang-up would use close to 0.3 s in these 300 ms, twice
    // the limit.
    timespec before{}, after{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    std::this_thread::sleep_for(300ms);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    // The nanosecond difference may be negative and the sum still holds: from 1.9 s to 2.0 s gives
    // 1 - 0.9 = 0.1 s.
    const double cpuSeconds =
        (after.tv_sec - before.tv_sec) + (after.tv_nsec - before.tv_nsec) / 1e9;
    EXPECT_EQ(g_nCommError, 0);
    EXPECT_LT(cpuSeconds, 0.15) << "the receive thread spins on a lost device";
    EXPECT_TRUE(port.IsThreadRunning());

    port.CloseComPort();
    EXPECT_FALSE(port.IsThreadRunning());
}

// Two ways lead to the same kind of failure: the map names a path that does not exist, or it names
// none. Neither may spoil the port object, and a later successful open clears the stored error.
TEST_F(SerialPortLink, MissingDeviceFailsWithItsReasonAndAGoodOneOpensAfter) {
    EXPECT_FALSE(port.OpenPort(kMissingCom));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.LastOpenError().kind, PortOpenFailure::NoSuchDevice);
    EXPECT_NE(port.LastOpenError().reason.find("/dev/kestro-no-such-tty"), std::string::npos);

    EXPECT_FALSE(port.OpenPort(0));  // the Port list with nothing selected
    EXPECT_EQ(port.LastOpenError().kind, PortOpenFailure::NoSuchDevice);

    OpenAndStart();
    EXPECT_EQ(port.LastOpenError().kind, PortOpenFailure::None);
    EXPECT_EQ(port.DevicePath(), sim.SlavePath());
    ASSERT_TRUE(sim.Send({0xAA, 0x55}));
    ASSERT_TRUE(pump.PumpBytes(2));
    EXPECT_EQ(pump.bytes, (std::vector<uint8_t>{0xAA, 0x55}));
}

TEST_F(SerialPortLink, SecondOpenOfADeviceInUseIsRefusedUntilItIsClosed) {
    OpenAndStart();
    // A separate port object on the same device stands in for another program. Its open succeeds
    // once the first port closes, so closing must also give up the claim on the device.
    CSerialPort other(MapTo(sim.SlavePath()));
    EXPECT_FALSE(other.OpenPort(kSimCom));
    EXPECT_EQ(other.LastOpenError().kind, PortOpenFailure::Busy);
    EXPECT_NE(other.LastOpenError().reason.find("in use"), std::string::npos);

    port.CloseComPort();
    EXPECT_TRUE(other.OpenPort(kSimCom)) << other.LastOpenError().reason;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the fixture's.
class LineSettings : public SerialPortLink, public ::testing::WithParamInterface<int> {};

TEST_P(LineSettings, RawEightNoneOneWithoutFlowControl) {
    const int baud = GetParam();
    ASSERT_TRUE(port.OpenPort(kSimCom, baud));
    EXPECT_EQ(g_nCommError, 0) << "a pseudo-terminal's missing modem lines are no fault";
    // Read back from the terminal itself, so the checks see what the device holds. No receive
    // thread is needed, as OpenPort applies the settings.
    const std::optional<termios> tio = sim.SlaveAttributes();
    ASSERT_TRUE(tio.has_value());
    // Any speed other than the first two is taken as 921600, so a further value in the list below
    // needs its own branch here.
    const speed_t expected = baud == 19200 ? B19200 : baud == 115200 ? B115200 : B921600;
    EXPECT_EQ(cfgetospeed(&*tio), expected);
    EXPECT_EQ(cfgetispeed(&*tio), expected);
    EXPECT_EQ(tio->c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio->c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_NE(tio->c_cflag & CREAD, 0u);
    EXPECT_NE(tio->c_cflag & CLOCAL, 0u);
    // Frames are binary. With software flow control on, the 0x13 in a request frame would be taken
    // as a stop character, and ICRNL would turn a received 0x0D into 0x0A.
    EXPECT_EQ(tio->c_iflag & (IXON | IXOFF | ICRNL), 0u);
    // Canonical mode would hold input back until a line ends, echo would send the controller's
    // bytes back to it, and ISIG would treat some data bytes as signal keys.
    EXPECT_EQ(tio->c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio->c_oflag & OPOST, 0u);
}

// The link's speed and the two a firmware update may reopen at.
INSTANTIATE_TEST_SUITE_P(Bauds, LineSettings, ::testing::Values(19200, 115200, 921600));

// 12345 is not among the standard terminal speeds. The open still succeeds, and the fault shows
// only in the global error flag.
TEST_F(SerialPortLink, LineSettingTheDeviceRefusesOpensButReportsTheError) {
    EXPECT_TRUE(port.OpenPort(kSimCom, 12345));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(g_nCommError, 1);
}

TEST(SerialPortOpen, DeviceThatIsNoTerminalOpensButReportsTheError) {
    // mkstemp writes the final name into this array, so it cannot be a pointer to a literal.
    char path[] = "/tmp/kestro-not-a-tty-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    g_nCommError = 0;
    {
        const std::string file = path;
        CSerialPort port(CPortMap([file](int) -> std::optional<std::string> { return file; }));
        EXPECT_TRUE(port.OpenPort(1));
        EXPECT_EQ(g_nCommError, 1);
    }
    unlink(path);
}

TEST(SerialPortOpen, CloseIsSafeInEveryState) {
    ControllerSimulator sim;
    ASSERT_TRUE(sim.IsOpen());
    CSerialPort port(MapTo(sim.SlavePath()));
    port.CloseComPort();  // never opened
    port.CloseComPort();
    EXPECT_FALSE(port.StartCommThread());  // nothing to serve

    ASSERT_TRUE(port.OpenPort(kSimCom));
    port.CloseComPort();  // open without a thread
    EXPECT_FALSE(port.IsOpen());

    ASSERT_TRUE(port.OpenPort(kSimCom));
    ASSERT_TRUE(port.StartCommThread());
    // The port gives up its own device before opening it again, so this does not fail as busy. The
    // new session has no thread until one is started.
    ASSERT_TRUE(port.OpenPort(kSimCom));  // a new open ends the old thread first
    EXPECT_FALSE(port.IsThreadRunning());
    ASSERT_TRUE(port.StartCommThread());
    // The destructor closes the rest.
}

struct ReasonCase {
    int error;
    PortOpenFailure kind;
    // Text the reason must contain besides the device path.
    const char* mentions;
};

class OpenFailureReasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(OpenFailureReasons, TellTheUserWhatToDo) {
    const PortOpenError e = DescribeOpenFailure(GetParam().error, "/dev/ttyUSB0");
    EXPECT_EQ(e.kind, GetParam().kind);
    EXPECT_EQ(e.systemError, GetParam().error);
    EXPECT_NE(e.reason.find("/dev/ttyUSB0"), std::string::npos) << e.reason;
    EXPECT_NE(e.reason.find(GetParam().mentions), std::string::npos) << e.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, OpenFailureReasons,
    ::testing::Values(ReasonCase{EACCES, PortOpenFailure::PermissionDenied, "dialout"},
                      ReasonCase{EPERM, PortOpenFailure::PermissionDenied, "dialout"},
                      ReasonCase{EBUSY, PortOpenFailure::Busy, "in use by another program"},
                      ReasonCase{EWOULDBLOCK, PortOpenFailure::Busy, "in use"},
                      ReasonCase{ENOENT, PortOpenFailure::NoSuchDevice, "No such device"},
                      ReasonCase{ENXIO, PortOpenFailure::NoSuchDevice, "No such device"},
                      ReasonCase{EIO, PortOpenFailure::Other, "/dev/ttyUSB0"}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) {
        // Test names must be unique within the suite, so each error number can appear in one row
        // only; EACCES becomes errno13 on Linux.
        return "errno" + std::to_string(info.param.error);
    });

}  // namespace

namespace {

// The whole receive path: simulator, pseudo-terminal, port thread, UI-thread
// hand-over and the view's frame receiver.
TEST_F(SerialPortLink, SimulatorFramesReachTheReceiverAsValidFrames) {
    CMainFrame frame;
    CKestroView view(frame);
    // This handler takes the place of the pump's, so it keeps filling pump.bytes itself besides
    // feeding the view. It refers to the view, so bytes may be dispatched only while the view
    // lives.
    port.SetRxHandler([&](uint8_t byte, int portNumber) {
        pump.bytes.push_back(byte);
        view.OnRxByte(byte, portNumber);
    });
    OpenAndStart();

    std::vector<uint8_t> stream;
    for (int block = 0; block < 10; ++block)
        stream =
            Concat({stream, MakeCrcFrame(block, {1, 2, 3, 4, 5, static_cast<uint16_t>(block)})});
    stream = Concat({stream, MakeLegacyFrame(0, {})});  // live status switches to the older dialect
    sim.StartStreaming(stream, 20000, false);

    ASSERT_TRUE(pump.PumpBytes(stream.size()));
    // Ten CRC frames and one of the older kind make 11. The older one has to come last for the
    // protocol flag below to end at 0.
    EXPECT_EQ(view.m_ctrl.m_nRxFrameCount, 11);
    EXPECT_EQ(frame.m_bCrcProtocol, 0);
    EXPECT_EQ(view.m_ctrl.m_nRxIdleTicks, 0);
}

}  // namespace
