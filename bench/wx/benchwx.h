#pragma once
// wx for the benchmarks that need real windows: started once for the whole
// run, without a main loop. False without a display (the benchmark then
// skips with a message; run it under xvfb-run).
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

inline bool StartWxForBenchmarks() {
    static const bool started = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            return false;
        wxApp::SetInstance(new wxApp);
        static int argc = 1;
        static char name[] = "kestro_bench";
        static char* argv[] = {name, nullptr};
        if (!wxEntryStart(argc, argv))
            return false;
        wxTheApp->CallOnInit();
        return true;
    }();
    return started;
}
