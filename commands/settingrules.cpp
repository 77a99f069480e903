#include "commands/settingrules.h"

#include <cmath>
#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "app/settingrow.h"

namespace settingrules {

namespace {

constexpr int kPolePairsRescale = 16;

int Int(double v) {
    return static_cast<int>(v);
}

}  // namespace

int SentSpeedOf(int speed, int polePairs) {
    return polePairs >= kPolePairsRescale ? speed * polePairs / 4 : speed;
}

double Speed(const CKestroView& view, double v) {
    return SentSpeedOf(Int(v), view.m_ctrl.m_nPolePairs);
}

double Percent128(const CKestroView&, double v) {
    return Int(v * 128.0 / 100.0 + 0.5);
}

double RatedSpeedForVersion(const CKestroView& view, double v) {
    const CControllerState& c = view.m_ctrl;
    const bool countsInRpm =
        (c.m_byCtrlVersion >= '7' && c.m_byCtrlVersion2 >= '8') || c.m_byCtrlVersion >= '8';
    if (countsInRpm)
        return v;
    const int speed = Int(v);
    return c.m_nVoltage > 75 ? speed * 11 * c.m_nVoltage / 648 : speed * 11 / 9;
}

double Quarter(const CKestroView&, double v) {
    return Int(v) / 4;
}

double Half(const CKestroView&, double v) {
    return Int(v) / 2;
}

double PlusOne(const CKestroView&, double v) {
    return v + 1;
}

double SetFromItemOne(const CKestroView&, double v) {
    return v >= 1 ? 1 : 0;
}

// The threshold is worked in single precision, as the controller's tools
// always have: half a step is added so 1.1 V gives 22 steps, not 21.
double ThrottleSteps(const CKestroView&, double v) {
    const float x = static_cast<float>(v + 0.005);
    return static_cast<int>(x * 20);
}

double ThrottleVolts(double v) {
    const float x = static_cast<float>(v + 0.005);
    return x - 0.005;
}

double CurveSampleCode(CKestroView&, double, double n) {
    return n - 1;
}

double ResponseWithShownCharacter(CKestroView& view, double v, double) {
    const double character = view.ShownCopy(ID_LOOP);
    return v + 4 * character + 1;  // NaN while the character was never shown: not sent
}

double CharacterWithShownResponse(CKestroView& view, double v, double) {
    const double response = view.ShownCopy(ID_COMBO_LOWGEAR);
    return response + 4 * v + 1;
}

void ModelType(CKestroView& view, const SettingRow& row) {
    const std::string text = view.m_frame.m_pRibbon->GetText(row.id);
    view.m_byCtrlCodeShown = text.size() > 0 ? text[0] : 0;
    view.m_byModelnumShown = text.size() > 1 ? text[1] : 0;
}

}  // namespace settingrules
