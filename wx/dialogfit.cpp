#include "wx/dialogfit.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include "app/screenfit.h"

namespace {

constexpr int kTemplatePointSize = 8;

ScreenRect ToScreenRect(const wxRect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

void UseTemplateFont(wxWindow& dialog) {
    wxFont font = dialog.GetFont();
    if (!font.IsOk())
        font = *wxNORMAL_FONT;
    font.SetPointSize(kTemplatePointSize);
    dialog.SetFont(font);
}

wxPoint DialogPoint(const wxWindow& window, int x, int y) {
    return window.FromDIP(wxPoint(DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y)));
}

wxSize DialogSize(const wxWindow& window, int width, int height) {
    return window.FromDIP(wxSize(DialogUnitsToPixelsX(width), DialogUnitsToPixelsY(height)));
}

void PlaceOnScreen(wxTopLevelWindow& dialog) {
    dialog.CentreOnParent();
    wxWindow* parent = dialog.GetParent();
    int index = wxDisplay::GetFromWindow(parent ? parent : &dialog);
    if (index == wxNOT_FOUND)
        index = 0;
    const wxRect area = wxDisplay(static_cast<unsigned>(index)).GetClientArea();
    const ScreenRect fitted = FitWithin(ToScreenRect(dialog.GetRect()), ToScreenRect(area));
    dialog.SetSize(fitted.x, fitted.y, fitted.width, fitted.height);
}
