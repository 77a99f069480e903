#pragma once
// The steps of the ribbon refresh that are more than a control showing a
// field of one value: labels, panes, texts built from several values, and
// guards that look at more than one value. Each is named by a setting row.
#include <string>

class CKestroView;
class CRibbonRefresh;

namespace refreshrules {

// The 18 limit-coefficient edits and their negative-current twins, 500 rpm
// to 9000 rpm.
extern const int kLimitCoeffEditIds[18];
extern const char* const kLimitCoeffEditSymbols[18];
extern const int kIsMinCoeffEditIds[18];
extern const char* const kIsMinCoeffEditSymbols[18];

// Phase 1.
void RpmLabels(CRibbonRefresh& r);
void StatusPanes(CRibbonRefresh& r);
void PropertiesGroups(CRibbonRefresh& r);

// Phase 2.
void FormatSpeedTexts(CRibbonRefresh& r);
void ShowSpeedTexts(CRibbonRefresh& r);
void RatedSpeed(CRibbonRefresh& r);
void ProductAndVoltage(CRibbonRefresh& r);
int AnalogMeterItem(int word124);
std::string NoCanCountText(const CKestroView& view, int value);
void CanBaudItem(CRibbonRefresh& r);

// Phase 3. The speed edits format the value they compare, at that moment: a
// text made in phase 2 may be older than the value phase 3 finds.
std::string SpeedText(const CKestroView& view, int value);
std::string SpeedAnalogText(const CKestroView& view, int value);
std::string PrechargeBitsText(const CKestroView& view, int word);
void StopEnableText(CRibbonRefresh& r);
void ProductDateAndTime(CRibbonRefresh& r);
void ModelDesignation(CRibbonRefresh& r);
void LimitLabels(CRibbonRefresh& r);
void ProductCodeItems(CRibbonRefresh& r);

// Phase 4.
std::string MorseText(const CKestroView& view, int value);

// The rated speed as displayed: older controllers report it scaled.
int RatedSpeedDisplayValue(const CKestroView& view);
// The model designation text of the "Type" edit.
std::string ModelDesignationText(const CKestroView& view);

}  // namespace refreshrules
