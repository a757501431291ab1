#pragma once
// The neighbours of a hex worked out inline, for the searches that visit thousands of hexes
// and their benchmarks: the hexes HexNeighbour gives, in its order (N clockwise).

#include <cstdint>

#include "common/HexPos.h"

namespace hex_steps {
// Column and row steps by direction; odd columns stand half a hex higher than even ones.
inline constexpr std::int32_t kDx[6] = {0, 1, 1, 0, -1, -1};
inline constexpr std::int32_t kDy[2][6] = {{-1, 0, 1, 1, 1, 0}, {-1, -1, 0, 1, 0, -1}};
} // namespace hex_steps

// Calls f(direction, neighbour) for each neighbour of (x, y) inside a map of width x height,
// the direction its index from 0 for N clockwise.
template <class F>
void ForEachNeighbour(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      F&& f) {
    using hex_steps::kDx;
    const std::int32_t* dy = hex_steps::kDy[x & 1];
    for (int d = 0; d < 6; ++d) {
        const std::int32_t nx = x + kDx[d];
        const std::int32_t ny = y + dy[d];
        if (nx >= 0 && nx < width && ny >= 0 && ny < height)
            f(d, HexPos(nx, ny));
    }
}

// The neighbour of (x, y) in the direction of index `direction` (0 for N, clockwise) inside
// a map of width x height, as HexNeighbour gives it; false when it lies off the map.
inline bool NeighbourAt(int direction, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, HexPos& out) {
    const std::int32_t nx = x + hex_steps::kDx[direction];
    const std::int32_t ny = y + hex_steps::kDy[x & 1][direction];
    if (nx < 0 || nx >= width || ny < 0 || ny >= height)
        return false;
    out = HexPos(nx, ny);
    return true;
}
