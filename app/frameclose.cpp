/*
 * Saves the curve settings even without an open port, then shuts down an open one.
 */
#include "app/frameclose.h"

void RunFrameClose(IFrameCloseTargets& targets) {
    targets.SaveCurveSettings();
    if (!targets.IsPortOpen())
        return;
    targets.SendStopCommand();
    targets.DrainTransmit();
    targets.ClosePort();
}
