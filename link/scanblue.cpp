#include "link/scanblue.h"

void CScanBlue::StoreRow(int row, const std::string& text) {
    if (row < 0 || row >= kScanRowCount)
        return;
    m_strDevice[row] = text.substr(0, kScanRowMaxText);
    if (m_bShown && m_onRowsChanged)
        m_onRowsChanged();
}
