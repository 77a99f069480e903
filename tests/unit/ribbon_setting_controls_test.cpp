// Every edit, spin and combo of the ribbon that a command handler binds is a
// controller setting with exactly one setting command, unless it is one of
// the few controls listed here with what it does instead.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "app/settingrow.h"

namespace {

// Bound controls that are no controller setting.
const std::map<int, std::string>& NotSettings() {
    static const std::map<int, std::string> reasons = {
        {ID_SPIN_GAINX, "curve screen: horizontal scale"},
        {ID_SPIN_GAINY, "curve screen: vertical scale"},
        {ID_SPIN_CURVEOFFSETX, "curve screen: offset"},
        {ID_COMBO_GATHERSTEP, "recorder: sampling step"},
        {ID_COMBO_GATHERITEM1, "recorder: first trace"},
        {ID_COMBO_GATHERITEM2, "recorder: second trace"},
        {ID_COMBO_GATHERITEM3, "recorder: third trace"},
        {ID_COMPORT, "connection: the port"},
        {ID_BAUDRATE, "connection: the line speed"},
        {ID_COMMONOFF, "connection: the port on or off"},
        {ID_EDIT_SERIALNUMBER, "product number: written with its own button"},
        {ID_COMBO_CITY2, "product number: region"},
        {ID_COMBO_PROV, "product number: controller type"},
    };
    return reasons;
}

TEST(RibbonSettingControls, EachBoundEditAndComboHasOneSettingCommandOrAListedReason) {
    std::map<int, int> commandRows;
    for (const SettingRow& row : SettingRows())
        if (row.id != 0 && row.command.Has())
            ++commandRows[row.id];

    CMainFrame frame;
    CKestroView view(frame);
    for (const RibbonControl* control : MainRibbon().AllControls()) {
        const bool valueControl = control->kind == RibbonKind::Edit ||
                                  control->kind == RibbonKind::Spin ||
                                  control->kind == RibbonKind::Combo;
        if (!valueControl || control->noHandler || control->id == 0)
            continue;
        SCOPED_TRACE(control->symbol + " " + std::to_string(control->id));
        const auto reason = NotSettings().find(control->id);
        if (reason != NotSettings().end()) {
            EXPECT_EQ(commandRows.count(control->id), 0u);
            continue;
        }
        EXPECT_EQ(commandRows[control->id], 1);
        EXPECT_TRUE(view.m_commands.Has(control->id));
    }
}

}  // namespace
