/*
 * Opens the port, then starts its receive thread, undoing the first step when the second fails and
 * passing the cause back through the optional string.
 */
#include "link/linkopen.h"

#include "link/serialport.h"

bool OpenControllerLink(CSerialPort& port, int portNumber, std::string* reason) {
    if (!port.OpenPort(portNumber, kLinkBaud, 'N', 8, 1, kSendBufferSize)) {
        if (reason)
            *reason = port.LastOpenError().reason;
        return false;
    }
    if (!port.StartCommThread()) {
        port.CloseComPort();
        if (reason)
            *reason = "The receive thread of " + port.DevicePath() + " could not be started.";
        return false;
    }
    return true;
}
