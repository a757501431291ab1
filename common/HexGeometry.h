#pragma once
// Geometry of the hex grid. Hexes stand in columns with a flat top and bottom; even
// columns (x = 0, 2, ...) sit half a hex lower than odd columns. Lengths are in units of
// one hex height.

#include <cstdint>

#include "common/HexPos.h"
#include "common/HexsideSet.h"
#include "common/String.h"

// The neighbour of (x, y) in one direction, without regard to any map; false when the
// direction is not a single direction.
bool AdjacentHex(std::int32_t x, std::int32_t y, HexsideSet direction, HexPos& out);

// The neighbour of (x, y) inside a map of width × height; false when it lies off the
// map or the direction is not a single direction. (x, y) itself is taken to be on the map.
bool HexNeighbour(HexsideSet direction, std::int32_t x, std::int32_t y, HexPos& out,
                  std::int32_t width, std::int32_t height);

// The number of steps between two hexes. Inline: the path searches ask it for every hex
// they look at.
inline std::int32_t HexDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
    // The column steps as an int32 (so distances between the extremes of int32 wrap as
    // they always have).
    const std::int64_t columns = static_cast<std::int64_t>(x2) - x1;
    const std::int64_t dx = static_cast<std::int32_t>(columns < 0 ? -columns : columns);
    const std::int64_t p = (x1 & 1) != 0 ? 1 : 0;
    // Rows of column x2 that dx column steps reach without a straight N or S step.
    const std::int64_t top = y1 - (dx + p) / 2;
    const std::int64_t bottom = y1 + (dx + 1 - p) / 2;
    std::int64_t d = dx;
    if (y2 < top)
        d += top - y2;
    else if (y2 > bottom)
        d += y2 - bottom;
    return static_cast<std::int32_t>(d);
}

// Centre of a hex.
double HexCentreX(std::int32_t x);
double HexCentreY(std::int32_t x, std::int32_t y);

// The line y = slope × x + intercept through the centres of two hexes of different
// columns.
void HexCentreLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   double& slope, double& intercept);

// How many rows above (up) or below (down) the row of hex 1 the lines through its NE/NW
// and SE/SW corners cross column x2.
std::int32_t SpineRowsUp(std::int32_t x1, std::int32_t x2);
std::int32_t SpineRowsDown(std::int32_t x1, std::int32_t x2);

// The side that a unit facing `facing` reaches first when it turns clockwise toward A
// and counter-clockwise toward B (A on a tie). When any of the three is not a single
// direction the result is `facing`.
HexsideSet TurnTowardSides(HexsideSet a, HexsideSet b, HexsideSet facing);

// Appends " at (x, y)" for messages about a hex.
void FormatHexPos(String& out, std::int32_t x, std::int32_t y);
