/*
 * Sends pointer, button and key input through XTest functions looked up at run time, so nothing
 * here links to that library. The functions share one connection, separate from the toolkit's, so
 * their requests reach the server in call order. Each gives up before sending if the connection or
 * its function is missing.
 */
#include "tests/platform/wx/QuietInput.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

namespace {

// The test extension's requests, from its library, which the toolkit has loaded.
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);
using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);

// Opened on first use, so DISPLAY must be set by then; a failed open stays null and is not
// retried.
Display* TheDisplay() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

// The cast is unchecked: F must match the named function's signature.
template <class F>
F Request(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

namespace QuietInput {

bool MoveMouse(const wxPoint& screen) {
    static const auto fake = Request<FakeMotion>("XTestFakeMotionEvent");
    if (!TheDisplay() || !fake)
        return false;
    // Screen -1 means the one the pointer is on; CurrentTime is 0, here a delay of none.
    fake(TheDisplay(), -1, screen.x, screen.y, CurrentTime);
    XFlush(TheDisplay());
    return true;
}

bool ClickLeft() {
    static const auto fake = Request<FakeButton>("XTestFakeButtonEvent");
    if (!TheDisplay() || !fake)
        return false;
    fake(TheDisplay(), 1, True, CurrentTime);
    fake(TheDisplay(), 1, False, CurrentTime);
    XFlush(TheDisplay());
    return true;
}

bool PressEscape() {
    static const auto fake = Request<FakeKey>("XTestFakeKeyEvent");
    if (!TheDisplay() || !fake)
        return false;
    const unsigned code = XKeysymToKeycode(TheDisplay(), XK_Escape);
    fake(TheDisplay(), code, True, CurrentTime);
    fake(TheDisplay(), code, False, CurrentTime);
    XFlush(TheDisplay());
    return true;
}

bool Button(unsigned button, bool down) {
    static const auto fake = Request<FakeButton>("XTestFakeButtonEvent");
    if (!TheDisplay() || !fake)
        return false;
    fake(TheDisplay(), button, down ? True : False, CurrentTime);
    XFlush(TheDisplay());
    return true;
}

bool Key(unsigned long keysym, bool down) {
    static const auto fake = Request<FakeKey>("XTestFakeKeyEvent");
    if (!TheDisplay() || !fake)
        return false;
    const unsigned code = XKeysymToKeycode(TheDisplay(), keysym);
    // No key carries this symbol. Shift is not implied: XK_N and XK_n give the same code.
    if (code == 0)
        return false;
    fake(TheDisplay(), code, down ? True : False, CurrentTime);
    XFlush(TheDisplay());
    return true;
}

bool Sync() {
    if (!TheDisplay())
        return false;
    // False keeps this connection's queued events instead of discarding them.
    XSync(TheDisplay(), False);
    return true;
}

} // namespace QuietInput
