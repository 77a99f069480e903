// Whole firmware updates through the real serial port against the
// simulator's bootloader, at the link's 19200 baud and at 115200: what the
// bootloader assembles, the port's speed during and after the update, and the
// endings the dialog shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "link/le32.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/statetargets.h"
#include "sim/simbootloader.h"
#include "sim/simportmap.h"
#include "support/fakeribbon.h"
#include "support/firmwarefiles.h"
#include "support/tempdir.h"
#include "support/updaterig.h"

namespace {

constexpr int kSimCom = UpdateRig::kSimCom;

// Package n starts at n * 2048, so the last one, 124, starts at 0x3E000. With package checksums
// reported, the update can skip what the controller already holds.
SimBootloader::Options LargeImageBootloader() {
    SimBootloader::Options options;
    options.packageSize = 2048;
    options.lastPackage = 124;
    options.reportPackageChecksums = true;
    return options;
}

// Both ends are included: Numbers(4, 62) has 59 entries.
std::vector<int> Numbers(int first, int last) {
    std::vector<int> n;
    for (int i = first; i <= last; ++i) n.push_back(i);
    return n;
}

// Each test attaches a bootloader to the simulator, runs one update through the rig and then
// compares three views of it: what the bootloader assembled, what the dialog showed and how the
// line was set.
class UpdateOverThePort : public ::testing::Test {
  protected:
    // A fatal failure here makes the framework skip the test body, so no test runs without a port.
    void SetUp() override { ASSERT_TRUE(rig.Ready()) << "no pseudo-terminal available"; }

    // Expects exactly one dialog in total, so it serves for one update per test. Its ASSERTs
    // return from this helper alone; the calling test carries on with its own checks.
    void Update(const std::string& name, const std::vector<uint8_t>& file, int baud) {
        const std::string path = dir.File(name);
        WriteBinaryFile(path, file);
        rig.Update(path, baud);
        ASSERT_TRUE(rig.ui.messages.empty()) << rig.ui.messages.front();
        ASSERT_EQ(rig.dialog.shown, 1);
    }
    // The text is written as raw bytes, which keeps its line ends exactly as generated.
    void UpdateHex(const std::vector<uint8_t>& image, int baud) {
        const std::string hex = HexFromImage(image, 0x1000, 0x10000);
        Update("fw.hex", {hex.begin(), hex.end()}, baud);
    }
    const std::string& Shown() const { return rig.dialog.shownState; }

    TempDir dir;
    UpdateRig rig;
    // These two refer into the rig and must be declared after it.
    ControllerSimulator& sim = rig.sim;
    CMainFrame& frame = rig.frame;
};

TEST_F(UpdateOverThePort, SmallHexImageArrivesWholeAt19200) {
    SimBootloader boot(sim, {});
    const std::vector<uint8_t> source = SmallHexImage(277, 70);
    UpdateHex(source, 19200);

    EXPECT_EQ(Shown(), "Upgrade Success");
    // Packages 4 to 62 make 62 - 4 + 1 = 59, the count the dialog ends on.
    EXPECT_EQ(rig.finalPackage, 59);
    EXPECT_EQ(boot.EnterRequests(), 1);
    EXPECT_EQ(boot.Accepted(), Numbers(4, 62));
    const std::vector<uint8_t> image = boot.Image();
    // Everything below the checksums is the file's; then the range checksums,
    // the image checksum, the mode byte and the seal.
    EXPECT_TRUE(
        std::equal(image.begin() + 0x1000, image.begin() + 0xFBF2, source.begin() + 0x1000));
    // The eight bytes from 0xFBF2 to 0xFBF9 are the range checksums, which the source does not
    // contain. This stretch is therefore compared with the image the frame loaded.
    EXPECT_TRUE(std::equal(image.begin() + 0x1000, image.begin() + 0xFBFA,
                           frame.m_abFirmware.begin() + 0x1000));
    EXPECT_EQ(ReadLe32(&image[0xFBFA]), frame.m_dwImageCrc);
    EXPECT_EQ(image[0xFBFE], 0xAA);
    EXPECT_EQ(image[0xFBFF], 0x55);
    // The speed constants are plain integers, and the cast gives both sides of the comparison the
    // same type.
    EXPECT_EQ(rig.speedDuring, static_cast<speed_t>(B19200));
    EXPECT_EQ(rig.LineSpeed(), static_cast<speed_t>(B19200));
    EXPECT_EQ(frame.m_bMonitor, 1);
}

TEST_F(UpdateOverThePort, AHexFileBuiltForAFlashBaseArrivesAsTheSameFileWithoutIt) {
    SimBootloader boot(sim, {});
    const std::vector<uint8_t> source = SmallHexImage(277, 72);
    const std::string flashBased =
        HexFromImage(source, 0x1000, 0x10000, {16, "\r\n", true, 0x0800});
    // Makes sure the text really carries the base record: type 4 with upper address 0x0800, so
    // 0x1000 is written as 0x08001000. Without that record the test would merely repeat the plain
    // case.
    ASSERT_NE(flashBased.find(":020000040800F2"), std::string::npos);
    Update("flash.hex", {flashBased.begin(), flashBased.end()}, 19200);
    EXPECT_EQ(Shown(), "Upgrade Success");
    EXPECT_EQ(boot.Accepted(), Numbers(4, 62));

    // The same image written from address 0.
    const std::string plainPath = dir.File("plain.hex");
    const std::string plain = HexFromImage(source, 0x1000, 0x10000);
    WriteBinaryFile(plainPath, {plain.begin(), plain.end()});
    // Loaded apart from the frame, so the expected bytes do not come from the image that was just
    // sent.
    CFirmwareImage expected;
    ASSERT_EQ(expected.LoadFirmwareFile(plainPath), FirmwareLoad::Ok);
    const std::vector<uint8_t> image = boot.Image();
    // Zero can mean "no difference" because the comparison starts at 0x1000. Stopping at the first
    // mismatch reports one address instead of thousands of failures.
    size_t firstDifference = 0;
    for (size_t a = 0x1000; a < 0xFBFA && !firstDifference; ++a)
        if (image[a] != expected.m_abFirmware[a])
            firstDifference = a;
    EXPECT_EQ(firstDifference, 0u);
    EXPECT_EQ(ReadLe32(&image[0xFBFA]), expected.m_dwImageCrc);
}

// After an update the device on the line runs new firmware: what it reported
// before is forgotten when the port is reopened.
TEST_F(UpdateOverThePort, ReopeningThePortForgetsWhatTheControllerReported) {
    MarkWordReceived(124);
    WriteReportedValue(rig.view.m_ctrl, "m_wAnalogmeter1", -1, 0x0800);
    frame.ReopenPort(115200);
    ASSERT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_FALSE(WordReceived(124));
    // The first reopening cleared the mark, so it is set again to show that going back to 19200
    // forgets it as well.
    MarkWordReceived(124);
    WriteReportedValue(rig.view.m_ctrl, "m_wAnalogmeter1", -1, 0x0800);
    frame.ReopenPort(19200);
    ASSERT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_FALSE(WordReceived(124));
    frame.m_bCrcProtocol = 0;
    EXPECT_FALSE(rig.view.m_ctrl.ValueReported("m_wAnalogmeter1"));
}

TEST_F(UpdateOverThePort, LargeBinImageArrivesWholeAt115200AndThePortGoesBackTo19200) {
    SimBootloader boot(sim, LargeImageBootloader());
    const std::vector<uint8_t> source = LargeRawImage(0x40000, 71);
    Update("fw.bin", source, 115200);

    EXPECT_EQ(Shown(), "Upgrade Success");
    // Packages 4 to 124 make 121.
    EXPECT_EQ(rig.finalPackage, 121);
    EXPECT_EQ(boot.Accepted(), Numbers(4, 124));
    const std::vector<uint8_t> image = boot.Image();
    // The start 0x2000 is package 4 at 2048 bytes each. The end lies 484 bytes into package 124,
    // where the mode byte and the seal follow at 0x3E1E4 and 0x3E1E5.
    EXPECT_TRUE(
        std::equal(image.begin() + 0x2000, image.begin() + 0x3E000 + 484, source.begin() + 0x2000));
    EXPECT_EQ(image[0x3E000 + 484], 0xAA);
    EXPECT_EQ(image[0x3E000 + 485], 0x55);
    EXPECT_EQ(rig.speedDuring, static_cast<speed_t>(B115200));
    EXPECT_EQ(rig.LineSpeed(), static_cast<speed_t>(B19200));
}

TEST_F(UpdateOverThePort, PackagesTheControllerHoldsAreSkippedAndTheImageStillEndsUpWhole) {
    SimBootloader boot(sim, LargeImageBootloader());
    const std::vector<uint8_t> source = LargeRawImage(0x40000, 72);
    // The controller runs a build that differs only in packages 40 to 49.
    std::vector<uint8_t> held = source;
    // XOR with a nonzero value changes every byte from 0x14000 up to 0x19000, so each of the ten
    // packages differs and none outside them does.
    for (size_t a = 40 * 2048; a < 50 * 2048; ++a) held[a] ^= 0x5A;
    boot.SetHeldImage(held);
    Update("fw.bin", source, 115200);

    EXPECT_EQ(Shown(), "Upgrade Success");
    int data = 0;
    // Just the positive entries of the list are counted as data packages.
    for (int n : boot.Accepted()) data += n > 0;
    EXPECT_EQ(data, 10) << "only packages 40 to 49 travel";
    const std::vector<uint8_t> image = boot.Image();
    // The bytes outside packages 40 to 49 can match only because the bootloader kept the ones it
    // already held.
    EXPECT_TRUE(
        std::equal(image.begin() + 0x2000, image.begin() + 0x3E000 + 484, source.begin() + 0x2000));
}

TEST_F(UpdateOverThePort, FourRefusalsFailTheUpdateAndThePortStillGoesBackTo19200) {
    SimBootloader boot(sim, {});
    // Four refusals are the first sending and its three repeats, one more than the update
    // tolerates. Packages 4 to 9 have been accepted by then.
    boot.RefusePackage(10, 4);
    UpdateHex(SmallHexImage(277, 73), 115200);

    EXPECT_EQ(Shown(), "Upgrade Failed");
    EXPECT_EQ(boot.Refusals(), 4);
    EXPECT_EQ(boot.Accepted(), Numbers(4, 9));
    EXPECT_EQ(rig.speedDuring, static_cast<speed_t>(B115200));
    EXPECT_EQ(rig.LineSpeed(), static_cast<speed_t>(B19200));
}

TEST_F(UpdateOverThePort, ABootloaderThatFallsSilentEndsWithNoAnswer) {
    SimBootloader boot(sim, {});
    boot.FallSilentAfterHandshake();
    UpdateHex(SmallHexImage(277, 74), 19200);
    // The handshake did succeed, so the ending differs from that of a bootloader that was not
    // found, where the text stays at "Detect Controller".
    EXPECT_EQ(Shown(), "No Answer");
    EXPECT_TRUE(boot.Accepted().empty());
}

TEST_F(UpdateOverThePort,
       AControllerHoldingTheFirstRangeGetsTheRestAndItsChecksumsAreForgottenAfterwards) {
    SimBootloader boot(sim, {});
    const std::vector<uint8_t> source = SmallHexImage(277, 75);
    const std::string hex = HexFromImage(source, 0x1000, 0x10000);
    // A separate load works out the file's two range checksums before the update runs, so they can
    // be planted as the controller's.
    CFirmwareImage file;
    WriteTextFile(dir.File("probe.hex"), hex);
    ASSERT_EQ(file.LoadFirmwareFile(dir.File("probe.hex")), FirmwareLoad::Ok);
    // As the controller's live frames reported them.
    frame.m_dwCtrlImageCrc1 = file.m_dwImageCrc1;
    // A value never equals its own complement, so the second range is certain to count as
    // different while the first one matches.
    frame.m_dwCtrlImageCrc2 = ~file.m_dwImageCrc2;
    UpdateHex(source, 115200);

    EXPECT_EQ(Shown(), "Upgrade Success");
    // Packages 4 to 57 belong to the matching first range and are left out; five packages travel.
    EXPECT_EQ(boot.Accepted(), Numbers(58, 62));
    // The port was opened again: only the controller now on the line may
    // say what it holds.
    EXPECT_EQ(frame.m_dwCtrlImageCrc1, 0u);
    EXPECT_EQ(frame.m_dwCtrlImageCrc2, 0u);
}

TEST_F(UpdateOverThePort, APortThatCannotBeReopenedIsReportedAndTheDialogStillRuns) {
    // The device is gone when the update reopens the port, and back by the
    // time the dialog closes.
    auto gone = std::make_shared<bool>(false);
    // The original mapping is kept so that the switchable one can hand over to it whenever the
    // device is present.
    const CPortMap simOnly = SimulatorOnlyPortMap(sim, kSimCom);
    CSerialPort& port = frame.m_serialPort;
    port.CloseComPort();
    // The map, the closing hook and the test share one flag through the shared pointer, so a
    // change made in one place is seen by the next lookup of the path.
    port.SetPortMap(CPortMap([gone, simOnly](int n) -> std::optional<std::string> {
        if (*gone)
            return "/nonexistent/tty" + std::to_string(n);
        return simOnly.DevicePath(n);
    }));
    // Opened through the new map while the flag is still false: the update has to start from a
    // working port and lose it just when it reopens.
    ASSERT_TRUE(port.OpenPort(kSimCom) && port.StartCommThread());
    FakeRibbon ribbon;
    frame.m_pRibbon = &ribbon;
    *gone = true;
    // Has to run before the dialog closes, because closing reopens the port at 19200 and needs the
    // device path back by then.
    rig.beforeClose = [gone] { *gone = false; };
    SimBootloader boot(sim, {});
    const std::string path = dir.File("fw.hex");
    WriteTextFile(path, HexFromImage(SmallHexImage(277, 76), 0x1000, 0x10000));
    // Calls the rig directly, since the fixture's Update insists on there being no message.
    rig.Update(path, 115200, std::chrono::seconds(1));

    EXPECT_EQ(rig.ui.messages, std::vector<std::string>{"Comm port Can not be opened."});
    EXPECT_EQ(ribbon.GetText(ID_COMMONOFF), "OFF");
    EXPECT_EQ(rig.dialog.shown, 1);
    // The steps did not get past looking for the bootloader, so the first text is still showing.
    EXPECT_EQ(Shown(), "Detect Controller");
    EXPECT_EQ(rig.bytesSent, 0u) << "nothing reaches the controller";
    EXPECT_TRUE(port.IsOpen()) << "reopened at 19200 on closing";
    EXPECT_EQ(rig.LineSpeed(), static_cast<speed_t>(B19200));
}

TEST_F(UpdateOverThePort, OpeningTheLinkForgetsTheFirmwareChecksumsOfTheLastController) {
    frame.m_dwCtrlImageCrc1 = 0x11111111;
    frame.m_dwCtrlImageCrc2 = 0x22222222;
    // Word 20 and product data block 0 are marked beforehand, so the checks at the end see marks
    // being removed and not ones that were absent all along.
    g_ParaCtrl.MarkWordReported(20);
    g_ParaCtrl.MarkProdDataReported(0);
    g_ParaDoc.m_nComPort = kSimCom;
    rig.view.InitCommunication();
    ASSERT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_dwCtrlImageCrc1, 0u);
    EXPECT_EQ(frame.m_dwCtrlImageCrc2, 0u);
    EXPECT_FALSE(g_ParaCtrl.WordReported(20)) << "and what it reported of its parameter set";
    EXPECT_FALSE(g_ParaCtrl.ProdDataReported(0));
}

TEST_F(UpdateOverThePort, TheReopenedPortHasHeardNothingOfTheParameterSetYet) {
    // The controller after its update may hold another set than before it.
    SimBootloader boot(sim, {});
    // Marked before the update, so that a mark surviving the reopening would be caught.
    g_ParaCtrl.MarkWordReported(20);
    g_ParaCtrl.MarkProdDataReported(0);
    UpdateHex(SmallHexImage(277, 77), 115200);
    EXPECT_EQ(Shown(), "Upgrade Success");
    EXPECT_FALSE(g_ParaCtrl.WordReported(20));
    EXPECT_FALSE(g_ParaCtrl.ProdDataReported(0));
}

}  // namespace
