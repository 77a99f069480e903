// The bits a command sends with a typed value are this controller's own: a
// value counts as reported once its field was decoded from this controller's
// frames (not when its word's block arrived, since the newer dialect decodes
// some fields with another block), and it keeps the value decoded then: an
// opened file is shown on the ribbon but changes none of it. Everything is
// fed through the receiver, in the order the controller sends its blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/refreshrules.h"
#include "app/settingrow.h"
#include "link/para.h"
#include "link/paracatalogue.h"
#include "link/statetargets.h"
#include "support/ctrlframes.h"
#include "support/livestream.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

constexpr int kPort = 3;

// A running controller whose settings words hold the values the cases name.
LiveWordImage ReportedImage() {
    LiveWordImage image = RunningMotorImage(RunningMotor{});
    image[6] = 0xBF63;    // Morse 0xBF over anti-theft pulse 1 and 485 protocol 6
    image[11] = 0xA3EA;   // brake, sensor, SlowDown, PC13, anti-theft and park bits
    image[18] = 0x0226;   // Ld 550 uH: L2's low byte is 550 / 4 = 0x89
    image[124] = 0x74D7;  // the function word
    image[147] = 0xA9F6;  // negative-current points 1000 rpm (-10) and 1500 rpm (-87)
    image[190] = 0x5312;  // ECO acceleration 5, its nibble 3, LowVolWay 0x12
    return image;
}

void Feed(CommandBench& b, const Bytes& bytes) {
    for (uint8_t byte : bytes) ASSERT_EQ(b.view.OnRxByte(byte, kPort), 0);
}

// A file of zero words, opened: the next scheduler tick shows it.
void OpenZeroFile(CommandBench& b) {
    g_ParaDoc.m_wPara.fill(0);
    b.view.ShowDocParas();
}

// The older dialect's frame of type 9, whose bytes 12 and 13 carry the
// function word, high byte first.
Bytes OlderFunctionWordFrame(uint16_t word) {
    std::array<uint8_t, 12> data{};
    data[10] = static_cast<uint8_t>(word >> 8);
    data[11] = static_cast<uint8_t>(word & 0xFF);
    return MakeLegacyFrame(9, data);
}

// A case's name as a test name: letters and digits, '_' for the rest.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

int IsMinPoint(int k) {
    return refreshrules::kIsMinCoeffEditIds[k - 1];
}

// ---- An opened file is not the controller's ---------------------------------

struct AfterFileCase {
    const char* name;
    int id;
    std::string input;
    Bytes frame;
};

void PrintTo(const AfterFileCase& c, std::ostream* os) {
    *os << c.name;
}

class NewerAfterFileOpen : public testing::TestWithParam<AfterFileCase> {};

TEST_P(NewerAfterFileOpen, SendsTheControllersBitsNotTheFiles) {
    const AfterFileCase& c = GetParam();
    CommandBench b;
    const Bytes cycle = LiveBlockCycle(ReportedImage());
    Feed(b, cycle);
    Feed(b, cycle);
    OpenZeroFile(b);
    // The ribbon shows the file...
    ASSERT_EQ(b.c.m_nPara11, 0);
    ASSERT_EQ(b.c.m_wAnalogmeter1, 0);
    ASSERT_EQ(b.c.m_nLd, 256);
    // ...but a command takes what the controller reported.
    b.Enter(c.id, c.input);
    ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
    EXPECT_EQ(b.line.blocks[0], c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    ReportedValues, NewerAfterFileOpen,
    testing::Values(AfterFileCase{"MotorDir", ID_COMBO_RATATION, "#1", LongFrame(11, 0xA3EA)},
                    AfterFileCase{"L2", ID_EDIT_WK3, "800", LongFrame(18, 0xC889)},
                    AfterFileCase{"MOE", ID_COMBO_MOE2, "#1",
                                  EncoderFrame(kNewer, ENC(SetFunctionWord(0x75D7)))},
                    AfterFileCase{"AntiTheftPulse", ID_EDIT_FDPULSE, "1", LongFrame(6, 0xBF63)},
                    AfterFileCase{"1000rpm", IsMinPoint(2), "-10", LongFrame(147, 0xA9F6)}),
    CaseName<AfterFileCase>);

TEST(OlderAfterFileOpen, MoeSendsTheControllersFunctionWord) {
    CommandBench b;
    b.frame.m_bCrcProtocol = 0;
    Feed(b, OlderFunctionWordFrame(0x74D7));
    b.frame.m_bCrcProtocol = 0;
    OpenZeroFile(b);
    ASSERT_EQ(b.c.m_wAnalogmeter1, 0);
    b.Enter(ID_COMBO_MOE2, "#1");
    ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
    EXPECT_EQ(b.line.blocks[0], EncoderFrame(kOlder, ENC(SetFunctionWord(0x75D7))));
}

// A speed is sent scaled by the controller's pole pairs: until it has
// reported them (an opened file's do not count), nothing says how, and the
// speed waits like any value the controller has not reported.
TEST(SpeedsAfterFileOpen, WaitForTheControllersPolePairs) {
    for (const int crc : {1, 0}) {
        SCOPED_TRACE(crc ? "newer" : "older");
        CommandBench b;
        b.frame.m_bCrcProtocol = crc;
        g_ParaDoc.m_wPara.fill(0);
        g_ParaDoc.m_wPara[20] = 20;
        b.view.ShowDocParas();
        ASSERT_EQ(b.c.m_nPolePairs, 20);
        b.Enter(ID_EDIT_MAXRPM, "3000");
        EXPECT_TRUE(b.line.blocks.empty()) << "sent a speed of unknown scale";
        EXPECT_NE(b.status.message.find("not reported"), std::string::npos) << b.status.message;

        WriteReportedValue(b.c, "m_nPolePairs", -1, 20);
        b.Enter(ID_EDIT_MAXRPM, "3000");
        ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
        EXPECT_EQ(b.line.blocks[0], EncoderFrame(crc ? kNewer : kOlder, ENC(SetMaxSpeed(15000))));
    }
}

// The rated speed's unit follows the firmware version (and, on older
// firmware, the rated voltage) the controller reported: a version '8'
// controller takes rpm, so 3000 goes as 3000 once it has said so, and
// nothing goes before.
TEST(SpeedsAfterFileOpen, TheRatedSpeedWaitsForWhatDecidesItsUnit) {
    struct Step {
        const char* member;
        double value;
    };
    struct {
        const char* name;
        std::vector<Step> reports;  // the last one makes the unit known
        uint16_t sent;
    } const cases[] = {
        {"version 8", {{"m_byCtrlVersion", '8'}}, 3000},
        {"version 7 8", {{"m_byCtrlVersion", '7'}, {"m_byCtrlVersion2", '8'}}, 3000},
        {"version 6 at 60 V", {{"m_byCtrlVersion", '6'}, {"m_nVoltage", 60}}, 3666},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandBench b;
        WriteReportedValue(b.c, "m_nPolePairs", -1, 4);
        g_ParaDoc.m_wPara.fill(0);
        g_ParaDoc.m_wPara[134] = 0x3800;  // the file's version '8'
        g_ParaDoc.m_wPara[23] = 60;
        b.view.ShowDocParas();
        for (const Step& step : c.reports) {
            b.Enter(ID_EDIT_RPM, "3000");
            EXPECT_TRUE(b.line.blocks.empty()) << "sent before " << step.member;
            EXPECT_NE(b.status.message.find("not reported"), std::string::npos) << b.status.message;
            WriteReportedValue(b.c, step.member, -1, step.value);
        }
        b.Enter(ID_EDIT_RPM, "3000");
        ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
        const int sent = c.sent;
        EXPECT_EQ(b.line.blocks[0],
                  EncoderFrame(kNewer, [sent](CMainFrame& f) { return f.SetRatedSpeed(sent); }));
    }
}

// A file opened before any controller reported gives the commands nothing.
TEST(OlderAfterFileOpen, AFileAloneIsNoReport) {
    CommandBench b;
    b.frame.m_bCrcProtocol = 0;
    g_ParaDoc.m_wPara.fill(0);
    g_ParaDoc.m_wPara[124] = 0x74D7;
    b.view.ShowDocParas();
    ASSERT_EQ(b.c.m_wAnalogmeter1, 0x74D7);
    b.Enter(ID_COMBO_MOE2, "#1");
    EXPECT_TRUE(b.line.blocks.empty());
    EXPECT_NE(b.status.message.find("not reported"), std::string::npos) << b.status.message;
    EXPECT_FALSE(b.c.ValueReported("m_wAnalogmeter1"));
}

// ---- A field counts once it was decoded ----------------------------------------

// After the controller's first block cycle every word has arrived, but these
// fields are decoded with a block that came round before their own: the
// command refuses with its note; after the second cycle it sends the
// controller's bits.
struct FirstCycleCase {
    const char* name;
    int id;
    std::string input;
    Bytes frame;  // after the second cycle
};

void PrintTo(const FirstCycleCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<FirstCycleCase> FirstCycleCases() {
    std::vector<FirstCycleCase> cases = {
        {"1000rpm", IsMinPoint(2), "-10", LongFrame(147, 0xA9F6)},
        {"L2", ID_EDIT_WK3, "800", LongFrame(18, 0xC889)},
        {"AntiTheftPulse", ID_EDIT_FDPULSE, "1", LongFrame(6, 0xBF63)},
        {"485Protocol", ID_EDIT_485PROT, "6", LongFrame(6, 0xBF63)},
        {"ECOAccRatio", ID_COMBO_ACC, "#4", LongFrame(190, 0x5312)},
        {"LowVolWay", ID_COMBOCURRLMTWAY, "#3", LongFrame(190, 0x5303)},
    };
    return cases;
}

class FieldsDecodedWithAnotherBlock : public testing::TestWithParam<FirstCycleCase> {};

TEST_P(FieldsDecodedWithAnotherBlock, WaitForTheirDecodingBlock) {
    const FirstCycleCase& c = GetParam();
    CommandBench b;
    const Bytes cycle = LiveBlockCycle(ReportedImage());
    Feed(b, cycle);
    b.Enter(c.id, c.input);
    EXPECT_TRUE(b.line.blocks.empty()) << c.name;
    EXPECT_NE(b.status.message.find("not reported"), std::string::npos) << b.status.message;

    Feed(b, cycle);
    b.status.message.clear();
    b.Enter(c.id, c.input);
    ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
    EXPECT_EQ(b.line.blocks[0], c.frame);
}

INSTANTIATE_TEST_SUITE_P(ReportedValues, FieldsDecodedWithAnotherBlock,
                         testing::ValuesIn(FirstCycleCases()), CaseName<FirstCycleCase>);

// The negative-current points whose byte, or whose word's other byte, is
// decoded before the block carrying it: 2..11 and 16..17 wait a cycle; the
// others share a word with a point decoded with its own block and send.
TEST(FieldsDecodedWithAnotherBlock, NegativeCurrentPointsWaitWhereTheirBytesDo) {
    LiveWordImage image = ReportedImage();
    for (int w = 146; w <= 155; ++w) image[w] = static_cast<uint16_t>(0xF0F1 - 0x0202 * (w - 146));
    const Bytes cycle = LiveBlockCycle(image);
    for (int k = 2; k <= 18; ++k) {
        CommandBench b;
        Feed(b, cycle);
        b.Enter(IsMinPoint(k), "-5");
        const bool waits = k <= 11 || k == 16 || k == 17;
        EXPECT_EQ(b.line.blocks.empty(), waits) << "point " << k << ": " << b.status.message;
        if (waits) {
            EXPECT_NE(b.status.message.find("not reported"), std::string::npos) << k;
        }
    }
}

// A port opened again forgets every field; the new controller's cycles
// report them again.
TEST(FieldsDecodedWithAnotherBlock, AReopenedPortStartsOver) {
    CommandBench b;
    const Bytes cycle = LiveBlockCycle(ReportedImage());
    Feed(b, cycle);
    Feed(b, cycle);
    ASSERT_TRUE(b.c.ValueReported("m_nMorse"));
    b.frame.OnLinkOpened();
    EXPECT_FALSE(b.c.ValueReported("m_nMorse"));
    EXPECT_FALSE(b.c.ValueReported("m_nPara11"));
    Feed(b, cycle);
    EXPECT_TRUE(b.c.ValueReported("m_nPara11"));
    EXPECT_FALSE(b.c.ValueReported("m_nMorse")) << "decoded before its word came again";
    Feed(b, cycle);
    EXPECT_EQ(b.c.ReportedValue("m_nMorse"), 0xBF);
}

// The controller set's working values follow the same rule: one decoded
// with another block before its own word arrived is the earlier
// controller's, shown but not reported, so neither the parameter dialog's
// compare nor a saved document takes it for this controller's. The port may
// open at any point of the controller's block cycle.
TEST(FieldsDecodedWithAnotherBlock, WorkingValuesCountOnlyFromThisControllersWord) {
    const LiveWordImage first = ReportedImage();
    LiveWordImage second = first;
    for (int w : {6, 18, 43, 110, 190}) second[w] ^= 0x1111;
    for (int w = 136; w <= 155; ++w) second[w] ^= 0x2323;

    // The working values of the catalogue's plain rows (several rows may
    // fill one), as the second controller's words give them.
    std::vector<std::vector<int>> own(kProdDataCount);
    for (const ParaField& row : ParaWordCatalogue()) {
        if (row.prodIndex < 0 || row.isPiece || row.scale == ParaScale::Special ||
            row.scale == ParaScale::PrintableChar || row.word >= 226)
            continue;
        own[static_cast<size_t>(row.prodIndex)].push_back(
            ParaProdValue(row, row.Extract(second[row.word])));
    }
    auto expectOnlyOwn = [&](const std::string& when) {
        int reported = 0;
        for (int k = 0; k < kProdDataCount; ++k) {
            const auto& values = own[static_cast<size_t>(k)];
            if (values.empty() || !g_ParaCtrl.ProdDataReported(k))
                continue;
            ++reported;
            EXPECT_NE(std::find(values.begin(), values.end(), g_ParaCtrl.m_anProdData[k]),
                      values.end())
                << when << ": working value " << k << " = " << g_ParaCtrl.m_anProdData[k];
        }
        return reported;
    };

    constexpr size_t kFrameBytes = 16;
    const Bytes cycle = LiveBlockCycle(second);
    for (int start = 0; start < kAddressedBlockCount; ++start) {
        const std::string when = "cycle from block " + std::to_string(BlockAddrTable[start]);
        CommandBench b;
        Feed(b, LiveBlockCycle(first));
        Feed(b, LiveBlockCycle(first));
        b.frame.OnLinkOpened();
        Bytes rotated(cycle.begin() + static_cast<std::ptrdiff_t>(kFrameBytes * start),
                      cycle.end());
        rotated.insert(rotated.end(), cycle.begin(),
                       cycle.begin() + static_cast<std::ptrdiff_t>(kFrameBytes * start));
        Feed(b, rotated);
        expectOnlyOwn(when);
        // What Save takes into the document.
        CopyParaSet(ParaSource::Reported);
        for (int k = 0; k < kProdDataCount; ++k) {
            if (g_ParaDoc.ProdDataGiven(k)) {
                EXPECT_EQ(g_ParaDoc.m_anProdData[k], g_ParaCtrl.m_anProdData[k]) << when;
            }
        }
        Feed(b, rotated);
        EXPECT_GT(expectOnlyOwn(when + ", twice"), 40) << when;
    }
}

// Both names of a coefficient point are one report.
TEST(FieldsDecodedWithAnotherBlock, APointIsReportedUnderEitherName) {
    CommandBench b;
    const Bytes cycle = LiveBlockCycle(ReportedImage());
    Feed(b, cycle);
    Feed(b, cycle);
    EXPECT_EQ(b.c.ReportedValue("m_anIsmincoeff", 2), -10);
    EXPECT_EQ(b.c.ReportedValue("m_nIsmincoeff1000", 2), -10);
    EXPECT_TRUE(b.c.ValueReported("m_anIsmincoeff"));
    EXPECT_FALSE(b.c.ValueReported("no such member"));
}

}  // namespace

namespace {

using namespace settingbench;

// The received values a row's command takes bits from.
std::vector<StateValue> SourcesOf(const SettingRow& row) {
    std::vector<StateValue> sources;
    for (const WordSource& s : row.command.rest) {
        if (s.from == From::State)
            sources.push_back(s.state);
        if (s.from == From::ReceivedOf)
            if (const SettingRow* partner = FindSettingRow(s.control))
                sources.push_back(partner->value);
    }
    return sources;
}

// No command waits for ever: once a controller's whole cycle came round
// twice, every value a newer-dialect command merges with is reported.
TEST(EveryMergedValue, IsReportedByANewerControllersCycle) {
    CommandBench b;
    const Bytes cycle = LiveBlockCycle(ReportedImage());
    Feed(b, cycle);
    Feed(b, cycle);
    size_t checked = 0;
    for (const SettingRow& row : SettingRows()) {
        const CommandSpec& c = row.command;
        const bool merges = c.newer == NewerPath::Word ||
                            (c.newer == NewerPath::Encoder && c.gets == EncoderGets::Word);
        if (!merges)
            continue;
        checked += SourcesOf(row).size();
        for (const StateValue& v : SourcesOf(row))
            EXPECT_TRUE(b.c.ValueReported(v.Name(), v.Index()))
                << row.symbol << " takes " << v.Name() << "[" << v.Index() << "]";
    }
    EXPECT_GT(checked, 10u);
}

// And every frame type of an older controller, once, reports every value an
// older-dialect command sends a merged word with.
TEST(EveryMergedValue, IsReportedByAnOlderControllersFrames) {
    CommandBench b;
    b.frame.m_bCrcProtocol = 0;
    for (int type = 0; type < 31; ++type) {
        std::array<uint8_t, 12> data{};
        for (int k = 0; k < 12; ++k) data[k] = static_cast<uint8_t>(0x11 * (k + 1) + type);
        Feed(b, MakeLegacyFrame(type, data));
    }
    size_t checked = 0;
    for (const SettingRow& row : SettingRows()) {
        const CommandSpec& c = row.command;
        if (!(c.older && c.gets == EncoderGets::Word && !c.encoderArg))
            continue;
        checked += SourcesOf(row).size();
        for (const StateValue& v : SourcesOf(row))
            EXPECT_TRUE(b.c.ValueReported(v.Name(), v.Index()))
                << row.symbol << " takes " << v.Name() << "[" << v.Index() << "]";
    }
    EXPECT_GE(checked, 6u);
}

}  // namespace

namespace {

using namespace settingbench;

// The reset is refused while the motor turns faster than 600 rpm: by the
// speed the controller reports, not the one an opened file shows.
TEST(GuardsAfterFileOpen, AResetIsJudgedByTheControllersSpeed) {
    struct {
        int controllerRpm, fileRpm;
        bool sent;
    } const cases[] = {{3000, 0, false}, {0, 3000, true}};
    for (const auto& c : cases) {
        CommandBench b;
        RunningMotor motor;
        motor.speedRpm = c.controllerRpm;
        const Bytes cycle = LiveBlockCycle(RunningMotorImage(motor));
        for (uint8_t byte : cycle) ASSERT_EQ(b.view.OnRxByte(byte, kPort), 0);
        g_ParaDoc.m_wPara.fill(0);
        g_ParaDoc.m_wPara[229] = static_cast<uint16_t>(c.fileRpm);
        b.view.ShowDocParas();
        ASSERT_EQ(b.c.m_nSpeed, c.fileRpm);
        ASSERT_TRUE(b.view.m_commands.Run(IDC_RESET_CPU));
        EXPECT_EQ(!b.line.blocks.empty(), c.sent) << c.controllerRpm << " rpm, file " << c.fileRpm;
    }
}

}  // namespace

namespace {

using namespace settingbench;

// The controller's family code (by which its live frames are read) and the
// controller set's model codes stay the controller's when a file is shown.
TEST(NewerAfterFileOpenCodes, StayTheControllers) {
    CommandBench b;
    LiveWordImage image = ReportedImage();
    image[32] = 0x5846;   // 'F', 'X'
    image[101] = 0x0001;  // family 1
    Feed(b, LiveBlockCycle(image));
    g_ParaDoc.m_wPara.fill(0);
    g_ParaDoc.m_wPara[32] = 0x4241;
    g_ParaDoc.m_wPara[101] = 0x0003;
    b.view.ShowDocParas();
    EXPECT_EQ(b.frame.m_nCtrlFamily, 1);
    EXPECT_EQ(g_ParaCtrl.m_nCtrlCode, 'F');
    EXPECT_EQ(g_ParaCtrl.m_nModelNum, 'X');
    EXPECT_EQ(b.c.m_byCtrlCode, 'A') << "the ribbon shows the file's";
}

}  // namespace
