#include "ai/DistanceGrid.h"

#include "common/HexsideSet.h"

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
    for (std::size_t head = 0; head < queue_.size(); ++head) {
        const HexPos h = queue_[head];
        const std::int32_t next = cells_.At(h.x, h.y) + 1;
        for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
            std::int32_t nx = 0, ny = 0;
            if (!map.Neighbour(d, h.x, h.y, nx, ny) || !cells_.Contains(nx, ny))
                continue;
            std::int32_t& cell = cells_.At(nx, ny);
            if (cell != kUnreached)
                continue;
            cell = next;
            queue_.emplace_back(nx, ny);
        }
    }
}
