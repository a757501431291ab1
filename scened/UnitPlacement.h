#pragma once
// Placing units from the palette onto the scenario map, without windows: the facing that
// placed units get, whether placed men and aircraft go to ground, and the placement of the
// palette's selected unit with the weapons mounted on it and the units of its formation
// that follow it and that it carries (a truck, then its squad and gun, in one click).

#include <cstdint>
#include <string>
#include <vector>

#include "common/HexsideSet.h"

class OobNode;
class PaletteAccess;
class RuleParams;
class ScenarioState;
class UnitNode;

class UnitPlacement {
public:
    struct Result {
        // The refusal; empty when the units were placed.
        std::string message;
        // The 0-based stack indexes of the units placed, in order.
        std::vector<int> indexes;
        bool Placed() const { return message.empty(); }
    };

    // The facing given to placed units (turned by the turn commands) and whether placed
    // men and aircraft start on the ground.
    HexsideSet facing{HexsideSet::N};
    bool placeOnGround = false;

    // The palette's selected unit at (x, y), subject to the placement rules, with its
    // mounted weapons and attached followers. A refusal places nothing and keeps the
    // palette's selection.
    Result PlaceFromPalette(RuleParams& scenario, PaletteAccess& palette, std::int32_t x,
                            std::int32_t y) const;
    // After `first` was placed at (x, y): the mounted weapons of the node placed last and,
    // while the palette's next unit follows `first` in its formation and rides or serves
    // with it, that unit, appended to the stack without the placement rules.
    void PlaceAttached(ScenarioState& scenario, PaletteAccess& palette, const UnitNode& first,
                       std::int32_t x, std::int32_t y, std::vector<int>& indexes) const;
    // A move of units from (x1, y1) into (x2, y2): refused ("Cannot mix units from
    // different sides in same hex") when the target holds combat units of the other side
    // than the units' hex; "" when it may go ahead.
    static std::string CheckMove(const RuleParams& scenario, std::int32_t x1, std::int32_t y1,
                                 std::int32_t x2, std::int32_t y2);
    // A vehicle's mounted weapons, in order, each its own record at the stack's end.
    static void PlaceMountedWeapons(ScenarioState& scenario, const UnitNode& node, std::int32_t x,
                                    std::int32_t y, std::vector<int>& indexes);
};
