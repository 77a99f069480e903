#pragma once
// Lets wx's event loop run (paints, timers, the pointer's events) until a
// condition holds, for tests that have no main loop of their own.
#include <wx/app.h>

#include <chrono>

#include "support/programrunner.h"

template <typename Pred>
bool PumpUntil(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return WaitFor(
        [&] {
            wxTheApp->Yield(true);
            return pred();
        },
        timeout);
}
