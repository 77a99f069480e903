// The link start-up of the view's first paint with valid port settings.
#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "link/linkopen.h"
#include "link/para.h"
#include "link/serialport.h"

namespace {

constexpr int kHighestScannedPort = 63;
constexpr uint8_t kRequestAll = 0xF1;

int BaudItem(int baud) {
    if (baud == 921600)
        return 2;
    if (baud == 115200)
        return 1;
    return 0;
}

}  // namespace

void CKestroView::InitCommunication() {
    if (m_linkHooks.openLabelListener)
        m_linkHooks.openLabelListener();
    if (m_pWindow)
        m_pWindow->StartTimer(IDT_VIEW_REFRESH, kViewRefreshPeriodMs);

    IRibbon* ribbon = m_frame.m_pRibbon;
    const auto select = [ribbon](int id, int index) {
        if (ribbon)
            ribbon->SetSelection(id, index);
    };
    const auto setText = [ribbon](int id, const char* text) {
        if (ribbon)
            ribbon->SetText(id, text);
    };

    select(ID_COMMONOFF, 0);
    select(ID_COMPORT, g_ParaDoc.m_nComPort - 1);
    select(ID_BAUDRATE, BaudItem(g_ParaDoc.m_nBaudRate));
    m_frame.m_nPortBaud = g_ParaDoc.m_nBaudRate;

    // Opening the port again (the user switched it on before the settings
    // were valid) first ends the running receive thread inside OpenPort.
    CSerialPort& port = m_frame.m_serialPort;
    bool open = OpenControllerLink(port, g_ParaDoc.m_nComPort);
    for (int number = 1; !open && number <= kHighestScannedPort; ++number) {
        if (OpenControllerLink(port, number)) {
            open = true;
            // Kept for this run only; the settings file keeps its number.
            g_ParaDoc.m_nComPort = number;
            select(ID_COMPORT, number - 1);
        }
    }

    if (open) {
        setText(ID_COMMONOFF, "On");
        m_frame.OnLinkOpened();
        m_frame.SendRequest(kRequestAll);
        g_nCommError = 0;
    } else {
        setText(ID_COMMONOFF, "Off");
        m_frame.m_bCommOn = 0;
        m_frame.m_bPortOpen = 0;
    }

    for (int id :
         {ID_COMBO_GATHERITEM1, ID_COMBO_GATHERITEM2, ID_COMBO_GATHERITEM3, ID_COMBO_GATHERSTEP})
        select(id, 0);
    m_ctrl.m_nRxFrameCount = 0;
    m_frame.m_nPortNumber = static_cast<int16_t>(g_ParaDoc.m_nComPort);
    if (m_pWindow)
        m_pWindow->Invalidate(false);
}
