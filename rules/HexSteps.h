#pragma once
// The neighbours of a hex worked out inline, for the searches that visit thousands of hexes
// and their benchmarks: the hexes HexNeighbour gives, in its order (N clockwise).

#include <cstdint>

#include "common/HexPos.h"

// Calls f(direction, neighbour) for each neighbour of (x, y) inside a map of width x height,
// the direction its index from 0 for N clockwise.
template <class F>
void ForEachNeighbour(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      F&& f) {
    // Column and row steps; odd columns stand half a hex higher than even ones.
    static constexpr std::int32_t kDx[6] = {0, 1, 1, 0, -1, -1};
    static constexpr std::int32_t kDy[2][6] = {{-1, 0, 1, 1, 1, 0}, {-1, -1, 0, 1, 0, -1}};
    const std::int32_t* dy = kDy[x & 1];
    for (int d = 0; d < 6; ++d) {
        const std::int32_t nx = x + kDx[d];
        const std::int32_t ny = y + dy[d];
        if (nx >= 0 && nx < width && ny >= 0 && ny < height)
            f(d, HexPos(nx, ny));
    }
}
