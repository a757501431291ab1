#pragma once
// Where the game's list dialogs stand over the frame: their centre at three quarters of the
// parent's width and height, so that they keep the middle of the map free.

#include "platform/Rect.h"

// The top-left corner for a window of `own` size over `parent` (screen pixels).
Point PlaceAtThreeQuarters(const Rect& parent, const Size& own);
