#pragma once
// Reads back what the X server shows, for window tests and the screenshot program. Each
// read asks the server afresh (a wxScreenDC keeps the first picture it read and gives it
// again on every later read).

#include <wx/window.h>

#include "platform/Rect.h"
#include "platform/Surface.h"

// The pixels of a rectangle of the screen; an empty surface when there is no display.
Surface GrabScreenRect(const Rect& screenRect);

// The cursor the X server shows at the pointer: its picture (alpha in the top byte of each
// pixel) and its hot spot. Empty pixels when there is no display.
struct ShownCursor {
    Surface pixels;
    Point hotSpot;
    bool operator==(const ShownCursor& other) const;
};
ShownCursor GrabShownCursor();

// The pixels of a window's client area as the screen shows them.
inline Surface GrabClientArea(const wxWindow* window) {
    const wxSize size = window->GetClientSize();
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    return GrabScreenRect(Rect::FromSize(origin.x, origin.y, size.x, size.y));
}
