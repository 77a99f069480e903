#pragma once
// How a setting row's control sends its value to the controller: the part of
// a setting row that the setting commands read (see app/settingrow.h). A row
// whose command is not described here has no command of its own.
struct CommandSpec {};
