#include "link/ctrlstate.h"

#include "link/linkframe.h"
#include "link/scanblue.h"

CControllerState::CControllerState(CLinkFrame& link)
    : m_link(link), m_pScanBlue(std::make_unique<CScanBlue>()) {
    // A flat line-voltage trace until the controller reports one.
    m_anHistory[kHistoryLineVoltageChannel].fill(kHistoryLineVoltageStart);
    m_anNrpm.fill(kLimitCoeffStart);
    m_anIsmincoeff.fill(kLimitCoeffStart);
}

CControllerState::~CControllerState() = default;

bool CControllerState::PutHistorySample(int channel, int value) {
    if (channel < 0 || channel >= kHistoryChannels)
        return false;
    if (m_nHistPos < 0 || m_nHistPos >= kHistoryLength)
        return false;
    m_anHistory[channel][m_nHistPos] = value;
    return true;
}

bool CControllerState::PutScopeSample(int channel, int16_t value) {
    if (channel < 0 || channel >= kScopeChannels)
        return false;
    if (m_nScopePos < 0 || m_nScopePos >= kScopeLength)
        return false;
    m_asScope[channel][m_nScopePos] = value;
    return true;
}

int CControllerState::HistorySample(int channel, int position) const {
    if (channel < 0 || channel >= kHistoryChannels)
        return 0;
    if (position < 0 || position >= kHistoryLength)
        return 0;
    return m_anHistory[channel][position];
}

int16_t CControllerState::ScopeSample(int channel, int position) const {
    if (channel < 0 || channel >= kScopeChannels)
        return 0;
    if (position < 0 || position >= kScopeLength)
        return 0;
    return m_asScope[channel][position];
}
