#include "shell/DialogPlacement.h"

#include <algorithm>
#include <cstdint>

Point PlaceAtThreeQuarters(const Rect& parent, const Size& own) {
    // In 64 bits: a huge parent cannot overflow the product.
    const std::int64_t x =
        std::int64_t{parent.left} + std::int64_t{parent.Width()} * 3 / 4 - own.width / 2;
    const std::int64_t y =
        std::int64_t{parent.top} + std::int64_t{parent.Height()} * 3 / 4 - own.height / 2;
    return {static_cast<int>(x), static_cast<int>(y)};
}

Point PlaceInScreenCorner(const Size& screen, const Size& own) {
    const int x = std::min(screen.width - 520, screen.width - own.width);
    const int y = std::min(screen.height - 360, screen.height - own.height);
    return {std::max(0, x), std::max(0, y)};
}
