#pragma once
// One hex of the map: terrain code, elevation level and one hexside mask per feature
// layer. A cleared cell is Clear terrain at level 0 with no hexside features.

#include <cstdint>

#include "common/HexsideSet.h"
#include "common/MapTables.h"

struct MapCell {
    std::int32_t terrain = 0;
    std::int32_t level = 0;
    HexsideSet sides[kHexsideLayerCount];

    void Clear() { *this = MapCell(); }

    // Puts the sides on one layer after taking them off every layer of its exclusive group,
    // so that a hexside holds at most one feature of each group.
    void SetHexsideExclusive(HexsideSet hexsides, int layer);
};
