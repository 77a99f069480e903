#pragma once
// Dialogs the desktop shows for the program (GTK's page setup, for one) are
// no wx windows and run their own loop, so wx cannot end them. They are
// closed here as their window's close button would, which answers Cancel.

// Asks every dialog window of this process on show to close; false when the
// display cannot be reached or none was found.
bool CloseDesktopDialogs();
