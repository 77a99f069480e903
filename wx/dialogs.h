#pragma once
// The small dialogs the program window shows itself.
class wxWindow;
#include <string>

// "About Tarquil": the program's name, version and maker.
void ShowAboutDialog(wxWindow* parent);
