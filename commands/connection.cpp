// The "ComPort" panel of the "Comm" category: the user's own way to pick the
// COM port and switch the controller link on and off (the start-up scan and
// the scheduler's close after a lost device do the same by themselves), and
// the "Bluetooth" button that opens the module dialog.
#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "app/statusbar.h"
#include "link/linkopen.h"
#include "link/para.h"
#include "link/scanblue.h"
#include "link/serialport.h"

namespace {

constexpr int kOnOffItemOn = 0;

// Position in the Baud list to the baud the firmware updater reopens at.
int BaudOfItem(int item) {
    if (item <= 0)
        return 19200;
    return item == 1 ? 115200 : 921600;
}

}  // namespace

void CKestroView::RegisterConnectionCommands() {
    m_commands.Add(ID_COMPORT, [this] { OnComport(); });
    m_commands.Add(ID_BAUDRATE, [this] { OnBaudrate(); });
    m_commands.Add(ID_COMMONOFF, [this] { OnCommonoff(); });
    m_commands.Add(ID_BUTTON_SCAN, [this] { OnButtonScan(); });
}

void CKestroView::OnComport() {
    IRibbon* ribbon = m_frame.m_pRibbon;
    const int number = (ribbon ? ribbon->GetSelection(ID_COMPORT) : -1) + 1;
    m_frame.m_nPortNumber = static_cast<int16_t>(number);
    // A COM number means nothing on this system by itself: say which device
    // it stands for, by the same map the port opens with.
    if (m_frame.m_pStatusBar)
        m_frame.m_pStatusBar->ShowNote(kStatusPaneMessage,
                                       m_frame.m_serialPort.PortMap().Describe(number));
}

void CKestroView::OnBaudrate() {
    // The Baud list is read when the link is switched on.
}

void CKestroView::OnCommonoff() {
    IRibbon* ribbon = m_frame.m_pRibbon;
    const auto selection = [ribbon](int id) { return ribbon ? ribbon->GetSelection(id) : -1; };
    const auto select = [ribbon](int id, int item) {
        if (ribbon)
            ribbon->SetSelection(id, item);
    };

    if (selection(ID_COMMONOFF) == kOnOffItemOff) {
        if (m_frame.m_bPortOpen == 1)
            m_frame.m_serialPort.CloseComPort();
        m_frame.m_bPortOpen = 0;
        m_frame.m_bCommOn = 0;
        select(ID_COMMONOFF, kOnOffItemOff);
    } else {
        select(ID_COMMONOFF, kOnOffItemOn);
        // An open link stays as it is: a changed port or baud takes effect
        // after "Off" and "On".
        if (m_frame.m_bPortOpen == 0) {
            m_frame.m_nPortNumber = static_cast<int16_t>(selection(ID_COMPORT) + 1);
            const int baud = BaudOfItem(selection(ID_BAUDRATE));
            m_frame.m_nPortBaud = baud;
            std::string reason;
            if (OpenControllerLink(m_frame.m_serialPort, m_frame.m_nPortNumber, &reason)) {
                m_frame.OnLinkOpened();
                if (!g_ParaDoc.SaveComSettings(m_frame.m_nPortNumber, baud))
                    m_notices.Post("The port settings could not be saved to " + SettingsFilePath() +
                                   ".");
            } else {
                if (ribbon)
                    ribbon->SetText(ID_COMMONOFF, "OFF");
                m_frame.m_bCommOn = 0;
                m_notices.Post("Comm port Can not be opened.\n" + reason);
                m_frame.m_bPortOpen = 0;
            }
        }
    }
    m_ctrl.m_nRxFrameCount = 0;
}

void CKestroView::OnButtonScan() {
    if (!m_pScanBlueDialog)
        return;
    m_ctrl.m_pScanBlue->m_pOwnerFrame = &m_frame;
    m_ctrl.m_pScanBlue->m_bShown = 1;
    m_pScanBlueDialog->DoModal(*m_ctrl.m_pScanBlue);
    // However the dialog ended, the receiver must not refresh it any more.
    m_ctrl.m_pScanBlue->m_bShown = 0;
}
