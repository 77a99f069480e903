#pragma once
// The program's icon, drawn in code: a stylised motor winding on blue.
#include <wx/bitmap.h>
#include <wx/icon.h>

wxBitmap ProgramIconBitmap(int size);
wxIcon ProgramIcon();
