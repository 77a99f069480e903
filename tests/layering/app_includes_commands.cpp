// Must not compile: the application cannot see the ribbon's commands.
#include "commands/settingcommands.h"
