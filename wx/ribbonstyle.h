#pragma once
// Turns a visual style into the ribbon's colours.
#include "app/applook.h"

class wxRibbonBar;

// Gives bar a fresh art provider coloured for scheme and repaints it.
void ApplyRibbonStyle(wxRibbonBar* bar, const AppLookScheme& scheme);
