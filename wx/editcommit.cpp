/*
 * Sets the caller's flag on each text event and runs the command on Enter, or on focus loss while
 * the flag is set.
 */
#include "wx/editcommit.h"

#include <wx/textctrl.h>

#include <utility>

void BindEditCommit(wxTextCtrl* edit, bool& edited, std::function<void()> command) {
    edit->Bind(wxEVT_TEXT, [&edited](wxCommandEvent& event) {
        edited = true;
        event.Skip();
    });
    edit->Bind(wxEVT_TEXT_ENTER, [&edited, command](wxCommandEvent&) {
        // Cleared first, so that a command which moves the focus is not run again by the handler
        // below.
        edited = false;
        command();
    });
    edit->Bind(wxEVT_KILL_FOCUS, [&edited, command](wxFocusEvent& event) {
        event.Skip();  // the edit still needs to see its focus go
        if (std::exchange(edited, false))
            command();
    });
}
