// Unit actions that change units without combat: turning, removal at exit hexes, ground
// mode, placing arrived groups, the remote-control rule and the representative unit of a
// selection; the helpers every command of the layer shares.

#include "rules/UnitActions.h"

#include <algorithm>
#include <vector>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/ParameterData.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {

constexpr std::int32_t kShallow = 19;
constexpr std::uint32_t kHelicopterHovering = 4; // scenario option

} // namespace

UnitActions::UnitActions() = default;

// ---- Shared helpers -------------------------------------------------------------------------

std::int32_t UnitActions::SideOfHex(std::int32_t x, std::int32_t y) const {
    // Off the map and without an owner nation both give -1, so the commands that compare this with
    // turn.side refuse such a hex by the same branch as an enemy one while a side has the turn.
    if (!map.Contains(x, y))
        return -1;
    const std::int32_t nation = HexOwnerNation(x, y);
    return nation == -1 ? -1 : NationSide(nation);
}

std::int32_t UnitActions::SideOfUnit(const StackNode* unit) const {
    const std::int32_t nation = NationOf(unit->value);
    return nation == -1 ? -1 : NationSide(nation);
}

UnitActions::StackNode* UnitActions::NodeAtPosition(std::int32_t x, std::int32_t y,
                                                    int position) const {
    if (!map.Contains(x, y))
        return nullptr;
    return Mutable(NodeAt(StackAt(x, y), position));
}

int UnitActions::PositionIn(std::int32_t x, std::int32_t y, const StackNode* node) const {
    // Positions count from 1, as the walk in EvictFromHex shows, so 0 for an off-map hex cannot be
    // mistaken for the first unit.
    return map.Contains(x, y) ? PositionOf(StackAt(x, y), node) : 0;
}

void UnitActions::SelectedNodes(std::int32_t x, std::int32_t y, const int* positions, int count,
                                std::vector<StackNode*>& nodes) {
    // Cleared before the test, so an off-map hex or an empty selection leaves no nodes from an
    // earlier use, and the loops of the callers simply do nothing.
    nodes.clear();
    if (map.Contains(x, y) && count > 0)
        nodes = ResolveSelection(x, y, positions, count);
}

// Charges no more than what is left of the allowance. With an allowance of 10, 8 used and a cost
// of 5, the room is 2 and 2 is added; a unit already over its allowance has room 0 and is charged
// nothing.
void UnitActions::ChargeMovement(StackNode* unit, int cost) {
    PlacedUnit& u = unit->value;
    const int room = std::max(0, MoveAllowance(unit) - u.movementUsed);
    u.AddMovementUsed(std::clamp(cost, 0, room));
}

bool UnitActions::HovererOption() const {
    return (options & kHelicopterHovering) != 0;
}

// ---- Turning --------------------------------------------------------------------------------

void UnitActions::TurnClockwise(String& result, std::int32_t x, std::int32_t y, int* positions,
                                int& count) {
    TurnCommand(result, x, y, positions, count, true);
}

void UnitActions::TurnCounterclockwise(String& result, std::int32_t x, std::int32_t y,
                                       int* positions, int& count) {
    TurnCommand(result, x, y, positions, count, false);
}

// Shared path of both turning commands: the selection and side are checked, the rotation validates
// and turns, and the cost is charged only once the turn has succeeded. An empty result means
// success; otherwise it holds the reason, which for a refused rotation comes from ActionMessage.
void UnitActions::TurnCommand(String& result, std::int32_t x, std::int32_t y, int* positions,
                              int& count, bool clockwise) {
    if (count == 0) {
        result = "No units have been selected to change facing";
        return;
    }
    if (SideOfHex(x, y) != turn.side) {
        result = "Cannot change facing of units from other side";
        return;
    }
    const bool turned = clockwise ? RotateClockwise(x, y, positions, count)
                                  : RotateCounterclockwise(x, y, positions, count);
    if (!turned) {
        result = ActionMessage();
        return;
    }
    SpendTurnCost(x, y, positions, count);
    result = "";
}

bool UnitActions::RotateClockwise(std::int32_t x, std::int32_t y, const int* positions, int count) {
    if (!CanTurnUnits(x, y, positions, count))
        return false;
    // Recorded after the check, so a refused turn records nothing, and before the turn, while the
    // hex still has its old state.
    RecordHex(x, y);
    TurnUnitsClockwise(x, y, positions, count);
    return true;
}

bool UnitActions::RotateCounterclockwise(std::int32_t x, std::int32_t y, const int* positions,
                                         int count) {
    if (!CanTurnUnits(x, y, positions, count))
        return false;
    RecordHex(x, y);
    TurnUnitsCounterClockwise(x, y, positions, count);
    return true;
}

// Tests the whole selection before anything changes: the first unit that may not turn refuses the
// command for all of them, and its reason becomes the message.
bool UnitActions::CanTurnUnits(std::int32_t x, std::int32_t y, const int* positions, int count) {
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    for (StackNode* n : nodes) {
        if (!n)
            continue;
        const PlacedUnit& u = n->value;
        const VehicleRecord* rec = VehicleRecordOf(u);
        if (IsVehicle(u) && rec) {
            if (rec->HasFlag(VehicleFlags::kGlider))
                return Refuse("Gliders cannot turn in same hex");
            if (rec->HasFlag(VehicleFlags::kParachute))
                return Refuse("Parachutes cannot turn in same hex");
            if (rec->HasFlag(VehicleFlags::kHelicopter) && u.HasStatus(UnitStatus::kOnGround))
                return Refuse("Helicopters cannot move when on ground");
            if (rec->HasFlag(VehicleFlags::kRemoteControl) && !HasRemoteControl(n, x, y, true))
                return Refuse("Vehicle cannot move without remote control");
            // A vehicle without a crew needs someone aboard to turn it, unless it is
            // remote-controlled; that kind was judged just above by its controller instead.
            if (rec->crew == 0 && !rec->HasFlag(VehicleFlags::kRemoteControl) && !HasPassengers(n))
                return Refuse("Vehicle cannot move without passengers");
        }
        if (u.HasStatus(UnitStatus::kImmobile))
            return Refuse("Immobile unit cannot turn");
        // Turning costs a vehicle the terrain cost of its own hex. With an allowance of 12 and 9
        // used, a cost of 3 passes and a cost of 4 is refused. Units that are not vehicles turn
        // free, so they are not tested here.
        if (IsVehicle(u) && MoveAllowance(n) < TerrainCost(n, x, y) + u.movementUsed)
            return Refuse("Movement allowance exceeded");
    }
    return true;
}

void UnitActions::SpendTurnCost(std::int32_t x, std::int32_t y, const int* positions, int count) {
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    for (StackNode* n : nodes) {
        if (!n)
            continue;
        PlacedUnit& u = n->value;
        // A carried vehicle does not pay for itself. The vehicle that does pay is charged first
        // and SyncCarriedMovement called afterwards, so that the sync sees the new movement used.
        // Turning also costs the paying vehicle its concealment.
        if (IsVehicle(u) && !IsCarriedVehicle(n)) {
            ChargeMovement(n, TerrainCost(n, x, y));
            u.ClearStatus(UnitStatus::kConcealed);
            SyncCarriedMovement(n);
        }
        if (u.IsFlying() && HovererOption())
            u.SetStatus(UnitStatus::kHovering);
    }
}

// ---- Removal at exit hexes ------------------------------------------------------------------

void UnitActions::RemoveUnits(String& result, std::int32_t x, std::int32_t y, int* positions,
                              int& count) {
    if (count == 0) {
        result = "No units have been selected to remove";
        return;
    }
    if (SideOfHex(x, y) != turn.side) {
        result = "Cannot remove units from other side";
        return;
    }
    result = TryRemoveUnits(x, y, positions, count) ? "" : ActionMessage();
}

bool UnitActions::TryRemoveUnits(std::int32_t x, std::int32_t y, int* positions, int& count) {
    if (!map.Contains(x, y) || (!IsExitHex(x, y) && !IsOwnObjective(x, y)))
        return Refuse("Units are not on a valid exit hex");
    // Expansion may change positions and count, so it comes before the checks: the selection
    // tested for fixed and immobile units is the very one ExitUnits receives, and a single such
    // unit keeps the whole selection in place.
    ExpandSelection(x, y, positions, count, false);
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    for (StackNode* n : nodes) {
        if (n->value.HasStatus(UnitStatus::kFixed))
            return Refuse("Fixed unit cannot be removed");
        if (n->value.HasStatus(UnitStatus::kImmobile))
            return Refuse("Immobile unit cannot be removed");
    }
    ExitUnits(x, y, positions, count);
    return true;
}

// ---- Ground mode ----------------------------------------------------------------------------

void UnitActions::ToggleGround(String& result, std::int32_t x, std::int32_t y, int* positions,
                               int& count) {
    // For callers that have no use for the direction of the change.
    bool wentUp = false;
    ToggleGround(result, x, y, positions, count, wentUp);
}

void UnitActions::ToggleGround(String& result, std::int32_t x, std::int32_t y, int* positions,
                               int& count, bool& wentUp) {
    wentUp = false;
    if (count == 0) {
        result = "No units have been selected to toggle ground";
        return;
    }
    if (SideOfHex(x, y) != turn.side) {
        result = "Cannot change ground mode of units from other side";
        return;
    }
    if (!TryToggleGround(x, y, positions, count, wentUp)) {
        wentUp = false;
        result = ActionMessage();
        return;
    }
    result = "";
}

// Movement cost of changing ground mode from the unit's present state. A helicopter pays a third
// of its allowance either way, rounded down (20 gives 6); gliders and parachutes pay nothing;
// others pay when getting up, while going down is free.
int UnitActions::ToggleCost(const StackNode* unit) const {
    const PlacedUnit& u = unit->value;
    if (HasVehicleFlag(u, VehicleFlags::kHelicopter))
        return MoveAllowance(unit) / 3;
    if (HasVehicleFlag(u, VehicleFlags::kGlider | VehicleFlags::kParachute))
        return 0;
    return u.HasStatus(UnitStatus::kOnGround) ? params[Param::kFromGroundCost] : 0;
}

bool UnitActions::TryToggleGround(std::int32_t x, std::int32_t y, int* positions, int& count,
                                  bool& wentUp) {
    SetImpactFlag(false);
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    // Riders and units that are neither men nor aircraft are left out of the checks and the
    // charge, but they stay in `nodes`, which ApplyToggleGround receives whole.
    std::vector<StackNode*> considered;
    for (StackNode* n : nodes) {
        if (n && n->value.IsMenOrAircraft() && !IsRider(n))
            considered.push_back(n);
    }
    for (StackNode* n : considered) {
        const PlacedUnit& u = n->value;
        const bool down = u.HasStatus(UnitStatus::kOnGround);
        const VehicleRecord* rec = VehicleRecordOf(u);
        if (down && u.HasStatus(UnitStatus::kPinned))
            return Refuse("Cannot change Pinned units from ground");
        if (u.HasStatus(UnitStatus::kImmobile))
            return Refuse("Immobile unit cannot toggle ground");
        if (rec && down && rec->HasFlag(VehicleFlags::kGlider))
            return Refuse("Gliders cannot take-off once landed");
        if (rec && down && rec->HasFlag(VehicleFlags::kParachute))
            return Refuse("Parachutes cannot take-off once landed");
        if (rec && rec->HasFlag(VehicleFlags::kHelicopter)) {
            if (!down && IsHighTerrain(x, y))
                return Refuse("Helicopter cannot land in Obstructed terrain");
            if (down && HexHasFlyingAircraft(x, y))
                return Refuse("Cannot take-off when hex contains flying aircraft");
            // Landing may fill the hex exactly. With a maximum of 12 and a helicopter of 4 points,
            // 8 points already there pass (12 < 12 is false) and 9 are refused.
            if (!down && params[Param::kStackingMax] < rec->stacking + StackPoints(x, y))
                return Refuse("Landing exceeds maximum stacking in hex");
        }
        // Applies to units without a vehicle record that are going down; getting up is allowed
        // here. The terrain is taken under the current ground conditions, so the answer for one
        // hex can change with them.
        if (!rec && !down && map.TerrainUnderConditions(x, y, groundConditions) == kShallow)
            return Refuse("Cannot change Ground Mode in Shallow Water");
        if (MoveAllowance(n) < ToggleCost(n) + u.movementUsed)
            return Refuse("Movement allowance exceeded");
    }
    RecordHex(x, y);
    // The charge must precede ApplyToggleGround, since ToggleCost reads the present state. After
    // the flip, men who got up would cost nothing and men who went down would pay the cost of
    // getting up.
    for (StackNode* n : considered) {
        ChargeMovement(n, ToggleCost(n));
        n->value.ClearStatus(UnitStatus::kConcealed);
        SyncCarriedMovement(n);
    }
    wentUp = false;
    // Also read before the flip: a unit still on the ground at this point is one about to rise. A
    // vehicle with the flying flag sets wentUp whether it is up or down.
    for (StackNode* n : nodes) {
        if (n && (n->value.HasStatus(UnitStatus::kOnGround) ||
                  HasVehicleFlag(n->value, VehicleFlags::kFlying)))
            wentUp = true;
    }
    ApplyToggleGround(x, y, nodes);
    int losses = 0;
    // Runs on the statuses just set, and hex control is updated last, from the stack as the
    // landing leaves it. The loss count is not passed on to the caller.
    LandAircraft(x, y, positions, count, losses);
    UpdateHexControl(x, y);
    return true;
}

// Flips each unit by itself, so a mixed selection swaps states instead of ending up alike. Any
// listed unit on the ground gets up, riders included, but going down is for men and aircraft that
// are not riding.
void UnitActions::ApplyToggleGround(std::int32_t, std::int32_t,
                                    const std::vector<StackNode*>& units) {
    for (StackNode* n : units) {
        if (!n)
            continue;
        PlacedUnit& u = n->value;
        if (u.HasStatus(UnitStatus::kOnGround))
            u.ClearStatus(UnitStatus::kOnGround);
        else if (u.IsMenOrAircraft() && !IsRider(n))
            u.SetStatus(UnitStatus::kOnGround);
        u.ClearStatus(UnitStatus::kConcealed);
        if (u.IsFlying() && HovererOption())
            u.SetStatus(UnitStatus::kHovering);
    }
}

// ---- Placing arrived groups -----------------------------------------------------------------

void UnitActions::PlaceEntry(String& result, UnitGroup& group, int* positions, int& count,
                             HexPos& hex, bool& pushed, HexList& redraw) {
    result = TryPlaceEntry(group, positions, count, hex, pushed, redraw) ? "" : ActionMessage();
}

bool UnitActions::TryPlaceEntry(UnitGroup& group, int* positions, int& count, HexPos& hex,
                                bool& pushed, HexList& redraw) {
    pushed = false;
    hex = group.entry;
    if (!map.Contains(hex.x, hex.y))
        return Refuse("Entry hex is not on the map");
    // May move `hex` away from the group's entry. Everything after this uses the scattered hex,
    // and the caller gets it back through the reference.
    ScatterEntryHex(hex, group.scatter);
    if (group.protection > 0)
        SecureEntryArea(hex.x, hex.y, group.protection, redraw, pushed);
    const std::int32_t enemy = OtherSide(turn.side);
    // Tested after the area is secured, so enemies pushed out of the hex no longer block the
    // entry. A refusal here can therefore follow changes already made to enemy units, and `pushed`
    // and `redraw` report those even when nothing is placed.
    if (enemy != -1 && SideOfHex(hex.x, hex.y) == enemy && HexHasCombatUnits(hex.x, hex.y))
        return Refuse("Cannot place unit with enemy units");
    std::vector<std::int32_t> placed;
    PlaceGroup(group, placed, hex.x, hex.y);
    // The caller's array has room for the group's units.
    count = static_cast<int>(placed.size());
    std::copy(placed.begin(), placed.end(), positions);
    MarkPlaced(hex.x, hex.y, positions, count);
    return true;
}

void UnitActions::SecureEntryArea(std::int32_t x, std::int32_t y, int radius, HexList& redraw,
                                  bool& pushed) {
    const std::int32_t enemy = OtherSide(turn.side);
    std::int32_t xMin, xMax, yMin, yMax;
    map.ClampedBox(x, y, radius, xMin, xMax, yMin, yMax);
    for (std::int32_t hx = xMin; hx <= xMax; ++hx) {
        for (std::int32_t hy = yMin; hy <= yMax; ++hy) {
            // The distance must be below the radius: 1 covers the entry hex alone, 3 reaches two
            // hexes out. DemoraliseSquads changes units, so it has to stay last in the condition,
            // where it runs for enemy hexes within reach and nowhere else.
            if (enemy == -1 || SideOfHex(hx, hy) != enemy || HexDistance(hx, hy, x, y) >= radius ||
                !DemoraliseSquads(hx, hy))
                continue;
            redraw.Append(HexPos(hx, hy));
            // Reached only when a squad was demoralised in the entry hex; enemies there without
            // such a squad are not evicted.
            if (hx == x && hy == y) {
                EvictFromHex(hx, hy, redraw);
                pushed = true;
            }
        }
    }
}

// Replaces pinned and disrupted by demoralized on the squads of the hex. Berserk squads are passed
// over and do not count, while a squad that was already demoralized still makes the result true.
bool UnitActions::DemoraliseSquads(std::int32_t x, std::int32_t y) {
    bool found = false;
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next) {
        PlacedUnit& u = n->value;
        if (!IsSquad(u) || u.HasStatus(UnitStatus::kBerserk))
            continue;
        u.ClearStatus(UnitStatus::kPinned | UnitStatus::kDisrupted);
        u.SetStatus(UnitStatus::kDemoralized);
        found = true;
    }
    return found;
}

void UnitActions::MarkPlaced(std::int32_t x, std::int32_t y, const int* positions, int count) {
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    for (StackNode* n : nodes) {
        if (!n)
            continue;
        // Caps the movement used without resetting it: 9 used under an allowance of 6 becomes 6,
        // and 4 stays 4.
        n->value.movementUsed = std::min(n->value.movementUsed, MoveAllowance(n));
        n->value.SetStatus(UnitStatus::kMoved);
    }
}

HexPos UnitActions::SafestNeighbour(std::int32_t x, std::int32_t y, const int* positions, int count,
                                    std::int32_t side) {
    // Ties between equally safe neighbours are broken at random, each with equal chance:
    // the count of ties restarts at 2 on each new best.
    Random tieBreak(NextSeed());
    int ties = 2;
    HexPos best;
    // Starting below 0 lets a neighbour at distance 0 become the first best. If no neighbour can
    // be entered, `best` stays none, which EvictFromHex tests for.
    int bestScore = -1;
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        HexPos n;
        if (!HexNeighbour(d, x, y, n, map.Width(), map.Height()))
            continue;
        if (!CanMoveUnits(x, y, n.x, n.y, positions, count))
            continue;
        // The safest hex is the one farthest from its nearest enemy.
        const int score = NearestEnemyDistance(n.x, n.y, side);
        if (score > bestScore) {
            bestScore = score;
            best = n;
            ties = 2;
        } else if (score == bestScore) {
            // The second of equal neighbours replaces the first with chance 1/2 and the third
            // replaces the holder with chance 1/3. With three ties the first thus survives with
            // 1/2 times 2/3, also 1/3.
            if (tieBreak.Next() < 1.0 / ties)
                best = n;
            ++ties;
        }
    }
    return best;
}

void UnitActions::EvictFromHex(std::int32_t x, std::int32_t y, HexList& redraw) {
    std::vector<int> positions;
    int p = 1;
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next, ++p) {
        // Weapons that nobody mans stay behind. The position still advances past them, because it
        // must match the unit's place in the full stack.
        if (!IsWeapon(n->value) || IsWeaponManned(n))
            positions.push_back(p);
    }
    if (positions.empty())
        return;
    // Read while the units are still in the hex; after the move the side would no longer be theirs
    // to read here.
    const std::int32_t side = SideOfHex(x, y);
    int count = static_cast<int>(positions.size());
    const HexPos best = SafestNeighbour(x, y, positions.data(), count, side);
    // With nowhere to go, the units are eliminated instead of staying in the entry hex.
    if (best.IsNone()) {
        EliminateUnits(x, y, positions.data(), count);
        return;
    }
    // The qualified name calls the ScenarioState version directly, bypassing any override. Just
    // the destination is appended, as SecureEntryArea has already listed the hex being left.
    ScenarioState::MoveUnits(x, y, best.x, best.y, positions.data(), count, true);
    redraw.Append(best);
}

// ---- Remote control -------------------------------------------------------------------------

bool UnitActions::HasRemoteControl(const StackNode* vehicle, std::int32_t x, std::int32_t y,
                                   bool withLineOfSight) {
    const PlacedUnit& v = vehicle->value;
    std::int32_t xMin, xMax, yMin, yMax;
    // The box bounds the search whatever the weapon's range: a controller more than 20 hexes away
    // is not found even if its load reaches farther.
    map.ClampedBox(x, y, 20, xMin, xMax, yMin, yMax);
    for (std::int32_t hx = xMin; hx <= xMax; ++hx) {
        for (std::int32_t hy = yMin; hy <= yMax; ++hy) {
            for (const StackNode* n = StackAt(hx, hy).Head(); n; n = n->next) {
                const PlacedUnit& u = n->value;
                if (!HasWeaponFlag(u, WeaponFlags::kRemoteControl))
                    continue;
                // Controller and vehicle must share the same parent type, so the control weapon of
                // one kind does not serve a vehicle of another.
                if (!u.type || !v.type || u.type->Parent() != v.type->Parent())
                    continue;
                const LoadRecord* load = CurrentLoad(n);
                // Range is inclusive: an effective range of 8 serves a vehicle 8 hexes away but
                // not one at 9. A controller without a current load does not count.
                if (!load || load->effectiveRange < HexDistance(hx, hy, x, y))
                    continue;
                // A controller that is not riding needs an owner fit to use it; one that rides
                // skips this test.
                if (!IsRider(n)) {
                    const StackNode* owner = OwnerOf(n);
                    if (!owner ||
                        owner->value.HasStatus(UnitStatus::kPinned | UnitStatus::kDemoralized))
                        continue;
                }
                if (withLineOfSight) {
                    // The vehicle looks at its controller: aloft as observer when it flies,
                    // toward an aloft target when the controller rides a flying vehicle.
                    const int mode = v.IsFlying()               ? kObserverAloft
                                     : IsAboardFlyingVehicle(n) ? kTargetAloft
                                                                : kBothOnGround;
                    // A blocked view rules out this controller alone; the search goes on with the
                    // next unit.
                    if (!CanSee(x, y, hx, hy, mode))
                        continue;
                }
                return true;
            }
        }
    }
    return false;
}

// True when the weapon's owner is a remote-controlled vehicle with no controller in range. Line of
// sight is not asked here, unlike for turning, and a weapon without an owner gives false.
bool UnitActions::LacksRemoteControl(const StackNode* weapon, std::int32_t x, std::int32_t y) {
    const StackNode* owner = OwnerOf(weapon);
    return owner && HasVehicleFlag(owner->value, VehicleFlags::kRemoteControl) &&
           !HasRemoteControl(owner, x, y, false);
}

// ---- Representative unit --------------------------------------------------------------------

const UnitActions::StackNode* UnitActions::RepresentativeUnit(std::int32_t x, std::int32_t y,
                                                              const int* positions, int count,
                                                              bool menAndAircraftOnly) const {
    // The first unit that is no leader, weapon or holder of a crewed gun becomes the candidate,
    // and the first vehicle after it takes over from a non-vehicle. Leader, squad, tank, tank
    // gives the squad and then the first tank, which stays. Null when nothing qualifies, for
    // instance for leaders alone.
    const StackNode* candidate = nullptr;
    for (int i = 0; i < count; ++i) {
        const StackNode* n = NodeAtPosition(x, y, positions[i]);
        if (!n || IsRider(n) || (menAndAircraftOnly && !n->value.IsMenOrAircraft()))
            continue;
        const PlacedUnit& u = n->value;
        if (!candidate) {
            if (!IsLeader(u) && !IsWeapon(u) && !HasCrewedGun(n))
                candidate = n;
        } else if (IsVehicle(u) && !IsVehicle(candidate->value)) {
            // The leader, weapon and crewed-gun tests are not repeated here, so a vehicle with a
            // crewed gun can replace a candidate though it could not have been the first one.
            candidate = n;
        }
    }
    return candidate;
}
