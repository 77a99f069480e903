// Ids that stand in more than one place of the ribbon: one command offered on
// several tabs. The window keeps a control for each place, so a command reads
// the place the user acted on and the refresh writes every place (see
// tests/gui/ribbon_shared_ids_test.cpp). This table is the list of such ids:
// a new one must be looked at, not found by accident.
#include <gtest/gtest.h>

#include <map>

#include "app/ribbonmodel.h"

namespace {

std::map<int, int> PlacesOfRepeatedIds(const RibbonModel& model) {
    std::map<int, int> places;
    for (const RibbonControl* control : model.AllControls())
        if (control->id != 0)
            ++places[control->id];
    std::erase_if(places, [](const auto& idPlaces) { return idPlaces.second < 2; });
    return places;
}

TEST(RibbonIdsInSeveralPlaces, AreExactlyTheSharedCommands) {
    const std::map<int, int> expected = {
        {32811, 4},  // "Save": Paras / Model Type, PID / CPU, Fix / CPU Save, Comm / Operation
        {32812, 2},  // "Reset": PID / CPU, Fix / CPU Save
        {32947, 2},  // "CancelFollow": PID / CPU, Fix / CPU Save
        {32889, 2},  // "CAN On" and "FunctionSwitch", bound by no command
        {33119, 2},  // "TorqueCoeff": Monitor / SpeedoMeter, Product2 / Coeff
    };
    EXPECT_EQ(PlacesOfRepeatedIds(MainRibbon()), expected);
}

TEST(RibbonIdsInSeveralPlaces, StandForOneKindOfControl) {
    for (const auto& [id, places] : PlacesOfRepeatedIds(MainRibbon())) {
        SCOPED_TRACE(id);
        const RibbonKind kind = MainRibbon().Find(id)->kind;
        for (const RibbonControl* control : MainRibbon().AllControls())
            if (control->id == id) {
                EXPECT_EQ(control->kind, kind);
            }
    }
}

}  // namespace
