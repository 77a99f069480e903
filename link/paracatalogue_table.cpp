// The parameter word catalogue as data: one row per field of a word, in word order.
#include <algorithm>

#include "link/paracatalogue.h"

namespace {

// Builds one row; each call returns a changed copy, so rows read as one expression.
struct Row {
    // The row being built. It starts from ParaField's own defaults, so a table entry states just
    // what differs from them: without Of() the owner is View, without Scale() the target gets the
    // raw field, and without Prod() prodIndex stays -1, meaning no working value. Changing a
    // default in ParaField therefore changes the entries here that rely on it.
    ParaField f;

    // Names the member that receives the field. The default index -1 means the whole member; a
    // number picks one element, as in Lo(161).To("m_strProductNumber", 0) for the first character.
    // The name is kept as a string_view, which holds a pointer and a length and not the
    // characters, so it has to be a string literal or other text that lives as long as the table.
    // A row without To() keeps an empty target, like word 37, which has just a text.
    constexpr Row To(std::string_view target, int index = -1) const {
        // Copying first carries over what earlier calls in the chain have set. The calls can
        // therefore follow Bits() in any order, except that two calls writing the same field let
        // the later one win. The other builder methods below work the same way.
        Row r = *this;
        r.f.target = target;
        // Narrowed to the 16 bits of targetIndex. The indexes in the table run from -1 to 19, well
        // inside that range.
        r.f.targetIndex = static_cast<int16_t>(index);
        return r;
    }
    // Replaces the default owner View. Owner and name form the target together, so an entry whose
    // member sits in the main frame or in g_ParaCtrl needs this call or its name would be looked
    // up in the wrong object. Rows marked Nobody, such as the phase samples of words 238 and 239,
    // have no To() because nothing receives them as a member value.
    constexpr Row Of(ParaOwner owner) const {
        Row r = *this;
        r.f.owner = owner;
        return r;
    }
    // Marks the field as two's complement. ParaField::Extract then subtracts 2 to the power
    // bitCount when the field's top bit is set: for Hi(146) a byte of 0xFE reads 254 - 256 = -2,
    // and for a full word 0xFFFF reads 65535 - 65536 = -1. IsSignedParaBits reports the same flag.
    // Each row carries its own flag, so a second row on the same bits has to repeat the call, as
    // both rows of word 234 do.
    constexpr Row Signed() const {
        Row r = *this;
        r.f.isSigned = true;
        return r;
    }
    // Chooses how the field becomes the target's value; the text has a scale of its own, given in
    // Text(). For word 245, TurnToDeciDeg turns a low byte of 64 into 64 * 3600 / 256 = 900, which
    // is 90.0 degrees. With Special, ScaleParaField hands the field back unchanged, so the decoder
    // has to apply the rule in Means() itself: a current of 160 in word 230 stands for 10 A, yet
    // comes back as 160.
    constexpr Row Scale(ParaScale scale) const {
        Row r = *this;
        // This scale also reaches the working value when the row's rule is AsTarget: word 25
        // reading 200 gives 200 >> 2 = 50 for the target and 50 for working value 7.
        r.f.scale = scale;
        return r;
    }
    // Marks a row that takes the word or byte in one piece while its bits are also separate
    // fields. Such a row may overlap the Value rows of its word, which may not overlap each other:
    // word 11 has one Whole row over bits 0 to 15 and eight field rows inside it. Word 33 has no
    // field rows here, since the ribbon refresh splits it. IsSignedParaBits passes over Whole rows
    // when it looks for a sign.
    constexpr Row Whole() const {
        Row r = *this;
        // Whole(), Also() and Shared() write the same role member, so a row can have one of them;
        // a second call in the chain would replace the first.
        r.f.role = ParaRole::Whole;
        return r;
    }
    // Marks a row that decodes the bits of another row into one more target, with its own scale
    // and rule. Word 31 shows why this is useful: a reading of 420 gives m_dLowvolProtect 42.0
    // through Tenths, and the Also row gives m_dLowvolRestore 44.0 through TenthsPlus2. The
    // working values stay in 0.1 V, so index 26 gets 420 and index 27 gets 440. Both rows must
    // keep the same bit range, because the role promises exactly the same bits.
    constexpr Row Also() const {
        Row r = *this;
        r.f.role = ParaRole::Also;
        return r;
    }
    // Marks bits that have a second meaning next to another row, without covering the same range
    // as Also() does. Words 127 and 128 use it: a word 127 of 0x5A1E is the low word of a
    // checksum, while its bytes read as a battery temperature of 0x1E = 30 and a percentage of
    // 0x5A = 90. Nothing in the row tells which meaning applies to a received word; both are
    // decoded.
    constexpr Row Shared() const {
        Row r = *this;
        r.f.role = ParaRole::Shared;
        return r;
    }
    // Flags a row as the stored copy that a setting command merges its field into, which
    // IsHeldParaField reports. It is separate from the role, and neither implies the other: words
    // 184, 188 and 213 have Whole rows that are not held, while Bits(190, 8, 11), Lo(202) and
    // Hi(205) are held as plain Value rows and Lo(101) is held as an Also row. A new held word
    // therefore needs both calls, Whole() and Held().
    constexpr Row Held() const {
        Row r = *this;
        r.f.held = true;
        return r;
    }
    // Makes the row one part of a value that spans several fields; the parts are shifted and ORed
    // together. For the odometer, word 129 reading 1 and word 109 reading 34464 give (1 << 16) |
    // 34464 = 100000, or 10000.0 km. The parts need not be neighbours, and their order is not the
    // same throughout: the phase currents put the most significant byte first, so bytes 1, 2 and 3
    // in Lo(240), Hi(240) and Lo(241) give 0x010203.
    constexpr Row Piece(int shift) const {
        Row r = *this;
        // Set even for a shift of 0. Without the flag the lowest part would look like a complete
        // value, and storing it would overwrite the target instead of adding to it.
        r.f.isPiece = true;
        r.f.valueShift = static_cast<uint8_t>(shift);
        return r;
    }
    // Adds a text member written beside the value, or in place of it when the row has no To().
    // Format and scale belong together: word 31 prints Tenths with "%.1fV", so 420 shows as 42.0V.
    // ScaleParaField returns a double, so a value meant for a "%d" format has to be turned into an
    // int before it is printed. An empty format means the text is not a plain number, like the
    // gear name of word 226, and follows the rule in Means().
    constexpr Row Text(std::string_view member, std::string_view format = {},
                       ParaScale scale = ParaScale::Raw) const {
        Row r = *this;
        r.f.text = member;
        r.f.textFormat = format;
        // Kept apart from the target's scale because the two can differ. A low byte of 64 in word
        // 50 stores 64 in m_nLowcurr, while the text gets (int)(64 * 100 / 128 + 0.5) = 50.
        // Passing a scale to Scale() does not change the text, so a row needing both states it
        // twice, as word 23 does with Div10.
        r.f.textScale = scale;
        return r;
    }
    // Sends the field to a working value of g_ParaCtrl as well. AsTarget stores the scaled value
    // cut to an int, which suits whole numbers: a Gear field of 7 becomes 4 in both places. Where
    // the target has decimals the row asks for Field instead, so word 131 reading 588 gives the
    // target 58.8 but working value 25 the full 588; AsTarget would leave 58. No two rows here
    // name the same index, so the result does not depend on the order of decoding.
    constexpr Row Prod(int index, ParaProdRule rule = ParaProdRule::AsTarget) const {
        Row r = *this;
        // prodIndex is a signed byte in which -1 means none, so an index can be at most 127; the
        // highest one used in the table is 67.
        r.f.prodIndex = static_cast<int8_t>(index);
        r.f.prodRule = rule;
        return r;
    }
    // Records the ribbon caption of the control that shows the field. It is not a unique key: both
    // halves of the work time carry "WorkTime", and words 105 to 107 share one label. Rows without
    // such a control leave it empty, so a search by label has to expect several matches or none.
    constexpr Row Label(std::string_view label) const {
        Row r = *this;
        r.f.label = label;
        return r;
    }
    // Holds the units and whatever the other columns cannot express. For a Special row this text
    // is the specification a decoder has to follow, so it must change together with that decoder.
    // The model variant of word 101 is one example: with family 3 and n = 2 taken from word 190
    // the result is 3 + 10 * 2 = 23, while n = 0 gives 13. The lookups at the end of the file do
    // not read this text.
    constexpr Row Means(std::string_view meaning) const {
        Row r = *this;
        r.f.meaning = meaning;
        return r;
    }
    // Lets a finished chain stand directly as an element of the ParaField array. The conversion
    // has to stay implicit, because array elements are copy-initialised and an explicit operator
    // would not be considered there. Code that reads the table thus sees plain ParaField rows and
    // does not need to know Row.
    constexpr operator ParaField() const { return f; }
};

// Starts a row for bits first to last of a word, both included and counted from 0 at the least
// significant bit. The caller must keep 0 <= first <= last <= 15, since the numbers are stored as
// given. Bits(26, 13, 15) gets bitCount 3, and ParaField::Mask then yields (8 - 1) << 13 = 0xE000;
// a word 26 of 0x6000 extracts as 3.
constexpr Row Bits(int word, int first, int last) {
    // Needs no initialiser: the default member values of ParaField fill the whole row, which is
    // also what allows it to be built in a constant expression.
    Row r;
    r.f.word = static_cast<uint16_t>(word);
    r.f.firstBit = static_cast<uint8_t>(first);
    // The + 1 is there because last belongs to the field. Bits 8 to 15 make 15 - 8 + 1 = 8 bits;
    // without it each field would lose its top bit, and a one-bit field would have an empty mask.
    r.f.bitCount = static_cast<uint8_t>(last - first + 1);
    return r;
}
// A flag of one bit, so Extract gives 0 or 1: Bit(11, 15) has the mask 0x8000. Such a row should
// not be marked Signed(), because a set bit would then read 1 - 2 = -1.
constexpr Row Bit(int word, int bit) {
    return Bits(word, bit, bit);
}
// All 16 bits. Mask() shifts a 32-bit unsigned 1 by 16 here and gets 65536 - 1 = 0xFFFF, so the
// full width needs no case of its own.
constexpr Row Word(int word) {
    return Bits(word, 0, 15);
}
// The less significant byte, whatever order the bytes travel in: a word of 0x1234 gives 0x34 = 52.
// Merging into such a row leaves bits 8 to 15 of the base word as they were.
constexpr Row Lo(int word) {
    return Bits(word, 0, 7);
}
// The more significant byte, already shifted down by Extract: a word of 0x1234 gives 0x12 = 18,
// not 0x1200. Where the target wants the byte in its upper place the row says so, as word 254 does
// with Times256.
constexpr Row Hi(int word) {
    return Bits(word, 8, 15);
}

using enum ParaScale;
using enum ParaOwner;
using enum ParaProdRule;

// Degree sign of the GBK code page, for the controller temperature text.
#define KESTRO_GBK_CELSIUS "\xA1\xE6"

// The rows must stay sorted by word address, because FindParaWordFields does a binary search and
// rows out of order could be missed without any error. Rows of one word may stand in any order as
// far as the search goes. Gaps are normal: words 54 to 92 and word 104 have no row, and word 136
// describes just its high byte. When adding a row, give it a role if its bits overlap those of
// another row, and repeat Signed() on each row that needs it. The whole table is built at compile
// time.
constexpr ParaField kCatalogue[] = {
    // Settings words 6..53.
    Lo(6)
        .Whole()
        .Held()
        .To("m_nPara6Low")
        .Means("whole low byte, partner byte of the commands on word 6"),
    Bits(6, 1, 2).To("m_nFdpulse").Label("AntiTheftPulse").Means("anti-theft pulse"),
    Bits(6, 4, 7).To("m_nN485prot").Label("485Protocol").Means("485 protocol"),
    Hi(6).To("m_nMorse").Label("Morse").Means("Morse code bits, decoded with block 0"),
    Lo(7).To("m_nLockedOvertime").Prod(30).Label("SpeedSKI"),
    Hi(7).To("m_nSptyp").Prod(67).Label("SpeedSKP"),
    Lo(8)
        .To("m_nThrottleLow")
        .Prod(9)
        .Label("LowThrottle")
        .Means("low throttle threshold, shown as volts"),
    Hi(8).To("m_nThrottleHigh").Prod(10).Label("HighThrottle").Means("high throttle threshold"),
    Word(9).To("m_nFaif").Label("Faif"),
    Word(10)
        .To("m_nEditcurvetime1")
        .Scale(PlusOne)
        .Label("CurveSample")
        .Means("curve sample setting"),
    Word(11).Whole().Held().To("m_nPara11").Means("whole word, held for the commands on word 11"),
    Bits(11, 0, 3).To("m_nChargeProtect").Prod(16).Label("Brake"),
    Bits(11, 4, 6)
        .To("m_nMotortempEn")
        .Prod(18)
        .Label("TempDetect")
        .Means("thermistor type code: 1 PTC, 2 NTC230K, 3 KTY84, 4 Sim, 5 KTY83122, 6 KTY83121, 7 "
               "NTC100K"),
    Bit(11, 7).To("m_nEditexchangephaseline").Label("ExchangePhase"),
    Bits(11, 8, 10).To("m_nSlowdown1").Label("SlowDown"),
    Bit(11, 11).To("m_nStopEnable").Prod(17).Label("PC13"),
    Bit(11, 12).To("m_nCurrfd").Label("CurrAntiTheft"),
    Bits(11, 13, 14).To("m_nPark").Prod(12).Label("Park"),
    Bit(11, 15).To("m_nRatation").Prod(1).Label("MotorDir").Means("motor direction"),
    Word(12)
        .To("m_nPhaseOffset")
        .Scale(Div10)
        .Prod(19)
        .Label("PhaseOffset")
        .Means("auto-learn phase offset in 0.1 degree"),
    Word(13).To("m_nLargeloadRatio").Prod(28).Label("Cap0Coeff"),
    Word(14).To("m_nLargeloadOvertime").Prod(29).Label("Cap100Coeff"),
    Lo(15).To("m_nStartki").Prod(62).Label("StartKI"),
    Hi(15).To("m_nMidki").Prod(63).Label("MidKI"),
    Lo(16).To("m_nMaxki").Prod(64).Label("MaxKI"),
    Hi(16).To("m_nStartkp").Label("StartKP"),
    Lo(17).To("m_nMidkp").Label("MidKP"),
    Hi(17).To("m_nMaxkp").Label("MaxKP"),
    Word(18).To("m_nLd").Label("Ld").Means(
        "d-axis inductance setting; the L2 value m_nWk3 is set to 0"),
    Word(19).To("m_nEditalarmdelay").Label("AlarmDelay"),
    Word(20).To("m_nPolePairs").Prod(0).Label("PolePairs").Means("pole pairs"),
    Word(21).To("m_nMaxrpm").Prod(3).Label("MaxSpeed").Means("maximum speed in rpm"),
    Word(22)
        .To("m_nMaxpower")
        .Text("m_strMaxpower", "%d")
        .Prod(5)
        .Label("RatedPower")
        .Means("rated power in W"),
    Word(23)
        .To("m_nVoltage")
        .Scale(Div10)
        .Text("m_strRatedVol", "%dV", Div10)
        .Prod(6)
        .Label("RatedVol")
        .Means("rated voltage in 0.1 V; the word is also used by the scope conversion"),
    Word(24).To("m_nRpm").Prod(2).Label("RatedSpeed").Means("rated speed in rpm"),
    Word(25)
        .To("m_dMaxlinecurr")
        .Scale(Shr2)
        .Text("m_strMaxlinecurr", "%.0fA", Shr2)
        .Prod(7)
        .Label("MaxLineCurr")
        .Means("maximum line current in 0.25 A"),
    Word(26).Whole().Held().To("m_nPara26").Means("whole word, held for the commands on word 26"),
    Bits(26, 0, 1).To("m_nGear2").Prod(11).Label("Follow"),
    Bits(26, 2, 3).To("m_nLowgear").Prod(14).Label("ThrottleRsp"),
    Bits(26, 4, 5).To("m_nLoop").Prod(15).Label("WeakCharc"),
    Bits(26, 6, 7).To("m_nOlcp").Label("ComShare"),
    Bits(26, 8, 12).To("m_nPulsenum").Prod(13).Label("SpeedPulse"),
    Bits(26, 13, 15).To("m_nGear1").Scale(GearSevenAsFour).Prod(58).Label("Gear"),
    Word(27).To("m_nLq").Label("Lq").Means(
        "q-axis inductance setting; the L4 value m_nWk5 is set to 0; m_dLq = 0.000373 and m_dLd = "
        "0.000256 (henry, fixed)"),
    Word(28).To("m_nEcocurr").Label("CAPCoeff"),
    Word(29).To("m_nInres").Label("BattInnerRes").Means("battery inner resistance"),
    Word(30).To("m_nFrgearratio").Label("FWRE_SpeedRatio"),
    Word(31)
        .To("m_dLowvolProtect")
        .Scale(Tenths)
        .Text("m_strLowvolProtect", "%.1fV", Tenths)
        .Prod(26, Field)
        .Label("LowVolProtect")
        .Means("low-voltage protection in 0.1 V"),
    Word(31)
        .Also()
        .To("m_dLowvolRestore")
        .Scale(TenthsPlus2)
        .Prod(27, FieldPlus20)
        .Label("LowVolRestore")
        .Means("low-voltage restore: the protection + 2.0 V"),
    Lo(32)
        .To("m_byCtrlCode")
        .Means("controller code character, the first character of the model text"),
    Lo(32).Also().Of(ParaCtrl).To("m_nCtrlCode"),
    Hi(32).To("m_byModelnum").Label("Type").Means("model number character"),
    Hi(32).Also().Of(ParaCtrl).To("m_nModelNum"),
    Word(33)
        .Whole()
        .Held()
        .To("m_nEditrelaytime")
        .Label("RelayDelay")
        .Means("the enable flags SideStand .. RevEN are bits of the same word, split by the ribbon "
               "refresh"),
    Lo(34).To("m_anProductDate", 0).Scale(Plus2000).Means("production year - 2000"),
    Hi(34).To("m_anProductDate", 1).Means("production month"),
    Lo(35).To("m_anProductDate", 2).Means("production day"),
    Hi(35).To("m_anProductTime", 0).Means("production hour"),
    Lo(36).To("m_anProductTime", 1).Means("production minute"),
    Hi(36).To("m_anProductTime", 2).Means("production second"),
    Word(37)
        .Text("m_strOvervolProtect", "%.1fV", Tenths)
        .Prod(24, Field)
        .Label("OverVolProtect")
        .Means("over-voltage protection in 0.1 V; only its text is stored"),
    Word(38).To("m_nEditcustomlinecurr").Label("CustomMaxLineCurr"),
    Word(39).To("m_nEditcustomphasecurr").Label("CustomMaxPhaseCurr"),
    Word(40).To("m_nLowspeed").Prod(51).Label("Speed (Low)").Means("low speed in rpm"),
    Word(41).To("m_nBackspeed").Prod(4).Label("BackSpeed").Means("reverse speed in rpm"),
    Word(42).To("m_nMidspeed").Prod(52).Label("Speed (Mid)").Means("middle speed in rpm"),
    Word(43).To("m_nMinweakrpm").Label("DecStep"),
    Word(44).To("m_nEditfunc1").Label("BackThrottleZero"),
    Word(45)
        .To("m_dMaxphasecurr")
        .Scale(Shr2)
        .Prod(8)
        .Label("MaxPhaseCurr")
        .Means("maximum phase current in 0.25 A"),
    Word(46).To("m_nSpeedAnalog").Prod(65).Label("Analog").Means("analog speed"),
    Word(47).Signed().To("m_dMaxweakangle").Prod(57).Label("AccStep"),
    Word(48).To("m_nStopbackcurr").Prod(49).Label("StopBackCurr"),
    Word(49).To("m_nMaxbackcurr").Prod(50).Label("MaxBackCurr"),
    Lo(50)
        .To("m_nLowcurr")
        .Text("m_strLowcurr", "%d", Percent128)
        .Prod(54)
        .Label("LineCurr (LowSpeed)")
        .Means("low-speed line current limit in 1/128"),
    Hi(50)
        .To("m_nMidcurr")
        .Text("m_strMidcurr", "%d", Percent128)
        .Prod(56)
        .Label("LineCurr (MidSpeed)")
        .Means("middle-speed line current limit in 1/128"),
    Lo(51)
        .To("m_nLowphase")
        .Text("m_strLowphase", "%d", Percent128)
        .Prod(53)
        .Label("PhaseCurr (LowSpeed)")
        .Means("low-speed phase current limit in 1/128"),
    Hi(51)
        .To("m_nMidphase")
        .Text("m_strMidphase", "%d", Percent128)
        .Prod(55)
        .Label("PhaseCurr (MidSpeed)")
        .Means("middle-speed phase current limit in 1/128"),
    Word(52).To("m_nEditblocktime").Label("BlockDelay"),
    Word(53).To("m_nEditspeednumlh").Label("PulseNum"),

    // Words 93..110.
    Lo(93).To("m_anBytes93", 0).Means("information byte, shown in the properties pane"),
    Hi(93).To("m_anBytes93", 1).Means("information byte, shown in the properties pane"),
    Lo(94).To("m_anBytes93", 2).Means("information byte, shown in the properties pane"),
    Hi(94).To("m_anBytes93", 3).Means("information byte, shown in the properties pane"),
    Lo(95).To("m_anBytes93", 4).Means("information byte, shown in the properties pane"),
    Hi(95).To("m_anBytes93", 5).Means("information byte, shown in the properties pane"),
    Lo(96).To("m_anBytes93", 6).Means("information byte, shown in the properties pane"),
    Hi(96).To("m_anBytes93", 7).Means("information byte, shown in the properties pane"),
    Lo(97).To("m_anBytes93", 8).Means("information byte, shown in the properties pane"),
    Hi(97).To("m_anBytes93", 9).Means("information byte, shown in the properties pane"),
    Lo(98).To("m_anBytes93", 10).Means("information byte, shown in the properties pane"),
    Hi(98).To("m_anBytes93", 11).Means("information byte, shown in the properties pane"),
    Word(99).To("m_nPara99").Means("properties-pane value"),
    Word(100)
        .To("m_nModelCurrent")
        .Means("model current, used by the model text and the properties pane"),
    Lo(101).Of(MainFrame).To("m_nCtrlFamily").Means("controller family code"),
    Lo(101)
        .Also()
        .Held()
        .To("m_nPara101Lo")
        .Means("controller family code, held byte of the ISG command"),
    Lo(101)
        .Also()
        .To("m_nModelNumber")
        .Scale(Special)
        .Means("model variant number: with n = bits 8..11 of word 190 as last received, n = 0 "
               "gives family + 10, n = 1..9 gives family + 10 * n, n above 9 gives 0"),
    Hi(101).To("m_nPara101Hi").Means("properties-pane value (ISG)"),
    Word(102).To("m_nTempcoeff3").Label("TempCoeff").Means("motor temperature coefficient"),
    Word(103).To("m_nPara103").Means("properties-pane value"),
    Word(103).Also().To("m_nPara103b").Means("the same value, stored twice"),
    Word(105)
        .Whole()
        .Held()
        .To("m_wComboboostpin2")
        .Label("BOOST .. VolSwitch")
        .Means("IO function pin selections, split by the ribbon refresh"),
    Word(106)
        .Whole()
        .Held()
        .To("m_wCombofwpin")
        .Label("BOOST .. VolSwitch")
        .Means("IO function pin selections, split by the ribbon refresh"),
    Word(107)
        .Whole()
        .Held()
        .To("m_wCombochgpin")
        .Label("BOOST .. VolSwitch")
        .Means("IO function pin selections, split by the ribbon refresh"),
    Word(108).To("m_nSpeedlimitrpm").Label("SpeedLimitRpm"),
    Word(109).To("m_nOdometer").Piece(0).Means("low 16 bits of the odometer in 0.1 km"),
    Lo(110).To("m_nModelCode").Means("model code, first model letter"),
    Lo(110)
        .Also()
        .To("m_byModelCodeChars", 0)
        .Scale(Special)
        .Means("first model letter from c = low byte: 0..9 '0' + c; 10..19 '0' + c - 10; 20..90 c; "
               "91..255 c - 32"),
    Hi(110)
        .To("m_byModelCodeChars", 1)
        .Scale(Special)
        .Means("second model letter from c = low byte and h = high byte: c 0..9 '_'; c 10..19 'R'; "
               "c 20..90 h if h is 48..126, else '_'; c 91..255 'R'"),

    // Words 124..159.
    Word(124)
        .Whole()
        .Held()
        .To("m_wAnalogmeter1")
        .Means("function word: MonitorWay, MOE, WeakResponse, BackThrottle, FastRev, 0SpeedSw and "
               "GapControl are its fields, split by the ribbon refresh"),
    Word(125)
        .Of(MainFrame)
        .To("m_dwCtrlImageCrc1")
        .Piece(0)
        .Means("firmware checksum of the first half, low word"),
    Word(125)
        .Also()
        .To("m_nEditlimitstartvol")
        .Piece(0)
        .Label("WorkTime")
        .Means("work time, the same 32 bits as the checksum"),
    Word(126)
        .Of(MainFrame)
        .To("m_dwCtrlImageCrc1")
        .Piece(16)
        .Means("firmware checksum of the first half, high word"),
    Word(126)
        .Also()
        .To("m_nEditlimitstartvol")
        .Piece(16)
        .Label("WorkTime")
        .Means("work time, high word"),
    Word(127)
        .Of(MainFrame)
        .To("m_dwCtrlImageCrc2")
        .Piece(0)
        .Means("firmware checksum of the second half, low word"),
    Lo(127).Shared().To("m_nBmsth2").Label("TempHigh").Means("battery high temperature"),
    Hi(127)
        .Shared()
        .To("m_nBmsthlmt2")
        .Label("TempHigh%")
        .Means("battery high temperature percentage"),
    Word(128)
        .Of(MainFrame)
        .To("m_dwCtrlImageCrc2")
        .Piece(16)
        .Means("firmware checksum of the second half, high word"),
    Lo(128).Shared().To("m_nBmstl").Label("TempLow").Means("battery low temperature"),
    Hi(128)
        .Shared()
        .To("m_nBmstllmt")
        .Label("TempLow%")
        .Means("battery low temperature percentage"),
    Word(129).To("m_nOdometer").Piece(16).Means("high 16 bits of the odometer in 0.1 km"),
    Word(130).To("m_fThrottleVoltage").Scale(Hundredths).Means("throttle voltage in 0.01 V"),
    Word(131)
        .To("m_dOvervolRestore")
        .Scale(Tenths)
        .Prod(25, Field)
        .Label("OverVolRestore")
        .Means("over-voltage restore in 0.1 V"),
    Lo(132)
        .To("m_dMotorovertempProtect")
        .Prod(20)
        .Label("TempProtect (Motor)")
        .Means("motor over-temperature protection in degrees"),
    Hi(132)
        .To("m_dMotorovertempRestore")
        .Prod(21)
        .Label("TempRestore (Motor)")
        .Means("motor temperature restore"),
    Lo(133)
        .To("m_dCputempProtect")
        .Prod(22)
        .Label("TempProtect (Controller)")
        .Means("controller over-temperature protection"),
    Hi(133)
        .To("m_dCputempRestore")
        .Prod(23)
        .Label("TempRestore (Controller)")
        .Means("controller temperature restore"),
    Bits(134, 0, 5).To("m_nCancomm").Prod(59).Label("CAN").Means("CAN selection"),
    Hi(134).To("m_byCtrlVersion").Means("controller version character"),
    Lo(135).To("m_byCtrlVersion2").Means("second version character"),
    Hi(135).To("m_nModelRevision").Means("model revision, the last number of the model text"),
    Hi(136)
        .To("m_nN500rpm", 1)
        .Prod(31)
        .Label("500rpm")
        .Means("motor limit coefficient, byte 1 of the run"),
    Lo(137)
        .To("m_nN1000rpm", 2)
        .Prod(32)
        .Label("1000rpm")
        .Means("motor limit coefficient, byte 2 of the run"),
    Hi(137)
        .To("m_nN1500rpm", 3)
        .Prod(33)
        .Label("1500rpm")
        .Means("motor limit coefficient, byte 3 of the run"),
    Lo(138)
        .To("m_nN2000rpm", 4)
        .Prod(34)
        .Label("2000rpm")
        .Means("motor limit coefficient, byte 4 of the run"),
    Hi(138)
        .To("m_nN2500rpm", 5)
        .Prod(35)
        .Label("2500rpm")
        .Means("motor limit coefficient, byte 5 of the run"),
    Lo(139)
        .To("m_nN3000rpm", 6)
        .Prod(36)
        .Label("3000rpm")
        .Means("motor limit coefficient, byte 6 of the run"),
    Hi(139)
        .To("m_nN3500rpm", 7)
        .Prod(37)
        .Label("3500rpm")
        .Means("motor limit coefficient, byte 7 of the run"),
    Lo(140)
        .To("m_nN4000rpm", 8)
        .Prod(38)
        .Label("4000rpm")
        .Means("motor limit coefficient, byte 8 of the run"),
    Hi(140)
        .To("m_nN4500rpm", 9)
        .Prod(39)
        .Label("4500rpm")
        .Means("motor limit coefficient, byte 9 of the run"),
    Lo(141)
        .To("m_nN5000rpm", 10)
        .Prod(40)
        .Label("5000rpm")
        .Means("motor limit coefficient, byte 10 of the run"),
    Hi(141)
        .To("m_nN5500rpm", 11)
        .Prod(41)
        .Label("5500rpm")
        .Means("motor limit coefficient, byte 11 of the run"),
    Lo(142)
        .To("m_nN6000rpm", 12)
        .Prod(42)
        .Label("6000rpm")
        .Means("motor limit coefficient, byte 12 of the run"),
    Hi(142)
        .To("m_nN6500rpm", 13)
        .Prod(43)
        .Label("6500rpm")
        .Means("motor limit coefficient, byte 13 of the run"),
    Lo(143)
        .To("m_nN7000rpm", 14)
        .Prod(44)
        .Label("7000rpm")
        .Means("motor limit coefficient, byte 14 of the run"),
    Hi(143)
        .To("m_nN7500rpm", 15)
        .Prod(45)
        .Label("7500rpm")
        .Means("motor limit coefficient, byte 15 of the run"),
    Lo(144)
        .To("m_nN8000rpm", 16)
        .Prod(46)
        .Label("8000rpm")
        .Means("motor limit coefficient, byte 16 of the run"),
    Hi(144)
        .To("m_nN8500rpm", 17)
        .Prod(47)
        .Label("8500rpm")
        .Means("motor limit coefficient, byte 17 of the run"),
    Lo(145)
        .To("m_nN9000rpm", 18)
        .Prod(48)
        .Label("9000rpm")
        .Means("motor limit coefficient, byte 18 of the run"),
    Hi(146)
        .Signed()
        .To("m_nIsmincoeff500", 1)
        .Means("negative current coefficient at 500 rpm, byte 1 of the run"),
    Lo(147)
        .Signed()
        .To("m_nIsmincoeff1000", 2)
        .Means("negative current coefficient at 1000 rpm, byte 2 of the run"),
    Hi(147)
        .Signed()
        .To("m_nIsmincoeff1500", 3)
        .Means("negative current coefficient at 1500 rpm, byte 3 of the run"),
    Lo(148)
        .Signed()
        .To("m_nIsmincoeff2000", 4)
        .Means("negative current coefficient at 2000 rpm, byte 4 of the run"),
    Hi(148)
        .Signed()
        .To("m_nIsmincoeff2500", 5)
        .Means("negative current coefficient at 2500 rpm, byte 5 of the run"),
    Lo(149)
        .Signed()
        .To("m_nIsmincoeff3000", 6)
        .Means("negative current coefficient at 3000 rpm, byte 6 of the run"),
    Hi(149)
        .Signed()
        .To("m_nIsmincoeff3500", 7)
        .Means("negative current coefficient at 3500 rpm, byte 7 of the run"),
    Lo(150)
        .Signed()
        .To("m_nIsmincoeff4000", 8)
        .Means("negative current coefficient at 4000 rpm, byte 8 of the run"),
    Hi(150)
        .Signed()
        .To("m_nIsmincoeff4500", 9)
        .Means("negative current coefficient at 4500 rpm, byte 9 of the run"),
    Lo(151)
        .Signed()
        .To("m_nIsmincoeff5000", 10)
        .Means("negative current coefficient at 5000 rpm, byte 10 of the run"),
    Hi(151)
        .Signed()
        .To("m_nIsmincoeff5500", 11)
        .Means("negative current coefficient at 5500 rpm, byte 11 of the run"),
    Lo(152)
        .Signed()
        .To("m_nIsmincoeff6000", 12)
        .Means("negative current coefficient at 6000 rpm, byte 12 of the run"),
    Hi(152)
        .Signed()
        .To("m_nIsmincoeff6500", 13)
        .Means("negative current coefficient at 6500 rpm, byte 13 of the run"),
    Lo(153)
        .Signed()
        .To("m_nIsmincoeff7000", 14)
        .Means("negative current coefficient at 7000 rpm, byte 14 of the run"),
    Hi(153)
        .Signed()
        .To("m_nIsmincoeff7500", 15)
        .Means("negative current coefficient at 7500 rpm, byte 15 of the run"),
    Lo(154)
        .Signed()
        .To("m_nIsmincoeff8000", 16)
        .Means("negative current coefficient at 8000 rpm, byte 16 of the run"),
    Hi(154)
        .Signed()
        .To("m_nIsmincoeff8500", 17)
        .Means("negative current coefficient at 8500 rpm, byte 17 of the run"),
    Lo(155)
        .Signed()
        .To("m_nIsmincoeff9000", 18)
        .Means("negative current coefficient at 9000 rpm, byte 18 of the run"),
    Word(156).Whole().Held().To("m_wPcen").Means(
        "AN / relay / no-load / LM / charge-enable word; ChargeEnable, RelayOut and NoLoad are its "
        "bits, split by the ribbon refresh"),
    Bits(156, 0, 4).To("m_nKi").Prod(60).Label("AN"),
    Bits(156, 8, 14).To("m_nKp").Prod(61).Label("LM"),
    Word(157).To("m_wEditprechargeen").Label("ErrorRecord").Means("error record"),
    Word(158).To("m_nEditstage1current").Label("TurtleLimitCoeff"),
    Lo(159).To("m_nEditselvoltageratio").Label("VoltageSelRatio"),

    // Words 161..219.
    Lo(161)
        .To("m_strProductNumber", 0)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 1 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(161)
        .To("m_strProductNumber", 1)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 2 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(162)
        .To("m_strProductNumber", 2)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 3 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(162)
        .To("m_strProductNumber", 3)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 4 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(163)
        .To("m_strProductNumber", 4)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 5 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(163)
        .To("m_strProductNumber", 5)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 6 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(164)
        .To("m_strProductNumber", 6)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 7 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(164)
        .To("m_strProductNumber", 7)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 8 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(165)
        .To("m_strProductNumber", 8)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 9 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(165)
        .To("m_strProductNumber", 9)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 10 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(166)
        .To("m_strProductNumber", 10)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 11 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(166)
        .To("m_strProductNumber", 11)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 12 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(167)
        .To("m_strProductNumber", 12)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 13 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(167)
        .To("m_strProductNumber", 13)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 14 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(168)
        .To("m_strProductNumber", 14)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 15 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(168)
        .To("m_strProductNumber", 15)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 16 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(169)
        .To("m_strProductNumber", 16)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 17 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(169)
        .To("m_strProductNumber", 17)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 18 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(170)
        .To("m_strProductNumber", 18)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 19 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Hi(170)
        .To("m_strProductNumber", 19)
        .Scale(ParaScale::PrintableChar)
        .Means("product number character 20 of 20; the number is then copied to "
               "m_strProductNumberShown"),
    Lo(180).To("m_nEditonelinesec0").Label("SEC0").Means("one-line communication section"),
    Hi(180).To("m_nEditonelinesec1").Label("SEC1").Means("one-line communication section"),
    Lo(181).To("m_nEditonelinesec2").Label("SEC2").Means("one-line communication section"),
    Hi(181).To("m_nEditonelinesec3").Label("SEC3").Means("one-line communication section"),
    Lo(182).To("m_nEditonelinesec4").Label("SEC4").Means("one-line communication section"),
    Hi(182).To("m_nEditonelinesec5").Label("SEC5").Means("one-line communication section"),
    Lo(183).To("m_nEditonelinesec6").Label("SEC6").Means("one-line communication section"),
    Hi(183).To("m_nEditonelinesec7").Label("SEC7").Means("one-line communication section"),
    Word(184)
        .Whole()
        .To("m_nEditonelinepcnt")
        .Means("one-line positions; P_Pos, SidePos, HBarPos and AntiPos are its fields"),
    Word(185).To("m_nLockedCurrrate").Label("SpecialCode").Means("special code, shown \"%d%%\""),
    Word(185).Also().To("m_nCode").Means("controller code of the status line, \"Code%d\""),
    Word(186).To("m_nEditonelinepulse").Label("PULSE").Means("one-line pulse"),
    Word(187)
        .To("m_nEditonelinecurrcoeff")
        .Label("CurrCoeff")
        .Means("one-line current coefficient"),
    Word(188)
        .Whole()
        .To("m_nReleasept")
        .Means("BackPRelease, SeatDelay and CANBaud are its fields, split by the ribbon refresh"),
    Bits(188, 8, 11).To("m_nCanbaud").Means("CAN baud code"),
    Bits(188, 12, 13)
        .To("m_nAccessState")
        .Means("controller access state: 0 \"Save Forbidden\", 1 \"Password Protected\", 2 \"Save "
               "permitted\", 3 \"No Access\""),
    Lo(189).To("m_nEditstage1soc").Label("Option2"),
    Hi(189).To("m_nEditstage2soc").Label("WeakCurrCoeff"),
    Lo(190).To("m_nCombocurrlmtway").Label("LowVolWay"),
    Bits(190, 8, 11)
        .Held()
        .To("m_nPara190High")
        .Means("partner nibble of ECOAccRatio, held for the ECOAccRatio and LowVolWay commands"),
    Bits(190, 8, 11).Also().To("m_nPara190HiLow").Means("the same nibble, a properties-pane value"),
    Bits(190, 12, 15).To("m_nAcc").Scale(MinusOne).Label("ECOAccRatio"),
    Word(191).To("m_nEditboosttime").Label("BOOSTTime"),
    Word(192).To("m_nEditboostreleasetime").Label("BOOSTStep"),
    Word(193).To("m_nEditparktime").Label("ParkDelay"),
    Word(194).To("m_nEditreversetotal").Label("INVTime"),
    Word(195).To("m_nEdittorquecoeff").Label("TorqueCoeff"),
    Word(196).Signed().To("m_nEditlearnvql").Label("LearnVQL"),
    Word(197).Signed().To("m_nEditlearnvqh").Label("LearnVQH"),
    Word(198).Signed().To("m_nEditmaxparkdd").Label("SlowDRpm"),
    Word(199).Signed().To("m_nEditisinopenstart").Label("SlowStartIS"),
    Word(200).Signed().To("m_nEditthrottlesurgeprotect").Label("HBarInsertAlm"),
    Lo(201).To("m_nEditexitfollowspeed").Label("FollowSpeed"),
    Hi(201).To("m_nEditfunc6").Label("BackCurrRatio"),
    Lo(202).Held().To("m_nPara202Low").Means("partner byte of the speed-limit and repair pins"),
    Bits(202, 8, 11).To("m_nSpeedlmt").Label("SpeedLimit"),
    Bits(202, 12, 15).To("m_nRepair").Label("Repair"),
    Lo(203).To("m_nEditnocancnt").Label("CANDelay"),
    Hi(203)
        .Whole()
        .Held()
        .To("m_byCombothrottlealarm")
        .Means(
            "HBarLossAlm, LongRE, Temp70 and HighLow are its fields, split by the ribbon refresh"),
    Lo(204).To("m_nEditlearnthrottle").Label("LearnThrottle"),
    Hi(204).To("m_nEditlowspeedcap").Label("LmitMaxSOC"),
    Lo(205).To("m_nEditmidspeedcap").Label("LimitStartSOC"),
    Hi(205).Held().To("m_nPara205Hi").Means("partner byte of LimitStartSOC"),
    Lo(206).To("m_nEditmidspeedcapcoeff").Label("LimitMaxCoeff"),
    Bits(206, 8, 11).To("m_nEditparkcoeff").Label("SlowDCoeff"),
    Bits(206, 12, 15).To("m_nCombobatsel").Label("BattSource"),
    Word(207).Signed().To("m_nEditreisinacc").Label("REAccCoeff"),
    Word(208).To("m_nEditonelinehead").Label("DATA0").Means("one-line head"),
    Lo(209).To("m_nBmqhall").Label("AngelDetect"),
    Hi(209)
        .To("m_nEdityjalarm")
        .Scale(Times4)
        .Label("AVGConsumption")
        .Means("average consumption, shown \"%dWh/Km\""),
    Lo(210).To("m_nEditvolthrottle2").Label("WheelRatio"),
    Hi(210).To("m_nEditvolthrottle3").Label("WheelRadius"),
    Lo(211).To("m_nEditvolthrottle4").Label("AVGSpeed"),
    Hi(211).To("m_nEditvthrottle0").Label("WheelWidth"),
    Word(212).To("m_nEditvthrottle1").Label("SpeedRatio"),
    Word(213)
        .Whole()
        .To("m_nOlcidle")
        .Means("one-line communication word; Period, Step, ByteOption and ESQH are its fields"),
    Word(215).To("m_anStatus", 3).Means("controller status word 3, bits named by the status table"),
    Word(216).To("m_anStatus", 4).Means("controller status word 4, bits named by the status table"),
    Word(217).To("m_anStatus", 5).Means("controller status word 5, bits named by the status table"),
    Word(218).To("m_anStatus", 6).Means("controller status word 6, bits named by the status table"),
    Word(219)
        .Signed()
        .To("m_nControllerTemp")
        .Text("m_strFocTemp", "%d" KESTRO_GBK_CELSIUS)
        .Means("controller temperature in degrees"),

    // Live words 220..254, converted by the live-value decoder.
    Word(220).To("m_anWords220", 0).Means("value shown in the properties pane"),
    Word(221).To("m_anWords220", 1).Means("value shown in the properties pane"),
    Word(222).To("m_anWords220", 2).Means("value shown in the properties pane"),
    Word(223).To("m_anWords220", 3).Means("value shown in the properties pane"),
    Word(224).To("m_anWords220", 4).Means("value shown in the properties pane"),
    Word(225).To("m_anWords220", 5).Means("value shown in the properties pane"),
    Bits(226, 0, 1)
        .To("m_nGear")
        .Text("m_strGear")
        .Scale(Special)
        .Means("gear: 0 neutral, 1 forward, 2 reverse, 3 low speed"),
    Bits(226, 2, 3).To("m_nSpeedLevel").Means("speed level"),
    Bit(226, 4)
        .To("m_nRunDir")
        .Text("m_strRotation")
        .Scale(Special)
        .Means("direction of rotation when bit 5 is set"),
    Bit(226, 5).To("m_nRunDir").Scale(Special).Means("motor turning; m_nRunDir is 0 when clear"),
    Bit(226, 6)
        .Text("m_strWorkStat")
        .Scale(Special)
        .Means("field weakening active: \"WEAK\", else \"MTPA\""),
    Bits(226, 8, 10).Text("m_strHall").Means("Hall code"),
    Bits(226, 11, 12)
        .Of(Nobody)
        .Scale(Special)
        .Means("operation password entered; the rule depends on the family code"),
    Bit(226, 13).To("m_bModelB").Means("model B-variant flag of the model text"),
    Bit(226, 15).To("m_anStatus", 0).Scale(Special).Means("status flag 128 of status word 0"),
    Bits(227, 0, 14).To("m_bFault").Text("m_strStatus").Scale(Special).Means("alarm bits 1..15"),
    Bit(227, 15).To("m_nParkState").Means("parked"),
    Lo(228).Text("m_strModRatio").Scale(Special).Means("modulation ratio in 1/128"),
    Hi(228).Text("m_strMtpaAngle").Scale(Special).Means("advance angle in 0.4 degree"),
    Word(229).To("m_nSpeed").Means("motor speed in rpm"),
    Word(229).Also().Of(MainFrame).To("m_nLiveSpeed"),
    Word(230).Signed().Text("m_strIdOut").Scale(Special).Means("output current id in 1/16 A"),
    Word(231).Signed().Text("m_strIqOut").Scale(Special).Means("output current iq in 1/16 A"),
    Word(232).To("m_fVoltage").Text("m_strVoltage").Scale(Special).Means("line voltage in 0.1 V"),
    Word(233)
        .To("m_fLinevol")
        .Means("battery voltage reading in 0.1 V, shown divided by 10 in the Voltage edit of the "
               "Fix panel"),
    Word(234)
        .Signed()
        .To("m_fLineCurrent")
        .Text("m_strCurrent")
        .Scale(Special)
        .Means("line current in 0.25 A"),
    Word(234).Also().Signed().To("m_fPower").Scale(Special).Means("power from the line current"),
    Word(235).Signed().Text("m_strIdIn").Scale(Special).Means("input current id in 1/16 A"),
    Word(236).Signed().Text("m_strIqIn").Scale(Special).Means("input current iq in 1/16 A"),
    Word(237).Signed().To("m_nThrottle").Means("throttle 0..256"),
    Word(238).Signed().Of(Nobody).Means("phase sample 1, recorder only"),
    Word(239).Signed().Of(Nobody).Means("phase sample 2, recorder only"),
    Lo(240)
        .To("m_dPhaseACurrentNeedle")
        .Piece(16)
        .Scale(Special)
        .Text("m_strPhaseA")
        .Means("squared phase A current, most significant byte of 24 bits"),
    Hi(240)
        .To("m_dPhaseACurrentNeedle")
        .Piece(8)
        .Scale(Special)
        .Text("m_strPhaseA")
        .Means("squared phase A current, middle byte"),
    Lo(241)
        .To("m_dPhaseACurrentNeedle")
        .Piece(0)
        .Scale(Special)
        .Text("m_strPhaseA")
        .Means("squared phase A current, least significant byte"),
    Hi(241)
        .To("m_dPhaseCCurrentNeedle")
        .Piece(16)
        .Scale(Special)
        .Text("m_strPhaseC")
        .Means("squared phase C current, most significant byte of 24 bits"),
    Lo(242)
        .To("m_dPhaseCCurrentNeedle")
        .Piece(8)
        .Scale(Special)
        .Text("m_strPhaseC")
        .Means("squared phase C current, middle byte"),
    Hi(242)
        .To("m_dPhaseCCurrentNeedle")
        .Piece(0)
        .Scale(Special)
        .Text("m_strPhaseC")
        .Means("squared phase C current, least significant byte"),
    Word(243)
        .Signed()
        .To("m_dIsCommand")
        .Scale(Special)
        .Means("commanded stator current in 1/16 A"),
    Word(244).Signed().To("m_nMotorTemp").Means("motor temperature in degrees"),
    Lo(245)
        .To("m_nPos")
        .Scale(TurnToDeciDeg)
        .Means("rotor position in 1/256 turn, held in 0.1 degree"),
    Hi(245).To("m_nSpnum").Label("CurrentSOC").Means("battery state of charge"),
    Lo(246).To("m_nVectorstartrpm").Label("MotorPos").Means("motor position"),
    Hi(246).To("m_nPara246Hi").Means("properties-pane value"),
    Lo(247).To("m_nPara247Lo").Means("properties-pane value"),
    Hi(247).To("m_nPara247Hi").Means("properties-pane value"),
    Word(248).Text("m_strRunTime", "%.2fus").Scale(Special).Means("timing in 1/8 us"),
    Word(249).Text("m_strOneTime", "%.2fus").Scale(Special).Means("timing in 1/8 us"),
    Word(250).Signed().To("m_nZeroPhaseA").Means("zero point of the phase A current"),
    Word(251).Signed().To("m_nZeroPhaseC").Means("zero point of the phase C current"),
    Word(252).To("m_anStatus", 2).Means("controller status word 2"),
    Hi(254).To("m_anStatus", 1).Scale(Times256).Means("controller status word 1 = high byte * 256"),
};

#undef KESTRO_GBK_CELSIUS

}  // namespace

// Hands out a view of the table without copying it. The array has static storage and is
// constant-initialised, so the span stays valid for the whole run and can be used even by
// constructors of other global objects before main starts. The rows are const, so callers cannot
// alter the shared table.
std::span<const ParaField> ParaWordCatalogue() {
    return kCatalogue;
}

// Gives the neighbouring rows that describe one word, as a view into the table and not a copy.
// Word 31 yields two rows, the protection and the restore derived from it, and word 11 yields
// nine, its Whole row among them. A caller that wants separate fields therefore has to look at the
// role, or it will handle the same bits twice. An address without rows, such as 104, gives an
// empty span, so a loop over the result needs no check beforehand.
std::span<const ParaField> FindParaWordFields(int word) {
    // The empty braces choose the default less-than order, and the projection makes the search
    // compare each row's word address instead of the complete ParaField. Both sides are compared
    // as int, so an address of -1 or 70000 keeps its value and matches nothing, rather than being
    // wrapped into a 16-bit address that might exist. The search relies on the ascending order of
    // the table.
    const auto rows = std::ranges::equal_range(
        kCatalogue, word, {}, [](const ParaField& f) { return static_cast<int>(f.word); });
    // Both ends point into the static table, so the span remains valid after the local range is
    // gone. When nothing matched the two ends are equal and the span has size 0.
    return {rows.begin(), rows.end()};
}

// Answers from the held flag and not from the role, because the two do not coincide in the table.
// A held row supplies the base for ParaField::Merge: if word 26 is held as 0x6401 and its bits 0
// and 1 are to become 2, Merge clears them and gives 0x6402, so the gear, pulse and other fields
// go back to the controller unchanged. Merging into anything but the last held value would reset
// those neighbours.
bool IsHeldParaField(const ParaField& field) {
    return field.held;
}

// Works on any bit range, not just on one that matches a row, so a caller holding a bare word
// address and bit position can still learn how to read it. For word 146, bits 8 to 15 are signed,
// and so is the range 0 to 15, because touching one signed field is enough; bits 0 to 7 are not.
// Since a partial overlap counts, the answer is most exact when the range covers one field.
bool IsSignedParaBits(int word, int first, int count) {
    // The rows come through the sorted lookup, so a word that no row names makes the loop run zero
    // times and ends in the unsigned answer.
    for (const ParaField& f : FindParaWordFields(word)) {
        // The asked range ends before first + count, while LastBit() is the last bit inside the
        // field, hence < on one side and <= on the other. For word 146 the field covers bits 8 to
        // 15. Asking for bits 0 to 7 tests 8 < 8, which is false, so ranges that merely touch do
        // not overlap. Asking for bits 4 to 11 tests 8 < 12 and 4 <= 15, and both hold.
        const bool overlaps = f.firstBit < first + count && first <= f.LastBit();
        // A Whole row covers several fields at once, so its sign would say nothing about the one
        // being asked for, and counting it would make each field under it look signed. Also and
        // Shared rows do count, not just Value rows. The first signed match settles the answer, so
        // the order of rows within a word makes no difference.
        if (overlaps && f.role != ParaRole::Whole && f.isSigned)
            return true;
    }
    // Reached in three cases: the word has no rows, its rows lie outside the asked bits, or the
    // rows that overlap are unsigned or Whole. The caller cannot tell these apart, so a result of
    // false is no proof that the field exists.
    return false;
}
