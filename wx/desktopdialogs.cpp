/*
 * Finds this process's dialogs among the root window's children and sends each the message a
 * window manager sends for the close button. It uses an X connection of its own, opened and closed
 * within the call. The messages are only sent: a true result means that a dialog was asked, not
 * that it has closed.
 */
#include "wx/desktopdialogs.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace {

// The one 32-bit value of a window's property, or 0 when it has none.
unsigned long CardinalProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    // Asks for one item at most, so a property holding a list gives its first value.
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        actualType == type && format == 32 && count == 1)
        value = *reinterpret_cast<unsigned long*>(data);  // Xlib hands 32-bit items as longs
    // Freed outside the test above, because Xlib can hand out a buffer even when the type does not
    // match.
    if (data)
        XFree(data);
    return value;
}

}  // namespace

bool CloseDesktopDialogs() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom typeAtom = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialogType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const auto ownPid = static_cast<unsigned long>(getpid());

    bool found = false;
    // If the query fails, the count stays 0 and the loop is skipped.
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned k = 0; k < count; ++k) {
        const Window window = children[k];
        XWindowAttributes attributes;
        // A window lacking either property reads as 0, which is neither a process id of ours nor a
        // valid atom, so it is passed over.
        if (!XGetWindowAttributes(display, window, &attributes) ||
            attributes.map_state != IsViewable ||
            CardinalProperty(display, window, pidAtom, XA_CARDINAL) != ownPid ||
            CardinalProperty(display, window, typeAtom, XA_ATOM) != dialogType)
            continue;
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = protocols;
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(deleteWindow);
        close.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the message to the client that created the
        // window, whatever events it selected.
        XSendEvent(display, window, False, NoEventMask, &close);
        found = true;
    }
    if (children)
        XFree(children);
    XFlush(display);
    XCloseDisplay(display);
    return found;
}
