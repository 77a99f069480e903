/*
 * Works out column widths from text extents and wx's spacing constant.
 */
#include "wx/gridcells.h"

#include <wx/propgrid/manager.h>

namespace {

constexpr int kColumnLine = 1;

}  // namespace

int LabelColumnNeeded(const wxPropertyGridPage& page, wxPGProperty& property) {
    const int text = page.GetGrid()->GetTextExtent(property.GetLabel()).x;
    // wx's measure: the text, an indent for each level of depth, two gaps.
    const int measured = page.GetColumnFullWidth(&property, 0);
    const int depth = static_cast<int>(property.GetDepth());
    // Solves wx's sum for one indent. Were the gap 5, text 50, depth 2 and measured 90, indent is
    // (90 - 50 - 10) / 2 = 15 and the result 50 + 15 + 5 + 1 = 71. Depth 0 would divide by zero.
    const int indent = depth > 0 ? (measured - text - 2 * wxPG_XBEFORETEXT) / depth : 0;
    return text + (depth - 1) * indent + wxPG_XBEFORETEXT + kColumnLine;
}

int ValueColumnNeeded(const wxPropertyGridPage& page, const wxString& text) {
    return page.GetGrid()->GetTextExtent(text).x + wxPG_XBEFORETEXT + kColumnLine;
}
