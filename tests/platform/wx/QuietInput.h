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
} // namespace QuietInput
