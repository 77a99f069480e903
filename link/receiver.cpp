// The controller receiver: assembles 16-byte frames and Bluetooth scan lines
// from single bytes, checks each frame in the dialect its identifier names,
// and hands valid frames to the decoders.
#include "link/receiver.h"

#include "link/ctrlframe.h"
#include "link/ctrlstate.h"
#include "link/linkframe.h"
#include "link/liveimage.h"
#include "link/para.h"

long CControllerState::OnRxByte(uintptr_t wParam, intptr_t lParam) {
    if (lParam < kRxFirstPort || lParam > kRxLastPort)
        return -1;
    const auto byte = static_cast<uint8_t>(wParam & 0xFF);
    const int state = m_link.m_nRxState;
    if (state == RX_STATE_IDLE) {
        RxIdleByte(byte);
    } else if (state == RX_STATE_IDENTIFIER) {
        RxIdentifierByte(byte);
    } else if (state >= RX_STATE_FRAME_FIRST && state <= RX_STATE_FRAME_LAST) {
        RxFrameByte(byte);
    } else if (state == RX_STATE_SCAN_LINE) {
        RxScanLineByte(byte);
    } else {
        // Not a state the receiver ever enters: start over from this byte.
        m_link.m_nRxState = RX_STATE_IDLE;
        RxIdleByte(byte);
    }
    return 0;
}

void CControllerState::RxIdleByte(uint8_t byte) {
    m_abyRxBuf.fill(0);
    if (byte == 0xAA) {
        m_abyRxBuf[0] = byte;
        m_link.m_nRxState = RX_STATE_IDENTIFIER;
    } else if (byte >= '0' && byte <= '9') {
        m_abyRxBuf[0] = byte;
        m_link.m_nRxIndex = 1;
        m_link.m_nRxState = RX_STATE_SCAN_LINE;
    }
}

void CControllerState::RxIdentifierByte(uint8_t byte) {
    m_abyRxBuf[1] = byte;
    // While the firmware updater owns the link only bootloader replies count.
    if (m_link.m_bMonitor || byte == kBootReplyType)
        m_link.m_nRxState = RX_STATE_FRAME_FIRST;
    else
        m_link.m_nRxState = RX_STATE_IDLE;
}

void CControllerState::RxFrameByte(uint8_t byte) {
    int& state = m_link.m_nRxState;
    m_abyRxBuf[state] = byte;
    if (state < RX_STATE_FRAME_LAST) {
        ++state;
        return;
    }
    // A complete frame, good or bad; the next byte is looked at while idle.
    state = RX_STATE_IDLE;
    HandleFrame();
}

void CControllerState::HandleFrame() {
    const uint8_t* frame = m_abyRxBuf.data();
    const uint8_t identifier = frame[1];

    if (IsCrcDialect(identifier)) {
        if (!IsValidCrcFrame(frame))
            return;
        ++m_nRxFrameCount;
        m_nRxIdleTicks = 0;
        m_link.TakeDialect(1);
        DecodeCrcBlock(identifier & kBlockIdMask);
        g_ParaCtrl.m_bFromController = 1;
        if (CarriesAccessState(identifier & kBlockIdMask))
            ++m_nAccessReports;
        return;
    }

    if (!IsValidLegacyFrame(frame))
        return;
    m_link.m_dwCtrlImageCrc1 = 0;
    m_link.m_dwCtrlImageCrc2 = 0;
    ++m_nRxFrameCount;
    m_nRxIdleTicks = 0;
    if (identifier == kBootReplyType) {
        HandleBootReply();
        return;
    }
    // Only the live-status frame switches the link to the older dialect; other
    // older-dialect frames, bootloader replies among them, leave it as it was.
    if (identifier == kLegacyLiveStatusType)
        m_link.TakeDialect(0);
    DecodeLegacyFrame(identifier);
    g_ParaCtrl.m_bFromController = 1;
    if (identifier == kLegacyLiveStatusType)
        ++m_nAccessReports;
}
