#include "ai/DistanceGrid.h"

#include <algorithm>
#include <array>

#include "common/HexGeometry.h"
#include "common/HexsideSet.h"

namespace {

// The steps to the six neighbours of a hex, which depend only on the parity of its column:
// read off AdjacentHex once for an even and an odd column.
using Steps = std::array<HexPos, 6>;
const std::array<Steps, 2>& NeighbourSteps() {
    static const std::array<Steps, 2> steps = [] {
        std::array<Steps, 2> s{};
        for (std::int32_t parity = 0; parity < 2; ++parity) {
            const std::int32_t x = 2 + parity, y = 2;
            std::size_t i = 0;
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                HexPos n;
                AdjacentHex(x, y, d, n);
                s[static_cast<std::size_t>(parity)][i++] = HexPos(n.x - x, n.y - y);
            }
        }
        return s;
    }();
    return steps;
}

} // namespace

void DistanceGrid::Resize(std::int32_t width, std::int32_t height) {
    if (!cells_.Reshape(width, height, kUnreached))
        Clear();
}

void DistanceGrid::Compute(const std::vector<HexPos>& seeds, const HexMap& map) {
    Clear();
    queue_.clear();
    for (const HexPos& h : seeds) {
        if (!cells_.Contains(h.x, h.y) || cells_.At(h.x, h.y) == 0)
            continue;
        cells_.At(h.x, h.y) = 0;
        queue_.push_back(h);
    }
    // A neighbour counts when it lies on the map and on the grid. Every hex gets the length
    // of its shortest chain of neighbours to a seed, whatever the order of the search.
    const std::int32_t width = std::min(map.Width(), cells_.Width());
    const std::int32_t height = std::min(map.Height(), cells_.Height());
    const auto& steps = NeighbourSteps();
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const HexPos h = queue_[head];
        const std::int32_t next = cells_.At(h.x, h.y) + 1;
        for (const HexPos& step : steps[static_cast<std::size_t>(h.x & 1)]) {
            const std::int32_t nx = h.x + step.x, ny = h.y + step.y;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                continue;
            std::int32_t& cell = cells_.At(nx, ny);
            if (cell != kUnreached)
                continue;
            cell = next;
            queue_.emplace_back(nx, ny);
        }
    }
}
