#pragma once
// What the map view's picture sets share: the hex between both sides' units, and one
// picture of a freshly made map view.

#include <functional>
#include <memory>

#include "common/HexPos.h"
#include "display/MapView.h"
#include "rules/MovePath.h"
#include "tools/screenshots/ScreenshotRun.h"

// The hex halfway between the centres of the two sides' units.
HexPos MiddleOfBothSides(const MovePath& b);
// One picture: a fresh frame with the view set up, saved as the screen shows it once its
// client area equals the composite buffer. A null name saves nothing of the window.
bool SaveView(ScreenshotRun& run, MovePath& battle, const char* name,
              const std::function<void(MapView&)>& setUp);
