#pragma once
// The small dialogs the program window shows itself.
class wxWindow;
#include <string>

// "About Tarquil": the program's name, version and maker.
void ShowAboutDialog(wxWindow* parent);

// Stands in for the parameter dialog until it is built: shows the file it was
// opened for and waits for the user to close it.
void ShowParameterPlaceholder(wxWindow* parent, const std::string& path);
