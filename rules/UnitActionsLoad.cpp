// Loading units onto carriers (men onto vehicles, weapons onto men or vehicles, vehicles
// onto vehicle carriers) and unloading them, with the stack surgery that keeps each
// carrier's cargo right behind it.

#include <algorithm>
#include <vector>

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/ParameterData.h"
#include "rules/UnitActions.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {

constexpr std::int32_t kWater = 1;
constexpr std::uint32_t kSplitsAsWhole = 0x10000; // weapon flag: a group that never splits
// Flags that bar a vehicle with a capacity of 0 from taking its one passenger unit; HasRoomFor
// tests them only for such vehicles.
constexpr std::uint32_t kNoSinglePassenger = VehicleFlags::kHelicopter | VehicleFlags::kHovercraft |
                                             VehicleFlags::kGlider | VehicleFlags::kParachute;

using StackNode = UnitActions::StackNode;

bool Contains(const std::vector<StackNode*>& nodes, const StackNode* n) {
    return std::find(nodes.begin(), nodes.end(), n) != nodes.end();
}

// A node and what its type carries right behind it.
std::vector<StackNode*> WithCargo(StackNode* node) {
    // Relies on cargo lying directly behind its carrier: the block starts with the node itself and
    // ends at the first follower its type cannot carry. The restacking below moves such blocks so
    // that what a unit carries travels with it.
    std::vector<StackNode*> block{node};
    for (StackNode* n = node->next; n && CanCarry(node->value.type, n->value.type); n = n->next)
        block.push_back(n);
    return block;
}

// Tells whether two groups can become one node. A node has a single condition and a single
// movementUsed, so both must agree; strength may differ because the caller adds it up. Types are
// compared only when neither weapon has a record.
bool SameWeaponGroup(const PlacedUnit& a, const PlacedUnit& b) {
    return IsWeapon(a) && IsWeapon(b) && WeaponRecordOf(a) == WeaponRecordOf(b) &&
           (WeaponRecordOf(a) || a.type == b.type) && a.condition == b.condition &&
           a.movementUsed == b.movementUsed;
}

} // namespace

// ---- Loading --------------------------------------------------------------------------------

void UnitActions::LoadUnits(String& result, std::int32_t x, std::int32_t y, int* positions,
                            int& count) {
    if (count == 0) {
        result = "No units have been selected to load/unload";
        return;
    }
    if (SideOfHex(x, y) != turn.side) {
        result = "Cannot load/unload units from other side";
        return;
    }
    // ActionMessage() is read only after a failure, because success leaves the text of an earlier
    // refusal in place.
    result = TryLoadUnits(x, y, positions, count) ? "" : ActionMessage();
}

// Sorts the selection into those who board and those who are boarded, by what else is selected.
// Men and a crewless weapon give men as carriers; add a truck and the men become passengers too;
// with a vehicle that carries vehicles, the truck itself becomes a passenger. Returns false if
// either list stays empty.
bool UnitActions::SplitPassengersAndCarriers(std::int32_t x, std::int32_t y, const int* positions,
                                             int count, std::vector<StackNode*>& passengers,
                                             std::vector<StackNode*>& carriers) {
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    // Both flags need a full pass first, since the role of the first node can depend on the last
    // one.
    bool vehicleCarrier = false; // a selected unit can carry vehicles
    bool vehicle = false;        // a selected unit is a vehicle
    for (StackNode* n : nodes) {
        if (!n)
            continue;
        if (HasVehicleFlag(n->value, VehicleFlags::kCarriesVehicles))
            vehicleCarrier = true;
        if (IsVehicle(n->value))
            vehicle = true;
    }
    for (StackNode* n : nodes) {
        if (!n)
            continue;
        const PlacedUnit& u = n->value;
        // Units already riding are left out, except when a vehicle carrier is selected: then they
        // are considered again unless the vehicle they ride is itself being carried.
        if (IsRider(n) && !(vehicleCarrier && !RidesCarriedVehicle(n)))
            continue;
        if (IsVehicle(u)) {
            if (vehicleCarrier && !HasVehicleFlag(u, VehicleFlags::kCarriesVehicles))
                passengers.push_back(n);
            else
                carriers.push_back(n);
        } else if (IsWeapon(u)) {
            // Without a vehicle in the selection the carriers are men, and a weapon that already
            // has its crew needs no new one.
            if (!vehicle && IsWeaponManned(n))
                continue;
            passengers.push_back(n);
        } else if (IsMan(u)) {
            (vehicle ? passengers : carriers).push_back(n);
        }
    }
    return !passengers.empty() && !carriers.empty();
}

// The price of boarding, later tested against and charged to the passenger. An airborne carrier,
// or a towed gun hitched to a vehicle, takes the whole allowance, so the passenger must not have
// moved at all. Otherwise it is a third, rounded down: with an allowance of 10 the cost is 3, and
// a unit that has used 7 may still board while one that has used 8 may not.
int UnitActions::LoadCost(const StackNode* passenger, const StackNode* carrier) const {
    const int allowance = MoveAllowance(passenger);
    if (IsAirborne(carrier) ||
        (HasWeaponFlag(passenger->value, WeaponFlags::kTowedGun) && IsVehicle(carrier->value)))
        return allowance;
    return allowance / 3;
}

// `loaded` counts the men this command has already assigned to the carrier. The stack is not
// changed until all checks have passed, so SpareCapacity alone would not see them.
bool UnitActions::HasRoomFor(const StackNode* carrier, int men, int loaded) const {
    const VehicleRecord* rec = VehicleRecordOf(carrier->value);
    if (!rec)
        return false;
    if (rec->capacity != 0)
        return SpareCapacity(carrier) >= men + loaded;
    // A vehicle without room for passengers takes one unit of any size on its outside.
    if (rec->HasFlag(VehicleFlags::kNaval) && !rec->HasFlag(VehicleFlags::kAmphibious))
        return false;
    // With no capacity the number of men does not matter, only that nothing is aboard yet and
    // nothing was assigned earlier in this command.
    return !rec->HasFlag(kNoSinglePassenger) && !IsLoaded(carrier) && loaded == 0;
}

// Works in two phases: the loop checks each pairing and only collects boardings, then
// RestackLoaded and ChargeLoading carry them out. A refusal for the last passenger therefore
// leaves the stack and the movement points as they were, though the selection array has already
// been completed.
bool UnitActions::TryLoadUnits(std::int32_t x, std::int32_t y, int* positions, int& count) {
    if (!map.Contains(x, y))
        return Refuse("Cannot load or unload in water");
    // A bridge over water counts as ground to load on.
    if (map.TerrainUnderConditions(x, y, groundConditions) == kWater && !map.IsBridgeHex(x, y))
        return Refuse("Cannot load or unload in water");
    // Crewless weapons are kept because they are just what selected men can pick up.
    ExpandSelection(x, y, positions, count, true);
    std::vector<StackNode*> passengers, carriers;
    if (!SplitPassengersAndCarriers(x, y, positions, count, passengers, carriers))
        return Refuse("No valid units have been selected to load/unload");
    // Surplus carriers are dropped, so each remaining one gets at least one passenger and the
    // result loop can list them by index.
    if (carriers.size() > passengers.size())
        carriers.resize(passengers.size());

    std::vector<Boarding> boardings;
    const StackNode* current = nullptr;
    int menLoaded = 0;
    int lightLoaded = 0;
    for (std::size_t i = 0; i < passengers.size(); ++i) {
        Boarding b;
        b.passenger = passengers[i];
        // Passengers and carriers pair off in order, and the last carrier takes the rest: with
        // five passengers and two carriers, the first boards the first carrier and the other four
        // the second.
        b.carrier = carriers[std::min(i, carriers.size() - 1)];
        // The running totals belong to one carrier. Resetting them on a change is enough because
        // all passengers of a carrier come one after another.
        if (b.carrier != current) {
            current = b.carrier;
            menLoaded = 0;
            lightLoaded = 0;
        }
        const PlacedUnit& p = b.passenger->value;
        const PlacedUnit& c = b.carrier->value;
        b.cost = LoadCost(b.passenger, b.carrier);
        if (MoveAllowance(b.passenger) < p.movementUsed + b.cost)
            return Refuse("Movement allowance exceeded");
        if (c.HasStatus(UnitStatus::kDestroyed))
            return Refuse("Cannot load units on wreck");
        // Held at 0 or above, so that the divisions below never give a negative number of pieces.
        const int spare = std::max(0, SpareCapacity(b.carrier) - menLoaded);
        if (IsMan(p)) {
            // A squad takes as many places as its strength, any other man one.
            const int men = IsSquad(p) ? p.strength : 1;
            if (!HasRoomFor(b.carrier, men, menLoaded))
                return Refuse("Loading requirements exceed capacity");
            if (c.IsFlying() && !HasLadder(b.carrier))
                return Refuse("Units can only load on flying helicopter with ladder");
            menLoaded += men;
        } else if (IsWeapon(p)) {
            const WeaponRecord* w = WeaponRecordOf(p);
            const int weight = w ? w->crew : 0;
            if (IsVehicle(c)) {
                if (HasWeaponFlag(p, WeaponFlags::kFixedGun))
                    return Refuse("Fixed weapons cannot be moved");
                if (HasWeaponFlag(p, WeaponFlags::kTowedGun)) {
                    if (!HasVehicleFlag(c, VehicleFlags::kCarriesArtillery))
                        return Refuse("Vehicle cannot tow artillery piece");
                    if (c.IsFlying())
                        return Refuse("Towed guns cannot load on flying helicopters");
                }
                // Pieces are counted in whole crews: a spare capacity of 5 and a crew of 2 give 2,
                // so a group of 3 boards with 2 and leaves 1. A weight of 0 lets the full group on
                // and avoids dividing by zero.
                b.piecesThatFit = weight > 0 ? spare / weight : p.strength;
            } else if (!w || !w->LacksLethalLoad()) {
                // A weapon without weight always fits.
                const bool onePieceFits = weight <= 0 || spare / weight > 0;
                // A weapon too heavy for the spare capacity is refused only if the carrier already
                // has weapons or was given a load in this command; otherwise it is accepted. With
                // 1 spare and a crew of 2, 1 / 2 is 0 pieces, yet men with empty hands may take
                // it.
                if (!onePieceFits && (AttachedWeaponCount(b.carrier) > 0 || menLoaded > 0))
                    return Refuse("Loading requirements exceed capacity");
                menLoaded += weight * p.strength;
                b.piecesThatFit = weight > 0 ? spare / weight : p.strength;
            } else {
                // These weapons are limited by number, not weight: a carrier holds as many as its
                // strength. With strength 8 and 6 already held, 2 more fit, and a group of 3 is
                // split.
                const int light = LightWeaponCountOf(b.carrier) + lightLoaded;
                if (light >= c.strength)
                    return Refuse("Loading requirements exceed capacity");
                b.piecesThatFit = c.strength - light;
                lightLoaded += p.strength;
            }
        }
        // The carrier must be able to afford the passenger's cost from its own allowance too.
        if (MoveAllowance(b.carrier) < c.movementUsed + b.cost)
            return Refuse("Movement allowance exceeded");
        boardings.push_back(b);
    }
    // Restacking comes first because it may replace b.passenger by a split-off part or by a group
    // already aboard, and the charge must fall on the node that is now on the carrier.
    RestackLoaded(x, y, boardings);
    ChargeLoading(boardings);
    count = 0;
    // Positions are looked up only after all moves, since each move can shift them. A carrier is
    // listed once, before its first passenger; later passengers of the last carrier follow alone.
    for (std::size_t i = 0; i < boardings.size(); ++i) {
        if (i < carriers.size())
            positions[count++] = PositionIn(x, y, boardings[i].carrier);
        positions[count++] = PositionIn(x, y, boardings[i].passenger);
    }
    return true;
}

// Moves each passenger block to the end of its carrier's cargo, splitting and merging weapon
// groups on the way. Updates b.passenger to the node that ended up aboard.
void UnitActions::RestackLoaded(std::int32_t x, std::int32_t y, std::vector<Boarding>& boardings) {
    UnitStack& stack = StackAt(x, y);
    for (Boarding& b : boardings) {
        StackNode* p = b.passenger;
        StackNode* c = b.carrier;
        if (!p || !c || p == c)
            continue;
        std::vector<StackNode*> moving = WithCargo(p);
        // The carrier is part of the passenger's own block, so the block cannot be placed behind
        // it.
        if (Contains(moving, c))
            continue;
        // The end of the carrier's cargo block, leaving out what is about to move.
        StackNode* last = c;
        for (StackNode* n = c->next; n; n = n->next) {
            if (Contains(moving, n))
                continue;
            if (SameStackClass(n->value.type, c->value.type) ||
                CanCarry(n->value.type, c->value.type))
                break;
            last = n;
        }
        // The insertion point must be a node that stays put, so members of the moving block are
        // passed over. Null means the end of the stack.
        StackNode* before = last->next;
        while (before && Contains(moving, before))
            before = before->next;

        // Only a count from 1 to strength - 1 splits the group; with 0 or -1 it moves whole.
        PlacedUnit& pu = p->value;
        if (IsWeapon(pu)) {
            // A group that does not fit whole leaves the rest behind.
            if (b.piecesThatFit > 0 && b.piecesThatFit < pu.strength &&
                !HasWeaponFlag(pu, kSplitsAsWhole)) {
                // The pieces that go aboard are a group of their own.
                PlacedUnit part = pu;
                // The copy needs a serial of its own because the original stays in the stack with
                // the remaining pieces.
                part.serial = PlacedUnit::NewSerial();
                part.strength = b.piecesThatFit;
                pu.strength -= b.piecesThatFit;
                p = stack.InsertBefore(before, part);
                moving = {p};
            }
            // An equal group already aboard takes the pieces.
            StackNode* group = nullptr;
            for (StackNode* n = c->next; n && n != before; n = n->next) {
                if (!Contains(moving, n) && n != p && SameWeaponGroup(n->value, p->value)) {
                    group = n;
                    break;
                }
            }
            // The passenger's node is removed here, so b.passenger must point to the surviving
            // group before ChargeLoading uses it.
            if (group) {
                group->value.strength += p->value.strength;
                stack.Remove(p);
                b.passenger = group;
                continue;
            }
        }
        for (StackNode* n : moving)
            stack.MoveBefore(n, before);
        if (!IsVehicle(p->value))
            p->value.ClearStatus(UnitStatus::kOnGround);
        b.passenger = p;
    }
}

void UnitActions::ChargeLoading(const std::vector<Boarding>& boardings) {
    for (const Boarding& b : boardings) {
        ChargeMovement(b.passenger, b.cost);
        MatchUsedShare(b.carrier, b.passenger);
        // The cost can be 0, since an allowance of 2 gives 2 / 3 = 0; then only the first match is
        // made.
        if (b.cost != 0)
            MatchUsedShare(b.passenger, b.carrier);
        if (b.carrier->value.IsFlying() && HovererOption())
            b.carrier->value.SetStatus(UnitStatus::kHovering);
    }
}

// ---- Unloading ------------------------------------------------------------------------------

void UnitActions::UnloadUnits(String& result, std::int32_t x, std::int32_t y, int* positions,
                              int& count) {
    HexPos destination;
    UnloadUnits(result, x, y, positions, count, destination);
}

void UnitActions::UnloadUnits(String& result, std::int32_t x, std::int32_t y, int* positions,
                              int& count, HexPos& destination) {
    // Set before any check, so a refusal reports the hex itself.
    destination = HexPos(x, y);
    if (count == 0) {
        result = "No units have been selected to load/unload";
        return;
    }
    if (SideOfHex(x, y) != turn.side) {
        result = "Cannot load/unload units from other side";
        return;
    }
    // A separate variable, because TryUnloadUnits may already have set its target to the
    // neighbouring hex when a later check refuses.
    HexPos target;
    if (!TryUnloadUnits(x, y, positions, count, target)) {
        result = ActionMessage();
        return;
    }
    destination = target;
    result = "";
}

// The ladder is tested before the drop gear, so an airborne unit with both pays the full allowance
// rather than half. Unloading on the ground is free except for towed guns.
int UnitActions::UnloadCost(const StackNode* unit) const {
    const int allowance = MoveAllowance(unit);
    const bool airborne = IsAirborne(unit);
    if ((airborne && HasLadder(unit)) || HasWeaponFlag(unit->value, WeaponFlags::kTowedGun))
        return allowance;
    if (airborne && HasDropGear(unit))
        return allowance / 2;
    return 0;
}

bool UnitActions::TryUnloadUnits(std::int32_t x, std::int32_t y, int* positions, int& count,
                                 HexPos& target) {
    target = HexPos(x, y);
    if (!map.Contains(x, y))
        return Refuse("Cannot load or unload in water");
    if (map.TerrainUnderConditions(x, y, groundConditions) == kWater) {
        // Over water a carrier with a valid facing unloads into the hex it faces, which must be on
        // the map, not water and not held by the enemy. This applies on a bridge hex as well;
        // without such a facing, only a bridge hex will do.
        const HexsideSet facing = SelectionCarrierFacing(x, y, positions, count);
        if (facing.IsValid()) {
            HexPos n;
            const std::int32_t side = SideOfHex(x, y);
            if (!HexNeighbour(facing, x, y, n, map.Width(), map.Height()) ||
                map.TerrainUnderConditions(n.x, n.y, groundConditions) == kWater ||
                (side != -1 && SideOfHex(n.x, n.y) == OtherSide(side)))
                return Refuse("Boats are not facing non-Water hex");
            target = n;
        } else if (!map.IsBridgeHex(x, y)) {
            return Refuse("Cannot load or unload in water");
        }
    }
    AddCargo(x, y, positions, count);
    std::vector<StackNode*> nodes, units;
    SelectedNodes(x, y, positions, count, nodes);
    for (StackNode* n : nodes) {
        if (!n || !IsRider(n))
            continue;
        // Weapons mounted on a vehicle stay with it, unless that vehicle is itself cargo and
        // leaves its carrier along with them.
        if (HasWeaponFlag(n->value, WeaponFlags::kOnVehicle) && !RidesCarriedVehicle(n))
            continue;
        units.push_back(n);
    }
    if (units.empty())
        return Refuse("No valid units have been selected to load/unload");
    const bool elsewhere = target != HexPos(x, y);
    std::vector<int> costs;
    for (StackNode* n : units) {
        const PlacedUnit& u = n->value;
        const bool airborne = IsAirborne(n);
        if (airborne && HasWeaponFlag(u, WeaponFlags::kTowedGun))
            return Refuse("Towed artillery cannot be unloaded while in air");
        if (airborne && !HasDropGear(n) && !HasLadder(n))
            return Refuse("Unit cannot unload while in air");
        int cost = UnloadCost(n);
        if (elsewhere)
            cost += TerrainCost(n, target.x, target.y);
        // A unit that has not moved may unload whatever the cost, and the charge is capped at its
        // allowance. With an allowance of 4 and a cost of 6, it is let off when it has used 0, but
        // refused when it has used 1.
        if (u.movementUsed > 0 && MoveAllowance(n) < u.movementUsed + cost)
            return Refuse("Movement allowance exceeded");
        costs.push_back(cost);
    }
    // Charge first: the carrier is still known while the unit rides.
    for (std::size_t i = 0; i < units.size(); ++i) {
        StackNode* n = units[i];
        ChargeMovement(n, costs[i]);
        n->value.ClearStatus(UnitStatus::kConcealed);
        StackNode* carrier = Mutable(CarrierOf(n));
        if (carrier && costs[i] > 0)
            MatchUsedShare(n, carrier);
        if (carrier && carrier->value.IsFlying() && HovererOption())
            carrier->value.SetStatus(UnitStatus::kHovering);
    }
    RestackUnloaded(x, y, target.x, target.y, units);
    // The units may now be in another hex, so the positions refer to the target stack. Groups that
    // merged share a node, and its position can then appear more than once.
    count = 0;
    for (StackNode* n : units) {
        if (n)
            positions[count++] = PositionIn(target.x, target.y, n);
    }
    ResetDisplaySides(target.x, target.y, positions, count);
    return true;
}

// Takes each unit with its cargo out of its carrier's block and rewrites `units` in place, so that
// the caller ends up with nodes that exist in the target stack.
void UnitActions::RestackUnloaded(std::int32_t x, std::int32_t y, std::int32_t tx, std::int32_t ty,
                                  std::vector<StackNode*>& units) {
    UnitStack& source = StackAt(x, y);
    UnitStack& target = StackAt(tx, ty);
    const bool sameHex = &source == &target;
    std::vector<StackNode*> done;
    for (StackNode*& unit : units) {
        if (Contains(done, unit))
            continue; // it left with the unit that carries it
        std::vector<StackNode*> moving = WithCargo(unit);
        // Before the first unit that could carry it, so that it rides nothing.
        StackNode* before = target.Head();
        while (before &&
               (Contains(moving, before) || !CanCarry(before->value.type, unit->value.type)))
            before = before->next;
        if (IsWeapon(unit->value)) {
            StackNode* group = nullptr;
            for (StackNode* n = target.Head(); n && n != before; n = n->next) {
                if (!Contains(moving, n) && SameWeaponGroup(n->value, unit->value)) {
                    group = n;
                    break;
                }
            }
            if (group) {
                // Removing the unit destroys its place in the source stack, so the entry is
                // redirected to the group that absorbed it.
                group->value.strength += unit->value.strength;
                done.push_back(unit);
                source.Remove(unit);
                unit = group;
                continue;
            }
        }
        std::vector<StackNode*> placed;
        for (StackNode* n : moving) {
            // Within one hex the nodes are only relinked and keep their identity. Into another hex
            // the value is copied to a new node and the old one removed, so pointers to the old
            // node must no longer be used.
            if (sameHex) {
                target.MoveBefore(n, before);
                placed.push_back(n);
            } else {
                placed.push_back(target.InsertBefore(before, n->value));
                source.Remove(n);
            }
            done.push_back(n);
        }
        // Later entries that moved along now live at their new nodes.
        for (StackNode*& other : units) {
            auto it = std::find(moving.begin(), moving.end(), other);
            if (it != moving.end() && &other != &unit)
                other = placed[static_cast<std::size_t>(it - moving.begin())];
        }
        // Entries redirected above now name the placed nodes, so these must count as done too;
        // otherwise a weapon that left with its squad would be unloaded again and separated from
        // it.
        done.insert(done.end(), placed.begin(), placed.end());
        unit = placed.front();
    }
    UpdateHexControl(tx, ty);
}
