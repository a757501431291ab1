#pragma once
// Hex geometry of the 76 x 62 map cells, in pixels relative to the hex centre, and the
// table of direction masks that numbers the tiles of roads, rivers and opening tiles.

#include <functional>

#include "tools/artgen/ArtSet.h"

namespace artgen {

struct Vec {
    double x, y;
};

// Directions: 0 N, 1 NE, 2 SE, 3 S, 4 SW, 5 NW; mask bit 1 << d.
Vec SideMid(int direction);
// Corner k: 0 top-left, 1 top-right, 2 right, 3 bottom-right, 4 bottom-left, 5 left. Hexside
// d runs from corner d to corner (d + 1) mod 6.
Vec Corner(int k);
// The unit vector from the hex centre towards the middle of hexside d.
Vec SideDir(int direction);

// Distance of (dx, dy), relative to a hex centre, from the nearest spoke (centre to
// hexside middle mid(d), running on a little past it) of the mask, vertical offsets
// counted yWeight times; a large value for an empty mask.
double SpokeDistance(double dx, double dy, int mask, Vec (*mid)(int), double yWeight = 1);

constexpr int kMaskTiles = 67;
// The direction mask of tile index i.
int MaskOfTile(int index);

// Runs draw for every cell of the grid (index, left, top) with the cell translated to the
// origin and clipped to its rectangle.
void ForCells(Paint& p, const Grid& grid, int count,
              const std::function<void(int index, double left, double top)>& draw);

} // namespace artgen
