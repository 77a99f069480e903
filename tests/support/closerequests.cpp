/*
 * Finds the windows whose _NET_WM_PID property names a given process and sends each of them a
 * WM_DELETE_WINDOW client message. The search walks the window tree down from the default root
 * window and sorts matches into hidden and viewable ones, which are joined hidden first. Searching
 * and sending each open and close a display connection of their own, so only window ids pass
 * between the two steps.
 */
#include "support/closerequests.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace {

unsigned long WindowPid(Display* display, Window window, Atom pidAtom) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    // A window without the property yields type None and a count of 0, so the result stays 0,
    // which stands for "no pid".
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<unsigned long*>(data);  // Xlib hands 32-bit items as longs
    // Xlib can return a buffer even when the type or format check fails, so it is freed outside
    // that condition.
    if (data)
        XFree(data);
    return pid;
}

// Under a reparenting window manager a program's windows sit inside its
// frames, so the whole tree is searched.
void CollectWindows(Display* display, Window parent, Atom pidAtom, unsigned long pid,
                    std::vector<Window>& hidden, std::vector<Window>& shown) {
    Window root = 0, parentOfParent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return;
    for (unsigned k = 0; k < count; ++k) {
        const Window window = children[k];
        XWindowAttributes attributes;
        // IsViewable requires every ancestor to be mapped too, so a mapped window inside an
        // unmapped parent counts as hidden.
        if (WindowPid(display, window, pidAtom) == pid &&
            XGetWindowAttributes(display, window, &attributes))
            (attributes.map_state == IsViewable ? shown : hidden).push_back(window);
        CollectWindows(display, window, pidAtom, pid, hidden, shown);
    }
    if (children)
        XFree(children);
}

}  // namespace

bool AskToClose(const std::vector<unsigned long>& windows) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    for (const Window window : windows) {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = protocols;
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(deleteWindow);
        close.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the event to the client that created the
        // window.
        XSendEvent(display, window, False, NoEventMask, &close);
    }
    XFlush(display);
    XCloseDisplay(display);
    // True means the requests went out, not that any window has closed.
    return true;
}

int AskEveryWindowToClose(pid_t pid) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    std::vector<Window> hidden, shown;
    CollectWindows(display, DefaultRootWindow(display), pidAtom, static_cast<unsigned long>(pid),
                   hidden, shown);
    XCloseDisplay(display);
    hidden.insert(hidden.end(), shown.begin(), shown.end());
    return AskToClose(hidden) ? static_cast<int>(hidden.size()) : -1;
}
