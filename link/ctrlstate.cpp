/*
 * Keeps the controller's state and guards access to its shared stores. Reported values live in two
 * parallel arrays, one of values and one of marks, both indexed by the slot that ReportSlot finds
 * for a member name. History and scope samples are written at the current position, which the put
 * methods check but do not advance.
 */
#include "link/ctrlstate.h"

#include <algorithm>

#include "link/linkframe.h"
#include "link/liveimage.h"
#include "link/scanblue.h"
#include "link/statetargets.h"

CControllerState::CControllerState(CLinkFrame& link)
    : m_link(link),
      m_pScanBlue(std::make_unique<CScanBlue>()),
      m_reportedValues(static_cast<size_t>(ReportSlotCount())),
      m_reportedMarks(static_cast<size_t>(ReportSlotCount())) {
    // A flat line-voltage trace until the controller reports one.
    m_anHistory[kHistoryLineVoltageChannel].fill(kHistoryLineVoltageStart);
    m_anNrpm.fill(kLimitCoeffStart);
    m_anIsmincoeff.fill(kLimitCoeffStart);
    m_link.m_pCtrlState = this;
}

CControllerState::~CControllerState() {
    // Another state may have registered with the link since; its pointer must survive this
    // destructor.
    if (m_link.m_pCtrlState == this)
        m_link.m_pCtrlState = nullptr;
}

bool CControllerState::ValueReported(std::string_view target, int index) const {
    // An element counts as reported when either its own slot or that of the member as a whole is
    // marked.
    if (index >= 0)
        return ReportedValue(target, index).has_value() || ReportedValue(target).has_value();
    const int first = ReportSlot(target, -1);
    if (first < 0)
        return false;
    // Without an index any marked slot of the member will do; this relies on a member's slots
    // lying in one run from its index -1 slot.
    for (int k = 0; k < kReportSlotsPerMember; ++k)
        if (m_reportedMarks[static_cast<size_t>(first + k)])
            return true;
    return false;
}

std::optional<double> CControllerState::ReportedValue(std::string_view target, int index) const {
    const int slot = ReportSlot(target, index);
    if (slot < 0 || !m_reportedMarks[static_cast<size_t>(slot)])
        return std::nullopt;
    return m_reportedValues[static_cast<size_t>(slot)];
}

double CControllerState::ReportedOr(std::string_view target, double otherwise) const {
    return ReportedValue(target).value_or(otherwise);
}

void CControllerState::NoteReported(int slot, double value) {
    // A slot of -1 is what a field carries when it is shown but must not count as reported.
    if (slot < 0 || static_cast<size_t>(slot) >= m_reportedMarks.size())
        return;
    m_reportedValues[static_cast<size_t>(slot)] = value;
    m_reportedMarks[static_cast<size_t>(slot)] = 1;
}

void CControllerState::ForgetReported() {
    // Old values stay in their array; ReportedValue tests the mark first, so they cannot be read
    // again until noted anew.
    std::fill(m_reportedMarks.begin(), m_reportedMarks.end(), uint8_t{0});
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
    // Out of range reads as 0, which a caller cannot tell from a stored 0.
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
