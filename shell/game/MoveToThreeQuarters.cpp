/*
 * Takes both rectangles in screen pixels, lets PlaceAtThreeQuarters choose the top-left corner and
 * moves the window there, keeping its size.
 */
#include "shell/game/MoveToThreeQuarters.h"

#include <wx/window.h>

#include "shell/DialogPlacement.h"

void MoveToThreeQuarters(wxWindow& window, const wxWindow& parent) {
    const wxRect p = parent.GetScreenRect();
    const wxSize own = window.GetSize();
    const Point at =
        PlaceAtThreeQuarters(Rect::FromSize(p.x, p.y, p.width, p.height), Size{own.x, own.y});
    window.Move(at.x, at.y);
}
