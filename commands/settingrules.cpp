#include "commands/settingrules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "app/settingrow.h"
#include "app/statusbar.h"
#include "commands/settingcommands.h"
#include "link/actioncodes.h"
#include "link/commandencoders.h"
#include "link/livetext.h"
#include "link/paracatalogue.h"

namespace settingrules {

namespace {

constexpr int kPolePairsRescale = 16;

// The rules work on whole numbers as the controller's tools did, but in double
// precision: every number here is far below 2^53, where a double is exact, or
// so large that the field it goes into refuses it anyway. Nothing is
// converted to an integer type, so no typed value can overflow one.
double Int(double v) {
    return std::trunc(v);
}

// Integer division as C does it (toward zero).
double Div(double a, double b) {
    return std::trunc(a / b);
}

}  // namespace

double SentSpeedOf(double speed, int polePairs) {
    const double whole = Int(speed);
    return polePairs >= kPolePairsRescale ? Div(whole * polePairs, 4) : whole;
}

// The settings a number is scaled by are the controller's own, as it
// reported them (an opened file shows its own in the same members). A speed
// waits for the pole pairs: scaled by none, it could reach a controller with
// twenty pole pairs at a fifth of what was typed.
double Speed(const CKestroView& view, double v) {
    const std::optional<double> polePairs = view.m_ctrl.ReportedValue("m_nPolePairs");
    if (!polePairs)
        return std::nan("");
    return SentSpeedOf(v, static_cast<int>(*polePairs));
}

double Percent128(const CKestroView&, double v) {
    return Int(v * 128.0 / 100.0 + 0.5);
}

namespace {

// Whether the firmware the controller reported takes its rated speed in rpm.
bool RatedSpeedInRpm(const CControllerState& c) {
    const auto version = static_cast<char>(c.ReportedOr("m_byCtrlVersion", 0));
    const auto version2 = static_cast<char>(c.ReportedOr("m_byCtrlVersion2", 0));
    return (version >= '7' && version2 >= '8') || version >= '8';
}

}  // namespace

double RatedSpeedForVersion(const CKestroView& view, double v) {
    const CControllerState& c = view.m_ctrl;
    const double voltage = c.ReportedOr("m_nVoltage", 0);
    if (RatedSpeedInRpm(c))
        return v;
    const double speed = Int(v);
    return voltage > 75 ? Div(speed * 11 * voltage, 648) : Div(speed * 11, 9);
}

bool RatedSpeedUnitReported(CKestroView& view, const SettingRow&, double, std::string& why) {
    const CControllerState& c = view.m_ctrl;
    const std::optional<double> version = c.ReportedValue("m_byCtrlVersion");
    bool known = version.has_value();
    if (known && static_cast<char>(*version) == '7')
        known = c.ValueReported("m_byCtrlVersion2");
    // Only firmware that takes no rpm needs the rated voltage.
    if (known)
        known = RatedSpeedInRpm(c) || c.ValueReported("m_nVoltage");
    if (!known)
        why = kNoteNotReported;
    return known;
}

double Quarter(const CKestroView&, double v) {
    return Div(Int(v), 4);
}

double Half(const CKestroView&, double v) {
    return Div(Int(v), 2);
}

double PlusOne(const CKestroView&, double v) {
    return v + 1;
}

double SetFromItemOne(const CKestroView&, double v) {
    return v >= 1 ? 1 : 0;
}

// The threshold is worked in single precision, as the controller's tools
// always have: half a step is added so 1.1 V gives 22 steps, not 21. A
// number beyond what single precision holds stays in double precision; it
// is far beyond the field and refused there.
namespace {
constexpr double kSinglePrecisionSafe = 1e30;
}

double ThrottleSteps(const CKestroView&, double v) {
    if (!(std::fabs(v) < kSinglePrecisionSafe))
        return Int(v * 20);
    const float x = static_cast<float>(v + 0.005);
    return Int(x * 20);
}

double ThrottleVolts(double v) {
    if (!(std::fabs(v) < kSinglePrecisionSafe))
        return v;
    const float x = static_cast<float>(v + 0.005);
    // The float holds 0.005 a little low, so 0 V would echo as "-0.00V".
    const double volts = x - 0.005;
    return std::fabs(volts) < 0.005 ? 0.0 : volts;
}

double CurveSampleCode(CKestroView&, double, double n) {
    return n - 1;
}

namespace {

// The other half of the older dialect's throttle code, NaN without a known source.
double ThrottleCodeHalf(const CKestroView& view, int id) {
    std::string why;
    return view.PartnerShownCopy(id, why).value_or(std::nan(""));
}

int ThrottleCodePartnerOf(const SettingRow& row) {
    return row.id == ID_LOOP ? ID_COMBO_LOWGEAR : ID_LOOP;
}

}  // namespace

double ResponseWithShownCharacter(CKestroView& view, double v, double) {
    return v + 4 * ThrottleCodeHalf(view, ID_LOOP) + 1;
}

double CharacterWithShownResponse(CKestroView& view, double v, double) {
    return ThrottleCodeHalf(view, ID_COMBO_LOWGEAR) + 4 * v + 1;
}

bool ThrottleCodePartner(CKestroView& view, const SettingRow& row, double, std::string& why) {
    if (view.m_frame.m_bCrcProtocol)
        return true;
    return view.PartnerShownCopy(ThrottleCodePartnerOf(row), why).has_value();
}

void ModelType(CKestroView& view, const SettingRow& row) {
    const std::string text = view.m_frame.m_pRibbon->GetText(row.id);
    view.m_byCtrlCodeShown = text.size() > 0 ? text[0] : 0;
    view.m_byModelnumShown = text.size() > 1 ? text[1] : 0;
}

// ---- Special functions, protection, pins ----------------------------------

namespace {

constexpr int kGearButtonHighItem = 4;
constexpr int kGearButtonHighCode = 7;
constexpr int kParkSlowItems = 2;  // items from here on are the older dialect's 1
constexpr int kComShareRs485Item = 3;
constexpr double kWordMax = 0xFFFF;
constexpr double kBoostTimeFull = 65500;
constexpr unsigned kMorseBits = 0x7F;

const char* const kUsePort5 = "Use Port 5.";

}  // namespace

double GearCode(const CKestroView&, double item) {
    return item == kGearButtonHighItem ? kGearButtonHighCode : item;
}

double ParkForDialect(const CKestroView& view, double item) {
    if (view.m_frame.m_bCrcProtocol)
        return item;
    return item >= kParkSlowItems ? 1 : 0;
}

const int IoPinCodeTable[16] = {0, 10, 6, 3, 7, 12, 5, 2, 4, 11, 1, 13, 8, 15, 15, 15};

double PinCode(const CKestroView&, double item) {
    if (!(item >= 0 && item < 16))
        return std::nan("");
    return IoPinCodeTable[static_cast<int>(item)];
}

double Truncate(const CKestroView&, double v) {
    return std::trunc(v);
}

double Tenth(const CKestroView&, double v) {
    return Div(Int(v), 10);
}

// The typed numbers are whole ints, so these products are exact in double
// precision; the field's width then refuses what the word cannot hold.
double Times4(const CKestroView&, double v) {
    return v * 4;
}

double Times500(const CKestroView&, double v) {
    return v * 500;
}

double BoostTimeSteps(const CKestroView&, double v) {
    const double n = v * 500;
    return n >= kBoostTimeFull ? kWordMax : n;
}

double ParkDelaySteps(const CKestroView&, double v) {
    const double n = std::trunc(v * 500.0);
    return n > kWordMax ? kWordMax : n;
}

std::optional<double> MorsePattern(std::string_view text) {
    // Every character is one more bit, '1' a one and anything else a zero;
    // the pattern keeps its last seven, which is all the controller holds.
    unsigned pattern = 0;
    for (const char ch : text) pattern = ((pattern << 1) | (ch == '1' ? 1u : 0u)) & kMorseBits;
    return static_cast<double>(pattern);
}

bool BrakeOnOlderPort(CKestroView& view, const SettingRow&, double, std::string&) {
    const CControllerState& c = view.m_ctrl;
    if (view.m_frame.m_bCrcProtocol || c.ReportedOr("m_byCtrlVersion", 0) != '2' ||
        c.ReportedOr("m_byCtrlVersion2", 0) != '0')
        return true;
    view.m_notices.Post(kUsePort5);
    return false;
}

bool ComShareOffered(CKestroView& view, const SettingRow&, double v, std::string& why) {
    if (v == kComShareRs485Item) {
        view.m_notices.Post(kCustomVersionDisabled);
        return false;
    }
    // The older dialect has no frame for it; the list goes back to what the
    // controller reports rather than keep a pick that never left.
    if (!view.m_frame.m_bCrcProtocol) {
        why = "an older controller does not take this setting";
        return false;
    }
    return true;
}

// ---- Gains, speedometer, one-line display ----------------------------------

const int kPiGainIds[6] = {ID_EDIT_STARTKI, ID_EDIT_MIDKI, ID_EDIT_MAXKI,
                           ID_EDIT_STARTKP, ID_EDIT_MIDKP, ID_EDIT_MAXKP};

namespace {

// A gain as the pair keeps it; one beyond int (refused by the encoder's own
// range afterwards) is held at the limit rather than converted.
int GainOf(double v) {
    return static_cast<int>(std::clamp(Int(v), -2147483648.0, 2147483647.0));
}

}  // namespace

bool PiGainPair(CKestroView& view, const SettingRow& row, double v, std::string& why) {
    const int own = row.command.point - 1;
    const int partner = own ^ 1;
    std::string partnerWhy;
    const std::optional<double> partnerGain =
        view.PartnerShownCopy(kPiGainIds[partner], partnerWhy);
    const double shown = partnerGain ? *partnerGain : std::nan("");
    // The newer dialect sends the pair as one word: an unknown partner would
    // be invented. The older one sends the gain alone.
    if (!partnerGain && view.m_frame.m_bCrcProtocol) {
        why = partnerWhy;
        return false;
    }
    // Nor is a partner cut into its byte: a gain typed there and refused by
    // the encoder stays its shown copy until the refresh.
    constexpr int kFirstGainWord = 15;
    const FieldFit partnerByte{
        8, IsSignedParaBits(kFirstGainWord + partner / 2, (partner % 2) * 8, 8)};
    if (view.m_frame.m_bCrcProtocol && !partnerByte.Holds(std::trunc(shown))) {
        why = kNotePartnerCannotGo;
        return false;
    }
    auto& gains = view.m_frame.m_anPiGain;
    gains[static_cast<size_t>(own)] = GainOf(v);
    if (!std::isnan(shown))
        gains[static_cast<size_t>(partner)] = GainOf(shown);
    return true;
}

double MonitorWayWord(const CKestroView& view, double item) {
    const std::optional<double> reported = view.m_ctrl.ReportedValue("m_wAnalogmeter1");
    if (!reported)
        return std::nan("");
    const unsigned w = static_cast<unsigned>(*reported) & 0xFFFFu;
    switch (static_cast<int>(item)) {
        case 0:  // "Pulse"
            return (w | 0x0101u) & 0x7DFFu;
        case 1:  // "Analog"
            return (w | 0x8101u) & 0xFDFFu;
        default:  // "Pulse+Analog", "None"
            return (w | 0x0301u) & 0x7FFFu;
    }
}

double CanWithVersion(CKestroView& view, double v, double) {
    if (!view.m_frame.m_bCrcProtocol)
        return v;
    const auto version = static_cast<char>(view.m_ctrl.ReportedOr("m_byCtrlVersion", 0));
    if (version == 0)
        return std::nan("");  // the version byte was never reported
    return v + 256 * static_cast<unsigned char>(version);
}

double CanDelayCode(const CKestroView&, double v) {
    const double ms = Int(v);
    return ms < 500 ? Div(ms, 2) : Div(ms, 500);
}

double CanBaudCode(const CKestroView&, double item) {
    switch (static_cast<int>(item)) {
        case 0:
            return 8;  // 250K
        case 1:
            return 4;  // 500K
        case 3:
            return 15;
        default:
            return 2;  // 1M
    }
}

double Thousandths(const CKestroView&, double v) {
    return std::round(v * 1000.0);
}

// ---- Factory fields ---------------------------------------------------------

namespace {

constexpr FixedShortFrame kLegacyTempCoeffUp{0x03, 0x01, 0x01, 0xA5};
constexpr FixedShortFrame kLegacyTempCoeffDown{0x03, 0x02, 0x5A, 0x01};

void StepTempCoeff(CKestroView& view, int step, const FixedShortFrame& legacy) {
    CMainFrame& frame = view.m_frame;
    if (!frame.m_bCrcProtocol) {
        SendFixedFrame(legacy, view.m_abyCmdFrame, frame.TxSink());
        return;
    }
    // A step from a coefficient the controller never reported would set an
    // invented value.
    const std::optional<double> reported = view.m_ctrl.ReportedValue("m_nTempcoeff3");
    if (!reported) {
        if (frame.m_pStatusBar)
            frame.m_pStatusBar->ShowNote(kStatusPaneMessage,
                                         "Temperature coefficient: the controller has not "
                                         "reported it yet; nothing was sent.");
        return;
    }
    // One step past either end of the word would wrap round to the other end.
    const int coefficient = static_cast<int>(*reported);
    const double next = coefficient + step;
    const std::optional<EncoderCarriage> carried = EncoderCarries(Encoder::TempCoeff, next, true);
    if (carried && !carried->fit.Holds(carried->value)) {
        if (frame.m_pStatusBar)
            frame.m_pStatusBar->ShowNote(kStatusPaneMessage,
                                         FormatPrintf("Temperature coefficient: %d is as far as it "
                                                      "goes; nothing was sent.",
                                                      coefficient));
        return;
    }
    frame.SetTempCoeff(static_cast<int>(next));
}

}  // namespace

void TempCoeffUp(CKestroView& view, const SettingRow&) {
    StepTempCoeff(view, +1, kLegacyTempCoeffUp);
}

void TempCoeffDown(CKestroView& view, const SettingRow&) {
    StepTempCoeff(view, -1, kLegacyTempCoeffDown);
}

}  // namespace settingrules
