/*
 * Places points on the 2D map hex, measures distance to the lines a direction mask selects, and
 * walks a sheet's cells. The distance loop asks a caller's function for each spoke's end, so a hex
 * of another shape can share it.
 */
#include "tools/artgen/Geometry.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Masks 5, 17, 26 and 57 stand at two indices, so a mask does not identify one tile.
const int kMaskTable[kMaskTiles] = {
    48, 6,  7,  14, 19, 26, 27, 45, 3,  44, 50, 24, 12, 17, 5,  29, 43, 58, 16, 32, 49, 8,  53,
    46, 1,  2,  4,  25, 13, 41, 40, 10, 20, 57, 17, 5,  15, 54, 63, 9,  36, 18, 33, 47, 31, 61,
    11, 59, 39, 60, 57, 22, 38, 34, 51, 30, 55, 23, 21, 62, 28, 35, 37, 42, 52, 56, 26};

} // namespace

Vec SideMid(int d) {
    static const Vec mids[6] = {{0, -30}, {26, -15}, {26, 15}, {0, 30}, {-26, 15}, {-26, -15}};
    return mids[((d % 6) + 6) % 6];
}

Vec Corner(int k) {
    static const Vec corners[6] = {{-16, -30}, {16, -30}, {36, 0}, {16, 30}, {-16, 30}, {-36, 0}};
    return corners[((k % 6) + 6) % 6];
}

Vec SideDir(int d) {
    const Vec m = SideMid(d);
    const double len = std::sqrt(m.x * m.x + m.y * m.y);
    return {m.x / len, m.y / len};
}

double SpokeDistance(double dx, double dy, int mask, Vec (*mid)(int), double yWeight) {
    double best = 1e9;
    for (int d = 0; d < 6; ++d) {
        if (!(mask & (1 << d)))
            continue;
        const Vec m = mid(d);
        const double len2 = m.x * m.x + m.y * m.y;
        // For (3, -15) against the north spoke (0, -30), t is 450 / 900 = 0.5 and the distance 3;
        // yWeight scales the offset only after t is chosen.
        double t = (dx * m.x + dy * m.y) / len2;
        t = std::clamp(t, 0.0, 1.2);
        best = std::min(best, std::hypot(dx - m.x * t, yWeight * (dy - m.y * t)));
    }
    return best;
}

int MaskOfTile(int index) {
    return index >= 0 && index < kMaskTiles ? kMaskTable[index] : 0;
}

void ForCells(Paint& p, const Grid& grid, int count,
              const std::function<void(int, double, double)>& draw) {
    cairo_t* cr = p.Cr();
    for (int i = 0; i < count; ++i) {
        const Rect r = grid.Cell(i);
        cairo_save(cr);
        // The clip is set before the translation, because the rectangle is in sheet coordinates.
        cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
        cairo_clip(cr);
        cairo_translate(cr, r.left, r.top);
        draw(i, r.left, r.top);
        cairo_restore(cr);
    }
}

} // namespace artgen
