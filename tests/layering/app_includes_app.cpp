// Compiles: the application sees itself and the link below it.
#include "app/settingrow.h"
#include "link/ctrlstate.h"
