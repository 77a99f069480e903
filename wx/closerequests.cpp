#include "wx/closerequests.h"

#include <glib-object.h>

#include "wx/toolkitlookup.h"

namespace {

// GTK's own value for a popup window.
constexpr int kPopupWindow = 1;  // GTK_WINDOW_POPUP
constexpr const char* kGuardedKey = "kestro-close-guard";

struct Gtk {
    GType (*widgetType)();
    GType (*windowType)();
    gboolean (*visible)(void* widget);
    int (*windowKind)(void* window);

    bool Complete() const { return widgetType && windowType && visible && windowKind; }

    static const Gtk& Get() {
        static const Gtk gtk = [] {
            Gtk g{};
            LookUpToolkitFunction(g.widgetType, "gtk_widget_get_type");
            LookUpToolkitFunction(g.windowType, "gtk_window_get_type");
            LookUpToolkitFunction(g.visible, "gtk_widget_get_visible");
            LookUpToolkitFunction(g.windowKind, "gtk_window_get_window_type");
            return g;
        }();
        return gtk;
    }
};

// "delete-event": true keeps the window. wx's own windows answer it first
// and close as the user asked; this answers only for windows nobody else
// does, and keeps those the user cannot see.
gboolean KeepHiddenWindow(GObject* window, void* /*event*/, gpointer) {
    const Gtk& gtk = Gtk::Get();
    return gtk.windowKind(window) == kPopupWindow || !gtk.visible(window);
}

// Every toplevel gets its X window when it is realised, before any close
// request can reach it; wx creates its hidden window only when it first
// needs it, so the guard follows each realisation.
gboolean GuardOnRealize(GSignalInvocationHint*, guint count, const GValue* params, gpointer) {
    if (count == 0)
        return TRUE;
    GObject* widget = static_cast<GObject*>(g_value_get_object(&params[0]));
    if (!widget || !G_TYPE_CHECK_INSTANCE_TYPE(widget, Gtk::Get().windowType()) ||
        g_object_get_data(widget, kGuardedKey))
        return TRUE;
    g_object_set_data(widget, kGuardedKey, GINT_TO_POINTER(1));
    g_signal_connect(widget, "delete-event", G_CALLBACK(KeepHiddenWindow), nullptr);
    return TRUE;  // stays for the whole run
}

}  // namespace

void DropCloseRequestsForHiddenWindows() {
    static bool installed = false;
    const Gtk& gtk = Gtk::Get();
    if (installed || !gtk.Complete())
        return;
    const guint realize = g_signal_lookup("realize", gtk.widgetType());
    if (realize != 0)
        g_signal_add_emission_hook(realize, 0, &GuardOnRealize, nullptr, nullptr);
    installed = realize != 0;
}
