/*
 * Carries idle handling from the bar down through its shown children and returns whether a visited
 * window asked for more idle time.
 */
#include "wx/ribbonbar.h"

bool ProgramRibbonBar::SendIdleEvents(wxIdleEvent& event) {
    // wxWindowBase::SendIdleEvents, without the windows that are not on show.
    bool needMore = false;
    OnInternalIdle();
    if (wxIdleEvent::GetMode() == wxIDLE_PROCESS_ALL || HasExtraStyle(wxWS_EX_PROCESS_IDLE)) {
        event.SetEventObject(this);
        HandleWindowEvent(event);
        needMore = event.MoreRequested();
    }
    for (wxWindow* child : GetChildren()) {
        // Skipping a hidden child skips its whole subtree.
        if (child->IsShown() && child->SendIdleEvents(event))
            needMore = true;
    }
    return needMore;
}
