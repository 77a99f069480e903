// Compiles: the link layer sees itself (shows the probes' command line works).
#include "link/ctrlstate.h"
#include "link/linkframe.h"
