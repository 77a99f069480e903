#include "link/linkframe.h"

#include "link/download.h"
#include "link/para.h"
#include "link/portsettings.h"

CLinkFrame::CLinkFrame() : m_serialPort(ProgramPortMap()) {
    g_ParaCtrl.SetProductDefaults();
    g_ParaCtrl.m_bCrcLink = 1;
    g_dlgDownload.m_nUpdateState = UPDATE_STATE_IDLE;
}
