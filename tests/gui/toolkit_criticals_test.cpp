// The GUI tests' guard: a CRITICAL from the toolkit fails the test that
// caused it (see gui_main.cpp), so the guard must see what GTK reports.
#include <glib.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(ToolkitCriticals, ACriticalFromGtkFailsTheRunningTest) {
    EXPECT_NONFATAL_FAILURE(
        g_log("Gtk", G_LOG_LEVEL_CRITICAL, "%s", "a deliberate critical: the guard's own check"),
        "Gtk-CRITICAL: a deliberate critical");
}

}  // namespace
