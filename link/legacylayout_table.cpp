// The older dialect's frame layouts: one row per value a frame type carries.
#include "link/legacylayout.h"

namespace {

// Builds one row; each call returns a changed copy, so rows read as one expression.
struct Row {
    LegacyField f;

    constexpr Row With(auto change) const {
        Row r = *this;
        change(r.f);
        return r;
    }
    constexpr Row To(std::string_view target, int index = -1) const {
        return With([&](LegacyField& x) {
            x.target = target;
            x.targetIndex = static_cast<int16_t>(index);
        });
    }
    constexpr Row Bits(int first, int last) const {
        return With([&](LegacyField& x) {
            x.firstBit = static_cast<uint8_t>(first);
            x.bitCount = static_cast<uint8_t>(last - first + 1);
        });
    }
    constexpr Row Signed() const {
        return With([](LegacyField& x) { x.isSigned = true; });
    }
    constexpr Row Run(int count) const {
        return With([&](LegacyField& x) { x.count = static_cast<uint8_t>(count); });
    }
    constexpr Row Times(int k) const {
        return With([&](LegacyField& x) { x.times = k; });
    }
    // Integer division, truncating toward zero: "/ 10".
    constexpr Row Over(int k) const {
        return With([&](LegacyField& x) { x.divisor = k, x.exact = false; });
    }
    // Floating division: "/ 10.0".
    constexpr Row Over(double k) const {
        return With([&](LegacyField& x) { x.divisor = static_cast<int32_t>(k), x.exact = true; });
    }
    constexpr Row Mod(int k) const {
        return With([&](LegacyField& x) { x.modulo = k; });
    }
    constexpr Row Plus(double k) const {
        return With([&](LegacyField& x) { x.plus = k; });
    }
    // A 1/128 ratio as a percentage, rounded: (int)(b x 100 / 128.0 + 0.5).
    constexpr Row Percent() const { return Times(100).Over(128.0).Plus(0.5); }
    constexpr Row Text(std::string_view member, std::string_view format) const {
        return With([&](LegacyField& x) { x.text = member, x.textFormat = format; });
    }
    constexpr Row Prod(int index, ParaProdRule rule = ParaProdRule::AsTarget) const {
        return With([&](LegacyField& x) {
            x.prodIndex = static_cast<int8_t>(index);
            x.prodRule = rule;
        });
    }
    constexpr operator LegacyField() const { return f; }
};

// bHigh x 256 + bLow; high 0 for a single byte bLow.
constexpr Row Pair(int type, int high, int low) {
    return Row{}.With([&](LegacyField& x) {
        x.type = static_cast<uint8_t>(type);
        x.high = static_cast<uint8_t>(high);
        x.low = static_cast<uint8_t>(low);
    });
}
// bN.
constexpr Row Byte(int type, int n) {
    return Pair(type, 0, n);
}
// bNbN+1, high byte first.
constexpr Row Word(int type, int n) {
    return Pair(type, n, n + 1);
}
// A value the type always sets, whatever its bytes.
constexpr Row Fixed(int type, double value) {
    return Byte(type, 0).Plus(value);
}

using enum ParaProdRule;

constexpr LegacyField kLayout[] = {
    // 0: live status (its rule decodes the rest).
    Byte(0, 5).Bits(0, 1).To("m_nGear2").Prod(11),

    // 3: zero points (unsigned here, signed in the newer dialect), speed type, controller code.
    Word(3, 2).To("m_nZeroPhaseA"),
    Word(3, 4).To("m_nZeroPhaseC"),
    Byte(3, 12).To("m_nSptyp").Prod(67),
    Byte(3, 13).To("m_nCode"),

    // 4: gears, rotor position, temperatures and line voltage.
    Byte(4, 2).Bits(0, 1).To("m_nLowgear").Prod(14),
    Byte(4, 2).Bits(2, 3).To("m_nLoop").Prod(15),
    // b5 is the high byte, b3 the low byte of a 16-bit angle; 0.1 degree.
    Pair(4, 5, 3).Times(3600).Over(4096).Mod(3600).To("m_nPos"),
    Fixed(4, 0).To("m_fBrakeVoltage"),
    Word(4, 10).To("m_nTempcoeff3"),
    Word(4, 12).Signed().To("m_fLinevol"),

    // 6, 7: limit coefficients, 500 rpm apart from 500 rpm (entry 1).
    Byte(6, 2).Run(12).To("m_anNrpm", 1).Prod(31),
    Byte(7, 2).Run(6).To("m_anNrpm", 13).Prod(43),
    Byte(7, 9).To("m_nCancomm").Prod(59),
    Word(7, 10).To("m_nSpeedAnalog").Prod(65),
    Word(7, 10).To("m_fMaxIs"),
    Byte(7, 12).To("m_nKi").Prod(60),
    Byte(7, 13).To("m_nKp").Prod(61),

    // 8: temperature limits, poles, rated voltage.
    Word(8, 2).Over(100.0).To("m_dMotorovertempProtect").Prod(20),
    Word(8, 4).Over(100.0).To("m_dMotorovertempRestore").Prod(21),
    Word(8, 6).Over(100.0).To("m_dCputempProtect").Prod(22),
    Word(8, 8).Over(100.0).To("m_dCputempRestore").Prod(23),
    Byte(8, 10).To("m_nPolePairs").Prod(0),
    Byte(8, 11).To("m_nRatation").Prod(1),
    Word(8, 12).Over(10).To("m_nVoltage").Text("m_strRatedVol", "%dV").Prod(6),

    // 9: speeds (b2 is the one-time text, by rule).
    Byte(9, 3).To("m_nVectorstartrpm"),
    Word(9, 4).Signed().To("m_nRpm").Prod(2),
    Word(9, 6).Signed().To("m_nMaxrpm").Prod(3),
    Word(9, 8).To("m_nMidspeed").Prod(52),
    Word(9, 10).To("m_dMaxweakangle").Prod(57),  // unsigned here, signed in the newer dialect
    Word(9, 12).To("m_wAnalogmeter1"),

    // 10: currents, power, model and throttle (b5's model letters by rule).
    Word(10, 2).Over(4.0).To("m_dMaxlinecurr").Text("m_strMaxlinecurr", "%.0fA").Prod(7),
    Byte(10, 4).To("m_nLockedCurrrate"),
    Byte(10, 5).To("m_nModelCode"),
    Byte(10, 6).To("m_nModelNumber"),
    Byte(10, 6).Mod(10).To("m_nCtrlFamily"),
    Byte(10, 7).Times(100).To("m_nMaxpower").Text("m_strMaxpower", "%d").Prod(5),
    Word(10, 8).Over(4.0).To("m_dMaxphasecurr").Prod(8),
    Byte(10, 10).To("m_nSpnum"),
    Byte(10, 11).To("m_nLockedOvertime").Prod(30),
    Byte(10, 12).To("m_nThrottleLow").Prod(9),
    Byte(10, 13).To("m_nThrottleHigh").Prod(10),

    // 11: voltage limits (the working values keep the tenths), regeneration currents.
    Word(11, 2).Over(10.0).Text("m_strOvervolProtect", "%.1fV").Prod(24, Field),
    Word(11, 4).Over(10.0).To("m_dOvervolRestore").Prod(25, Field),
    Word(11, 6)
        .Over(10.0)
        .To("m_dLowvolProtect")
        .Text("m_strLowvolProtect", "%.1fV")
        .Prod(26, Field),
    Word(11, 8).Over(10.0).To("m_dLowvolRestore").Prod(27, Field),
    Word(11, 10).Over(4).To("m_nStopbackcurr").Prod(49),
    Word(11, 12).Over(4).To("m_nMaxbackcurr").Prod(50),

    // 12: phase offset, acceleration, current loop gains, run time.
    Word(12, 2).Signed().Over(10).To("m_nPhaseOffset").Prod(19),
    Byte(12, 4).Plus(-1).To("m_nAcc"),
    Byte(12, 5).To("m_nStartki").Prod(62),
    Byte(12, 6).To("m_nMidki").Prod(63),
    Byte(12, 7).To("m_nMaxki").Prod(64),
    Byte(12, 8).To("m_nStartkp"),
    Byte(12, 9).To("m_nMidkp"),
    Byte(12, 10).To("m_nMaxkp"),
    Word(12, 11).Signed().Text("m_strRunTime", "%dus"),
    Byte(12, 13).To("m_nModelRevision"),

    // 13: motor temperature, versions (b4b5's throttle voltage by rule).
    Byte(13, 2).To("m_nMotorTemp"),
    Byte(13, 6).To("m_nInres"),
    Byte(13, 7).To("m_nEcocurr"),
    Byte(13, 8).To("m_nChargeProtect").Prod(16),
    Byte(13, 9).To("m_nStopEnable").Prod(17),
    Byte(13, 10).To("m_byCtrlVersion"),
    Byte(13, 11).To("m_byCtrlVersion2"),
    Word(13, 12).Signed().To("m_nBackspeed").Prod(4),

    // 14: controller and model codes, production date and time, pulses, park.
    Byte(14, 2).To("m_byCtrlCode"),
    Byte(14, 2).To("m_nCtrlCode"),
    Byte(14, 3).To("m_byModelnum"),
    Byte(14, 3).To("m_nModelNum"),
    Byte(14, 4).To("m_nMotortempEn").Prod(18),
    Byte(14, 5).Plus(2000).To("m_anProductDate", 0),
    Byte(14, 6).Run(2).To("m_anProductDate", 1),
    Byte(14, 8).Run(3).To("m_anProductTime", 0),
    Byte(14, 11).Bits(3, 7).To("m_nPulsenum").Prod(13),
    Byte(14, 11).Bits(1, 1).Times(2).To("m_nPark").Prod(12),  // 2 when set, else 0
    Byte(14, 11).Bits(2, 2).To("m_bModelB"),
    Word(14, 12).Signed().To("m_nLowspeed").Prod(51),

    // 15: status words W0..W6 (what follows from them by rule).
    Byte(15, 2).To("m_anStatus", 0),
    Byte(15, 3).Times(256).To("m_anStatus", 1),
    Word(15, 4).Run(5).To("m_anStatus", 2),

    // 16, 17: the properties pane's bytes and words.
    Byte(16, 2).Run(12).To("m_anBytes93", 0),
    Word(17, 2).Run(6).To("m_anWords220", 0),

    // 18: large-load limits, weakening percentages (the percentage itself, rounded), Ld.
    Word(18, 2).To("m_nLargeloadRatio").Prod(28),
    Word(18, 4).To("m_nLargeloadOvertime").Prod(29),
    Pair(18, 11, 6).To("m_nFaif"),
    Byte(18, 7).Percent().To("m_nLowcurr").Text("m_strLowcurr", "%d").Prod(54),
    Byte(18, 8).Percent().To("m_nMidcurr").Text("m_strMidcurr", "%d").Prod(56),
    Byte(18, 9).Percent().To("m_nLowphase").Text("m_strLowphase", "%d").Prod(53),
    Byte(18, 10).Percent().To("m_nMidphase").Text("m_strMidphase", "%d").Prod(55),
    Byte(18, 12).To("m_nMinweakrpm"),
    Fixed(18, 256).To("m_nLd"),
    Fixed(18, 0.000256).To("m_dLd"),

    // 19: Lq (b2..b9, product-number characters 0..7, by rule).
    Fixed(19, 373).To("m_nLq"),
    Fixed(19, 0.000373).To("m_dLq"),
    Word(19, 10).To("m_nPara103"),
    Word(19, 12).To("m_nPara103b"),

    // 20: product-number characters 8..19, by rule.

    // 21: raw words and bytes for the properties pane.
    Word(21, 2).To("m_nPara99"),
    Word(21, 4).To("m_nModelCurrent"),
    Byte(21, 6).To("m_nEdittorquecoeff"),
    Byte(21, 7).To("m_nPara190HiLow"),
    Byte(21, 8).To("m_nMorse"),
    Byte(21, 9).To("m_nPara101Hi"),
    Word(21, 10).To("m_nPara246Hi"),
    Byte(21, 12).To("m_nPara247Lo"),
    Byte(21, 13).To("m_nPara247Hi"),

    // 22, 23: negative-current coefficients, 500 rpm apart from 500 rpm (entry 1).
    Byte(22, 2).Signed().Run(12).To("m_anIsmincoeff", 1),
    Byte(23, 2).Signed().Run(6).To("m_anIsmincoeff", 13),
    Word(23, 10).Plus(1).To("m_nEditcurvetime1"),
    Byte(23, 12).To("m_nEditfunc1"),
};

}  // namespace

std::span<const LegacyField> LegacyFrameLayout() {
    return kLayout;
}
