#pragma once
// Helpers of the window tests: running the event loop for a while, or the window's own loop
// until it is told to end, and starting a window test program.

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstring>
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

// Runs the loop (a real event loop, as the program runs, with no yields of a test helper)
// until something in it calls loop.ScheduleExit() or the deadline passes; true when it
// ended before the deadline.
inline bool RunLoopUntilExit(wxGUIEventLoop& loop, int deadlineMs) {
    wxTimer deadline;
    bool late = false;
    deadline.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        late = true;
        loop.ScheduleExit();
    });
    deadline.StartOnce(deadlineMs);
    loop.Run();
    deadline.Stop();
    return !late;
}

// Whether the test program is asked only for its list of tests, which needs no display
// (look before gtest takes its own flags out of argv).
inline bool ListsTestsOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

// Starts wx with this application on the display; false, with a note, without one.
inline bool StartWindowTests(wxApp* app, int& argc, char** argv) {
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "window tests need a display (run them under xvfb-run)\n");
        return false;
    }
    return true;
}
