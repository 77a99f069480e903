#pragma once
// The seventy items the parameter dialog shows for a controller of the older
// dialect: one row each, in grid order (also the order of the compare cycle),
// with the working value it shows, how its value reads before and after a
// compare, and the command that writes a differing value.
//
// Texts are 8-bit: ASCII, with the degree sign in GBK.
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CLinkFrame;

constexpr int kWriteParaItemCount = 70;

// How a working value v reads.
enum class ParaText : uint8_t {
    Number,          // "%d"
    Rpm,             // "%drpm"
    Volts,           // "%dV"
    Watts,           // "%dW"
    Amps,            // "%dA"
    Percent,         // "%d%"
    Degrees,         // "%d°"
    TenthVolts,      // "%.1fV" of v / 10
    TwentiethVolts,  // "%.2fV" of v / 20
    Can,             // "CAN%d"
    Words,           // words[v], or `other` outside the list or at an empty entry
    Fixed,           // `other` whatever v is
    Bits,            // "%d" of bits firstBit.. of v, bitCount wide
    SpeedLimitWay,   // from the function word's bits 0 and 15
    MoeBit,          // "0" when bit 10 of the function word is set, else "1"
};

struct ParaTextFormat {
    ParaText kind = ParaText::Number;
    std::span<const std::string_view> words{};
    std::string_view other{};
    int firstBit = 0;
    int bitCount = 0;
};

// Sends a working value with the item's command; 0 when sent, -1 when the
// command refused the value.
using ParaItemEncoder = int (*)(CLinkFrame& frame, int v);

struct WriteParaItem {
    std::string_view name;
    std::string_view description;
    int k;  // index into m_anProdData of both parameter sets
    ParaTextFormat initial;
    ParaTextFormat compared;
    ParaItemEncoder encode;  // null: no command writes this item
};

// The four groups, one per grid, in grid order.
struct WriteParaGroup {
    std::string_view name;    // the group row
    std::string_view header;  // the grid's left column title
    int headerWidth;          // pixels
    int groupIndex;           // slot in the dialog's group table
    int first;                // first item
    int count;
};

std::span<const WriteParaItem> WriteParaItemTable();
std::span<const WriteParaGroup> WriteParaGroups();

std::string ParaItemText(const ParaTextFormat& format, int v);
// The text an item opens with, and the one the compare cycle writes, marked
// "^" when the working value equals the controller's and "*" when not.
std::string InitialItemText(const WriteParaItem& item, int v);
std::string ComparedItemText(const WriteParaItem& item, int v, bool equal);

// Every text the item can show, before and after a compare, for working values
// of every 16-bit field (the widest numbers and each listed word), without
// repeats.
std::vector<std::string> ItemTextsToAllowFor(const WriteParaItem& item);
