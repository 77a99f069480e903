/*
 * Keeps the device rows of a Bluetooth search and sends the module its AT commands through the
 * owner frame's byte sink. Scan lines arrive through StoreRow; searches and resets empty the rows.
 * These changes reach the window through RowsChanged, but only while the dialog is shown.
 */
#include "link/scanblue.h"

#include <algorithm>
#include <cstring>

#include "link/linkframe.h"

void CScanBlue::StoreRow(int row, const std::string& text) {
    if (row < 0 || row >= kScanRowCount)
        return;
    m_strDevice[row] = text.substr(0, kScanRowMaxText);
    RowsChanged();
}

void CScanBlue::RowsChanged() {
    if (m_bShown && m_onRowsChanged)
        m_onRowsChanged();
}

void CScanBlue::SendModuleCommand(std::string_view command) {
    // The buffer holds 16 bytes, enough for "AT+CONN=3" at 9; anything longer would be cut.
    const size_t length = std::min(command.size(), m_szCmd.size());
    std::memcpy(m_szCmd.data(), command.data(), length);
    if (!m_pOwnerFrame)
        return;
    if (IByteSink* sink = m_pOwnerFrame->TxSink())
        sink->SendBlock(reinterpret_cast<const uint8_t*>(m_szCmd.data()), length);
    // The answer starts a new line: whatever frame or line the receiver was
    // in the middle of is dropped.
    m_pOwnerFrame->m_nRxState = 0;
}

void CScanBlue::OnScanBluetooth() {
    m_strDevice.fill(std::string());
    RowsChanged();
    SendModuleCommand(kBluetoothInquiry);
}

void CScanBlue::OnResetBluetooth() {
    SendModuleCommand(kBluetoothReset);
    m_strDevice.fill(std::string());
    RowsChanged();
}

bool CScanBlue::CanConnect(int row) const {
    return row >= 0 && row < kScanRowCount && !m_strDevice[row].empty();
}

bool CScanBlue::OnConnectRow(int row) {
    if (!CanConnect(row))
        return false;
    std::string command(kBluetoothConnect);
    // One character is enough because CanConnect has limited the row to 0 to 9.
    command += static_cast<char>('0' + row);
    SendModuleCommand(command);
    return true;
}

void CScanBlue::OnBnClickedOk(const std::array<std::string, kScanRowCount>& editTexts) {
    // The window is not told to refresh, since these texts came from its own edits.
    for (int k = 0; k < kScanRowCount; ++k)
        m_strDevice[k] = editTexts[k].substr(0, kScanEditMaxText);
    m_bShown = 0;
}

void CScanBlue::OnCancel() {
    m_bShown = 0;
}
