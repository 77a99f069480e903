#include "link/ctrlstate.h"

#include "link/legacylayout.h"
#include "link/linkframe.h"
#include "link/liveimage.h"
#include "link/paracatalogue.h"
#include "link/scanblue.h"

CControllerState::CControllerState(CLinkFrame& link)
    : m_link(link), m_pScanBlue(std::make_unique<CScanBlue>()) {
    // A flat line-voltage trace until the controller reports one.
    m_anHistory[kHistoryLineVoltageChannel].fill(kHistoryLineVoltageStart);
    m_anNrpm.fill(kLimitCoeffStart);
    m_anIsmincoeff.fill(kLimitCoeffStart);
    m_link.m_pCtrlState = this;
}

CControllerState::~CControllerState() {
    if (m_link.m_pCtrlState == this)
        m_link.m_pCtrlState = nullptr;
}

static_assert(kLegacyFrameTypes == 31, "one bit per older-dialect frame type");

bool CControllerState::ValueReported(std::string_view target, int index) const {
    if (m_link.m_bCrcProtocol) {
        for (const ParaField& f : ParaWordCatalogue())
            if (f.target == target && (index < 0 || f.targetIndex < 0 || f.targetIndex == index) &&
                WordReceived(f.word))
                return true;
        return false;
    }
    for (const LegacyField& f : LegacyFrameLayout()) {
        if (f.target != target || f.type >= kLegacyFrameTypes ||
            !m_legacyFramesReported.test(f.type))
            continue;
        if (index < 0 || f.targetIndex < 0 ||
            (index >= f.targetIndex && index < f.targetIndex + f.count))
            return true;
    }
    return false;
}

void CControllerState::MarkLegacyFrameReported(int type) {
    if (type >= 0 && type < kLegacyFrameTypes)
        m_legacyFramesReported.set(static_cast<size_t>(type));
}

void CControllerState::ForgetReported() {
    m_legacyFramesReported.reset();
}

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
