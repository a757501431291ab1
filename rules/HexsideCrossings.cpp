/*
 * Empties the kept step layers and sizes them for the map, six unasked slots a hex.
 */
#include "rules/HexsideCrossings.h"

void HexsideCrossings::Reset(const HexMap& map, std::int32_t conditions) {
    revision_ = map.Revision();
    conditions_ = conditions;
    height_ = map.Height();
    layers_.assign(static_cast<std::size_t>(map.Width()) * static_cast<std::size_t>(height_) * 6,
                   kUnknown);
}
