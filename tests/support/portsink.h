#pragma once
// A recording sink standing in for the serial port of a main frame: like the
// port, it zeroes the port's count of ticks without a transmission on every
// block it takes, so the scheduler's keep-alive sees what it sees live.
#include "app/mainfrm.h"
#include "support/recordingsink.h"

class PortRecordingSink : public RecordingSink {
  public:
    explicit PortRecordingSink(CMainFrame& frame) : m_frame(frame) { frame.SetTxSink(this); }

    bool SendBlock(const uint8_t* data, size_t length) override {
        m_frame.m_serialPort.m_nTxIdleTicks = 0;
        return RecordingSink::SendBlock(data, length);
    }

  private:
    CMainFrame& m_frame;
};
