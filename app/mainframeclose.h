#pragma once
// The closing sequence's pieces on the main frame and its real port, for the
// window that runs RunFrameClose when it closes.
#include "app/frameclose.h"

class CMainFrame;

class CMainFrameCloseTargets : public IFrameCloseTargets {
  public:
    explicit CMainFrameCloseTargets(CMainFrame& frame) : m_frame(frame) {}

    void SaveCurveSettings() override;
    bool IsPortOpen() const override;
    void SendStopCommand() override;
    void DrainTransmit() override;
    void ClosePort() override;

  private:
    CMainFrame& m_frame;
};
