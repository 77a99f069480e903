// GoogleTest entry for tests that need wx windows: wx is started once, without
// a main loop; the tests create and destroy their windows themselves.
//
// A CRITICAL that GTK or GLib reports is a fault of ours (a widget given a
// size it cannot have, a call on a dead object), even when nothing visible
// follows: it fails the test that caused it, or the run when no test was
// running. The message is still printed as usual.
//
// The guard sits on GLib's log writer, where every message ends: GTK reports
// some criticals (g_critical) through the structured log, which never passes
// the handlers of the older g_log interface, while g_log's own default
// handler hands its messages to the writer too.
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::atomic<int> g_criticalsOutsideTests{0};

std::string FieldText(const GLogField* fields, gsize count, const char* key) {
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, key) != 0 || fields[i].value == nullptr)
            continue;
        const char* text = static_cast<const char*>(fields[i].value);
        return fields[i].length < 0 ? std::string(text)
                                    : std::string(text, static_cast<size_t>(fields[i].length));
    }
    return {};
}

GLogWriterOutput FailOnCritical(GLogLevelFlags level, const GLogField* fields, gsize count,
                                gpointer data) {
    if ((level & G_LOG_LEVEL_CRITICAL) != 0) {
        const std::string text = FieldText(fields, count, "GLIB_DOMAIN") +
                                 "-CRITICAL: " + FieldText(fields, count, "MESSAGE");
        if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
            ADD_FAILURE() << "the toolkit reported " << text;
        else
            ++g_criticalsOutsideTests;
    }
    return g_log_writer_default(level, fields, count, data);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    g_log_set_writer_func(FailOnCritical, nullptr, nullptr);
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
