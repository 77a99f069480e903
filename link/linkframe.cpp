/*
 * Ties received values to the device and dialect now on the line: a port open and a change of
 * dialect both lead to ForgetReceived, which clears the records of what was reported.
 */
#include "link/linkframe.h"

#include "link/ctrlstate.h"
#include "link/download.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/portsettings.h"

void CLinkFrame::OnLinkOpened() {
    m_bCommOn = 1;
    m_nRxState = 0;
    m_bPortOpen = 1;
    ForgetReceived();
}

void CLinkFrame::ForgetReceived() {
    m_dwCtrlImageCrc1 = 0;
    m_dwCtrlImageCrc2 = 0;
    ForgetReceivedWords();
    ForgetControllerParaReports();
    if (m_pCtrlState)
        m_pCtrlState->ForgetReported();
    if (m_pReceivedCopies)
        m_pReceivedCopies->ForgetReceivedCopies();
}

void CLinkFrame::TakeDialect(int crc) {
    // The old flag is compared before it is overwritten, so a repeated dialect clears nothing.
    if (m_bCrcProtocol != crc)
        OnDialectChanged();
    m_bCrcProtocol = crc;
    g_ParaCtrl.m_bCrcLink = crc;
}

void CLinkFrame::OnDialectChanged() {
    ForgetReceived();
}

CLinkFrame::CLinkFrame() : m_serialPort(ProgramPortMap()) {
    g_ParaCtrl.SetProductDefaults();
    g_ParaCtrl.m_bCrcLink = 1;
    g_dlgDownload.m_nUpdateState = UPDATE_STATE_IDLE;
}
