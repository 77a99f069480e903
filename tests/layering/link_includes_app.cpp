// Must not compile: the link layer cannot see the application.
#include "app/kestroview.h"
