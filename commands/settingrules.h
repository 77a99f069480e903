#pragma once
// What the setting rows compute that is more than a field: the scalings,
// conversions and encoder arguments the rows of app/settingrows_table.cpp
// name, and the commands that follow no recipe.
class CKestroView;
struct SettingRow;

namespace settingrules {

// A speed in rpm as the controller takes it: from 16 pole pairs on, typed
// speeds are rescaled by pole pairs / 4 (the inverse of the display rule).
int SentSpeedOf(int speed, int polePairs);
double Speed(const CKestroView& view, double v);
// Percent to the controller's 1/128 steps, rounded.
double Percent128(const CKestroView& view, double v);
// The rated speed older controllers take: rescaled by their rated voltage
// unless their version already counts in rpm.
double RatedSpeedForVersion(const CKestroView& view, double v);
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

// "Type": the first two characters become the model characters' shown copies.
void ModelType(CKestroView& view, const SettingRow& row);

}  // namespace settingrules
