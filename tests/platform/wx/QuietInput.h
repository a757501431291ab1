#pragma once
// Real X input for the window tests that must not run the toolkit's events while sending
// it: the toolkit's input simulator runs pending events after each event it sends, so a
// test that drives the window from inside its event loop (a timer of its own) would run
// the program's timers and handlers in the middle of its own step. These functions ask the
// X server's test extension for the input and only flush the request.

#include <wx/gdicmn.h>

namespace QuietInput {
// False when the display offers no test extension.
bool MoveMouse(const wxPoint& screen);
bool ClickLeft();
bool PressEscape();
// A mouse button (1 left, 3 right) pressed or released where the pointer is.
bool Button(unsigned button, bool down);
// A key by its X key symbol (XK_Shift_L, XK_Control_L, XK_Alt_L, XK_n ...) pressed or
// released.
bool Key(unsigned long keysym, bool down);
// Returns once the X server has made the events of the requests sent so far, so that they
// are on their way to the program before anything it runs next.
bool Sync();
} // namespace QuietInput
