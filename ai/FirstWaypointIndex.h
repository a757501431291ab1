#pragma once
// The first waypoint of every formation of a waypoint list, gathered in one walk: the
// answers of ScenarioState::FirstWaypoint (the lowest order number, the earliest in the
// list among equal numbers) for a walk of the computer's movement that asks them many
// times. The index points into the list: it holds while the list is not edited.

#include <cstddef>
#include <cstdint>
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
    // An open-addressing table of formations, at most half full; a slot without a
    // waypoint is free. Kept between builds so that a build allocates nothing.
    struct Slot {
        const OobNode* formation = nullptr;
        const AiWaypoint* waypoint = nullptr;
    };
    std::size_t SlotOf(const OobNode* formation) const;

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    bool built_ = false;
};
