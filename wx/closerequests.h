#pragma once
// GTK keeps windows of its own beside the program's: wx's hidden window that
// holds the widgets it copies the theme's look from, the popups of menus and
// lists. Each is a toplevel X window of this process, so a close request sent
// to every window of the program (a desktop closing the application, a script
// that closes all its windows) reaches them too, and GTK destroys a window
// that no handler keeps. wx's hidden window then dies before wx, which
// destroys it again at exit, with two GTK criticals; its widgets are gone
// before that. Only a window the user can close takes a close request: one
// the window manager manages (no popup) and that is shown, minimised or not.
// The others keep their windows; wx's own windows answer for themselves.

// Installs the guard for the rest of the process (once, however often it is
// called) for every toplevel realised from then on; does nothing when the
// toolkit's functions cannot be found. Call once wx is initialised, before
// the first window.
void DropCloseRequestsForHiddenWindows();
