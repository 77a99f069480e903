// The firmware update's 10 ms steps: ask the controller into its bootloader,
// find the bootloader with handshakes, then send the image package by package,
// each after the answer to the one before.
#include <chrono>
#include <thread>

#include "link/download.h"
#include "link/linkframe.h"

namespace {

using namespace std::chrono_literals;

// Handshakes sent before the bootloader is asked to start again.
constexpr int kDetectHandshakes = 50;
// Ticks (10 ms) a package's answer is waited for.
constexpr int kAnswerTicks = 300;
// Refusals of one package before the update gives up.
constexpr int kPackageRetries = 3;
// The progress bar's top, by image kind. A large image's package index can
// pass it (121 after the last package); the bar keeps it at the top.
constexpr int kSmallProgressTop = 59;
constexpr int kLargeProgressTop = 120;

// The request to enter the bootloader in the newer dialect, by firmware kind.
constexpr uint8_t kEnterIsolate = 15;
constexpr uint8_t kEnterCg56 = 16;
constexpr uint8_t kEnterBootloader = 5;
// The same request in the older dialect.
constexpr uint8_t kLegacyEnterBootloader[] = {0xAA, 0x04, 0xFB, 0x01, 0x55, 0x55, 0x54, 0xAB};

// A frame longer than a 1024-byte package's is handed to the port in two
// blocks with a pause between.
constexpr size_t kUnsplitFrameMax = 1031;
constexpr size_t kFirstBlockBytes = 1027;

}  // namespace

void CLinkFrame::OnTimer() {
    if (m_bInitPending)
        return;
    if (!g_dlgDownload.m_bRun) {
        g_dlgDownload.m_nUpdateState = UPDATE_STATE_STOPPED;
        return;
    }
    StepUpdate();
}

void CLinkFrame::SendBootPackage() {
    CDownload& dialog = g_dlgDownload;
    const BootFrame frame = BootPackage(dialog.m_nPackage);
    // A skip frame covering two packages moves on by one more.
    dialog.m_nPackage += frame.packagesCovered - 1;
    const std::vector<uint8_t>& bytes = frame.bytes;
    if (bytes.size() > kUnsplitFrameMax) {
        SendBytes(bytes.data(), kFirstBlockBytes);
        std::this_thread::sleep_for(1ms);
        SendBytes(bytes.data() + kFirstBlockBytes, bytes.size() - kFirstBlockBytes);
    } else {
        SendBytes(bytes.data(), bytes.size());
    }
}

void CLinkFrame::StepUpdate() {
    CDownload& d = g_dlgDownload;
    int& state = d.m_nUpdateState;
    switch (state) {
        case 200:
        case 201:
        case 202:
            if (m_bCrcProtocol)
                SendActionCommand(m_bIsolateFile ? kEnterIsolate
                                                 : (m_bCg56File ? kEnterCg56 : kEnterBootloader));
            else
                SendBytes(kLegacyEnterBootloader, sizeof kLegacyEnterBootloader);
            m_nRxState = 0;
            m_nRxIndex = 0;
            state = UPDATE_STATE_ENTERING;
            break;
        case 203:
        case 204:
        case 205:
            state = UPDATE_STATE_DETECT;
            break;
        case UPDATE_STATE_DETECT: {
            const std::vector<uint8_t> handshake = BootHandshake();
            SendBytes(handshake.data(), handshake.size());
            d.m_ctlProgress.SetRange(
                0, IsLargeFirmwareType(m_nFirmwareType) ? kLargeProgressTop : kSmallProgressTop);
            d.m_nWaitTicks = 0;
            d.m_nRetries = 0;
            d.m_strState = kStateDetect;
            d.m_nPackage = StartPackageIndex();
            if (d.m_nDetectCount < kDetectHandshakes) {
                ++d.m_nDetectCount;
            } else {
                d.m_nDetectCount = 0;
                state = UPDATE_STATE_STOPPED;
            }
            break;
        }
        case UPDATE_STATE_SEND_NEXT:
            // Only an answer to this package may move the update on.
            d.m_nAnswer = 0;
            SendBootPackage();
            d.ShowText(kStateSendPackage);
            d.m_nDetectCount = 0;
            state = UPDATE_STATE_WAIT;
            break;
        case UPDATE_STATE_WAIT:
            d.ShowText(kStateWaitAnswer);
            if (d.m_nAnswer == 1) {
                ++d.m_nPackage;
                d.m_ctlProgress.SetPos(d.m_nPackage);
                if (d.m_nPackage < PackageCount()) {
                    d.m_nAnswer = 0;
                    SendBootPackage();
                    d.m_strState = kStateSendPackage;
                } else {
                    state = UPDATE_STATE_SUCCESS;
                }
                d.m_nWaitTicks = 0;
                d.m_nRetries = 0;
                d.m_nAnswer = 0;
                d.Transfer();
            } else if (d.m_nAnswer == -1) {
                d.m_nAnswer = 0;
                ++d.m_nRetries;
                d.m_nWaitTicks = 0;
                state =
                    d.m_nRetries <= kPackageRetries ? UPDATE_STATE_SEND_NEXT : UPDATE_STATE_FAILED;
                d.Transfer();
            }
            if (++d.m_nWaitTicks > kAnswerTicks)
                state = UPDATE_STATE_NO_ANSWER;
            break;
        case UPDATE_STATE_SUCCESS:
            d.ShowText(kStateSuccess);
            state = UPDATE_STATE_IDLE;
            break;
        case UPDATE_STATE_FAILED:
            d.ShowText(kStateFailed);
            state = UPDATE_STATE_IDLE;
            break;
        case UPDATE_STATE_NO_ANSWER:
            d.ShowText(kStateNoAnswer);
            state = UPDATE_STATE_IDLE;
            break;
        default:
            break;
    }
}
