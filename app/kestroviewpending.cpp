// The view's multi-step operations, one step per 200 ms from the scheduler:
// the save that first stamps the controller with the PC's time and date, and
// the small-current preset.
#include <cmath>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonrefresh.h"
#include "app/statusbar.h"
#include "link/actioncodes.h"
#include "link/liveimage.h"

namespace {

// The small-current preset's values.
constexpr double kPresetLineCurrent = 40.0;    // A
constexpr double kPresetPhaseCurrent = 130.0;  // A
constexpr int kPresetHighThrottle = 72;        // 3.60 V in 0.05 V steps

// Word 8 holds the low throttle in its low byte and the high throttle in its
// high byte; word 213 is the one-line communication word the preset clears.
constexpr int kThrottleWord = 8;
constexpr int kOneLineWord = 213;

}  // namespace

void CKestroView::StepPendingOp(const LocalDateTime& now) {
    switch (m_nPendingOp) {
        case PENDOP_SAVE:
            // Time and date go out on two later steps; both come from this
            // one moment, so a save across midnight never pairs one day's
            // time with the next day's date.
            m_saveStamp = now;
            m_nPendingOp = PENDOP_SEND_TIME;
            return;
        case PENDOP_SEND_TIME:
            // The newer dialect keeps the time and sends it with the date.
            m_frame.SendTime(m_saveStamp.hour, m_saveStamp.minute, m_saveStamp.second);
            m_nPendingOp = PENDOP_SEND_DATE;
            return;
        case PENDOP_SEND_DATE:
            m_frame.SendDate(m_saveStamp.year, m_saveStamp.month, m_saveStamp.day);
            m_nPendingOp = PENDOP_SAVE_COMMAND;
            return;
        case PENDOP_SAVE_COMMAND:
            if (m_frame.m_bCrcProtocol)
                m_frame.SendActionCommand(ACTION_SAVE);
            else
                SendFixedFrame(kLegacySave, m_abyCmdFrame, m_frame.TxSink());
            m_nPendingOp = PENDOP_IDLE;
            return;
        case PENDOP_SMALL_CURRENT:
            if (m_frame.SetMaxLineCurr(kPresetLineCurrent) == 0)
                CRibbonRefresh(*this).Show(ID_EDIT_MAXLINECURR, kPresetLineCurrent);
            m_nPendingOp = PENDOP_PHASE_CURRENT;
            return;
        case PENDOP_PHASE_CURRENT:
            if (m_frame.SetMaxPhaseCurr(kPresetPhaseCurrent) == 0)
                CRibbonRefresh(*this).Show(ID_EDIT_MAXPHASECURR, kPresetPhaseCurrent);
            m_nPendingOp = PENDOP_THROTTLE_HIGH;
            return;
        case PENDOP_THROTTLE_HIGH:
            if (PresetHighThrottle())
                CRibbonRefresh(*this).Show(ID_EDIT_THROTTLE_HIGH, kPresetHighThrottle);
            m_nPendingOp = PENDOP_CLEAR_WORD213;
            return;
        case PENDOP_CLEAR_WORD213:
            // The older dialect has no request for this word.
            if (m_frame.m_bCrcProtocol) {
                m_frame.m_abyLongFrame[4] = 0;
                m_frame.m_abyLongFrame[5] = 0;
                m_frame.SendFrame(kOneLineWord, 2);
                CRibbonRefresh(*this).Show(ID_COMBO_OLCIDLE, 0);
            }
            m_nPendingOp = PENDOP_CANCEL_LEARN;
            return;
        case PENDOP_CANCEL_LEARN:
            if (m_frame.m_bCrcProtocol)
                m_frame.SendActionCommand(ACTION_CANCEL_LEARN);
            else
                SendFixedFrame(kLegacyCancelLearn, m_abyCmdFrame, m_frame.TxSink());
            m_nPendingOp = PENDOP_IDLE;
            return;
        default:
            // Idle, or a value no sequence uses: nothing to do.
            return;
    }
}

bool CKestroView::PresetHighThrottle() {
    if (!m_frame.m_bCrcProtocol)
        return m_frame.SetHighThrottle(kPresetHighThrottle) == 0;
    // The newer dialect writes the whole word, so the low throttle goes out
    // with it: as its control shows it, or as the controller reported it
    // before the refresh showed it. A word the controller has never reported
    // would send an invented low throttle; the step is left out instead.
    const std::optional<double> reportedLow = m_ctrl.ReportedValue("m_nThrottleLow");
    if (!reportedLow) {
        if (m_frame.m_pStatusBar)
            m_frame.m_pStatusBar->ShowNote(
                kStatusPaneMessage,
                "HighThrottle not sent: the controller has not reported its throttle word yet.");
        return false;
    }
    // A shown copy of no known source (an earlier controller's), or one that
    // is no byte (an older controller's refused value), is not what the low
    // throttle holds: the controller's own value goes.
    std::string why;
    const std::optional<double> shownLow = PartnerShownCopy(ID_EDIT_THROTTLE_LOW, why);
    const bool shownIsByte = shownLow && *shownLow >= 0 && *shownLow <= 255;
    const int low = shownIsByte ? static_cast<int>(*shownLow) : static_cast<int>(*reportedLow);
    m_frame.m_abyLongFrame[4] = static_cast<uint8_t>(low & 0xFF);
    m_frame.m_abyLongFrame[5] = static_cast<uint8_t>(kPresetHighThrottle);
    m_frame.SendFrame(kThrottleWord, 2);
    return true;
}
