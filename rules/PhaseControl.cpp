// The turn and phase sequence and the searches and sums the turn box, the frame and the
// computer opponent ask of it.

#include "rules/PhaseControl.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "common/GameTables.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/ObjectiveCell.h"
#include "common/ParameterData.h"
#include "common/ProgramSettings.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

// Wraps the base class's scenario and phase steps with this layer's own in a fixed order: clear
// marks and light, work out the sighting anew, run recovery, then fire the releases that depend on
// that sighting. Starting, advancing, reading and resetting also drop the search state that
// NextStack carries from call to call in cursor_ and visited_, whereas BeginPhase leaves it alone.
// The remaining methods walk the map, the arrived groups or the objectives afresh on each call and
// keep no result.
PhaseControl::PhaseControl() = default;

void PhaseControl::Describe(String& out) const {
    std::ostringstream text;
    String base;
    ScenarioState::Describe(base);
    text << base;
    out = String::StringFromStream(text);
}

// A default HexPos is the "none" cursor, which NextStack takes as the sign to start again at (0,
// 0).
void PhaseControl::ResetSearch() {
    cursor_ = HexPos();
    visited_.Clear();
}

// ---- The sequence -------------------------------------------------------------------------

bool PhaseControl::StartScenario(std::istream& in, std::uint32_t options) {
    // Both are dropped before the read, so that even when it fails no cursor or revealed hex of
    // the previous battle is left.
    ResetSearch();
    ForgetRevealedHexes();
    if (!ScenarioState::StartScenario(in, options))
        return false;
    String text;
    std::vector<std::int32_t> arrivedEntries, releasedEntries;
    HexList hexes;
    // The text and the two entry lists are dropped on return, so the start of a scenario reports
    // neither arrivals nor releases to its caller.
    ArriveReinforcements(text, arrivedEntries);
    ApplyReleases(text, releasedEntries, hexes);
    PhaseMarks(hexes);
    RemoveOwnIllumination();
    // ConcealAll hides whatever its place can hide, seen or not. RecomputeSpotting then fills the
    // sighting grids but leaves concealment alone, unlike the RedrawDiff used at the start of a
    // phase.
    ConcealAll();
    RecomputeSpotting();
    PhaseRecovery(hexes, false);
    // Reads the sighting, so it has to come after RecomputeSpotting.
    ApplyTriggeredReleases(text, releasedEntries, hexes);
    return true;
}

void PhaseControl::BeginPhase(String& result, std::vector<std::int32_t>& arrived,
                              std::vector<std::int32_t>& released, HexList& redraw) {
    ScenarioState::BeginPhase(result, arrived, released, redraw);
    PhaseMarks(redraw);
    RemoveOwnIllumination();
    // Compares the old sighting with one worked out now, so it has to follow the steps that change
    // units and light.
    RedrawDiff(redraw);
    PhaseRecovery(redraw, true);
    // The releases set off by the enemy's sight follow the dated ones in the list the other
    // machines are sent: both kinds left the release list.
    String triggered;
    std::vector<std::int32_t> triggeredReleases;
    ApplyTriggeredReleases(triggered, triggeredReleases, redraw);
    released.insert(released.end(), triggeredReleases.begin(), triggeredReleases.end());
    result.AppendString(triggered);
}

bool PhaseControl::AdvancePhase() {
    ResetSearch();
    // The side that opens each turn is the scenario's first side, which is also the side
    // the victory points are counted for.
    return NextPhase(victorySide, params[Param::kTurnDelta]);
}

bool PhaseControl::ReadBattle(std::istream& in, bool raiseVersion) {
    ResetSearch();
    ForgetRevealedHexes();
    // The phase steps of StartScenario are not run here: the battle continues from the state that
    // was read.
    return Read(in, raiseVersion);
}

void PhaseControl::Reset() {
    ResetSearch();
    ForgetRevealedHexes();
    ScenarioState::Reset();
}

// The illumination mark goes from every hex, whichever side set it, but smoke only where the cell
// holds the side now to move; -1 means no smoke. With side 0 to move, a cell holding 1 keeps its
// smoke until side 1's own phase start.
void PhaseControl::PhaseMarks(HexList& redraw) {
    for (std::int32_t x = 0; x < map.Width(); ++x) {
        for (std::int32_t y = 0; y < map.Height(); ++y) {
            bool changed = false;
            if (HexHasFeature(x, y, HexFeature::kIlluminated)) {
                ClearHexFeature(x, y, HexFeature::kIlluminated);
                changed = true;
            }
            if (smoke.At(x, y) == turn.side) {
                smoke.At(x, y) = -1;
                changed = true;
            }
            if (changed)
                redraw.Append(HexPos(x, y));
        }
    }
}

void PhaseControl::RemoveOwnIllumination() {
    for (ZoneList::Node* n = illumination.Head(); n;) {
        // The successor is taken before Remove, after which n can no longer be followed.
        ZoneList::Node* next = n->next;
        if (n->value.side == turn.side)
            illumination.Remove(n);
        n = next;
    }
}

// ---- Notes --------------------------------------------------------------------------------

bool PhaseControl::SupportAvailableNow() const {
    // The turn must match exactly, so the answer is true only in the turn the support becomes
    // available: an entry for turn 3 with 2 missions left gives false on turn 4.
    for (const SupportEntry& e : support)
        if (e.type && NationSide(e.type->Nation()) == turn.side && e.missions > 0 &&
            e.availableTurn == turn.turn)
            return true;
    return false;
}

void PhaseControl::ScenarioNotes(String& out, bool all) {
    const std::int32_t side = turn.side;
    const bool fixed = all || turn.turn == 1;
    std::string text;
    if (SupportAvailableNow())
        text += " *** Support is available ***\n";
    else if (fixed && HasSupportForSideToMove())
        text += "Support exists in this scenario\n";
    if (HasArrivedGroups())
        text += "*** Reinforcements have arrived ***\n";
    if (fixed) {
        if (HasWithdrawalsForSideToMove())
            text += "This scenario has Withdrawals\n";
        // The allowances are indexed by side, so any other value must not reach them.
        if (side == 0 || side == 1) {
            if (smokeAllowance[side] > 0)
                text += "This scenario has a Smoke Limit of " +
                        std::to_string(smokeAllowance[side]) + "\n";
            if (illuminationAllowance[side] > 0)
                text += "This scenario has an Illumination Limit of " +
                        std::to_string(illuminationAllowance[side]) + "\n";
        }
        const ProgramSettings& settings = ProgramSettings::Current();
        // A chargeNation of -1 means there is none, and is ruled out before NationSide is asked.
        if (settings.chargeNation != -1 && NationSide(settings.chargeNation) == side &&
            berserkLeft > 0)
            text += "This scenario has a " + settings.chargeName.str() + " Limit of " +
                    std::to_string(berserkLeft) + "\n";
    }
    out = String(text);
}

// ---- Next stack ---------------------------------------------------------------------------

bool PhaseControl::Visited(const UnitNode* type) const {
    // Types are compared by address. A linear walk will do, as the list holds the types of one hex
    // only.
    for (const UnitNode* t : visited_)
        if (t == type)
            return true;
    return false;
}

void PhaseControl::AdvanceCursor() {
    // The visited types belong to the hex being left. The cursor runs down a column and then to
    // the top of the next: with a height of 10, (2, 9) is followed by (3, 0). Past the last column
    // it becomes none.
    visited_.Clear();
    if (++cursor_.y >= map.Height()) {
        cursor_.y = 0;
        if (++cursor_.x >= map.Width())
            cursor_ = HexPos();
    }
}

// Passing `position` keeps the search in the current hex, where visited_ makes it go on to the
// next type. When nothing is found `position` stays unwritten, and the cursor is none, so the next
// call starts over.
void PhaseControl::NextStack(HexPos& out, bool moveMode, int* position, int* found) {
    int localPosition = 0;
    if (found)
        *found = 0;
    if (cursor_.IsNone()) {
        cursor_ = HexPos(0, 0);
        visited_.Clear();
        // Without a hex (0, 0) the cursor stays none and the loop below is never entered.
        if (!map.Contains(0, 0))
            cursor_ = HexPos();
    } else if (!position) {
        AdvanceCursor();
    }
    bool hit = false;
    while (!cursor_.IsNone() && !hit) {
        if (SideOfHex(cursor_.x, cursor_.y) == turn.side)
            hit = moveMode ? NextMovableUnit(localPosition) : NextFiringUnit(localPosition);
        if (!hit)
            AdvanceCursor();
    }
    if (hit) {
        if (position)
            *position = localPosition;
        if (found)
            *found = 1;
    }
    out = cursor_;
}

bool PhaseControl::NextMovableUnit(int& position) {
    int p = 0;
    for (StackNode* n = StackAt(cursor_.x, cursor_.y).Head(); n; n = n->next, ++p) {
        const PlacedUnit& u = n->value;
        if (Visited(u.type))
            continue;
        // Marked before the tests, so a type is tried once per visit to the hex whether or not it
        // passes. p still counts skipped units and so remains the place in the stack.
        visited_.Append(u.type);
        if (u.movementUsed == 0 && !IsWeapon(u) && !IsRider(n) && CanUnitMove(n)) {
            position = p;
            return true;
        }
    }
    return false;
}

bool PhaseControl::NextFiringUnit(int& position) {
    const std::int32_t x = cursor_.x;
    const std::int32_t y = cursor_.y;
    const std::int32_t enemy = OtherSide(turn.side);
    int p = 0;
    for (StackNode* n = StackAt(x, y).Head(); n; n = n->next, ++p) {
        const PlacedUnit& u = n->value;
        if (Visited(u.type))
            continue;
        visited_.Append(u.type);
        const LoadRecord* load = CurrentLoad(n);
        if (!IsWeapon(u) || !load)
            continue;
        // A negative range counts as 0, which leaves only the unit's own hex. The box is cut to
        // the map: x = 2 with r = 5 starts at column 0, not -3. CanHitHex makes the real decision.
        const std::int32_t r = std::max(0, load->effectiveRange);
        const std::int32_t x0 = std::max(0, x - r);
        const std::int32_t x1 = std::min(map.Width() - 1, x + r);
        const std::int32_t y0 = std::max(0, y - r);
        const std::int32_t y1 = std::min(map.Height() - 1, y + r);
        for (std::int32_t tx = x0; tx <= x1; ++tx)
            for (std::int32_t ty = y0; ty <= y1; ++ty)
                if (SideOfHex(tx, ty) == enemy && HexHasKnownUnit(tx, ty) &&
                    CanHitHex(n, x, y, tx, ty)) {
                    position = p;
                    return true;
                }
        // Reached only when the unit found no target, since a hit returns above.
        ClearBlockedHex();
    }
    return false;
}

// ---- Centres ------------------------------------------------------------------------------

void PhaseControl::AddEntryHexes(const OobNode* formation, std::int64_t& sx, std::int64_t& sy,
                                 std::int64_t& n) {
    for (const ArrivedGroupList& groups : arrived)
        for (const UnitGroup& g : groups) {
            // Each arrived unit adds its group's entry hex once, while a hex on the map counts
            // once however many units it holds. One map hex (4, 4) and three units entering at (0,
            // 0) give sums of 4 over n = 4, hence (1, 1).
            if (!map.Contains(g.entry.x, g.entry.y))
                continue;
            for (const PlacedUnit& u : g.units)
                if (u.type && u.type->IsWithin(formation)) {
                    sx += g.entry.x;
                    sy += g.entry.y;
                    ++n;
                }
        }
}

void PhaseControl::UnitsCentre(HexPos& out, const OobNode* formation) {
    std::int64_t sx = 0, sy = 0, n = 0;
    for (std::int32_t x = 0; x < map.Width(); ++x)
        for (std::int32_t y = 0; y < map.Height(); ++y)
            if (HexShowsUnits(x, y) && HexHasUnitOf(x, y, formation)) {
                sx += x;
                sy += y;
                ++n;
            }
    if (formation)
        AddEntryHexes(formation, sx, sy, n);
    // Guards the division below. With a formation the caller gets the none hex and can tell that
    // nothing was found; without one it gets a usable (0, 0).
    if (n == 0) {
        out = formation ? HexPos() : HexPos(0, 0);
        return;
    }
    // The division drops the fraction: hexes (3, 4) and (6, 5) give 9 / 2 for both sums, hence (4,
    // 4).
    out = HexPos(static_cast<std::int32_t>(sx / n), static_cast<std::int32_t>(sy / n));
    // The general centre prefers a hex that shows no units: the first such neighbour, going round
    // from N, replaces it. If there is none, the centre stands.
    if (!formation && HexShowsUnits(out.x, out.y)) {
        for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
            HexPos h;
            if (HexNeighbour(d, out.x, out.y, h, map.Width(), map.Height()) &&
                !HexShowsUnits(h.x, h.y)) {
                out = h;
                return;
            }
        }
    }
}

void PhaseControl::FindUnitHex(HexPos& out, std::int32_t typeId) {
    for (std::int32_t x = 0; x < map.Width(); ++x)
        for (std::int32_t y = 0; y < map.Height(); ++y)
            for (const PlacedUnit& u : StackAt(x, y))
                if (u.type && u.type->Id() == typeId) {
                    out = HexPos(x, y);
                    return;
                }
    UnitsCentre(out, nullptr);
}

// ---- Victory and arrivals -----------------------------------------------------------------

std::int32_t PhaseControl::VictoryPoints() const {
    std::int32_t points = 0;
    for (const ObjectiveCell& o : objectives) {
        const bool ours = NationSide(o.owner) == victorySide;
        switch (o.kind) {
        case ObjectiveKind::kNormal:
            if (ours)
                points += o.value;
            break;
        case ObjectiveKind::kExit:
            // An exit objective counts both ways: a value of 10 adds 10 when its owner is on the
            // victory side and takes 10 off otherwise.
            points += ours ? o.value : -o.value;
            break;
        case ObjectiveKind::kCapture:
            // Only a negative value counts here: -5 adds 5 when ours and takes 5 off when not,
            // while 5 changes nothing.
            if (o.value < 0)
                points += ours ? -o.value : o.value;
            break;
        default:
            break;
        }
    }
    return points;
}

bool PhaseControl::HasParachuteArrivals() {
    for (const UnitGroup& g : ArrivedGroups(-1)) {
        // Only the first unit of a group is asked; an empty group has no head and is passed over.
        const PlacedUnit* first = g.units.IsEmpty() ? nullptr : &g.units.Head()->value;
        if (first && HasVehicleFlag(*first, VehicleFlags::kParachute))
            return true;
    }
    return false;
}
