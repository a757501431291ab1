/*
 * Computes top-left corners for windows from rectangles and sizes alone.
 */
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

Point PlaceBelowHeadline(const Rect& screen, const Size& picture, const Size& own) {
    constexpr int kGap = 8;
    const std::int64_t pictureTop =
        std::int64_t{screen.top} + (std::int64_t{screen.Height()} - picture.height) / 2;
    // On a screen 1080 high, a picture 600 high starts at 240, so this is 240 + 150 + 8 = 398. A
    // window 400 high would be centred at 340 and is moved down to 398.
    const std::int64_t belowHeadline = pictureTop + picture.height / 4 + kGap;
    const std::int64_t centred =
        std::int64_t{screen.top} + (std::int64_t{screen.Height()} - own.height) / 2;
    std::int64_t y = std::max(centred, belowHeadline);
    y = std::min(y, std::int64_t{screen.bottom} - own.height);
    // The top limit comes last so that it wins for a window taller than the screen.
    y = std::max(y, std::int64_t{screen.top});
    const std::int64_t x =
        std::int64_t{screen.left} + (std::int64_t{screen.Width()} - own.width) / 2;
    return {static_cast<int>(x), static_cast<int>(y)};
}

Point PlaceInScreenCorner(const Size& screen, const Size& own) {
    // On a screen 1024 wide, a window 400 wide stands at 504, one 600 wide at 424.
    const int x = std::min(screen.width - 520, screen.width - own.width);
    const int y = std::min(screen.height - 360, screen.height - own.height);
    return {std::max(0, x), std::max(0, y)};
}
