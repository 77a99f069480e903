#pragma once
// Sizing the program's dialogs. Their layouts are given in dialog units of
// an 8-point dialog font; the toolkit's own default font is larger, and a
// dialog laid out in it can outgrow the screen. Even at 8 points GTK's
// texts are wider than the templates' platform drew them, and its controls
// frame a text with more padding: a control is made as large as its text
// needs, its template's size the least. A dialog is also kept within the
// work area of the display it opens on: where it must shrink, its grids
// scroll.
class wxTextCtrl;
class wxTopLevelWindow;
class wxWindow;

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <span>

// Gives the dialog (and the controls made in it afterwards) the 8-point
// font of its template. Call before laying anything out.
void UseTemplateFont(wxWindow& dialog);

// A position or size in the template's dialog units as pixels on the
// window's screen (app/screenfit.h, scaled for the screen's resolution).
wxPoint DialogPoint(const wxWindow& window, int x, int y);
wxSize DialogSize(const wxWindow& window, int width, int height);

// The work area of the display the dialog opens on (its parent's).
wxRect WorkAreaFor(const wxWindow& dialog);

// Centres the dialog on its parent and then moves it, shrunk if need be,
// wholly inside the work area of the display it is on.
void PlaceOnScreen(wxTopLevelWindow& dialog);
// The same without the centring, for a dialog on show that grew: it stays
// where the user has it as far as the screen allows.
void KeepOnScreen(wxTopLevelWindow& dialog);

// The size a label, button or check box needs to show its whole text as the
// toolkit draws it, never less than `least`.
wxSize SizeForText(const wxWindow& control, wxSize least);
// The size an edit needs to show `widest` whole (its frame and padding
// included), never less than `least`.
wxSize SizeForText(const wxTextCtrl& edit, const wxString& widest, wxSize least);

// Controls made at their template's places, each given the size it needs
// (`needed`, in the same order): those after a grown one on its row move
// right, and those below it in its column down, where it would come closer to
// them than 4 dialog units (GrowInPlace); the dialog's client area grows by as
// much, from the template's `client`.
void GrowControls(wxWindow& dialog, std::span<wxWindow* const> controls,
                  std::span<const wxSize> needed, wxSize client);
