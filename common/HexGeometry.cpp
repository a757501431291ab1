/*
 * Works out hex positions from column parity alone and keeps no state. Odd columns stand half a
 * hex higher than even ones, so diagonal steps, centres and spine rows each choose their row
 * offset with IsOdd. HexNeighbour adds the map bounds to AdjacentHex, and HexCentreLine builds on
 * the two centre functions.
 */
#include "common/HexGeometry.h"

#include <cstdlib>
#include <sstream>

namespace {

bool IsOdd(std::int32_t x) {
    return (x & 1) != 0;
}

std::int32_t ColumnSteps(std::int32_t x1, std::int32_t x2) {
    const std::int64_t d = static_cast<std::int64_t>(x2) - x1;
    return static_cast<std::int32_t>(d < 0 ? -d : d);
}

} // namespace

bool AdjacentHex(std::int32_t x, std::int32_t y, HexsideSet direction, HexPos& out) {
    // From an odd column the upper diagonals lie one row up and the lower ones in the same row;
    // from an even column it is the reverse by half a hex. NE of (3, 5) is (4, 4), while NE of (2,
    // 5) is (3, 5).
    const bool odd = IsOdd(x);
    switch (direction.Value()) {
    case HexsideSet::N:
        out = HexPos(x, y - 1);
        return true;
    case HexsideSet::NE:
        out = HexPos(x + 1, odd ? y - 1 : y);
        return true;
    case HexsideSet::SE:
        out = HexPos(x + 1, odd ? y : y + 1);
        return true;
    case HexsideSet::S:
        out = HexPos(x, y + 1);
        return true;
    case HexsideSet::SW:
        out = HexPos(x - 1, odd ? y : y + 1);
        return true;
    case HexsideSet::NW:
        out = HexPos(x - 1, odd ? y - 1 : y);
        return true;
    default:
        return false;
    }
}

bool HexNeighbour(HexsideSet direction, std::int32_t x, std::int32_t y, HexPos& out,
                  std::int32_t width, std::int32_t height) {
    HexPos n;
    if (!AdjacentHex(x, y, direction, n))
        return false;
    if (n.x < 0 || n.x >= width || n.y < 0 || n.y >= height)
        return false;
    // The caller's position is written only on success, so a failed call leaves it as it was.
    out = n;
    return true;
}

double HexCentreX(std::int32_t x) {
    return x * 0.8660254037844386;
}

double HexCentreY(std::int32_t x, std::int32_t y) {
    return IsOdd(x) ? y : y + 0.5;
}

void HexCentreLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   double& slope, double& intercept) {
    const double cx1 = HexCentreX(x1);
    const double cy1 = HexCentreY(x1, y1);
    slope = (HexCentreY(x2, y2) - cy1) / (HexCentreX(x2) - cx1);
    intercept = cy1 - cx1 * slope;
}

std::int32_t SpineRowsUp(std::int32_t x1, std::int32_t x2) {
    const std::int32_t d = ColumnSteps(x1, x2);
    const std::int32_t p = IsOdd(x1) ? 1 : 0;
    // The line climbs 1.5 rows per column and p settles the half row: one column away gives 2 rows
    // from an odd x1 and 1 from an even one.
    return d + (d + p) / 2;
}

std::int32_t SpineRowsDown(std::int32_t x1, std::int32_t x2) {
    const std::int32_t d = ColumnSteps(x1, x2);
    const std::int32_t q = IsOdd(x1) ? 0 : 1;
    return d + (d + q) / 2;
}

HexsideSet TurnTowardSides(HexsideSet a, HexsideSet b, HexsideSet facing) {
    if (!a.IsSingleDirection() || !b.IsSingleDirection() || !facing.IsSingleDirection())
        return facing;
    HexsideSet c = facing;
    HexsideSet w = facing;
    // Both directions turn one side per pass. Facing N with A at SE and B at NW, the first pass
    // brings w to NW and B is returned.
    while (c != a && w != b) {
        c = c.Clockwise();
        w = w.CounterClockwise();
    }
    return c == a ? a : b;
}

void FormatHexPos(String& out, std::int32_t x, std::int32_t y) {
    std::ostringstream text;
    text << " at (" << x << ", " << y << ")";
    out.Append(text.str().c_str());
}
