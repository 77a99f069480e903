#pragma once
// One row per ribbon setting, keyed by the control's command id: which value
// of the controller state the control shows, how the ribbon refresh writes it,
// and (filled in by the setting commands) how the control's command sends it.
// The ribbon refresh and the setting commands are each one piece of code
// driven by these rows (app/ribbonrefresh.cpp, commands/settingcommands.cpp),
// so a new setting is a row of the table plus its member in the controller
// state. The table itself (commands/settingrows_table.cpp) sits with the
// commands, because its rows name the commands' rules; the refresh reaches
// it only through SettingRows() below.
//
// Rows that show the same value form a group with one shown copy: the copy of
// the value that was last put into the group's controls. The refresh writes a
// group when the value differs from its copy; a command stores what the user
// typed as the copy, so the controller's answer decides what stays shown.
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/settingcommand.h"
#include "app/statevalue.h"

class CKestroView;
class CRibbonRefresh;

// The refresh routines, in the order the scheduler's phases run them.
enum class RefreshRoutine : uint8_t {
    None,           // the row is not refreshed
    RpmLabels,      // phase 1
    StatusValues,   // phase 1
    MotorParas,     // phase 2
    FunctionParas,  // phase 2
    LimitParas,     // phase 3
    ProtectParas,   // phase 3
    LimitLabels,    // phase 3
    CoeffTables,    // phase 4
    WheelParas,     // phase 4
};

enum class RefreshWhen : uint8_t {
    OnChange,   // when the value differs from the group's shown copy
    EachCycle,  // on every call, no comparison
};

// How a control shows its field of the value.
enum class ShowAs : uint8_t {
    Number,      // edit: `format` of field x scale (an integer conversion truncates)
    Item,        // combo: item index = field
    PinItem,     // combo: item index = IoPinIndexTable[field]
    Text,        // edit: a finished text of the receiver's; the value only decides when;
                 // a value the program sends shows in `format` (CRibbonRefresh::Show)
    Custom,      // edit: the text `custom` makes of the field
    CustomItem,  // combo: the item `customItem` picks for the field
};

// A text member the receiver keeps formatted.
using StateText = std::string CControllerState::*;

constexpr double kShownNever = std::numeric_limits<double>::quiet_NaN();

struct RefreshSpec {
    RefreshRoutine routine = RefreshRoutine::None;
    RefreshWhen when = RefreshWhen::OnChange;
    ShowAs show = ShowAs::Number;
    // The field of the value shown; a bit count of 0 means the whole value.
    uint8_t firstBit = 0;
    uint8_t bitCount = 0;
    std::string_view format = "%d";
    // The number shown is field x mul / div (kept apart so that /500 stays exact).
    double mul = 1.0;
    double div = 1.0;
    StateText stateText = nullptr;  // ShowAs::Text: a text of the receiver's
    std::string (*custom)(const CKestroView& view, int field) = nullptr;
    int (*customItem)(int field) = nullptr;
    // Runs after the group was written (on the group's first row): writes
    // that follow a change of this value but show others.
    void (*also)(CRibbonRefresh& refresh) = nullptr;
    // A routine step of its own (labels, panes, the model text, guards that
    // look at more than one value): runs in table order instead of the
    // group rule. Its row may still name a control and a value, so that the
    // control has a row and a shown copy.
    void (*rule)(CRibbonRefresh& refresh) = nullptr;
    // The group's shown copy when the program starts (first row of a group).
    double initialShown = kShownNever;
};

struct SettingRow {
    int id = 0;               // the control's command id
    std::string_view symbol;  // its ID_... symbol in res/ribbon.txt
    StateValue value;         // what it shows; unset for rule rows
    RefreshSpec refresh;
    CommandSpec command;
};

// Every setting row, in the order the refresh routines write them.
std::span<const SettingRow> SettingRows();

// The row of a control, or nullptr.
const SettingRow* FindSettingRow(int id);

// The shown-copy group of a row (an index into CKestroView::m_shown), or -1
// for a row that has no value. Rows with the same value share a group.
int ShownGroupOf(const SettingRow& row);
int ShownGroupCount();
// Every group's shown copy as the program starts.
std::vector<double> InitialShownCopies();
