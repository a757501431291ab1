// The computer's transports, boats, helicopters and gliders, and units leaving the map.
#include <algorithm>

#include "ai/AiMovement.h"
#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/MapTables.h"
#include "common/ObjectiveCell.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {
// Rotations a boat tries toward a landing, from its facing.
constexpr int kLandingTurns[] = {0, -1, 1, -2, 2, 3};
// How far a helicopter looks and keeps from the enemy.
constexpr std::int32_t kViewReach = 24;
// The approach applies above 12 and the withdrawal at 12 or less, so no distance to the enemy
// satisfies both rules.
constexpr std::int32_t kCloseInDistance = 12;
// A withdrawal that starts at 12 or less goes on until the distance exceeds 23. A helicopter
// standing at 13 to 23 does not start one.
constexpr std::int32_t kSafeDistance = 23;

// Seeds the path with the start hex but leaves a path that already has steps alone, so a landing
// after a flight does not add its hex a second time.
void PathStart(HexList& path, const HexPos& h) {
    if (path.IsEmpty())
        path.Append(h);
}
} // namespace

// ---- Unloading ----------------------------------------------------------------------------

bool AiMovement::UnloadWhereStanding(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                                     int& count) {
    // Rebuilds the selection from the unit at positions[0], lets UnloadAtEnd decide and act, and
    // then makes sure the path has something to show.
    const Node* n = NodeAt(StackAt(x, y), positions[0]);
    if (!n)
        return false;
    if (IsVehicle(n->value)) {
        int p = PositionOf(StackAt(x, y), n);
        count = 0;
        positions[count++] = p;
        // Riders directly follow their vehicle in the stack, so their positions are consecutive: a
        // vehicle at 3 with two riders gives the selection 3, 4, 5.
        for (const Node* r = n->next; r && count < kMaxSelection && IsRider(r); r = r->next)
            positions[count++] = ++p;
    }
    HexPos riders(x, y);
    // True may also mean that a boat merely turned; riders is then still (x, y) and the path gets
    // a single hex.
    if (!UnloadAtEnd(x, y, riders, positions, count))
        return false;
    if (path.IsEmpty()) {
        path.Append(HexPos(x, y));
        if (riders != HexPos(x, y) && OnMap(riders))
            path.Append(riders);
    }
    return true;
}

// The rules are tried in order and the first that applies decides: an immobile vehicle, the
// waypoint, the nearness of the enemy, and last the terrain.
bool AiMovement::ShouldUnload(const Node* unit, std::int32_t x, std::int32_t y) const {
    const PlacedUnit& u = unit->value;
    if (!IsVehicle(u))
        return false;
    if (u.HasStatus(UnitStatus::kImmobile))
        return true;
    // A transport bound for an exit objective owned by its own side keeps its load, even with the
    // enemy close by.
    if (const AiWaypoint* w = FormationWaypoint(u.type)) {
        if (OnMap(w->hex)) {
            const ObjectiveCell& o = objectives.At(w->hex.x, w->hex.y);
            if (o.kind == ObjectiveKind::kExit && o.owner != kNoNation &&
                NationSide(o.owner) == NationSide(NationOf(u)))
                return false;
        }
        // Without a following waypoint this one is the destination, and being within 4 hexes of it
        // counts as having arrived.
        if (!NextWaypoint(w) && HexDistance(x, y, w->hex.x, w->hex.y) < 5)
            return true;
    }
    // Away from the destination the load gets off only with an enemy at 4 hexes or less.
    if (EnemyDistance(x, y) >= 5)
        return false;
    const std::int32_t t = map.TerrainAt(x, y);
    // In deep or shallow water an amphibious vehicle keeps its riders aboard, while one without
    // that flag unloads here.
    if (t == kTerrainWater || t == kTerrainShallow)
        return !HasVehicleFlag(u, VehicleFlags::kAmphibious);
    return true;
}

// Returns whether the vehicle is ready to unload. The rotated flag is separate, because a turn
// that did not end in the wanted facing must still be reported as a move. Outside deep water no
// particular facing is needed.
bool AiMovement::FaceLanding(std::int32_t x, std::int32_t y, int position, bool& rotated) {
    rotated = false;
    if (map.TerrainAt(x, y) != kTerrainWater)
        return true;
    const Node* boat = NodeAt(StackAt(x, y), position);
    if (!boat)
        return false;
    // The first rider (weapons skipped) that has a waypoint to reach.
    const Node* rider = nullptr;
    const AiWaypoint* riderWaypoint = nullptr;
    for (const Node* r = boat->next; r && !IsVehicle(r->value); r = r->next) {
        if (IsWeapon(r->value))
            continue;
        if (const AiWaypoint* w = FormationWaypoint(r->value.type); w && OnMap(w->hex)) {
            rider = r;
            riderWaypoint = w;
            break;
        }
    }
    const HexsideSet facing = boat->value.facing;
    HexsideSet landing = HexsideSet::NoDirection;
    // The six rotations cover every hexside, smaller turns first, and the first usable one wins. A
    // boat that already faces a landing therefore keeps its facing.
    for (int turnBy : kLandingTurns) {
        const HexsideSet d = facing.Rotated(turnBy);
        std::int32_t nx = 0, ny = 0;
        if (!map.Neighbour(d, x, y, nx, ny) || map.TerrainAt(nx, ny) == kTerrainWater)
            continue;
        // With a waypoint to reach, a shore counts only if the rider's type finds a path from it
        // to that waypoint, which rules out a bank that leads nowhere. Without one, any neighbour
        // that is not deep water will do.
        if (rider) {
            HexList scratch;
            if (AiPathForUnitType(nx, ny, riderWaypoint->hex.x, riderWaypoint->hex.y,
                                  rider->value.type, scratch) != 0)
                continue;
        }
        landing = d;
        break;
    }
    if (!landing.IsValid())
        return false;
    if (landing == facing)
        return true;
    rotated = RotateToward(x, y, position, landing);
    // The boat is looked up again and its facing read back, so a turn that was refused or stopped
    // short counts as not ready.
    const Node* after = NodeAt(StackAt(x, y), position);
    return after && after->value.facing == landing;
}

// Returns true when anything changed, be it a turn or an unloading. On return riders is the hex to
// show for them, which is (x, y) unless the unloading names another hex on the map.
bool AiMovement::UnloadAtEnd(std::int32_t x, std::int32_t y, HexPos& riders, int* positions,
                             int& count) {
    riders = HexPos(x, y);
    if (!OnMap(x, y) || count <= 0)
        return false;
    const Node* u = NodeAt(StackAt(x, y), positions[0]);
    if (!u || !ShouldUnload(u, x, y))
        return false;
    const UnitNode* type = u->value.type;
    const int position = PositionOf(StackAt(x, y), u);
    bool rotated = false;
    const bool ready = FaceLanding(x, y, position, rotated);
    // Fire drawn by the turn has to be resolved before anyone gets off. Returning rotated lets the
    // caller still show the turn.
    if (HasPendingFire() || !ready)
        return rotated;
    // Worked out before the unloading, because the stack is rebuilt by it and u must not be read
    // afterwards. The type is kept for the same reason.
    const bool leaves =
        HasVehicleFlag(u->value, VehicleFlags::kNaval) &&
        !HasVehicleFlag(u->value, VehicleFlags::kAmphibious | VehicleFlags::kGlider);
    // A failed attempt may have written to riders, so it is set back before returning.
    if (!TryUnloadUnits(x, y, positions, count, riders)) {
        riders = HexPos(x, y);
        return rotated;
    }
    if (leaves) {
        // The vehicle stays in its hex; find it again, the stack has been rebuilt.
        for (Node* n = StackAt(x, y).Head(); n; n = n->next)
            if (n->value.type == type) {
                n->value.status |= kAiLeaving;
                break;
            }
    }
    // The riders have entered a hex, so the checks that follow a move run there. Without a hex on
    // the map there is nothing to check and the vehicle's own hex is reported.
    if (OnMap(riders))
        CheckAfterMove(riders.x, riders.y);
    else
        riders = HexPos(x, y);
    return true;
}

// ---- Helicopters and gliders ----------------------------------------------------------

bool AiMovement::SuitsAircraft(const Node* unit, std::int32_t x, std::int32_t y, const HexPos& h,
                               bool landing) const {
    if (!OnMap(h) || HexHasFeature(h.x, h.y, HexFeature::kImpassible))
        return false;
    // In its own hex the aircraft must not count as an obstacle to itself.
    const bool own = h == HexPos(x, y);
    bool otherFlying = false, otherLive = false;
    for (const Node* n = StackAt(h.x, h.y).Head(); n; n = n->next) {
        if (own && n == unit)
            continue;
        if (n->value.IsFlying())
            otherFlying = true;
        if (IsVehicle(n->value) && HasVehicleFlag(n->value, VehicleFlags::kFlying) &&
            !n->value.HasStatus(UnitStatus::kDestroyed))
            otherLive = true;
    }
    // For flying through or hovering, another flying unit is the one obstacle in the stack, and
    // the aircraft's own hex passes regardless.
    if (!landing)
        return own || !otherFlying;
    // A landing also needs a hex free of other undestroyed aircraft, even parked ones, and off
    // high terrain and deep water. A stack of 19 points still takes it, one of 20 does not.
    return !otherFlying && !otherLive && !IsHighTerrain(h.x, h.y) &&
           map.TerrainAt(h.x, h.y) != kTerrainWater && StackPoints(h.x, h.y) <= 19;
}

// Gives t back when nothing around it suits either, so the result is not proof that the hex suits.
HexPos AiMovement::AirTarget(const Node* unit, std::int32_t x, std::int32_t y, const HexPos& t,
                             bool landing) {
    if (SuitsAircraft(unit, x, y, t, landing))
        return t;
    // The search covers a box whose corners can lie farther than 5 hexes from t; the distance test
    // cuts them off. A hex 8 from the unit and 1 from t scores 10 and beats one at 6 and 3, which
    // scores 12.
    return NearestSuitableAround(x, y, t, [&](const HexPos& h) {
        return HexDistance(h.x, h.y, t.x, t.y) <= 5 && SuitsAircraft(unit, x, y, h, landing);
    });
}

// Flies as far along the route as it can. True means at least one step, not arrival, so callers
// compare reached with t.
bool AiMovement::FlyPath(HexList& path, std::int32_t x, std::int32_t y, const HexPos& t,
                         int* positions, int& count, HexPos& reached) {
    reached = HexPos(x, y);
    HexList route;
    if (AiPathToward(x, y, t.x, t.y, positions, count, route, true) != 0) {
        // The failed search may have left hexes in the route, which must not mix with the second
        // result.
        route.Clear();
        if (AiPathTowardWithRetries(x, y, t.x, t.y, positions, count, route, true) != 0)
            return false;
    }
    bool stepped = false;
    HexPos current(x, y);
    PathStart(path, current);
    for (HexList::Node* step = route.Head() ? route.Head()->next : nullptr; step;
         step = step->next) {
        const HexPos next = step->value;
        // Tested before the step, so the flight halts in the hex short of the other aircraft.
        if (HexHasLiveAircraft(next.x, next.y))
            break;
        if (!TryMoveUnits(current.x, current.y, next.x, next.y, positions, count))
            break;
        path.Append(next);
        current = next;
        stepped = true;
        // The hex is already in the path and in current, so reached names the place where the
        // flight was interrupted.
        if (CheckAfterMove(next.x, next.y))
            break;
    }
    reached = current;
    return stepped;
}

bool AiMovement::FlyToWaypoint(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                               int& count) {
    const Node* u = NodeAt(StackAt(x, y), positions[0]);
    if (!u || u->value.HasStatus(UnitStatus::kOnGround))
        return false;
    const AiWaypoint* w = FormationWaypoint(u->value.type);
    // A waypoint comes into force once the turn number has reached its order; until then the
    // aircraft does not fly to it.
    if (!w || turn.turn < w->order || !OnMap(w->hex))
        return false;
    // A loaded aircraft on its last waypoint is left to LandAtWaypoint, which picks a hex fit for
    // landing rather than one fit for hovering.
    if (IsLoaded(u) && !NextWaypoint(w))
        return false;
    // A waypoint that fails the test for the current scan order is put off, and another pass with
    // a different order may accept it. A pending resume cursor lifts this restriction.
    if (!ScanComesFirst(w->hex.x, w->hex.y, x, y, scanCursor.order) && resumeCursor.IsNone())
        return false;
    const HexPos t = AirTarget(u, x, y, w->hex, false);
    if (t == HexPos(x, y))
        return false;
    // The flight is recorded in a list of its own, because FlyPath adds the start hex even when no
    // step follows.
    HexList flown;
    HexPos reached;
    if (!FlyPath(flown, x, y, t, positions, count, reached)) {
        path.Clear();
        return false;
    }
    path = flown;
    FinishMove(path, positions, count);
    return true;
}

// Flies a loaded aircraft to a landing hex near its last waypoint and sets it down in the same
// call. If the flight ends short or draws fire, the flight alone is reported.
bool AiMovement::LandAtWaypoint(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                                int& count) {
    const Node* u = NodeAt(StackAt(x, y), positions[0]);
    if (!u || u->value.HasStatus(UnitStatus::kOnGround) || !IsLoaded(u))
        return false;
    const AiWaypoint* w = FormationWaypoint(u->value.type);
    if (!w || turn.turn < w->order || NextWaypoint(w) || !OnMap(w->hex))
        return false;
    if (!ScanComesFirst(w->hex.x, w->hex.y, x, y, scanCursor.order) && resumeCursor.IsNone())
        return false;
    const UnitNode* type = u->value.type;
    const HexPos t = AirTarget(u, x, y, w->hex, true);
    HexPos at(x, y);
    bool flew = false;
    if (t != at) {
        HexList flown;
        flew = FlyPath(flown, x, y, t, positions, count, at);
        if (flew)
            path = flown;
    }
    if (at != t || HasPendingFire())
        return flew;
    // The move may have changed the unit's place in the stack, so it is found again by its type.
    const int p = FindSelected(at.x, at.y, positions, count, type);
    int one[kMaxSelection] = {p};
    int c = 1;
    bool wentUp = false;
    if (!p || !TryToggleGround(at.x, at.y, one, c, wentUp))
        return flew;
    // The result is not needed here: the landing already counts as a move, and
    // AirborneWaypointMoves asks for pending fire itself.
    CheckHazards(at.x, at.y, one, c);
    PathStart(path, at);
    return true;
}

// Overwrites positions and count with the aircraft and its riders even when it then fails, so a
// caller that needs its old selection must pass a copy.
bool AiMovement::UnloadOnGround(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                                int& count) {
    const Node* u = NodeAt(StackAt(x, y), positions[0]);
    if (!u || !u->value.HasStatus(UnitStatus::kOnGround))
        return false;
    const UnitNode* type = u->value.type;
    const bool glider = HasVehicleFlag(u->value, VehicleFlags::kGlider);
    int p = PositionOf(StackAt(x, y), u);
    count = 0;
    positions[count++] = p;
    for (const Node* r = u->next; r && count < kMaxSelection && IsRider(r); r = r->next)
        positions[count++] = ++p;
    HexPos riders(x, y);
    // A count below 2 means that the aircraft carries nobody.
    if (count < 2 || !TryUnloadUnits(x, y, positions, count, riders))
        return false;
    if (!OnMap(riders))
        riders = HexPos(x, y);
    // After a flight the path already ends at this hex and is left as it is; the riders' hex is
    // added just for an aircraft that was standing here.
    if (path.IsEmpty()) {
        path.Append(HexPos(x, y));
        if (riders != HexPos(x, y))
            path.Append(riders);
    }
    // An emptied helicopter is marked to head off the map. A glider gets no such mark and stays
    // where it landed.
    if (!glider) {
        for (Node* n = StackAt(x, y).Head(); n; n = n->next)
            if (n->value.type == type) {
                n->value.status |= kAiLeaving;
                break;
            }
    }
    CheckHazards(riders.x, riders.y, positions, count);
    return true;
}

// Chains flight, landing and unloading, so one call can do all three. Each step looks for the unit
// where the previous one left it, and pending fire after the flight or the landing ends the chain.
bool AiMovement::AirborneWaypointMoves(HexList& path, std::int32_t x, std::int32_t y,
                                       int* positions, int& count) {
    const Node* u = NodeAt(StackAt(x, y), positions[0]);
    if (!u)
        return false;
    const UnitNode* type = u->value.type;
    bool acted = FlyToWaypoint(path, x, y, positions, count);
    if (HasPendingFire())
        return true;
    // After a flight the unit stands at the path's end.
    HexPos at(x, y);
    if (acted && !path.IsEmpty())
        at = path.Tail()->value;
    int p = FindSelected(at.x, at.y, positions, count, type);
    if (!p)
        return acted;
    // Landing and unloading work on a selection of their own, so the caller's stays valid if they
    // fail.
    int sel[kMaxSelection] = {p};
    int c = 1;
    if (LandAtWaypoint(path, at.x, at.y, sel, c)) {
        acted = true;
        if (HasPendingFire())
            return true;
    }
    if (!path.IsEmpty())
        at = path.Tail()->value;
    // The end of the path is searched first, then the start hex. The first of them that holds a
    // unit of the type settles it, whether or not the unloading succeeds.
    for (const HexPos& h : {at, HexPos(x, y)}) {
        p = 0;
        int q = 1;
        for (const Node* n = OnMap(h) ? StackAt(h.x, h.y).Head() : nullptr; n; n = n->next, ++q)
            if (n->value.type == type) {
                p = q;
                break;
            }
        if (!p)
            continue;
        sel[0] = p;
        c = 1;
        if (UnloadOnGround(path, h.x, h.y, sel, c)) {
            acted = true;
            // The caller's selection is replaced once the unloading has worked, so that it then
            // names the aircraft and its riders.
            std::copy_n(sel, c, positions);
            count = c;
        }
        break;
    }
    return acted;
}

// The ground test comes first because the toggle works both ways and would set a flying unit down.
bool AiMovement::TakeOff(std::int32_t x, std::int32_t y, int position) {
    const Node* u = NodeAt(StackAt(x, y), position);
    if (!u || !u->value.HasStatus(UnitStatus::kOnGround))
        return false;
    int one[kMaxSelection] = {position};
    int c = 1;
    bool wentUp = false;
    if (!TryToggleGround(x, y, one, c, wentUp))
        return false;
    CheckAfterMove(x, y);
    return true;
}

bool AiMovement::SeenEnemyHex(std::int32_t x, std::int32_t y) const {
    return HeldBy(x, y, EnemySide()) && HexHasCombatUnits(x, y) && EnemyViewOfHex(x, y) != 0;
}

// Follows the facing hex by hex, up to 24 hexes or the edge of the map. The unit's own hex is not
// tested.
bool AiMovement::EnemyAhead(std::int32_t x, std::int32_t y, HexsideSet facing) const {
    std::int32_t cx = x, cy = y;
    for (;;) {
        std::int32_t nx = 0, ny = 0;
        if (!map.Neighbour(facing, cx, cy, nx, ny) || HexDistance(x, y, nx, ny) > kViewReach)
            return false;
        if (SeenEnemyHex(nx, ny))
            return true;
        cx = nx;
        cy = ny;
    }
}

// Finds the nearest seen enemy, picks a hex in line with it that has a view of it, flies there and
// turns to face it. Not needed when such an enemy is already straight ahead.
bool AiMovement::TakeFiringPosition(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                                    int& count) {
    const Node* u = NodeAt(StackAt(x, y), positions[0]);
    if (!u || u->value.HasStatus(UnitStatus::kOnGround | kAiDone) ||
        EnemyAhead(x, y, u->value.facing))
        return false;
    const UnitNode* type = u->value.type;
    // The nearest enemy in sight.
    RandomHolder& choice = TieBreak();
    std::int32_t best = DistanceGrid::kUnreached;
    HexPos enemy;
    for (std::int32_t hx = 0; hx < Width(); ++hx) {
        for (std::int32_t hy = 0; hy < Height(); ++hy) {
            const std::int32_t d = HexDistance(x, y, hx, hy);
            // Equal distances pass this test on purpose: a nearer hex restarts the draw, and hexes
            // at the same distance then share the chance.
            if (d > best || !SeenEnemyHex(hx, hy))
                continue;
            if (d < best) {
                best = d;
                choice.Restart();
            }
            if (choice.Choose())
                enemy = HexPos(hx, hy);
        }
    }
    if (enemy.IsNone())
        return false;
    // Along each direction from the enemy, the last hex it can be seen from.
    HexPos position;
    HexsideSet wanted = HexsideSet::NoDirection;
    std::int32_t nearest = DistanceGrid::kUnreached;
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        HexPos last;
        std::int32_t cx = enemy.x, cy = enemy.y;
        for (;;) {
            std::int32_t nx = 0, ny = 0;
            // The walk outward ends at the first hex without a view. If hexes 1 to 7 see the enemy
            // and 8 does not, the candidate is 7, even if 9 would see it again.
            if (!map.Neighbour(d, cx, cy, nx, ny) ||
                HexDistance(enemy.x, enemy.y, nx, ny) > kViewReach ||
                !AiSideSees(enemy.x, enemy.y, nx, ny, LineOfSight::kTargetAloft, RiderMayFire(u)))
                break;
            last = HexPos(nx, ny);
            cx = nx;
            cy = ny;
        }
        if (last.IsNone())
            continue;
        const std::int32_t dist = HexDistance(x, y, last.x, last.y);
        // Of the candidates the one nearest the helicopter wins; on a tie the direction tried
        // first stays.
        if (dist < nearest) {
            nearest = dist;
            position = last;
            // The hex was reached by going from the enemy in direction d, so looking back at the
            // enemy takes the opposite facing: from a hex north of it, south.
            wanted = d.Opposite();
        }
    }
    if (position.IsNone())
        return false;
    HexList route;
    if (AiPathToward(x, y, position.x, position.y, positions, count, route, true) != 0)
        return false;
    HexPos current(x, y);
    bool moved = false;
    PathStart(path, current);
    for (HexList::Node* step = route.Head() ? route.Head()->next : nullptr; step;
         step = step->next) {
        const HexPos next = step->value;
        if (!TryMoveUnits(current.x, current.y, next.x, next.y, positions, count))
            break;
        path.Append(next);
        current = next;
        moved = true;
        if (CheckAfterMove(next.x, next.y))
            break;
    }
    const int p = FindSelected(current.x, current.y, positions, count, type);
    const Node* h = p ? NodeAt(StackAt(current.x, current.y), p) : nullptr;
    bool turned = false;
    if (h && h->value.facing != wanted && !HasPendingFire()) {
        turned = RotateToward(current.x, current.y, p, wanted);
        if (turned)
            CheckAfterMove(current.x, current.y);
    }
    // Clearing the path lets HelicopterFreeFlight go on to its other rules as if nothing had been
    // tried.
    if (!moved && !turned) {
        path.Clear();
        return false;
    }
    // With fire pending the unit stays unmarked, so it can still be considered once the fire is
    // resolved.
    if (!HasPendingFire() && h) {
        MarkDoneByType(current, positions, count, type);
    }
    return true;
}

// Steps straight ahead toward the enemy until it is close enough.
bool AiMovement::CloseIn(HexList& path, std::int32_t x, std::int32_t y, int* positions, int& count,
                         bool& acted) {
    // acted tells whether this rule applies to the unit, the return value whether it moved. The
    // caller turns to the withdrawal on the first, not on the second.
    acted = false;
    const Node* u = NodeAt(StackAt(x, y), positions[0]);
    if (!u || u->value.HasStatus(UnitStatus::kOnGround | kAiDone) ||
        !EnemyAhead(x, y, u->value.facing) || EnemyDistance(x, y) <= kCloseInDistance)
        return false;
    acted = true;
    const UnitNode* type = u->value.type;
    const HexsideSet facing = u->value.facing;
    HexPos current(x, y);
    bool stepped = false;
    PathStart(path, current);
    // Every step leaves the map's box sooner or later; the bound only keeps a damaged map
    // from walking on forever.
    for (std::int32_t guard = Width() + Height(); guard > 0; --guard) {
        std::int32_t nx = 0, ny = 0;
        if (!map.Neighbour(facing, current.x, current.y, nx, ny))
            break;
        if (!TryMoveUnits(current.x, current.y, nx, ny, positions, count))
            return stepped;
        path.Append(HexPos(nx, ny));
        current = HexPos(nx, ny);
        stepped = true;
        // The interrupted unit is not marked done; the cursor returns to its hex so that the next
        // call decides for it again.
        if (CheckAfterMove(nx, ny)) {
            JumpScanCursor(nx, ny);
            return true;
        }
        // Starting at 15 and gaining one hex per step, the unit stops after three steps, at 12.
        if (EnemyDistance(nx, ny) <= kCloseInDistance)
            break;
    }
    if (!stepped)
        return false;
    MarkDoneByType(current, positions, count, type);
    return true;
}

// Steps away from the enemy until it is far enough.
bool AiMovement::KeepDistance(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                              int& count, bool& acted) {
    acted = false;
    const Node* u = NodeAt(StackAt(x, y), positions[0]);
    if (!u || u->value.HasStatus(UnitStatus::kOnGround | kAiDone) ||
        EnemyDistance(x, y) > kCloseInDistance)
        return false;
    acted = true;
    const UnitNode* type = u->value.type;
    HexPos current(x, y);
    bool stepped = false;
    PathStart(path, current);
    // Steps to hexes no nearer the enemy can run in circles; the unit's movement points end
    // such a walk in the rules, and this bound in any case.
    for (std::int32_t guard = Width() * Height(); guard > 0; --guard) {
        // Tested before each step. From 10, gaining one hex per step, the walk makes 14 steps and
        // ends at 24.
        if (EnemyDistance(current.x, current.y) > kSafeDistance)
            break;
        HexPos next;
        if (!StepAwayFromEnemy(current.x, current.y, next))
            break;
        if (!TryMoveUnits(current.x, current.y, next.x, next.y, positions, count))
            return stepped;
        path.Append(next);
        current = next;
        stepped = true;
        if (CheckAfterMove(next.x, next.y)) {
            JumpScanCursor(next.x, next.y);
            return true;
        }
    }
    if (!stepped)
        return false;
    MarkDoneByType(current, positions, count, type);
    return true;
}

bool AiMovement::HelicopterFreeFlight(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                                      int& count) {
    const bool tookOff = TakeOff(x, y, positions[0]);
    if (tookOff && HasPendingFire()) {
        path.Clear();
        path.Append(HexPos(x, y));
        return true;
    }
    // The firing position has first claim. On failure it leaves the path empty or untouched, which
    // is why the start hex is put in again below after a take-off.
    if (TakeFiringPosition(path, x, y, positions, count))
        return true;
    if (tookOff)
        PathStart(path, HexPos(x, y));
    // The approach when an enemy is in view ahead and still far, else the withdrawal.
    bool applies = false;
    bool acted = CloseIn(path, x, y, positions, count, applies);
    // An approach that applied but could not move does not fall through to a withdrawal.
    if (!applies)
        acted = KeepDistance(path, x, y, positions, count, applies);
    // Taking off changes the map by itself, so it counts as a move even without a step.
    if (acted || tookOff)
        return true;
    path.Clear();
    return false;
}

// ---- Leaving the map ----------------------------------------------------------------------

bool AiMovement::StepAwayFromEnemy(std::int32_t x, std::int32_t y, HexPos& out) {
    // An exit hex is the goal of a unit leaving the map, so the walk must end here rather than
    // pass on.
    if (IsExitHex(x, y))
        return false;
    std::int32_t nx = 0, ny = 0;
    const std::int32_t here = EnemyDistance(x, y);
    if (here != DistanceGrid::kUnreached) {
        RandomHolder& choice = TieBreak();
        HexPos chosen;
        // Draws among the neighbours that are strictly farther from the enemy.
        for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next())
            if (map.Neighbour(d, x, y, nx, ny) && EnemyDistance(nx, ny) > here && choice.Choose())
                chosen = HexPos(nx, ny);
        // If no neighbour is farther, an equal distance is accepted. This lets a unit slip
        // sideways, but it can also lead in circles, hence the bound in the loops that call this.
        if (chosen.IsNone()) {
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next())
                if (map.Neighbour(d, x, y, nx, ny) && EnemyDistance(nx, ny) >= here &&
                    choice.Choose())
                    chosen = HexPos(nx, ny);
        }
        if (!chosen.IsNone()) {
            out = chosen;
            return true;
        }
    }
    // Reached when there is no distance to an enemy or when every neighbour is nearer to one;
    // north is then the fixed way out.
    if (map.Neighbour(HexsideSet::N, x, y, nx, ny)) {
        out = HexPos(nx, ny);
        return true;
    }
    return false;
}

bool AiMovement::LeaveMap(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                          int& count) {
    // Removal is tried before any movement, so a unit that an earlier call brought to an exit hex
    // goes now. A count of 0 tells the caller that nothing is left to select.
    if (TryRemoveUnits(x, y, positions, count)) {
        path.Clear();
        path.Append(HexPos(x, y));
        count = 0;
        return true;
    }
    const Node* u = NodeAt(StackAt(x, y), positions[0]);
    if (!u)
        return false;
    const UnitNode* type = u->value.type;
    // From here on just the unit at positions[0] travels, whatever else was selected.
    count = 1;
    const bool tookOff = TakeOff(x, y, positions[0]);
    if (tookOff && HasPendingFire()) {
        PathStart(path, HexPos(x, y));
        UpdateSpotted(x, y, -1);
        return true;
    }
    HexPos current(x, y);
    bool stepped = false;
    PathStart(path, current);
    for (std::int32_t guard = Width() * Height(); guard > 0; --guard) {
        HexPos next;
        if (!StepAwayFromEnemy(current.x, current.y, next))
            break;
        // A refused step ends the move for now. The steps or the take-off made before it still
        // count, and without either the path is emptied.
        if (!TryMoveUnits(current.x, current.y, next.x, next.y, positions, count)) {
            UpdateSpotted(current.x, current.y, -1);
            if (!stepped && !tookOff)
                path.Clear();
            return stepped || tookOff;
        }
        path.Append(next);
        current = next;
        stepped = true;
        if (CheckAfterMove(next.x, next.y)) {
            UpdateSpotted(next.x, next.y, -1);
            JumpScanCursor(next.x, next.y);
            return true;
        }
    }
    // The unit has reached an exit hex but is still on the map. Sending the cursor there lets the
    // next call take it off through the removal at the top.
    if (IsExitHex(current.x, current.y) &&
        FindSelected(current.x, current.y, positions, count, type))
        JumpScanCursor(current.x, current.y);
    UpdateSpotted(current.x, current.y, -1);
    if (!stepped && !tookOff)
        path.Clear();
    return stepped || tookOff;
}
