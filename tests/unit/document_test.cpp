// The document's New, Open and Save on the document parameter set, and the
// File commands around them: what is loaded, shown, written and remembered,
// and that a failed load or save changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestrodoc.h"
#include "app/mainfrm.h"
#include "dialogs/writepara.h"
#include "link/para.h"
#include "link/parafile.h"
#include "support/currentdir.h"
#include "support/fakeribbon.h"
#include "support/fakeui.h"
#include "support/fakewriteparawindow.h"
#include "support/guardedfifo.h"
#include "support/recordingsink.h"
#include "support/tempdir.h"

namespace {

// Runs a CKestroDoc on real files in a temporary folder, with fakes for the ribbon, the prompts
// and the host. An open goes from a path through the file into g_ParaDoc and ends at the host's
// parameter dialog; a save writes g_ParaCtrl to a file and then takes that set into g_ParaDoc.
// Both sets are globals, so the fixture blanks them before a test and restores them after it.
// Tests number the two differently, so that a single word tells which set it came from.
class FakeHost : public IDocumentHost {
  public:
    void ShowParaFileName(const std::string& path) override { paneFileName = path; }
    void ShowParameterDialog(const std::string&) override {
        ++dialogs;
        // Word 0 is copied before onDialog runs, so a callback that alters g_ParaDoc cannot change
        // what is on record.
        dialogWords.push_back(g_ParaDoc.m_wPara[0]);
        if (onDialog)
            onDialog();
    }
    void AddRecentFile(const std::string& path) override { recent.push_back(path); }
    void TitleChanged(const std::string& title) override { titles.push_back(title); }

    std::string paneFileName;
    // Lets a test act while the dialog is shown, inside the document's own call, so its effects
    // are in place when OnOpenDocument returns.
    std::function<void()> onDialog;
    int dialogs = 0;
    std::vector<uint16_t> dialogWords;  // word 0 as the dialog saw it
    std::vector<std::string> recent, titles;
};

// A parameter set whose word n holds base + n.
CPara NumberedSet(uint16_t base) {
    // Only the words are filled: the set has no reported marks and no sources. Assigning it to
    // g_ParaCtrl therefore drops earlier marks, which must be set again afterwards.
    CPara set;
    for (int n = 0; n < kParaWordCount; ++n) set.m_wPara[n] = static_cast<uint16_t>(base + n);
    return set;
}

// Gives the exact bytes a file of this set holds. The size decides whether the CAN block is
// included, and the iterator pair keeps zero bytes that would end a C string.
std::string FileImage(const CPara& set, size_t size) {
    const std::vector<uint8_t> bytes = EncodeParaFile(set, size);
    return std::string(bytes.begin(), bytes.end());
}

// Member order matters: cd takes its path from dir, and doc works on frame, ui and host, so these
// are built first and destroyed after it.
class Document : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the blanking below, or TearDown would hand blank sets to the next test
        // in this process.
        savedDoc = g_ParaDoc;
        savedCtrl = g_ParaCtrl;
        g_ParaDoc = CPara{};
        g_ParaCtrl = CPara{};
        frame.m_pRibbon = &ribbon;
    }
    void TearDown() override {
        g_ParaDoc = savedDoc;
        g_ParaCtrl = savedCtrl;
    }

    CPara savedDoc, savedCtrl;
    TempDir dir;
    CurrentDirectory cd{dir.Path()};
    CMainFrame frame;
    FakeRibbon ribbon;
    FakeUi ui;
    FakeHost host;
    CKestroDoc doc{frame, ui, host};
};

TEST_F(Document, NewReadsTheSettingsFileAndShowsTheCurveScales) {
    // The document is given no folder, so it finds kestro.ini through the current directory, which
    // cd set to the temporary one. The text after // is not part of a value: "4 //x" has to read
    // as 4.
    WriteTextFile(dir.File("kestro.ini"),
                  "[Parameters]\r\nComPort=4 //x\r\nBaudRate=115200\r\ncurvegain=3 //\r\n"
                  "curvegainx=7 //\r\n");
    g_ParaDoc.m_anProdData[20] = 1;  // the production defaults come back

    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetTitle(), "New File");
    EXPECT_EQ(host.titles.back(), "New File");
    EXPECT_EQ(g_ParaDoc.m_nComPort, 4);
    EXPECT_EQ(g_ParaDoc.m_bSettingsValid, 1);
    EXPECT_EQ(g_ParaDoc.m_anProdData[20], 160);
    // curvegain belongs to the Y spin and curvegainx to the X spin; the unequal 3 and 7 would
    // expose a swap.
    EXPECT_EQ(ribbon.GetText(ID_SPIN_GAINY), "3");
    EXPECT_EQ(ribbon.GetText(ID_SPIN_GAINX), "7");
}

TEST_F(Document, OpenLoadsTheFileAndShowsItInTheParameterDialog) {
    const std::string path = dir.File("bike.heb");
    WriteTextFile(path, FileImage(NumberedSet(1000), kParaFileFullSize));
    doc.OnNewDocument();
    g_ParaCtrl.m_bCrcLink = 0;

    ui.answer = path;
    doc.OnFileOpen();

    ASSERT_EQ(ui.filters.size(), 1u);
    EXPECT_EQ(ui.filters[0], "Kestro Files (*.heb)|*.heb");
    EXPECT_EQ(g_ParaDoc.m_wPara[0], 1000);
    EXPECT_EQ(g_ParaDoc.m_wPara[461], 1461);
    EXPECT_EQ(host.paneFileName, path);
    EXPECT_EQ(g_ParaCtrl.m_bCrcLink, 1);
    EXPECT_EQ(frame.m_bRefreshFromDoc, 1);
    // A single 1000 shows that the dialog came up once, and only after the file's words were in
    // g_ParaDoc.
    EXPECT_EQ(host.dialogWords, std::vector<uint16_t>{1000}) << "the dialog sees the loaded set";
    // The open never counts as done: title, path and recent files stay.
    EXPECT_EQ(doc.GetTitle(), "New File");
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_TRUE(host.recent.empty());
    EXPECT_TRUE(ui.messages.empty());

    doc.OnOpenDocument(path);
    EXPECT_EQ(host.dialogs, 2) << "opening the same file again shows it again";
}

// An open must also carry the file's words over into the production entries the dialog shows: word
// 20 to entry 0, word 48 to entry 49 and word 124 to entry 66.
TEST_F(Document, OpenGivesTheDialogTheFilesWorkingValues) {
    CPara file;
    file.m_wPara[20] = 4;        // pole pairs
    file.m_wPara[48] = 35;       // stop-back current
    file.m_wPara[124] = 0x0101;  // the function word
    const std::string path = dir.File("bike.heb");
    WriteTextFile(path, FileImage(file, kParaFileShortSize));
    doc.OnNewDocument();
    EXPECT_EQ(g_ParaDoc.m_anProdData[49], 30);  // the default, which nobody gave
    EXPECT_FALSE(g_ParaDoc.ProdDataGiven(49));

    doc.OnOpenDocument(path);
    EXPECT_EQ(g_ParaDoc.m_anProdData[0], 4);
    EXPECT_EQ(g_ParaDoc.m_anProdData[49], 35);
    // "SpeedLimitWay", "MOE", "Weak Response" and "Release Throttle" show this one.
    EXPECT_EQ(g_ParaDoc.m_anProdData[66], 0x0101);
    // Entries whose words were left at their defaults count too: the source records that a file
    // supplied the value, not that the value changed.
    for (int k = 0; k < kProdDataCount; ++k)
        EXPECT_EQ(g_ParaDoc.m_aProdSource[k], ParaSource::File) << k;
}

TEST_F(Document, NewForgetsWhereTheSetCameFrom) {
    const std::string path = dir.File("bike.heb");
    WriteTextFile(path, FileImage(NumberedSet(1000), kParaFileFullSize));
    doc.OnOpenDocument(path);
    // Without this the loops below could pass for the wrong reason, namely that the open had never
    // marked any word as given.
    ASSERT_TRUE(g_ParaDoc.WordGiven(461));
    doc.OnNewDocument();
    for (int w = 0; w < kParaWordCount; ++w) EXPECT_FALSE(g_ParaDoc.WordGiven(w)) << w;
    for (int k = 0; k < kProdDataCount; ++k) EXPECT_FALSE(g_ParaDoc.ProdDataGiven(k)) << k;
}

TEST_F(Document, FileOfWrongSizeStopsTheOpenWithNothingChanged) {
    const std::string path = dir.File("broken.heb");
    // The file's words start at 1000 and the document's at 7, so even one word copied before the
    // size is rejected would show in the comparison below.
    WriteTextFile(path, FileImage(NumberedSet(1000), kParaFileFullSize).substr(0, 500));
    g_ParaDoc = NumberedSet(7);
    g_ParaCtrl.m_bCrcLink = 0;

    EXPECT_FALSE(doc.OnOpenDocument(path));

    EXPECT_EQ(ui.messages, std::vector<std::string>{"File Error"});
    EXPECT_EQ(host.dialogs, 0) << "no dialog showing the previous values";
    EXPECT_EQ(g_ParaDoc.m_wPara, NumberedSet(7).m_wPara);
    EXPECT_EQ(host.paneFileName, "");
    EXPECT_EQ(g_ParaCtrl.m_bCrcLink, 0);
    EXPECT_EQ(frame.m_bRefreshFromDoc, 0);
}

// This message has to name the path, unlike the one for a wrong size, which is plain "File Error".
// The wording around the path is left open.
TEST_F(Document, UnreadableFileIsReported) {
    const std::string path = dir.File("gone.heb");
    EXPECT_FALSE(doc.OnOpenDocument(path));

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find(path), std::string::npos);
    EXPECT_EQ(host.dialogs, 0);
}

// A FIFO or a device at a file's name is never waited on or read, whichever way it comes.
TEST_F(Document, FifosAndDevicesAreAFileErrorAtOnceByOpenAndByDrop) {
    GuardedFifo fifo(dir.File("p.heb"));
    const std::string zero = dir.File("zero.heb");
    // The link has an ordinary .heb name but leads to a device that yields zeros without end, so
    // neither the name nor the link itself tells; its target has to be examined before reading.
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string good = dir.File("good.heb");
    WriteTextFile(good, FileImage(NumberedSet(1000), kParaFileFullSize));
    g_ParaDoc = NumberedSet(7);

    for (const std::string& path : {fifo.Path(), zero, std::string("/dev/zero")}) {
        ui.answer = path;
        doc.OnFileOpen();
    }
    EXPECT_EQ(ui.messages, std::vector<std::string>(3, "File Error"));
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_EQ(g_ParaDoc.m_wPara, NumberedSet(7).m_wPara);

    ui.messages.clear();
    doc.OnDropFiles({fifo.Path(), zero, good});
    EXPECT_EQ(ui.messages, std::vector<std::string>(2, "File Error"));
    EXPECT_EQ(host.dialogWords, std::vector<uint16_t>{1000}) << "the good file still opens";
    EXPECT_FALSE(fifo.WaitedOn());
}

TEST_F(Document, DroppedFilesOpenOneAfterAnotherAsFileOpenOpensThem) {
    const std::string first = dir.File("first.heb");
    const std::string broken = dir.File("broken.heb");
    const std::string missing = dir.File("gone.heb");
    const std::string last = dir.File("last.heb");
    WriteTextFile(first, FileImage(NumberedSet(1000), kParaFileFullSize));
    WriteTextFile(broken, FileImage(NumberedSet(2000), kParaFileFullSize).substr(0, 695));
    WriteTextFile(last, FileImage(NumberedSet(3000), kParaFileShortSize));
    doc.OnNewDocument();
    // Each dialog notes how many messages came before it.
    std::vector<size_t> messagesBeforeDialog;
    host.onDialog = [&] { messagesBeforeDialog.push_back(ui.messages.size()); };

    doc.OnDropFiles({first, broken, missing, last});

    EXPECT_EQ(host.dialogWords, (std::vector<uint16_t>{1000, 3000}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0], "File Error");
    EXPECT_NE(ui.messages[1].find(missing), std::string::npos);
    // The first dialog comes before any message; broken and missing then add one each, so the last
    // dialog sees 2. Holding the errors back until the end would give 0 and 0.
    EXPECT_EQ(messagesBeforeDialog, (std::vector<size_t>{0, 2})) << "in the order dropped";
    EXPECT_EQ(host.paneFileName, last);
    // Like any open, a drop never counts as done.
    EXPECT_EQ(doc.GetTitle(), "New File");
    EXPECT_TRUE(host.recent.empty());
    EXPECT_TRUE(ui.filters.empty()) << "no file chooser";
}

TEST_F(Document, ShortFileKeepsTheCanBlock) {
    const std::string path = dir.File("short.heb");
    WriteTextFile(path, FileImage(NumberedSet(1000), kParaFileShortSize));
    // Word n starts as 7 + n, so word 270 must still read 277; a file that held it would have
    // brought 1270.
    g_ParaDoc = NumberedSet(7);
    doc.OnOpenDocument(path);
    EXPECT_EQ(g_ParaDoc.m_wPara[213], 1213);
    EXPECT_EQ(g_ParaDoc.m_wPara[270], 277);
    EXPECT_EQ(host.dialogs, 1);
    // The file gave its words; the block it does not hold is nobody's still.
    EXPECT_EQ(g_ParaDoc.m_aWordSource[213], ParaSource::File);
    // The starting set has no sources, so a mark here would mean the open marked more than the
    // ranges it read.
    EXPECT_FALSE(g_ParaDoc.WordGiven(270));
    EXPECT_FALSE(g_ParaDoc.WordGiven(54)) << "a word between the file's ranges";
}

TEST_F(Document, SaveWritesTheControllersSetAndRemembersTheFile) {
    doc.OnNewDocument();
    g_ParaCtrl = NumberedSet(2000);
    g_ParaCtrl.m_wordsReported.set();  // a newer controller, its CAN block read
    g_ParaDoc = NumberedSet(7);        // as if a file had been loaded
    const std::string path = dir.File("saved.heb");

    ui.answer = dir.File("saved");  // typed without the extension
    // With no path remembered yet, Save behaves like Save As: it proposes the title plus .heb and
    // adds the extension missing from the answer.
    doc.OnFileSave();               // the first save asks for a name

    ASSERT_EQ(ui.defaultNames.size(), 1u);
    EXPECT_EQ(ui.defaultNames[0], "New File.heb");
    EXPECT_EQ(ui.filters.back(), "Kestro Files (*.heb)|*.heb");
    EXPECT_EQ(ReadTextFile(path), FileImage(NumberedSet(2000), kParaFileFullSize));
    EXPECT_EQ(g_ParaDoc.m_wPara[0], 2000) << "the document takes the controller's set";
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.GetTitle(), "saved.heb");
    EXPECT_EQ(host.recent, std::vector<std::string>{path});

    doc.OnFileSave();  // later saves go to the same file without asking
    EXPECT_EQ(ui.defaultNames.size(), 1u);
    // The host is told about both saves although the path is the same; the document does not
    // filter out repeats itself.
    EXPECT_EQ(host.recent.size(), 2u);
}

TEST_F(Document, SaveBeforeAnyControllerSetSaysSoAndWritesNothing) {
    doc.OnNewDocument();
    g_ParaDoc = NumberedSet(7);
    ui.answer = dir.File("saved.heb");
    doc.OnFileSave();
    doc.OnFileSaveAs();
    EXPECT_FALSE(doc.OnSaveDocument(dir.File("direct.heb")));
    EXPECT_EQ(ui.messages, std::vector<std::string>(3, kNothingReceivedText));
    // The refusal has to come before the prompt, or the user would choose a name for a save that
    // cannot happen.
    EXPECT_TRUE(ui.defaultNames.empty()) << "no file name is asked for";
    EXPECT_FALSE(std::filesystem::exists(dir.File("saved.heb")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("direct.heb")));
    EXPECT_EQ(g_ParaDoc.m_wPara, NumberedSet(7).m_wPara);
    EXPECT_TRUE(host.recent.empty());
}

// What the controller reported since its port opened decides what may be
// saved: a file never holds a word no controller sent.
TEST_F(Document, SaveRefusesASetTheControllerDidNotWhollyReport) {
    struct SaveCase {
        const char* name;
        int crcProtocol;
        std::vector<std::pair<int, int>> reported;  // word ranges, first..last
        const char* message;
    };
    // With no words reported, the protocol flag picks the message: 1 gives the text for nothing
    // received, 0 the one for an older controller. The fourth row leaves out word 213, which a
    // file holds, so the set is incomplete; the last row lacks word 461 of the CAN block and gets
    // the CAN text instead.
    const SaveCase cases[] = {
        {"nothing yet", 1, {}, kNothingReceivedText},
        {"an older controller", 0, {}, kOlderControllerSaveText},
        {"settings without the CAN block", 1, {{0, 255}}, kCanBlockUnreadText},
        {"one settings word missing", 1, {{0, 212}, {270, 461}}, kSetIncompleteText},
        {"one CAN word missing", 1, {{0, 255}, {270, 460}}, kCanBlockUnreadText},
    };
    doc.OnNewDocument();
    for (const SaveCase& c : cases) {
        // Replacing the whole set also wipes the previous row's reported marks, which would
        // otherwise add up until a save was allowed.
        g_ParaCtrl = NumberedSet(2000);
        for (const auto& [first, last] : c.reported)
            for (int w = first; w <= last; ++w) g_ParaCtrl.MarkWordReported(w);
        frame.m_bCrcProtocol = c.crcProtocol;
        g_ParaDoc = NumberedSet(7);
        ui.messages.clear();
        ui.answer = dir.File("saved.heb");
        doc.OnFileSaveAs();
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_FALSE(doc.OnSaveDocument(dir.File("direct.heb"))) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir.File("saved.heb"))) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir.File("direct.heb"))) << c.name;
        EXPECT_EQ(g_ParaDoc.m_wPara, NumberedSet(7).m_wPara) << c.name;
    }
    // Words outside the file need not have been reported.
    g_ParaCtrl.ForgetReported();
    // A range here is a first word and a count, so its end is exclusive, unlike the first..last
    // pairs above. The protocol flag is still 1 from the last row.
    for (const ParaWordRange& r : kParaFileRanges)
        for (int w = r.first; w < r.first + r.count; ++w) g_ParaCtrl.MarkWordReported(w);
    EXPECT_TRUE(doc.OnSaveDocument(dir.File("direct.heb")));
}

// Save after the program's own Write: the controller holds what was written,
// which it has not reported, so the set as it was before the Write must not
// be saved, nor shown in place of what the user wrote.
TEST_F(Document, SaveAfterAWriteWaitsUntilTheControllerReportsTheWrittenSet) {
    RecordingSink line;
    frame.SetTxSink(&line);
    g_ParaCtrl = NumberedSet(2000);
    // With all words marked, a save would be accepted at this point, so the refusals below are the
    // effect of the Write.
    g_ParaCtrl.m_wordsReported.set();  // a newer controller, its CAN block read
    g_ParaCtrl.m_bCrcLink = 1;
    frame.m_bCrcProtocol = 1;
    const std::string path = dir.File("bike.heb");
    WriteTextFile(path, FileImage(NumberedSet(7), kParaFileFullSize));
    WritePara dialog;
    FakeWriteParaWindow window;
    // The whole Write takes place inside OnOpenDocument: the dialog starts on the loaded set,
    // Write is clicked, and by the end of the nine ticks both blocks have gone out.
    host.onDialog = [&] {
        dialog.OnInitDialog(frame, window);
        dialog.OnBnClickedWrite();
        for (int t = 0; t < 9; ++t) dialog.OnTimer();
        dialog.OnClose();
    };
    doc.OnOpenDocument(path);
    ASSERT_EQ(line.blocks.size(), 2u) << "the block and the image went out";

    struct Step {
        const char* name;
        std::pair<int, int> reportedAgain;  // words, first..last
        const char* message;                // nullptr: saved
    };
    // Marks add up from step to step. The range {0, -1} is empty and marks nothing; 0..255
    // completes the settings but not the CAN block; 270..461 completes that as well, and the save
    // goes through.
    const Step steps[] = {
        {"right after the write", {0, -1}, kSetIncompleteText},
        {"its block cycle came again", {0, 255}, kCanBlockUnreadText},
        {"its CAN block was read again", {270, 461}, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (int w = step.reportedAgain.first; w <= step.reportedAgain.second; ++w)
            g_ParaCtrl.MarkWordReported(w);
        ui.messages.clear();
        const std::string saved = dir.File("saved.heb");
        EXPECT_EQ(doc.OnSaveDocument(saved), step.message == nullptr);
        if (step.message) {
            EXPECT_EQ(ui.messages, std::vector<std::string>{step.message});
            EXPECT_FALSE(std::filesystem::exists(saved));
            // The opened file gave word 300 the value 7 + 300, while the controller's set held
            // 2300 before the Write.
            EXPECT_EQ(g_ParaDoc.m_wPara[300], 307) << "the document keeps what was written";
        }
    }
}

TEST_F(Document, FailedSaveIsReportedAndNeverCountedAsDone) {
    doc.OnNewDocument();
    g_ParaCtrl = NumberedSet(2000);
    g_ParaCtrl.m_wordsReported.set();  // a newer controller, its CAN block read
    g_ParaDoc = NumberedSet(7);
    // The set itself is fit to be saved, so the save passes the checks on reported words and fails
    // only at the missing folder.
    const std::string path = dir.File("no-such-folder/saved.heb");

    ui.answer = path;
    doc.OnFileSaveAs();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find(path), std::string::npos);
    EXPECT_TRUE(host.recent.empty());
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(doc.GetTitle(), "New File");
    // The document may take the controller's set only once the file is written; taken earlier,
    // word 0 would be 2000 here.
    EXPECT_EQ(g_ParaDoc.m_wPara, NumberedSet(7).m_wPara) << "nothing changed";
}

TEST_F(Document, ParameterDialogOnTheSetAsItStandsLoadsNothing) {
    g_ParaDoc = NumberedSet(7);
    doc.ShowParameterDialog();
    EXPECT_EQ(host.dialogWords, std::vector<uint16_t>{7});
    EXPECT_EQ(g_ParaDoc.m_wPara, NumberedSet(7).m_wPara);
    EXPECT_EQ(frame.m_bRefreshFromDoc, 0);
}

TEST_F(Document, CancelledDialogsDoNothing) {
    // Without reported words, Save As would stop with a refusal message before it reached the
    // prompt that is to be cancelled.
    g_ParaCtrl.m_wordsReported.set();
    ui.answer = "";
    doc.OnFileOpen();
    doc.OnFileSaveAs();
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_TRUE(host.recent.empty());
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
