#include "link/download.h"

CDownload g_dlgDownload;
