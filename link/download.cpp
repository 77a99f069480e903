#include "link/download.h"

void CDownload::OnInitDialog() {
    m_bRun = 1;
    m_ctlProgress.SetRange(0, 59);
    m_ctlProgress.SetPos(0);
}

void CDownload::Stop() {
    m_bRun = 0;
    m_nPackage = 0;
    m_nUpdateState = UPDATE_STATE_DETECT;
    // An answer that arrives after the dialog closed belongs to no package.
    m_nAnswer = 0;
}

void CDownload::Transfer() const {
    if (m_pWindow)
        m_pWindow->ShowMembers(*this);
}

void CDownload::ShowText(const char* text) {
    m_strState = text;
    Transfer();
}
