// The "Update" and "Flash" commands up to and around the progress dialog:
// what is refused before anything is sent, and the link state the dialog runs
// in and leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/download.h"
#include "link/para.h"
#include "link/processstate.h"
#include "support/currentdir.h"
#include "support/firmwarefiles.h"
#include "support/guardedfifo.h"
#include "support/hexbytes.h"
#include "support/portsink.h"
#include "support/tempdir.h"
#include "support/updatefakes.h"

namespace {

// Runs its reset in a constructor, so a fixture can get process-wide state cleared by member order
// alone, before its later members are built.
struct ProcessReset {
    ProcessReset() { ResetProcessState(); }
};

// Type 277 loads without further settings. Type 14200 is passed where the update must first find a
// handshake in kestro.ini.
std::string SmallHexText(int type = 277) {
    return HexFromImage(SmallHexImage(type, 60), 0x1000, 0x10000);
}

// The commands run through the view's command table as in the program, while the chooser, the
// dialog, the port and the timer are replaced by members that record what reaches them.
class UpdateCommand : public ::testing::Test {
  protected:
    // The port counts as open so that commands get past their first check. The timer hook just
    // records its argument: no timer runs, and a test that needs a step calls OnTimer itself.
    void SetUp() override {
        frame.m_pUi = &ui;
        frame.m_pDownloadDialog = &dialog;
        frame.m_bPortOpen = 1;
        frame.m_runFrameTimer = [this](bool run) { timerCalls.push_back(run); };
    }
    // The download state is a global and outlives the fixture, so a leftover answer or step would
    // otherwise leak into the next test.
    void TearDown() override { g_dlgDownload = CDownload{}; }

    // Writes the file and makes its path the chooser's next answer, so the command that follows
    // loads exactly these contents.
    void Pick(const std::string& name, const std::string& contents) {
        ui.answer = dir.File(name);
        WriteTextFile(ui.answer, contents);
    }
    // The dialog count and the sent blocks add up over a test, so inside a loop this also fails if
    // an earlier row opened the dialog or sent something.
    bool NothingHappened() const {
        return dialog.shown == 0 && sink.blocks.empty() && frame.m_bMonitor == 1;
    }

    // Has to stay the first member: members are built in declaration order, and the reset must
    // come before the frame and view exist. The view and sink take the frame by reference and
    // therefore follow it.
    ProcessReset reset;
    TempDir dir;
    CMainFrame frame;
    CKestroView view{frame};
    PortRecordingSink sink{frame};
    UpdateUi ui;
    ScriptedDownloadDialog dialog;
    // Holds the run flags in the order they were asked for: true when the update starts the timer,
    // false when it stops it.
    std::vector<bool> timerCalls;
};

TEST_F(UpdateCommand, AClosedPortIsReportedBeforeAnyFileIsAskedFor) {
    frame.m_bPortOpen = 0;
    for (int id : {ID_BUTTON_UPGRADE, ID_BUTTON_PROG}) {
        ui.messages.clear();
        ASSERT_TRUE(view.m_commands.Run(id));
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Please open commport or CAN port"});
    }
    // The filters are not cleared between the two passes, so an empty list shows that neither
    // command got as far as the chooser.
    EXPECT_TRUE(ui.filters.empty());
    EXPECT_TRUE(NothingHappened());
}

TEST_F(UpdateCommand, TheFileChooserOffersUpdateFilesAndACancelEndsQuietly) {
    ui.answer = "";
    view.m_commands.Run(ID_BUTTON_UPGRADE);
    // Stops here if the chooser was not opened exactly once, since reading filters[0] of an empty
    // list would be undefined.
    ASSERT_EQ(ui.filters.size(), 1u);
    EXPECT_EQ(ui.filters[0], "升级文件(*.bin)|*.bin|升级文件(*.hex)|*.hex|所有文件 (*.*)|*.*");
    EXPECT_EQ(ui.defaultExtensions, std::vector<std::string>{".bin"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(NothingHappened());
}

TEST(UpdateFileChooser, ANameTypedWithoutExtensionGetsTheDefaultOneUnlessItNamesAFile) {
    TempDir dir;
    // "plain" exists on disk and "fw" does not. That is the sole difference between the row that
    // keeps its bare name and the one that becomes fw.bin.
    WriteBinaryFile(dir.File("plain"), {1});
    struct {
        std::string typed, extension, chosen;
    } cases[] = {
        {dir.File("fw"), ".bin", dir.File("fw.bin")},
        {dir.File("fw.hex"), ".bin", dir.File("fw.hex")},
        {dir.File("plain"), ".bin", dir.File("plain")},
        {dir.File("fw"), "", dir.File("fw")},
        {"", ".bin", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDefaultExtension(c.typed, c.extension), c.chosen) << c.typed;
}

TEST_F(UpdateCommand, RefusedFilesAreReportedAndNothingIsSent) {
    // Each row fails for one reason. big.bin is one byte longer than 0x40000, lf.hex ends its
    // lines with a bare line feed, and seg.hex puts a type 2 (segment address) record before text
    // that loads by itself.
    struct {
        const char* name;
        std::string contents;
        const char* message;  // "" for none
    } cases[] = {
        {"bad.bin", std::string(0x10000, '\x01'), "文件错误"},
        {"big.bin", std::string(0x40001, '\x01'), "文件错误"},
        {"lf.hex", HexFromImage(SmallHexImage(277, 61), 0x1000, 0x10000, {16, "\n", true}),
         "文件错误"},
        {"seg.hex", HexRecord(2, 0, {0x10, 0x00}) + "\r\n" + SmallHexText(), "文件格式不对"},
        {"own.hex", SmallHexText(14200),
         "Firmware type 14200 needs the handshake of its bootloader: set Handshake14200 in section "
         "[Firmware] of kestro.ini (eight bytes in hexadecimal)."},
    };
    // The own.hex row depends on this: with a Handshake14200 entry in the current directory the
    // same file would open the dialog instead of being refused.
    CurrentDirectory cwd(dir.Path());  // no kestro.ini here
    for (const auto& c : cases) {
        // Messages pile up across commands, and the comparison below expects exactly one.
        ui.messages.clear();
        Pick(c.name, c.contents);
        view.m_commands.Run(ID_BUTTON_UPGRADE);
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(NothingHappened()) << c.name;
    }
    ui.messages.clear();
    ui.answer = dir.File("gone.bin");
    view.m_commands.Run(ID_BUTTON_UPGRADE);
    EXPECT_TRUE(ui.messages.empty()) << "a file that cannot be read ends quietly";
    EXPECT_TRUE(NothingHappened());
}

// Whatever another user put at the chosen name, the chooser's answer is
// refused at once and nothing is sent.
TEST_F(UpdateCommand, AFifoADeviceOrAHugeFileIsAFileErrorAtOnce) {
    CurrentDirectory cwd(dir.Path());
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened
    // it like a plain file could hang the program. WaitedOn tells afterwards whether that
    // happened.
    GuardedFifo binFifo(dir.File("p.bin"));
    GuardedFifo hexFifo(dir.File("p.hex"));
    // The device delivers zeros without end, so reading up to end of file would not finish. The
    // links give it both extensions, because .bin and .hex contents are read differently.
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.bin"));
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.hex"));
    WriteTextFile(dir.File("huge.hex"), "");
    // Three GiB, computed in 64 bits because 3 << 30 does not fit a 32-bit int. The file grows
    // without its contents being written out.
    std::filesystem::resize_file(dir.File("huge.hex"), uint64_t{3} << 30);
    for (const char* name : {"p.bin", "p.hex", "zero.bin", "zero.hex", "huge.hex"}) {
        ui.messages.clear();
        ui.answer = dir.File(name);
        view.m_commands.Run(ID_BUTTON_PROG);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"文件错误"}) << name;
        EXPECT_TRUE(NothingHappened()) << name;
    }
    EXPECT_FALSE(binFifo.WaitedOn());
    EXPECT_FALSE(hexFifo.WaitedOn());
}

TEST_F(UpdateCommand, AFileWhoseRecordsOverlapIsRefusedNamingTheByte) {
    // The first record fills 0x1000 to 0x100F and the second 0x1008 to 0x1017. They share eight
    // bytes, and the message names the lowest, 0x1008. No base record is present, so image and
    // file addresses agree.
    Pick("twice.hex", HexRecord(0, 0x1000, std::vector<uint8_t>(16, 0x5A)) + "\r\n" +
                          HexRecord(0, 0x1008, std::vector<uint8_t>(16, 0xA5)) + "\r\n" +
                          HexRecord(1, 0, {}) + "\r\n");
    view.m_commands.Run(ID_BUTTON_UPGRADE);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Two records of the file write the byte at "
                                                    "image address 0x01008 (address 0x00001008 "
                                                    "in the file)."});
    EXPECT_TRUE(NothingHappened());
}

TEST_F(UpdateCommand, AMovingMotorInEitherDirectionRefusesTheUpdate) {
    // The limit is on the magnitude and includes 200: speeds of 200 and -200 still update, 201 and
    // -201 are refused.
    struct {
        int speed;
        bool refused;
    } cases[] = {{0, false},   {200, false}, {-200, false}, {201, true},
                 {-201, true}, {-500, true}, {500, true}};
    Pick("fw.hex", SmallHexText());
    for (const auto& c : cases) {
        ui.messages.clear();
        // The dialog counts its openings, so it is set back for each row to expect exactly 0 or 1.
        dialog.shown = 0;
        frame.m_nLiveSpeed = c.speed;
        view.m_commands.Run(ID_BUTTON_UPGRADE);
        const std::vector<std::string> expected =
            c.refused ? std::vector<std::string>{"有速度不能升级"} : std::vector<std::string>{};
        EXPECT_EQ(ui.messages, expected) << c.speed;
        EXPECT_EQ(dialog.shown, c.refused ? 0 : 1) << c.speed;
    }
}

TEST_F(UpdateCommand, TheDialogRunsWithTheLinkGivenToTheUpdateAndItsOldStateForgotten) {
    Pick("fw.hex", SmallHexText());
    // Left over from an earlier update and a stray reply.
    g_dlgDownload.m_nAnswer = 1;
    g_dlgDownload.m_nUpdateState = UPDATE_STATE_SEND_NEXT;
    g_dlgDownload.m_nDetectCount = 30;
    // Runs while the dialog is open, the one moment at which the switched-off monitor and the
    // started timer can be seen. A failed ASSERT leaves just this lambda, and the checks after the
    // command still run.
    dialog.whileOpen = [&](CDownload& d) {
        EXPECT_EQ(d.m_bRun, 1);
        EXPECT_EQ(d.m_strFileName, ui.answer);
        EXPECT_EQ(d.m_strState, "Detect Controller");
        EXPECT_EQ(d.m_nAnswer, 0);
        EXPECT_EQ(frame.m_bMonitor, 0);
        EXPECT_EQ(timerCalls, std::vector<bool>{true});
        frame.OnTimer();
        ASSERT_EQ(sink.blocks.size(), 1u);
        EXPECT_EQ(sink.blocks[0][4], 0x88) << "it starts by asking for the bootloader";
        // Set after the last step has run, so no step can consume it. The check after the command
        // shows that closing clears it.
        d.m_nAnswer = 1;  // arrives as the dialog closes
    };
    view.m_commands.Run(ID_BUTTON_PROG);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(frame.m_nUpgradeMode, UPGRADE_MODE_FLASH);
    EXPECT_EQ(frame.m_bMonitor, 1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(timerCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(g_dlgDownload.m_bRun, 0);
    EXPECT_EQ(g_dlgDownload.m_nAnswer, 0);
    EXPECT_EQ(g_dlgDownload.m_nUpdateState, UPDATE_STATE_STOPPED);

    // The callback expects one sent block and one timer call. Both lists keep growing, so it would
    // fail on a second run.
    dialog.whileOpen = nullptr;
    view.m_commands.Run(ID_BUTTON_UPGRADE);
    EXPECT_EQ(frame.m_nUpgradeMode, UPGRADE_MODE_UPDATE);
}

TEST_F(UpdateCommand, TheOwnHandshakeComesFromTheSettingsFile) {
    CurrentDirectory cwd(dir.Path());
    WriteTextFile(dir.File("kestro.ini"),
                  "[Firmware]\r\nHandshake14200=A5 5A 14 20 01 02 03 04\r\n");
    Pick("own.hex", SmallHexText(14200));
    dialog.whileOpen = [&](CDownload&) {
        // The first tick sends the enter request, the second is quiet and the third sends the
        // handshake: two blocks, with the handshake at index 1.
        for (int i = 0; i < 3; ++i) frame.OnTimer();
        ASSERT_EQ(sink.blocks.size(), 2u);
        EXPECT_EQ(sink.blocks[1], HexBytes("A5 5A 14 20 01 02 03 04"));
    };
    view.m_commands.Run(ID_BUTTON_UPGRADE);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(dialog.shown, 1);
}

TEST_F(UpdateCommand, ShowingAnOpenedParameterFileNeverSetsTheControllersFirmwareChecksums) {
    // A file's words 125 to 128 say what some controller held when it was
    // saved, not what the connected one holds: an update must not skip on them.
    for (int w = 125; w <= 128; ++w) g_ParaDoc.m_wPara[w] = static_cast<uint16_t>(0x1000 + w);
    // The file's words now hold 0x107D to 0x1080. Neither checksum below can be put together from
    // them, so any copying from the document would show.
    frame.m_dwCtrlImageCrc1 = 0x11111111;
    frame.m_dwCtrlImageCrc2 = 0x22222222;
    view.ShowDocParas();
    EXPECT_EQ(frame.m_dwCtrlImageCrc1, 0x11111111u);
    EXPECT_EQ(frame.m_dwCtrlImageCrc2, 0x22222222u);
}

}  // namespace
