#pragma once
// Where the game's dialogs stand: the list dialogs over the frame, their centre at three
// quarters of the parent's width and height, so that they keep the middle of the map free;
// the targetting dialog in the screen's bottom-right corner.

#include "platform/Rect.h"

// The top-left corner for a window of `own` size over `parent` (screen pixels).
Point PlaceAtThreeQuarters(const Rect& parent, const Size& own);

// The top-left corner for a window of `own` size near the bottom-right corner of a screen:
// (width - 520, height - 360), moved left and up as far as the window needs to stay whole
// on the screen, but never off its top-left corner.
Point PlaceInScreenCorner(const Size& screen, const Size& own);
