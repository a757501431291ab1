#pragma once
// The cursor with which the computer opponent walks the hexes of the map, in one of eight
// orders so that it looks at its stacks in a varying sequence. Orders 0 to 3 walk rows
// (left to right or right to left, top to bottom or bottom to top), orders 4 to 7 walk
// columns (top to bottom or bottom to top, left to right or right to left). Every order
// visits each hex once; after the last hex the cursor is (-1, -1).

#include <cstdint>

#include "common/HexPos.h"

class ScanCursor {
public:
    static constexpr std::int32_t kOrderCount = 8;

    // Sets the order (taken modulo 8) and puts the cursor on its first hex of a map of
    // width x height; an empty map ends the scan at once.
    void Start(std::int32_t order, std::int32_t width, std::int32_t height);
    // The next hex in the current order, or (-1, -1) after the last.
    void Advance(std::int32_t width, std::int32_t height);
    // Puts the cursor on a hex without changing the order.
    void MoveTo(std::int32_t x_, std::int32_t y_) {
        x = x_;
        y = y_;
    }
    bool Done() const { return x == -1 && y == -1; }
    HexPos Hex() const { return HexPos(x, y); }

    // True when (x1, y1) is visited at or before (x2, y2) in the order.
    static bool ComesFirst(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::int32_t order);

    std::int32_t x = -1;
    std::int32_t y = -1;
    std::int32_t order = 0;
};
