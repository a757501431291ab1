#pragma once
// Per hex, the distance in hexes to the nearest seed hex (the enemy's stacks and entry
// hexes), found by a breadth-first search over hex adjacency alone: terrain, units and
// hexsides do not matter. Hexes that no seed reaches hold kUnreached.

#include <cstdint>
#include <limits>
#include <vector>

#include "common/HexGrid.h"
#include "common/HexMap.h"
#include "common/HexPos.h"

class DistanceGrid {
public:
    static constexpr std::int32_t kUnreached = std::numeric_limits<std::int32_t>::max();

    // Gives the grid the map's shape, every hex unreached.
    void Resize(std::int32_t width, std::int32_t height);
    void Clear() { cells_.Fill(kUnreached); }

    // Clears the grid, then fills it from the seeds (seeds off the map are ignored).
    void Compute(const std::vector<HexPos>& seeds, const HexMap& map);

    // The distance of a hex; kUnreached for a hex off the grid.
    std::int32_t At(std::int32_t x, std::int32_t y) const {
        return cells_.Contains(x, y) ? cells_.At(x, y) : kUnreached;
    }
    std::int32_t Width() const { return cells_.Width(); }
    std::int32_t Height() const { return cells_.Height(); }

private:
    HexGrid<std::int32_t> cells_;
    std::vector<HexPos> queue_; // kept between searches to spare the allocations
};
