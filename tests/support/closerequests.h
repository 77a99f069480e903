#pragma once
// Close requests as a desktop sends them: the window manager's
// WM_DELETE_WINDOW message, to every window of a process (what "close all
// windows" of a taskbar, or a script closing a program, does).
#include <sys/types.h>

#include <vector>

// Sends the request to every X window of the process (those carrying its
// _NET_WM_PID), the windows not on show first: a program handles its
// requests in order, so the hidden ones are answered before the main
// window's close ends the program. The number of windows asked, or -1 when
// the display cannot be reached.
int AskEveryWindowToClose(pid_t pid);

// Sends the request to these X windows, in this order. False when the
// display cannot be reached.
bool AskToClose(const std::vector<unsigned long>& windows);
