#include "ai/ScanCursor.h"

namespace {
// Per order: whether the inner step runs along x, and the direction of x and y.
struct OrderShape {
    bool rows;       // the inner step moves x
    std::int32_t dx; // +1 left to right, -1 right to left
    std::int32_t dy; // +1 top to bottom, -1 bottom to top
};
constexpr OrderShape kShapes[ScanCursor::kOrderCount] = {
    {true, 1, 1},  {true, -1, 1},  {true, 1, -1},  {true, -1, -1},
    {false, 1, 1}, {false, -1, 1}, {false, 1, -1}, {false, -1, -1},
};

std::int32_t Normalised(std::int32_t order) {
    const std::int32_t n = order % ScanCursor::kOrderCount;
    return n < 0 ? n + ScanCursor::kOrderCount : n;
}
} // namespace

void ScanCursor::Start(std::int32_t order_, std::int32_t width, std::int32_t height) {
    order = Normalised(order_);
    if (width <= 0 || height <= 0) {
        x = y = -1;
        return;
    }
    const OrderShape& s = kShapes[order];
    x = s.dx > 0 ? 0 : width - 1;
    y = s.dy > 0 ? 0 : height - 1;
}

void ScanCursor::Advance(std::int32_t width, std::int32_t height) {
    if (Done())
        return;
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height) {
        x = y = -1;
        return;
    }
    const OrderShape& s = kShapes[Normalised(order)];
    const std::int32_t firstX = s.dx > 0 ? 0 : width - 1;
    const std::int32_t firstY = s.dy > 0 ? 0 : height - 1;
    if (s.rows) {
        x += s.dx;
        if (x >= 0 && x < width)
            return;
        x = firstX;
        y += s.dy;
        if (y < 0 || y >= height)
            x = y = -1;
    } else {
        y += s.dy;
        if (y >= 0 && y < height)
            return;
        y = firstY;
        x += s.dx;
        if (x < 0 || x >= width)
            x = y = -1;
    }
}

bool ScanCursor::ComesFirst(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::int32_t order) {
    const OrderShape& s = kShapes[Normalised(order)];
    // The outer coordinate decides; on a tie the inner one.
    const std::int32_t outer1 = s.rows ? y1 * s.dy : x1 * s.dx;
    const std::int32_t outer2 = s.rows ? y2 * s.dy : x2 * s.dx;
    if (outer1 != outer2)
        return outer1 < outer2;
    const std::int32_t inner1 = s.rows ? x1 * s.dx : y1 * s.dy;
    const std::int32_t inner2 = s.rows ? x2 * s.dx : y2 * s.dy;
    return inner1 <= inner2;
}
