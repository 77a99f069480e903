/*
 * Picks three colours for the chosen look and gives the ribbon bar a new art provider that carries
 * them. ColoursFor goes by the style first and turns to the tone just for Office2007, while the
 * kind of provider depends on the separate windows7Look flag.
 */
#include "wx/ribbonstyle.h"

#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>

namespace {

struct Colours {
    wxColour primary, secondary, tertiary;
};

// Each style keeps its own colours so that every choice looks different.
Colours ColoursFor(const AppLookScheme& s) {
    switch (s.style) {
        case VisualStyle::Basic:
            return {{212, 208, 200}, {128, 128, 128}, {0, 0, 0}};
        case VisualStyle::OfficeXP:
            return {{228, 226, 220}, {49, 106, 197}, {255, 238, 194}};
        case VisualStyle::Windows:
            return {{236, 233, 216}, {0, 84, 227}, {255, 200, 60}};
        case VisualStyle::Office2003:
            return {{196, 218, 250}, {59, 97, 156}, {255, 213, 140}};
        case VisualStyle::VS2005:
            return {{238, 237, 229}, {113, 111, 100}, {255, 192, 111}};
        case VisualStyle::VS2008:
            return {{233, 236, 238}, {84, 108, 136}, {254, 228, 134}};
        case VisualStyle::Windows7:
            return {{220, 230, 242}, {70, 110, 160}, {250, 250, 250}};
        case VisualStyle::Office2007:
            // Leads on to the tone switch: Office2007 with Silver gets the primary {208, 212,
            // 221}, whereas VS2008 has already returned and its tone plays no part.
            break;
    }
    switch (s.tone) {
        case Office2007Tone::Black:
            return {{83, 83, 83}, {30, 30, 30}, {255, 200, 90}};
        case Office2007Tone::Silver:
            return {{208, 212, 221}, {110, 118, 134}, {255, 226, 140}};
        case Office2007Tone::Aqua:
            return {{180, 225, 228}, {40, 120, 140}, {255, 215, 120}};
        case Office2007Tone::Blue:
            break;
    }
    // Blue ends here, as does a tone the switch does not list, so every path returns a full set.
    return {{194, 216, 241}, {21, 66, 139}, {255, 213, 110}};
}

}  // namespace

void ApplyRibbonStyle(wxRibbonBar* bar, const AppLookScheme& scheme) {
    wxRibbonArtProvider* art = nullptr;
    // The flat provider gives the Windows 7 look; the others use the rounded one.
    if (scheme.windows7Look)
        art = new wxRibbonAUIArtProvider;
    else
        art = new wxRibbonMSWArtProvider;
    const Colours c = ColoursFor(scheme);
    art->SetColourScheme(c.primary, c.secondary, c.tertiary);
    bar->SetArtProvider(art);  // the bar takes ownership
    // Providers differ in their margins and sizes, so the bar is laid out again before it is
    // repainted.
    bar->Realize();
    bar->Refresh();
}
