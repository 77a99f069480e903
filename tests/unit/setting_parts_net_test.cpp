// A net over the setting commands whose expected frames are worked out here,
// from what each setting is (its word, field, scale and sign), not from the
// rows' own conversions; the rest of each word is what the controller
// reported, fed through the receiver as whole block cycles in the order the
// controller sends them (an older controller: the frames that carry them).
// Each case runs after a file was opened on top of a controller (the file is
// shown, but never sent), and after the port was opened again on another
// controller (the first one's values are gone).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/refreshrules.h"
#include "link/para.h"
#include "support/ctrlframes.h"
#include "support/livestream.h"
#include "support/settingbench.h"

namespace {

using namespace settingbench;

constexpr int kPort = 3;

// Settings words that differ everywhere, on a running motor.
LiveWordImage Patterned(int seed) {
    LiveWordImage image = RunningMotorImage(RunningMotor{});
    for (int k = 0; k < 220; ++k)
        image[k] = static_cast<uint16_t>(0x1111 * ((k + seed) % 7 + 1) + k);
    return image;
}

uint16_t Chars(char low, char high) {
    return static_cast<uint16_t>(static_cast<uint8_t>(low) | (static_cast<uint8_t>(high) << 8));
}

// Controller A: 16 pole pairs (speeds go out rescaled from 16 on), firmware
// '8' with a second version character '0' (speeds count in rpm from '8' on).
LiveWordImage ControllerA() {
    LiveWordImage image = Patterned(1);
    image[20] = 16;
    image[23] = 720;
    image[101] = 0x0001;
    image[134] = Chars(0x05, '8');
    image[135] = Chars('0', 3);
    return image;
}

// Controller B, on the port opened again: 20 pole pairs, firmware '7' with
// a second character '9', family 0, so its model text is built from the
// model current.
LiveWordImage ControllerB() {
    LiveWordImage image = Patterned(4);
    image[20] = 20;
    image[23] = 480;
    image[32] = Chars('K', 'X');
    image[100] = 1003;
    image[101] = 0x0000;
    image[110] = Chars('A', 'Z');
    image[134] = Chars(0x05, '7');
    image[135] = Chars('9', 3);
    image[190] = 0x5312;
    image[226] = static_cast<uint16_t>(image[226] & ~0x2000);  // no B variant
    return image;
}

// The file opened on top of controller A: other words, 4 pole pairs,
// firmware '6'.
LiveWordImage FileImage() {
    LiveWordImage image = Patterned(3);
    image[20] = 4;
    image[134] = Chars(0x05, '6');
    image[135] = Chars('0', 0);
    return image;
}

enum class After { FileOpen, PortReopen };

void Feed(CommandBench& b, const LiveWordImage& image) {
    const Bytes cycle = LiveBlockCycle(image);
    // Two cycles: a field decoded with another block than its own is
    // reported on the second.
    for (int pass = 0; pass < 2; ++pass)
        for (uint8_t byte : cycle) ASSERT_EQ(b.view.OnRxByte(byte, kPort), 0);
}

// Brings the bench to the case's moment; returns what the controller on the
// line reported.
LiveWordImage Prepare(CommandBench& b, After after) {
    Feed(b, ControllerA());
    if (after == After::FileOpen) {
        const LiveWordImage file = FileImage();
        std::copy(file.begin(), file.end(), g_ParaDoc.m_wPara.begin());
        b.view.ShowDocParas();
        return ControllerA();
    }
    b.frame.OnLinkOpened();
    Feed(b, ControllerB());
    return ControllerB();
}

// ---- The table --------------------------------------------------------------

using Reported = const LiveWordImage&;

// One setting as its word holds it: the number that goes into the field,
// worked from what was typed and what the controller reported, and the
// word's other bits (the controller's own word where nothing says else).
struct PartCase {
    const char* name;
    int id;
    std::string input;
    int word;
    int first, count;
    std::function<int(Reported)> field;
    uint16_t setBits = 0;
    std::function<unsigned(Reported)> rest = nullptr;
};

std::function<int(Reported)> Is(int n) {
    return [n](Reported) { return n; };
}

// A speed in rpm as the controller takes it: times pole pairs / 4 from 16
// pole pairs on, integer arithmetic.
std::function<int(Reported)> Speed(int rpm) {
    return [rpm](Reported r) { return r[20] >= 16 ? rpm * r[20] / 4 : rpm; };
}

int IsMinPoint(int k) {
    return refreshrules::kIsMinCoeffEditIds[k - 1];
}
int LimitPoint(int k) {
    return refreshrules::kLimitCoeffEditIds[k - 1];
}

std::vector<PartCase> PartCases() {
    return {
        // Word 11: park bits 13..14, PC13 bit 11, SlowDown bits 8..10,
        // motor direction bit 15, phase-current detection bit 12.
        {"MotorDir", ID_COMBO_RATATION, "#1", 11, 15, 1, Is(1)},
        {"Park", ID_COMBO_PARK, "#2", 11, 13, 2, Is(2)},
        {"PC13", ID_COMBO_STOP_ENABLE, "#1", 11, 11, 1, Is(1)},
        {"SlowDown", ID_COMBO_SLOWDOWN1, "#3", 11, 8, 3, Is(3)},
        {"CurrFd", ID_EDIT_CURRFD, "0", 11, 12, 1, Is(0)},
        // Word 26: gear bits 0..1.
        {"Gear", ID_COMBO_GEAR, "#2", 26, 0, 2, Is(2)},
        // Word 6: anti-theft pulse bits 1..2 and 485 protocol bits 4..7
        // below the Morse byte.
        {"AntiTheftPulse", ID_EDIT_FDPULSE, "2", 6, 1, 2, Is(2)},
        {"485Protocol", ID_EDIT_485PROT, "9", 6, 4, 4, Is(9)},
        // Word 18: L2 / 4 in the high byte over Ld / 4 in the low byte.
        {"L2", ID_EDIT_WK3, "800", 18, 8, 8, Is(200), 0,
         [](Reported r) { return (r[18] >> 2) & 0xFFu; }},
        // The curves: one signed byte per point, two points a word.
        {"1000rpm negative", IsMinPoint(2), "-10", 147, 0, 8, Is(-10)},
        {"1500rpm negative", IsMinPoint(3), "-3", 147, 8, 8, Is(-3)},
        {"8000rpm negative", IsMinPoint(16), "-100", 154, 0, 8, Is(-100)},
        {"3000rpm limit", LimitPoint(6), "100", 139, 0, 8, Is(100)},
        {"3500rpm limit", LimitPoint(7), "90", 139, 8, 8, Is(90)},
        // Word 190: the ECO acceleration (item + 1) in bits 12..15, the
        // low-voltage way in the low byte.
        {"ECOAccRatio", ID_COMBO_ACC, "#4", 190, 12, 4, Is(5)},
        {"LowVolWay", ID_COMBOCURRLMTWAY, "#3", 190, 0, 8, Is(3)},
        // The function word 124, with bits 0 and 8 always set.
        {"MOE", ID_COMBO_MOE2, "#1", 124, 14, 1, Is(1), 0x0101},
        {"WeakResponse", ID_COMBO_WEAKTIME, "#5", 124, 1, 3, Is(5), 0x0101},
        // Fields that are their word's bits as they stand, beside fields of
        // other settings.
        {"TempDetect", ID_MOTORTEMP_EN, "#5", 11, 4, 3, Is(5)},
        {"ThrottleRsp", ID_COMBO_LOWGEAR, "#2", 26, 2, 2, Is(2)},
        {"SpeedPulse", ID_EDIT_PULSENUM, "17", 26, 8, 5, Is(17)},
        {"SeatEN", ID_EDIT_SEATEN, "1", 33, 1, 1, Is(1)},
        {"RevEN", ID_EDIT_BACKEN, "0", 33, 14, 1, Is(0)},
        {"TempHigh", ID_EDIT_BMSTH2, "60", 127, 0, 8, Is(60)},
        {"TempLow%", ID_EDIT_BMSTLLMT, "40", 128, 8, 8, Is(40)},
        {"LM", ID_EDIT_KP, "100", 156, 8, 7, Is(100)},
        {"NoLoad", ID_EDIT_EMPTYSPEED, "2", 156, 6, 2, Is(2)},
        {"SEC3", ID_EDITONELINESEC3, "77", 181, 8, 8, Is(77)},
        {"HBarPos", ID_EDITONELINEHBARCNT, "9", 184, 8, 4, Is(9)},
        {"SeatDelay", ID_EDIT_ZUOTONGTIME, "5", 188, 5, 3, Is(5)},
        {"WeakCurrCoeff", ID_EDITSTAGE2SOC, "90", 189, 8, 8, Is(90)},
        {"LmitMaxSOC", ID_EDITLOWSPEEDCAP, "80", 204, 8, 8, Is(80)},
        {"BattSource", ID_COMBOBATSEL, "#3", 206, 12, 4, Is(3)},
        {"Step", ID_COMBO_OLCSTOP, "#2", 213, 2, 2, Is(2)},
        {"ByteOption", ID_COMBO_DATA9, "#11", 213, 4, 4, Is(11)},
        // Speeds, whole words.
        {"MaxSpeed", ID_EDIT_MAXRPM, "3000", 21, 0, 16, Speed(3000)},
        {"LowSpeed", ID_EDIT_LOWSPEED, "1000", 40, 0, 16, Speed(1000)},
        {"MidSpeed", ID_EDIT_MIDSPEED, "2000", 42, 0, 16, Speed(2000)},
        {"BackSpeed", ID_EDIT_BACKSPEED, "700", 41, 0, 16, Speed(700)},
        {"Analog", ID_EDIT_SPEED_ANALOG, "1500", 46, 0, 16, Speed(1500)},
        // Both controllers count the rated speed in rpm ('8', and '7' with
        // '8' or above after it).
        {"RatedSpeed", ID_EDIT_RPM, "2400", 24, 0, 16, Speed(2400)},
    };
}

// A case at each of the two moments.
template <typename Case>
struct AtMoment {
    Case c;
    After after;
};

template <typename Case>
void PrintTo(const AtMoment<Case>& m, std::ostream* os) {
    *os << m.c.name << (m.after == After::FileOpen ? " after a file" : " after a reopen");
}

template <typename Case>
std::vector<AtMoment<Case>> AtBothMoments(const std::vector<Case>& cases) {
    std::vector<AtMoment<Case>> all;
    for (const Case& c : cases)
        for (After after : {After::FileOpen, After::PortReopen}) all.push_back({c, after});
    return all;
}

template <typename Case>
std::string MomentName(const testing::TestParamInfo<AtMoment<Case>>& info) {
    std::string name = info.param.c.name;
    name += info.param.after == After::FileOpen ? "_AfterFile" : "_AfterReopen";
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

using NetCase = AtMoment<PartCase>;

class SettingPartsNet : public testing::TestWithParam<NetCase> {};

TEST_P(SettingPartsNet, SendsTheTypedFieldInTheControllersWord) {
    const PartCase& c = GetParam().c;
    CommandBench b;
    const LiveWordImage reported = Prepare(b, GetParam().after);
    b.Enter(c.id, c.input);

    const unsigned mask = ((1u << c.count) - 1u) << c.first;
    const unsigned rest = c.rest ? c.rest(reported) : reported[c.word];
    const unsigned field = (static_cast<unsigned>(c.field(reported)) << c.first) & mask;
    const auto word = static_cast<uint16_t>((rest & ~mask) | field | c.setBits);
    ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
    EXPECT_EQ(b.line.blocks[0], LongFrame(c.word, word))
        << "expected word " << c.word << " = 0x" << std::hex << word;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfSource, SettingPartsNet,
                         testing::ValuesIn(AtBothMoments(PartCases())), MomentName<PartCase>);

// ---- The model text -----------------------------------------------------------

// Firmware '7' and above puts the model current / 4 into the model text:
// family 0 gives L1 L2, volts, current, "_", model number, "_", the two
// model letters, the two version characters and the revision.
TEST(SettingPartsNetModel, TheModelTextTakesAQuarterOfTheModelCurrentFromFirmware7) {
    CommandBench b;
    b.frame.m_pView = &b.view;
    b.frame.m_bInitPending = 0;
    Prepare(b, After::PortReopen);
    for (int tick = 0; tick < 10; ++tick) b.view.OnTimer(IDT_VIEW_REFRESH);
    // 48 V, 1003 / 4 = 250 A, model number 0 + 10 x 3 (word 190's nibble).
    EXPECT_EQ(b.ribbon.GetText(ID_EDIT_MODELNUM), "KX48250_30_AZ793");
}

// ---- The older dialect ---------------------------------------------------------

// What an older controller reports in the frames these settings read: pole
// pairs (type 8, b10), rated voltage in tenths (type 8, b12b13), the function
// word (type 9, b12b13) and the version characters (type 13, b10 and b11).
struct OlderController {
    int polePairs;
    int voltageTenths;
    uint16_t functionWord;
    char version, version2;
};

constexpr OlderController kOlderC{16, 720, 0x74D7, '8', '0'};
constexpr OlderController kOlderD{20, 480, 0x2A1C, '7', '9'};

void FeedOlder(CommandBench& b, const OlderController& c) {
    auto frame = [](int type, std::initializer_list<std::pair<int, int>> bytes) {
        std::array<uint8_t, 12> data{};
        for (int k = 0; k < 12; ++k) data[k] = static_cast<uint8_t>(0x21 * (k + 1) + type);
        for (const auto& [at, value] : bytes) data[at - 2] = static_cast<uint8_t>(value);
        return MakeLegacyFrame(type, data);
    };
    const Bytes frames = Concat({
        frame(8, {{10, c.polePairs}, {12, c.voltageTenths >> 8}, {13, c.voltageTenths & 0xFF}}),
        frame(9, {{12, c.functionWord >> 8}, {13, c.functionWord & 0xFF}}),
        frame(13, {{10, c.version}, {11, c.version2}}),
    });
    for (uint8_t byte : frames) ASSERT_EQ(b.view.OnRxByte(byte, kPort), 0);
}

OlderController PrepareOlder(CommandBench& b, After after) {
    b.frame.m_bCrcProtocol = 0;
    FeedOlder(b, kOlderC);
    if (after == After::FileOpen) {
        const LiveWordImage file = FileImage();
        std::copy(file.begin(), file.end(), g_ParaDoc.m_wPara.begin());
        b.view.ShowDocParas();
        return kOlderC;
    }
    b.frame.OnLinkOpened();
    FeedOlder(b, kOlderD);
    return kOlderD;
}

// The older dialect's request: AA, code, ~code, three bytes, the low byte of
// the sum of the first six and its complement.
Bytes ShortFrame(uint8_t code, uint8_t b3, uint8_t b4, uint8_t b5) {
    Bytes f = {0xAA, code, static_cast<uint8_t>(~code), b3, b4, b5};
    unsigned sum = 0;
    for (uint8_t byte : f) sum += byte;
    f.push_back(static_cast<uint8_t>(sum));
    f.push_back(static_cast<uint8_t>(~sum));
    return f;
}

// A command with a 16-bit value, low byte first.
Bytes ShortFrameOf(uint8_t code, uint8_t sub, int value) {
    return ShortFrame(code, sub, static_cast<uint8_t>(value & 0xFF),
                      static_cast<uint8_t>((value >> 8) & 0xFF));
}

int OlderSpeed(const OlderController& c, int rpm) {
    return c.polePairs >= 16 ? rpm * c.polePairs / 4 : rpm;
}

// The function word with a field replaced, bits 0 and 8 set.
int FunctionWordWith(const OlderController& c, int first, int count, int value) {
    const unsigned mask = ((1u << count) - 1u) << first;
    return static_cast<int>((c.functionWord & ~mask) |
                            ((static_cast<unsigned>(value) << first) & mask) | 0x0101u);
}

struct OlderCase {
    const char* name;
    int id;
    std::string input;
    std::function<Bytes(const OlderController&)> frame;
};

std::vector<OlderCase> OlderCases() {
    using C = const OlderController&;
    return {
        {"MOE", ID_COMBO_MOE2, "#1",
         [](C c) { return ShortFrameOf(0x11, 0x05, FunctionWordWith(c, 14, 1, 1)); }},
        {"WeakResponse", ID_COMBO_WEAKTIME, "#5",
         [](C c) { return ShortFrameOf(0x11, 0x05, FunctionWordWith(c, 1, 3, 5)); }},
        {"MaxSpeed", ID_EDIT_MAXRPM, "3000",
         [](C c) { return ShortFrameOf(0x12, 0x02, OlderSpeed(c, 3000) + 1); }},
        {"LowSpeed", ID_EDIT_LOWSPEED, "1000",
         [](C c) { return ShortFrameOf(0x11, 0x02, OlderSpeed(c, 1000) + 1); }},
        {"MidSpeed", ID_EDIT_MIDSPEED, "2000",
         [](C c) { return ShortFrameOf(0x11, 0x06, OlderSpeed(c, 2000)); }},
        {"BackSpeed", ID_EDIT_BACKSPEED, "700",
         [](C c) { return ShortFrameOf(0x11, 0x03, OlderSpeed(c, 700) + 1); }},
        {"Analog", ID_EDIT_SPEED_ANALOG, "1500",
         [](C c) { return ShortFrameOf(0x11, 0x04, OlderSpeed(c, 1500)); }},
        // Both controllers count the rated speed in rpm.
        {"RatedSpeed", ID_EDIT_RPM, "2400",
         [](C c) { return ShortFrameOf(0x12, 0x05, OlderSpeed(c, 2400) + 1); }},
    };
}

using OlderNetCase = AtMoment<OlderCase>;

class SettingPartsNetOlder : public testing::TestWithParam<OlderNetCase> {};

TEST_P(SettingPartsNetOlder, SendsTheTypedValueWithTheControllersOwn) {
    const OlderCase& c = GetParam().c;
    CommandBench b;
    const OlderController reported = PrepareOlder(b, GetParam().after);
    b.frame.m_bCrcProtocol = 0;
    b.Enter(c.id, c.input);
    ASSERT_EQ(b.line.blocks.size(), 1u) << b.status.message;
    EXPECT_EQ(b.line.blocks[0], c.frame(reported));
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfSource, SettingPartsNetOlder,
                         testing::ValuesIn(AtBothMoments(OlderCases())), MomentName<OlderCase>);

// An older controller takes the park mode as 0 or 1: items 2 and 3 are its 1.
TEST(SettingPartsNetOlderPark, SendsOneFromItemTwoOn) {
    for (int item = 0; item < 4; ++item) {
        CommandBench b;
        b.frame.m_bCrcProtocol = 0;
        b.Enter(ID_COMBO_PARK, "#" + std::to_string(item));
        const int p = item >= 2 ? 1 : 0;
        ASSERT_EQ(b.line.blocks.size(), 1u) << item;
        EXPECT_EQ(b.line.blocks[0], ShortFrame(0x12, 0x0E, static_cast<uint8_t>(p + 1), 0x86))
            << "item " << item;
    }
}

}  // namespace
