// Compiles: the dialogs' cores see themselves and the application below them.
#include "dialogs/functionswitch.h"
#include "app/noticequeue.h"
