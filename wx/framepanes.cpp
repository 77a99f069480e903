/*
 * Filters the frame's paint events before wxAuiManager handles them.
 */
#include "wx/framepanes.h"

#include <wx/window.h>

bool FramePanes::ProcessEvent(wxEvent& event) {
    if (event.GetEventType() == wxEVT_PAINT && m_covering && m_covering->IsShown()) {
        wxWindow* frame = GetManagedWindow();
        // The box encloses the whole update region, so a paint reaching outside the covering
        // window is passed on.
        const wxRect area = frame ? frame->GetUpdateRegion().GetBox() : wxRect();
        if (!area.IsEmpty() && m_covering->GetRect().Contains(area))
            return true;  // nothing of the frame shows there
    }
    return wxAuiManager::ProcessEvent(event);
}
