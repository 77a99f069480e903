/*
 * Constructing the frame resets the shared parameter and download globals.
 */
#include "app/mainfrm.h"

#include "link/download.h"
#include "link/para.h"

CMainFrame::CMainFrame() {
    g_ParaCtrl.SetProductDefaults();
    g_ParaCtrl.m_bCrcLink = 1;
    g_dlgDownload.m_nUpdateState = UPDATE_STATE_IDLE;
}
