// Must not compile: the application cannot see the dialogs' cores.
#include "dialogs/writepara.h"
