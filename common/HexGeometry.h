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

// The number of steps between two hexes.
std::int32_t HexDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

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
