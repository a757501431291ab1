#pragma once
// A group of units that arrive together (a reinforcement or a group waiting to be placed):
// the units, their protection, the scatter of their entry, flags carried for the file and
// the entry hex.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "common/HexPos.h"
#include "common/IntrusiveList.h"
#include "common/PlacedUnit.h"

class OrderOfBattle;

struct UnitGroup {
    UnitList units;
    std::int32_t protection = 0;
    std::int32_t scatter = 0; // random entry steps
    std::uint32_t flags = 0;  // carried and written, not interpreted
    HexPos entry;             // (-1, -1): none

    // Protection, scatter, flags, entry x and y and a count n, then n units. A unit whose
    // type is not found fails the group. Changes only when the group is whole.
    // `why`, when given, is told an id that names no node of the order of battle (or no
    // unit where a unit is needed).
    bool Read(std::istream& in, const OrderOfBattle& oob, bool withDisplaySide,
              std::string* why = nullptr);
    // The six numbers on one line, then each unit after a newline and four blanks.
    bool Write(std::ostream& out) const;
    // The side of the first unit's nation; -1 for an empty group.
    std::int32_t Side() const;

    friend bool operator==(const UnitGroup& a, const UnitGroup& b);
};

// Groups that have arrived and wait to be placed, per side.
using ArrivedGroupList = IntrusiveList<UnitGroup>;
