#pragma once
// Opening the controller link on a COM number: the device at the link's fixed
// line settings (19200 baud, 8N1, whatever baud the settings name) and its
// receive thread. The start-up scan and the connection panel open the link
// the same way.
#include <string>

class CSerialPort;

// Opens the port and starts its receive thread. A thread that cannot start
// closes the device again, so the link is either wholly open or not at all:
// never a port that looks open and receives nothing. On failure `reason` (if
// given) gets one line for the user.
bool OpenControllerLink(CSerialPort& port, int portNumber, std::string* reason = nullptr);
