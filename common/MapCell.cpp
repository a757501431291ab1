/*
 * Replaces features within one exclusive group of a cell's hexside masks.
 */
#include "common/MapCell.h"

void MapCell::SetHexsideExclusive(HexsideSet hexsides, int layer) {
    const int group = HexsideLayerGroup(layer);
    // Group -1 means that layer is no valid index into sides.
    if (group < 0)
        return;
    for (int l = 0; l < kHexsideLayerCount; ++l)
        if (HexsideLayerGroup(l) == group)
            sides[l].Remove(hexsides);
    sides[layer].Add(hexsides);
}
