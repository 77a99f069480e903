#pragma once
// The program's ribbon bar. Its pages hold several hundred controls, and wx
// visits every window of the program after each event it handles (timer
// ticks, paints, received bytes). Only one page shows at a time; the controls
// of the others have nothing to do then, so the visit leaves them out until
// their page shows.
#include <wx/ribbon/bar.h>

class ProgramRibbonBar : public wxRibbonBar {
  public:
    using wxRibbonBar::wxRibbonBar;
    bool SendIdleEvents(wxIdleEvent& event) override;
};
