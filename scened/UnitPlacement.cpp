/*
 * Turns the palette's selection into units on a hex. The first unit must pass the placement rules;
 * once it is down, its mounted weapons and the attached units that follow it in the palette are
 * appended without further checks. Each unit is taken from the palette before the next is looked
 * at, which is how the loop moves forward. The indexes collected on the way let the caller select
 * everything one click placed. CheckMove is separate and only answers whether two hexes may be
 * mixed.
 */
#include "scened/UnitPlacement.h"

#include "common/GameTables.h"
#include "common/RuleParams.h"
#include "common/VehicleRecord.h"
#include "common/WeaponNode.h"
#include "scened/PaletteAccess.h"

namespace {
int LastIndex(const ScenarioState& s, std::int32_t x, std::int32_t y) {
    return static_cast<int>(s.StackAt(x, y).Count()) - 1;
}
} // namespace

UnitPlacement::Result UnitPlacement::PlaceFromPalette(RuleParams& scenario, PaletteAccess& palette,
                                                      std::int32_t x, std::int32_t y) const {
    Result result;
    const OobNode* selected = palette.Selected();
    const UnitNode* type = selected ? selected->AsUnit() : nullptr;
    // Nothing selected, a node that is not a unit, and a hex off the map all get the same refusal.
    if (!type || !scenario.OnMap(x, y)) {
        result.message = "Invalid Unit";
        return result;
    }
    if (const VehicleRecord* v = type->VehicleRecord(); v && v->HasFlag(VehicleFlags::kAircraft)) {
        result.message = "Aircraft cannot be placed on map";
        return result;
    }
    PlacedUnit unit = PlacedUnit::PlacedUnitOfType(type);
    // Facing and ground state are set before the unit is handed over, as later changes to this
    // local would not belong to the placed one.
    unit.facing = facing;
    if (placeOnGround && unit.IsMenOrAircraft())
        unit.SetStatus(UnitStatus::kOnGround);
    result.message = scenario.CheckPlacement(unit, x, y);
    if (!result.Placed())
        return result;
    // The end of the stack is taken as this unit's place, so the index must be read before
    // anything more is appended.
    result.indexes.push_back(LastIndex(scenario, x, y));
    // Has to precede PlaceAttached, which takes the palette's selection to be the next candidate.
    palette.TakeSelected();
    PlaceAttached(scenario, palette, *type, x, y, result.indexes);
    return result;
}

void UnitPlacement::PlaceAttached(ScenarioState& scenario, PaletteAccess& palette,
                                  const UnitNode& first, std::int32_t x, std::int32_t y,
                                  std::vector<int>& indexes) const {
    const UnitNode* last = &first;
    for (;;) {
        // Mounted weapons go in right behind their carrier, ahead of the next follower.
        PlaceMountedWeapons(scenario, *last, x, y, indexes);
        const OobNode* next = palette.Selected();
        const UnitNode* c = next ? next->AsUnit() : nullptr;
        // Compared with the first unit, not the last one placed: with a truck, a squad and a gun,
        // both squad and gun are tested against the truck. The first unit that doesn't belong
        // stays selected in the palette.
        if (!c || !ScenarioState::IsAttachedFollower(&first, c))
            return;
        palette.TakeSelected();
        PlacedUnit unit = PlacedUnit::PlacedUnitOfType(c);
        // Weapons keep the facing that PlacedUnitOfType gave them.
        if (c->Kind() != OobKind::kWeapon)
            unit.facing = facing;
        scenario.StackAt(x, y).Append(std::move(unit));
        indexes.push_back(LastIndex(scenario, x, y));
        last = c;
    }
}

void UnitPlacement::PlaceMountedWeapons(ScenarioState& scenario, const UnitNode& node,
                                        std::int32_t x, std::int32_t y, std::vector<int>& indexes) {
    const MountedWeaponList* mounted = node.MountedWeapons();
    if (!mounted || node.Kind() != OobKind::kVehicle)
        return;
    for (const std::unique_ptr<WeaponNode>& w : *mounted) {
        scenario.StackAt(x, y).Append(PlacedUnit::PlacedUnitOfType(w.get()));
        indexes.push_back(LastIndex(scenario, x, y));
    }
}

std::string UnitPlacement::CheckMove(const RuleParams& scenario, std::int32_t x1, std::int32_t y1,
                                     std::int32_t x2, std::int32_t y2) {
    // No refusal here does not mean the move is possible; callers test the hexes themselves.
    if (!scenario.OnMap(x1, y1) || !scenario.OnMap(x2, y2))
        return "";
    // A target without combat units is not refused, whichever side owns it.
    if (scenario.HexHasCombatUnits(x2, y2) &&
        scenario.HexOwnerSide(x2, y2) == OtherSide(scenario.HexOwnerSide(x1, y1)))
        return "Cannot mix units from different sides in same hex";
    return "";
}
