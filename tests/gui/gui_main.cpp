// GoogleTest entry for tests that need wx windows: wx is started once, without
// a main loop; the tests create and destroy their windows themselves.
//
// A CRITICAL that GTK or GLib reports is a fault of ours (a widget given a
// size it cannot have, a call on a dead object), even when nothing visible
// follows: it fails the test that caused it, or the run when no test was
// running. The message is still printed as usual.
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace {

GLogFunc g_printLog = g_log_default_handler;
std::atomic<int> g_criticalsOutsideTests{0};

void FailOnCritical(const gchar* domain, GLogLevelFlags level, const gchar* message,
                    gpointer data) {
    if ((level & G_LOG_LEVEL_CRITICAL) != 0) {
        const std::string text =
            std::string(domain ? domain : "") + "-CRITICAL: " + (message ? message : "");
        if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
            ADD_FAILURE() << "the toolkit reported " << text;
        else
            ++g_criticalsOutsideTests;
    }
    g_printLog(domain, level, message, data);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    g_printLog = g_log_set_default_handler(FailOnCritical, nullptr);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv))
        return 2;
    wxTheApp->CallOnInit();
    int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    if (g_criticalsOutsideTests > 0) {
        std::fprintf(stderr, "FAIL: the toolkit reported %d CRITICAL outside the tests\n",
                     g_criticalsOutsideTests.load());
        result = 1;
    }
    return result;
}
