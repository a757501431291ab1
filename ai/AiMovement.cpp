/*
 * Moves the computer's units one action at a time: each NextMove call carries out at most one
 * charge, arrival or unit decision and reports it through its out parameters, and a false return
 * ends the side's movement. A call tries the special charge, then arrived groups, then scans the
 * map in several passes, handing the units of own hexes one by one to DecideUnit, which picks a
 * behaviour by status and type. Since every call scans afresh, kAiDone marks on the units, the
 * pass number and the resume cursor carry progress between calls. BeginPhase must run before a
 * phase's first call.
 */
#include "ai/AiMovement.h"

#include <algorithm>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/MapTables.h"
#include "common/ObjectiveCell.h"
#include "common/ParameterData.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "common/UnitNode.h"
#include "common/VehicleRecord.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {
// WorthTaking uses this set so that a unit in one of these works does not leave it for an own
// objective that has none of them.
constexpr std::uint32_t kFortifications = HexFeature::kImproved | HexFeature::kTrench |
                                          HexFeature::kBunker | HexFeature::kPillbox |
                                          HexFeature::kCave;

// The index of first waypoints, built for the length of a scope.
class WaypointIndexScope {
public:
    // Keeps a reference only, so the index must outlive the scope; NextMove passes a member, which
    // does.
    WaypointIndexScope(FirstWaypointIndex& index, const WaypointList& list) : index_(index) {
        index_.Build(list);
    }
    // Clearing in the destructor covers the many early returns of NextMove, so no answers built
    // from an older waypoint list stay behind after a call.
    ~WaypointIndexScope() { index_.Clear(); }
    WaypointIndexScope(const WaypointIndexScope&) = delete;
    WaypointIndexScope& operator=(const WaypointIndexScope&) = delete;

private:
    FirstWaypointIndex& index_;
};

// Replaces the path. One hex reports an action done on the spot, such as a rally or a turn; two
// hexes report a single step or a tunnel move from the first to the second.
void SetPath(HexList& path, std::initializer_list<HexPos> hexes) {
    path.Clear();
    for (const HexPos& h : hexes)
        path.Append(h);
}
} // namespace

// ---- Chains -------------------------------------------------------------------------------

void AiMovement::StartOfMovement() {
    resumeCursor = HexPos();
    pass = 0;
    chargeAllowed = 1;
}

// The movement state is reset before the base class starts its part, so a scenario opens at the
// first pass with no jump pending.
bool AiMovement::StartScenario(std::istream& in, std::uint32_t options) {
    StartOfMovement();
    return AiFire::StartScenario(in, options);
}

// A battle that is read in also resumes at the first pass with the charge allowed; these three
// values are set here and not taken from the stream by this class.
bool AiMovement::ReadBattle(std::istream& in, bool raiseVersion) {
    StartOfMovement();
    return AiFire::ReadBattle(in, raiseVersion);
}

void AiMovement::BeginPhase(String& out, std::vector<std::int32_t>& arrived,
                            std::vector<std::int32_t>& released, HexList& redraw) {
    // SpecialCharge uses up chargeAllowed on the first NextMove of a phase, so it has to be
    // renewed here or later phases would have no charge.
    AiFire::BeginPhase(out, arrived, released, redraw);
    chargeAllowed = 1;
    // A phase that ended before the passes did (the side was switched to manual, or the
    // phase was ended by hand) leaves nothing behind: every phase starts at the first pass.
    if (pass != 0 || !resumeCursor.IsNone()) {
        pass = 0;
        resumeCursor = HexPos();
        ClearDoneMarks(redraw);
    }
}

// Removes kAiDone from every unit on the map and appends only those hexes that held a marked unit.
// The list is not emptied first, so entries already in it are kept.
void AiMovement::ClearDoneMarks(HexList& changed) {
    for (std::int32_t x = 0; x < Width(); ++x) {
        for (std::int32_t y = 0; y < Height(); ++y) {
            bool any = false;
            for (PlacedUnit& u : StackAt(x, y)) {
                // The mark must be read before the next statement removes it, or no hex would be
                // reported as changed.
                any = any || u.HasStatus(kAiDone);
                u.status &= ~kAiDone;
            }
            if (any)
                changed.Append(HexPos(x, y));
        }
    }
}

// ---- Scan cursor --------------------------------------------------------------------------

void AiMovement::JumpScanCursor(std::int32_t x, std::int32_t y) {
    // Only the first of several jumps saves the place to resume from. If the scan stands at A and
    // jumps to B and then to C, A is still the resume hex. With no current scan hex, the jump's
    // own target is saved instead.
    if (resumeCursor.IsNone())
        resumeCursor = scanCursor.Hex().IsNone() ? HexPos(x, y) : scanCursor.Hex();
    scanCursor.MoveTo(x, y);
}

void AiMovement::AdvanceScanCursor() {
    // After a jump this goes back to the saved hex without stepping past it, so that hex is looked
    // at again before the scan moves on. Dropping resumeCursor here restores normal scanning,
    // including the skipping of empty hexes.
    if (!resumeCursor.IsNone()) {
        scanCursor.MoveTo(resumeCursor.x, resumeCursor.y);
        resumeCursor = HexPos();
        if (!OnMap(scanCursor.x, scanCursor.y))
            scanCursor.MoveTo(-1, -1);
        return;
    }
    scanCursor.Advance(Width(), Height());
}

// ---- The move -----------------------------------------------------------------------------

bool AiMovement::NextMove(HexList& path, int* positions, int& count, bool& charge, bool& enemyEntry,
                          bool& tunnel, std::int32_t& rally, HexList& redraw) {
    // Outputs and the members behind them are reset first, because the helpers set only what
    // applies to their own action; a stale tunnelMove or rallyNation would be reported with the
    // next move.
    MoveUndo::Clear();
    path.Clear();
    redraw.Clear();
    count = 0;
    charge = enemyEntry = tunnel = false;
    rally = -1;
    tunnelMove = 0;
    rallyNation = -1;
    placedGroup = 0;
    // Every call scans its pass from the start again and asks each unit's waypoint: the
    // answers are gathered once for the call.
    const WaypointIndexScope waypointIndex(firstWaypoints_, waypoints);

    // The order matters: the charge gets its one chance at the start of the phase, and arrivals
    // are placed before the units on the map are scanned.
    if (SpecialCharge(path, positions, count, redraw)) {
        charge = chargeMade != 0;
        return true;
    }
    if (PlaceArrival(path, positions, count, enemyEntry, redraw))
        return true;

    const std::int32_t side = SideToMove();
    while (pass < kPassCount) {
        // A pending jump keeps its place: setting the scan order again would lose the hex that an
        // unfinished move asked to have looked at first.
        if (resumeCursor.IsNone())
            SetScanOrder(pass);
        while (!scanCursor.Done()) {
            // Each call scans its pass from the start again; most hexes hold no units and
            // are passed over here, as the loop below would (a hex returned to by a jump
            // is looked at as it stands).
            if (resumeCursor.IsNone()) {
                SkipEmptyHexes();
                if (scanCursor.Done())
                    break;
            }
            const std::int32_t x = scanCursor.x, y = scanCursor.y;
            if (HeldBy(x, y, side)) {
                const auto size = static_cast<int>(StackAt(x, y).Count());
                // Stacks larger than kMaxSelection are passed over whole. That also bounds the
                // selection: units added to it later come from the same stack, so they fit the
                // caller's array.
                for (int j = 1; size <= kMaxSelection && j <= size; ++j) {
                    // Selection and path are set anew for each unit, since a behaviour that gave
                    // up may have added units to the selection or left hexes in the path.
                    positions[0] = j;
                    count = 1;
                    path.Clear();
                    if (DecideUnit(path, x, y, positions, count)) {
                        tunnel = tunnelMove != 0;
                        rally = rallyNation;
                        return true;
                    }
                }
            }
            AdvanceScanCursor();
        }
        ++pass;
    }
    // The last pass is over: the state is made ready for the next phase, with a new random scan
    // order and no done marks. The hexes whose marks were removed go to redraw even though no move
    // is reported.
    pass = 0;
    count = 0;
    path.Clear();
    NewRandomScanOrder();
    ClearDoneMarks(redraw);
    return false;
}

// Gives leaders of the configured nation one chance per phase to start a berserk charge. Returns
// true once a leader has been drawn, even if the charge then fails; NextMove tells the two apart
// by chargeMade.
bool AiMovement::SpecialCharge(HexList& path, int* positions, int& count, HexList& redraw) {
    if (!chargeAllowed)
        return false;
    // Cleared before the tests, so a phase whose draws all fail does not draw again on each later
    // NextMove call.
    chargeAllowed = 0;
    const std::int32_t nation = ProgramSettings::Current().chargeNation;
    const std::int32_t side = SideToMove();
    if (nation == kNoNation || NationSide(nation) != side || berserkLeft == 0)
        return false;
    // At least 1, because the chance below divides by it.
    const std::int32_t turns = std::max(turn.lastTurn, 1);
    for (std::int32_t x = 0; x < Width(); ++x) {
        for (std::int32_t y = 0; y < Height(); ++y) {
            if (!HeldBy(x, y, side))
                continue;
            int p = 1;
            for (const Node* n = StackAt(x, y).Head(); n; n = n->next, ++p) {
                const PlacedUnit& u = n->value;
                if (!IsLeader(u) || ChargeNation(NationOf(u)) != nation || u.movementUsed != 0 ||
                    u.HasStatus(UnitStatus::kBerserk) || IsRider(n) || EnemyDistance(x, y) > 2)
                    continue;
                // The chance grows with the turn and the charges left: on turn 3 of 12 with
                // berserkLeft at 2 it is 3 * 2 / 12 = 0.5. Each leader that qualifies gets a
                // separate draw, in map order, until one succeeds.
                if (!(RandomUniform() < static_cast<double>(turn.turn) * berserkLeft / turns))
                    continue;
                SetPath(path, {HexPos(x, y)});
                positions[0] = p;
                count = 1;
                chargeMade = TryBerserkCharge(x, y, positions, count, redraw) ? 1 : 0;
                return true;
            }
        }
    }
    return false;
}

// Places the first arrived group that finds an entry hex. Groups with more units than a selection
// can hold are passed over, as are those TryPlaceEntry turns down.
bool AiMovement::PlaceArrival(HexList& path, int* positions, int& count, bool& enemyEntry,
                              HexList& redraw) {
    ArrivedGroupList& groups = ArrivedGroups();
    std::int32_t position = 0;
    for (ArrivedGroupList::Node* g = groups.Head(); g; g = g->next) {
        ++position;
        if (g->value.units.Count() > static_cast<std::size_t>(kMaxSelection))
            continue;
        HexPos hex;
        bool pushed = false;
        count = 0;
        if (!TryPlaceEntry(g->value, positions, count, hex, pushed, redraw))
            continue;
        SetPath(path, {hex});
        enemyEntry = pushed;
        // A group can be placed in part; it leaves the list only when no units remain. Its
        // position, counted from 1, is kept in placedGroup, where 0 means that no group was used
        // up. The loop must not go on after Remove, as g is gone.
        if (g->value.units.IsEmpty()) {
            groups.Remove(g);
            placedGroup = position;
        }
        if (OnMap(hex)) {
            UpdateSpotted(hex.x, hex.y, -1);
            CheckAfterMove(hex.x, hex.y);
        }
        return true;
    }
    return false;
}

// Tries the behaviours in order of precedence: leaving the map, berserk, exit, immobile, aircraft,
// pinned, demoralized, then ordinary movement. True means that an action was taken and the path
// filled. Most behaviours belong to the first pass; waypoint moves may happen in any pass, and
// turning toward the enemy waits for the last.
bool AiMovement::DecideUnit(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                            int& count) {
    const Node* n = NodeAt(StackAt(x, y), positions[0]);
    if (!n)
        return false;
    const PlacedUnit& u = n->value;
    if (IsWeapon(u) || u.HasStatus(UnitStatus::kFixed | UnitStatus::kDestroyed) || IsRider(n))
        return false;
    if (u.HasStatus(kAiLeaving))
        return pass == 0 && LeaveMap(path, x, y, positions, count);
    // Ignores both the done mark and the pass, so a berserk unit is asked again on every call
    // until it stands next to the enemy or can get no further.
    if (u.HasStatus(UnitStatus::kBerserk) && !IsLeader(u))
        return BerserkAdvance(path, x, y, positions, count);
    // The units have left the map, so the selection is emptied; their old positions would now
    // point at other units or at none.
    if (IsExitObjectiveOfSide(x, y) && TryRemoveUnits(x, y, positions, count)) {
        SetPath(path, {HexPos(x, y)});
        count = 0;
        return true;
    }
    if (u.HasStatus(UnitStatus::kImmobile))
        return pass == 0 && UnloadWhereStanding(path, x, y, positions, count);
    // The mark and the type are copied because the waypoint move below can change the stack, after
    // which the reference u may no longer be good.
    const bool done = u.HasStatus(kAiDone);
    const UnitNode* type = u.type;
    if (IsVehicle(u)) {
        if (HasVehicleFlag(u, VehicleFlags::kHelicopter)) {
            if (done)
                return false;
            if (AirborneWaypointMoves(path, x, y, positions, count))
                return true;
            // The stack may have changed; look the helicopter up again.
            const Node* h = NodeAt(StackAt(x, y), positions[0]);
            // Free flight is only for a helicopter that is still at the same position and carries
            // neither a load nor a set-up weapon.
            if (!h || h->value.type != type || IsLoaded(h) || VehicleHasSetupWeapon(h))
                return false;
            return pass == 0 && HelicopterFreeFlight(path, x, y, positions, count);
        }
        if (HasVehicleFlag(u, VehicleFlags::kGlider))
            return !done && AirborneWaypointMoves(path, x, y, positions, count);
    }
    if (!MayAct(x, y))
        return false;
    if (u.HasStatus(UnitStatus::kPinned))
        return pass == 0 && MovePinned(path, x, y, positions, count);
    if (u.HasStatus(UnitStatus::kDemoralized))
        return pass == 0 && MoveDemoralized(path, x, y, positions, count);
    if (!IsLeader(u) || FirstWaypointOf(u.type)) {
        // A false return may still have marked the unit done and added leaders to the selection;
        // the first-pass actions below then work with that larger selection.
        if (!done && MoveToWaypoint(path, x, y, positions, count))
            return true;
        if (pass == 0 && (UnloadWhereStanding(path, x, y, positions, count) ||
                          ObjectiveGrab(path, x, y, positions, count)))
            return true;
        if (pass == kPassCount - 1 && FaceEnemy(x, y, positions, count)) {
            SetPath(path, {HexPos(x, y)});
            CheckAfterMove(x, y);
            return true;
        }
        return false;
    }
    return pass == 0 && MoveLeader(path, x, y, positions, count);
}

// False only for a hex with a normal objective, exactly one squad, no berserk unit and an enemy
// within 4 hexes, unless a bridge is in the hex or next to it. This keeps the last squad on a
// threatened objective, and WalkPath asks it again before each step.
bool AiMovement::MayAct(std::int32_t x, std::int32_t y) const {
    if (HexHasBerserk(x, y) || objectives.At(x, y).kind != ObjectiveKind::kNormal ||
        SquadCount(x, y, nullptr) != 1 || EnemyDistance(x, y) > 4)
        return true;
    if (map.IsBridgeHex(x, y))
        return true;
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        std::int32_t nx = 0, ny = 0;
        if (map.Neighbour(d, x, y, nx, ny) && map.IsBridgeHex(nx, ny))
            return true;
    }
    return false;
}

bool AiMovement::IsExitObjectiveOfSide(std::int32_t x, std::int32_t y) const {
    const ObjectiveCell& o = objectives.At(x, y);
    return o.kind == ObjectiveKind::kExit && o.owner != kNoNation &&
           NationSide(o.owner) == SideToMove();
}

// ---- Walking a path -----------------------------------------------------------------------

bool AiMovement::StandUp(std::int32_t x, std::int32_t y, const int* positions, int count) {
    std::vector<const UnitNode*> types;
    for (int i = 0; i < count; ++i) {
        const Node* n = NodeAt(StackAt(x, y), positions[i]);
        if (n && n->value.HasStatus(UnitStatus::kOnGround))
            types.push_back(n->value.type);
    }
    return ToggleGroundOfTypes(x, y, positions, count, types, true);
}

// Toggles the listed units one at a time, skipping a type that is no longer at any selected
// position. True if at least one changed.
bool AiMovement::ToggleGroundOfTypes(std::int32_t x, std::int32_t y, const int* positions,
                                     int count, const std::vector<const UnitNode*>& types,
                                     bool onlyOnGround) {
    bool did = false;
    for (const UnitNode* type : types) {
        const int p = FindSelected(x, y, positions, count, type);
        if (!p)
            continue;
        // The call toggles, so a unit that got up in the meantime would be sent back to the ground
        // without this second look.
        if (onlyOnGround) {
            const Node* n = NodeAt(StackAt(x, y), p);
            if (!n || !n->value.HasStatus(UnitStatus::kOnGround))
                continue;
        }
        int one[kMaxSelection] = {p};
        int c = 1;
        bool wentUp = false;
        if (TryToggleGround(x, y, one, c, wentUp))
            did = true;
    }
    return did;
}

bool AiMovement::CheckHazards(std::int32_t x, std::int32_t y, const int* positions, int count) {
    // Both checks have to run, each with its own effects. Joining the calls directly with || would
    // skip the second whenever mines went off.
    const bool mines = MinesTriggered(positions, count, x, y);
    const bool fire = CheckAfterMove(x, y);
    return mines || fire;
}

bool AiMovement::SearchPath(HexList& path, const int* positions, int count, const HexPos& from,
                            const HexPos& to) {
    path.Clear();
    // A result of 0 means a path was found. The search with retries is the fallback, and the path
    // is emptied between the two so that nothing from a failed search is left in it.
    if (AiPathToward(from.x, from.y, to.x, to.y, positions, count, path, false) == 0)
        return true;
    path.Clear();
    if (AiPathTowardWithRetries(from.x, from.y, to.x, to.y, positions, count, path, false) == 0)
        return true;
    path.Clear();
    return false;
}

// Moves the selection along a searched path until a step is refused or a reason to stop comes up.
// Afterwards the path holds just the hexes walked, plus the riders' hex if they unloaded into
// another one. Standing up alone counts as success and leaves a one-hex path.
bool AiMovement::WalkPath(HexList& path, int* positions, int& count, const HexPos& from,
                          const HexPos& to) {
    // The whole way to the target is searched, though the walk may end sooner: a path to a
    // nearer hex on the straight line would lead into a pocket there that the whole way
    // goes around.
    if (!SearchPath(path, positions, count, from, to))
        return false;
    if (path.IsEmpty())
        path.Append(from);
    bool did = false;
    // Units rise at the start only if the enemy has no view of the hex or is more than 8 hexes
    // away; otherwise they try to move as they are.
    if (EnemyViewOfHex(from.x, from.y) == 0 || EnemyDistance(from.x, from.y) > 8)
        did = StandUp(from.x, from.y, positions, count) || did;

    HexPos current = from;
    HexList::Node* last = path.Head();
    for (HexList::Node* step = last->next; step; step = step->next) {
        const HexPos next = step->value;
        bool blocked = false;
        for (const PlacedUnit& u : StackAt(next.x, next.y))
            if (u.HasStatus(kAiDone) && u.movementUsed > 0)
                blocked = true;
        // Stops where the unit has to hold its objective, or behind a unit that has moved and is
        // done, to avoid crowding up. The second reason does not count when the next hex is within
        // 1 of the enemy, or when stopping would leave the unit in water.
        if (!MayAct(current.x, current.y) || (blocked && EnemyDistance(next.x, next.y) >= 2 &&
                                              map.TerrainAt(current.x, current.y) != kTerrainWater))
            break;
        // For bridges and shallow water the units stand up whatever the enemy sees, unlike at the
        // start of the walk.
        if (map.IsBridgeHex(current.x, current.y) || map.IsBridgeHex(next.x, next.y) ||
            map.TerrainAt(next.x, next.y) == kTerrainShallow)
            did = StandUp(current.x, current.y, positions, count) || did;
        if (!TryMoveUnits(current.x, current.y, next.x, next.y, positions, count))
            break;
        current = next;
        last = step;
        did = true;
        if (CheckHazards(next.x, next.y, positions, count))
            break;
    }
    // Cuts off the hexes that were searched but not reached. The first hex is the start and always
    // stays, so the loop ends.
    while (path.Tail() != last)
        path.Remove(path.Tail());
    if (!did && current == from) {
        path.Clear();
        return false;
    }
    UpdateSpotted(current.x, current.y, -1);
    // Unloading waits while fire is pending or mines have gone off. If the riders get down in
    // another hex, that hex becomes the end of the path and the place the checks below look at.
    if (!HasPendingFire() && !MineFlag()) {
        HexPos riders = current;
        if (UnloadAtEnd(current.x, current.y, riders, positions, count) && riders != current &&
            OnMap(riders)) {
            UpdateSpotted(riders.x, riders.y, -1);
            path.Append(riders);
            current = riders;
        }
    }
    // The next NextMove call then begins at this hex, so units on an exit can be taken off at once
    // and a move broken off by fire is taken up before the rest of the map.
    if (IsExitObjectiveOfSide(current.x, current.y) || HasPendingFire())
        JumpScanCursor(current.x, current.y);
    return true;
}

void AiMovement::MarkDone(std::int32_t x, std::int32_t y, const int* positions, int count) {
    if (!OnMap(x, y))
        return;
    for (int i = 0; i < count; ++i)
        if (Node* n = NodeAt(StackAt(x, y), positions[i]))
            n->value.status |= kAiDone;
}

// Marks one unit, found among the selected positions by its type, and leaves the others in the
// selection unmarked. Nothing happens if it is no longer there.
void AiMovement::MarkDoneByType(const HexPos& h, const int* positions, int count,
                                const UnitNode* type) {
    const int p = FindSelected(h.x, h.y, positions, count, type);
    if (Node* m = p ? NodeAt(StackAt(h.x, h.y), p) : nullptr)
        m->value.status |= kAiDone;
}

void AiMovement::FinishMove(HexList& path, int* positions, int count) {
    if (path.IsEmpty())
        return;
    const HexPos end = path.Tail()->value;
    // A move interrupted by fire is not marked done: the scan jumps to where it stopped, so the
    // units can go on from there if they still can.
    if (HasPendingFire())
        JumpScanCursor(end.x, end.y);
    else
        MarkDone(end.x, end.y, positions, count);
}

// Climbs from the unit's parent upward, so the closest enclosing formation with a waypoint wins
// over a larger one. Null if none has one.
const AiWaypoint* AiMovement::FormationWaypoint(const OobNode* type) const {
    for (const OobNode* f = type ? type->Parent() : nullptr; f; f = f->Parent())
        if (const AiWaypoint* w = FirstWaypointOf(f))
            return w;
    return nullptr;
}

int AiMovement::FindSelected(std::int32_t x, std::int32_t y, const int* positions, int count,
                             const UnitNode* type) const {
    for (int i = 0; i < count; ++i) {
        const Node* n = NodeAt(StackAt(x, y), positions[i]);
        if (n && n->value.type == type)
            return PositionOf(StackAt(x, y), n);
    }
    return 0;
}

// Adds the units that pass the test, without duplicates and in stack order: with 4 selected and 1
// and 6 passing, the selection becomes 1, 4, 6. The first entry may then be another unit than
// before, so callers fetch their own unit beforehand.
template <class Test>
void AiMovement::AddToSelection(std::int32_t x, std::int32_t y, int* positions, int& count,
                                Test test) {
    std::vector<int> sel(positions, positions + count);
    int p = 1;
    for (const Node* n = StackAt(x, y).Head(); n; n = n->next, ++p)
        if (test(n) && std::find(sel.begin(), sel.end(), p) == sel.end())
            sel.push_back(p);
    std::sort(sel.begin(), sel.end());
    count = std::min(static_cast<int>(sel.size()), kMaxSelection);
    std::copy_n(sel.begin(), count, positions);
}

// ---- Waypoints ----------------------------------------------------------------------------

bool AiMovement::MayEnter(const Node* unit, std::int32_t x, std::int32_t y, const HexPos& t) const {
    if (!OnMap(t) || HexHasFeature(t.x, t.y, HexFeature::kImpassible))
        return false;
    if (map.TerrainAt(t.x, t.y) == kTerrainWater &&
        !HasVehicleFlag(unit->value, VehicleFlags::kAmphibious | VehicleFlags::kNaval))
        return false;
    // A hex held by the own side must have fewer than 6 live stack points, but the hex the unit
    // already stands in passes whatever its load.
    return (t.x == x && t.y == y) || !HeldBy(t.x, t.y, SideToMove()) ||
           LiveStackPoints(t.x, t.y) < 6;
}

HexPos AiMovement::NearestSuitableAround(std::int32_t x, std::int32_t y, const HexPos& t,
                                         const std::function<bool(const HexPos&)>& suits) {
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    map.ClampedBox(t.x, t.y, 5, xMin, xMax, yMin, yMax);
    RandomHolder& choice = TieBreak();
    std::int32_t best = DistanceGrid::kUnreached;
    HexPos chosen = t;
    for (std::int32_t hx = xMin; hx <= xMax; ++hx) {
        for (std::int32_t hy = yMin; hy <= yMax; ++hy) {
            if (!suits(HexPos(hx, hy)))
                continue;
            // Distance from the target counts double. A hex 3 from the unit and 1 from the target
            // scores 5 and beats one at 2 and 2, which scores 6. Equal scores are settled by
            // chance, and a better score restarts that choice. If no hex suits, t itself is
            // returned.
            const std::int32_t score =
                HexDistance(x, y, hx, hy) + 2 * HexDistance(hx, hy, t.x, t.y);
            if (score > best)
                continue;
            if (score < best) {
                best = score;
                choice.Restart();
            }
            if (choice.Choose())
                chosen = HexPos(hx, hy);
        }
    }
    return chosen;
}

bool AiMovement::MoveToWaypoint(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                                int& count) {
    // U, the unit being decided: the leaders added below may come before it in the
    // selection, but where it may stand is U's own question.
    const Node* n = NodeAt(StackAt(x, y), positions[0]);
    if (!n)
        return false;
    const AiWaypoint* w = FormationWaypoint(n->value.type);
    if (!w || turn.turn < w->order || !OnMap(w->hex))
        return false;
    // Outside a jump, the unit goes only if its waypoint precedes its own hex in this pass's scan
    // order, which lets units ahead clear the way. Otherwise it stays unmarked and can go in a
    // pass with another order.
    if (!ScanComesFirst(w->hex.x, w->hex.y, x, y, scanCursor.order) && resumeCursor.IsNone())
        return false;
    const OobNode* formation = w->formation;
    // Leaders of the waypoint's formation who are in the hex and not yet done go along, so that
    // they are not left behind.
    AddToSelection(x, y, positions, count, [&](const Node* m) {
        return IsLeader(m->value) && m->value.type->IsWithin(formation) &&
               !m->value.HasStatus(kAiDone);
    });
    const HexPos wh = w->hex;
    if (TunnelMove(x, y, wh.x, wh.y, positions, count)) {
        UpdateSpotted(wh.x, wh.y, -1);
        SetPath(path, {HexPos(x, y), wh});
        CheckHazards(wh.x, wh.y, positions, count);
        tunnelMove = 1;
        return true;
    }
    HexPos t = wh;
    if (!MayEnter(n, x, y, t)) {
        // The substitute must be exactly as far from the enemy as the waypoint. For a waypoint 3
        // hexes from the enemy, only hexes at 3 qualify, so a full hex does not push the unit
        // closer to the enemy or further back.
        const std::int32_t want = EnemyDistance(wh.x, wh.y);
        t = NearestSuitableAround(x, y, wh, [&](const HexPos& h) {
            return EnemyDistance(h.x, h.y) == want && MayEnter(n, x, y, h);
        });
    }
    if (t != HexPos(x, y) && WalkPath(path, positions, count, HexPos(x, y), t)) {
        FinishMove(path, positions, count);
        return true;
    }
    // Reached when the unit is already there or cannot move. Marking it first matters: the next
    // call scans from the start and would otherwise try the same waypoint again.
    MarkDone(x, y, positions, count);
    if (!GoToGroundIfSeen(x, y, positions, count) && !FaceEnemy(x, y, positions, count))
        return false;
    SetPath(path, {HexPos(x, y)});
    CheckAfterMove(x, y);
    return true;
}

// ---- Pinned, demoralized and berserk units ----------------------------------------------

bool AiMovement::InOwnCave(std::int32_t x, std::int32_t y) const {
    return HexHasFeature(x, y, HexFeature::kCave) && fortificationOwner.At(x, y) == SideToMove();
}

bool AiMovement::StepToNeighbour(HexList& path, std::int32_t x, std::int32_t y, const HexPos& n,
                                 int* positions, int& count) {
    if (!TryMoveUnits(x, y, n.x, n.y, positions, count))
        return false;
    SetPath(path, {HexPos(x, y), n});
    UpdateSpotted(n.x, n.y, -1);
    CheckAfterMove(n.x, n.y);
    return true;
}

// A pinned unit moves only from an unprotected hex right next to the enemy, and only into a
// neighbour that has protection and is not adjacent to the enemy. Candidates are tested for a
// legal move before the random choice, so none is picked in vain.
bool AiMovement::MovePinned(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                            int& count) {
    if (InOwnCave(x, y) || TerrainProtection(x, y) != 0 || EnemyDistance(x, y) != 1)
        return false;
    RandomHolder& choice = TieBreak();
    HexPos chosen;
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        std::int32_t nx = 0, ny = 0;
        if (!map.Neighbour(d, x, y, nx, ny))
            continue;
        if (TerrainProtection(nx, ny) == 0 || EnemyDistance(nx, ny) <= 1)
            continue;
        if (CanMoveUnits(x, y, nx, ny, positions, count) && choice.Choose())
            chosen = HexPos(nx, ny);
    }
    return !chosen.IsNone() && StepToNeighbour(path, x, y, chosen, positions, count);
}

bool AiMovement::MoveDemoralized(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                                 int& count) {
    if (InOwnCave(x, y) || EnemyViewOfHex(x, y) == 0)
        return false;
    std::vector<HexPos> allowed;
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        std::int32_t nx = 0, ny = 0;
        if (map.Neighbour(d, x, y, nx, ny) && CanMoveUnits(x, y, nx, ny, positions, count))
            allowed.emplace_back(nx, ny);
    }
    RandomHolder& choice = TieBreak();
    HexPos chosen;
    // Neighbours out of the enemy's sight come first; only if there are none does a hex further
    // from the enemy do. With neither, the unit stays.
    for (const HexPos& h : allowed)
        if (SpotLevel(h.x, h.y, EnemySide()) == 0 && choice.Choose())
            chosen = h;
    if (chosen.IsNone()) {
        const std::int32_t here = EnemyDistance(x, y);
        for (const HexPos& h : allowed)
            if (EnemyDistance(h.x, h.y) > here && choice.Choose())
                chosen = h;
    }
    return !chosen.IsNone() && StepToNeighbour(path, x, y, chosen, positions, count);
}

bool AiMovement::BerserkAdvance(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                                int& count) {
    if (EnemyDistance(x, y) <= 1)
        return false;
    // The target is found by stepping downhill in enemy distance, as from 4 over 3 and 2 to 1,
    // with chance deciding between equal steps. Only its end is used: WalkPath searches its own
    // way there.
    HexPos target(x, y);
    // Distances fall by one at every step, so the walk ends.
    while (EnemyDistance(target.x, target.y) >= 2) {
        const std::int32_t here = EnemyDistance(target.x, target.y);
        RandomHolder& choice = TieBreak();
        HexPos next;
        for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
            std::int32_t nx = 0, ny = 0;
            if (map.Neighbour(d, target.x, target.y, nx, ny) && EnemyDistance(nx, ny) < here &&
                choice.Choose())
                next = HexPos(nx, ny);
        }
        if (next.IsNone())
            break;
        target = next;
    }
    if (target == HexPos(x, y))
        return false;
    const Node* n = NodeAt(StackAt(x, y), positions[0]);
    const OobNode* formation = n ? n->value.type->Parent() : nullptr;
    if (formation)
        AddToSelection(x, y, positions, count, [&](const Node* m) {
            return m->value.type && m->value.type->IsWithin(formation) &&
                   !m->value.HasStatus(kAiDone);
        });
    return WalkPath(path, positions, count, HexPos(x, y), target);
}

// ---- Facing and going to ground ---------------------------------------------------------

bool AiMovement::GoToGroundIfSeen(std::int32_t x, std::int32_t y, const int* positions, int count) {
    if (EnemyViewOfHex(x, y) == 0)
        return false;
    std::vector<const UnitNode*> types;
    for (int i = 0; i < count; ++i) {
        const Node* n = NodeAt(StackAt(x, y), positions[i]);
        // Units already on the ground must be left out, since the toggle would make them stand up.
        // Vehicles and riders are left out too.
        if (n && !IsVehicle(n->value) && !IsRider(n) &&
            !n->value.HasStatus(UnitStatus::kOnGround) && n->value.IsMenOrAircraft())
            types.push_back(n->value.type);
    }
    return ToggleGroundOfTypes(x, y, positions, count, types, false);
}

// Turns the first selected vehicle that gains from it, and one per call. Only vehicles with at
// least the hard armor value qualify, and not while on the ground.
bool AiMovement::FaceEnemy(std::int32_t x, std::int32_t y, const int* positions, int count) {
    const std::int32_t hard = params[Param::kHardVehicleArmor];
    for (int i = 0; i < count; ++i) {
        const Node* n = NodeAt(StackAt(x, y), positions[i]);
        if (!n)
            continue;
        const VehicleRecord* v = VehicleRecordOf(n->value);
        if (!v || v->armor < hard || n->value.HasStatus(UnitStatus::kOnGround))
            continue;
        std::int32_t fx = x, fy = y;
        // At the map edge there is no hex ahead, so the vehicle's own hex serves for comparison.
        if (!map.Neighbour(n->value.facing, x, y, fx, fy)) {
            fx = x;
            fy = y;
        }
        const std::int32_t ahead = EnemyDistance(fx, fy);
        RandomHolder& choice = TieBreak();
        HexsideSet chosen = HexsideSet::NoDirection;
        for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
            std::int32_t nx = 0, ny = 0;
            // Any side whose hex is nearer to the enemy than the hex ahead can be chosen: with 5
            // ahead, sides at 4 qualify and those at 5 do not. A vehicle already facing a nearest
            // side therefore stays as it is.
            if (map.Neighbour(d, x, y, nx, ny) && EnemyDistance(nx, ny) < ahead && choice.Choose())
                chosen = d;
        }
        if (chosen.IsValid() && RotateToward(x, y, PositionOf(StackAt(x, y), n), chosen))
            return true;
    }
    return false;
}

bool AiMovement::RotateToward(std::int32_t x, std::int32_t y, int position, HexsideSet direction) {
    const Node* n = NodeAt(StackAt(x, y), position);
    if (!n || !direction.IsSingleDirection())
        return false;
    const HexsideSet f = n->value.facing;
    if (f == direction)
        return false;
    const int one[1] = {position};
    // Takes the shorter way round: one or two sides clockwise, or one or two counterclockwise. For
    // the opposite side both ways are equally long, and a draw decides.
    if (f.Rotated(1) == direction || f.Rotated(2) == direction)
        return RotateClockwise(x, y, one, 1);
    if (f.Rotated(-1) == direction || f.Rotated(-2) == direction)
        return RotateCounterclockwise(x, y, one, 1);
    if (RandomUniform() >= 0.5)
        return RotateCounterclockwise(x, y, one, 1);
    return RotateClockwise(x, y, one, 1);
}

// ---- Objectives and leaders ---------------------------------------------------------------

bool AiMovement::WorthTaking(std::int32_t x, std::int32_t y, std::int32_t nx,
                             std::int32_t ny) const {
    const ObjectiveCell& o = objectives.At(nx, ny);
    if (o.kind == ObjectiveKind::kNone || o.kind == ObjectiveKind::kExit || HexHasUnits(nx, ny))
        return false;
    // A neutral or enemy objective is worth the step whatever its terrain. One already owned must
    // protect at least as well as the present hex, and a unit in a fortification needs another one
    // there.
    if (o.owner == kNoNation || NationSide(o.owner) != SideToMove())
        return true;
    return TerrainProtection(nx, ny) >= TerrainProtection(x, y) &&
           (!HexHasFeature(x, y, kFortifications) || HexHasFeature(nx, ny, kFortifications));
}

bool AiMovement::ObjectiveGrab(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                               int& count) {
    // Neighbours are tried in fixed order from north, and the first worthwhile one that can be
    // entered is taken, without weighing them against each other.
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        std::int32_t nx = 0, ny = 0;
        if (!map.Neighbour(d, x, y, nx, ny) || !WorthTaking(x, y, nx, ny))
            continue;
        if (StepToNeighbour(path, x, y, HexPos(nx, ny), positions, count))
            return true;
    }
    return false;
}

bool AiMovement::MoveLeader(HexList& path, std::int32_t x, std::int32_t y, int* positions,
                            int& count) {
    const Node* n = NodeAt(StackAt(x, y), positions[0]);
    if (!n)
        return false;
    const OobNode* formation = n->value.type->Parent();
    // A leader with none of its formation's squads in the hex and an enemy within 5 hexes seeks
    // the nearest hex holding one, inside a box of 10 around it; equal distances are settled by
    // chance. If that is not needed or fails, it tries to rally where it stands.
    if (SquadCount(x, y, formation) == 0 && EnemyDistance(x, y) <= 5) {
        std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        map.ClampedBox(x, y, 10, xMin, xMax, yMin, yMax);
        RandomHolder& choice = TieBreak();
        std::int32_t best = DistanceGrid::kUnreached;
        HexPos target;
        for (std::int32_t hx = xMin; hx <= xMax; ++hx) {
            for (std::int32_t hy = yMin; hy <= yMax; ++hy) {
                const std::int32_t d = HexDistance(x, y, hx, hy);
                if (d > best || SquadCount(hx, hy, formation) == 0)
                    continue;
                if (d < best) {
                    best = d;
                    choice.Restart();
                }
                if (choice.Choose())
                    target = HexPos(hx, hy);
            }
        }
        if (!target.IsNone() && WalkPath(path, positions, count, HexPos(x, y), target)) {
            FinishMove(path, positions, count);
            return true;
        }
    }
    const std::int32_t nation = NationOf(n->value);
    int rallied = 0;
    path.Clear();
    if (!TryRally(x, y, positions, count, rallied))
        return false;
    // NextMove passes this to its caller as the rally result, where -1 means that no rally took
    // place.
    rallyNation = nation;
    SetPath(path, {HexPos(x, y)});
    CheckAfterMove(x, y);
    return true;
}
