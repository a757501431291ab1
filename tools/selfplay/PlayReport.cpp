/*
 * Sums tallies field by field, so a field added to SideTally needs its own line here to appear in
 * the totals.
 */
#include "tools/selfplay/PlayReport.h"

SideTally& SideTally::operator+=(const SideTally& t) {
    moveActions += t.moveActions;
    hexes += t.hexes;
    fires += t.fires;
    assaults += t.assaults;
    unitsLost += t.unitsLost;
    unloads += t.unloads;
    flights += t.flights;
    return *this;
}

// The side indexes each row unchecked and must be 0 or 1; without turns the result is all zeros.
SideTally PlayReport::Total(std::int32_t side) const {
    SideTally total;
    for (const std::vector<SideTally>& turn : turns)
        total += turn[side];
    return total;
}
