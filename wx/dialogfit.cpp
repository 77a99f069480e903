/*
 * Turns layouts in dialog units into pixels, enlarges controls to fit their texts and keeps the
 * dialog inside a work area. The order matters: the font is set first because texts are measured
 * in it, then the controls are made and their needs collected, GrowControls arranges them, and
 * PlaceOnScreen goes last, working from the final size. The geometry itself is worked out on plain
 * rectangles, so wx types are converted on the way in and out.
 */
#include "wx/dialogfit.h"

#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <vector>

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

wxRect WorkAreaFor(const wxWindow& dialog) {
    const wxWindow* parent = dialog.GetParent();
    int index = wxDisplay::GetFromWindow(parent ? parent : &dialog);
    // A window that lies on no display is given the first one.
    if (index == wxNOT_FOUND)
        index = 0;
    return wxDisplay(static_cast<unsigned>(index)).GetClientArea();
}

void PlaceOnScreen(wxTopLevelWindow& dialog) {
    dialog.CentreOnParent();
    KeepOnScreen(dialog);
}

void KeepOnScreen(wxTopLevelWindow& dialog) {
    const wxRect area = WorkAreaFor(dialog);
    // Both rectangles are in screen coordinates, as a toplevel's position is, so they compare
    // directly.
    const ScreenRect fitted = FitWithin(ToScreenRect(dialog.GetRect()), ToScreenRect(area));
    dialog.SetSize(fitted.x, fitted.y, fitted.width, fitted.height);
}

wxSize SizeForText(const wxWindow& control, wxSize least) {
    // Width and height are raised separately: a least of 50x14 and a best size of 42x30 give
    // 50x30.
    least.IncTo(control.GetBestSize());
    return least;
}

wxSize SizeForText(const wxTextCtrl& edit, const wxString& widest, wxSize least) {
    // Only the width: the toolkit's own height for an edit is its themed
    // minimum, taller than the template's rows, which hold a line of the
    // template's font. GTK keeps room for the caret after the text.
    constexpr int kCaretRoom = 2;
    const int text = edit.GetTextExtent(widest).x + kCaretRoom;
    // The height of 0 leaves the height of least as it is.
    least.IncTo(wxSize(edit.GetSizeFromTextSize(text).x, 0));
    return least;
}

void GrowControls(wxWindow& dialog, std::span<wxWindow* const> controls,
                  std::span<const wxSize> needed, wxSize client) {
    std::vector<ScreenRect> placed;
    std::vector<ScreenSize> sizes;
    // All places are read before any control moves, because GrownClient compares the old layout
    // with the grown one.
    for (const wxWindow* control : controls) placed.push_back(ToScreenRect(control->GetRect()));
    for (const wxSize& size : needed) sizes.push_back({size.x, size.y});
    // Related controls stand 4 dialog units apart.
    const std::vector<ScreenRect> grown = GrowInPlace(placed, sizes, DialogSize(dialog, 4, 0).x);
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->SetSize(grown[i].x, grown[i].y, grown[i].width, grown[i].height);
    const ScreenSize size = GrownClient(placed, grown, {client.x, client.y});
    dialog.SetClientSize(size.width, size.height);
}
