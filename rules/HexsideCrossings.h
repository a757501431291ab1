#pragma once
// The hexside layers that each step of a map crosses (bit n for layer n) under one ground
// condition, and the road layers it follows, kept per hex and direction as they are first
// asked. A search costs thousands
// of steps of the same map, so what the masks of both hexes say about a step is worked out
// once; the whole store is forgotten when the map changes (its revision) or the condition
// does.

#include <cstdint>
#include <vector>

#include "common/HexMap.h"

class HexsideCrossings {
public:
    // The crossed layers take the low bits; bit kRoadShift + n is set when the step runs
    // along road layer n (0 to 3) of the hex it leaves.
    static constexpr int kRoadShift = 24;
    static constexpr std::uint32_t kCrossedLayers = (1u << kRoadShift) - 1;

    // The layers of the step from the on-map (x, y) toward the direction of index
    // `direction` (0 for N, clockwise): what `compute` answers the first time, kept.
    template <class Compute>
    std::uint32_t Get(const HexMap& map, std::int32_t conditions, std::int32_t x, std::int32_t y,
                      int direction, Compute&& compute) {
        if (map.Revision() != revision_ || conditions != conditions_)
            Reset(map, conditions);
        std::uint32_t& slot = layers_[(static_cast<std::size_t>(x) * height_ + y) * 6 + direction];
        if (slot == kUnknown)
            slot = compute();
        return slot;
    }

private:
    // Never a set of layers: a map has at most 24 layers and 4 roads.
    static constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;

    void Reset(const HexMap& map, std::int32_t conditions);

    std::uint64_t revision_ = 0;
    std::int32_t conditions_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint32_t> layers_;
};
