/*
 * Defines the shared link objects and resets them by assigning fresh values in place, so pointers
 * and references to them stay valid.
 */
#include "link/processstate.h"

#include "link/download.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/serialport.h"

CPara g_ParaDoc;
CPara g_ParaCtrl;
std::array<uint16_t, kLiveImageWords> g_awLiveImage{};
std::atomic<int> g_nCommError{0};
CDownload g_dlgDownload;

void ResetProcessState() {
    g_ParaDoc = CPara{};
    g_ParaCtrl = CPara{};
    g_awLiveImage.fill(0);
    ForgetReceivedWords();
    g_nCommError = 0;
    g_dlgDownload = CDownload{};
}
