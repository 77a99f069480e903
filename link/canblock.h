#pragma once
// The controller's CAN configuration block: 384 bytes stored as parameter
// words 270..461 of a parameter set (block byte b is the low byte of word
// 270 + b/2 when b is even, its high byte when odd, so every wider field is
// little-endian). The same bytes close a whole ".heb" file and make up the
// 384-byte block write.
//
// The block has no meaning here beyond names and bit positions: each value the
// parameter dialog shows is one CanGridItem, listed in grid order, and the
// texts go both ways through CanItemText and ParseCanItemText.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class CPara;

constexpr int kCanBlockFirstWord = 270;
constexpr int kCanBlockWords = 192;
constexpr int kCanBlockBytes = 384;

// Records of 52 controller quantities, states and alarms, six bytes each.
constexpr int kCanRecordFirstByte = 72;
constexpr int kCanRecordBytes = 6;
constexpr int kCanRecordCount = 52;
constexpr int kCanDataRecords = 21;   // records 0..20
constexpr int kCanStatRecords = 17;   // records 21..37
constexpr int kCanAlarmRecords = 14;  // records 38..51
constexpr int kCanRecordFields = 6;   // Length, Pos, Gain, ID, Valid, Offset
constexpr int kCanControlItems = 25;
constexpr int kCanSendIdItems = 12;
constexpr int kCanGridItemCount =
    kCanControlItems + kCanSendIdItems + kCanRecordCount * kCanRecordFields;

uint8_t CanBlockByte(const CPara& set, int byte);
void SetCanBlockByte(CPara& set, int byte, uint8_t value);

// How an item's text maps onto its bytes.
enum class CanField : uint8_t {
    DataFormat,     // bits 6..7: "INTEL" or "Motorola"
    RcvFrameType,   // bits 0..3: "Standard" or "Extended"
    SendFrameType,  // bits 4..7: the same
    Identifier,     // 32 bits, shown "0x%X", typed in hexadecimal
    Byte,           // 8 bits, decimal
    SopUnit,        // the unit code of the SOP current
    Low3,           // bits 0..2, decimal
    Mid3,           // bits 3..5, decimal
    LowNibble,      // bits 0..3, decimal
    HighNibble,     // bits 4..7, decimal
    Signed16,       // 16 bits, signed decimal
};

struct CanGridItem {
    std::string_view name;
    std::string_view description;
    CanField field;
    int offset;  // first block byte the field lives in
};

// Every value of the dialog's CAN layout, in grid order: the 25 of "CAN
// Control", the 12 of "CAN SendID" (identifier and timer of SendID0, then of
// SendID1, ...), then the six of each record, in record order.
std::span<const CanGridItem> CanGridItems();

// The record names, in record order (the dialog names its record groups by them).
std::span<const std::string_view> CanRecordNames();

// The item's text as the dialog shows it.
std::string CanItemText(const CPara& set, const CanGridItem& item);

// Stores a typed text into the item's bits, keeping every other bit of the
// block. Numbers keep only the bits their field holds; false (and nothing
// stored) for an identifier that is not hexadecimal or longer than 8 digits.
bool ParseCanItemText(CPara& set, const CanGridItem& item, std::string_view text);

// 0..9 for '0'..'9', 10..15 for 'A'..'F' and 'a'..'f', -1 otherwise.
int HexCharToInt(char c);
// The text as a hexadecimal number, its last digit the lowest four bits;
// the empty text is 0. Nothing for a text with any other character or with
// more than eight digits.
std::optional<uint32_t> HexStringToInt(std::string_view text);

// The SOP current unit code: codes up to 240 are c / 40 A, codes 241..255 the
// small currents (c - 240) / 100 A. The text names the current exactly, with
// as many decimals as it needs ("0.1A", "0.05A", "0.025A", "0.01A").
std::string SopUnitText(uint8_t code);
// A typed current ("A" and "a" ignored): below 0.095 A a small-current code,
// else c = x * 40; truncated toward zero, low 8 bits.
uint8_t SopUnitCode(std::string_view text);
