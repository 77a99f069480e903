// The GUI tests' guard: a CRITICAL from the toolkit fails the test that
// caused it (see gui_main.cpp), so the guard must see what GTK reports, by
// whichever of GLib's two log interfaces it comes, and count it once.
#include <dlfcn.h>
#include <glib.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(ToolkitCriticals, ACriticalFromGtkFailsTheRunningTest) {
    EXPECT_NONFATAL_FAILURE(
        g_log("Gtk", G_LOG_LEVEL_CRITICAL, "%s", "a deliberate critical: the guard's own check"),
        "Gtk-CRITICAL: a deliberate critical");
}

// GTK's g_critical (its size allocation's "assertion 'size >= 0' failed", for
// one) goes through the structured log.
TEST(ToolkitCriticals, AStructuredCriticalFailsTheRunningTest) {
    EXPECT_NONFATAL_FAILURE(g_log_structured("Gtk", G_LOG_LEVEL_CRITICAL, "MESSAGE", "%s",
                                             "a deliberate structured critical"),
                            "Gtk-CRITICAL: a deliberate structured critical");
}

// A widget function's own argument check, as a call on a destroyed widget
// trips it.
TEST(ToolkitCriticals, AGtkArgumentCheckFailsTheRunningTest) {
    using GetParent = void* (*)(void*);
    const auto getParent =
        reinterpret_cast<GetParent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_parent"));
    ASSERT_NE(getParent, nullptr);
    EXPECT_NONFATAL_FAILURE(getParent(nullptr), "Gtk-CRITICAL: gtk_widget_get_parent: assertion");
}

}  // namespace
