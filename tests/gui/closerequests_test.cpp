// A close request sent to every window of the program (a desktop closing the
// application) must not destroy GTK's hidden windows: wx destroys its own
// hidden window again at exit, and that second destruction is a critical.
#include "wx/closerequests.h"

#include <glib-object.h>
#include <gtest/gtest.h>

#include <vector>

#include "gui/eventpump.h"
#include "support/closerequests.h"
#include "wx/toolkitlookup.h"

namespace {

// GTK's functions (see wx/toolkitlookup.h) and its values for the two kinds
// of window.
constexpr int kToplevel = 0;  // GTK_WINDOW_TOPLEVEL
constexpr int kPopup = 1;     // GTK_WINDOW_POPUP

struct Gtk {
    GObject* (*newWindow)(int kind);
    void (*realize)(GObject* widget);
    void (*show)(GObject* widget);
    void (*destroy)(GObject* widget);
    void* (*gdkWindow)(GObject* widget);
    unsigned long (*xid)(void* gdkWindow);

    Gtk() {
        LookUpToolkitFunction(newWindow, "gtk_window_new");
        LookUpToolkitFunction(realize, "gtk_widget_realize");
        LookUpToolkitFunction(show, "gtk_widget_show");
        LookUpToolkitFunction(destroy, "gtk_widget_destroy");
        LookUpToolkitFunction(gdkWindow, "gtk_widget_get_window");
        LookUpToolkitFunction(xid, "gdk_x11_window_get_xid");
    }
    bool Complete() const { return newWindow && realize && show && destroy && gdkWindow && xid; }
};

// A GTK window outside wx, as wx's hidden helpers are; notes its destruction.
struct ForeignWindow {
    ForeignWindow(const Gtk& gtk, int kind, bool shown) : gtk(gtk) {
        widget = gtk.newWindow(kind);
        g_object_ref_sink(widget);  // the test holds it, GTK may destroy it
        g_signal_connect(widget, "destroy", G_CALLBACK(+[](GObject*, gpointer flag) {
                             *static_cast<bool*>(flag) = true;
                         }),
                         &destroyed);
        shown ? gtk.show(widget) : gtk.realize(widget);
    }
    ~ForeignWindow() {
        if (!destroyed)
            gtk.destroy(widget);
        g_object_unref(widget);
    }
    unsigned long Xid() const { return gtk.xid(gtk.gdkWindow(widget)); }

    const Gtk& gtk;
    GObject* widget = nullptr;
    bool destroyed = false;
};

TEST(CloseRequests, HiddenAndPopupWindowsKeepTheirWindowsAShownOneCloses) {
    const Gtk gtk;
    ASSERT_TRUE(gtk.Complete());
    DropCloseRequestsForHiddenWindows();
    ForeignWindow popup(gtk, kPopup, false);
    ForeignWindow hidden(gtk, kToplevel, false);
    ForeignWindow shown(gtk, kToplevel, true);
    // Requests are handled in the order sent: once the shown window has
    // gone, the hidden ones have had theirs.
    ASSERT_TRUE(AskToClose({popup.Xid(), hidden.Xid(), shown.Xid()}));
    ASSERT_TRUE(PumpUntil([&] { return shown.destroyed; }))
        << "the shown window did not close: the requests never arrived";
    EXPECT_FALSE(popup.destroyed);
    EXPECT_FALSE(hidden.destroyed);
}

}  // namespace
