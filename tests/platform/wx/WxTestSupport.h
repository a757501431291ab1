#pragma once
// Helpers of the window tests: running the event loop for a while.

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

// Runs pending events until the condition holds or the time is up; returns the condition.
inline bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

inline void RunEventsFor(int ms) {
    RunEventsUntil([] { return false; }, ms);
}
