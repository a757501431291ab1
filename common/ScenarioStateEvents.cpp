// The scheduled events of a scenario: arrivals of reinforcements, releases of fixed
// formations, withdrawals, entry scatter, support delays, illumination and the computer
// opponent's waypoints.

#include <algorithm>

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/ScenarioState.h"

namespace {
// ScatterEntryHex compares hexes with this terrain code to keep a drifting entry hex on its own
// kind of surface.
constexpr std::int32_t kWater = 1;

// A null formation gives -1, which is neither side 0 nor side 1, so comparisons with the side to
// move pass over an entry without one.
std::int32_t FormationSide(const OobNode* formation) {
    return formation ? NationSide(formation->Nation()) : -1;
}

// Keeps the order in which hexes were first added. The check matters because one list is passed
// through several calls that may touch the same hex again.
void AppendHexOnce(HexList& hexes, std::int32_t x, std::int32_t y) {
    for (const HexPos& h : hexes)
        if (h.x == x && h.y == y)
            return;
    hexes.Append(HexPos(x, y));
}
} // namespace

// ---- Arrivals -----------------------------------------------------------------------------

void ScenarioState::ArriveReinforcements(String& text, std::vector<std::int32_t>& arrivedOut) {
    // An entry that is due but fails its roll stays in the schedule and is rolled for again at the
    // next call. A probability of 40 succeeds when the draw is below 0.4.
    arrivedOut.clear();
    bool any = false;
    std::int32_t position = 1;
    ReinforcementList::Node* n = reinforcements.Head();
    while (n) {
        // Taken before the entry is handled, because ArriveReinforcement removes the node.
        ReinforcementList::Node* next = n->next;
        const ReinforcementEntry& e = n->value;
        if (GameDate::NotAfter(e.arrival, turn.date) && e.group.Side() == turn.side &&
            RandomUniform() < e.probability / 100.0) {
            // The entry's position in the schedule as it stands now, before it is removed:
            // a receiver replaying the positions in order removes the same entries.
            arrivedOut.push_back(position);
            ArriveReinforcement(n);
            any = true;
        } else {
            // Only entries that stay advance the position. If the first and third of three arrive,
            // the positions recorded are 1 and 2: once the first is gone, the third is second in
            // line.
            ++position;
        }
        n = next;
    }
    text.Assign(any ? "*** Reinforcements have arrived ***\n" : "");
}

// The entry leaves the schedule in any case; an empty group, or one whose side is neither 0 nor 1,
// is dropped without arriving.
void ScenarioState::ArriveReinforcement(ReinforcementList::Node* entry) {
    if (!entry)
        return;
    const UnitGroup& group = entry->value.group;
    const std::int32_t side = group.Side();
    if (!group.units.IsEmpty() && (side == 0 || side == 1))
        arrived[side].Append(group);
    // Must come last, since group refers to storage inside this entry.
    reinforcements.Remove(entry);
}

// A side other than 0 or 1 falls back to the side to move, and to side 0 if that is not 1, so the
// index stays within the two lists.
ArrivedGroupList& ScenarioState::ArrivedGroups(std::int32_t side) {
    if (side != 0 && side != 1)
        side = turn.side == 1 ? 1 : 0;
    return arrived[side];
}

bool ScenarioState::HasArrivedGroups() const {
    return (turn.side == 0 || turn.side == 1) && !arrived[turn.side].IsEmpty();
}

// ---- Releases -------------------------------------------------------------------------------

bool ScenarioState::ReleaseRoll(const ReleaseEntry& entry) const {
    // Each call makes a new draw, so a caller should ask once per entry and keep the answer. A
    // chance of 25 succeeds below 0.25.
    return RandomUniform() < entry.chance / 100.0;
}

// Collects the formations first and then frees their units in a single pass over the map.
void ScenarioState::ApplyReleases(String& text, std::vector<std::int32_t>& released,
                                  HexList& hexes) {
    released.clear();
    std::vector<const OobNode*> formations;
    std::int32_t position = 1;
    ReleaseList::Node* n = releases.Head();
    while (n) {
        ReleaseList::Node* next = n->next;
        const ReleaseEntry& e = n->value;
        // The roll stands last so that a random number is drawn only for entries that are due and
        // belong to the side to move. Reordering the tests would change the sequence of draws.
        if (GameDate::NotAfter(e.date, turn.date) && FormationSide(e.formation) == turn.side &&
            ReleaseRoll(e)) {
            // Counted before the entry is removed, as for arrivals.
            released.push_back(position);
            // The pointer is saved before Remove, after which the reference e may no longer be
            // used.
            formations.push_back(e.formation);
            releases.Remove(n);
        } else {
            ++position;
        }
        n = next;
    }
    if (!formations.empty())
        ReleaseFormations(formations, hexes);
    text.Assign(formations.empty() ? "" : "Units have been released\n");
}

void ScenarioState::ApplyTriggeredReleases(String& text, std::vector<std::int32_t>& released,
                                           HexList& hexes) {
    released.clear();
    text.Assign("");
    const std::int32_t side = turn.side;
    const std::int32_t enemy = OtherSide(side);
    // Without an opposing side there is no sighting to test; the outputs have already been
    // emptied.
    if (enemy < 0)
        return;
    for (std::int32_t x = 0; x < Width(); ++x) {
        for (std::int32_t y = 0; y < Height(); ++y) {
            if (HexOwnerSide(x, y) != side || SightingAt(enemy, x, y) != 2)
                continue;
            String names;
            // Releasing a formation clears the fixed status of its units across the map, including
            // those further down this stack. They are then skipped here and do not use up a second
            // entry.
            for (const Node* u = StackAt(x, y).Head(); u; u = u->next) {
                if (!u->value.HasStatus(UnitStatus::kFixed))
                    continue;
                // The first triggered entry whose formation holds the unit fires at once.
                std::int32_t position = 1;
                for (ReleaseList::Node* r = releases.Head(); r; r = r->next, ++position) {
                    const ReleaseEntry& e = r->value;
                    if (!e.triggered || !e.formation || !u->value.type ||
                        !u->value.type->IsWithin(e.formation))
                        continue;
                    // Copied out of the entry because it is still needed after the entry has been
                    // removed.
                    const OobNode* formation = e.formation;
                    names.Append("    ");
                    names.AppendString(formation->Name());
                    names.Append("\n");
                    // Counted from 1 in the list as it stands now. Once the first entry has fired,
                    // the one that was third is recorded as 2.
                    released.push_back(position);
                    releases.Remove(r);
                    ReleaseFormations({formation}, hexes);
                    break;
                }
            }
            if (!names.IsEmpty()) {
                text.Append("Units have been released\n");
                text.AppendString(names);
            }
        }
    }
}

// The list is taken by value because finished entries are erased from it; the scan of the map
// stops as soon as it is empty. A formation of several units stays listed until the last hex.
void ScenarioState::ReleaseFormations(std::vector<const OobNode*> formations, HexList& hexes) {
    for (std::int32_t x = 0; x < Width() && !formations.empty(); ++x) {
        for (std::int32_t y = 0; y < Height() && !formations.empty(); ++y) {
            bool cleared = false;
            for (PlacedUnit& u : StackAt(x, y)) {
                if (!u.type)
                    continue;
                for (auto it = formations.begin(); it != formations.end(); ++it) {
                    if (!u.type->IsWithin(*it))
                        continue;
                    // A unit that was not fixed leaves its hex unreported, but it can still
                    // complete a release that names it alone.
                    if (u.HasStatus(UnitStatus::kFixed)) {
                        u.ClearStatus(UnitStatus::kFixed);
                        cleared = true;
                    }
                    // A release that names a single unit is done once that unit is found.
                    if (*it == u.type)
                        formations.erase(it);
                    // Needed after the erase, which invalidates the iterator; one matching
                    // formation is also enough to free the unit.
                    break;
                }
                if (formations.empty())
                    break;
            }
            if (cleared)
                AppendHexOnce(hexes, x, y);
        }
    }
}

// ---- Withdrawals ------------------------------------------------------------------------

bool ScenarioState::WithdrawFormation(const OobNode* formation, HexList& hexes) {
    if (!formation)
        return false;
    bool any = false;
    for (std::int32_t x = 0; x < Width(); ++x) {
        for (std::int32_t y = 0; y < Height(); ++y) {
            bool lost = false;
            // The search starts again from the head after each removal, because RemoveWithCargo
            // changes the stack and no node pointer is kept across it.
            for (;;) {
                Node* found = nullptr;
                for (Node* n = StackAt(x, y).Head(); n; n = n->next) {
                    const PlacedUnit& u = n->value;
                    // Destroyed and immobile units of the formation stay on the map.
                    if (u.type && u.type->IsWithin(formation) &&
                        !u.HasStatus(UnitStatus::kDestroyed) &&
                        !u.HasStatus(UnitStatus::kImmobile)) {
                        found = n;
                        break;
                    }
                }
                if (!found)
                    break;
                RemoveWithCargo(x, y, found);
                lost = true;
            }
            if (lost) {
                AppendHexOnce(hexes, x, y);
                any = true;
            }
        }
    }
    return any;
}

void ScenarioState::ApplyWithdrawals(String& text, HexList& hexes) {
    bool any = false;
    // An entry acts only on its exact turn and is left in the list. WithdrawFormation stands
    // before the || so that it still runs after an earlier entry has set any.
    for (const WithdrawalEntry& e : withdrawals)
        if (FormationSide(e.formation) == turn.side && e.turn == turn.turn)
            any = WithdrawFormation(e.formation, hexes) || any;
    text.Assign(any ? "Units have been withdrawn\n" : "");
}

// Looks at the side alone, not at the turn of the entry.
bool ScenarioState::HasWithdrawalsForSideToMove() const {
    for (const WithdrawalEntry& e : withdrawals)
        if (FormationSide(e.formation) == turn.side)
            return true;
    return false;
}

// ---- Scatter and support ----------------------------------------------------------------

std::int32_t ScenarioState::ScatterEntryHex(HexPos& hex, std::int32_t steps) {
    // A start off the map leaves the hex unchanged and reports no drift.
    if (!map.Contains(hex.x, hex.y))
        return 0;
    const HexPos start = hex;
    const bool water = map.TerrainAt(hex.x, hex.y) == kWater;
    Random& random = ScatterRandom();
    for (std::int32_t i = 0; i < steps; ++i) {
        // Seven equal shares: 0 to 5 pick a hexside and 6 stays put. A draw of 0.5 gives hexside
        // 3, and 0.9 gives 6.
        const int e = static_cast<int>(random.Next() * 7);
        if (e >= 6)
            continue; // stays
        HexPos next;
        if (!map.Neighbour(HexsideSet::FromIndex(e), hex.x, hex.y, next.x, next.y))
            continue;
        // A step from water to land or back is refused, yet it still counts as one of the steps.
        if ((map.TerrainAt(next.x, next.y) == kWater) == water)
            hex = next;
    }
    // The distance from the start, not the number of moves: a step out and back gives 0.
    return HexDistance(start.x, start.y, hex.x, hex.y);
}

// Depends only on the map's size, so it is the same throughout a scenario. A map of 40 by 33 gives
// 73 % 6 = 1.
HexsideSet ScenarioState::FixedScatterDirection() const {
    return HexsideSet::FromIndex((Height() + Width()) % 6);
}

bool ScenarioState::HasSupportForSideToMove() const {
    for (const SupportEntry& e : support)
        if (e.number != 0 && e.type && NationSide(e.type->Nation()) == turn.side)
            return true;
    return false;
}

// Returns a turn number, not a delay. On turn 5 with delays of 2 to 4, the draw is scaled by 3 and
// adds 0, 1 or 2 to 7; without the + 1 the maximum would be out of reach.
std::int32_t ScenarioState::RollSupportDelay(const SupportEntry& entry) const {
    return turn.turn + entry.minimumDelay +
           static_cast<std::int32_t>(RandomUniform() *
                                     (entry.maximumDelay - entry.minimumDelay + 1));
}

// ---- Illumination -------------------------------------------------------------------------

bool ScenarioState::IsHexLit(std::int32_t x, std::int32_t y) const {
    if (OnMap(x, y) && HexHasFeature(x, y, HexFeature::kIlluminated))
        return true;
    // The side of a zone does not matter here, and a radius of 0 lights the centre alone.
    for (const IlluminationZone& z : illumination)
        if (z.radius >= HexDistance(z.centre.x, z.centre.y, x, y))
            return true;
    return false;
}

// One side keeps one zone per centre, the larger of the two; the other side may have its own zone
// on the same hex.
void ScenarioState::AddIllumination(const IlluminationZone& zone) {
    for (IlluminationZone& z : illumination) {
        if (z.side == zone.side && z.centre == zone.centre) {
            if (zone.radius > z.radius)
                z = zone;
            return;
        }
    }
    illumination.Append(zone);
}

// Tests for a zone's centre only; a hex merely within a radius gives false.
bool ScenarioState::HasIlluminationAt(std::int32_t x, std::int32_t y) const {
    for (const IlluminationZone& z : illumination)
        if (z.centre.x == x && z.centre.y == y)
            return true;
    return false;
}

// ---- Waypoints ----------------------------------------------------------------------------

const AiWaypoint* ScenarioState::FirstWaypoint(const OobNode* formation) const {
    const AiWaypoint* best = nullptr;
    for (const AiWaypoint& w : waypoints)
        if (w.formation == formation && (!best || w.order < best->order))
            best = &w;
    return best;
}

const AiWaypoint* ScenarioState::NextWaypoint(const AiWaypoint* current) const {
    if (!current)
        return nullptr;
    // Looks for the smallest order above the current one, wherever it stands in the list: from 3
    // among 3, 7 and 5 it finds 5. Waypoints of equal order are not successors of each other.
    const AiWaypoint* best = nullptr;
    for (const AiWaypoint& w : waypoints)
        if (w.formation == current->formation && w.order > current->order &&
            (!best || w.order < best->order))
            best = &w;
    return best;
}

const AiWaypoint* ScenarioState::EarlierWaypoint(const AiWaypoint* current) const {
    if (!current)
        return nullptr;
    // The mirror of NextWaypoint: the largest order below the current one, or null at the start of
    // the route.
    const AiWaypoint* best = nullptr;
    for (const AiWaypoint& w : waypoints)
        if (w.formation == current->formation && w.order < current->order &&
            (!best || w.order > best->order))
            best = &w;
    return best;
}

// The order is compared with the turn number. With orders 4 and 8, the first goes on turn 8, while
// the second stays because nothing follows it.
void ScenarioState::PruneWaypoints() {
    WaypointList::Node* n = waypoints.Head();
    while (n) {
        WaypointList::Node* next = n->next;
        const AiWaypoint& w = n->value;
        const AiWaypoint* after = NextWaypoint(&w);
        if (after && after->order <= turn.turn) {
            const std::int32_t enemy = OtherSide(FormationSide(w.formation));
            const bool heldByEnemy = OnMap(w.hex) && HexHasUnits(w.hex.x, w.hex.y) &&
                                     HexOwnerSide(w.hex.x, w.hex.y) == enemy;
            // A waypoint still held by the enemy is kept even though the next one is due.
            if (!heldByEnemy)
                waypoints.Remove(n);
        }
        n = next;
    }
}
