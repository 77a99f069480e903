/*
 * Holds the constant table behind the older dialect's parameter grids and turns working values
 * into the texts shown for them. A row ties a name to the index of its working value, to two text
 * formats and to the function that sends the value. The formats are plain data that ParaItemText
 * interprets, once for the text an item opens with and again, with a mark added, for the text
 * after a compare. The encoders are small free functions because the table stores ordinary
 * function pointers. ItemTextsToAllowFor runs sample values through the same two paths, so its
 * texts follow the table.
 */
#include "dialogs/writeparaitems.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "link/linkframe.h"

namespace {

using enum ParaText;

// In these word lists the working value is the index, so reordering the entries changes what a
// value reads as. An empty entry holds its place and gives way to the fallback word in the item's
// row: MotorOverTemp shows "None" for 0, "NTC" for 2 and "None" again for 4, which is past the
// end.
constexpr std::array<std::string_view, 4> kTempSensor{"", "PTC", "NTC", "KTY"};
constexpr std::array<std::string_view, 4> kBrake{"Enable When Floating", "Disable When Floating",
                                                 "Low+Disable When Floating",
                                                 "High+Disable When Floating"};
constexpr std::array<std::string_view, 4> kPc13{"Enable When Floating", "Disable When Floating",
                                                "Cruise When Floating", "Curise When Ground"};
constexpr std::array<std::string_view, 1> kParking{"Valid"};
constexpr std::array<std::string_view, 4> kFollow{"Valid", "Invalid", "EABS", "EABS when Release"};
constexpr std::array<std::string_view, 3> kThrottleResponse{"Standard", "Sport", "ECO"};
// Gear reads from this list when the dialog opens and from kGearCompared after a compare, so both
// need the same order. Value 2 reads "Invalid" both times, here through the fallback; value 5
// reads "Invalid" at first and "None" afterwards.
constexpr std::array<std::string_view, 5> kGearInitial{
    "Default N", "Default D", "", "Button Gear Default Low", "Button Gear Default High"};
constexpr std::array<std::string_view, 5> kGearCompared{
    "Default N", "Default D", "Invalid", "Button Default Low", "Button Default High"};

constexpr ParaTextFormat F(ParaText kind) {
    return {kind};
}
// The format keeps views of the list and of the fallback word, not copies, so both must outlive
// the table. The constant lists above and string literals do; a temporary array would not.
constexpr ParaTextFormat W(std::span<const std::string_view> words, std::string_view other) {
    return {Words, words, other};
}
// For rows that open with "0" whatever the function word holds; their reading of the actual bits
// comes with the compared text.
constexpr ParaTextFormat Fixed0() {
    return {Fixed, {}, "0"};
}
constexpr ParaTextFormat BitsOf(int first, int count) {
    return {Bits, {}, {}, first, count};
}

// The commands, as the table calls them.
int PolePairs(CLinkFrame& f, int v) {
    return f.SetPolePairs(v);
}
int MotorDir(CLinkFrame& f, int v) {
    return f.SetMotorDir(v);
}
int RatedSpeed(CLinkFrame& f, int v) {
    return f.SetRatedSpeed(v);
}
int MaxSpeed(CLinkFrame& f, int v) {
    return f.SetMaxSpeed(v);
}
int BackSpeed(CLinkFrame& f, int v) {
    return f.SetBackSpeed(v);
}
int RatedVoltage(CLinkFrame& f, int v) {
    return f.SetRatedVoltage(v);
}
int RatedPower(CLinkFrame& f, int v) {
    return f.SetRatedPower(v);
}
int TempDetect(CLinkFrame& f, int v) {
    return f.SetTempDetect(v);
}
int MaxLineCurr(CLinkFrame& f, int v) {
    return f.SetMaxLineCurr(v);
}
int MaxPhaseCurr(CLinkFrame& f, int v) {
    return f.SetMaxPhaseCurr(v);
}
int LowThrottle(CLinkFrame& f, int v) {
    return f.SetLowThrottle(v);
}
int HighThrottle(CLinkFrame& f, int v) {
    return f.SetHighThrottle(v);
}
int Brake(CLinkFrame& f, int v) {
    return f.SetBrake(v);
}
int Pc13(CLinkFrame& f, int v) {
    return f.SetPc13(v);
}
int PhaseOffset(CLinkFrame& f, int v) {
    return f.SetPhaseOffset(v);
}
int Park(CLinkFrame& f, int v) {
    return f.SetPark(v);
}
int Follow(CLinkFrame& f, int v) {
    return f.SetFollow(v);
}
int SpeedPulse(CLinkFrame& f, int v) {
    return f.SetSpeedPulse(v);
}
int ThrottleRsp(CLinkFrame& f, int v) {
    return f.SetThrottleRsp(v);
}
// The working value is in tenths of a volt, the command takes volts.
int LowVolProtect(CLinkFrame& f, int v) {
    // Dividing by 10.0 keeps the tenth: 425 is passed as 42.5, where an integer division would
    // give 42.
    return f.SetLowVolProtect(v / 10.0);
}
int Cap0Coeff(CLinkFrame& f, int v) {
    return f.SetCap0Coeff(v);
}
int Cap100Coeff(CLinkFrame& f, int v) {
    return f.SetCap100Coeff(v);
}
int SpeedSki(CLinkFrame& f, int v) {
    return f.SetSpeedSki(v);
}
int SpeedSkp(CLinkFrame& f, int v) {
    // The value is the second argument here; the first is fixed at 1.
    return f.SetSpeedSkp(1, v);
}
// The point is a template argument because an encoder receives just the frame and the value. Each
// instantiation is a function of its own, whose address fits the table's plain pointer.
template <int Point>
int RpmPoint(CLinkFrame& f, int v) {
    return f.SetRpmPoint(v, Point);
}
int StopBackCurr(CLinkFrame& f, int v) {
    return f.SetStopBackCurr(v);
}
int MaxBackCurr(CLinkFrame& f, int v) {
    return f.SetMaxBackCurr(v);
}
template <int Which>
int CurrentPoint(CLinkFrame& f, int v) {
    return f.SetCurrentPoint(v, Which);
}
int LowSpeed(CLinkFrame& f, int v) {
    return f.SetLowSpeed(v);
}
int MidSpeed(CLinkFrame& f, int v) {
    return f.SetMidSpeed(v);
}
int AccStep(CLinkFrame& f, int v) {
    return f.SetAccStep(v);
}
int Gear(CLinkFrame& f, int v) {
    return f.SetGear(v);
}
int CanComm(CLinkFrame& f, int v) {
    return f.SetCanComm(v);
}
int An(CLinkFrame& f, int v) {
    return f.SetAn(v);
}
int Lm(CLinkFrame& f, int v) {
    return f.SetLm(v);
}
template <int Which>
int PiGain(CLinkFrame& f, int v) {
    return f.SetPiGain(v, Which);
}
// The argument is the whole function word, not one field of it. Four rows share this command, so
// writing one of them also sends the bits that the other three show.
int FunctionWord(CLinkFrame& f, int v) {
    return f.SetFunctionWord(v);
}
int SpeedAnalog(CLinkFrame& f, int v) {
    return f.SetSpeedAnalog(v);
}

// An item whose compared text reads as its initial one.
constexpr WriteParaItem Same(std::string_view name, int k, ParaTextFormat text,
                             ParaItemEncoder encode, std::string_view description = "") {
    return {name, description, k, text, text, encode};
}

// Point n sits at working value index 30 + n, so one number fixes both the value read and the
// point written: LimitPoint<1> uses index 31 and LimitPoint<18> index 48.
template <int Point>
constexpr WriteParaItem LimitPoint(std::string_view name) {
    return Same(name, 30 + Point, F(Percent), &RpmPoint<Point>);
}

// A row's position is its item number, while k picks the working value, and the two differ:
// RatedVoltage is row 5 with k 6. Moving a row changes the grid and compare order and must respect
// the ranges in kGroups. One row too many does not compile, but one too few does: the last item is
// then left with an empty name, k 0 and no encoder.
constexpr std::array<WriteParaItem, kWriteParaItemCount> kItems{{
    // Paras
    Same("PolePairs", 0, F(Number), &PolePairs, "PolePairs"),
    Same("Run Direction", 1, F(Number), &MotorDir, "Run Direction"),
    Same("RatedSpeed", 2, F(Rpm), &RatedSpeed, "RatedSpeed"),
    Same("MaxSpeed", 3, F(Rpm), &MaxSpeed, "MaxSpeed"),
    Same("BackwardSpeed", 4, F(Rpm), &BackSpeed, "Backward"),
    Same("RatedVoltage", 6, F(Volts), &RatedVoltage),
    Same("RatedPower", 5, F(Watts), &RatedPower),
    Same("MotorOverTemp", 18, W(kTempSensor, "None"), &TempDetect),
    Same("MaxLineCurr", 7, F(Amps), &MaxLineCurr),
    Same("MaxPhaseCurr", 8, F(Amps), &MaxPhaseCurr),
    // The throttle codes are twentieths of a volt from the first paint on.
    Same("ThrottleLow", 9, F(TwentiethVolts), &LowThrottle),
    Same("ThrottleHigh", 10, F(TwentiethVolts), &HighThrottle),
    {"Brake", "", 16, F(Number), W(kBrake, "None"), &Brake},
    {"PC13", "", 17, F(Number), W(kPc13, "Invalid"), &Pc13},
    Same("PhaseOffset", 19, F(Number), &PhaseOffset),
    {"Parking", "", 12, F(Number), W(kParking, "Invalid"), &Park},
    {"FollowEABS", "", 11, F(Number), W(kFollow, "None"), &Follow},
    Same("SpeedPulses", 13, F(Number), &SpeedPulse),
    {"ThrottleResponse", "", 14, F(Number), W(kThrottleResponse, "Invalid"), &ThrottleRsp},
    // Protection
    Same("OverVol Protect", 24, F(TenthVolts), nullptr),
    Same("OverVol Restore", 25, F(TenthVolts), nullptr),
    Same("LowVol Protect", 26, F(TenthVolts), &LowVolProtect),
    Same("LowVol Restore", 27, F(TenthVolts), nullptr),
    Same("MotorTemp Protect", 20, F(Degrees), nullptr),
    Same("MotorTemp Restore", 21, F(Degrees), nullptr),
    Same("MosTemp Protec", 22, F(Degrees), nullptr),
    Same("MosTemp Restore", 23, F(Degrees), nullptr),
    Same("SOC 0 Coeff", 28, F(Number), &Cap0Coeff),
    Same("SOC 100 Coeff", 29, F(Number), &Cap100Coeff),
    Same("SpeedKI", 30, F(Number), &SpeedSki),
    Same("SpeedKP", 67, F(Number), &SpeedSkp),
    // Curr Limit: points 1..18, 500 rpm apart
    LimitPoint<1>("500rpm"),
    LimitPoint<2>("1000rpm"),
    LimitPoint<3>("1500rpm"),
    LimitPoint<4>("2000rpm"),
    LimitPoint<5>("2500rpm"),
    LimitPoint<6>("3000rpm"),
    LimitPoint<7>("3500rpm"),
    LimitPoint<8>("4000rpm"),
    LimitPoint<9>("4500rpm"),
    LimitPoint<10>("5000rpm"),
    LimitPoint<11>("5500rpm"),
    LimitPoint<12>("6000rpm"),
    LimitPoint<13>("6500rpm"),
    LimitPoint<14>("7000rpm"),
    LimitPoint<15>("7500rpm"),
    LimitPoint<16>("8000rpm"),
    LimitPoint<17>("8500rpm"),
    LimitPoint<18>("9000rpm"),
    // Control
    Same("StopBackCurr", 49, F(Amps), &StopBackCurr),
    Same("MaxBackCurr", 50, F(Amps), &MaxBackCurr),
    Same("LowSpeed LineRatio", 54, F(Percent), &CurrentPoint<1>),
    Same("LowSpeed PhaseRatio", 53, F(Percent), &CurrentPoint<3>),
    Same("LowSpeed Rotation", 51, F(Rpm), &LowSpeed),
    Same("MidSpeed LineRatio", 56, F(Percent), &CurrentPoint<2>),
    Same("MidSpeed PhaseRatio", 55, F(Percent), &CurrentPoint<4>),
    Same("MidSpeed Rotation", 52, F(Rpm), &MidSpeed),
    Same("Acc Coeff", 57, F(Number), &AccStep),
    {"Gear", "", 58, W(kGearInitial, "Invalid"), W(kGearCompared, "None"), &Gear},
    Same("CAN", 59, F(Can), &CanComm),
    Same("AN", 60, F(Number), &An),
    Same("LM", 61, F(Number), &Lm),
    Same("StartKI", 62, F(Number), &PiGain<1>),
    Same("MidKI", 63, F(Number), &PiGain<2>),
    Same("MaxKI", 64, F(Number), &PiGain<3>),
    {"SpeedLimitWay", "", 66, {Fixed, {}, "Pulse"}, F(SpeedLimitWay), &FunctionWord},
    Same("SpeedAnalog", 65, F(Rpm), &SpeedAnalog),
    {"MOE", "", 66, Fixed0(), F(MoeBit), &FunctionWord},
    {"Weak Response", "", 66, Fixed0(), BitsOf(1, 3), &FunctionWord},
    {"Release Throttle", "", 66, Fixed0(), BitsOf(5, 3), &FunctionWord},
}};

// Each group starts where the one before it ends: 0 + 19 = 19, 19 + 12 = 31, 31 + 18 = 49, and 49
// + 21 = 70, the table's size. Adding an item means raising its group's count, the start of the
// groups after it and kWriteParaItemCount.
constexpr std::array<WriteParaGroup, 4> kGroups{{
    {"Paras", "Base Para", 108, 0, 0, 19},
    {"Protection", "Protect Para", 138, 23, 19, 12},
    {"Curr Limit", "CurrentLimit Para", 100, 24, 31, 18},
    {"Control", "Control Para", 120, 56, 49, 21},
}};

// The format must hold exactly one %d. A 32-bit int takes at most 11 characters, which leaves
// ample room for the units used here; a longer text would be cut short, not overrun the buffer.
std::string Format(const char* format, int v) {
    char text[48];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Separate from Format because a variadic call does not convert an int to the double that %f
// needs.
std::string FormatReal(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The function word's bit 15 marks the analog speedometer way, as the
// "MonitorWay" setting writes it.
constexpr int kFunctionIsolatedPulseBit = 0;
constexpr int kFunctionAnalogBit = 15;
constexpr int kFunctionMoeBit = 10;

}  // namespace

std::span<const WriteParaItem> WriteParaItemTable() {
    return kItems;
}

std::span<const WriteParaGroup> WriteParaGroups() {
    return kGroups;
}

// The result depends on format and v alone, so a row built with Same shows the same value before
// and after a compare, apart from the mark.
std::string ParaItemText(const ParaTextFormat& format, int v) {
    switch (format.kind) {
        case Number:
            return Format("%d", v);
        case Rpm:
            return Format("%drpm", v);
        case Volts:
            return Format("%dV", v);
        case Watts:
            return Format("%dW", v);
        case Amps:
            return Format("%dA", v);
        case Percent:
            return Format("%d%%", v);
        case Degrees:
            // A hex escape takes in every hex digit that follows it, so text added after the last
            // byte must go in a separate literal if it starts with a digit or a letter from A to
            // F.
            return Format("%d\xA1\xE3", v);
        case TenthVolts:
            return FormatReal("%.1fV", v / 10.0);
        case TwentiethVolts:
            return FormatReal("%.2fV", v / 20.0);
        case Can:
            return Format("CAN%d", v);
        case Words:
            if (v >= 0 && static_cast<size_t>(v) < format.words.size() &&
                !format.words[static_cast<size_t>(v)].empty())
                return std::string(format.words[static_cast<size_t>(v)]);
            return std::string(format.other);
        case Fixed:
            return std::string(format.other);
        case Bits:
            // Shifts the field down, then masks it to its width: for bits 1 to 3 of 10 (binary
            // 1010), 10 >> 1 is 5 and 5 & 7 is 5.
            return Format("%d", (v >> format.firstBit) & ((1 << format.bitCount) - 1));
        case SpeedLimitWay:
            // Bit 0 is tested first and so outranks bit 15: 0x8001 reads "Isolated Pulse", 0x8000
            // "Analog" and 0 "Pulse".
            if (v & (1 << kFunctionIsolatedPulseBit))
                return "Isolated Pulse";
            return (v & (1 << kFunctionAnalogBit)) ? "Analog" : "Pulse";
        case MoeBit:
            // The sense is inverted, so a function word of 0 opens the MOE row with the fixed "0"
            // and turns it to "1" at the compare.
            return (v & (1 << kFunctionMoeBit)) ? "0" : "1";
    }
    return {};
}

std::string InitialItemText(const WriteParaItem& item, int v) {
    return ParaItemText(item.initial, v);
}

std::string ComparedItemText(const WriteParaItem& item, int v, bool equal) {
    // The mark is the caller's finding and is not checked against v: 3000 on RatedSpeed gives
    // "3000rpm^" or "3000rpm*".
    return ParaItemText(item.compared, v) + (equal ? "^" : "*");
}

std::vector<std::string> ItemTextsToAllowFor(const WriteParaItem& item) {
    // The longest numbers a 16-bit field gives either way, a value with
    // every low bit set (the function word's bit fields and its isolated
    // pulse), and each place of a word list with one beyond it.
    std::vector<int> values{-32768, 65535, 0x7FFF};
    // Takes the longer list, since the two may differ in length. An item without words has length
    // 0, and the loop then adds just the value 0, which is what yields "Pulse" for SpeedLimitWay;
    // -32768 yields its "Analog".
    const size_t words = std::max(item.initial.words.size(), item.compared.words.size());
    for (size_t v = 0; v <= words; ++v) values.push_back(static_cast<int>(v));
    std::vector<std::string> texts;
    const auto add = [&texts](std::string text) {
        // A linear search is enough: with at most five words there are nine values, hence 27 texts
        // at most.
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    };
    for (int v : values) {
        add(InitialItemText(item, v));
        add(ComparedItemText(item, v, true));
        add(ComparedItemText(item, v, false));
    }
    return texts;
}
