// Fire validation: weapon readiness, allowances, ranges, facings of vehicles, caves and
// fortifications, line of sight, and the reason a fire order is refused.

#include "rules/FireCheck.h"

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/LoadRecord.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {

constexpr std::int32_t kWater = 1;
constexpr std::int32_t kShallow = 19;
constexpr std::uint32_t kDetectionLoads = 0x700; // light, spotting device, infrared
constexpr std::uint32_t kSpottingLoad = 0x200;

} // namespace

FireCheck::FireCheck() = default;

// The clockwise flank is tested through `first` and the counter-clockwise one through `second`, so
// the two arguments are not interchangeable. With facing N, the arc takes in a `first` one step
// clockwise of N and a `second` one step counter-clockwise of it.
bool FireCheck::InFrontArc(HexsideSet facing, HexsideSet first, HexsideSet second) {
    return first == facing || second == facing || first.CounterClockwise() == facing ||
           second.Clockwise() == facing;
}

const OobNode* FireCheck::FiringUnitType(const StackNode* weapon) {
    const StackNode* owner = OwnerOf(weapon);
    return owner ? owner->value.type : weapon->value.type;
}

// Both flags are needed: a weapon able to fire indirectly counts as a direct-fire weapon while its
// current load lacks the flag, and then needs a line of sight in CanFireAt.
bool FireCheck::IsIndirectFire(const StackNode* weapon) const {
    const LoadRecord* load = CurrentLoad(weapon);
    return HasWeaponFlag(weapon->value, WeaponFlags::kIndirectFire) && load &&
           load->HasFlag(LoadFlags::kIndirectFire);
}

bool FireCheck::CanFireIntoOwnHex(const StackNode* weapon, std::int32_t x, std::int32_t y) const {
    const WeaponRecord* rec = WeaponRecordOf(weapon->value);
    // The condition must be at least 76, and an owner with any crew points rules the charge out.
    if (!rec || !rec->IsSingleUseContact() || OwnerCrewPoints(weapon) != 0 ||
        weapon->value.condition <= 75)
        return false;
    // The side comes from the weapon's own nation, not from the side whose turn it is or the side
    // of the hex.
    const std::int32_t side = NationSide(NationOf(weapon->value));
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        HexPos n;
        // A direction that leads off the map gives no neighbour and is skipped; the first friendly
        // neighbour with combat units settles the question.
        if (HexNeighbour(d, x, y, n, map.Width(), map.Height()) && SideOfHex(n.x, n.y) == side &&
            HexHasCombatUnits(n.x, n.y))
            return true;
    }
    return false;
}

// ---- The player's order ---------------------------------------------------------------------

void FireCheck::ValidateFire(String& result, const int* positions, int count, std::int32_t x1,
                             std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // An empty result means the order stands, so each refusal must set some text before it
    // returns.
    if (count == 0) {
        result = "No units have been selected to fire";
        return;
    }
    if (!map.Contains(x1, y1) || !map.Contains(x2, y2)) {
        result = "No valid firing units have been selected";
        return;
    }
    std::vector<StackNode*> nodes;
    SelectedNodes(x1, y1, positions, count, nodes);
    // This exception comes before the side test, so charges fired at their own hex pass without it
    // and nothing is turned. The test for an empty list matters because allCharges starts true and
    // would otherwise accept an order with no nodes. One selected item that is not such a charge
    // sends the order through the normal rules.
    if (x1 == x2 && y1 == y2 && !nodes.empty()) {
        bool allCharges = true;
        for (StackNode* n : nodes)
            allCharges = allCharges && IsWeapon(n->value) && CanFireIntoOwnHex(n, x1, y1);
        if (allCharges) {
            result = "";
            return;
        }
    }
    if (SideOfHex(x1, y1) != turn.side) {
        result = "Cannot fire units from other side";
        return;
    }
    // A blocking hex left by an earlier test must not stand for this order.
    ClearBlockedHex();
    // Counts the weapons tested, because the text of a single refusal describes the order only
    // when one weapon was tried.
    int tried = 0;
    for (StackNode* n : nodes) {
        if (!IsWeapon(n->value))
            continue;
        ++tried;
        // The first weapon that may fire is enough for the order. The others are not tested here;
        // FireCombat::Fire tests each weapon again before its shot.
        if (CanFireAt(n, x1, y1, x2, y2, true)) {
            ClearBlockedHex();
            // All selected positions are passed on, so the carriers of weapons not yet tested turn
            // as well.
            TurnTowardTarget(positions, count, x1, y1, x2, y2);
            result = "";
            return;
        }
    }
    // A blocked hex recorded by a line-of-sight test takes precedence, and its text is shown.
    // Otherwise one refused weapon gives its own reason, while none or several give the general
    // text.
    if (BlockedHex().IsNone())
        result = tried == 1 ? fireCheckReason_ : String("No valid firing units have been selected");
    else
        result = Reason();
}

bool FireCheck::WeaponCanFireAt(const StackNode* unit, std::int32_t x1, std::int32_t y1,
                                std::int32_t x2, std::int32_t y2) {
    if (!unit || !IsWeapon(unit->value))
        return false;
    const bool ok = CanFireAt(unit, x1, y1, x2, y2, false);
    // A failed trace can leave a blocked hex behind. Clearing it keeps this probe from leaving
    // state that a later message would be chosen by.
    ClearBlockedHex();
    return ok;
}

// The tests run from the weapon's own state to the costlier trace, and the first that fails
// supplies the reason. Changing their order therefore changes which text the player sees.
bool FireCheck::CanFireAt(const StackNode* weapon, std::int32_t x1, std::int32_t y1,
                          std::int32_t x2, std::int32_t y2, bool withReasons) {
    const LoadRecord* load = CurrentLoad(weapon);
    if (!load)
        return Reject(withReasons, "Weapon cannot fire");
    if (!map.Contains(x1, y1) || !map.Contains(x2, y2))
        return Reject(withReasons, "Range exceeds weapon maximum");
    // This comes before CanFire because a charge of this kind has no crew points behind it, and
    // the crew test in WeaponReady could refuse it.
    if (x1 == x2 && y1 == y2 && CanFireIntoOwnHex(weapon, x1, y1))
        return true;
    if (!CanFire(weapon, x1, y1, withReasons))
        return false;
    const int mode = AirStatus(weapon, x2, y2);
    const std::int32_t d = HexDistance(x1, y1, x2, y2);
    const PlacedUnit& w = weapon->value;
    // Detection equipment with one of these loads is judged by range and sight alone and returns
    // from this branch. The in-line, cave and fortification rules below do not apply to it; with
    // another load it goes on as an ordinary weapon.
    if (HasWeaponFlag(w, WeaponFlags::kDetection) && load->HasFlag(kDetectionLoads)) {
        if (d > load->effectiveRange)
            return Reject(withReasons, "Range exceeds weapon maximum");
        if (d < load->minimumRange)
            return Reject(withReasons, "Range is less than weapon minimum");
        // A spotting load needs HasLos, while light and infrared loads are judged by TracePath.
        const bool seen = load->HasFlag(kSpottingLoad)
                              ? HasLos(x1, y1, x2, y2, mode, withReasons)
                              : TracePath(x1, y1, x2, y2, mode, withReasons);
        // The trace leaves its text in Reason(); copying it here makes FireCheckReason() give the
        // same explanation.
        if (!seen)
            return Reject(withReasons, Reason().c_str());
        return true;
    }
    if (HasWeaponFlag(w, WeaponFlags::kInLine)) {
        HexsideSet first, second;
        HexsideSet::Toward(x1, y1, x2, y2, first, second);
        const HexsideSet facing = OwnerFacing(weapon);
        // Stricter than InFrontArc: the facing itself must be one of the two hexsides toward the
        // target, so a neighbouring hexside does not do.
        if (first != facing && second != facing)
            return Reject(withReasons, "Weapon can only fire in direction of vehicle");
    }
    if (!CanFireFromCave(weapon, x1, y1, x2, y2))
        return Reject(withReasons, "Unit cannot fire behind Cave");
    if (!CanFireFromFortification(weapon, x1, y1, x2, y2))
        return Reject(withReasons, "Cannot fire out of rear of fortification");
    // Both limits are inclusive: a load with minimum 2 and effective range 10 may be fired at
    // distances 2 through 10.
    if (d < load->minimumRange)
        return Reject(withReasons, "Range is less than weapon minimum");
    if (d > load->effectiveRange)
        return Reject(withReasons, "Range exceeds weapon maximum");
    // Indirect fire needs no sight of the target, but FireCombat::FireFactor halves its effect
    // when the side does not see the hex.
    if (!IsIndirectFire(weapon) &&
        !HasLosForSide(x1, y1, x2, y2, mode, RiderMayFire(weapon), withReasons))
        return Reject(withReasons, Reason().c_str());
    // Discards a blocked hex left by an earlier weapon of the same order, so it cannot be taken
    // for a refusal of this one.
    ClearBlockedHex();
    return true;
}

bool FireCheck::CanFireFromCave(const StackNode* weapon, std::int32_t x1, std::int32_t y1,
                                std::int32_t x2, std::int32_t y2) const {
    // The rule binds a firing unit in its own fortification; a shot within the hex has no
    // direction and passes.
    if (!InOwnFortification(FiringUnitType(weapon), x1, y1) || (x1 == x2 && y1 == y2))
        return true;
    HexsideSet first, second;
    HexsideSet::Toward(x1, y1, x2, y2, first, second);
    const HexsideSet facing = fortificationFacing.At(x1, y1);
    // A single recorded facing decides alone, and the ground around the hex is then not looked at.
    if (facing.IsSingleDirection())
        return InFrontArc(facing, first, second);
    const std::int32_t level = map.ElevationLevelAt(x1, y1);
    // Without a single facing, higher ground closes the cave. From level 2, a neighbour at level 3
    // blocks the shot and one at level 2 does not. When the line runs between two hexsides, one
    // higher neighbour is enough to block it.
    for (HexsideSet d : {first, second}) {
        HexPos n;
        if (HexNeighbour(d, x1, y1, n, map.Width(), map.Height()) &&
            map.ElevationLevelAt(n.x, n.y) > level)
            return false;
    }
    return true;
}

bool FireCheck::CanFireFromFortification(const StackNode* weapon, std::int32_t x1, std::int32_t y1,
                                         std::int32_t x2, std::int32_t y2) const {
    if (!IsEntrenched(FiringUnitType(weapon), x1, y1) || (x1 == x2 && y1 == y2))
        return true;
    const HexsideSet facing = fortificationFacing.At(x1, y1);
    // A fortification without a single facing fires all round; unlike the cave rule, this one does
    // not fall back on elevation.
    if (!facing.IsSingleDirection())
        return true;
    HexsideSet first, second;
    HexsideSet::Toward(x1, y1, x2, y2, first, second);
    return InFrontArc(facing, first, second);
}

bool FireCheck::WeaponReady(const StackNode* weapon, bool withReasons) {
    const PlacedUnit& w = weapon->value;
    const WeaponRecord* rec = WeaponRecordOf(w);
    if (w.HasStatus(UnitStatus::kDestroyed))
        return Reject(withReasons, "Destroyed gun cannot fire");
    // Weapons whose record asks for no crew skip this test.
    if (rec && rec->crew > 0 && !IsWeaponManned(weapon))
        return Reject(withReasons, "Weapon is uncrewed");
    // FireCombat::AfterFiring adds 1 for a shot by the side whose turn it is, so an untouched
    // allowance of 3 covers three shots. Movement already spent reduces that number.
    if (w.movementUsed >= MoveAllowance(weapon))
        return Reject(withReasons, "Firing allowance of weapon exceeded");
    // A weapon on a vehicle that is itself carried is refused outright; other riders may fire if
    // the weapon is flagged for use on a vehicle.
    if (RidesCarriedVehicle(weapon) ||
        (IsRider(weapon) && !HasWeaponFlag(w, WeaponFlags::kOnVehicle)))
        return Reject(withReasons, "Unit cannot fire while passenger");
    if (HasWeaponFlag(w, WeaponFlags::kRemoteControl))
        return Reject(withReasons, "Remote Controls cannot be fired");
    return true;
}

bool FireCheck::CanFire(const StackNode* weapon, std::int32_t x, std::int32_t y, bool withReasons) {
    if (!WeaponReady(weapon, withReasons))
        return false;
    const PlacedUnit& w = weapon->value;
    const LoadRecord* load = CurrentLoad(weapon);
    const std::int32_t side = SideOfHex(x, y);
    const bool singleUse = HasWeaponFlag(w, WeaponFlags::kSingleUse);
    // The test for sides 0 and 1 guards the index into the allowance arrays. Single-use weapons
    // need no allowance, and for the others it is checked here but not reduced.
    if (load && !singleUse && (side == 0 || side == 1)) {
        if (load->HasFlag(LoadFlags::kSmoke) && smokeAllowance[side] < 1)
            return Reject(withReasons, "Current side has no smoke allowance");
        if (load->HasFlag(LoadFlags::kIllumination) && illuminationAllowance[side] < 1)
            return Reject(withReasons, "Current side has no illumination allowance");
    }
    if (IsIndirectFire(weapon) && !AllowsIndirectFire(x, y))
        return Reject(withReasons, "Indirect Fire not possible from Jungle hexes");
    if (InStaticVehicle(weapon))
        return Reject(withReasons, "Vehicle with external riders cannot fire");
    // Terrain is read under the current ground conditions, so the water and shallow tests below
    // can change for the same hex when the conditions do.
    const std::int32_t t = map.TerrainUnderConditions(x, y, groundConditions);
    if (RidesDivingVehicle(weapon) && t == kWater)
        return Reject(withReasons, "Diving vehicles cannot fire while in water");
    const WeaponRecord* rec = WeaponRecordOf(w);
    // A crew of one may fire from shallow water, as may weapons flagged for use on a vehicle.
    if (rec && rec->crew > 1 && !rec->HasFlag(WeaponFlags::kOnVehicle) && t == kShallow)
        return Reject(withReasons, "Crew-served weapons cannot be fired from Shallow Water");
    if (LacksRemoteControl(weapon, x, y))
        return Reject(withReasons, "Weapon on Remote Control vehicle cannot fire without control");
    return true;
}

// ---- Support missions -----------------------------------------------------------------------

void FireCheck::CheckSupportLoad(String& result, const OobNode* type, std::int32_t m,
                                 std::int32_t n) {
    // Reasons are asked for, so a refusal has just written the text that is copied here and no
    // older reason can show through.
    result = CanUseForSupport(type, m, n, true) ? String() : fireCheckReason_;
}

bool FireCheck::CanUseForSupport(const OobNode* type, std::int32_t m, std::int32_t n,
                                 bool withReasons) {
    // A support weapon is described by its type and two indices and has no stack node. Readiness,
    // crew, range and sight are therefore not judged here; a null type is refused like a missing
    // load.
    const LoadRecord* load = type ? LoadOfWeapon(type, m, n) : nullptr;
    if (!load)
        return Reject(withReasons, "Weapon cannot fire");
    const WeaponRecord* weapon = WeaponOfType(type, m);
    const bool singleUse = weapon && weapon->HasFlag(WeaponFlags::kSingleUse);
    const std::int32_t side = NationSide(type->Nation());
    if (!singleUse && (side == 0 || side == 1)) {
        if (load->HasFlag(LoadFlags::kSmoke) && smokeAllowance[side] < 1)
            return Reject(withReasons, "Current side has no smoke allowance");
        if (load->HasFlag(LoadFlags::kIllumination) && illuminationAllowance[side] < 1)
            return Reject(withReasons, "Current side has no illumination allowance");
    }
    const UnitNode* unit = type->AsUnit();
    const VehicleRecord* vehicle = unit ? unit->VehicleRecord() : nullptr;
    // A direct-fire load is accepted when the support type is a vehicle with the helicopter or
    // aircraft flag; other types need an indirect-fire load.
    if (!load->HasFlag(LoadFlags::kIndirectFire) &&
        !(vehicle && vehicle->HasFlag(VehicleFlags::kHelicopter | VehicleFlags::kAircraft)))
        return Reject(withReasons, "Direct Fire load cannot be used for support");
    return true;
}

// ---- Geometry used by fire resolution -------------------------------------------------------

bool FireCheck::CanHitInCave(const OobNode* targetType, std::int32_t fx, std::int32_t fy,
                             std::int32_t tx, std::int32_t ty) const {
    // A firer next to the cave, or one off the map, is not restricted by its opening.
    if (!InOwnFortification(targetType, tx, ty) || !map.Contains(fx, fy) ||
        HexDistance(fx, fy, tx, ty) <= 1)
        return true;
    HexsideSet first, second;
    // Directions run from the target back to the firer, the reverse of CanFireFromCave, because
    // the facing belongs to the target's hex.
    HexsideSet::Toward(tx, ty, fx, fy, first, second);
    const HexsideSet facing = fortificationFacing.At(tx, ty);
    // Only the arc around the opposite of the facing is closed. With facing N, fire arriving
    // straight from S is stopped and fire from N gets in.
    if (facing.IsSingleDirection())
        return !InFrontArc(facing.Opposite(), first, second);
    const std::int32_t level = map.ElevationLevelAt(tx, ty);
    for (HexsideSet d : {first, second}) {
        HexPos n;
        if (HexNeighbour(d, tx, ty, n, map.Width(), map.Height()) &&
            map.ElevationLevelAt(n.x, n.y) > level)
            return false;
    }
    return true;
}

// FireCombat::UnitProtection uses the answer to set the cover of units that do not own the
// fortification. Cases without a usable direction count as frontal: a firer off the map, fire
// within the hex, or no single facing.
bool FireCheck::IsFrontalToFortification(const OobNode* targetType, std::int32_t fx,
                                         std::int32_t fy, std::int32_t tx, std::int32_t ty) const {
    if (!IsEntrenched(targetType, tx, ty) || !map.Contains(fx, fy) || (fx == tx && fy == ty))
        return true;
    const HexsideSet facing = fortificationFacing.At(tx, ty);
    if (!facing.IsSingleDirection())
        return true;
    HexsideSet first, second;
    HexsideSet::Toward(tx, ty, fx, fy, first, second);
    return !InFrontArc(facing.Opposite(), first, second);
}

void FireCheck::TurnTowardTarget(const int* positions, int count, std::int32_t x1, std::int32_t y1,
                                 std::int32_t x2, std::int32_t y2) {
    // Fire within the hex has no direction to turn to.
    if (x1 == x2 && y1 == y2)
        return;
    HexsideSet first, second;
    HexsideSet::Toward(x1, y1, x2, y2, first, second);
    std::vector<StackNode*> nodes;
    SelectedNodes(x1, y1, positions, count, nodes);
    for (StackNode* n : nodes) {
        StackNode* carrier = Mutable(CarrierOf(n));
        // Vehicles keep their facing, on which the in-line rule and their armour depend. Other
        // carriers turn, and their present facing is passed along so that the new one can be
        // chosen in relation to it.
        if (carrier && !IsVehicle(carrier->value))
            carrier->value.facing = TurnTowardSides(first, second, carrier->value.facing);
    }
}
