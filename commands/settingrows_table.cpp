// The setting rows: every ribbon control that shows a value the controller
// reports, in the order the refresh routines write them.
#include <limits>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/refreshrules.h"
#include "app/ribbonrefresh.h"
#include "app/settingrow.h"
#include "commands/settingrules.h"

namespace {

using R = RefreshRoutine;

// ---- How a row is refreshed ------------------------------------------------

RefreshSpec Num(R routine, std::string_view format = "%d", double mul = 1, double div = 1) {
    // Only the routine, format and scale are set here. When, show and the bit fields keep
    // RefreshSpec's own defaults, which the builders below change one at a time. The shown number
    // is the received one times mul over div, and the row's command has to undo that.
    // ID_EDITCUSTOMLINECURR shows with 1 over 4 and sends with Times4, so a typed 30 goes out as
    // 120 and comes back as 30A.
    RefreshSpec s;
    s.routine = routine;
    s.format = format;
    s.mul = mul;
    s.div = div;
    return s;
}

// Narrows Num to count bits starting at bit first, so that several rows can read one packed word.
// With 0x0066 in m_nReleasept, ID_EDIT_RELEASEPT takes bits 0 to 4, finds 6 and shows 60s through
// its mul of 10, while ID_EDIT_ZUOTONGTIME takes bits 5 to 7 and shows 3s. There is no div
// parameter, so div stays 1.
RefreshSpec Bits(R routine, int first, int count, std::string_view format = "%d", double mul = 1) {
    RefreshSpec s = Num(routine, format, mul);
    // The casts would wrap a number above 255 without a warning. The rows only pass positions and
    // widths inside a 16-bit word.
    s.firstBit = static_cast<uint8_t>(first);
    s.bitCount = static_cast<uint8_t>(count);
    return s;
}

// Num with its condition switched to each cycle. Every row built with it has an empty, disabled or
// no-effect command, so none of them is an editable setting. Keep that in mind before using it for
// a control whose command sends.
RefreshSpec Each(R routine, std::string_view format, double mul = 1, double div = 1) {
    RefreshSpec s = Num(routine, format, mul, div);
    s.when = RefreshWhen::EachCycle;
    return s;
}

// For a combo whose state member holds the choice by itself. It starts from a default spec and not
// from Num, so format, mul and div stay at RefreshSpec's own defaults. Where the choice is only
// part of a word, ItemBits is the one to use.
RefreshSpec ItemOf(R routine) {
    RefreshSpec s;
    s.routine = routine;
    s.show = ShowAs::Item;
    return s;
}

// Goes through Bits first and then overrides show, so the field is cut out of the word before it
// is taken as an item. The command of the same row has to name the same bits, or the control would
// show one field and write another. ID_COMBO_OLCSTOP, for example, has 2, 2 on both sides.
RefreshSpec ItemBits(R routine, int first, int count) {
    RefreshSpec s = Bits(routine, first, count);
    s.show = ShowAs::Item;
    return s;
}

// The two pins of word 202 leave first and count at 0, because each has a state member of its own.
// The twelve pins of words 105 to 107 share three members, so they must name their nibble, as
// ID_COMBOXHPIN does with 8, 4.
RefreshSpec Pin(R routine, int first = 0, int count = 0) {
    RefreshSpec s = Bits(routine, first, count);
    s.show = ShowAs::PinItem;
    return s;
}

// format: how the control shows a value the program sends before the
// controller reports it (CRibbonRefresh::Show).
RefreshSpec TextOf(R routine, StateText text, std::string_view format = "%d") {
    // The text comes ready-made from a string member of CControllerState, so no scale or bit field
    // is set here. The row still names a numeric state member beside it in most cases, and both
    // have to describe the same quantity.
    RefreshSpec s;
    s.routine = routine;
    s.show = ShowAs::Text;
    s.stateText = text;
    s.format = format;
    return s;
}

// The function builds the whole text from the view and the received number, so format, scale and
// bit fields are not set here. Use it when the text depends on more than one value or on a rule
// that a format cannot express. It is a plain function pointer, so a lambda with captures will not
// fit.
RefreshSpec CustomOf(R routine, std::string (*custom)(const CKestroView&, int)) {
    RefreshSpec s;
    s.routine = routine;
    s.show = ShowAs::Custom;
    s.custom = custom;
    return s;
}

// Hands the step to a function that works on CRibbonRefresh itself, so no format, scale or show is
// set. A row without a control uses it to run a step at a fixed place in its routine. The place
// matters: FormatSpeedTexts stands ahead of the pole-pairs row, whose extra step is
// ShowSpeedTexts.
RefreshSpec Rule(R routine, void (*rule)(CRibbonRefresh&)) {
    RefreshSpec s;
    s.routine = routine;
    s.rule = rule;
    return s;
}

// Adds a second step to a finished spec without changing how the value itself is shown. The spec
// comes in and goes out by value, so these wrappers can be nested, as in
// StartsShown(Also(ItemOf(...), StopEnableText), 8). There is one slot, so a second Also would
// replace the first.
RefreshSpec Also(RefreshSpec s, void (*also)(CRibbonRefresh&)) {
    s.also = also;
    return s;
}

// Sets the value that counts as already shown before anything has arrived. With 0, a received 0
// brings no change and the control keeps its first text. ID_COMBO_STOP_ENABLE uses 8 for the
// opposite effect: its command writes a single bit, so a received 0 or 1 differs from 8 and gets
// shown.
RefreshSpec StartsShown(RefreshSpec s, double shown) {
    s.initialShown = shown;
    return s;
}

// Does for a finished spec what Each does for a number. It is needed because CustomOf and TextOf
// have no variant of their own for this. The two rows that use it, ID_EDITPRECHARGEEN and
// ID_EDIT_OVERVOL_PROTECT, have no command that changes a setting.
RefreshSpec EachCycle(RefreshSpec s) {
    s.when = RefreshWhen::EachCycle;
    return s;
}

// Replaces the show mode of the spec it is given, so the received number passes through pick,
// which returns the item to select. ID_COMBO_ANALOGMETER1 needs it because its state member is the
// same packed word that the other function-word rows cut their bits from, and the word as a whole
// is no item number.
RefreshSpec Item(RefreshSpec s, int (*pick)(int)) {
    s.show = ShowAs::CustomItem;
    s.customItem = pick;
    return s;
}

// ---- How a row's command sends ----------------------------------------------

using C = CommandSpec;
using E = Encoder;
using H = ShownHolds;
using namespace settingrules;

// The low- and mid-speed current limits: percent on the ribbon, 1/128 steps
// in the word they share with their partner. The shown copy keeps the step
// on the newer dialect, the unit the controller reports there, so a partner
// typed but not yet reported goes out in the right unit.
CommandSpec CurrentLimit(int word, bool high, int partner, int point) {
    // The range is tested on the typed percent, before Percent128 turns it into steps. At the top,
    // 100 percent becomes 128 steps, which still fits the byte that each limit owns in the word.
    const C c = C::Int().StoredFirst().Range(0, 100).Scale(settingrules::Percent128);
    // The partner's byte must go along, since the word is written as a whole and would otherwise
    // clear it. With 50 percent typed for the low byte and a partner copy of 96 steps, the word is
    // 64 plus 96 x 256, or 0x6040. The older dialect has no shared word here: its encoder gets the
    // typed percent and the point number. The two arguments of Shown follow that split, steps for
    // the newer dialect and percent for the older.
    return (high ? c.High(word).With(ShownOf(partner, 0, 8))
                 : c.Low(word).With(ShownOf(partner, 8, 8)))
        .Older(E::CurrentPoint, point)
        .Gets(EncoderGets::Value)
        .Shown(H::Sent, H::Value)
        .Echo("%d");
}

// A field of the function word 124, sent through its encoder on both dialects
// with bits 0 and 8 set; the word becomes the shown copy of the word's group.
CommandSpec FunctionWordBits(int first, int count, CommandSpec read = C::Pick()) {
    // The field is laid over the received word, so the other fields go back unchanged. If that
    // word is 0x4000 and item 5 is picked in ID_COMBO_QUICKDOWN (bits 5 to 7), the merge gives
    // 0x40A0 and the two set bits make it 0x41A1. The rows use bits 1 to 3, 5 to 7, 10 to 12 and
    // 14, so none of them collides with bit 0 or 8. The on/off edits pass their own read with a
    // range of 0 to 1, because a typed number has no item list to limit it.
    return read.Bits(124, first, count)
        .With(StateAt(STATE(m_wAnalogmeter1), 0, 16))
        .SetBits(0x0101)
        .Both(E::FunctionWord)
        .Gets(EncoderGets::Word)
        .Shown(H::Word);
}

// For commands that have an upper limit only. Minus infinity lies below every finite number, so
// the lower test refuses nothing, while the upper one still holds, as with 48 in
// ID_EDITLEARNTHROTTLE or 15 in ID_EDITPARKCOEFF.
constexpr double kNoLow = -std::numeric_limits<double>::infinity();

// The packed words whose other fields a command keeps as last received.
WordSource Held11() {
    // Seven rows write word 11: bits 0 to 3 IDC_CHARGE_PROTECT, 4 to 6 ID_MOTORTEMP_EN, 8 to 10
    // ID_COMBO_SLOWDOWN1, 11 ID_COMBO_STOP_ENABLE, 12 ID_EDIT_CURRFD, 13 and 14 ID_COMBO_PARK, 15
    // ID_COMBO_RATATION. No row claims bit 7, so it returns to the controller just as it was
    // received. Some rows spell out this same source instead of calling the helper, so a change
    // here has to reach them too.
    return StateAt(STATE(m_nPara11), 0, 16);
}
// Word 26 is fully divided: bits 0 and 1 ID_COMBO_GEAR, 2 and 3 ID_COMBO_LOWGEAR, 4 and 5 ID_LOOP,
// 6 and 7 ID_COMBO_OLCP, 8 to 12 ID_EDIT_PULSENUM, 13 to 15 ID_GEAR. There is no room left for
// another field. ID_COMBO_LOWGEAR and ID_LOOP name the state directly and must stay in step with
// this.
WordSource Held26() {
    return StateAt(STATE(m_nPara26), 0, 16);
}
// Word 156 is fully divided as well: bits 0 to 4 ID_EDIT_KI, 5 ID_EDITREADYINIT, 6 and 7
// ID_EDIT_EMPTYSPEED, 8 to 14 ID_EDIT_KP, 15 ID_EDIT_PCEN. The state member is named after the
// last of these but holds the whole word, which is why all 16 bits are taken from it.
WordSource Held156() {
    return StateAt(STATE(m_wPcen), 0, 16);
}
// In word 188, bits 0 to 4 belong to ID_EDIT_RELEASEPT, 5 to 7 to ID_EDIT_ZUOTONGTIME and 8 to 11
// to ID_COMBO_CANBAUD, whose row is among those that only have a command. Bits 12 to 15 have no
// row and are sent back as received.
WordSource Held188() {
    return StateAt(STATE(m_nReleasept), 0, 16);
}

// One byte of a word whose other byte is another control's received value.
CommandSpec BytePair(int word, bool high, int partner) {
    // With 70 typed for the low byte and 80 received for the partner, the word is 80 x 256 + 70,
    // or 0x5046. The rows come in pairs that name each other with the high flag reversed, as
    // ID_EDIT_BMSTH2 and ID_EDIT_BMSTHLMT2 do for word 127. Swapping the flag in one row alone
    // would write its value over the partner's. Nothing is stored here, so the caller adds Shown()
    // itself.
    return high ? C::Int().High(word).With(ReceivedOf(partner, 0, 8))
                : C::Int().Low(word).With(ReceivedOf(partner, 8, 8));
}

// A field of word 203's high byte. Four controls share that byte through
// one shown copy, so changes made on it travel together before the
// controller has reported them; the low byte (the CAN delay) goes as received.
CommandSpec SharedByte203(CommandSpec read, int first, int count) {
    // The bit numbers count within the whole word, while the refresh side counts within the byte,
    // so each command bit is the refresh bit plus 8: ID_COMBORELONG refreshes from bit 6 and
    // writes bit 14. Suppose the shared copy is 0 and the low byte 0x0A. Picking item 1 in
    // ID_COMBOTHROTTLEALARM sends 0x800A and leaves 0x80 in the copy. Picking item 3 in
    // ID_COMBOSPMODE right after that sends 0x830A, so the first change is not lost.
    return read.Bits(203, first, count)
        .With(ShownOf(ID_COMBOTHROTTLEALARM, 8, 8))
        .With(StateAt(STATE(m_nEditnocancnt), 0, 8))
        .Shown(H::WordHigh);
}

// A function pin's code in its nibble of words 105 to 107, merged into the
// word's shown copy so that pins picked one after another travel together.
CommandSpec PinNibble(int word, int group, int first) {
    // The group is the control whose shown copy stands for the whole word: ID_COMBOBOOSTPIN2 for
    // 105, ID_COMBOFWPIN for 106 and ID_COMBOCHGPIN for 107. All four rows of a word must pass the
    // same one. If the copy is 0x1234, code 7 at bit 8 sends 0x1734, and code 9 at bit 0 then
    // sends 0x1739. PinCode runs before the merge, so the code and not the item number reaches the
    // nibble.
    return C::Pick().Scale(PinCode).Bits(word, first, 4).With(ShownOf(group, 0, 16)).Shown(H::Word);
}

// A pin of word 202's high byte beside the other pin's received code.
CommandSpec PinOfWord202(int first, int partner, int partnerFirst) {
    // Three sources make up the word: the picked code, the other pin's code and the received low
    // byte. With a low byte of 0x21, a partner code of 4 at bit 12 and code 6 picked at bit 8, it
    // is 0x4621. The copy holds the sent code and not the word, unlike in PinNibble, because each
    // of these two pins has a state member to itself.
    return C::Pick()
        .Scale(PinCode)
        .Bits(202, first, 4)
        .With(StateAt(STATE(m_nPara202Low), 0, 8))
        .With(ReceivedOf(partner, partnerFirst, 4))
        .Shown(H::Sent);
}

// One enable switch, a bit of the received word 33.
CommandSpec EnableBit(int bit) {
    // With 0x0005 received, a 1 typed for bit 1 sends 0x0007. The range keeps out numbers that
    // would not fit in one bit. The rows cover bits 0 to 10 and 14, and the remaining ones go back
    // as received. ID_EDITRELAYTIME shows and writes the same word as a whole, so it changes all
    // these switches at once.
    return C::Int()
        .Range(0, 1)
        .Bits(33, bit, 1)
        .With(StateAt(STATE(m_nEditrelaytime), 0, 16))
        .Shown(H::Word);
}

// The one-line display's period, step and byte option in word 213.
CommandSpec OneLineMode(int first, int count) {
    // The fields are bits 0 and 1, 2 and 3, and 4 to 7. The high byte of word 213 belongs to
    // ID_EDITONELINEESEQH, which writes it through OneLineByte, and it has to survive here. With
    // 0x5500 received, item 9 at bit 4 sends 0x5590.
    return C::Pick().Bits(213, first, count).With(StateAt(STATE(m_nOlcidle), 0, 16)).Shown(H::Word);
}

// A byte of a one-line word sent beside its shown partner byte; the shown
// copy then becomes the received word with the new byte.
CommandSpec OneLineByte(int word, bool high, int group) {
    // The group's shown copy is a full word and not a single byte, so the partner has to be picked
    // out of it. For a high byte that is the copy's low half. For a low byte it is the upper half,
    // which is what the extra 8 in ShownOf is for; BytePair needs none because its partner's value
    // is a byte already. With a copy of 0xAA55 and 16 typed for the low byte, 0xAA10 is sent.
    const C c = high ? C::Int().High(word).With(ShownOf(group, 0, 8))
                     : C::Int().Low(word).With(ShownOf(group, 8, 8, 8));
    return c.Shown(H::IntoReceived);
}

// The one-line display's indicator positions, nibbles of the received word 184.
CommandSpec Position(int first) {
    // The range matches the width of a nibble, so a position cannot spill into the next one. With
    // 0x4321 received, a 9 at bit 8 sends 0x4921. The four rows that use this pass 0, 4, 8 and 12
    // and thus fill the word.
    return C::Int()
        .Range(0, 15)
        .Bits(184, first, 4)
        .With(StateAt(STATE(m_nEditonelinepcnt), 0, 16))
        .Shown(H::Word);
}

// The temperature coefficient as typed: its whole part, echoed.
CommandSpec TempCoeffTyped() {
    // The text is read as a real number so that a fraction can be cut off: 12.7 is sent and echoed
    // as 12. Truncate has to run before the encoder and the echo, whose format expects a whole
    // number. Two rows share this command, ID_EDIT_TEMPCOEFF3 and ID_SPIN_MOTORTEMP.
    return C::RealNumber().Convert(Truncate).Both(E::TempCoeff).Echo("%d");
}

// A PI gain: its pair of m_anPiGain is filled first, then the encoder sends
// the pair's word (newer dialect) or the gain alone (older).
CommandSpec PiGain(int which) {
    // The number which selects the gain for the encoder: 1 to 3 are the start, middle and maximum
    // KI rows, and 4 to 6 the KP rows in the same order. A wrong number would write a different
    // gain from the one the row shows. PiGainPair is a guard because guards run ahead of the send,
    // and the encoder relies on the filled pair.
    return C::Int().Guard(PiGainPair).Both(E::PiGain, which).Shown();
}

// Point k of a curve of byte points (limit or negative-current coefficients):
// byte k of the words from `firstWord` on, low byte first. Its word's other
// byte is the neighbouring point as received; points 1 and 18 fill both bytes.
CommandSpec CurvePoint(int firstWord, StateValue neighbour, Encoder encoder, int k) {
    // Two points share a word, so integer division finds it. From 136, point 1 gives 136, points 2
    // and 3 give 137, and point 18 gives 145. The negative-current curve starts at 146 and ends at
    // 155, so the two curves sit side by side without touching, and a longer curve would run into
    // the words of the next.
    const int word = firstWord + k / 2;
    C c = C::Int();
    // The end points must be caught first. Point 1 is odd and point 18 is even, so the general
    // cases below would accept them and merge a neighbour 0 or 19 that is not part of the curve.
    // Instead the typed value also goes into the spare byte: 90 typed for point 1 sends 0x5A5A.
    if (k == kCoeffPointFirst || k == kCoeffPointLast)
        c = c.Low(word).With(TypedAt(8, 8));
    else if (k % 2 == 1)
        c = c.High(word).With(StateAt(neighbour, 0, 8));
    else
        c = c.Low(word).With(StateAt(neighbour, 8, 8));
    // The older dialect gets the point number and not a word, so the byte layout worked out above
    // applies to the newer dialect alone.
    return c.Older(encoder, k).Shown().Echo("%d");
}

// Gives the point in the other byte of the same word: 3 gives 2 and 2 gives 3, in line with the k
// / 2 in CurvePoint. For points 1 and 18 it returns 0 and 19. Those are passed along all the same,
// but CurvePoint does not use the neighbour for the two end points.
int NeighbourPoint(int k) {
    return k % 2 == 1 ? k - 1 : k + 1;
}

// Fills the first two members of a row from one name, so the id and its text cannot drift apart.
// The # operator takes the argument as written, so the text is the symbol's name even when the
// symbol is a macro for a number.
#define CONTROL(sym) sym, #sym
// For rows that exist only for their refresh rule. Several rows carry id 0, so it does not
// identify a row and must not be used to look one up.
#define NO_CONTROL 0, ""

// The 18 limit-coefficient edits and their negative-current twins, point k
// (k x 500 rpm) in entry k of the arrays.
#define COEFF_ROWS(sym500, array, k)                                 \
    {                                                                \
        CONTROL(sym500), STATE_AT(array, k), Num(R::CoeffTables), {} \
    }

// Assembles the table in pieces because the two curves come from loops. The order of the pieces is
// the refresh order, so a new row belongs in the piece, and at the place, where its routine should
// write it. Within the loops, the id and symbol arrays start at 0 and are read with k - 1, while
// the state arrays keep point k in entry k. Mixing up the two would shift the whole curve by one
// point.
std::vector<SettingRow> BuildRows() {
    using namespace refreshrules;
    using namespace settingrules;
    // A row lists control, state, refresh and command, and an empty command leaves the control
    // display-only. Rows that divide a word depend on each other and must be changed together. In
    // word 206, ID_EDITMIDSPEEDCAPCOEFF has bits 0 to 7, ID_EDITPARKCOEFF 8 to 11 and
    // ID_COMBOBATSEL 12 to 15, and each command merges the other two. Word 190 is split between
    // ID_COMBO_ACC, ID_COMBOCURRLMTWAY and the held bits 8 to 11. ID_COMBO_ACC sends its item plus
    // one, so the newer range of 0 to 7 becomes 1 to 8 and fits its four bits.
    std::vector<SettingRow> rows = {
        // ---- Phase 1 ------------------------------------------------------
        {NO_CONTROL, {}, Rule(R::RpmLabels, RpmLabels), {}},

        {CONTROL(ID_EDIT_LINEVOL), STATE(m_fLinevol), Each(R::StatusValues, "%.1fV", 1, 10), {}},
        {CONTROL(ID_EDIT_TEMPCOEFF3), STATE(m_nTempcoeff3), Num(R::StatusValues), TempCoeffTyped()},
        {CONTROL(ID_SPIN_PHASEMOVE), STATE(m_nPhaseOffset), Num(R::StatusValues),
         C::Int().Both(E::PhaseOffset).Shown().Echo("%d")},
        {NO_CONTROL, {}, Rule(R::StatusValues, StatusPanes), {}},
        {NO_CONTROL, {}, Rule(R::StatusValues, PropertiesGroups), {}},

        // ---- Phase 2 ------------------------------------------------------
        {NO_CONTROL, {}, Rule(R::MotorParas, FormatSpeedTexts), {}},
        {CONTROL(ID_EDIT_POLE_PAIRS), STATE(m_nPolePairs), Also(Num(R::MotorParas), ShowSpeedTexts),
         C::Int().StoredFirst().Both(E::PolePairs).Shown().Echo("%d")},
        {CONTROL(ID_COMBO_RATATION), STATE(m_nRatation), ItemOf(R::MotorParas),
         C::Pick()
             .StoredFirst()
             .Scale(SetFromItemOne)
             .Bits(11, 15, 1)
             .With(StateAt(STATE(m_nPara11), 0, 16))
             .Older(E::MotorDir)
             .Gets(EncoderGets::Value)
             .Shown()},
        {CONTROL(ID_COMBO_CANCOMM), STATE(m_nCancomm), ItemOf(R::MotorParas),
         C::Pick().Both(E::CanComm).GetsOwn(CanWithVersion).Shown()},
        // The BMS temperature edits keep the ribbon's initial text until a
        // non-zero value arrives.
        {CONTROL(ID_EDIT_BMSTH2), STATE(m_nBmsth2), StartsShown(Num(R::MotorParas), 0),
         BytePair(127, false, ID_EDIT_BMSTHLMT2).StoredFirst().Shown()},
        {CONTROL(ID_EDIT_BMSTHLMT2), STATE(m_nBmsthlmt2), StartsShown(Num(R::MotorParas), 0),
         BytePair(127, true, ID_EDIT_BMSTH2).StoredFirst().Shown()},
        {CONTROL(ID_EDIT_BMSTL), STATE(m_nBmstl), StartsShown(Num(R::MotorParas), 0),
         BytePair(128, false, ID_EDIT_BMSTLLMT).StoredFirst().Shown()},
        {CONTROL(ID_EDIT_BMSTLLMT), STATE(m_nBmstllmt), StartsShown(Num(R::MotorParas), 0),
         BytePair(128, true, ID_EDIT_BMSTL).StoredFirst().Shown()},
        {CONTROL(ID_EDIT_RPM), STATE(m_nRpm), Rule(R::MotorParas, RatedSpeed),
         C::Int()
             .Convert(RatedSpeedForVersion)
             .Scale(Speed)
             .Guard(RatedSpeedUnitReported)
             .Both(E::RatedSpeed)
             .Shown()
             .Echo("%d")},
        {CONTROL(ID_EDIT_VOLTAGE), STATE(m_nVoltage), Rule(R::MotorParas, ProductAndVoltage),
         C::Int().Both(E::RatedVoltage).Shown().Echo("%dV")},
        {CONTROL(ID_COMBO_ANALOGMETER1), STATE(m_wAnalogmeter1),
         Item(ItemOf(R::MotorParas), AnalogMeterItem),
         C::Pick().Scale(MonitorWayWord).Both(E::FunctionWord).Shown(H::Sent)},
        {CONTROL(ID_COMBO_MOE2), STATE(m_wAnalogmeter1), ItemBits(R::MotorParas, 14, 1),
         FunctionWordBits(14, 1)},
        {CONTROL(ID_COMBO_WEAKTIME), STATE(m_wAnalogmeter1), ItemBits(R::MotorParas, 1, 3),
         FunctionWordBits(1, 3)},
        {CONTROL(ID_COMBO_QUICKDOWN), STATE(m_wAnalogmeter1), ItemBits(R::MotorParas, 5, 3),
         FunctionWordBits(5, 3)},
        {CONTROL(ID_EDIT_FASTRE), STATE(m_wAnalogmeter1), Bits(R::MotorParas, 12, 1),
         FunctionWordBits(12, 1, C::Int().Range(0, 1))},
        {CONTROL(ID_EDIT_0SPEEDSW), STATE(m_wAnalogmeter1), Bits(R::MotorParas, 11, 1),
         FunctionWordBits(11, 1, C::Int().Range(0, 1))},
        {CONTROL(ID_EDIT_GEARGAP), STATE(m_wAnalogmeter1), Bits(R::MotorParas, 10, 1),
         FunctionWordBits(10, 1, C::Int().Range(0, 1))},
        {CONTROL(ID_COMBO_OLCIDLE), STATE(m_nOlcidle), ItemBits(R::MotorParas, 0, 2),
         OneLineMode(0, 2)},
        {CONTROL(ID_COMBO_OLCSTOP), STATE(m_nOlcidle), ItemBits(R::MotorParas, 2, 2),
         OneLineMode(2, 2)},
        {CONTROL(ID_COMBO_DATA9), STATE(m_nOlcidle), ItemBits(R::MotorParas, 4, 4),
         OneLineMode(4, 4)},
        {CONTROL(ID_EDITONELINEESEQH), STATE(m_nOlcidle), Bits(R::MotorParas, 8, 8),
         OneLineByte(213, true, ID_COMBO_OLCIDLE)},
        {CONTROL(ID_COMBO_ACC), STATE(m_nAcc), ItemOf(R::MotorParas),
         C::Pick()
             .NewerRange(0, 7)
             .OlderRange(0, 16)
             .Scale(PlusOne)
             .Bits(190, 12, 4)
             .With(ReceivedOf(ID_COMBOCURRLMTWAY, 0, 8))
             .With(StateAt(STATE(m_nPara190High), 8, 4))
             .Older(E::EcoAccRatio)
             .Shown(H::Value, H::Sent)},
        {CONTROL(ID_EDIT_ECOCURR), STATE(m_nEcocurr), Num(R::MotorParas, "%dAH"),
         C::Int().Both(E::CapCoeff).Shown().Echo("%dAH")},
        {CONTROL(ID_EDITONELINEHEAD), STATE(m_nEditonelinehead), Bits(R::MotorParas, 0, 8),
         OneLineByte(208, false, ID_EDITONELINEHEAD)},
        {CONTROL(ID_EDITONELINEHEAD2), STATE(m_nEditonelinehead), Bits(R::MotorParas, 8, 8),
         OneLineByte(208, true, ID_EDITONELINEHEAD)},
        {CONTROL(ID_EDITONELINESEC0), STATE(m_nEditonelinesec0), Num(R::MotorParas),
         BytePair(180, false, ID_EDITONELINESEC1).Shown()},
        {CONTROL(ID_EDITONELINESEC1), STATE(m_nEditonelinesec1), Num(R::MotorParas),
         BytePair(180, true, ID_EDITONELINESEC0).Shown()},
        {CONTROL(ID_EDITONELINESEC2), STATE(m_nEditonelinesec2), Num(R::MotorParas),
         BytePair(181, false, ID_EDITONELINESEC3).Shown()},
        {CONTROL(ID_EDITONELINESEC3), STATE(m_nEditonelinesec3), Num(R::MotorParas),
         BytePair(181, true, ID_EDITONELINESEC2).Shown()},
        {CONTROL(ID_EDITONELINESEC4), STATE(m_nEditonelinesec4), Num(R::MotorParas),
         BytePair(182, false, ID_EDITONELINESEC5).Shown()},
        {CONTROL(ID_EDITONELINESEC5), STATE(m_nEditonelinesec5), Num(R::MotorParas),
         BytePair(182, true, ID_EDITONELINESEC4).Shown()},
        {CONTROL(ID_EDITONELINESEC6), STATE(m_nEditonelinesec6), Num(R::MotorParas),
         BytePair(183, false, ID_EDITONELINESEC7).Shown()},
        {CONTROL(ID_EDITONELINESEC7), STATE(m_nEditonelinesec7), Num(R::MotorParas),
         BytePair(183, true, ID_EDITONELINESEC6).Shown()},

        {CONTROL(ID_EDITONELINEPCNT), STATE(m_nEditonelinepcnt), Bits(R::FunctionParas, 0, 4),
         Position(0)},
        {CONTROL(ID_EDITONELINEBCCNT), STATE(m_nEditonelinepcnt), Bits(R::FunctionParas, 4, 4),
         Position(4)},
        {CONTROL(ID_EDITONELINEHBARCNT), STATE(m_nEditonelinepcnt), Bits(R::FunctionParas, 8, 4),
         Position(8)},
        {CONTROL(ID_EDITONELINEXHCNT), STATE(m_nEditonelinepcnt), Bits(R::FunctionParas, 12, 4),
         Position(12)},
        {CONTROL(ID_EDITONELINEPULSE), STATE(m_nEditonelinepulse), Bits(R::FunctionParas, 0, 8),
         OneLineByte(186, false, ID_EDITONELINEPULSE)},
        {CONTROL(ID_EDIT_SQH), STATE(m_nEditonelinepulse), Bits(R::FunctionParas, 8, 8),
         OneLineByte(186, true, ID_EDITONELINEPULSE)},
        {CONTROL(ID_EDITONELINECURRCOEFF), STATE(m_nEditonelinecurrcoeff), Num(R::FunctionParas),
         C::Int().Whole(187).Shown()},
        {CONTROL(ID_COMBO_SPEEDLMT), STATE(m_nSpeedlmt), Pin(R::FunctionParas),
         PinOfWord202(8, ID_COMBO_REPAIR, 12)},
        {CONTROL(ID_COMBO_REPAIR), STATE(m_nRepair), Pin(R::FunctionParas),
         PinOfWord202(12, ID_COMBO_SPEEDLMT, 8)},
        {CONTROL(ID_COMBOBOOSTPIN2), STATE(m_wComboboostpin2), Pin(R::FunctionParas, 12, 4),
         PinNibble(105, ID_COMBOBOOSTPIN2, 12)},
        {CONTROL(ID_COMBOXHPIN), STATE(m_wComboboostpin2), Pin(R::FunctionParas, 8, 4),
         PinNibble(105, ID_COMBOBOOSTPIN2, 8)},
        {CONTROL(ID_COMBOBCPIN), STATE(m_wComboboostpin2), Pin(R::FunctionParas, 4, 4),
         PinNibble(105, ID_COMBOBOOSTPIN2, 4)},
        {CONTROL(ID_COMBOPPIN), STATE(m_wComboboostpin2), Pin(R::FunctionParas, 0, 4),
         PinNibble(105, ID_COMBOBOOSTPIN2, 0)},
        {CONTROL(ID_COMBOFWPIN), STATE(m_wCombofwpin), Pin(R::FunctionParas, 12, 4),
         PinNibble(106, ID_COMBOFWPIN, 12)},
        {CONTROL(ID_COMBOREPIN), STATE(m_wCombofwpin), Pin(R::FunctionParas, 8, 4),
         PinNibble(106, ID_COMBOFWPIN, 8)},
        {CONTROL(ID_COMBOSDHPIN), STATE(m_wCombofwpin), Pin(R::FunctionParas, 4, 4),
         PinNibble(106, ID_COMBOFWPIN, 4)},
        {CONTROL(ID_COMBOSDLPIN), STATE(m_wCombofwpin), Pin(R::FunctionParas, 0, 4),
         PinNibble(106, ID_COMBOFWPIN, 0)},
        {CONTROL(ID_COMBOCHGPIN), STATE(m_wCombochgpin), Pin(R::FunctionParas, 12, 4),
         PinNibble(107, ID_COMBOCHGPIN, 12)},
        {CONTROL(ID_COMBOFDPIN), STATE(m_wCombochgpin), Pin(R::FunctionParas, 8, 4),
         PinNibble(107, ID_COMBOCHGPIN, 8)},
        {CONTROL(ID_COMBOSEATPIN), STATE(m_wCombochgpin), Pin(R::FunctionParas, 4, 4),
         PinNibble(107, ID_COMBOCHGPIN, 4)},
        {CONTROL(ID_COMBOVOLPIN), STATE(m_wCombochgpin), Pin(R::FunctionParas, 0, 4),
         PinNibble(107, ID_COMBOCHGPIN, 0)},
        {CONTROL(ID_COMBOTHROTTLEALARM), STATE(m_byCombothrottlealarm),
         ItemBits(R::FunctionParas, 7, 1), SharedByte203(C::Pick(), 15, 1)},
        {CONTROL(ID_COMBORELONG), STATE(m_byCombothrottlealarm), ItemBits(R::FunctionParas, 6, 1),
         SharedByte203(C::Pick(), 14, 1)},
        {CONTROL(ID_EDIT_TEMP70), STATE(m_byCombothrottlealarm), Bits(R::FunctionParas, 4, 2),
         SharedByte203(C::Int().Range(0, 3), 12, 2)},
        {CONTROL(ID_COMBOSPMODE), STATE(m_byCombothrottlealarm), ItemBits(R::FunctionParas, 0, 4),
         SharedByte203(C::Pick(), 8, 4)},
        {CONTROL(ID_EDITNOCANCNT), STATE(m_nEditnocancnt),
         CustomOf(R::FunctionParas, NoCanCountText),
         C::Int()
             .Unit("ms")
             .Scale(CanDelayCode)
             .Unsigned()
             .Low(203)
             .With(StateAt(STATE(m_byCombothrottlealarm), 8, 8))
             .Shown(H::Sent)},
        {CONTROL(ID_EDIT_RELEASEPT), STATE(m_nReleasept),
         Also(Bits(R::FunctionParas, 0, 5, "%ds", 10), CanBaudItem),
         C::Int().Convert(Tenth).Range(1, 30).Bits(188, 0, 5).With(Held188()).Shown(H::Word,
                                                                                    H::Nothing)},
        {CONTROL(ID_EDIT_ZUOTONGTIME), STATE(m_nReleasept), Bits(R::FunctionParas, 5, 3, "%ds"),
         C::Int().Range(1, 7).Bits(188, 5, 3).With(Held188()).Shown(H::Word, H::Nothing)},
        {CONTROL(ID_EDITALARMDELAY), STATE(m_nEditalarmdelay), Num(R::FunctionParas, "%dms"),
         C::Int().Unit("ms").Whole(19).Shown().Echo("%d")},
        {CONTROL(ID_EDITRELAYTIME), STATE(m_nEditrelaytime), Num(R::FunctionParas, "%dms"),
         C::Int().Unit("ms").Whole(33).Shown().Echo("%d")},
        {CONTROL(ID_EDIT_BCENAB), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 0, 1),
         EnableBit(0)},
        {CONTROL(ID_EDIT_SEATEN), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 1, 1),
         EnableBit(1)},
        {CONTROL(ID_EDIT_PEN), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 2, 1), EnableBit(2)},
        {CONTROL(ID_EDIT_AUTOBACKP), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 3, 1),
         EnableBit(3)},
        {CONTROL(ID_EDIT_XHEN), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 4, 1),
         EnableBit(4)},
        {CONTROL(ID_EDIT_EABSENABLE), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 5, 1),
         EnableBit(5)},
        {CONTROL(ID_EDIT_PUSHEN), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 6, 1),
         EnableBit(6)},
        {CONTROL(ID_EDIT_FORCEFD), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 7, 1),
         EnableBit(7)},
        {CONTROL(ID_EDIT_OVERSPEEDALM), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 8, 1),
         EnableBit(8)},
        {CONTROL(ID_EDIT1_PACKCMDEN), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 9, 1),
         EnableBit(9)},
        {CONTROL(ID_EDIT_GEARREMEN), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 10, 1),
         EnableBit(10)},
        {CONTROL(ID_EDIT_BACKEN), STATE(m_nEditrelaytime), Bits(R::FunctionParas, 14, 1),
         EnableBit(14)},
        {CONTROL(ID_COMBOBATSEL), STATE(m_nCombobatsel), ItemOf(R::FunctionParas),
         C::Pick()
             .StoredFirst()
             .Bits(206, 12, 4)
             .With(ReceivedOf(ID_EDITMIDSPEEDCAPCOEFF, 0, 8))
             .With(ReceivedOf(ID_EDITPARKCOEFF, 8, 4))
             .Shown()},
        {CONTROL(ID_EDITTORQUECOEFF), STATE(m_nEdittorquecoeff), Num(R::FunctionParas),
         C::Int().Whole(195).Older(E::TorqueCoeff).Shown()},
        {CONTROL(ID_EDITSELVOLTAGERATIO), STATE(m_nEditselvoltageratio), Num(R::FunctionParas),
         C::Int().Low(159).With(ParaWordAt(159, 8, 8, 8)).Shown()},
        {CONTROL(ID_EDITREVERSETOTAL), STATE(m_nEditreversetotal), Num(R::FunctionParas),
         C::Int().Whole(194).Shown()},
        {CONTROL(ID_EDITEXITFOLLOWSPEED), STATE(m_nEditexitfollowspeed), Num(R::FunctionParas),
         BytePair(201, false, ID_EDITFUNC6).Shown()},
        {CONTROL(ID_EDITISINOPENSTART), STATE(m_nEditisinopenstart), Num(R::FunctionParas),
         C::Int().Whole(199).Shown()},
        {CONTROL(ID_EDITSTAGE2SOC), STATE(m_nEditstage2soc), Num(R::FunctionParas),
         BytePair(189, true, ID_EDITSTAGE1SOC).Shown()},
        {CONTROL(ID_EDITSTAGE1SOC), STATE(m_nEditstage1soc), Num(R::FunctionParas),
         BytePair(189, false, ID_EDITSTAGE2SOC).Shown()},
        {CONTROL(ID_EDITLOWSPEEDCAP), STATE(m_nEditlowspeedcap), Num(R::FunctionParas),
         BytePair(204, true, ID_EDITLEARNTHROTTLE).Shown()},
        {CONTROL(ID_EDITMIDSPEEDCAP), STATE(m_nEditmidspeedcap), Num(R::FunctionParas),
         C::Int().Low(205).With(ReceivedOf(kCommandSocHighByte, 8, 8)).Shown()},
        {CONTROL(ID_EDITLIMITSTARTVOL), STATE(m_nEditlimitstartvol),
         Num(R::FunctionParas, "%.1fh", 1, 60), C::Int().Whole(157).Shown()},

        // ---- Phase 3 ------------------------------------------------------
        {CONTROL(ID_EDITMIDSPEEDCAPCOEFF), STATE(m_nEditmidspeedcapcoeff), Num(R::LimitParas),
         C::Int()
             .Low(206)
             .With(ReceivedOf(ID_COMBOBATSEL, 12, 4))
             .With(ReceivedOf(ID_EDITPARKCOEFF, 8, 4))
             .Shown()},
        {CONTROL(ID_EDITLEARNTHROTTLE), STATE(m_nEditlearnthrottle), Num(R::LimitParas),
         C::Int()
             .Range(kNoLow, 48)
             .Unsigned()
             .Low(204)
             .With(ReceivedOf(ID_EDITLOWSPEEDCAP, 8, 8))
             .Shown()},
        {CONTROL(ID_EDITLEARNVQL), STATE(m_nEditlearnvql), Num(R::LimitParas),
         C::Int().Whole(196).Shown()},
        {CONTROL(ID_EDITLEARNVQH), STATE(m_nEditlearnvqh), Num(R::LimitParas),
         C::Int().Whole(197).Shown()},
        {CONTROL(ID_EDITSTAGE1CURRENT), STATE(m_nEditstage1current), Num(R::LimitParas),
         C::Int().Whole(158).Shown()},
        {CONTROL(ID_COMBOCURRLMTWAY), STATE(m_nCombocurrlmtway), ItemOf(R::LimitParas),
         C::Pick()
             .Low(190)
             .With(ParaWordAt(190, 12, 4, 12))
             .With(StateAt(STATE(m_nPara190High), 8, 4))
             .Shown()},
        {CONTROL(ID_EDIT_SPEED_ANALOG), STATE(m_nSpeedAnalog),
         CustomOf(R::LimitParas, SpeedAnalogText),
         C::Int().Unit("rpm").Scale(Speed).Both(E::SpeedAnalog).Shown()},
        {CONTROL(ID_EDIT_MAXRPM), STATE(m_nMaxrpm), CustomOf(R::LimitParas, SpeedText),
         C::Int().StoredFirst().Scale(Speed).Both(E::MaxSpeed).Shown().Echo("%d")},
        {CONTROL(ID_EDIT_LOWSPEED), STATE(m_nLowspeed), CustomOf(R::LimitParas, SpeedText),
         C::Int().Scale(Speed).Both(E::LowSpeed)},
        {CONTROL(ID_EDIT_MIDSPEED), STATE(m_nMidspeed), CustomOf(R::LimitParas, SpeedText),
         C::Int().Scale(Speed).Both(E::MidSpeed)},
        {CONTROL(ID_EDIT_BACKSPEED), STATE(m_nBackspeed), CustomOf(R::LimitParas, SpeedText),
         C::Int().Scale(Speed).Both(E::BackSpeed)},
        {CONTROL(ID_EDIT_MAXPOWER), STATE(m_nMaxpower),
         TextOf(R::LimitParas, &CControllerState::m_strMaxpower),
         C::Int().Both(E::RatedPower).Shown().Echo("%d")},
        {CONTROL(ID_EDIT_LOWCURR), STATE(m_nLowcurr),
         TextOf(R::LimitParas, &CControllerState::m_strLowcurr),
         CurrentLimit(50, false, ID_EDIT_MIDCURR, 1)},
        {CONTROL(ID_EDIT_MIDCURR), STATE(m_nMidcurr),
         TextOf(R::LimitParas, &CControllerState::m_strMidcurr),
         CurrentLimit(50, true, ID_EDIT_LOWCURR, 2)},
        {CONTROL(ID_EDIT_LOWPHASE), STATE(m_nLowphase),
         TextOf(R::LimitParas, &CControllerState::m_strLowphase),
         CurrentLimit(51, false, ID_EDIT_MIDPHASE, 3)},
        {CONTROL(ID_EDIT_MIDPHASE), STATE(m_nMidphase),
         TextOf(R::LimitParas, &CControllerState::m_strMidphase),
         CurrentLimit(51, true, ID_EDIT_LOWPHASE, 4)},
        {CONTROL(ID_EDIT_KI), STATE(m_nKi), Num(R::LimitParas),
         C::Int()
             .StoredFirst()
             .Bits(156, 0, 5)
             .With(StateAt(STATE(m_wPcen), 0, 16))
             .Older(E::An)
             .Shown()
             .Echo("%d")},
        {CONTROL(ID_EDIT_KP), STATE(m_nKp), Num(R::LimitParas),
         C::Int()
             .StoredFirst()
             .Bits(156, 8, 7)
             .With(StateAt(STATE(m_wPcen), 0, 16))
             .Older(E::Lm)
             .Shown()
             .Echo("%d")},
        {CONTROL(ID_EDITYJALARM), STATE(m_nEdityjalarm), Each(R::LimitParas, "%dWh/Km"),
         C::DisabledCommand()},
        {CONTROL(ID_EDITPRECHARGEEN), STATE(m_wEditprechargeen),
         EachCycle(CustomOf(R::LimitParas, PrechargeBitsText)), C::NoEffectCommand()},
        {CONTROL(ID_EDIT_PCEN), STATE(m_wPcen), Bits(R::LimitParas, 15, 1),
         C::Int().Range(kNoLow, 1).Bits(156, 15, 1).With(Held156())},
        {CONTROL(ID_EDITREADYINIT), STATE(m_wPcen), Bits(R::LimitParas, 5, 1),
         C::Int().Range(kNoLow, 1).Bits(156, 5, 1).With(Held156())},
        {CONTROL(ID_EDIT_EMPTYSPEED), STATE(m_wPcen), Bits(R::LimitParas, 6, 2),
         C::Int().Range(0, 3).Bits(156, 6, 2).With(Held156())},
        {CONTROL(ID_EDITCUSTOMLINECURR), STATE(m_nEditcustomlinecurr),
         Num(R::LimitParas, "%dA", 1, 4),
         C::Int().Scale(Times4).Unsigned().Whole(38).Shown(H::Sent)},
        {CONTROL(ID_EDITCUSTOMPHASECURR), STATE(m_nEditcustomphasecurr),
         Num(R::LimitParas, "%dA", 1, 4),
         C::Int().Scale(Times4).Unsigned().Whole(39).Shown(H::Sent)},

        {CONTROL(ID_MOTORTEMP_EN), STATE(m_nMotortempEn), ItemOf(R::ProtectParas),
         C::Pick()
             .Bits(11, 4, 3)
             .With(StateAt(STATE(m_nPara11), 0, 16))
             .Older(E::TempDetect)
             .Shown()},
        {CONTROL(ID_EDIT_LOWVOL_PROTECT), STATE(m_dLowvolProtect),
         TextOf(R::ProtectParas, &CControllerState::m_strLowvolProtect),
         C::RealNumber().Both(E::LowVolProtect).Shown().Echo("%.1fV")},
        {CONTROL(ID_EDIT_MAXPHASECURR), STATE(m_dMaxphasecurr), Num(R::ProtectParas, "%.0fA"),
         C::RealNumber().Both(E::MaxPhaseCurr).Shown().Echo("%.0fA")},
        {CONTROL(ID_EDIT_MAXLINECURR), STATE(m_dMaxlinecurr),
         TextOf(R::ProtectParas, &CControllerState::m_strMaxlinecurr, "%.0fA"),
         C::RealNumber().Both(E::MaxLineCurr).Shown().Echo("%.0fA")},
        {CONTROL(ID_EDIT_INRES), STATE(m_nInres), Num(R::ProtectParas),
         C::Int().Both(E::BattInnerRes).Shown()},
        {CONTROL(ID_EDIT_SPEEDLIMITRPM), STATE(m_nSpeedlimitrpm), Num(R::ProtectParas),
         C::Int().Range(128, 12000).Whole(108).Shown()},
        {CONTROL(ID_EDIT_THROTTLE_LOW), STATE(m_nThrottleLow), Num(R::ProtectParas, "%.2fV", 1, 20),
         C::RealNumber()
             .Scale(ThrottleSteps)
             .Low(8)
             .With(ShownOf(ID_EDIT_THROTTLE_HIGH, 8, 8))
             .Older(E::LowThrottle)
             .Shown(H::Sent)
             .Echo("%.2fV", ThrottleVolts)},
        {CONTROL(ID_EDIT_THROTTLE_HIGH), STATE(m_nThrottleHigh),
         Num(R::ProtectParas, "%.2fV", 1, 20),
         C::RealNumber()
             .Scale(ThrottleSteps)
             .High(8)
             .With(ShownOf(ID_EDIT_THROTTLE_LOW, 0, 8))
             .Older(E::HighThrottle)
             .Shown(H::Sent)
             .Echo("%.2fV", ThrottleVolts)},
        {CONTROL(ID_EDIT_CURRFD), STATE(m_nCurrfd), Num(R::ProtectParas),
         C::Int().Range(0, 1).Bits(11, 12, 1).With(Held11()).Shown()},
        {CONTROL(ID_EDIT_FDPULSE), STATE(m_nFdpulse), Num(R::ProtectParas),
         C::Int()
             .Range(0, 3)
             .Bits(6, 1, 2)
             .With(StateAt(STATE(m_nPara6Low), 0, 8))
             .With(ReceivedOf(ID_EDIT_MORSE, 8, 8))
             .Shown()},
        {CONTROL(ID_EDIT_485PROT), STATE(m_nN485prot), Num(R::ProtectParas),
         C::Int()
             .Range(0, 15)
             .Bits(6, 4, 4)
             .With(StateAt(STATE(m_nPara6Low), 0, 8))
             .With(ReceivedOf(ID_EDIT_MORSE, 8, 8))
             .Shown()},
        {CONTROL(ID_COMBO_GEAR), STATE(m_nGear2), ItemOf(R::ProtectParas),
         C::Pick().Bits(26, 0, 2).With(Held26()).Older(E::Follow).Shown()},
        {CONTROL(IDC_CHARGE_PROTECT), STATE(m_nChargeProtect), ItemOf(R::ProtectParas),
         C::Pick()
             .StoredFirst()
             .Bits(11, 0, 4)
             .With(Held11())
             .Older(E::Brake)
             .Guard(BrakeOnOlderPort)
             .Shown()},
        {CONTROL(ID_COMBO_STOP_ENABLE), STATE(m_nStopEnable),
         StartsShown(Also(ItemOf(R::ProtectParas), StopEnableText), 8),
         C::Pick().StoredFirst().Bits(11, 11, 1).With(Held11()).Older(E::Pc13).Shown()},
        {CONTROL(ID_COMBO_PARK), STATE(m_nPark), ItemOf(R::ProtectParas),
         C::Pick()
             .Convert(ParkForDialect)
             .Bits(11, 13, 2)
             .With(Held11())
             .Older(E::Park)
             .Shown()
             .Reselect()},
        {CONTROL(ID_COMBO_LOWGEAR), STATE(m_nLowgear), ItemOf(R::ProtectParas),
         C::Pick()
             .Bits(26, 2, 2)
             .With(StateAt(STATE(m_nPara26), 0, 16))
             .Older(E::ThrottleRsp)
             .Guard(ThrottleCodePartner)
             .GetsOwn(ResponseWithShownCharacter)
             .Shown()
             .Reselect()},
        {CONTROL(ID_COMBO_OLCP), STATE(m_nOlcp), ItemOf(R::ProtectParas),
         C::Pick()
             .Guard(ComShareOffered)
             .Bits(26, 6, 2)
             .With(Held26())
             .Shown(H::Value, H::Nothing)},
        {CONTROL(ID_LOOP), STATE(m_nLoop), ItemOf(R::ProtectParas),
         C::Pick()
             .Bits(26, 4, 2)
             .With(StateAt(STATE(m_nPara26), 0, 16))
             .Older(E::ThrottleRsp)
             .Guard(ThrottleCodePartner)
             .GetsOwn(CharacterWithShownResponse)
             .Shown()},
        {CONTROL(ID_GEAR), STATE(m_nGear1), ItemOf(R::ProtectParas),
         C::Pick()
             .StoredFirst()
             .Scale(GearCode)
             .Bits(26, 13, 3)
             .With(Held26())
             .Older(E::Gear)
             .Shown()},
        {CONTROL(ID_EDIT_PULSENUM), STATE(m_nPulsenum), Num(R::ProtectParas),
         C::Int().Bits(26, 8, 5).With(Held26()).Older(E::SpeedPulse).Shown().Echo("%d")},
        {CONTROL(ID_EDIT_PRODUCTNUM), {}, Rule(R::ProtectParas, ProductDateAndTime), {}},
        {CONTROL(ID_EDIT_MODELNUM),
         {},
         Rule(R::ProtectParas, ModelDesignation),
         C::RuleOnly(ModelType)},
        {CONTROL(ID_EDIT_OVERVOL_PROTECT),
         {},
         EachCycle(TextOf(R::ProtectParas, &CControllerState::m_strOvervolProtect)),
         {}},
        {CONTROL(ID_EDIT_OVERVOL_RESTORE),
         STATE(m_dOvervolRestore),
         Each(R::ProtectParas, "%.1fV"),
         {}},
        {CONTROL(ID_EDIT_LOWVOL_RESTORE),
         STATE(m_dLowvolRestore),
         Each(R::ProtectParas, "%.1fV"),
         {}},
        {CONTROL(ID_EDIT_MOTOROVERTEMP_PROTECT), STATE(m_dMotorovertempProtect),
         Num(R::ProtectParas, "%.1f\u2103"),
         C::RealNumber()
             .Convert(Truncate)
             .Low(132)
             .With(ReceivedOf(ID_EDIT_MOTOROVERTEMP_RESTORE, 8, 8))
             .Shown(H::Value, H::Nothing)},
        {CONTROL(ID_EDIT_MOTOROVERTEMP_RESTORE), STATE(m_dMotorovertempRestore),
         Num(R::ProtectParas, "%.1f\u2103"),
         C::RealNumber()
             .Convert(Truncate)
             .High(132)
             .With(ReceivedOf(ID_EDIT_MOTOROVERTEMP_PROTECT, 0, 8))
             .Shown(H::Value, H::Nothing)},

        {NO_CONTROL, {}, Rule(R::LimitLabels, LimitLabels), {}},
        {CONTROL(ID_EDIT_LARGELOAD_RATIO), STATE(m_nLargeloadRatio), Num(R::LimitLabels),
         C::Int().Both(E::Cap0Coeff).Shown().Echo("%d")},
        {CONTROL(ID_EDIT_LARGELOAD_OVERTIME), STATE(m_nLargeloadOvertime), Num(R::LimitLabels),
         C::Int().Both(E::Cap100Coeff).Shown().Echo("%d")},
        {CONTROL(ID_EDIT_LOCKED_CURRRATE),
         STATE(m_nLockedCurrrate),
         Each(R::LimitLabels, "%d%%"),
         {}},
        {CONTROL(ID_EDIT_LOCKED_OVERTIME), STATE(m_nLockedOvertime), Num(R::LimitLabels),
         C::Int().Low(7).With(ShownOf(ID_EDIT_SPTYP, 8, 8)).Older(E::SpeedSki).Shown().Echo("%d")},
        {CONTROL(ID_COMBO_PROV), {}, Rule(R::LimitLabels, ProductCodeItems), {}},
        {CONTROL(ID_EDIT_CPUTEMP_PROTECT),
         STATE(m_dCputempProtect),
         Each(R::LimitLabels, "%.1f\u2103"),
         {}},
        {CONTROL(ID_EDIT_CPUTEMP_RESTORE),
         STATE(m_dCputempRestore),
         Each(R::LimitLabels, "%.1f\u2103"),
         {}},

        // ---- Phase 4 ------------------------------------------------------
    };

    // The 18 limit coefficients.
    for (int k = kCoeffPointFirst; k <= kCoeffPointLast; ++k)
        rows.push_back({kLimitCoeffEditIds[k - 1], kLimitCoeffEditSymbols[k - 1],
                        STATE_AT(m_anNrpm, k), Num(R::CoeffTables),
                        CurvePoint(136, STATE_AT(m_anNrpm, NeighbourPoint(k)), E::RpmPoint, k)});

    // These rows stand between the curves because the table follows the refresh order.
    // ID_EDITFUNC6 is the high byte of word 201, and its low byte is ID_EDITEXITFOLLOWSPEED in the
    // first list. Partners are named by control id, so the two rows need not be neighbours.
    const std::vector<SettingRow> middle = {
        {CONTROL(ID_EDITFUNC6), STATE(m_nEditfunc6), Num(R::CoeffTables),
         BytePair(201, true, ID_EDITEXITFOLLOWSPEED).Shown()},
        {CONTROL(ID_EDITTHROTTLESURGEPROTECT), STATE(m_nEditthrottlesurgeprotect),
         Num(R::CoeffTables), C::Int().Whole(200).Shown()},
        {CONTROL(ID_EDITBLOCKTIME), STATE(m_nEditblocktime), Num(R::CoeffTables),
         C::Int().Whole(52).Shown()},
        {CONTROL(ID_EDITREISINACC), STATE(m_nEditreisinacc), Num(R::CoeffTables),
         C::Int().Whole(207).Shown()},
    };
    // Appending copies the rows and can move those already in the vector, so no pointer or
    // reference to a row may be kept until the table is complete.
    rows.insert(rows.end(), middle.begin(), middle.end());

    // Their negative-current twins.
    for (int k = kCoeffPointFirst; k <= kCoeffPointLast; ++k)
        rows.push_back(
            {kIsMinCoeffEditIds[k - 1], kIsMinCoeffEditSymbols[k - 1], STATE_AT(m_anIsmincoeff, k),
             Num(R::CoeffTables),
             CurvePoint(146, STATE_AT(m_anIsmincoeff, NeighbourPoint(k)), E::IsMinCoeffPoint, k)});

    // Many rows here pair a refresh scale with its inverse in the command, and both must change
    // together. ID_EDITCURVETIME1 shows twice the received number and sends half: 40 goes out as
    // 20 and returns as 40ms. ID_EDITBOOSTRELEASETIME uses 500 steps to a second, so 3 is sent as
    // 1500. ID_EDIT_WK3 accepts 600 to 900 on the newer dialect and sends a quarter, 150 to 225,
    // which fits its byte. ID_EDIT_VECTORSTARTRPM is display-only and scales by 360 over 256, so
    // 64 shows as 90.0.
    const std::vector<SettingRow> rest = {
        {CONTROL(ID_EDITCURVETIME1), STATE(m_nEditcurvetime1), Num(R::CoeffTables, "%dms", 2),
         C::Int().Scale(Half).Both(E::CurveSample).GetsOwn(CurveSampleCode).Shown(H::Sent)},
        {CONTROL(ID_EDIT_FRGEARRATIO), STATE(m_nFrgearratio), Num(R::CoeffTables),
         C::Int().Whole(30).Shown()},
        {CONTROL(ID_EDITFUNC1), STATE(m_nEditfunc1), Num(R::CoeffTables),
         C::Int().Both(E::BackThrottleZero).Shown().Echo("%d")},
        {CONTROL(ID_EDIT_STARTKI), STATE(m_nStartki), Num(R::CoeffTables), PiGain(1)},
        {CONTROL(ID_EDIT_MIDKI), STATE(m_nMidki), Num(R::CoeffTables), PiGain(2)},
        {CONTROL(ID_EDIT_MAXKI), STATE(m_nMaxki), Num(R::CoeffTables), PiGain(3)},
        {CONTROL(ID_EDIT_STARTKP), STATE(m_nStartkp), Num(R::CoeffTables), PiGain(4)},
        {CONTROL(ID_EDIT_MIDKP), STATE(m_nMidkp), Num(R::CoeffTables), PiGain(5).Echo("%d")},
        {CONTROL(ID_EDIT_MAXKP), STATE(m_nMaxkp), Num(R::CoeffTables), PiGain(6)},
        {CONTROL(ID_COMBO_SLOWDOWN1), STATE(m_nSlowdown1), ItemOf(R::CoeffTables),
         C::Pick().Bits(11, 8, 3).With(Held11()).Shown()},
        {CONTROL(ID_EDITEXCHANGEPHASELINE), STATE(m_nEditexchangephaseline), Num(R::CoeffTables),
         C::DisabledCommand()},
        {CONTROL(ID_EDIT_SPNUM), STATE(m_nSpnum), Num(R::CoeffTables, "%d%%"),
         C::NoEffectCommand()},
        {CONTROL(ID_EDIT_SPTYP), STATE(m_nSptyp), Num(R::CoeffTables),
         C::Int()
             .High(7)
             .With(ShownOf(ID_EDIT_LOCKED_OVERTIME, 0, 8))
             .Older(E::SpeedSkp, 1)
             .Shown()},
        {CONTROL(ID_SPIN_FAIF), STATE(m_nFaif), Num(R::CoeffTables),
         C::Int().StoredFirst().Whole(9).Shown()},
        {CONTROL(ID_SPIN_LD), STATE(m_nLd), Num(R::CoeffTables),
         C::Int().StoredFirst().NewerRange(10, 20000).Whole(18).Older(E::Ld).Shown()},
        {CONTROL(ID_EDIT_WK3), STATE(m_nWk3), Num(R::CoeffTables),
         C::Int()
             .StoredFirst()
             .NewerRange(600, 900)
             .Scale(Quarter)
             .High(18)
             .With(ReceivedOf(ID_SPIN_LD, 0, 8, 2))
             .Shown()},
        {CONTROL(ID_EDIT_WK5), STATE(m_nWk5), Num(R::CoeffTables),
         C::Int()
             .StoredFirst()
             .Range(600, 900)
             .Scale(Quarter)
             .High(27)
             .With(ReceivedOf(ID_SPIN_LQ, 0, 8, 2))
             .Shown(H::Value, H::Nothing)},
        {CONTROL(ID_SPIN_LQ), STATE(m_nLq), Num(R::CoeffTables),
         C::Int().StoredFirst().NewerRange(10, 2000).Whole(27).Older(E::Lq).Shown()},
        {CONTROL(ID_EDIT_MORSE), STATE(m_nMorse), CustomOf(R::CoeffTables, MorseText),
         C::Parsed(MorsePattern, "a pattern of ones and zeros")
             .High(6)
             .With(StateAt(STATE(m_nPara6Low), 0, 8))
             .Older(E::Morse)
             .Shown()},
        {CONTROL(ID_EDIT_STOPBACKCURR), STATE(m_nStopbackcurr), Num(R::CoeffTables, "%dA"),
         C::Int().Both(E::StopBackCurr).Shown().Echo("%dA")},
        {CONTROL(ID_EDIT_MAXBACKCURR), STATE(m_nMaxbackcurr), Num(R::CoeffTables, "%dA"),
         C::Int().Both(E::MaxBackCurr).Shown().Echo("%dA")},
        {CONTROL(ID_EDIT_MAXWEAKANGLE), STATE(m_dMaxweakangle), Num(R::CoeffTables, "%.0f"),
         C::RealNumber().Both(E::AccStep).Shown().Echo("%.0f")},
        {CONTROL(ID_EDITSPEEDNUMLH), STATE(m_nEditspeednumlh), Num(R::CoeffTables),
         C::Int().Whole(53).Shown().Echo("%d")},

        {CONTROL(ID_COMBO_BMQHALL), STATE(m_nBmqhall), ItemOf(R::WheelParas),
         C::Pick().Low(209).With(ReceivedOf(ID_EDITYJALARM, 8, 8, 2)).Shown()},
        {CONTROL(ID_EDITVOLTHROTTLE2), STATE(m_nEditvolthrottle2), Num(R::WheelParas),
         BytePair(210, false, ID_EDITVOLTHROTTLE3).Shown()},
        {CONTROL(ID_EDITVOLTHROTTLE3), STATE(m_nEditvolthrottle3), Num(R::WheelParas),
         BytePair(210, true, ID_EDITVOLTHROTTLE2).Shown()},
        {CONTROL(ID_EDITVOLTHROTTLE4), STATE(m_nEditvolthrottle4), Each(R::WheelParas, "%dkm/h"),
         C::NoEffectCommand()},
        {CONTROL(ID_EDITPARKTIME), STATE(m_nEditparktime), Num(R::WheelParas, "%0.1fs", 1, 500),
         C::RealNumber().Scale(ParkDelaySteps).Unsigned().Whole(193).Shown(H::Sent)},
        {CONTROL(ID_EDITBOOSTRELEASETIME), STATE(m_nEditboostreleasetime),
         Num(R::WheelParas, "%ds", 1, 500),
         C::Int().Scale(Times500).Unsigned().Whole(192).Shown(H::Sent)},
        {CONTROL(ID_EDITBOOSTTIME), STATE(m_nEditboosttime), Num(R::WheelParas, "%ds", 1, 500),
         C::Int().Scale(BoostTimeSteps).Unsigned().Whole(191).Shown(H::Sent)},
        {CONTROL(ID_EDITMAXPARKDD), STATE(m_nEditmaxparkdd), Num(R::WheelParas),
         C::Int().Whole(198).Shown()},
        {CONTROL(ID_EDITPARKCOEFF), STATE(m_nEditparkcoeff), Num(R::WheelParas),
         C::Int()
             .Range(kNoLow, 15)
             .Bits(206, 8, 4)
             .With(ReceivedOf(ID_EDITMIDSPEEDCAPCOEFF, 0, 8))
             .With(ReceivedOf(ID_COMBOBATSEL, 12, 4))
             .Shown()},
        {CONTROL(ID_EDITVTHROTTLE0), STATE(m_nEditvthrottle0), Num(R::WheelParas),
         BytePair(211, true, ID_EDITVOLTHROTTLE4).Shown()},
        {CONTROL(ID_EDITVTHROTTLE1), STATE(m_nEditvthrottle1), Num(R::WheelParas, "%.3f", 1, 1000),
         C::RealNumber().Scale(Thousandths).Unsigned().Whole(212).Shown(H::WholeValue)},
        {CONTROL(ID_EDITVTHROTTLE2), STATE(m_nOdometer), Each(R::WheelParas, "%.1fKm", 1, 10),
         C::NoEffectCommand()},
        {CONTROL(ID_EDIT_MINWEAKRPM), STATE(m_nMinweakrpm), Num(R::WheelParas),
         C::Int().Both(E::DecStep).Shown().Echo("%d")},
        {CONTROL(ID_EDIT_VECTORSTARTRPM),
         STATE(m_nVectorstartrpm),
         Each(R::WheelParas, "%.1f", 360, 256),
         {}},
    };
    // This closes the refreshed part of the table. The rows appended after it have an empty
    // refresh spec, so their order has no effect on what the routines write.
    rows.insert(rows.end(), rest.begin(), rest.end());

    // Commands whose value another control shows, or no control at all on
    // this ribbon; nothing refreshes them.
    const std::vector<SettingRow> commandsOnly = {
        {CONTROL(ID_COMBO_CANBAUD),
         STATE(m_nReleasept),
         {},
         C::Pick().Scale(CanBaudCode).Bits(188, 8, 4).With(Held188()).Shown(H::Word)},
        {kCommandSocHighByte,
         "",
         STATE(m_nPara205Hi),
         {},
         C::Int().High(205).With(ReceivedOf(ID_EDITMIDSPEEDCAP, 0, 8))},
        // The factory fields and the motor-temperature calibration of the
        // program's other ribbons.
        {kCommandNoSymbol32994, "", {}, {}, C::NoEffectCommand()},
        {CONTROL(ID_EDITCURRDETECTTYPE), {}, {}, C::NoEffectCommand()},
        {CONTROL(ID_EDITFUNC7), {}, {}, C::DisabledCommand()},
        {CONTROL(ID_EDITFUNC8), {}, {}, C::DisabledCommand()},
        {CONTROL(ID_EDITFUNC9), {}, {}, C::DisabledCommand()},
        {CONTROL(ID_EDITPRODUCTLINECURR), {}, {}, C::DisabledCommand()},
        {CONTROL(ID_EDITPRODUCTPHASECURR), {}, {}, C::DisabledCommand()},
        {CONTROL(ID_EDITISMAX), {}, {}, C::DisabledCommand()},
        {CONTROL(ID_EDITPRODMAXVOL), {}, {}, C::DisabledCommand()},
        {CONTROL(ID_EDITACCDELTAPROTECT),
         {},
         {},
         C::Int().High(101).With(StateAt(STATE(m_nPara101Lo), 0, 8))},
        {CONTROL(ID_BUTTON_ADDTEMP), {}, {}, C::Button(TempCoeffUp)},
        {CONTROL(ID_BUTTON_DECTEMP), {}, {}, C::Button(TempCoeffDown)},
        {CONTROL(ID_SPIN_MOTORTEMP), {}, {}, TempCoeffTyped()},
    };
    // The kCommandSocHighByte row is needed even though it has no control: ID_EDITMIDSPEEDCAP
    // names that id to get the high byte of word 205, and this row ties the id to its state.
    // ID_COMBO_CANBAUD has no refresh of its own because the ID_EDIT_RELEASEPT row, which reads
    // the same word, runs CanBaudItem as its extra step.
    rows.insert(rows.end(), commandsOnly.begin(), commandsOnly.end());
    return rows;
}

}  // namespace

// The table is built once, on the first call, and later calls return a view of the same rows. The
// language guarantees that this happens once even if threads arrive together. The vector is const
// and has static storage, so the span and any pointers to rows stay valid until the program's
// statics are destroyed, and callers own nothing.
std::span<const SettingRow> SettingRows() {
    static const std::vector<SettingRow> rows = BuildRows();
    return rows;
}
