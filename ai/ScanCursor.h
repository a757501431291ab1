#pragma once
// The cursor with which the computer opponent walks the hexes of the map, in one of eight
// orders so that it looks at its stacks in a varying sequence. Orders 0 to 3 walk rows
// (left to right or right to left, top to bottom or bottom to top), orders 4 to 7 walk
// columns (top to bottom or bottom to top, left to right or right to left). Every order
// visits each hex once; after the last hex the cursor is (-1, -1).

#include <cstddef>
#include <cstdint>

#include "common/HexPos.h"

class ScanCursor {
public:
    static constexpr std::int32_t kOrderCount = 8;

    // Sets the order (taken modulo 8) and puts the cursor on its first hex of a map of
    // width x height; an empty map ends the scan at once.
    void Start(std::int32_t order, std::int32_t width, std::int32_t height);
    // The next hex in the current order, or (-1, -1) after the last. Inline: the computer
    // walks every hex of the map with it, several times a phase.
    void Advance(std::int32_t width, std::int32_t height) {
        if (Done())
            return;
        if (width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height) {
            x = y = -1;
            return;
        }
        const OrderShape& s = kShapes[Normalised(order)];
        if (s.rows) {
            x += s.dx;
            if (x >= 0 && x < width)
                return;
            x = s.dx > 0 ? 0 : width - 1;
            y += s.dy;
            if (y < 0 || y >= height)
                x = y = -1;
        } else {
            y += s.dy;
            if (y >= 0 && y < height)
                return;
            y = s.dy > 0 ? 0 : height - 1;
            x += s.dx;
            if (x < 0 || x >= width)
                x = y = -1;
        }
    }
    // Advance, repeated while the cursor stands on a hex of the width x height map whose
    // column-major index (x * height + y) `skip` accepts; it stops on the first hex that
    // `skip` refuses, or ends the scan. A line at a time, with the index stepped along it,
    // for the walks that pass over the many empty hexes of a map. A cursor that is done
    // or off the map is left where it is.
    template <class Skip>
    void AdvanceWhile(std::int32_t width, std::int32_t height, Skip skip) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        const OrderShape& s = kShapes[Normalised(order)];
        const std::ptrdiff_t h = height;
        for (;;) {
            if (s.rows) {
                if (SkipAlong(x, s.dx, width, x * h + y, s.dx * h, skip))
                    return;
                x = s.dx > 0 ? 0 : width - 1;
                y += s.dy;
                if (y < 0 || y >= height) {
                    x = y = -1;
                    return;
                }
            } else {
                if (SkipAlong(y, s.dy, height, x * h + y, s.dy, skip))
                    return;
                y = s.dy > 0 ? 0 : height - 1;
                x += s.dx;
                if (x < 0 || x >= width) {
                    x = y = -1;
                    return;
                }
            }
        }
    }
    // Puts the cursor on a hex without changing the order.
    void MoveTo(std::int32_t x_, std::int32_t y_) {
        x = x_;
        y = y_;
    }
    bool Done() const { return x == -1 && y == -1; }
    // Whether the order walks rows (orders 0 to 3), and its steps: along x (+1 left to
    // right, -1 right to left) and along y (+1 top to bottom, -1 bottom to top).
    bool WalksRows() const { return kShapes[Normalised(order)].rows; }
    std::int32_t StepX() const { return kShapes[Normalised(order)].dx; }
    std::int32_t StepY() const { return kShapes[Normalised(order)].dy; }
    HexPos Hex() const { return HexPos(x, y); }

    // True when (x1, y1) is visited at or before (x2, y2) in the order.
    static bool ComesFirst(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::int32_t order);

    std::int32_t x = -1;
    std::int32_t y = -1;
    std::int32_t order = 0;

private:
    // Per order: whether the inner step runs along x, and the direction of x and y.
    struct OrderShape {
        bool rows;       // the inner step moves x
        std::int32_t dx; // +1 left to right, -1 right to left
        std::int32_t dy; // +1 top to bottom, -1 bottom to top
    };
    static constexpr OrderShape kShapes[kOrderCount] = {
        {true, 1, 1},  {true, -1, 1},  {true, 1, -1},  {true, -1, -1},
        {false, 1, 1}, {false, -1, 1}, {false, 1, -1}, {false, -1, -1},
    };
    // Moves the inner coordinate c (of a line of `size` hexes, by `dir`) on while `skip`
    // accepts its hex (at `index`, stepped by `step`); true when it stopped on a hex, false
    // when it ran off the line (c is then out of the line).
    template <class Skip>
    static bool SkipAlong(std::int32_t& c, std::int32_t dir, std::int32_t size,
                          std::ptrdiff_t index, std::ptrdiff_t step, Skip& skip) {
        std::int32_t left = dir > 0 ? size - c : c + 1; // hexes from c to the line's end
        while (left > 0 && skip(static_cast<std::size_t>(index))) {
            --left;
            index += step;
        }
        c = dir > 0 ? size - left : left - 1;
        return left > 0;
    }
    static std::int32_t Normalised(std::int32_t order) {
        const std::int32_t n = order % kOrderCount;
        return n < 0 ? n + kOrderCount : n;
    }
};
