// The movement order: selection, validity, the movement-point cost of entering a hex, the
// move itself and the tunnel move.

#include <algorithm>
#include <bit>
#include <vector>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/ParameterData.h"
#include "common/Random.h"
#include "rules/UnitActions.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {

// The terrain codes are compared with the terrain under the current ground conditions. The layer
// numbers do double duty: they are offsets into the hexside cost tables and bit positions in
// StepFacts::layers, so changing one moves both.
constexpr std::int32_t kWater = 1;
constexpr std::int32_t kMarsh = 7;
constexpr std::int32_t kShallow = 19;
constexpr std::int32_t kImpassibleTerrain = 21;
constexpr int kHedgeRowLayer = 6;
constexpr int kCliffLayer = 18;
constexpr int kStreamLayer = 4;
constexpr int kGullyLayer = 5;

} // namespace

// ---- Selections ---------------------------------------------------------------------------

void UnitActions::ExpandSelection(std::int32_t x, std::int32_t y, int* positions, int& count,
                                  bool keepCrewlessWeapons) {
    // Positions count from 1 at the head of the stack. The list is rewritten in place and can grow
    // as carriers and cargo are added, so the caller's array needs room for as many entries as the
    // stack has units, not just for the incoming count.
    UnitStack& stack = StackAt(x, y);
    const int length = static_cast<int>(stack.Count());
    // Normalise: the last unit for 0, no repeats, nothing outside the stack, ascending.
    std::vector<int> sel;
    // A negative count would turn into a huge size in the cast, hence the clamp.
    sel.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // In an empty stack length is 0, so a 0 entry stays 0 and the range test below drops it.
        int p = positions[i] == 0 ? length : positions[i];
        if (p >= 1 && p <= length)
            sel.push_back(p);
    }
    std::sort(sel.begin(), sel.end());
    sel.erase(std::unique(sel.begin(), sel.end()), sel.end());

    // Indexed by position, with slot 0 unused. The stack itself is not changed here, so the node
    // pointers and the reference pu stay valid while sel grows and shrinks.
    std::vector<StackNode*> byPosition(static_cast<std::size_t>(length) + 1, nullptr);
    {
        int p = 1;
        for (StackNode* n = stack.Head(); n; n = n->next)
            byPosition[static_cast<std::size_t>(p++)] = n;
    }
    auto node = [&](int p) { return byPosition[static_cast<std::size_t>(p)]; };

    std::size_t i = 0;
    while (i < sel.size()) {
        StackNode* u = node(sel[i]);
        const PlacedUnit& pu = u->value;
        if (pu.HasStatus(UnitStatus::kDestroyed) ||
            (!keepCrewlessWeapons && IsWeapon(pu) && OwnerCrewPoints(u) == 0)) {
            // The index is not advanced, because the erase has moved the next entry into slot i.
            sel.erase(sel.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The carrier of u, between the previous entry and u.
        const int low = i == 0 ? 1 : sel[i - 1] + 1;
        // Searching backwards finds the nearest carrier, and low keeps the search clear of the
        // previous entry, so no position gets in twice. The carrier of an inserted carrier is not
        // looked for: picking a weapon brings in its squad but not the squad's truck, the case
        // SelfMovingUnits handles.
        for (int p = sel[i] - 1; p >= low; --p) {
            if (CanCarry(node(p)->value.type, pu.type)) {
                sel.insert(sel.begin() + static_cast<std::ptrdiff_t>(i), p);
                break;
            }
        }
        // What the entry at i carries, up to the next entry, stopping at the first unit
        // that could carry u or stands in u's class.
        const int high = i + 1 < sel.size() ? sel[i + 1] - 1 : length;
        // If a carrier was just inserted, sel[i] is now that carrier, and the loop covers the gap
        // between it and u; u comes up again on the next pass and then collects its own cargo.
        // With truck 1, squad 2 and weapon 3, each carried by the one before, selecting 2 gives
        // 1,2 and then 1,2,3.
        for (int p = sel[i] + 1; p <= high; ++p) {
            const PlacedUnit& w = node(p)->value;
            if (CanCarry(w.type, pu.type) || SameStackClass(w.type, pu.type))
                break;
            if (IsCarried(node(p))) {
                // Inserting behind i and stepping i along keeps the list ascending, and lets the
                // outer increment land on the entry that originally followed.
                sel.insert(sel.begin() + static_cast<std::ptrdiff_t>(i) + 1, p);
                ++i;
            }
        }
        ++i;
    }
    count = static_cast<int>(sel.size());
    std::copy(sel.begin(), sel.end(), positions);
}

// Extends a selection with the cargo of those selected units that are themselves carried. The
// result lists the distinct selected units first and the cargo found after them, so unlike
// ExpandSelection it need not be in ascending order, and the array again needs room to grow.
void UnitActions::AddCargo(std::int32_t x, std::int32_t y, int* positions, int& count) {
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    std::vector<StackNode*> result;
    for (StackNode* n : nodes) {
        if (n && std::find(result.begin(), result.end(), n) == result.end())
            result.push_back(n);
    }
    // The walk is over the original selection, not over result, so cargo added here is not
    // searched for cargo of its own.
    for (StackNode* n : nodes) {
        if (!n || !IsCarried(n))
            continue;
        // Cargo stands behind its carrier in the stack. A unit that could carry n, or one of n's
        // own class, begins another group, and what follows it no longer belongs to n.
        for (StackNode* w = n->next; w; w = w->next) {
            if (CanCarry(w->value.type, n->value.type) ||
                SameStackClass(w->value.type, n->value.type))
                break;
            if (CanCarry(n->value.type, w->value.type) &&
                std::find(result.begin(), result.end(), w) == result.end())
                result.push_back(w);
        }
    }
    // The old positions have already been turned into nodes, so the array can be overwritten from
    // the start.
    count = 0;
    for (StackNode* n : result)
        positions[count++] = PositionIn(x, y, n);
}

// ---- The command ----------------------------------------------------------------------------

void UnitActions::MoveUnits(String& result, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                            std::int32_t y2, int* positions, int& count) {
    if (count == 0) {
        result = "No units have been selected to move";
        return;
    }
    if (SideOfHex(x1, y1) != turn.side) {
        result = "Cannot move units from other side";
        return;
    }
    // An empty result tells the caller that the move was carried out; otherwise it holds the
    // reason for the refusal.
    result = TryMoveUnits(x1, y1, x2, y2, positions, count) ? "" : ActionMessage();
}

// Checks everything first, then records, charges and transfers. A refusal therefore spends no
// movement and records nothing, though positions and count may already have been rewritten by
// ExpandSelection, and CanMoveUnits may have revealed the target hex.
bool UnitActions::TryMoveUnits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               int* positions, int& count) {
    if (!map.Contains(x1, y1) || !map.Contains(x2, y2))
        return Refuse("Cannot move units to non-adjacent hex");
    ExpandSelection(x1, y1, positions, count, false);
    // Asked again after the expansion, which drops destroyed units and weapons without crew and
    // can leave nothing of a selection that was not empty.
    if (count == 0)
        return Refuse("No units have been selected to move");
    if (!CanMoveUnits(x1, y1, x2, y2, positions, count))
        return false;
    RecordMove(x1, y1, x2, y2);
    // Movement has to be charged before the transfer, because the units are looked up by their
    // positions in the hex they leave and the cost depends on the stacks as they stand now.
    SpendMovement(x1, y1, x2, y2, positions, count);
    // Read before the transfer, which may empty the hex. CanMoveUnits has refused enemy hexes with
    // combat units by now, so an enemy hex reached here holds none.
    const std::int32_t from = SideOfHex(x1, y1);
    if (from != -1 && SideOfHex(x2, y2) == OtherSide(from))
        RevealHex(x2, y2);
    ScenarioState::MoveUnits(x1, y1, x2, y2, positions, count, true);
    SightingAt(turn.side, x2, y2) = 2;
    // From the transfer on, positions is read as positions in the destination stack.
    PinInObstacles(x2, y2, positions, count);
    CaptureGuns(x2, y2);
    return true;
}

// Tests each selected unit, then the target hex. Movement cost concerns just the units moving by
// their own means, but the rules on remote control, passengers, obstacles and guns apply to
// carried units as well.
bool UnitActions::CanMoveUnits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               const int* positions, int count) {
    if (HexsideSet::FromAdjacent(x1, y1, x2, y2) == HexsideSet::NoDirection ||
        !map.Contains(x1, y1) || !map.Contains(x2, y2))
        return Refuse("Cannot move units to non-adjacent hex");
    std::vector<StackNode*> nodes;
    std::vector<bool> ownMeans;
    const int points = SelfMovingUnits(x1, y1, positions, count, nodes, ownMeans);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        StackNode* n = nodes[i];
        if (!n)
            continue;
        const PlacedUnit& u = n->value;
        // Snow and overload multiply: 1.5 for one and 2.0 for the other would make a factor of
        // 3.0, which HexMoveCost applies after the climb has been added.
        const double factor = SnowMoveFactor(n) * OverloadFactor(n);
        const bool riders = IsVehicle(u) && IsLoadedTransport(n);
        if (ownMeans[i] && !CanUnitEnter(n, x1, y1, x2, y2, count, points, factor, riders))
            return false;
        if (IsVehicle(u)) {
            if (HasVehicleFlag(u, VehicleFlags::kRemoteControl) &&
                !HasRemoteControl(n, x1, y1, true))
                return Refuse("Vehicle cannot move without remote control");
            const VehicleRecord* r = VehicleRecordOf(u);
            if (r && r->crew == 0 && !r->HasFlag(VehicleFlags::kRemoteControl) && !HasPassengers(n))
                return Refuse("Vehicle cannot move without passengers");
            if (r && r->HasFlag(VehicleFlags::kHorse) &&
                HexHasFeature(x2, y2, HexFeature::kObstacles))
                return Refuse("Horse vehicles cannot move into Obstacles");
        }
        if (IsWeapon(u)) {
            if (HasWeaponFlag(u, WeaponFlags::kTowedGun) && !IsRider(n))
                return Refuse("Towed Guns cannot move unless carried by vehicle");
            if (HasWeaponFlag(u, WeaponFlags::kFixedGun))
                return Refuse("Fixed weapons cannot move");
        }
    }
    // The enemy test comes last on purpose: it uncovers concealed units, and a move that fails for
    // another reason must not give them away.
    const std::int32_t from = SideOfHex(x1, y1);
    if (from != -1 && SideOfHex(x2, y2) == OtherSide(from) && HexHasCombatUnits(x2, y2)) {
        const UnitStack& stack = StackAt(x2, y2);
        const bool concealed = std::any_of(stack.begin(), stack.end(), [](const PlacedUnit& u) {
            return u.HasStatus(UnitStatus::kConcealed);
        });
        // Remembered once per hex, and just when something there was concealed, until
        // TakeRevealedHexes collects it. The concealment has to be read before RevealHex clears
        // it.
        const HexPos target(x2, y2);
        if (concealed && std::find(revealedByRefusal_.begin(), revealedByRefusal_.end(), target) ==
                             revealedByRefusal_.end())
            revealedByRefusal_.push_back(target);
        RevealHex(x2, y2);
        return Refuse("Cannot move into hex containing enemy units");
    }
    return true;
}

// Fills two parallel lists, nodes and ownMeans, sharing one index, and returns the stacking points
// of the move. CanMoveUnits and SpendMovement both use it, so the units that are checked are the
// ones that are charged. A null node keeps its slot with ownMeans false.
int UnitActions::SelfMovingUnits(std::int32_t x, std::int32_t y, const int* positions, int count,
                                 std::vector<StackNode*>& nodes, std::vector<bool>& ownMeans) {
    int points = SelectionStackPoints(x, y, positions, count);
    SelectedNodes(x, y, positions, count, nodes);
    ownMeans.assign(nodes.size(), false);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const StackNode* n = nodes[i];
        if (!n)
            continue;
        if (IsUnembarked(n)) {
            ownMeans[i] = true;
            continue;
        }
        // A carried weapon goes along with whatever carries it and has no movement of its own to
        // check.
        if (IsWeapon(n->value))
            continue;
        // A squad whose truck was not selected walks out of it (only its weapons were
        // picked): it moves, and is checked, charged and counted, as if selected alone.
        const StackNode* carrier = CarrierOf(n);
        if (carrier && std::find(nodes.begin(), nodes.end(), carrier) == nodes.end()) {
            ownMeans[i] = true;
            points += UnitStackPoints(n);
        }
    }
    return points;
}

bool UnitActions::CanUnitEnter(const StackNode* unit, std::int32_t x1, std::int32_t y1,
                               std::int32_t x2, std::int32_t y2, int count, int points,
                               double factor, bool externalRiders) {
    const int cost = MoveCost(unit, x1, y1, x2, y2, count, points, factor, externalRiders);
    // A cost of 0 is the signal for a refusal, and the reason has already been set on the way.
    if (cost == 0)
        return false;
    const PlacedUnit& u = unit->value;
    // Facing the direction that leads from the target back to the present hex means the step would
    // be flown in reverse. Other vehicles may do so at double cost.
    if (HasVehicleFlag(u, VehicleFlags::kGlider) &&
        u.facing == HexsideSet::FromAdjacent(x2, y2, x1, y1))
        return Refuse("Gliders cannot fly backwards");
    const int allowance = MoveAllowance(unit);
    // A unit that has spent nothing may take one step whatever it costs, provided it has an
    // allowance at all. With allowance 4, a first step of cost 9 is allowed; after spending 1, a
    // step of cost 4 is refused, since 4 < 4 + 1.
    if (u.movementUsed == 0 && allowance != 0)
        return true;
    if (allowance < cost + u.movementUsed)
        return Refuse("Movement allowance exceeded");
    return true;
}

// ---- Costs ----------------------------------------------------------------------------------

UnitActions::MoverTraits UnitActions::TraitsOf(const StackNode* unit) const {
    // A snapshot of what the cost functions ask about a unit, so that a caller costing several
    // steps need not look it up each time. It goes stale when the unit's status, side or allowance
    // or the ground conditions change.
    const PlacedUnit& u = unit->value;
    MoverTraits m;
    m.record = VehicleRecordOf(u);
    m.vehicle = IsVehicle(u);
    m.man = IsMan(u);
    m.flying = u.IsFlying();
    m.side = SideOfUnit(unit);
    m.conditionsPercent = ConditionsPercent(unit);
    m.allowance = MoveAllowance(unit);
    return m;
}

int UnitActions::MoveCost(const StackNode* unit, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                          std::int32_t y2, int count, int points, double factor,
                          bool externalRiders) {
    return MoveCost(TraitsOf(unit), unit, x1, y1, x2, y2, count, points, factor, externalRiders);
}

// Adds the occupancy rules to HexMoveCost. 0 means refused with the reason set, so a permitted
// step has to cost at least 1.
int UnitActions::MoveCost(const MoverTraits& m, const StackNode* unit, std::int32_t x1,
                          std::int32_t y1, std::int32_t x2, std::int32_t y2, int count, int points,
                          double factor, bool externalRiders) {
    // Stacking counts just when the target hex is held by the mover's own side, and aircraft in
    // flight are exempt; their limit is the test below.
    if (!m.flying && m.side == SideOfHex(x2, y2) && ExceedsStacking(points, x2, y2)) {
        Refuse("Movement exceeds maximum stacking limitation");
        return 0;
    }
    if (m.flying && HexHasFlyingAircraft(x2, y2)) {
        Refuse("Cannot fly into hex containing flying aircraft");
        return 0;
    }
    return HexMoveCost(m, unit, x1, y1, x2, y2, count, points, factor, externalRiders);
}

bool UnitActions::CanUnitMove(const StackNode* unit) {
    const PlacedUnit& u = unit->value;
    if (u.HasStatus(UnitStatus::kFixed))
        return Refuse("Fixed unit cannot move");
    if (u.HasStatus(UnitStatus::kImmobile))
        return Refuse("Immobile unit cannot move");
    // Being on the ground stops helicopters, gliders and parachutes. For men it is no bar to
    // moving, but TerrainCost doubles their terrain cost.
    if (u.HasStatus(UnitStatus::kOnGround)) {
        if (HasVehicleFlag(u, VehicleFlags::kHelicopter))
            return Refuse("Helicopters cannot move when on ground");
        if (HasVehicleFlag(u, VehicleFlags::kGlider))
            return Refuse("Gliders cannot move when on ground");
        if (HasVehicleFlag(u, VehicleFlags::kParachute))
            return Refuse("Parachutes cannot move when on ground");
    }
    return true;
}

int UnitActions::HexMoveCost(const StackNode* unit, std::int32_t x1, std::int32_t y1,
                             std::int32_t x2, std::int32_t y2, int count, int points, double factor,
                             bool externalRiders) {
    return HexMoveCost(TraitsOf(unit), unit, x1, y1, x2, y2, count, points, factor, externalRiders);
}

// Takes the base cost from the road or the terrain, then adjusts it in a fixed order: reverse,
// climb, snow and overload, disruption, minimum and cap. Base 4, a climb costing 2, factor 1.5 and
// a disrupted unit give (4 + 2) * 1.5 = 9, then 18. The order matters, because each stage works on
// the rounded result before it.
int UnitActions::HexMoveCost(const MoverTraits& m, const StackNode* unit, std::int32_t x1,
                             std::int32_t y1, std::int32_t x2, std::int32_t y2, int count,
                             int points, double factor, bool externalRiders) {
    const PlacedUnit& u = unit->value;
    const bool flying = m.flying;
    if (HexHasFeature(x2, y2, HexFeature::kImpassible)) {
        Refuse("Cannot enter Impassible hex");
        return 0;
    }
    if (u.HasStatus(UnitStatus::kPinned | UnitStatus::kDemoralized)) {
        const std::int32_t side = m.side;
        // A hex next to an enemy is refused, and so is one nearer than the present hex; keeping
        // the same distance is allowed. From distance 3 a step to 3 passes and a step to 2 fails,
        // while from 1 to 1 fails.
        const std::int32_t e2 = NearestEnemyDistance(x2, y2, side);
        if (e2 == 1 || e2 < NearestEnemyDistance(x1, y1, side)) {
            Refuse("Pinned or Demoralized units can only move away from enemy");
            return 0;
        }
    }
    if (!CanUnitMove(unit))
        return 0;
    const StepFacts step = FactsOf(x1, y1, x2, y2);
    const std::int32_t t = step.terrain;
    const VehicleRecord* rec = m.record;
    // Tested before the road branch, so a road on land does not open the hex to ships or
    // hovercraft.
    if (rec && rec->HasFlag(VehicleFlags::kNaval) && !rec->HasFlag(VehicleFlags::kAmphibious) &&
        t != kWater && t != kShallow) {
        Refuse("Naval units cannot move on land");
        return 0;
    }
    if (rec && rec->HasFlag(VehicleFlags::kHovercraft) && t != kWater && t != kShallow &&
        t != kMarsh) {
        Refuse("Hovercraft can only move on Water, Shallow, or Marsh hexes");
        return 0;
    }
    int cost = 0;
    // The road branch skips the water, shallow water and hexside tests below. That is how a unit
    // that cannot swim crosses a bridge.
    if (CanUseRoad(m, unit, step, count, points)) {
        cost = RoadMoveCost(m, unit, step);
    } else {
        constexpr std::uint32_t kWaterGoing = VehicleFlags::kNaval | VehicleFlags::kAmphibious |
                                              VehicleFlags::kHovercraft | VehicleFlags::kDiving;
        if (t == kWater && !flying && !(rec && rec->HasFlag(kWaterGoing))) {
            // If the map has a road on this side, there is a bridge that CanUseRoad turned down,
            // for instance because it is destroyed or overfull, and the message says so.
            Refuse(map.HasRoadSide(x1, y1, step.d)
                       ? "Bridge movement not possible"
                       : "Unit is not amphibious and cannot enter water");
            return 0;
        }
        if (t == kWater && rec && rec->HasFlag(VehicleFlags::kDiving) && externalRiders) {
            Refuse("Diving vehicles cannot carry riders into water");
            return 0;
        }
        if (t == kShallow && u.HasStatus(UnitStatus::kOnGround)) {
            Refuse("Cannot move into Shallow Water in Ground Mode");
            return 0;
        }
        if (!TerrainMoveCost(m, unit, step, cost))
            return 0;
    }
    // Reversing doubles the cost for flying vehicles too, as it is applied before they leave the
    // function.
    if (m.vehicle && u.facing == step.d.Opposite())
        cost *= 2;
    // Elevation, snow, overload, disruption and the cap do not touch units in flight.
    if (flying)
        return std::max(cost, 1);
    const std::int32_t rise = map.ElevationAt(x2, y2) - map.ElevationAt(x1, y1);
    // Only climbing costs extra, and a bridging vehicle levels it out. The parameter is in tenths
    // and the division drops the remainder: a rise of 3 at 5 tenths adds 15 / 10 = 1.
    if (rise > 0 && !BridgeAlong(step))
        cost += rise * params[Param::kElevationCost] / 10;
    cost = static_cast<int>(cost * factor);
    if (u.HasStatus(UnitStatus::kDisrupted))
        cost *= 2;
    // Rounding can bring a cheap step down to 0, such as 1 at 50 percent, and callers would take
    // that for a refusal.
    if (cost == 0)
        cost = 1;
    // On level or falling ground a step costs at most two thirds of the allowance: with allowance
    // 10 the cap is 6, so a cost of 9 becomes 6. Climbs, units on the ground and grappled cliffs
    // are exempt; a grappled cliff is priced at the whole allowance, which the cap would undo. The
    // floor of 1 covers an allowance of 1, whose cap is 0.
    const int cap = m.allowance * 2 / 3;
    if (cap < cost && !u.HasStatus(UnitStatus::kOnGround) && rise < 1 &&
        !IsGrappledCliff(x1, y1, x2, y2))
        cost = std::max(cap, 1);
    return cost;
}

UnitActions::StepFacts UnitActions::FactsOf(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                            std::int32_t y2) const {
    // Collects what depends on the step alone and not on the mover. The terrain is that of the hex
    // entered, as the ground conditions leave it.
    StepFacts step;
    step.x1 = x1;
    step.y1 = y1;
    step.x2 = x2;
    step.y2 = y2;
    step.d = HexsideSet::FromAdjacent(x1, y1, x2, y2);
    step.layers = StepLayers(x1, y1, x2, y2, step.d);
    step.terrain = map.TerrainUnderConditions(x2, y2, groundConditions);
    return step;
}

bool UnitActions::BridgeAlong(const StepFacts& step) const {
    // A negative value means not looked up yet; the answer is stored in the step on first need
    // even though the step is const. A StepFacts must therefore not be kept across a change in
    // either stack.
    if (step.bridge < 0) {
        // Most steps are between empty hexes, which no vehicle spans.
        const bool empty = map.Contains(step.x1, step.y1) && StackAt(step.x1, step.y1).IsEmpty() &&
                           map.Contains(step.x2, step.y2) && StackAt(step.x2, step.y2).IsEmpty();
        step.bridge = !empty && HasBridgeVehicleAlong(step.x1, step.y1, step.x2, step.y2) ? 1 : 0;
    }
    return step.bridge != 0;
}

bool UnitActions::CanUseRoad(const StackNode* unit, std::int32_t x1, std::int32_t y1,
                             std::int32_t x2, std::int32_t y2, int count, int points) const {
    return CanUseRoad(TraitsOf(unit), unit, FactsOf(x1, y1, x2, y2), count, points);
}

// Decides whether the step is costed as a road move. A false answer is not a refusal: HexMoveCost
// then tries the step across the terrain.
bool UnitActions::CanUseRoad(const MoverTraits& m, const StackNode* unit, const StepFacts& step,
                             int count, int points) const {
    const PlacedUnit& u = unit->value;
    if (u.HasStatus(UnitStatus::kOnGround) || m.flying)
        return false;
    const std::int32_t x2 = step.x2, y2 = step.y2;
    // IsRoadMove, as kept with the step's layers.
    const bool roadMove = (step.layers >> HexsideCrossings::kRoadShift) != 0;
    if (!roadMove && !BridgeAlong(step))
        return false;
    // Enemy units in the target do not take up road space; whether the hex may be entered at all
    // is settled elsewhere.
    int s = StackPoints(x2, y2);
    const std::int32_t side = m.side;
    if (side != -1 && SideOfHex(x2, y2) == OtherSide(side))
        s = 0;
    // A single unit entering an empty hex may use the road whatever its size. Otherwise both
    // stacks must fit: with a limit of 5, 3 points there and 3 moving are too many.
    if ((count > 1 || s != 0) && points != 0 && s + points > params[Param::kRoadStacking])
        return false;
    const std::int32_t t = step.terrain;
    if (t == kImpassibleTerrain || HexHasFeature(x2, y2, HexFeature::kImpassible))
        return false;
    const VehicleRecord* rec = m.record;
    if (HexHasFeature(x2, y2, HexFeature::kBarriers) && rec && !rec->HasFlag(VehicleFlags::kHorse))
        return false;
    // A bridging vehicle makes the state and strength of the map's own bridge irrelevant, so this
    // has to precede the water tests.
    if (BridgeAlong(step))
        return true;
    // A road into a water hex is a bridge. A destroyed one carries nobody, a secondary one no
    // vehicle at or above the hard armour value, a trail bridge no vehicle at all.
    if (t == kWater) {
        if (HexHasFeature(x2, y2, HexFeature::kDestroyed))
            return false;
        if (map.IsSecondaryBridge(x2, y2) && rec && rec->armor >= params[Param::kHardVehicleArmor])
            return false;
        if (map.IsTrailBridge(x2, y2) && m.vehicle)
            return false;
    }
    return true;
}

int UnitActions::RoadMoveCost(const StackNode* unit, std::int32_t x1, std::int32_t y1,
                              std::int32_t x2, std::int32_t y2) const {
    return RoadMoveCost(TraitsOf(unit), unit, FactsOf(x1, y1, x2, y2));
}

int UnitActions::RoadMoveCost(const MoverTraits& m, const StackNode* unit,
                              const StepFacts& step) const {
    const std::int32_t x1 = step.x1, y1 = step.y1, x2 = step.x2, y2 = step.y2;
    const HexsideSet d = step.d;
    const int p = m.conditionsPercent;
    // Reads the road under the ground conditions, whereas CanUseRoad goes by the roads as the map
    // has them.
    auto road = [&](int layer) {
        return map.HexsideMaskUnderConditions(x1, y1, layer, groundConditions).Contains(d);
    };
    // The lowest numbered road layer present sets the price, and a bridging vehicle counts as
    // layer 0. Layers 0, 1 and 3 are scaled by the conditions percentage; layer 2 is charged at
    // its table value.
    if (road(0) || BridgeAlong(step))
        return p * HexsideCost(m, unit, 0, x1, y1, x2, y2) / 100;
    if (road(1))
        return p * HexsideCost(m, unit, 1, x1, y1, x2, y2) / 100;
    if (road(2))
        return HexsideCost(m, unit, 2, x1, y1, x2, y2);
    if (road(3))
        return p * HexsideCost(m, unit, 3, x1, y1, x2, y2) / 100;
    // Not a refusal on this path: HexMoveCost raises the finished cost to at least 1.
    return 0;
}

bool UnitActions::TerrainMoveCost(const MoverTraits& m, const StackNode* unit,
                                  const StepFacts& step, int& cost) {
    const std::int32_t x1 = step.x1, y1 = step.y1, x2 = step.x2, y2 = step.y2;
    // The hex being left must be passable for the unit as well. A vehicle in a hex with barriers,
    // unless it is horse drawn, can thus get out by road but not across country.
    if (TerrainCost(m, unit, x1, y1, map.TerrainUnderConditions(x1, y1, groundConditions)) == 0)
        return Refuse("Unit cannot move from terrain");
    const int c = TerrainCost(m, unit, x2, y2, step.terrain);
    if (c == 0)
        return Refuse("Unit is blocked by terrain");
    // Aircraft in flight pay the terrain value alone, without ground conditions or hexsides.
    if (m.flying) {
        cost = c;
        return true;
    }
    int p = m.conditionsPercent;
    // The sled's percentage is fixed at 100, so the snow it needs does not also make it slower.
    if (m.Has(VehicleFlags::kSled)) {
        const std::int32_t g = groundConditions;
        if (g != 3 && g != 4)
            return Refuse("Sled vehicles can only move on snow");
        p = 100;
    }
    cost = c * p / 100;
    // The crossed layers in ascending order, as a walk over every layer would meet them.
    for (std::uint32_t crossed = step.layers & HexsideCrossings::kCrossedLayers; crossed != 0;
         crossed &= crossed - 1) {
        // The lowest set bit is the next layer, and the loop header clears it afterwards. Layers 4
        // and 6 are the bits 1010000: the first pass yields 4 and leaves 1000000, the second
        // yields 6 and leaves 0.
        const int layer = std::countr_zero(crossed);
        const int h = HexsideCost(m, unit, layer, x1, y1, x2, y2);
        // In the hexside tables -1 marks a barrier, while 0 is a free crossing; in the terrain
        // tables it is 0 that blocks.
        if (h == -1)
            return Refuse("Unit is blocked by hexside");
        cost += p * h / 100;
        // Replaces the cost gathered so far instead of adding to it. Layers with higher numbers
        // still add theirs on later passes.
        if (layer == kHedgeRowLayer && m.Has(VehicleFlags::kBlade))
            cost = m.allowance;
    }
    return true;
}

// Answers for one layer what StepLayers works out for all of them together, so a change to the
// crossing rules has to be made in both.
bool UnitActions::CrossesHexsideLayer(int layer, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                      std::int32_t y2) const {
    if (layer < 4)
        return false;
    const std::int32_t g = groundConditions;
    if (layer == kStreamLayer || layer == kGullyLayer)
        return !map.HexsideMaskUnderConditions(x2, y2, layer, g).IsEmpty();
    // A hexside belongs to two hexes and may be marked on either, so the far hex is asked about
    // the opposite direction.
    const HexsideSet d = HexsideSet::FromAdjacent(x1, y1, x2, y2);
    return map.HexsideMaskUnderConditions(x1, y1, layer, g).Contains(d) ||
           map.HexsideMaskUnderConditions(x2, y2, layer, g).Contains(d.Opposite());
}

std::uint32_t UnitActions::CrossedHexsideLayers(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                                std::int32_t y2) const {
    return StepLayers(x1, y1, x2, y2, HexsideSet::FromAdjacent(x1, y1, x2, y2)) &
           HexsideCrossings::kCrossedLayers;
}

// Packs two things into one word: the crossed layers in the low bits, each at its own number, and
// the road layers 0 to 3 from kRoadShift upwards. CrossedHexsideLayers masks the roads off;
// CanUseRoad shifts down to them.
std::uint32_t UnitActions::StepLayers(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                      std::int32_t y2, HexsideSet d) const {
    // Roads are not crossed; a stream or gully is crossed into a hex with one on any side.
    constexpr std::uint32_t kRoads = (1u << 4) - 1;
    constexpr std::uint32_t kAnySide = (1u << kStreamLayer) | (1u << kGullyLayer);
    // Keeps the crossing bits from running into the road bits.
    static_assert(Param::kHexsideLayerCount <= HexsideCrossings::kRoadShift);
    const std::int32_t g = groundConditions;
    auto compute = [&] {
        // Streams and gullies are masked out here because they follow the any-side rule, and are
        // put back from the entered hex alone.
        std::uint32_t crossed =
            (map.LayersWithSides(x1, y1, d, g) | map.LayersWithSides(x2, y2, d.Opposite(), g)) &
            ~(kRoads | kAnySide);
        for (const int layer : {kStreamLayer, kGullyLayer})
            if (!map.HexsideMaskUnderConditions(x2, y2, layer, g).IsEmpty())
                crossed |= 1u << layer;
        crossed &= (1u << Param::kHexsideLayerCount) - 1;
        // The road layers along the step as the map has them (IsRoadMove).
        if (d.IsSingleDirection())
            for (int layer = 0; layer < 4; ++layer)
                if (map.HexsideMask(x1, y1, layer).Contains(d))
                    crossed |= 1u << (HexsideCrossings::kRoadShift + layer);
        return crossed;
    };
    // A step between adjacent hexes is kept, from the hex it leaves.
    if (!d.IsSingleDirection() || !map.Contains(x1, y1))
        return compute();
    // One bit is set in d, so counting its trailing zeros turns the direction into an index: value
    // 4 becomes 2. The ground conditions are part of the request because the crossed layers depend
    // on them.
    return crossings_.Get(map, g, x1, y1, std::countr_zero(static_cast<std::uint32_t>(d.Value())),
                          compute);
}

int UnitActions::TerrainCost(const StackNode* unit, std::int32_t x, std::int32_t y) const {
    return TerrainCost(TraitsOf(unit), unit, x, y,
                       map.TerrainUnderConditions(x, y, groundConditions));
}

// 0 means the unit cannot be on this terrain by its own movement. The terrain code is added to the
// start of the table for the unit's kind, and the first matching flag decides, so the order of the
// tests matters.
int UnitActions::TerrainCost(const MoverTraits& m, const StackNode* unit, std::int32_t x,
                             std::int32_t y, std::int32_t t) const {
    const PlacedUnit& u = unit->value;
    const ParameterData& pd = params;
    if (m.vehicle) {
        if (HexHasFeature(x, y, HexFeature::kBarriers) && !m.flying && !m.Has(VehicleFlags::kHorse))
            return 0;
        if (m.Has(VehicleFlags::kHorse))
            return pd[Param::kInfantryTerrainCost + t];
        if (m.Has(VehicleFlags::kTracked))
            return pd[Param::kTrackedTerrainCost + t];
        if (m.Has(VehicleFlags::kFlying))
            return pd[Param::kFlyingMoveCost];
        // Away from water and shallows a naval vehicle falls through to the wheeled table; that is
        // how an amphibious one is priced on land.
        if (m.Has(VehicleFlags::kNaval) && (t == kWater || t == kShallow))
            return pd[Param::kNavalMoveCost];
        if (m.Has(VehicleFlags::kHovercraft) && (t == kWater || t == kMarsh || t == kShallow))
            return pd[Param::kNavalMoveCost];
        return pd[Param::kWheeledTerrainCost + t];
    }
    if (m.man) {
        const int c = pd[Param::kInfantryTerrainCost + t];
        return u.HasStatus(UnitStatus::kOnGround) ? c * 2 : c;
    }
    // Neither vehicle nor man, so a weapon has no movement of its own.
    return 0;
}

int UnitActions::ConditionsPercent(const StackNode* unit) const {
    const PlacedUnit& u = unit->value;
    // The conditions serve as an offset into the percentage tables, and the clamp keeps it within
    // the right one.
    const std::int32_t c = std::clamp(groundConditions, 0, Param::kConditionCount - 1);
    if (IsVehicle(u)) {
        if (HasVehicleFlag(u, VehicleFlags::kTracked))
            return params[Param::kTrackedConditions + c];
        if (HasVehicleFlag(u, VehicleFlags::kHorse))
            return params[Param::kInfantryConditions + c];
        return params[Param::kWheeledConditions + c];
    }
    if (IsMan(u))
        return params[Param::kInfantryConditions + c];
    return 0;
}

int UnitActions::HexsideCost(const StackNode* unit, int layer, std::int32_t x1, std::int32_t y1,
                             std::int32_t x2, std::int32_t y2) const {
    return HexsideCost(TraitsOf(unit), unit, layer, x1, y1, x2, y2);
}

// Gives the bare table value for a road or crossing layer; the callers apply the conditions
// percentage.
int UnitActions::HexsideCost(const MoverTraits& m, const StackNode* unit, int layer,
                             std::int32_t x1, std::int32_t y1, std::int32_t x2,
                             std::int32_t y2) const {
    const PlacedUnit& u = unit->value;
    if (m.vehicle) {
        if (m.Has(VehicleFlags::kTracked))
            return params[Param::kTrackedHexsideCost + layer];
        if (m.Has(VehicleFlags::kHorse))
            return params[Param::kInfantryHexsideCost + layer];
        return params[Param::kWheeledHexsideCost + layer];
    }
    if (m.man) {
        // Climbing with grappling gear takes a man's whole allowance instead of the table value.
        // It does not help a unit on the ground.
        if (layer == kCliffLayer && !u.HasStatus(UnitStatus::kOnGround) &&
            IsGrappledCliff(x1, y1, x2, y2))
            return m.allowance;
        return params[Param::kInfantryHexsideCost + layer];
    }
    return 0;
}

bool UnitActions::IsGrappledCliff(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) const {
    const HexsideSet d = HexsideSet::FromAdjacent(x1, y1, x2, y2);
    // The cliff and the grappling gear must be marked on the same hex, but it may be either end of
    // the step, so the gear serves for going up and down.
    return (map.HexsideMask(x1, y1, kCliffLayer).Contains(d) &&
            HexHasFeature(x1, y1, HexFeature::kGrappling)) ||
           (map.HexsideMask(x2, y2, kCliffLayer).Contains(d.Opposite()) &&
            HexHasFeature(x2, y2, HexFeature::kGrappling));
}

// ---- Carrying out ---------------------------------------------------------------------------

void UnitActions::SpendMovement(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                const int* positions, int count, bool roll) {
    std::vector<StackNode*> nodes;
    std::vector<bool> ownMeans;
    // Must see the same stacks and selection as CanMoveUnits did, so that the charge matches the
    // cost that was approved.
    const int points = SelfMovingUnits(x1, y1, positions, count, nodes, ownMeans);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        StackNode* n = nodes[i];
        if (!n || !ownMeans[i])
            continue;
        const double factor = SnowMoveFactor(n) * OverloadFactor(n);
        const bool riders = IsVehicle(n->value) && IsLoadedTransport(n);
        SpendUnitMovement(n, x1, y1, x2, y2, count, points, factor, riders, roll);
        // Cargo is not charged itself; its movement is brought into line with the carrier that has
        // just paid.
        SyncCarriedMovement(n);
    }
}

void UnitActions::SpendUnitMovement(StackNode* unit, std::int32_t x1, std::int32_t y1,
                                    std::int32_t x2, std::int32_t y2, int count, int points,
                                    double factor, bool externalRiders, bool roll) {
    PlacedUnit& u = unit->value;
    int cost = MoveCost(unit, x1, y1, x2, y2, count, points, factor, externalRiders);
    const HexsideSet d = HexsideSet::FromAdjacent(x1, y1, x2, y2);
    // Leaving through a hedgerow without a blade costs a vehicle its whole allowance and leaves it
    // vulnerable, whatever MoveCost returned.
    if (map.HexsideMaskUnderConditions(x1, y1, kHedgeRowLayer, groundConditions).Contains(d) &&
        IsVehicle(u) && !HasVehicleFlag(u, VehicleFlags::kBlade) && !u.IsFlying()) {
        u.SetStatus(UnitStatus::kVulnerable);
        cost = MoveAllowance(unit);
    }
    // The charge is capped at what is left of the allowance; the breakdown roll takes the
    // points actually charged.
    const int usedBefore = u.movementUsed;
    ChargeMovement(unit, cost);
    // With allowance 6, 4 already used and a cost of 5, just 2 points are charged, and the
    // breakdown roll is made for 2.
    const int charged = u.movementUsed - usedBefore;
    // A pinned unit that moves away pays for it by becoming demoralized.
    if (u.HasStatus(UnitStatus::kPinned)) {
        u.ClearStatus(UnitStatus::kPinned);
        u.SetStatus(UnitStatus::kDemoralized);
    }
    u.ClearStatus(UnitStatus::kSetup);
    if (roll)
        ImmobilisationRoll(unit, x2, y2, charged);
    u.ClearStatus(UnitStatus::kConcealed);
}

// The chance of breaking down grows with the points spent and falls with reliability: 3 points, a
// factor of 600 and reliability 5 give 3 / 600 * (7 - 5) = 0.01. Reliability 7 leaves no chance.
void UnitActions::ImmobilisationRoll(StackNode* unit, std::int32_t x2, std::int32_t y2, int cost) {
    PlacedUnit& u = unit->value;
    const VehicleRecord* rec = VehicleRecordOf(u);
    // Returning before the roll also means that no random number is drawn for these cases.
    if (!rec || u.IsFlying() || map.TerrainUnderConditions(x2, y2, groundConditions) == kWater)
        return;
    const int factor = params[Param::kMoveImmobileFactor];
    if (factor <= 0)
        return; // no chance to break down
    // The cast comes before the division; in whole numbers 3 / 600 would be 0 and nothing would
    // break down.
    if (RandomUniform() < static_cast<double>(cost) / factor * (7 - rec->reliability))
        u.SetStatus(UnitStatus::kImmobile);
}

// Needs positions in the hex just entered, so it has to run after the transfer.
void UnitActions::PinInObstacles(std::int32_t x, std::int32_t y, const int* positions, int count) {
    if (!HexHasFeature(x, y, HexFeature::kObstacles))
        return;
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    for (StackNode* n : nodes) {
        // Squads on foot are caught; riders are not, and berserk or demoralized squads keep their
        // state.
        if (!n || !IsSquad(n->value) || IsRider(n) ||
            n->value.HasStatus(UnitStatus::kBerserk | UnitStatus::kDemoralized))
            continue;
        // Pinned takes the place of disrupted, so the squad does not bear both.
        n->value.ClearStatus(UnitStatus::kDisrupted);
        n->value.SetStatus(UnitStatus::kPinned);
    }
}

void UnitActions::RevealHex(std::int32_t x, std::int32_t y) {
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next)
        n->value.ClearStatus(UnitStatus::kConcealed);
}

// Hands over the hexes uncovered by refused moves and forgets them, so that each is passed on
// once.
void UnitActions::TakeRevealedHexes(HexList& into) {
    for (const HexPos& h : revealedByRefusal_)
        into.Append(h);
    revealedByRefusal_.clear();
}

void UnitActions::CaptureGuns(std::int32_t x, std::int32_t y) {
    // The side is taken from the hex after the transfer, when the arriving units hold it. Guns of
    // another side's nation are lost to their owner.
    const std::int32_t side = SideOfHex(x, y);
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next) {
        PlacedUnit& u = n->value;
        if (!HasWeaponFlag(u, WeaponFlags::kTowedGun | WeaponFlags::kFixedGun) ||
            NationSide(NationOf(u)) == side || u.HasStatus(UnitStatus::kDestroyed))
            continue;
        // The status is set along with the tally, and destroyed guns are skipped above, so a loss
        // is not counted again when the hex is next entered.
        u.SetStatus(UnitStatus::kDestroyed);
        TallyWeaponLoss(n->value);
    }
}

// ---- Tunnels --------------------------------------------------------------------------------

bool UnitActions::TunnelMove(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             int* positions, int& count) {
    if (!map.Contains(x1, y1) || !map.Contains(x2, y2))
        return false;
    // Rewrites positions and count even if the move is refused further down.
    ExpandSelection(x1, y1, positions, count, false);
    const std::int32_t side = turn.side;
    constexpr std::uint32_t kUnderground =
        HexFeature::kCave | HexFeature::kSewer | HexFeature::kTunnel;
    // Both ends must have an underground feature and be owned by the side to move, and the far end
    // must not be held by the enemy.
    if (count <= 0 || SideOfHex(x1, y1) != side || SideOfHex(x2, y2) == OtherSide(side) ||
        !HexHasFeature(x1, y1, kUnderground) || !HexHasFeature(x2, y2, kUnderground) ||
        fortificationOwner.At(x1, y1) != side || fortificationOwner.At(x2, y2) != side)
        return false;
    // A tunnel cost of 0 switches tunnel moves off.
    const int perHex = params[Param::kTunnelMoveCost];
    if (perHex == 0 || (x1 == x2 && y1 == y2))
        return false;
    if (ExceedsStacking(SelectionStackPoints(x1, y1, positions, count), x2, y2))
        return false;
    // Priced by distance and not by the terrain above: 3 hexes at 2 points each cost 6.
    const int cost = perHex * HexDistance(x1, y1, x2, y2);
    std::vector<StackNode*> nodes;
    SelectedNodes(x1, y1, positions, count, nodes);
    // All units are tested before the first one moves, so a refusal leaves both stacks as they
    // were.
    for (StackNode* n : nodes) {
        const PlacedUnit& u = n->value;
        if (IsVehicle(u))
            return false;
        // The full cost must be affordable; the free first step that CanUnitEnter grants does not
        // apply here.
        if (IsMan(u) && MoveAllowance(n) < cost + u.movementUsed)
            return false;
        if (u.HasStatus(UnitStatus::kBerserk))
            return false;
    }
    ScenarioState::MoveUnits(x1, y1, x2, y2, positions, count, true);
    // The nodes are fetched again from the destination stack, as those collected before belong to
    // the hex the units left.
    SelectedNodes(x2, y2, positions, count, nodes);
    for (StackNode* n : nodes) {
        if (!n)
            continue;
        PlacedUnit& u = n->value;
        // Men pay for the distance and their cargo is synchronised with them; a weapon is not
        // charged directly.
        if (IsMan(u)) {
            u.AddMovementUsed(cost);
            SyncCarriedMovement(n);
        }
        u.ClearStatus(UnitStatus::kConcealed | UnitStatus::kOnGround);
        // Moving turns pinned into demoralized, just as in SpendUnitMovement.
        if (u.HasStatus(UnitStatus::kPinned)) {
            u.ClearStatus(UnitStatus::kPinned);
            u.SetStatus(UnitStatus::kDemoralized);
        }
    }
    return true;
}
