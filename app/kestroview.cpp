#include "app/kestroview.h"

#include "app/commandids.h"
#include "app/mainfrm.h"
#include "commands/scanblue.h"

CKestroView::CKestroView(CMainFrame& frame)
    : m_frame(frame), m_pScanBlue(std::make_unique<CScanBlue>()) {
    // A flat line-voltage trace until the controller reports one.
    m_anHistory[kHistoryLineVoltageChannel].fill(kHistoryLineVoltageStart);
    m_anNrpm.fill(kLimitCoeffStart);
    m_anIsmincoeff.fill(kLimitCoeffStart);
    m_anNrpmShown.fill(kNeverShown);
    m_anIsmincoeffShown.fill(kNeverShown);
    RegisterCommands();
}

void CKestroView::RegisterCommands() {
    // Controller login.
    m_commands.Add(ID_BUTTON_PASSWORD2, [this] { OnButtonPassword2(); });

    // Display and view commands.

    // Action commands.

    // Setting commands.

    // Connection panel and Bluetooth module.

    // Firmware update.

    // Parameter transfer.
}

CKestroView::~CKestroView() = default;

bool CKestroView::PutHistorySample(int channel, int value) {
    if (channel < 0 || channel >= kHistoryChannels)
        return false;
    if (m_nHistPos < 0 || m_nHistPos >= kHistoryLength)
        return false;
    m_anHistory[channel][m_nHistPos] = value;
    return true;
}

bool CKestroView::PutScopeSample(int channel, int16_t value) {
    if (channel < 0 || channel >= kScopeChannels)
        return false;
    if (m_nScopePos < 0 || m_nScopePos >= kScopeLength)
        return false;
    m_asScope[channel][m_nScopePos] = value;
    return true;
}

int CKestroView::HistorySample(int channel, int position) const {
    if (channel < 0 || channel >= kHistoryChannels)
        return 0;
    if (position < 0 || position >= kHistoryLength)
        return 0;
    return m_anHistory[channel][position];
}

int16_t CKestroView::ScopeSample(int channel, int position) const {
    if (channel < 0 || channel >= kScopeChannels)
        return 0;
    if (position < 0 || position >= kScopeLength)
        return 0;
    return m_asScope[channel][position];
}
