#pragma once
// The same art at full size (file name ending "100.bmp") and half size ("50.bmp"); either
// is missing (null) when its file was not found, and a missing sheet draws nothing.

#include <memory>

#include "display/BitmapSurface.h"

class DirectDrawWindow;

struct SpriteSheetPair {
    std::unique_ptr<BitmapSurface> full;
    std::unique_ptr<BitmapSurface> half;

    // Draws the cell at (sx, sy) of size w x h (full-size pixels) centred on (cx, cy) in map
    // pixels; the half-size view uses the half sheet with every size and point halved.
    void Draw(DirectDrawWindow& window, bool halfSize, int cx, int cy, int w, int h, int sx, int sy,
              bool toTerrain) const;
};
