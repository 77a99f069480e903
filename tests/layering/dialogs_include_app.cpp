// Compiles: the dialogs' cores see themselves and the application below them.
#include "app/noticequeue.h"
#include "dialogs/functionswitch.h"
