#pragma once
// The first waypoint of every formation of a waypoint list, gathered in one walk: the
// answers of ScenarioState::FirstWaypoint (the lowest order number, the earliest in the
// list among equal numbers) for a walk of the computer's movement that asks them many
// times. The index points into the list: it holds while the list is not edited.

#include <cstddef>
#include <vector>

#include "common/AiWaypoint.h"

class FirstWaypointIndex {
public:
    // Gathers the first waypoint of each formation of the list (null formations included).
    void Build(const WaypointList& list);
    // Forgets the list; IsBuilt is false until the next Build.
    void Clear();
    bool IsBuilt() const { return built_; }
    // The formation's first waypoint in the list it was built from; null when it has none.
    const AiWaypoint* Find(const OobNode* formation) const;

private:
    struct Entry {
        const OobNode* formation;
        std::int32_t order;
        std::size_t place; // position in the list
        const AiWaypoint* waypoint;
    };
    // Sorted by formation, one entry each once built.
    std::vector<Entry> entries_;
    bool built_ = false;
};
