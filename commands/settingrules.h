#pragma once
// What the setting rows compute that is more than a field: the scalings,
// conversions and encoder arguments the rows of commands/settingrows_table.cpp
// name, and the commands that follow no recipe.
#include <optional>
#include <string>
#include <string_view>

class CKestroView;
struct SettingRow;

namespace settingrules {

// A speed in rpm as the controller takes it: from 16 pole pairs on, typed
// speeds are rescaled by pole pairs / 4 (the inverse of the display rule).
double SentSpeedOf(double speed, int polePairs);
double Speed(const CKestroView& view, double v);
// Percent to the controller's 1/128 steps, rounded.
double Percent128(const CKestroView& view, double v);
// The rated speed older controllers take: rescaled by their rated voltage
// unless their version already counts in rpm.
double RatedSpeedForVersion(const CKestroView& view, double v);
// What decides the rated speed's unit (the version characters, and the rated
// voltage on firmware that takes no rpm) must be the controller's report.
bool RatedSpeedUnitReported(CKestroView& view, const SettingRow& row, double v, std::string& why);
double Quarter(const CKestroView& view, double v);
double Half(const CKestroView& view, double v);
double PlusOne(const CKestroView& view, double v);
// A two-item combo's bit: set for item 1 and above.
double SetFromItemOne(const CKestroView& view, double v);
// Volts to the throttle thresholds' 0.05 V steps, and the volts echoed.
double ThrottleSteps(const CKestroView& view, double v);
double ThrottleVolts(double v);

// Encoder arguments of their own.
double CurveSampleCode(CKestroView& view, double v, double n);
// The older dialect's one setting for throttle response and weakening
// character: response + 4 x character + 1, the other half from its shown copy.
double ResponseWithShownCharacter(CKestroView& view, double v, double n);
double CharacterWithShownResponse(CKestroView& view, double v, double n);
// On the older dialect, refuses the code while its other half has no known
// source (CKestroView::PartnerShownCopy).
bool ThrottleCodePartner(CKestroView& view, const SettingRow& row, double v, std::string& why);

// "Type": the first two characters become the model characters' shown copies.
void ModelType(CKestroView& view, const SettingRow& row);

// ---- Special functions, protection, pins ----------------------------------

// "Gear": the controller codes the fifth item ("ButtonHigh") as 7.
double GearCode(const CKestroView& view, double item);
// "Park": an older controller knows two ways only, so its four items
// collapse to 0 ("GearPark", "P_Park") and 1 ("Invalid", "SlowDownPark").
double ParkForDialect(const CKestroView& view, double item);
// The function pins: the connector pin code of each combo item.
extern const int IoPinCodeTable[16];
double PinCode(const CKestroView& view, double item);
// A real number's whole part (a temperature typed as "80.0").
double Truncate(const CKestroView& view, double v);
double Tenth(const CKestroView& view, double v);
double Times4(const CKestroView& view, double v);
double Times500(const CKestroView& view, double v);
// 1/500 steps; from 65500 steps on the controller takes the most it holds.
double BoostTimeSteps(const CKestroView& view, double v);
// Seconds to 1/500 steps, limited to what the word holds.
double ParkDelaySteps(const CKestroView& view, double v);
// The morse pattern: one bit per character, '1' sets it and any other
// character clears it, the last is bit 0; the low seven bits are kept.
std::optional<double> MorsePattern(std::string_view text);

// An older controller whose version characters are '2' '0' takes its brake
// input on port 5 only: says so and sends nothing.
bool BrakeOnOlderPort(CKestroView& view, const SettingRow& row, double v, std::string& why);
// "RS485" is not offered by this version: says so, changes nothing. An older
// controller takes no share setting at all: the status pane says so.
bool ComShareOffered(CKestroView& view, const SettingRow& row, double v, std::string& why);

// ---- Gains, speedometer, one-line display ----------------------------------

// The six PI gains in the order their words hold them (two to a word,
// words 15 to 17); a gain command's point is its place here + 1.
extern const int kPiGainIds[6];
// Fills the gain's pair of m_anPiGain, its partner from the partner's shown copy.
bool PiGainPair(CKestroView& view, const SettingRow& row, double v, std::string& why);
// The speedometer way as bits 0, 8, 9 and 15 of the received function word.
double MonitorWayWord(const CKestroView& view, double item);
// The CAN protocol item; on the newer dialect word 134 keeps the controller's
// version character in its high byte.
double CanWithVersion(CKestroView& view, double v, double n);
// Milliseconds to the CAN delay code: 2 ms steps below 500, 500 ms steps above.
double CanDelayCode(const CKestroView& view, double v);
double CanBaudCode(const CKestroView& view, double item);
// The speed ratio in thousandths, rounded (0.7 is 700, not 699).
double Thousandths(const CKestroView& view, double v);

// ---- Factory fields ---------------------------------------------------------

// The temperature coefficient one step up or down from what the controller reports.
void TempCoeffUp(CKestroView& view, const SettingRow& row);
void TempCoeffDown(CKestroView& view, const SettingRow& row);

}  // namespace settingrules
