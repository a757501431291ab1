// The editing of the computer opponent's waypoints: the clicks that add, renumber and
// remove them, and the removal of scripts whose owner has nothing left to steer.

#include <limits>
#include <unordered_set>

#include "common/OobNode.h"
#include "common/ScenarioState.h"

namespace {

// The last waypoint of the list at (x, y) whose owner is the given one (any owner when
// none is given).
WaypointList::Node* WaypointAt(const WaypointList& list, const OobNode* owner, std::int32_t x,
                               std::int32_t y) {
    WaypointList::Node* found = nullptr;
    for (WaypointList::Node* n = list.Head(); n; n = n->next)
        if (n->value.hex == HexPos(x, y) && (!owner || n->value.formation == owner))
            found = n;
    return found;
}

// The unit's node and every formation above it.
void AddWithFormations(std::unordered_set<const OobNode*>& holders, const OobNode* type) {
    for (const OobNode* p = type; p && holders.insert(p).second; p = p->Parent()) {
    }
}

} // namespace

const AiWaypoint* ScenarioState::LatestWaypoint(const OobNode* owner) const {
    const AiWaypoint* latest = nullptr;
    for (const AiWaypoint& w : waypoints)
        if (w.formation == owner && (!latest || w.order > latest->order))
            latest = &w;
    return latest;
}

bool ScenarioState::AddOrRaiseWaypoint(const OobNode* owner, std::int32_t x, std::int32_t y) {
    if (WaypointList::Node* node = WaypointAt(waypoints, owner, x, y)) {
        AiWaypoint& w = node->value;
        const AiWaypoint* next = NextWaypoint(&w);
        // Without a next waypoint the number may still not grow past the largest one.
        if (next ? w.order + 1 >= next->order : w.order == std::numeric_limits<int32_t>::max())
            return false;
        ++w.order;
        return true;
    }
    if (!owner || !OnMap(x, y))
        return false;
    const AiWaypoint* latest = LatestWaypoint(owner);
    if (latest && latest->order == std::numeric_limits<int32_t>::max())
        return false;
    // A file may hold numbers below 1; the new one is still 1 or more.
    const std::int32_t order = latest && latest->order >= 1 ? latest->order + 1 : 1;
    waypoints.Append(AiWaypoint{owner, order, HexPos(x, y)});
    return true;
}

bool ScenarioState::LowerOrRemoveWaypoint(const OobNode* owner, std::int32_t x, std::int32_t y) {
    WaypointList::Node* node = WaypointAt(waypoints, owner, x, y);
    if (!node)
        return false;
    AiWaypoint& w = node->value;
    const AiWaypoint* earlier = EarlierWaypoint(&w);
    // Numbers start at 1: a waypoint numbered 1 or less (a file may hold that) goes.
    if (w.order > 1 && (!earlier || w.order - 1 != earlier->order)) {
        --w.order;
        return true;
    }
    waypoints.Remove(node);
    return true;
}

void ScenarioState::DropStrandedWaypoints() {
    if (waypoints.IsEmpty())
        return;
    // Every node that holds a unit on the map, in a waiting group with an entry hex on the
    // map or in a scheduled reinforcement, gathered in one walk.
    std::unordered_set<const OobNode*> holders;
    for (const UnitStack& stack : stacks)
        for (const PlacedUnit& u : stack)
            AddWithFormations(holders, u.type);
    for (const ArrivedGroupList& groups : arrived)
        for (const UnitGroup& g : groups)
            if (OnMap(g.entry))
                for (const PlacedUnit& u : g.units)
                    AddWithFormations(holders, u.type);
    for (const ReinforcementEntry& r : reinforcements)
        for (const PlacedUnit& u : r.group.units)
            AddWithFormations(holders, u.type);
    for (WaypointList::Node* n = waypoints.Head(); n;) {
        WaypointList::Node* next = n->next;
        // A waypoint without an owner (an id the file's order of battle lacks) has no units
        // to lose: it is kept as read.
        if (n->value.formation && !holders.contains(n->value.formation))
            waypoints.Remove(n);
        n = next;
    }
}
