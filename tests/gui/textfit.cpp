/*
 * Walks a window and its children and collects one line of text for each place where a laid-out
 * text is larger than its room. CutTexts first makes sure the toolkit functions were found, then
 * CheckWindow picks a check by the kind of control: labels, buttons and edits are measured on the
 * GTK widget, grid cells through the grid's own column widths. The checks pass their sizes to
 * Report, which appends to one shared list. The rooms are the sizes GTK has allocated, so the
 * window has to be laid out before the call.
 */
#include "gui/textfit.h"

#include <glib-object.h>
#include <pango/pango.h>
#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/propgrid/manager.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "wx/gridcells.h"
#include "wx/toolkitlookup.h"

namespace {

// What the toolkit itself laid out and drew is what counts, so labels and
// edits are measured on GTK's own widgets. The build has no GTK headers (wx
// hides the toolkit), so the few GTK 3 functions used here are taken from the
// library wx has loaded, with the signatures GTK documents.
struct GtkRect {
    // GTK writes its four-int rectangle straight into this struct, so the order and type of the
    // fields must stay as they are.
    int x, y, width, height;
};

// The checks call these pointers without testing them, so Complete() has to hold before
// CheckWindow runs.
struct Gtk {
    GType (*labelType)();
    GType (*entryType)();
    GType (*binType)();
    void* (*binChild)(void* bin);
    void (*allocation)(void* widget, GtkRect* rect);
    PangoLayout* (*labelLayout)(void* label);
    PangoLayout* (*entryLayout)(void* entry);
    void (*entryTextArea)(void* entry, GtkRect* rect);
    void (*preferredWidth)(void* widget, int* minimum, int* natural);
    void (*preferredHeight)(void* widget, int* minimum, int* natural);

    static const Gtk& Get() {
        static const Gtk gtk = [] {
            // Every pointer starts null, so a function that was not found shows up in Complete().
            Gtk g{};
            LookUpToolkitFunction(g.labelType, "gtk_label_get_type");
            LookUpToolkitFunction(g.entryType, "gtk_entry_get_type");
            LookUpToolkitFunction(g.binType, "gtk_bin_get_type");
            LookUpToolkitFunction(g.binChild, "gtk_bin_get_child");
            LookUpToolkitFunction(g.allocation, "gtk_widget_get_allocation");
            LookUpToolkitFunction(g.labelLayout, "gtk_label_get_layout");
            LookUpToolkitFunction(g.entryLayout, "gtk_entry_get_layout");
            LookUpToolkitFunction(g.entryTextArea, "gtk_entry_get_text_area");
            LookUpToolkitFunction(g.preferredWidth, "gtk_widget_get_preferred_width");
            LookUpToolkitFunction(g.preferredHeight, "gtk_widget_get_preferred_height");
            return g;
        }();
        return gtk;
    }

    bool Complete() const {
        return labelType && entryType && binType && binChild && allocation && labelLayout &&
               entryLayout && entryTextArea && preferredWidth && preferredHeight;
    }
};

// The null test comes first because a button without a child gives a null widget.
bool IsA(void* widget, GType type) {
    return widget && g_type_check_instance_is_a(static_cast<GTypeInstance*>(widget), type);
}

std::string Name(const wxWindow& window) {
    return wxString(window.GetClassInfo()->GetClassName()).utf8_string() + " " +
           std::to_string(window.GetId());
}

std::string Quoted(const wxString& text) {
    return "\"" + text.utf8_string() + "\"";
}

// An exact fit passes: 40x17 in 40x17 adds nothing, while 41x17 adds a line. Callers that care
// only about width pass 0 for both heights, which then never fail.
void Report(std::vector<std::string>& cut, const std::string& where, const wxString& text,
            int needWidth, int needHeight, int haveWidth, int haveHeight) {
    if (needWidth <= haveWidth && needHeight <= haveHeight)
        return;
    std::ostringstream line;
    line << where << ": " << Quoted(text) << " needs " << needWidth << "x" << needHeight << ", has "
         << haveWidth << "x" << haveHeight;
    cut.push_back(line.str());
}

// A GtkLabel: its laid-out text within its allocation.
void CheckLabel(void* label, const std::string& where, std::vector<std::string>& cut) {
    const Gtk& gtk = Gtk::Get();
    if (!IsA(label, gtk.labelType()))
        return;
    // The layout belongs to the label, so it is not released here.
    PangoLayout* layout = gtk.labelLayout(label);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    GtkRect room{};
    gtk.allocation(label, &room);
    Report(cut, where, wxString::FromUTF8(pango_layout_get_text(layout)), width, height, room.width,
           room.height);
}

// A GtkEntry: its laid-out text within the area it draws text in.
void CheckEntry(wxTextCtrl& edit, std::vector<std::string>& cut) {
    const Gtk& gtk = Gtk::Get();
    void* entry = edit.GetHandle();
    if (!IsA(entry, gtk.entryType()))
        return;
    int width = 0, height = 0;
    pango_layout_get_pixel_size(gtk.entryLayout(entry), &width, &height);
    GtkRect area{};
    gtk.entryTextArea(entry, &area);
    Report(cut, Name(edit), edit.GetValue(), width, height, area.width, area.height);
}

// Cells as the grid draws them (the label after the indent of its depth),
// each within its column.
void CheckGrid(wxPropertyGridManager& manager, std::vector<std::string>& cut) {
    wxPropertyGrid* grid = manager.GetGrid();
    wxPropertyGridPage* state = manager.GetPage(0);
    const std::string where = Name(manager);
    const int columns = static_cast<int>(state->GetColumnCount());
    int total = 0;
    for (int c = 0; c < columns; ++c) total += state->GetColumnWidth(c);
    // The columns start to the right of the grid's margin, so the margin is taken off the view's
    // width.
    const int visible = grid->GetClientSize().x - grid->GetMarginWidth();
    if (total > visible)
        cut.push_back(where + ": columns " + std::to_string(total) + " wide in a view of " +
                      std::to_string(visible));
    // Skips hidden rows and those under a collapsed parent; category rows are included.
    for (auto it = state->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it) {
        wxPGProperty* p = *it;
        if (p->IsCategory()) {
            int width = 0, height = 0;
            grid->GetTextExtent(p->GetLabel(), &width, &height, nullptr, nullptr,
                                &grid->GetCaptionFont());
            // A category's caption runs across the columns, so its room is their total width, or
            // the view's where that is narrower.
            Report(cut, where + " category", p->GetLabel(), width + 2 * wxPG_XBEFORETEXT, 0,
                   std::min(total, visible), 0);
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            const wxString text = c == 0 ? p->GetLabel() : p->GetValueAsString();
            const int need =
                c == 0 ? LabelColumnNeeded(*state, *p) : ValueColumnNeeded(*state, text);
            Report(cut, where + " column " + std::to_string(c), text, need, 0,
                   state->GetColumnWidth(c), 0);
        }
    }
}

void CheckWindow(wxWindow& window, std::vector<std::string>& cut) {
    // A hidden window ends the walk here, so its children are not checked either.
    if (!window.IsShown())
        return;
    const Gtk& gtk = Gtk::Get();
    if (dynamic_cast<wxStaticText*>(&window)) {
        CheckLabel(window.GetHandle(), Name(window), cut);
    } else if (dynamic_cast<wxAnyButton*>(&window) || dynamic_cast<wxCheckBox*>(&window)) {
        void* button = window.GetHandle();
        // The child may be something other than a plain label, such as a box with an image;
        // CheckLabel then returns without a line and the whole-size check below still covers the
        // button.
        if (IsA(button, gtk.binType()))
            CheckLabel(gtk.binChild(button), Name(window), cut);
        // The label with the button's padding, or with the check box's
        // indicator beside it: GTK's least size for the whole.
        int width = 0, height = 0, natural = 0;
        // Only the minimum is compared; the natural size is fetched because the call returns both,
        // and the next call overwrites it.
        gtk.preferredWidth(button, &width, &natural);
        gtk.preferredHeight(button, &height, &natural);
        GtkRect room{};
        gtk.allocation(button, &room);
        Report(cut, Name(window) + " as a whole", window.GetLabel(), width, height, room.width,
               room.height);
    } else if (auto* edit = dynamic_cast<wxTextCtrl*>(&window); edit && !edit->IsMultiLine()) {
        CheckEntry(*edit, cut);
    } else if (auto* grid = dynamic_cast<wxPropertyGridManager*>(&window)) {
        CheckGrid(*grid, cut);
        return;  // its editors are its own
    }
    for (wxWindow* child : window.GetChildren()) CheckWindow(*child, cut);
}

}  // namespace

std::vector<std::string> CutTexts(wxWindow& top) {
    std::vector<std::string> cut;
    // Returning a line instead of an empty list keeps a failed lookup from looking like a window
    // where everything fits.
    if (!Gtk::Get().Complete()) {
        cut.push_back("the GTK functions the check needs were not found");
        return cut;
    }
    CheckWindow(top, cut);
    // Rows of a grid repeat the same text; each once is enough.
    std::vector<std::string> once;
    // The set keeps its own copy of each line, so the original can be moved out afterwards, and
    // the lines stay in the order they were found. Windows with the same class, id, text and sizes
    // also fold into one line.
    std::set<std::string> seen;
    for (std::string& line : cut)
        if (seen.insert(line).second)
            once.push_back(std::move(line));
    return once;
}

std::string DescribeCutTexts(wxWindow& top) {
    std::string text;
    for (const std::string& line : CutTexts(top)) text += line + "\n";
    return text;
}
