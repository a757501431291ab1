/*
 * Picks the computer's shots and its off-board support targets. NextFire walks the scan cursor to
 * a unit that may fire in the current pass, chooses a load and a target for it, and leaves the
 * choice in firingHex, targetHex and firerPosition, from which ResolveFire carries out the shot.
 * The target search tries the hexes in range against a list of reasons to fire, from smoke to a
 * seen enemy. Smoke and illumination draw on budgets that are set anew for the side to move in
 * each phase and shared by direct choices and support calls.
 */
#include "ai/AiFire.h"

#include "ai/DrawBag.h"
#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/ObjectiveCell.h"
#include "common/Random.h"
#include "common/UnitNode.h"
#include "common/WeaponRecord.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {
// A load flag without a letter of its own: detection by sight into concealing terrain.
constexpr std::uint32_t kLoadSighting = 0x200;
constexpr std::uint32_t kMinesAndTraps = HexFeature::kBoobyTrap | HexFeature::kApMine |
                                         HexFeature::kTankMine | HexFeature::kTellerMine |
                                         HexFeature::kFlameMine;
constexpr std::uint32_t kDemolitionTargets =
    HexFeature::kTellerMine | HexFeature::kBarriers | HexFeature::kObstacles;
// Clearing loads aim at the same features as demolition loads, except barriers.
constexpr std::uint32_t kClearingTargets = HexFeature::kTellerMine | HexFeature::kObstacles;

// A unit without a current load simply has none of the flags.
bool Has(const LoadRecord* load, std::uint32_t bits) {
    return load && load->HasFlag(bits);
}
} // namespace

// ---- Chains -------------------------------------------------------------------------------

void AiFire::SetBudgets() {
    const std::int32_t side = SideToMove();
    // Half of what is left, rounded up; in 64 bits so that no allowance can overflow.
    const auto half = [](std::int32_t allowance) {
        // An allowance of 5 gives 3, 4 gives 2, and a last one still gives 1; 0 stays 0.
        return static_cast<std::int32_t>((std::int64_t{allowance} + 1) / 2);
    };
    smokeBudget = half(smokeAllowance[side]);
    illuminationBudget = half(illuminationAllowance[side]);
}

void AiFire::Reset() {
    AiAssault::Reset();
    smokeBudget = 0;
    illuminationBudget = 0;
}

// After a failed read the allowances are whatever the reader got to: no budget is taken
// from them.
bool AiFire::StartScenario(std::istream& in, std::uint32_t options) {
    const bool ok = AiAssault::StartScenario(in, options);
    if (ok)
        SetBudgets();
    else
        smokeBudget = illuminationBudget = 0;
    return ok;
}

bool AiFire::ReadBattle(std::istream& in, bool raiseVersion) {
    const bool ok = AiAssault::ReadBattle(in, raiseVersion);
    if (ok)
        SetBudgets();
    else
        smokeBudget = illuminationBudget = 0;
    return ok;
}

void AiFire::BeginPhase(String& out, std::vector<std::int32_t>& arrived,
                        std::vector<std::int32_t>& released, HexList& redraw) {
    AiAssault::BeginPhase(out, arrived, released, redraw);
    // Comes after the base call, so that the halves are taken for the side whose phase begins.
    SetBudgets();
}

// ---- Fire ---------------------------------------------------------------------------------

bool AiFire::NextFire(HexPos& firing, HexPos& target, int& position, std::int32_t pass) {
    const std::int32_t side = SideToMove();
    while (!scanCursor.Done()) {
        // A hex without units holds no firer.
        SkipEmptyHexes();
        if (scanCursor.Done())
            break;
        const std::int32_t x = scanCursor.x, y = scanCursor.y;
        if (HeldBy(x, y, side)) {
            int k = 1;
            // k runs along with the node as its position in the stack, counted from 1, which is
            // how the rules layer's selections name units.
            for (Node* n = StackAt(x, y).Head(); n; n = n->next, ++k) {
                HexPos chosen;
                if (!EligibleForPass(n, x, y, pass) || !ChooseTarget(n, x, y, chosen))
                    continue;
                firerPosition = k;
                int selection[1] = {k};
                ScatterIndirectFire(chosen, x, y, selection, 1);
                // These members hand the shot to ResolveFire. targetHex is filled after
                // ScatterIndirectFire has been given the choice.
                firingHex = HexPos(x, y);
                targetHex = chosen;
                TurnTowardTarget(selection, 1, x, y, chosen.x, chosen.y);
                firing = firingHex;
                target = targetHex;
                position = firerPosition;
                // The cursor is not advanced, so the next call looks at this stack again from its
                // head and its other units get their turn. A new scan order is drawn only when the
                // walk ends.
                return true;
            }
        }
        AdvanceScanCursor();
    }
    NewRandomScanOrder();
    return false;
}

bool AiFire::EligibleForPass(const Node* unit, std::int32_t x, std::int32_t y, std::int32_t pass) {
    const PlacedUnit& u = unit->value;
    if (!IsWeapon(u) || !CanFire(unit, x, y, false))
        return false;
    const std::int32_t side = NationSide(NationOf(u));
    // A concealed unit of a hidden side, in a hex for which EnemyViewOfHex is not 0, fires only on
    // a draw of 0.95 or more, about one time in twenty, and otherwise holds its fire.
    if (IsOwnerConcealed(unit) && IsHiddenByFog(side) && EnemyViewOfHex(x, y) != 0 &&
        !(RandomUniform() >= 0.95))
        return false;
    // The chance grows with strength: 3 gives 0.3, and from 10 on a draw below 1 always passes.
    // Weapons on vehicles and clearing loads skip this test, and no random number is drawn for
    // them.
    if (HasWeaponFlag(u, WeaponFlags::kSuicide | WeaponFlags::kSingleUse) &&
        !HasWeaponFlag(u, WeaponFlags::kOnVehicle) &&
        !Has(CurrentLoad(unit), LoadFlags::kClearing) && !(RandomUniform() < 0.1 * u.strength))
        return false;
    // Berserk owners wait for pass 2.
    if (pass != 2 && IsOwnerBerserk(unit))
        return false;
    // The passes widen step by step. Pass 0 takes indirect fire that has not moved, pass 1
    // indirect fire or anything that has not moved, and pass 2 whatever got this far.
    if (pass == 0)
        return IsIndirectFire(unit) && u.movementUsed == 0;
    if (pass == 1)
        return IsIndirectFire(unit) || u.movementUsed == 0;
    return true;
}

bool AiFire::ChooseTarget(Node* unit, std::int32_t x, std::int32_t y, HexPos& target) {
    PlacedUnit& u = unit->value;
    // Drawn once per unit, so all its loads are searched in the same way: three times in four for
    // the nearest target, otherwise for any in range.
    const bool nearest = RandomUniform() < 0.75;
    // For a side played by a person the selected load is used as it stands, and the budgets are
    // not touched.
    if (!ComputerControls(NationSide(NationOf(u))))
        return SearchTarget(unit, x, y, nearest, target);
    const WeaponRecord* weapon = WeaponRecordOf(u);
    if (!weapon)
        return false;
    const bool singleUse = weapon->HasFlag(WeaponFlags::kSingleUse);
    // The loop really switches the unit's load, since the tests below read the current one. A
    // successful load stays selected for the shot; if none succeeds, this one is put back.
    const std::int32_t before = u.SelectedLoad();
    DrawBag loads(static_cast<std::int32_t>(weapon->loads.Count()));
    for (std::int32_t slot = loads.Draw(); slot >= 0; slot = loads.Draw()) {
        u.SelectLoad(slot);
        const LoadRecord* load = CurrentLoad(unit);
        if (!load)
            continue;
        const bool smoke = load->HasFlag(LoadFlags::kSmoke);
        const bool illumination = load->HasFlag(LoadFlags::kIllumination);
        // Single-use weapons neither need a budget nor are charged to one.
        if (!singleUse &&
            ((smoke && smokeBudget <= 0) || (illumination && illuminationBudget <= 0)))
            continue;
        if (!SearchTarget(unit, x, y, nearest, target))
            continue;
        // Charged only after a target is found, so a load tried in vain costs nothing. A load with
        // both flags is charged as smoke alone.
        if (!singleUse) {
            if (smoke)
                --smokeBudget;
            else if (illumination)
                --illuminationBudget;
        }
        return true;
    }
    u.SelectLoad(before);
    return false;
}

bool AiFire::SearchTarget(const Node* unit, std::int32_t x, std::int32_t y, bool nearest,
                          HexPos& target) {
    const LoadRecord* load = CurrentLoad(unit);
    if (!load)
        return false;
    const std::int32_t minRange = load->minimumRange;
    const std::int32_t range = load->effectiveRange;
    // A range of 0 is allowed and leaves just the unit's own hex; a negative range, or one below
    // the minimum, leaves no hex at all.
    if (range < 0 || range < minRange)
        return false;
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    map.ClampedBox(x, y, range, xMin, xMax, yMin, yMax);
    // The holder is the shared one from TieBreak, so nothing called inside the loops may ask for
    // it again.
    RandomHolder& choice = TieBreak();
    // One more than any distance in range, so the first valid hex always counts as nearer. With
    // range 6 it starts at 7: a hex at 4 restarts the choice, a second at 4 competes with it
    // evenly, and one at 3 restarts it once more.
    std::int32_t best = range + 1;
    bool found = false;
    for (std::int32_t hx = xMin; hx <= xMax; ++hx) {
        for (std::int32_t hy = yMin; hy <= yMax; ++hy) {
            const std::int32_t d = HexDistance(x, y, hx, hy);
            if (d < minRange || d > range)
                continue;
            // A hex farther than the nearest candidate cannot be chosen: spare its tests.
            if (nearest && d > best)
                continue;
            if (!IsValidTarget(unit, x, y, hx, hy))
                continue;
            if (nearest && d < best) {
                best = d;
                choice.Restart();
            }
            // When the nearest is not asked for, the choice is never restarted, so all valid hexes
            // in range compete equally.
            if (choice.Choose()) {
                target = HexPos(hx, hy);
                found = true;
            }
        }
    }
    return found;
}

// The tests of a target, the cheap conditions of each first and line of sight last: the
// order within a test cannot change its answer.
bool AiFire::IsValidTarget(const Node* unit, std::int32_t x, std::int32_t y, std::int32_t hx,
                           std::int32_t hy) {
    // The first reason that holds accepts the hex; failing one only moves on to the next. The
    // reasons depend on the unit's current load, so the load must be selected before the call.
    const PlacedUnit& u = unit->value;
    const LoadRecord* load = CurrentLoad(unit);
    const WeaponRecord* weapon = WeaponRecordOf(u);
    if (!load || !weapon)
        return false;
    const std::int32_t side = SideToMove();
    const std::int32_t d = HexDistance(x, y, hx, hy);
    const bool inRange = load->minimumRange <= d && d <= load->effectiveRange;
    const bool heldByOwnSide = HeldBy(hx, hy, side);

    // Smoke on a suspected position or an enemy.
    if (load->HasFlag(LoadFlags::kSmoke) && smoke.At(hx, hy) == -1 &&
        (EnemyTargetSeen(hx, hy) || SuspectedPosition(unit, x, y, hx, hy)))
        return true;
    // Illumination likewise.
    if (load->HasFlag(LoadFlags::kIllumination) && !IsHexLit(hx, hy) &&
        (EnemyTargetSeen(hx, hy) || SuspectedPosition(unit, x, y, hx, hy)))
        return true;
    // Detection.
    if (weapon->HasFlag(WeaponFlags::kDetection) &&
        load->HasFlag(LoadFlags::kLight | kLoadSighting | LoadFlags::kInfrared) && inRange &&
        !heldByOwnSide) {
        const int mode = AirStatusBetween(x, y, hx, hy);
        // The two kinds want opposite things. A sighting load needs a clear view into concealing
        // terrain, while light and infrared want a hex that cannot be seen yet although the path
        // to it is clear.
        if (load->HasFlag(kLoadSighting)) {
            if (IsConcealingTerrain(hx, hy) && AiCanSee(x, y, hx, hy, mode))
                return true;
        } else if (!AiCanSee(x, y, hx, hy, mode) && AiPathClear(x, y, hx, hy, mode)) {
            return true;
        }
    }
    // Suspected enemy position.
    if (SuspectedPosition(unit, x, y, hx, hy))
        return true;
    // Demolition and clearing.
    if (!heldByOwnSide && fortificationOwner.At(hx, hy) != side && inRange &&
        ((load->HasFlag(LoadFlags::kDemolition) && HexHasFeature(hx, hy, kDemolitionTargets)) ||
         (load->HasFlag(LoadFlags::kClearing) && HexHasFeature(hx, hy, kClearingTargets))) &&
        AiCanSee(x, y, hx, hy, AirStatusBetween(x, y, hx, hy)))
        return true;
    // Its own hex.
    if (hx == x && hy == y && fortificationOwner.At(hx, hy) != side &&
        ((load->ClearsMines() && HexHasFeature(hx, hy, kMinesAndTraps)) ||
         (load->ClearsObstacles() && HexHasFeature(hx, hy, HexFeature::kObstacles))))
        return true;
    // A smoke screen in front of the enemy.
    if (load->HasFlag(LoadFlags::kSmoke) && load->effectiveRange <= 1 && d == 1 && !heldByOwnSide &&
        smoke.At(hx, hy) == -1) {
        // The screen goes on an adjacent hex not held by the own side, and only if the next hex in
        // the same direction is held by the enemy, so the smoke lies between the two.
        const HexsideSet dir = HexsideSet::FromAdjacent(x, y, hx, hy);
        std::int32_t bx = 0, by = 0;
        if (dir.IsSingleDirection() && map.Neighbour(dir, hx, hy, bx, by) &&
            HeldBy(bx, by, EnemySide()))
            return true;
    }
    // An enemy target.
    return EnemyTarget(unit, x, y, hx, hy);
}

bool AiFire::SuspectedPosition(const Node* unit, std::int32_t x, std::int32_t y, std::int32_t hx,
                               std::int32_t hy) {
    const PlacedUnit& u = unit->value;
    // Only a unit that has not moved shoots on suspicion, and never with a weapon that is spent by
    // the shot or made for air targets.
    if (u.movementUsed != 0 ||
        HasWeaponFlag(u, WeaponFlags::kSuicide | WeaponFlags::kAirTargetsOnly |
                             WeaponFlags::kSingleUse))
        return false;
    // No enemy unit has to be there: an enemy-owned normal objective in concealing terrain is
    // reason enough, provided the side sees the hex and the weapon can fire at it.
    const ObjectiveCell& o = objectives.At(hx, hy);
    if (o.kind != ObjectiveKind::kNormal || NationSide(o.owner) != EnemySide() ||
        o.owner == kNoNation || !IsConcealingTerrain(hx, hy))
        return false;
    return AiSideSees(x, y, hx, hy, AirStatusBetween(x, y, hx, hy), RiderMayFire(unit)) &&
           WeaponCanFireAt(unit, x, y, hx, hy);
}

// Held by the enemy, its units shown and seen by the side to move, with something there
// that is worth a shot.
bool AiFire::EnemyTargetSeen(std::int32_t hx, std::int32_t hy) const {
    if (!HeldBy(hx, hy, EnemySide()) || EnemyViewOfHex(hx, hy) == 0 || !HexShowsUnits(hx, hy))
        return false;
    // One worthwhile unit suffices. Weapons, destroyed units and vehicles whose record gives a
    // crew of 0 do not count, so a hex holding nothing else draws no fire.
    for (const PlacedUnit& t : StackAt(hx, hy)) {
        if (IsWeapon(t) || t.HasStatus(UnitStatus::kDestroyed))
            continue;
        const VehicleRecord* v = VehicleRecordOf(t);
        if (IsVehicle(t) && v && v->crew == 0)
            continue;
        return true;
    }
    return false;
}

bool AiFire::EnemyTarget(const Node* unit, std::int32_t x, std::int32_t y, std::int32_t hx,
                         std::int32_t hy) {
    if (!EnemyTargetSeen(hx, hy))
        return false;
    // CanHitHex is called directly and not through a counting wrapper, so its trace is booked by
    // hand.
    CountLosTrace();
    if (!CanHitHex(unit, x, y, hx, hy))
        return false;
    // The danger area is the effect radius, widened by the scatter when the side cannot see the
    // hex. With radius 1 and scatter 2, own units within 3 hexes forbid the shot.
    std::int32_t radius = UnitEffectRadius(unit, hx, hy);
    if (!AiSideSees(x, y, hx, hy, AirStatusBetween(x, y, hx, hy), RiderMayFire(unit)))
        radius += IndirectScatterSteps(x, y, hx, hy);
    return !SideHasUnitsNear(SideToMove(), hx, hy, radius);
}

// ---- Firing -------------------------------------------------------------------------------

int AiFire::FiringUnits(std::int32_t x, std::int32_t y, int* list, int first,
                        const HexPos& target) {
    // The list needs room for kMaxFiringUnits positions. It receives the chosen unit first,
    // unchecked, and then the weapons that follow it directly in the stack and can hit the same
    // hex.
    if (!OnMap(x, y))
        return 0;
    UnitStack& stack = StackAt(x, y);
    Node* n = NodeAt(stack, first);
    if (!n)
        return 0;
    int position = PositionOf(stack, n);
    int count = 0;
    list[count++] = position;
    for (n = n->next, ++position; n && count < kMaxFiringUnits; n = n->next, ++position) {
        // The first unit that is not a weapon ends the group, whereas a weapon with a special load
        // is merely left out. From position 2, with smoke at 3, a fitting weapon at 4 and a man at
        // 5, the list is 2 and 4.
        if (!IsWeapon(n->value))
            break;
        const LoadRecord* load = CurrentLoad(n);
        if (Has(load, LoadFlags::kIllumination | LoadFlags::kSmoke | LoadFlags::kClearing))
            continue;
        if (CanHitHex(n, x, y, target.x, target.y))
            list[count++] = position;
    }
    return count;
}

void AiFire::ResolveFire(String& text, HexPos& firing, HexPos& target, int& radius) {
    firing = firingHex;
    target = targetHex;
    int list[kMaxFiringUnits];
    const int count = FiringUnits(firingHex.x, firingHex.y, list, firerPosition, targetHex);
    // Nothing is fired when the stored hex is off the map or no longer has a unit at the stored
    // position; the caller then gets an empty text and radius 0.
    if (count == 0) {
        text = "";
        radius = 0;
        return;
    }
    // Worked out before Fire, while the firing units are still as they were chosen.
    radius = EffectRadius(firingHex.x, firingHex.y, list, count, targetHex.x, targetHex.y);
    Fire(text, firingHex.x, firingHex.y, targetHex.x, targetHex.y, list, count);
}

// ---- Support ------------------------------------------------------------------------------

bool AiFire::NextSupportCall(const UnitNode*& unit, int& impacts, int& weapon, int& load,
                             HexPos& target, HexPos& caller) {
    HexPos cursor(0, 0);
    int position = 0;
    int found = 0;
    // Without a caller there is no support call, and the outputs are left untouched.
    if (!FindSupportCaller(cursor, position, found))
        return false;
    caller = cursor;
    const std::int32_t side = SideToMove();
    for (SupportEntry& e : support) {
        if (!e.type)
            continue;
        // The outputs are overwritten for each entry looked at, so they mean something only when
        // the call returns true.
        unit = e.type;
        weapon = 0;
        load = 0;
        bool smokeLoad = false, illuminationLoad = false;
        const WeaponRecord* record = WeaponOfType(e.type, 0);
        // Gives the index of the first load with the flag, or -1 when there is none or the type
        // has no weapon record.
        auto firstLoadWith = [&](std::uint32_t flag) {
            if (!record)
                return -1;
            int i = 0;
            for (const LoadRecord& l : record->loads) {
                if (l.HasFlag(flag))
                    return i;
                ++i;
            }
            return -1;
        };
        if (const int s = firstLoadWith(LoadFlags::kSmoke); smokeBudget > 0 && s >= 0) {
            load = s;
            smokeLoad = true;
            smokeBudget -= e.number;
        } else if (const int l = firstLoadWith(LoadFlags::kIllumination);
                   illuminationBudget > 0 && l >= 0) {
            load = l;
            illuminationLoad = true;
            illuminationBudget -= e.number;
        }
        impacts = e.number;
        // An entry can be used from its turn on: in turn 5 a value of 3 or 5 passes and 6 does
        // not. -1 is refused in any turn.
        if (NationSide(e.type->Nation()) != side || e.availableTurn == -1 ||
            e.availableTurn > turn.turn || e.missions == 0)
            continue;
        // The margin kept from own units: the scatter, and the blast at the target hex.
        const std::int32_t scatter =
            (CallerScatterSteps(caller.x, caller.y, position) + OffboardScatterSteps(e.type)) / 2;
        // The scatter is the halved sum of both scatters, rounded down, and the blast is asked for
        // each hex anew. Scatters of 3 and 2 with a blast of 1 give 5 / 2 + 1 = 3 hexes.
        auto blastMargin = [&](std::int32_t x, std::int32_t y) {
            return scatter + SupportEffectRadius(e.type, weapon, load, x, y);
        };
        if (!FindSupportTarget(caller, smokeLoad, illuminationLoad, blastMargin, target))
            continue;
        // The mission is spent only now that a target exists; an entry without one keeps it, and
        // the next entry is tried.
        e.UseMission();
        return true;
    }
    return false;
}

// Makes three equal-chance choices in one pass over the map: among the hexes the caller sees,
// those the side sees, and all that qualify. A hex can take part in all three.
bool AiFire::FindSupportTarget(
    const HexPos& caller, bool smokeLoad, bool illuminationLoad,
    const std::function<std::int32_t(std::int32_t, std::int32_t)>& margin, HexPos& target) {
    const std::int32_t side = SideToMove();
    const std::int32_t enemy = EnemySide();
    RandomHolder callerSees, sideSees, any;
    HexPos byCaller, bySide, byAny;
    for (std::int32_t x = 0; x < Width(); ++x) {
        for (std::int32_t y = 0; y < Height(); ++y) {
            if (!HeldBy(x, y, enemy) || !HexHasCombatUnits(x, y))
                continue;
            if (smokeLoad) {
                if (smoke.At(x, y) != -1)
                    continue;
            } else if (illuminationLoad) {
                if (IsHexLit(x, y))
                    continue;
            } else if (SideHasUnitsNear(side, x, y, margin(x, y))) {
                continue;
            }
            if (AiCanSee(caller.x, caller.y, x, y, AirStatusBetween(caller.x, caller.y, x, y)) &&
                callerSees.Choose())
                byCaller = HexPos(x, y);
            if (EnemyViewOfHex(x, y) != 0 && sideSees.Choose())
                bySide = HexPos(x, y);
            if (any.Choose())
                byAny = HexPos(x, y);
        }
    }
    // The order is the preference: one hex seen by the caller beats ten seen only by others, and
    // the unseen choice is used last. It fails only if no enemy hex qualified.
    for (const HexPos& h : {byCaller, bySide, byAny}) {
        if (!h.IsNone()) {
            target = h;
            return true;
        }
    }
    return false;
}
