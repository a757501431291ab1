#include "shell/DialogPlacement.h"

#include <cstdint>

Point PlaceAtThreeQuarters(const Rect& parent, const Size& own) {
    // In 64 bits: a huge parent cannot overflow the product.
    const std::int64_t x =
        std::int64_t{parent.left} + std::int64_t{parent.Width()} * 3 / 4 - own.width / 2;
    const std::int64_t y =
        std::int64_t{parent.top} + std::int64_t{parent.Height()} * 3 / 4 - own.height / 2;
    return {static_cast<int>(x), static_cast<int>(y)};
}
