#pragma once
// A box of hexes; all four bounds are -1 while it is empty.

#include <cstdint>

struct HexRange {
    std::int32_t xMin = -1;
    std::int32_t xMax = -1;
    std::int32_t yMin = -1;
    std::int32_t yMax = -1;

    // Note the argument order: both minimums first.
    void Set(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        xMin = x0;
        yMin = y0;
        xMax = x1;
        yMax = y1;
    }
    bool IsEmpty() const { return xMin == -1 && xMax == -1 && yMin == -1 && yMax == -1; }
    void Include(std::int32_t x, std::int32_t y) {
        if (IsEmpty()) {
            xMin = xMax = x;
            yMin = yMax = y;
            return;
        }
        if (x < xMin)
            xMin = x;
        if (x > xMax)
            xMax = x;
        if (y < yMin)
            yMin = y;
        if (y > yMax)
            yMax = y;
    }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return !IsEmpty() && x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    }
};
