// The inline neighbours of the searches and walks against HexNeighbour, on every hex of small maps
// of odd and even sizes, edges and corners included.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/HexGeometry.h"
#include "rules/HexSteps.h"

namespace {

TEST(HexSteps, GivesTheNeighboursHexNeighbourGives) {
    const std::int32_t sizes[][2] = {{1, 1}, {1, 4}, {4, 1}, {2, 2}, {5, 6}, {6, 5}};
    for (const auto& size : sizes) {
        const std::int32_t width = size[0], height = size[1];
        for (std::int32_t x = 0; x < width; ++x)
            for (std::int32_t y = 0; y < height; ++y) {
                std::vector<std::pair<int, HexPos>> want, got;
                int d = 0;
                for (HexsideSet s = HexsideSet::N; s.IsValid(); s.Next(), ++d)
                    if (HexPos n; HexNeighbour(s, x, y, n, width, height))
                        want.emplace_back(d, n);
                ForEachNeighbour(x, y, width, height,
                                 [&](int direction, HexPos n) { got.emplace_back(direction, n); });
                EXPECT_EQ(got, want) << "hex " << x << "," << y << " of " << width << "x" << height;
                // One direction at a time, as the line-of-sight walk steps.
                got.clear();
                for (int direction = 0; direction < 6; ++direction)
                    if (HexPos n; NeighbourAt(direction, x, y, width, height, n))
                        got.emplace_back(direction, n);
                EXPECT_EQ(got, want) << "hex " << x << "," << y << " of " << width << "x" << height;
            }
    }
}

} // namespace
