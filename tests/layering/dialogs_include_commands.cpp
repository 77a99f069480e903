// Must not compile: the dialogs' cores cannot see the ribbon's commands.
#include "commands/settingcommands.h"
