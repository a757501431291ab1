#pragma once
// An X server of the test program's own: Xvfb with the screen make test gives its display,
// started before the toolkit and ended with the program (also when the program is killed),
// so that window test programs can run side by side without sharing one display's pointer,
// keyboard focus and windows.

#include <sys/types.h>

#include <string>

class OwnDisplay {
public:
    // Starts the server and points DISPLAY at it; Started() tells whether it came up.
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    bool Started() const { return !name_.empty(); }
    // ":N", or empty when the server did not come up.
    const std::string& Name() const { return name_; }
    // Why the server did not come up.
    const std::string& Failure() const { return failure_; }

    // Whether the environment asks the window tests for a display of their own
    // (KV_TEST_DISPLAY=own, as make test's window tests are run).
    static bool Wanted();

private:
    pid_t server_ = -1;
    std::string name_;
    std::string failure_;
};
