/*
 * A linear-probing hash table from a formation to its lowest-numbered waypoint, refilled by Build
 * and read by Find. It stores pointers to the list's waypoints, so the list must stay unchanged
 * while the index is in use.
 */
#include "ai/FirstWaypointIndex.h"

#include <algorithm>

std::size_t FirstWaypointIndex::SlotOf(const OobNode* formation) const {
    // Fibonacci hashing of the address; its low bits are alignment.
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(formation));
    std::size_t i = static_cast<std::size_t>((key >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask_;
    // Ends because Build leaves at least half the slots empty.
    while (slots_[i].waypoint && slots_[i].formation != formation)
        i = (i + 1) & mask_;
    return i;
}

void FirstWaypointIndex::Build(const WaypointList& list) {
    const std::size_t count = list.Count();
    std::size_t size = 16;
    // Ten waypoints give 32 slots; a power of two lets mask_ replace a modulo.
    while (size < 2 * count)
        size *= 2;
    if (slots_.size() < size)
        slots_.resize(size);
    mask_ = size - 1;
    std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(size), Slot());
    for (const AiWaypoint& w : list) {
        Slot& s = slots_[SlotOf(w.formation)];
        // The lowest number; among equal numbers the earlier in the list stays.
        if (!s.waypoint || w.order < s.waypoint->order)
            s = Slot{w.formation, &w};
    }
    built_ = true;
}

void FirstWaypointIndex::Clear() {
    // The slots keep their old pointers, so Find must test built_ first.
    built_ = false;
}

const AiWaypoint* FirstWaypointIndex::Find(const OobNode* formation) const {
    if (!built_)
        return nullptr;
    return slots_[SlotOf(formation)].waypoint;
}
