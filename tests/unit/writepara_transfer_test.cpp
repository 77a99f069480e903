// The parameter dialog's transfer sequences, tick by tick, with the exact
// frames each tick puts on the line: the block read, the block write, the
// older dialect's compare-and-write passes, and "Save And Reset".
#include <gtest/gtest.h>

#include "app/mainfrm.h"
#include "dialogs/writepara.h"
#include "dialogs/writeparaitems.h"
#include "link/canblock.h"
#include "link/framecrc.h"
#include "link/para.h"
#include "link/parafile.h"
#include "link/paraworking.h"
#include "link/processstate.h"
#include "support/fakewriteparawindow.h"
#include "support/hexbytes.h"
#include "support/recordingsink.h"

namespace {

struct FreshState {
    FreshState() { ResetProcessState(); }
};

constexpr LocalDateTime kClock{2024, 5, 17, 13, 45, 30};

class Transfer : public ::testing::Test, private FreshState {
  protected:
    Transfer() {
        frame.SetTxSink(&line);
        dialog.m_readLocalTime = [] { return kClock; };
        GiveWholeDocument();
    }

    // As if a whole file had been opened: every word and working value of
    // the document set has a source.
    static void GiveWholeDocument() {
        g_ParaDoc.SetWordSource(0, kParaWordCount, ParaSource::File);
        g_ParaDoc.m_aProdSource.fill(ParaSource::File);
    }

    // Opens the dialog with both link flags in the given dialect.
    void Open(int crc) {
        g_ParaCtrl.m_bCrcLink = crc;
        frame.m_bCrcProtocol = crc;
        dialog.OnInitDialog(frame, window);
    }

    // One tick; the blocks it put on the line.
    std::vector<std::vector<uint8_t>> Tick() {
        const size_t before = line.blocks.size();
        dialog.OnTimer();
        return {line.blocks.begin() + static_cast<long>(before), line.blocks.end()};
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) dialog.OnTimer();
    }

    std::vector<std::string> Notices() {
        std::vector<std::string> all;
        std::string text;
        while (dialog.m_notices.Take(text)) all.push_back(text);
        return all;
    }

    static std::vector<uint8_t> LongFrame(uint8_t code, uint8_t address,
                                          const std::vector<uint8_t>& payload) {
        std::vector<uint8_t> f(4 + payload.size());
        f[0] = 0xAA;
        f[1] = code;
        f[2] = f[3] = address;
        std::copy(payload.begin(), payload.end(), f.begin() + 4);
        const uint16_t crc = CalcFrameCrc(f.data(), f.size());
        f.push_back(static_cast<uint8_t>(crc & 0xFF));
        f.push_back(static_cast<uint8_t>(crc >> 8));
        return f;
    }

    CMainFrame frame;
    RecordingSink line;
    WritePara dialog;
    FakeWriteParaWindow window;
};

// ---- Block write (newer dialect) -------------------------------------------

TEST_F(Transfer, WriteSendsTheCanBlockThenAfterSevenTicksTheStampedImage) {
    for (int w = 0; w < kParaWordCount; ++w) g_ParaDoc.m_wPara[w] = static_cast<uint16_t>(w * 3);
    Open(1);
    dialog.OnBnClickedWrite();

    std::vector<uint8_t> block;
    for (int b = 0; b < kCanBlockBytes; ++b) block.push_back(CanBlockByte(g_ParaDoc, b));
    const auto first = Tick();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].size(), 390u);
    EXPECT_EQ(first[0], LongFrame(0xFF, 0x00, block));
    EXPECT_EQ(window.progress.back(), 0);

    for (int t = 2; t <= 8; ++t) {
        EXPECT_TRUE(Tick().empty()) << "tick " << t;
        EXPECT_EQ(window.progress.back(), t - 1) << "tick " << t;
    }

    const auto ninth = Tick();
    ASSERT_EQ(ninth.size(), 1u);
    // The stamp: 17 May 2024, 13:45:30, in bytes 68..73 of the document's words.
    EXPECT_EQ(g_ParaDoc.m_wPara[34], 0x0518);
    EXPECT_EQ(g_ParaDoc.m_wPara[35], 0x0D11);
    EXPECT_EQ(g_ParaDoc.m_wPara[36], 0x1E2D);
    const std::vector<uint8_t> image = EncodeParaFile(g_ParaDoc, kParaFileShortSize);
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 68, image.begin() + 74),
              HexBytes("18 05 11 0D 2D 1E"));
    EXPECT_EQ(ninth[0], LongFrame(0xFE, 0x01, image));
    EXPECT_EQ(ninth[0].size(), 318u);
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_TRUE(Tick().empty());
}

TEST_F(Transfer, WritePressedAgainStartsOverWithTheCanBlock) {
    Open(1);
    dialog.OnBnClickedWrite();
    Ticks(5);
    dialog.OnBnClickedWrite();
    const auto next = Tick();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].size(), 390u);
}

TEST_F(Transfer, UntouchedCanValuesKeepEveryBit) {
    // A block of 0xFF: the data format 11 would read back as 01, and code 255
    // of the SOP unit as 6; neither may change when the user edited nothing.
    for (int w = kCanBlockFirstWord; w < kCanBlockFirstWord + kCanBlockWords; ++w)
        g_ParaDoc.m_wPara[w] = 0xFFFF;
    Open(1);
    dialog.OnBnClickedWrite();
    const auto sent = Tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::vector<uint8_t>(sent[0].begin() + 4, sent[0].end() - 2),
              std::vector<uint8_t>(kCanBlockBytes, 0xFF));
}

TEST_F(Transfer, EverySopUnitCodeSurvivesAWriteWithoutEdits) {
    for (int code = 0; code < 256; ++code) {
        SetCanBlockByte(g_ParaDoc, 35, static_cast<uint8_t>(code));
        Open(1);
        dialog.OnBnClickedWrite();
        EXPECT_EQ(CanBlockByte(g_ParaDoc, 35), code);
        dialog.OnClose();
    }
}

TEST_F(Transfer, EditedCanTextsAreStoredBeforeTheBlockLeaves) {
    Open(1);
    window.items[window.Find("SOC_ID")].text = "0x1A0";
    window.items[window.Find("SOPUnit")].text = "2.5A";
    dialog.OnBnClickedWrite();
    const auto sent = Tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][4 + 4], 0xA0);
    EXPECT_EQ(sent[0][4 + 5], 0x01);
    EXPECT_EQ(sent[0][4 + 35], 100);
}

TEST_F(Transfer, ARefusedIdentifierIsMarkedKeepsItsValueAndNothingIsWritten) {
    g_ParaDoc.m_wPara[270] = 0x0123;
    Open(1);
    const int id = window.Find("SOP_ID");
    window.items[id].text = "0x12G";
    dialog.OnBnClickedWrite();
    EXPECT_TRUE(window.items[id].refused);
    EXPECT_EQ(g_ParaDoc.m_wPara[270], 0x0123);
    ASSERT_EQ(Notices().size(), 1u);
    Ticks(20);
    EXPECT_TRUE(line.blocks.empty());

    window.items[id].text = "0x124";
    dialog.OnBnClickedWrite();
    EXPECT_FALSE(window.items[id].refused);
    EXPECT_EQ(Tick().size(), 1u);
    EXPECT_EQ(g_ParaDoc.m_wPara[270], 0x0124);
}

// The SOC_ID identifier as the block write carries it.
uint32_t SentSocId(const std::vector<uint8_t>& frame) {
    return frame[8] | (frame[9] << 8) | (frame[10] << 16) | (uint32_t{frame[11]} << 24);
}

TEST_F(Transfer, AValueTypedBackAfterAWriteIsWrittenAgain) {
    g_ParaDoc.m_wPara[272] = 0x01A0;
    Open(1);
    const int soc = window.Find("SOC_ID");
    window.items[soc].text = "0x1A1";
    dialog.OnBnClickedWrite();
    auto sent = Tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SentSocId(sent[0]), 0x1A1u);

    window.items[soc].text = "0x1A0";
    dialog.OnBnClickedWrite();
    sent = Tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SentSocId(sent[0]), 0x1A0u);
    EXPECT_EQ(window.items[soc].text, "0x1A0");
}

TEST_F(Transfer, AfterAWriteEachStoredItemShowsWhatTheBlockHolds) {
    Open(1);
    window.items[window.Find("SOC_ID")].text = "01a1";
    window.items[window.Find("Length")].text = "300";
    window.items[window.Find("SOPUnit")].text = "0.094A";
    dialog.OnBnClickedWrite();
    EXPECT_EQ(window.items[window.Find("SOC_ID")].text, "0x1A1");
    EXPECT_EQ(window.items[window.Find("Length")].text, "44");
    EXPECT_EQ(window.items[window.Find("SOPUnit")].text, "0.09A");
}

TEST_F(Transfer, AValidEditStoredDuringARefusedWriteCanBeTypedBack) {
    g_ParaDoc.m_wPara[272] = 0x01A0;
    Open(1);
    const int soc = window.Find("SOC_ID");
    const int sop = window.Find("SOP_ID");
    window.items[soc].text = "0x1A1";
    window.items[sop].text = "0x12G";
    dialog.OnBnClickedWrite();
    ASSERT_TRUE(window.items[sop].refused);
    EXPECT_EQ(window.items[sop].text, "0x12G");
    EXPECT_EQ(g_ParaDoc.m_wPara[272], 0x01A1);  // the valid edit was stored and is shown
    EXPECT_EQ(window.items[soc].text, "0x1A1");
    Notices();

    window.items[soc].text = "0x1A0";
    window.items[sop].text = "0x12";
    dialog.OnBnClickedWrite();
    const auto sent = Tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SentSocId(sent[0]), 0x1A0u);
    EXPECT_EQ(sent[0][4], 0x12);
}

// ---- Only what has a source is written ----------------------------------------

// Write with nothing opened or read: the set's starting values are nobody's.
TEST_F(Transfer, WriteWithNothingOpenedOrReadSendsNothingAndSaysWhy) {
    for (int crc : {1, 0}) {
        SCOPED_TRACE(crc);
        ResetProcessState();
        g_ParaDoc.SetProductDefaults();  // what a new document starts from
        for (int k = 0; k < kProdDataCount; ++k) g_ParaCtrl.m_anProdData[k] = 20 + k;
        g_ParaCtrl.m_abProdDataReported.fill(1);
        g_ParaCtrl.m_wordsReported.set();
        Open(crc);
        dialog.OnBnClickedWrite();
        Ticks(150);
        EXPECT_TRUE(line.blocks.empty());
        EXPECT_EQ(Notices(), std::vector<std::string>{kNothingToWriteText});
        EXPECT_FALSE(dialog.ItemWriting());
        EXPECT_TRUE(window.progress.empty() || window.progress.back() != 100);
        dialog.OnClose();
    }
}

TEST_F(Transfer, AShortFileLeavesTheCanBlockAloneAndSendsItsImageAtOnce) {
    CPara file;
    for (int w = 0; w < kParaWordCount; ++w) file.m_wPara[w] = static_cast<uint16_t>(w + 1);
    g_ParaDoc = CPara{};
    ASSERT_TRUE(DecodeParaFile(EncodeParaFile(file, kParaFileShortSize), g_ParaDoc));
    Open(1);
    dialog.OnBnClickedWrite();
    EXPECT_EQ(Notices(), std::vector<std::string>{kCanBlockLeftAloneText});
    const auto first = Tick();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], LongFrame(0xFE, 0x01, EncodeParaFile(g_ParaDoc, kParaFileShortSize)));
    EXPECT_EQ(window.progress.back(), 100);
    Ticks(20);
    EXPECT_EQ(line.blocks.size(), 1u) << "no CAN block, before or after";
}

// A short file opened after a whole one: the CAN block the dialog still shows
// is the earlier file's, which the file now opened does not give, so the
// controller's block is left alone as for any short file. A block read from
// the controller before stays given.
TEST_F(Transfer, AShortFileAfterAWholeOneLeavesTheCanBlockAlone) {
    CPara earlier, file;
    for (int w = 0; w < kParaWordCount; ++w) {
        earlier.m_wPara[w] = static_cast<uint16_t>(0x1A0 + w);
        file.m_wPara[w] = static_cast<uint16_t>(w + 1);
    }
    g_ParaDoc = CPara{};
    ASSERT_TRUE(DecodeParaFile(EncodeParaFile(earlier, kParaFileFullSize), g_ParaDoc));
    ASSERT_TRUE(DecodeParaFile(EncodeParaFile(file, kParaFileShortSize), g_ParaDoc));
    EXPECT_EQ(g_ParaDoc.m_wPara[270], 0x1A0 + 270) << "the dialog still shows the earlier block";
    Open(1);
    dialog.OnBnClickedWrite();
    EXPECT_EQ(Notices(), std::vector<std::string>{kCanBlockLeftAloneText});
    Ticks(20);
    ASSERT_EQ(line.blocks.size(), 1u) << "sent the earlier file's CAN block";
    EXPECT_EQ(line.blocks[0].size(), 318u);

    // Read before, the block is the controller's and goes with the image.
    g_ParaDoc = CPara{};
    g_ParaDoc.SetWordSource(kCanBlockFirstWord, kCanBlockWords, ParaSource::Read);
    ASSERT_TRUE(DecodeParaFile(EncodeParaFile(file, kParaFileShortSize), g_ParaDoc));
    line.blocks.clear();
    dialog.OnBnClickedWrite();
    EXPECT_TRUE(Notices().empty());
    Ticks(20);
    ASSERT_EQ(line.blocks.size(), 2u);
    EXPECT_EQ(line.blocks[0].size(), 390u);
}

TEST_F(Transfer, WriteRefusesAnImageOnlyPartlyGivenOrValuesTypedIntoABlockNobodyGave) {
    struct GivenCase {
        const char* name;
        std::vector<std::pair<int, int>> given;  // word ranges, first..last
        bool typeIntoBlock;
        const char* notice;
    };
    const GivenCase cases[] = {
        {"one image word missing", {{0, 212}, {270, 461}}, false, kImageNotGivenText},
        {"only the CAN block", {{270, 461}}, false, kImageNotGivenText},
        {"a typed identifier in no block", {{0, 213}}, true, kCanTypedWithoutBlockText},
    };
    for (const GivenCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_ParaDoc.ForgetSources();
        for (const auto& [first, last] : c.given)
            g_ParaDoc.SetWordSource(first, last - first + 1, ParaSource::File);
        Open(1);
        if (c.typeIntoBlock)
            window.items[window.Find("SOP_ID")].text = "0x1B0";
        dialog.OnBnClickedWrite();
        Ticks(20);
        EXPECT_TRUE(line.blocks.empty());
        EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
        dialog.OnClose();
    }
}

// What a Write put into the controller is its value only once it says so:
// Save must not take the set as it was before the Write.
TEST_F(Transfer, AWriteMakesTheWordsItSentUnreported) {
    g_ParaCtrl.m_wordsReported.set();
    Open(1);
    dialog.OnBnClickedWrite();
    Tick();
    EXPECT_FALSE(g_ParaCtrl.WordReported(270));
    EXPECT_FALSE(g_ParaCtrl.WordReported(461));
    EXPECT_TRUE(g_ParaCtrl.WordReported(20)) << "the image has not gone yet";
    Ticks(8);
    for (const ParaWordRange& r : kParaFileRanges) {
        EXPECT_FALSE(g_ParaCtrl.WordReported(r.first));
        EXPECT_FALSE(g_ParaCtrl.WordReported(r.first + r.count - 1));
    }
    EXPECT_TRUE(g_ParaCtrl.WordReported(60)) << "a word no file holds was not written";
}

TEST_F(Transfer, AReadThatDoesNotCompleteLeavesTheControllersBlockUnknown) {
    g_ParaCtrl.m_wordsReported.set();
    Open(1);
    dialog.OnBnClickedRead();
    EXPECT_FALSE(g_ParaCtrl.WordReported(270)) << "an earlier read's blocks are not this one's";
    EXPECT_TRUE(g_ParaCtrl.WordReported(20));
    // Ten of the 32 blocks come again, then nothing.
    for (int w = 270; w < 270 + 60; ++w) g_ParaCtrl.MarkWordReported(w);
    frame.m_nExtBlocks = 10;
    Ticks(kReadTimeoutTicks);
    EXPECT_EQ(Notices(), std::vector<std::string>{kReadTimeoutText});
    EXPECT_EQ(ReportedFileCoverage(g_ParaCtrl), ParaFileCoverage::CanBlockMissing);
}

TEST_F(Transfer, AReadGivesTheDocumentWhatTheControllerReportedOnly) {
    g_ParaDoc.ForgetSources();
    for (int w = 0; w < 214; ++w) g_ParaCtrl.MarkWordReported(w);
    Open(1);
    dialog.OnBnClickedRead();
    for (int w = 270; w <= 461; ++w) g_ParaCtrl.MarkWordReported(w);
    frame.m_nExtBlocks = 32;
    Tick();
    EXPECT_EQ(g_ParaDoc.m_aWordSource[20], ParaSource::Read);
    EXPECT_EQ(g_ParaDoc.m_aWordSource[461], ParaSource::Read);
    EXPECT_EQ(g_ParaDoc.m_aWordSource[230], ParaSource::None);
}

// A sequence the port stops says how far it got.
TEST_F(Transfer, ItemWritingStoppedMidwayNamesTheItemsThatWentOut) {
    for (int k = 0; k < kProdDataCount; ++k) g_ParaCtrl.m_anProdData[k] = 20 + k;
    g_ParaCtrl.m_abProdDataReported.fill(1);
    g_ParaDoc.m_anProdData = g_ParaCtrl.m_anProdData;
    // Pole pairs, direction, rated, maximum and backward speed: values their commands take.
    const int values[] = {4, 1, 3000, 6000, 1000, 72};
    for (int pos = 0; pos < 6; ++pos)
        g_ParaDoc.m_anProdData[WriteParaItemTable()[pos].k] = values[pos];
    Open(0);
    dialog.OnBnClickedWrite();
    Ticks(5);
    ASSERT_EQ(line.blocks.size(), 5u);
    line.refuseLongerThan = 0;  // the port is lost
    Ticks(3);
    EXPECT_EQ(Notices(), std::vector<std::string>{
                             "The port did not take a frame: these items had been sent to the "
                             "controller: PolePairs, Run Direction, RatedSpeed, MaxSpeed, "
                             "BackwardSpeed; the others were not written."});
    EXPECT_FALSE(dialog.ItemWriting());
}

TEST_F(Transfer, SaveAndResetStoppedBeforeItsSaveCommandSaysTheDateAndTimeWentOut) {
    Open(1);
    dialog.OnBnClickedSaveAndReset();
    Ticks(2);
    ASSERT_EQ(line.blocks.size(), 1u);
    line.refuseLongerThan = 0;
    Ticks(2);
    EXPECT_EQ(Notices(), std::vector<std::string>{
                             "The port did not take a frame: the date and time was sent; the "
                             "save command was not, so the controller did not save."});
}

// ---- Block read (newer dialect) --------------------------------------------

TEST_F(Transfer, ReadAsksForTheBlocksAndCopiesOnceAll32HaveArrived) {
    Open(1);
    frame.m_nExtBlocks = 17;
    dialog.OnBnClickedRead();
    ASSERT_EQ(line.blocks.size(), 1u);
    EXPECT_EQ(line.blocks[0], HexBytes("AA 13 EC 07 01 38 E9 16"));
    EXPECT_EQ(frame.m_nExtBlocks, 0);

    g_ParaCtrl.m_wPara[272] = 0x07E0;
    g_ParaCtrl.m_wPara[5] = 0x1234;
    frame.m_nExtBlocks = 31;
    Ticks(10);
    EXPECT_EQ(g_ParaDoc.m_wPara[272], 0);
    EXPECT_TRUE(window.progress.empty() || window.progress.back() != 100);

    frame.m_nExtBlocks = 32;
    Tick();
    EXPECT_EQ(g_ParaDoc.m_wPara[272], 0x07E0);
    EXPECT_EQ(g_ParaDoc.m_wPara[5], 0x1234);
    EXPECT_EQ(window.items[window.Find("SOC_ID")].text, "0x7E0");
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Transfer, ReadGivesUpAfterAboutFiveSecondsAndCopiesNothing) {
    Open(1);
    dialog.OnBnClickedRead();
    g_ParaCtrl.m_wPara[272] = 0x07E0;
    Ticks(kReadTimeoutTicks - 1);
    EXPECT_TRUE(Notices().empty());
    Tick();
    EXPECT_EQ(Notices(), std::vector<std::string>{kReadTimeoutText});
    frame.m_nExtBlocks = 32;  // too late
    Ticks(3);
    EXPECT_EQ(g_ParaDoc.m_wPara[272], 0);
}

TEST_F(Transfer, ReadInTheOlderDialectCopiesAtOnceAndTheNextPassMatchesAll) {
    for (int k = 0; k < kProdDataCount; ++k) g_ParaCtrl.m_anProdData[k] = 10 + k;
    g_ParaCtrl.m_abProdDataReported.fill(1);
    Open(0);
    dialog.OnBnClickedRead();
    EXPECT_TRUE(line.blocks.empty());
    EXPECT_EQ(g_ParaDoc.m_anProdData[0], 10);
    Ticks(71);
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_EQ(window.items[0].text, "10^");
}

// ---- "Save And Reset" -------------------------------------------------------

TEST_F(Transfer, SaveAndResetInTheNewerDialect) {
    Open(1);
    dialog.OnBnClickedSaveAndReset();
    EXPECT_TRUE(Tick().empty());
    EXPECT_EQ(Tick(),
              std::vector<std::vector<uint8_t>>{HexBytes("AA CA 22 22 18 05 11 0D 2D 1E AB 49")});
    EXPECT_EQ(Tick(), std::vector<std::vector<uint8_t>>{HexBytes("AA C6 A0 A0 88 04 C5 0C")});
    EXPECT_TRUE(Tick().empty());
}

TEST_F(Transfer, SaveAndResetInTheOlderDialect) {
    Open(0);
    g_ParaDoc.m_anProdData = g_ParaCtrl.m_anProdData;
    dialog.OnBnClickedSaveAndReset();
    EXPECT_EQ(Tick(), std::vector<std::vector<uint8_t>>{HexBytes("AA 15 EA 0E 2E 1F 04 FB")});
    EXPECT_EQ(Tick(), std::vector<std::vector<uint8_t>>{HexBytes("AA 14 EB 18 05 11 D7 28")});
    EXPECT_EQ(Tick(), std::vector<std::vector<uint8_t>>{HexBytes("AA 05 FA 01 5F 5F 68 97")});
    EXPECT_TRUE(Tick().empty());
}

TEST_F(Transfer, SaveAndResetKeepsTheDialectOfItsClickForEveryFrame) {
    // Clicked with an older controller, which the next frame takes for a newer one.
    Open(0);
    dialog.OnBnClickedSaveAndReset();
    EXPECT_EQ(Tick(), std::vector<std::vector<uint8_t>>{HexBytes("AA 15 EA 0E 2E 1F 04 FB")});
    frame.m_bCrcProtocol = 1;
    g_ParaCtrl.m_bCrcLink = 1;
    EXPECT_EQ(Tick(), std::vector<std::vector<uint8_t>>{HexBytes("AA 14 EB 18 05 11 D7 28")});
    EXPECT_EQ(Tick(), std::vector<std::vector<uint8_t>>{HexBytes("AA 05 FA 01 5F 5F 68 97")});
    dialog.OnClose();

    // Clicked with a newer one, which then looks like an older one.
    line.blocks.clear();
    Open(1);
    dialog.OnBnClickedSaveAndReset();
    EXPECT_TRUE(Tick().empty());
    frame.m_bCrcProtocol = 0;
    g_ParaCtrl.m_bCrcLink = 0;
    EXPECT_EQ(Tick(),
              std::vector<std::vector<uint8_t>>{HexBytes("AA CA 22 22 18 05 11 0D 2D 1E AB 49")});
    EXPECT_EQ(Tick(), std::vector<std::vector<uint8_t>>{HexBytes("AA C6 A0 A0 88 04 C5 0C")});
    dialog.OnClose();

    // The flags change between the click and the first step: the time step
    // too goes out in the dialect of the click.
    for (int crc : {0, 1}) {
        line.blocks.clear();
        Open(crc);
        dialog.OnBnClickedSaveAndReset();
        frame.m_bCrcProtocol = !crc;
        g_ParaCtrl.m_bCrcLink = !crc;
        Ticks(3);
        const std::vector<std::vector<uint8_t>> older{HexBytes("AA 15 EA 0E 2E 1F 04 FB"),
                                                      HexBytes("AA 14 EB 18 05 11 D7 28"),
                                                      HexBytes("AA 05 FA 01 5F 5F 68 97")};
        const std::vector<std::vector<uint8_t>> newer{
            HexBytes("AA CA 22 22 18 05 11 0D 2D 1E AB 49"), HexBytes("AA C6 A0 A0 88 04 C5 0C")};
        EXPECT_EQ(line.blocks, crc ? newer : older) << "clicked in dialect " << crc;
        dialog.OnClose();
    }
}

// ---- Frames the port does not take ------------------------------------------

TEST_F(Transfer, AReadWhoseRequestThePortRefusesSaysSoAndWaitsForNothing) {
    line.refuseLongerThan = 0;  // the port is lost
    Open(1);
    g_ParaCtrl.m_wPara[272] = 0x07E0;
    dialog.OnBnClickedRead();
    EXPECT_EQ(Notices(), std::vector<std::string>{kReadRefusedText});
    frame.m_nExtBlocks = 32;  // blocks of an earlier read
    Ticks(3);
    EXPECT_EQ(g_ParaDoc.m_wPara[272], 0) << "nothing was asked for, so nothing is copied";
    EXPECT_TRUE(window.progress.empty() || window.progress.back() != 100);
}

TEST_F(Transfer, ABlockWriteWhoseFrameThePortRefusesStopsAndSaysSo) {
    // The CAN block is refused: the image never follows and the bar never says done.
    line.refuseLongerThan = 320;
    Open(1);
    dialog.OnBnClickedWrite();
    Ticks(20);
    EXPECT_TRUE(line.blocks.empty());
    EXPECT_EQ(Notices(), std::vector<std::string>{kFrameRefusedText});
    EXPECT_NE(window.progress.back(), 100);

    // The image is refused after the block went out.
    line.refuseLongerThan = SIZE_MAX;
    dialog.OnBnClickedWrite();
    Tick();
    line.refuseLongerThan = 0;  // the port is lost
    Ticks(20);
    EXPECT_EQ(line.blocks.size(), 1u);
    // The block reached the controller: "not written" would say less than happened.
    EXPECT_EQ(Notices(), std::vector<std::string>{kCanWrittenImageRefusedText});
    EXPECT_NE(window.progress.back(), 100);
}

TEST_F(Transfer, SaveAndResetWhoseFrameThePortRefusesSendsNothingAfterIt) {
    line.refuseLongerThan = 8;  // the date's LongFrame is 12 bytes
    Open(1);
    dialog.OnBnClickedSaveAndReset();
    Ticks(5);
    EXPECT_TRUE(line.blocks.empty()) << "no save command after a lost date";
    EXPECT_EQ(Notices(), std::vector<std::string>{kFrameRefusedText});
}

TEST_F(Transfer, AnOlderSaveCommandThePortRefusesIsReported) {
    Open(0);
    dialog.OnBnClickedSaveAndReset();
    Ticks(2);  // the time and the date go out
    ASSERT_EQ(line.blocks.size(), 2u);
    EXPECT_TRUE(Notices().empty());
    line.refuseLongerThan = 0;  // the port is lost before the save command
    Ticks(3);
    EXPECT_EQ(line.blocks.size(), 2u);
    EXPECT_EQ(Notices(), std::vector<std::string>{
                             "The port did not take a frame: the time and the date were sent; "
                             "the save command was not, so the controller did not save."});
}

TEST_F(Transfer, ItemWritingWhoseFrameThePortRefusesStops) {
    for (int k = 0; k < kProdDataCount; ++k) g_ParaCtrl.m_anProdData[k] = 20 + k;
    g_ParaCtrl.m_abProdDataReported.fill(1);
    g_ParaDoc.m_anProdData = g_ParaCtrl.m_anProdData;
    g_ParaDoc.m_anProdData[0] = 4;
    Open(0);
    line.refuseLongerThan = 0;
    dialog.OnBnClickedWrite();
    Ticks(142);
    EXPECT_FALSE(dialog.ItemWriting());
    EXPECT_EQ(Notices(), std::vector<std::string>{kFrameRefusedText});
    EXPECT_NE(window.progress.back(), 100);
}

TEST_F(Transfer, NoReadOrSaveOutlivesTheDialog) {
    Open(1);
    dialog.OnBnClickedRead();
    dialog.OnBnClickedSaveAndReset();
    dialog.OnBnClickedWrite();
    line.blocks.clear();
    dialog.OnClose();
    g_ParaCtrl.m_wPara[272] = 0x07E0;
    frame.m_nExtBlocks = 32;
    Open(1);
    Ticks(12);
    EXPECT_TRUE(line.blocks.empty());
    EXPECT_EQ(g_ParaDoc.m_wPara[272], 0);
}

TEST_F(Transfer, WithThePortClosedNothingStartsAndTheDialogSaysSo) {
    CMainFrame closed;  // its frames go to its serial port, which is not open
    for (int crc : {1, 0}) {
        g_ParaCtrl.m_bCrcLink = crc;
        closed.m_bCrcProtocol = crc;
        dialog.OnInitDialog(closed, window);
        dialog.OnBnClickedWrite();
        dialog.OnBnClickedSaveAndReset();
        if (crc)
            dialog.OnBnClickedRead();
        for (int t = 0; t < 20; ++t) dialog.OnTimer();
        EXPECT_EQ(Notices(), std::vector<std::string>(crc ? 3 : 2, kNoLinkText)) << crc;
        EXPECT_NE(window.progress.back(), 100);
        EXPECT_FALSE(dialog.ItemWriting());
        dialog.OnClose();
    }
}

// ---- Compare and write (older dialect) ---------------------------------------

class Compare : public Transfer {
  protected:
    void SetUp() override {
        for (int k = 0; k < kProdDataCount; ++k) g_ParaCtrl.m_anProdData[k] = 20 + k;
        g_ParaCtrl.m_abProdDataReported.fill(1);
        g_ParaDoc.m_anProdData = g_ParaCtrl.m_anProdData;
        Open(0);
    }
    // Items of positions `pos` differ in the document.
    void Differ(std::initializer_list<int> positions) {
        for (int pos : positions) g_ParaDoc.m_anProdData[WriteParaItemTable()[pos].k] += 1;
    }
};

TEST_F(Compare, APassTakes71TicksAndShowsMatchesTimes90Over70) {
    struct PassCase {
        std::vector<int> differing;
        int progress;
    };
    for (const PassCase& c :
         {PassCase{{}, 100}, PassCase{{0}, 88}, PassCase{{19, 20, 22, 23, 24, 25, 26}, 81}}) {
        dialog.OnClose();
        window = FakeWriteParaWindow{};
        SetUp();
        for (int pos : c.differing) g_ParaDoc.m_anProdData[WriteParaItemTable()[pos].k] += 1;
        Ticks(69);
        EXPECT_EQ(window.progress, std::vector<int>{0}) << "a pass ends with its 70th item";
        Tick();
        EXPECT_EQ(window.progress.back(), c.progress);
        EXPECT_EQ(dialog.m_nItemIndex, 70);
        Tick();  // the idle tick
        EXPECT_EQ(dialog.m_nItemIndex, 0);
        EXPECT_TRUE(line.blocks.empty()) << "nothing is written before Write";
    }
}

TEST_F(Compare, MarksEachItemEqualOrDifferent) {
    Differ({10});
    Ticks(71);
    EXPECT_EQ(window.items[0].text, "20^");
    EXPECT_EQ(window.items[10].text, "1.50V*");  // ThrottleLow, 30 twentieths
}

TEST_F(Compare, WriteSendsDifferingItemsEachPassUntilTheControllerMatches) {
    g_ParaDoc.m_anProdData[0] = 4;  // pole pairs
    dialog.OnBnClickedWrite();
    EXPECT_TRUE(dialog.ItemWriting());
    const std::vector<std::vector<uint8_t>> polePairs{HexBytes("AA 12 ED 01 04 FC AA 55")};
    EXPECT_EQ(Tick(), polePairs);  // item 0 differs: its command goes out
    Ticks(70);
    EXPECT_TRUE(dialog.ItemWriting());
    EXPECT_EQ(Tick(), polePairs);  // and again in the next pass
    // The controller takes the value but has not said so yet: still written.
    g_ParaCtrl.m_anProdData[0] = g_ParaDoc.m_anProdData[0];
    Ticks(70);
    EXPECT_EQ(Tick(), polePairs);
    EXPECT_FALSE(g_ParaCtrl.ProdDataReported(0)) << "what was sent is not yet its value";
    g_ParaCtrl.MarkProdDataReported(0);  // its next report
    Ticks(70);
    Ticks(71);
    EXPECT_EQ(window.progress.back(), 100);
    EXPECT_FALSE(dialog.ItemWriting());
    EXPECT_EQ(line.blocks.size(), 3u);
}

TEST_F(Compare, TheFunctionWordGoesOutOncePerItemShowingIt) {
    g_ParaDoc.m_anProdData[66] = 0x0403;
    dialog.OnBnClickedWrite();
    Ticks(71);
    ASSERT_EQ(line.blocks.size(), 4u);
    for (const auto& block : line.blocks) EXPECT_EQ(block, HexBytes("AA 11 EE 05 03 04 B5 4A"));
    EXPECT_EQ(window.items[65].text, "Isolated Pulse*");
    EXPECT_EQ(window.items[67].text, "0*");
}

TEST_F(Compare, WritingStopsAndNamesWhatNoCommandCanChange) {
    Differ({0, 19, 23});
    dialog.OnBnClickedWrite();
    Ticks(71);
    EXPECT_TRUE(dialog.ItemWriting());  // PolePairs was just sent
    EXPECT_TRUE(Notices().empty());
    g_ParaCtrl.m_anProdData[0] = g_ParaDoc.m_anProdData[0];
    g_ParaCtrl.MarkProdDataReported(0);
    Ticks(71);
    EXPECT_FALSE(dialog.ItemWriting());
    EXPECT_EQ(window.progress.back(), 68 * 90 / 70);
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("OverVol Protect, MotorTemp Protect"), std::string::npos);
    const size_t sent = line.blocks.size();
    Ticks(142);
    EXPECT_EQ(line.blocks.size(), sent);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(Compare, ValuesNoSourceGaveAreLeftOutAndNamedWhenWritingStops) {
    // Read from an older controller, which never reports the function word.
    g_ParaCtrl.m_abProdDataReported[66] = 0;
    dialog.OnBnClickedRead();
    EXPECT_FALSE(g_ParaDoc.ProdDataGiven(66));
    g_ParaDoc.m_anProdData[0] = 4;  // pole pairs differ
    dialog.OnBnClickedWrite();
    EXPECT_TRUE(dialog.ItemWriting()) << "the function word does not stop the write";
    EXPECT_TRUE(Notices().empty());
    Ticks(71);
    // Only pole pairs went out; the function word, never reported, differs.
    EXPECT_EQ(line.blocks, std::vector<std::vector<uint8_t>>{HexBytes("AA 12 ED 01 04 FC AA 55")});
    EXPECT_EQ(window.items[65].text.back(), '*');
    g_ParaCtrl.m_anProdData[0] = 4;
    g_ParaCtrl.MarkProdDataReported(0);
    Ticks(71);
    EXPECT_FALSE(dialog.ItemWriting());
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("neither the opened file nor the controller gives their values: "
                              "SpeedLimitWay, MOE, Weak Response, Release Throttle."),
              std::string::npos)
        << notices[0];
    EXPECT_EQ(notices[0].find("cannot be written"), std::string::npos) << notices[0];
    EXPECT_EQ(line.blocks.size(), 1u);
}

TEST_F(Compare, TheFunctionWordAFileGivesIsWritten) {
    // A file whose word 124 is 0x0101: the four items show its fields and
    // write it whole, though no controller reports it.
    g_ParaDoc.ForgetSources();
    g_ParaDoc.m_wPara[124] = 0x0101;
    g_ParaDoc.SetWordSource(124, 1, ParaSource::File);
    DeriveWorkingValues(g_ParaDoc);
    EXPECT_TRUE(g_ParaDoc.ProdDataGiven(66));
    g_ParaCtrl.m_abProdDataReported[66] = 0;

    dialog.OnBnClickedWrite();
    EXPECT_TRUE(dialog.ItemWriting());
    Ticks(71);
    // Only the function word had a source: it goes out once per item showing it.
    EXPECT_EQ(line.blocks,
              std::vector<std::vector<uint8_t>>(4, HexBytes("AA 11 EE 05 01 01 B0 4F")));
    EXPECT_EQ(window.items[65].text, "Isolated Pulse*");
    EXPECT_EQ(window.items[67].text, "1*");
    EXPECT_EQ(window.items[68].text, "0*");
    for (const std::string& notice : Notices())
        EXPECT_EQ(notice.find("SpeedLimitWay"), std::string::npos) << notice;
}

TEST_F(Compare, AValueTheControllerNeverReportedDiffersAndIsWritten) {
    // Equal numbers, but the controller's came from no frame since the port opened.
    g_ParaCtrl.m_abProdDataReported[0] = 0;
    Ticks(71);
    EXPECT_EQ(window.items[0].text, "20*");
    EXPECT_EQ(window.progress.back(), 69 * 90 / 70);
    dialog.OnBnClickedWrite();
    EXPECT_EQ(Tick(), std::vector<std::vector<uint8_t>>{HexBytes("AA 12 ED 01 14 EC AA 55")});
}

TEST_F(Compare, ReadMakesKnownOnlyWhatTheControllerReported) {
    g_ParaCtrl.m_abProdDataReported[66] = 0;
    g_ParaCtrl.m_anProdData[66] = 0;
    g_ParaDoc.m_anProdData[66] = 0x0403;
    dialog.OnBnClickedRead();
    dialog.OnBnClickedWrite();
    Ticks(142);
    // The function word was neither reported nor given: it is never sent.
    EXPECT_TRUE(line.blocks.empty());
    EXPECT_FALSE(dialog.ItemWriting());
}

// ---- The dialect of each sequence --------------------------------------------

TEST_F(Transfer, AnOlderControllerNeverGetsABlockWrite) {
    // A file opened in the CAN layout, an older controller on the line.
    Open(1);
    frame.m_bCrcProtocol = 0;
    dialog.OnBnClickedWrite();
    Ticks(20);
    g_ParaCtrl.m_bCrcLink = 0;  // its next live-status frame
    Ticks(200);
    for (const auto& block : line.blocks) EXPECT_LT(block.size(), 300u);
}

TEST_F(Transfer, ABlockWriteStartedStaysInItsDialectWhateverTheFlagsDo) {
    Open(1);
    dialog.OnBnClickedWrite();
    Tick();
    g_ParaCtrl.m_bCrcLink = 0;
    Ticks(8);
    size_t images = 0;
    for (const auto& block : line.blocks) images += block.size() == 318u ? 1 : 0;
    EXPECT_EQ(images, 1u);
    EXPECT_FALSE(dialog.ItemWriting());
}

}  // namespace
