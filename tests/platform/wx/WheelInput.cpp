#include "tests/platform/wx/WheelInput.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

// XTestFakeButtonEvent of the test extension's library, which the toolkit has loaded.
using FakeButtonEvent = int (*)(Display*, unsigned int, Bool, unsigned long);

} // namespace

bool TurnWheel(WheelTurn turn, int notches) {
    static Display* display = XOpenDisplay(nullptr);
    static const auto fake =
        reinterpret_cast<FakeButtonEvent>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    if (!display || !fake)
        return false;
    // X numbers the wheel's directions as buttons 4 to 7.
    const unsigned button = turn == WheelTurn::Up     ? 4
                            : turn == WheelTurn::Down ? 5
                            : turn == WheelTurn::Left ? 6
                                                      : 7;
    for (int i = 0; i < notches; ++i) {
        fake(display, button, True, CurrentTime);
        fake(display, button, False, CurrentTime);
    }
    XFlush(display);
    return true;
}
