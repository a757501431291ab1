/*
 * Holds the active shade mode with its data and answers, hex by hex, whether a hex stays clear
 * under it. A range source can be set before or after the mode, but the reachable list has to come
 * after it, because choosing that mode empties the list. A mode that still lacks its source, load
 * or list lets every hex pass, so the map is not shaded all over while the data is awaited.
 */
#include "display/MapShading.h"

#include "common/HexGeometry.h"
#include "common/LoadRecord.h"
#include "rules/PhaseControl.h"

bool MapShading::SetShadeMode(std::int32_t mode) {
    // With mode 3 active, a second call with 3 gives 0 and falls to the default branch, which asks
    // for the redraw that removes the shading.
    mode_ = mode == mode_ ? kOff : mode;
    switch (mode_) {
    case kHexesInRange:
    case kCommandRadius:
        return rangeHex_.x != -1;
    case kReachableHexes:
        reachable_.Clear();
        return false;
    default:
        return true;
    }
}

void MapShading::SetRangeSource(const PlacedUnit& unit, std::int32_t x, std::int32_t y) {
    rangeUnit_ = unit;
    rangeHex_ = {x, y};
}

bool MapShading::SetReachableHexes(const HexList& hexes) {
    // A caller may hand back the list that ReachableHexes() returned; clearing first would then
    // empty it before it was copied.
    if (&hexes != &reachable_) {
        reachable_.Clear();
        for (const HexPos& h : hexes)
            reachable_.Append(h);
    }
    return mode_ == kReachableHexes;
}

void MapShading::Reset() {
    mode_ = kOff;
    rangeUnit_ = PlacedUnit();
    rangeHex_ = {-1, -1};
    reachable_.Clear();
}

bool MapShading::HexPassesShade(std::int32_t x, std::int32_t y, HexPos hotSpot) const {
    switch (mode_) {
    case kVisibleHexes: {
        // When both hexes hold flying aircraft the hot spot's decides, so the value is 1 and not
        // 2.
        const int sight = battle_.HexHasFlyingAircraft(hotSpot.x, hotSpot.y) ? 1
                          : battle_.HexHasFlyingAircraft(x, y)               ? 2
                                                                             : 0;
        // The trace clears the blocked hex; the marker of the last line-of-sight check
        // must survive the repaint that shades the map.
        const HexPos blocked = battle_.BlockedHex();
        const bool seen = battle_.CanSee(hotSpot.x, hotSpot.y, x, y, sight);
        battle_.SetBlockedHex(blocked);
        return seen;
    }
    case kHexesInRange: {
        if (rangeHex_.x == -1 || !rangeUnit_.type)
            return true;
        const UnitStack::Node source(rangeUnit_);
        const LoadRecord* load = PhaseControl::CurrentLoad(&source);
        if (!load)
            return true;
        const std::int32_t d = HexDistance(rangeHex_.x, rangeHex_.y, x, y);
        // Both ends count: with a minimum of 2 and an effective range of 5, distances 2 to 5 stay
        // clear while 1 and 6 are shaded.
        return load->minimumRange <= d && d <= load->effectiveRange;
    }
    case kCommandRadius:
        if (rangeHex_.x == -1)
            return true;
        return HexDistance(rangeHex_.x, rangeHex_.y, x, y) <=
               PhaseControl::CommandRadius(rangeUnit_.type);
    case kIlluminatedHexes:
        return battle_.IsHexLit(x, y);
    case kReachableHexes:
        if (reachable_.IsEmpty())
            return true;
        for (const HexPos& h : reachable_)
            if (h.x == x && h.y == y)
                return true;
        return false;
    default:
        return true;
    }
}
