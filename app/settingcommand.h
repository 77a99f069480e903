#pragma once
// How a setting row's control sends its value to the controller: the part of
// a setting row that the setting commands read (see app/settingrow.h). A row
// whose command is not described here has no command of its own.
//
// Every setting command runs the same recipe (commands/settingcommands.cpp):
// read the control, store the shown copy where the row stores it first, test
// the range, merge the value into its parameter word and send it (a LongFrame
// to the word on the newer dialect, the setting's encoder or nothing on the
// older one), store the shown copy after the send, echo the number. Where the
// value goes into a frame it must fit the place the frame has for it: the
// row's field of its word, signed where the parameter word catalogue reads it
// so, or what the encoder's frame carries; a value that does not fit sends
// nothing, keeps no shown copy and is not echoed. A row fills in the blanks:
//
//   read         what the control gives: an integer, a real, an item index,
//                or what the row's own parser makes of the text
//   convert      typed -> v, the number the row stores and echoes
//   scale        v -> n, the number that goes into the field (or the encoder)
//   ranges       accepted v on each dialect, bounds inclusive
//   word, field  where n goes on the newer dialect; `rest` says where the
//                word's other bits come from (a received value, another
//                control's shown copy, n itself for a point that fills both
//                bytes); `setBits` are forced on
//   encoder      the older dialect's path, or both dialects' where the row
//                sends through its encoder on the newer one as well
//   shown        what the shown copy takes on each dialect, before the
//                range test or after the send
//   echo         the format the control is rewritten with
//   guard        a check of the row's own between the range test and the send
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/statevalue.h"
#include "link/commandencoders.h"

class CKestroView;
struct SettingRow;

// Why a command sends nothing when a value it is sent with has no known
// source (the status note names the control before it).
constexpr const char* kNoteNotReported =
    "the controller has not reported the setting it is sent with yet";
constexpr const char* kNotePartnerNotShown =
    "another setting it is sent with has not been shown yet";
constexpr const char* kNotePartnerCannotGo =
    "another setting it is sent with holds a value it cannot send";

enum class CommandRead : uint8_t {
    None,      // the row has no command
    Integer,   // edit: a whole number, optionally followed by the control's unit
    Real,      // edit: a decimal number, optionally followed by the control's unit
    Text,      // edit: the row's parser reads the text
    Item,      // combo: the picked item's index
    Disabled,  // only says "Custom version disabled"
    NoEffect,  // bound, reads its text, does nothing else
    Press,     // a button: reads nothing, runs the row's rule
};

// What goes to the newer dialect.
enum class NewerPath : uint8_t {
    None,     // nothing
    Word,     // the merged word, to the row's word address
    Encoder,  // the row's encoder, as on the older dialect
};

// What the encoder is handed.
enum class EncoderGets : uint8_t {
    Sent,   // n
    Value,  // v, before scaling
    Word,   // the merged word
};

// What a shown copy takes.
enum class ShownHolds : uint8_t {
    Nothing,       // the copy is left alone
    Value,         // v
    Sent,          // n
    Word,          // the merged word
    WordHigh,      // the merged word's high byte (a byte shared by several rows)
    IntoReceived,  // the row's received value with n in the row's field
    WholeValue,    // v truncated toward zero
};

// Where some bits of the word come from.
enum class From : uint8_t {
    None,
    Typed,       // n again (a point that fills both bytes of its word)
    State,       // a received member of the controller state
    ReceivedOf,  // the received value of another control's row
    ShownOf,     // the shown copy of another control's group
    ParaWord,    // word `control` of the parameter set as the controller reported it
};

struct WordSource {
    From from = From::None;
    StateValue state;   // From::State
    int control = 0;    // From::ReceivedOf, From::ShownOf
    uint8_t shift = 0;  // the source is shifted right by this first
    uint8_t first = 0;  // then its low `count` bits go to bit `first`
    uint8_t count = 16;
};

struct CommandRange {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    bool Accepts(double v) const { return v >= lo && v <= hi; }
};

using CommandNumber = double (*)(const CKestroView& view, double value);
using CommandParser = std::optional<double> (*)(std::string_view text);
// Runs between the range test and the send. Returns true to go on; false
// stops the command, and a non-empty `why` is then said in the status pane
// and forgets the shown copy, as for any refused value. A guard that stops
// without a reason has told the user itself (or has nothing to tell).
using CommandGuard = bool (*)(CKestroView& view, const SettingRow& row, double v, std::string& why);

struct CommandSpec {
    CommandRead read = CommandRead::None;
    // The unit the control shows after its number; a typed number may carry
    // it. Empty: the unit of the echo format, else of the refresh format.
    std::string_view unit;
    CommandNumber convert = nullptr;  // typed -> v; nothing: v = typed
    CommandNumber scale = nullptr;    // v -> n; nothing: n = v; NaN: not known yet
    CommandParser parse = nullptr;    // CommandRead::Text
    std::string_view parsesAs;        // what the parser takes, for the refusal
    CommandRange newerRange, olderRange;

    NewerPath newer = NewerPath::None;
    int word = kNoWord;
    uint8_t first = 0;  // the field n fills
    uint8_t count = 16;
    uint16_t setBits = 0;
    bool noSign = false;  // n must not be negative (a count, a time, a scale)
    std::array<WordSource, 3> rest{};

    bool older = false;  // the older dialect calls the encoder
    Encoder encoder = Encoder::Count;
    int point = 0;
    EncoderGets gets = EncoderGets::Sent;
    // Replaces `gets` where the encoder takes a number of its own making.
    double (*encoderArg)(CKestroView& view, double v, double n) = nullptr;

    bool storeFirst = false;  // before the range test, else after the send
    ShownHolds shownNewer = ShownHolds::Nothing;
    ShownHolds shownOlder = ShownHolds::Nothing;
    std::string_view echo;                 // format of the echo; empty: none
    double (*echoOf)(double v) = nullptr;  // the number echoed; nothing: v
    bool reselect = false;                 // a combo picks its item again
    CommandGuard guard = nullptr;
    // A command that is no recipe at all.
    void (*rule)(CKestroView& view, const SettingRow& row) = nullptr;

    bool Has() const { return read != CommandRead::None; }

    // ---- Building rows ----------------------------------------------------
    static CommandSpec Int() { return Reading(CommandRead::Integer); }
    static CommandSpec RealNumber() { return Reading(CommandRead::Real); }
    static CommandSpec Pick() { return Reading(CommandRead::Item); }
    static CommandSpec DisabledCommand() { return Reading(CommandRead::Disabled); }
    static CommandSpec NoEffectCommand() { return Reading(CommandRead::NoEffect); }
    static CommandSpec Parsed(CommandParser parse, std::string_view parsesAs) {
        CommandSpec c = Reading(CommandRead::Text);
        c.parse = parse;
        c.parsesAs = parsesAs;
        return c;
    }
    static CommandSpec Button(void (*rule)(CKestroView&, const SettingRow&)) {
        CommandSpec c = Reading(CommandRead::Press);
        c.rule = rule;
        return c;
    }
    static CommandSpec RuleOnly(void (*rule)(CKestroView&, const SettingRow&)) {
        CommandSpec c = Reading(CommandRead::Integer);
        c.rule = rule;
        return c;
    }

    CommandSpec Range(double lo, double hi) const { return NewerRange(lo, hi).OlderRange(lo, hi); }
    CommandSpec NewerRange(double lo, double hi) const {
        CommandSpec c = *this;
        c.newerRange = {lo, hi};
        return c;
    }
    CommandSpec OlderRange(double lo, double hi) const {
        CommandSpec c = *this;
        c.olderRange = {lo, hi};
        return c;
    }
    CommandSpec Convert(CommandNumber f) const {
        CommandSpec c = *this;
        c.convert = f;
        return c;
    }
    CommandSpec Scale(CommandNumber f) const {
        CommandSpec c = *this;
        c.scale = f;
        return c;
    }
    CommandSpec Unit(std::string_view u) const {
        CommandSpec c = *this;
        c.unit = u;
        return c;
    }

    // The field of word w that n fills on the newer dialect.
    CommandSpec Bits(int w, int first, int count) const {
        CommandSpec c = *this;
        c.newer = NewerPath::Word;
        c.word = w;
        c.first = static_cast<uint8_t>(first);
        c.count = static_cast<uint8_t>(count);
        return c;
    }
    CommandSpec Whole(int w) const { return Bits(w, 0, 16); }
    CommandSpec Low(int w) const { return Bits(w, 0, 8); }
    CommandSpec High(int w) const { return Bits(w, 8, 8); }
    CommandSpec With(WordSource source) const {
        CommandSpec c = *this;
        for (WordSource& slot : c.rest)
            if (slot.from == From::None) {
                slot = source;
                break;
            }
        return c;
    }
    CommandSpec Unsigned() const {
        CommandSpec c = *this;
        c.noSign = true;
        return c;
    }
    CommandSpec Guard(CommandGuard g) const {
        CommandSpec c = *this;
        c.guard = g;
        return c;
    }
    CommandSpec SetBits(uint16_t bits) const {
        CommandSpec c = *this;
        c.setBits = bits;
        return c;
    }

    // The older dialect's encoder.
    CommandSpec Older(Encoder e, int point = 0) const {
        CommandSpec c = *this;
        c.older = true;
        c.encoder = e;
        c.point = point;
        return c;
    }
    // The encoder on both dialects (the word, if any, is only merged for it).
    CommandSpec Both(Encoder e, int point = 0) const {
        CommandSpec c = Older(e, point);
        c.newer = NewerPath::Encoder;
        return c;
    }
    CommandSpec Gets(EncoderGets g) const {
        CommandSpec c = *this;
        c.gets = g;
        return c;
    }
    CommandSpec GetsOwn(double (*f)(CKestroView&, double, double)) const {
        CommandSpec c = *this;
        c.encoderArg = f;
        return c;
    }

    CommandSpec StoredFirst() const {
        CommandSpec c = *this;
        c.storeFirst = true;
        return c;
    }
    CommandSpec Shown(ShownHolds onNewer, ShownHolds onOlder) const {
        CommandSpec c = *this;
        c.shownNewer = onNewer;
        c.shownOlder = onOlder;
        return c;
    }
    CommandSpec Shown(ShownHolds both = ShownHolds::Value) const { return Shown(both, both); }
    CommandSpec Echo(std::string_view format, double (*of)(double) = nullptr) const {
        CommandSpec c = *this;
        c.echo = format;
        c.echoOf = of;
        return c;
    }
    CommandSpec Reselect() const {
        CommandSpec c = *this;
        c.reselect = true;
        return c;
    }

  private:
    static CommandSpec Reading(CommandRead read) {
        CommandSpec c;
        c.read = read;
        return c;
    }
};

// Sources of the rest of a word.
inline WordSource StateAt(StateValue state, int first, int count, int shift = 0) {
    return {From::State,
            state,
            0,
            static_cast<uint8_t>(shift),
            static_cast<uint8_t>(first),
            static_cast<uint8_t>(count)};
}
inline WordSource ReceivedOf(int control, int first, int count, int shift = 0) {
    return {From::ReceivedOf,
            {},
            control,
            static_cast<uint8_t>(shift),
            static_cast<uint8_t>(first),
            static_cast<uint8_t>(count)};
}
inline WordSource ShownOf(int control, int first, int count, int shift = 0) {
    return {From::ShownOf,
            {},
            control,
            static_cast<uint8_t>(shift),
            static_cast<uint8_t>(first),
            static_cast<uint8_t>(count)};
}
// Bits of a parameter word as the controller last reported it.
inline WordSource ParaWordAt(int word, int first, int count, int shift = 0) {
    return {From::ParaWord,
            {},
            word,
            static_cast<uint8_t>(shift),
            static_cast<uint8_t>(first),
            static_cast<uint8_t>(count)};
}
inline WordSource TypedAt(int first, int count) {
    return {From::Typed, {}, 0, 0, static_cast<uint8_t>(first), static_cast<uint8_t>(count)};
}
