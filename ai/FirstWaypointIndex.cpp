#include "ai/FirstWaypointIndex.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {
bool FormationBefore(const OobNode* a, const OobNode* b) {
    return std::less<const OobNode*>()(a, b);
}
} // namespace

void FirstWaypointIndex::Build(const WaypointList& list) {
    entries_.clear();
    std::size_t place = 0;
    for (const AiWaypoint& w : list)
        entries_.push_back(Entry{w.formation, w.order, place++, &w});
    // Each formation's waypoints by number, then by place in the list: the first of each
    // run is the formation's first waypoint.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.formation != b.formation)
            return FormationBefore(a.formation, b.formation);
        return std::tie(a.order, a.place) < std::tie(b.order, b.place);
    });
    entries_.erase(
        std::unique(entries_.begin(), entries_.end(),
                    [](const Entry& a, const Entry& b) { return a.formation == b.formation; }),
        entries_.end());
    built_ = true;
}

void FirstWaypointIndex::Clear() {
    entries_.clear();
    built_ = false;
}

const AiWaypoint* FirstWaypointIndex::Find(const OobNode* formation) const {
    const auto it = std::lower_bound(
        entries_.begin(), entries_.end(), formation,
        [](const Entry& e, const OobNode* f) { return FormationBefore(e.formation, f); });
    return it != entries_.end() && it->formation == formation ? it->waypoint : nullptr;
}
