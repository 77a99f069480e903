// Replies of the controller's bootloader during a firmware update.
#include "link/ctrlstate.h"
#include "link/download.h"
#include "link/le32.h"
#include "link/linkframe.h"

namespace {

constexpr int kReplyStatus = 1;
constexpr int kReplyNak = 2;
constexpr int kReplyAck = 3;
constexpr int kReplyNak2 = 4;
constexpr int kReplyPackageCrcFirst = 5;
constexpr int kReplyPackageCrcLast = 125;
constexpr int kStatusCrcEntry = 4;

}  // namespace

// Reads one reply from m_abyRxBuf: the code in byte 2, then up to two 32-bit CRCs from bytes 4 and
// 8. The download dialog learns the outcome through m_nUpdateState or m_nAnswer, 1 for accepted
// and -1 for refused. An unlisted code such as 0 or 126 changes nothing.
void CControllerState::HandleBootReply() {
    const uint8_t* frame = m_abyRxBuf.data();
    // The code travels twice; a reply whose copies differ is not trusted.
    if (frame[2] != frame[3])
        return;
    const int code = frame[2];
    auto& crc = m_link.m_adwCtrlPackageCrc;

    if (code == kReplyStatus) {
        g_dlgDownload.m_nUpdateState = UPDATE_STATE_SEND_NEXT;
        crc[kStatusCrcEntry] = ReadLe32(frame + 4);
        crc[kStatusCrcEntry + 1] = ReadLe32(frame + 8);
    } else if (code == kReplyNak || code == kReplyNak2) {
        g_dlgDownload.m_nAnswer = -1;
    } else if (code == kReplyAck) {
        g_dlgDownload.m_nAnswer = 1;
    } else if (code >= kReplyPackageCrcFirst && code <= kReplyPackageCrcLast) {
        // Code 125 fills entries 125 and 126, so the table needs at least 127 entries.
        crc[code] = ReadLe32(frame + 4);
        crc[code + 1] = ReadLe32(frame + 8);
        g_dlgDownload.m_nAnswer = 1;
    }
}
