// The view's multi-step operations, one step per 200 ms from the scheduler:
// the save that first stamps the controller with the PC's time and date, and
// the small-current preset.
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/actioncodes.h"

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
        default:
            // Idle, or a value no sequence uses: nothing to do.
            return;
    }
}
