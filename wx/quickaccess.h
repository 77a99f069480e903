#pragma once
// The quick-access toolbar above the ribbon and the small pictures the window
// draws for itself (the table names no pictures).
#include <wx/bitmap.h>

#include <functional>
#include <vector>

class wxToolBar;

// Adds one tool per command, left to right. toolId maps a command id to the
// id its tool carries (the window's menu id for that command).
void FillQuickAccessBar(wxToolBar* bar, const std::vector<int>& commands,
                        const std::function<int(int)>& toolId);

// The picture of a quick-access command: New, Open, Save, Print Preview; a
// plain square for any other.
wxBitmap QuickAccessPicture(int command, int size = 16);

// The properties pane's caption icon: a small list of name and value rows.
wxBitmap PropertiesPaneIcon(int size = 16);
