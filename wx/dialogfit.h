#pragma once
// Sizing the program's dialogs. Their layouts are given in dialog units of
// an 8-point dialog font; the toolkit's own default font is larger, and a
// dialog laid out in it can outgrow the screen. A dialog is also kept
// within the work area of the display it opens on: where it must shrink,
// its grids scroll.
class wxTopLevelWindow;
class wxWindow;

#include <wx/gdicmn.h>

// Gives the dialog (and the controls made in it afterwards) the 8-point
// font of its template. Call before laying anything out.
void UseTemplateFont(wxWindow& dialog);

// A position or size in the template's dialog units as pixels on the
// window's screen (app/screenfit.h, scaled for the screen's resolution).
wxPoint DialogPoint(const wxWindow& window, int x, int y);
wxSize DialogSize(const wxWindow& window, int width, int height);

// Centres the dialog on its parent and then moves it, shrunk if need be,
// wholly inside the work area of the display it is on.
void PlaceOnScreen(wxTopLevelWindow& dialog);
