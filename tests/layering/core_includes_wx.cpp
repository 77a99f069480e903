// Must not compile: the core cannot see the windows.
#include "wx/mainwindow.h"
