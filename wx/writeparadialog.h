#pragma once
// The parameter dialog's window: four property grids with headers, the
// "Matches" progress bar and the buttons "Read", "Write", "Save And Reset"
// and "Cancel". It holds no logic: the process-wide WritePara core builds the
// grids through it, and its 30 ms timer and buttons go to the core.
class CLinkFrame;
class IUiServices;
class wxWindow;

// Shows the dialog modally for the document set; returns when it is closed.
// Messages the core raises are shown through `ui` once the tick or click
// that raised them has returned.
void ShowWriteParaDialog(wxWindow* parent, CLinkFrame& frame, IUiServices& ui);
