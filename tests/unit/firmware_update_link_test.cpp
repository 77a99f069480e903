// Whole firmware updates through the real serial port against the
// simulator's bootloader, at the link's 19200 baud and at 115200: what the
// bootloader assembles, the port's speed during and after the update, and the
// endings the dialog shows.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/download.h"
#include "link/le32.h"
#include "link/para.h"
#include "link/processstate.h"
#include "sim/controllersim.h"
#include "sim/simbootloader.h"
#include "sim/simportmap.h"
#include "support/firmwarefiles.h"
#include "support/tempdir.h"
#include "support/updatefakes.h"

namespace {

using namespace std::chrono_literals;

constexpr int kSimCom = 5;
constexpr auto kPatience = 60s;  // generous: CI machines are busy

struct ProcessReset {
    ProcessReset() { ResetProcessState(); }
};

speed_t LineSpeed(const ControllerSimulator& sim) {
    const std::optional<termios> tio = sim.SlaveAttributes();
    return tio ? cfgetospeed(&*tio) : 0;
}

bool IsFinal(const std::string& state) {
    return state == "Upgrade Success" || state == "Upgrade Failed" || state == "No Answer";
}

class UpdateOverThePort : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal available";
        CSerialPort& port = frame.m_serialPort;
        port.SetPortMap(SimulatorOnlyPortMap(sim, kSimCom));
        port.SetRxHandler([this](uint8_t byte, int number) { view.OnRxByte(byte, number); });
        frame.m_nPortNumber = kSimCom;
        ASSERT_TRUE(port.OpenPort(kSimCom));
        ASSERT_TRUE(port.StartCommThread());
        frame.m_bPortOpen = 1;
        frame.m_pUi = &ui;
        frame.m_pDownloadDialog = &dialog;
        // The dialog's modal loop: received bytes and the 10 ms timer, until
        // the update has ended.
        dialog.whileOpen = [this](CDownload& d) {
            speedDuring = 0;
            const auto deadline = std::chrono::steady_clock::now() + kPatience;
            while (!IsFinal(dialog.shownState) && std::chrono::steady_clock::now() < deadline) {
                frame.m_serialPort.DispatchReceived();
                frame.OnTimer();
                if (speedDuring == 0)
                    speedDuring = LineSpeed(sim);
                std::this_thread::sleep_for(10ms);
            }
            finalPackage = d.m_nPackage;
        };
    }
    void TearDown() override {
        frame.m_serialPort.CloseComPort();
        g_dlgDownload = CDownload{};
    }

    void Update(const std::string& name, const std::vector<uint8_t>& file, int baud) {
        ui.path = dir.File(name);
        WriteBinaryFile(ui.path, file);
        frame.m_nPortBaud = baud;
        view.m_commands.Run(ID_BUTTON_UPGRADE);
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
        ASSERT_EQ(dialog.shown, 1);
    }

    static std::vector<int> Numbers(int first, int last) {
        std::vector<int> n;
        for (int i = first; i <= last; ++i) n.push_back(i);
        return n;
    }

    ProcessReset reset;
    TempDir dir;
    ControllerSimulator sim;
    CMainFrame frame;
    CKestroView view{frame};
    UpdateUi ui;
    ScriptedDownloadDialog dialog;
    speed_t speedDuring = 0;
    int finalPackage = -1;
};

TEST_F(UpdateOverThePort, SmallHexImageArrivesWholeAt19200) {
    SimBootloader boot(sim, {});
    const std::vector<uint8_t> source = SmallHexImage(277, 70);
    const std::string hex = HexFromImage(source, 0x1000, 0x10000);
    Update("fw.hex", {hex.begin(), hex.end()}, 19200);

    EXPECT_EQ(dialog.shownState, "Upgrade Success");
    EXPECT_EQ(finalPackage, 59);
    EXPECT_EQ(boot.EnterRequests(), 1);
    EXPECT_EQ(boot.Accepted(), Numbers(4, 62));
    const std::vector<uint8_t> image = boot.Image();
    // Everything up to the image checksum is the file's; then the checksums,
    // the mode byte and the seal.
    EXPECT_TRUE(
        std::equal(image.begin() + 0x1000, image.begin() + 0xFBF2, source.begin() + 0x1000));
    EXPECT_TRUE(std::equal(image.begin() + 0x1000, image.begin() + 0xFBFA,
                           frame.m_abFirmware.begin() + 0x1000));
    EXPECT_EQ(ReadLe32(&image[0xFBFA]), frame.m_dwImageCrc);
    EXPECT_EQ(image[0xFBFE], 0xAA);
    EXPECT_EQ(image[0xFBFF], 0x55);
    EXPECT_EQ(speedDuring, static_cast<speed_t>(B19200));
    EXPECT_EQ(LineSpeed(sim), static_cast<speed_t>(B19200));
    EXPECT_EQ(frame.m_bMonitor, 1);
}

TEST_F(UpdateOverThePort, LargeBinImageArrivesWholeAt115200AndThePortGoesBackTo19200) {
    SimBootloader::Options options;
    options.packageSize = 2048;
    options.lastPackage = 124;
    options.reportPackageChecksums = true;
    SimBootloader boot(sim, options);
    const std::vector<uint8_t> source = LargeRawImage(0x40000, 71);
    Update("fw.bin", source, 115200);

    EXPECT_EQ(dialog.shownState, "Upgrade Success");
    EXPECT_EQ(finalPackage, 121);
    EXPECT_EQ(boot.Accepted(), Numbers(4, 124));
    const std::vector<uint8_t> image = boot.Image();
    EXPECT_TRUE(
        std::equal(image.begin() + 0x2000, image.begin() + 0x3E000 + 484, source.begin() + 0x2000));
    EXPECT_EQ(image[0x3E000 + 484], 0xAA);
    EXPECT_EQ(image[0x3E000 + 485], 0x55);
    EXPECT_EQ(speedDuring, static_cast<speed_t>(B115200));
    EXPECT_EQ(LineSpeed(sim), static_cast<speed_t>(B19200));
}

TEST_F(UpdateOverThePort, PackagesTheControllerHoldsAreSkippedAndTheImageStillEndsUpWhole) {
    SimBootloader::Options options;
    options.packageSize = 2048;
    options.lastPackage = 124;
    options.reportPackageChecksums = true;
    SimBootloader boot(sim, options);
    const std::vector<uint8_t> source = LargeRawImage(0x40000, 72);
    // The controller runs a build that differs only in packages 40 to 49.
    std::vector<uint8_t> held = source;
    for (size_t a = 40 * 2048; a < 50 * 2048; ++a) held[a] ^= 0x5A;
    boot.SetHeldImage(held);
    Update("fw.bin", source, 115200);

    EXPECT_EQ(dialog.shownState, "Upgrade Success");
    const std::vector<int> accepted = boot.Accepted();
    int data = 0;
    for (int n : accepted) data += n > 0;
    EXPECT_EQ(data, 10) << "only packages 40 to 49 travel";
    const std::vector<uint8_t> image = boot.Image();
    EXPECT_TRUE(
        std::equal(image.begin() + 0x2000, image.begin() + 0x3E000 + 484, source.begin() + 0x2000));
}

TEST_F(UpdateOverThePort, FourRefusalsFailTheUpdateAndThePortStillGoesBackTo19200) {
    SimBootloader boot(sim, {});
    boot.RefusePackage(10, 4);
    const std::string hex = HexFromImage(SmallHexImage(277, 73), 0x1000, 0x10000);
    Update("fw.hex", {hex.begin(), hex.end()}, 115200);

    EXPECT_EQ(dialog.shownState, "Upgrade Failed");
    EXPECT_EQ(boot.Refusals(), 4);
    EXPECT_EQ(boot.Accepted(), Numbers(4, 9));
    EXPECT_EQ(speedDuring, static_cast<speed_t>(B115200));
    EXPECT_EQ(LineSpeed(sim), static_cast<speed_t>(B19200));
}

TEST_F(UpdateOverThePort, ABootloaderThatFallsSilentEndsWithNoAnswer) {
    SimBootloader boot(sim, {});
    boot.FallSilentAfterHandshake();
    const std::string hex = HexFromImage(SmallHexImage(277, 74), 0x1000, 0x10000);
    Update("fw.hex", {hex.begin(), hex.end()}, 19200);
    EXPECT_EQ(dialog.shownState, "No Answer");
    EXPECT_TRUE(boot.Accepted().empty());
}

TEST_F(UpdateOverThePort,
       AControllerHoldingTheFirstRangeGetsTheRestAndItsChecksumsAreForgottenAfterwards) {
    SimBootloader boot(sim, {});
    const std::string hex = HexFromImage(SmallHexImage(277, 75), 0x1000, 0x10000);
    CFirmwareImage file;
    WriteTextFile(dir.File("probe.hex"), hex);
    ASSERT_EQ(file.LoadFirmwareFile(dir.File("probe.hex")), FirmwareLoad::Ok);
    // As the controller's live frames reported them.
    frame.m_dwCtrlImageCrc1 = file.m_dwImageCrc1;
    frame.m_dwCtrlImageCrc2 = ~file.m_dwImageCrc2;
    Update("fw.hex", {hex.begin(), hex.end()}, 115200);

    EXPECT_EQ(dialog.shownState, "Upgrade Success");
    EXPECT_EQ(boot.Accepted(), Numbers(58, 62));
    // The port was opened again: only the controller now on the line may
    // say what it holds.
    EXPECT_EQ(frame.m_dwCtrlImageCrc1, 0u);
    EXPECT_EQ(frame.m_dwCtrlImageCrc2, 0u);
}

TEST_F(UpdateOverThePort, OpeningTheLinkForgetsTheFirmwareChecksumsOfTheLastController) {
    frame.m_dwCtrlImageCrc1 = 0x11111111;
    frame.m_dwCtrlImageCrc2 = 0x22222222;
    g_ParaDoc.m_nComPort = kSimCom;
    view.InitCommunication();
    ASSERT_TRUE(frame.m_serialPort.IsOpen());
    EXPECT_EQ(frame.m_dwCtrlImageCrc1, 0u);
    EXPECT_EQ(frame.m_dwCtrlImageCrc2, 0u);
}

}  // namespace
