#pragma once
// What the main window does when it closes: keep the curve settings, stop the
// controller if it is connected, and release the port. The pieces are reached
// through an interface so the order can be checked without a port or a window.
class IFrameCloseTargets {
  public:
    virtual ~IFrameCloseTargets() = default;
    virtual void SaveCurveSettings() = 0;
    virtual bool IsPortOpen() const = 0;
    virtual void SendStopCommand() = 0;
    // Blocks until every block handed to the port has been written to the line.
    virtual void DrainTransmit() = 0;
    virtual void ClosePort() = 0;
};

// Runs the closing sequence. The stop command is drained to the line before
// the port closes, so closing cannot discard it from the send queue.
void RunFrameClose(IFrameCloseTargets& targets);
