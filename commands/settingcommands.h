#pragma once
// The setting commands: the one recipe every ribbon setting follows, driven
// by the command part of its setting row (app/settingcommand.h).
#include <optional>
#include <string>
#include <string_view>

class CKestroView;
struct SettingRow;

// What a setting command this version does not offer says, and all it does.
constexpr const char* kCustomVersionDisabled = "Custom version disabled";

// Runs the command of a row as its control's event does: reads the control,
// tests, scales, merges and sends, stores the shown copy and echoes.
void RunSettingCommand(CKestroView& view, const SettingRow& row);

// The number typed into an edit. Blanks around it and the unit the control
// shows after it ("130A", "48 V") are allowed; anything else is refused, as
// are an empty text, a whole number outside int and a real that is not finite.
std::optional<double> ParseSettingNumber(std::string_view text, bool real, std::string_view unit);

// The unit a row's control shows after its number ("" for none).
std::string UnitOf(const SettingRow& row);
