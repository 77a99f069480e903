#include "link/linkframe.h"

#include "link/download.h"
#include "link/para.h"
#include "link/portsettings.h"

void CLinkFrame::OnLinkOpened() {
    m_bCommOn = 1;
    m_nRxState = 0;
    m_bPortOpen = 1;
    m_dwCtrlImageCrc1 = 0;
    m_dwCtrlImageCrc2 = 0;
}

CLinkFrame::CLinkFrame() : m_serialPort(ProgramPortMap()) {
    g_ParaCtrl.SetProductDefaults();
    g_ParaCtrl.m_bCrcLink = 1;
    g_dlgDownload.m_nUpdateState = UPDATE_STATE_IDLE;
}
