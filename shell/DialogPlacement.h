#pragma once
// Where the game's dialogs stand: the list dialogs over the frame, their centre at three
// quarters of the parent's width and height, so that they keep the middle of the map free;
// the targetting dialog in the screen's bottom-right corner; the victory dialog below the
// headline of the end-of-battle picture.

#include "platform/Rect.h"

// The top-left corner for a window of `own` size over `parent` (screen pixels).
Point PlaceAtThreeQuarters(const Rect& parent, const Size& own);

// The top-left corner for a window of `own` size near the bottom-right corner of a screen:
// (width - 520, height - 360), moved left and up as far as the window needs to stay whole
// on the screen, but never off its top-left corner.
Point PlaceInScreenCorner(const Size& screen, const Size& own);

// The end-of-battle pictures carry their headline in their top quarter. For a window of
// `own` size over such a picture centred on `screen`: centred across the screen, its top
// where it would stand centred on the screen or, when that hides the headline, just below
// the picture's top quarter; moved up as far as it needs to stay whole on the screen, but
// never above the screen's top.
Point PlaceBelowHeadline(const Rect& screen, const Size& picture, const Size& own);
