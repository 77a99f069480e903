#pragma once
// The desktop's own dialogs (GTK's page setup, for one) are no wx windows: a
// test finds them on the X server by their titles and closes them as the
// window's close button would.
#include <X11/Xlib.h>

#include <string>
#include <vector>

// Titles of the top-level windows on show.
inline std::vector<std::string> TopLevelTitlesOnShow() {
    std::vector<std::string> titles;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return titles;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned k = 0; k < count; ++k) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[k], &attributes) &&
            attributes.map_state == IsViewable && XFetchName(display, children[k], &name) && name)
            titles.emplace_back(name);
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    XCloseDisplay(display);
    return titles;
}

// Asks every top-level window titled `title` to close; false if none is on show.
inline bool CloseTopLevelTitled(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool found = false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned k = 0; k < count; ++k) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (XGetWindowAttributes(display, children[k], &attributes) &&
            attributes.map_state == IsViewable && XFetchName(display, children[k], &name) && name &&
            title == name) {
            XEvent close{};
            close.xclient.type = ClientMessage;
            close.xclient.window = children[k];
            close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
            close.xclient.format = 32;
            close.xclient.data.l[0] =
                static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
            close.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, children[k], False, NoEventMask, &close);
            found = true;
        }
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    XFlush(display);
    XCloseDisplay(display);
    return found;
}
