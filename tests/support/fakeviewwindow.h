#pragma once
// The view's window without a display: remembers the timers started and the
// repaints asked for.
#include <utility>
#include <vector>

#include "app/viewhost.h"

class FakeViewWindow : public IViewWindow {
  public:
    void StartTimer(int timerId, int periodMs) override { timers.emplace_back(timerId, periodMs); }
    void Invalidate(bool erase) override { invalidations.push_back(erase); }

    std::vector<std::pair<int, int>> timers;  // (id, period) per start
    std::vector<bool> invalidations;          // the erase flag per request
};
