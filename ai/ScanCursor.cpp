/*
 * Places the cursor on an order's first hex and compares two hexes by visiting order, reading the
 * same step table as Advance so that they agree.
 */
#include "ai/ScanCursor.h"

void ScanCursor::Start(std::int32_t order_, std::int32_t width, std::int32_t height) {
    order = Normalised(order_);
    if (width <= 0 || height <= 0) {
        x = y = -1;
        return;
    }
    const OrderShape& s = kShapes[order];
    // A negative step starts at the far edge: order 1 on a 10 x 5 map begins at (9, 0).
    x = s.dx > 0 ? 0 : width - 1;
    y = s.dy > 0 ? 0 : height - 1;
}

bool ScanCursor::ComesFirst(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::int32_t order) {
    const OrderShape& s = kShapes[Normalised(order)];
    // The outer coordinate decides; on a tie the inner one.
    const std::int32_t outer1 = s.rows ? y1 * s.dy : x1 * s.dx;
    // Multiplying by the step makes smaller mean earlier: with dy -1, row 4 gives -4 and precedes
    // row 3.
    const std::int32_t outer2 = s.rows ? y2 * s.dy : x2 * s.dx;
    if (outer1 != outer2)
        return outer1 < outer2;
    const std::int32_t inner1 = s.rows ? x1 * s.dx : y1 * s.dy;
    const std::int32_t inner2 = s.rows ? x2 * s.dx : y2 * s.dy;
    return inner1 <= inner2;
}
