// Answers of a Bluetooth serial module to its device search, which share the
// line with the controller's frames: "d:" + address + ':' + name + signal byte.
#include <cstring>

#include "link/ctrlstate.h"
#include "link/linkframe.h"
#include "link/receiver.h"
#include "link/scanblue.h"

namespace {
constexpr int kScanSignalLastPos = static_cast<int>(kRxBufSize) - kScanSuffixSize;
}

void CControllerState::EndScanLine() {
    m_link.m_nRxIndex = 0;
    m_link.m_nRxState = RX_STATE_IDLE;
}

void CControllerState::RxScanLineByte(uint8_t byte) {
    int& index = m_link.m_nRxIndex;
    if (index < 1 || index > kScanSignalLastPos) {
        EndScanLine();  // position not one this receiver set: never write there
        return;
    }
    m_abyRxBuf[index] = byte;
    if (m_abyRxBuf[1] != ':') {
        EndScanLine();
        return;
    }
    if (byte < kScanSignalMin) {
        ++index;
        if (index == kScanAddressColonPos + 1 && m_abyRxBuf[kScanAddressColonPos] != ':')
            EndScanLine();
        else if (index > kScanSignalLastPos)
            EndScanLine();  // no room left for the signal and its suffix
        return;
    }
    if (index < kScanSignalFirstPos) {
        EndScanLine();
        return;
    }
    FinishScanLine(index);
}

void CControllerState::FinishScanLine(int signalPos) {
    // The signal byte becomes " -" and the three digits of 255 - signal.
    const int strength = 255 - m_abyRxBuf[signalPos];
    uint8_t* suffix = m_abyRxBuf.data() + signalPos;
    suffix[0] = ' ';
    suffix[1] = '-';
    suffix[2] = static_cast<uint8_t>('0' + strength / 100);
    suffix[3] = static_cast<uint8_t>('0' + strength / 10 % 10);
    suffix[4] = static_cast<uint8_t>('0' + strength % 10);
    suffix[5] = 0;

    const char* text = reinterpret_cast<const char*>(m_abyRxBuf.data());
    const std::string line(text, strnlen(text, kRxBufSize));
    const int row = m_abyRxBuf[0] - '0';

    EndScanLine();  // back to idle before the dialog is told
    m_pScanBlue->StoreRow(row, line);
}
