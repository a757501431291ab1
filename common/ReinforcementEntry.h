#pragma once
// A scheduled reinforcement: a group of units, its arrival date and the chance in percent
// that it arrives.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "common/GameDate.h"
#include "common/IntrusiveList.h"
#include "common/UnitGroup.h"

class OrderOfBattle;

struct ReinforcementEntry {
    UnitGroup group;
    GameDate arrival;
    std::int32_t probability = 0; // percent

    // The date, the probability, then the group. Changes only when the entry is whole.
    // `why`, when given, is told an id that names no node of the order of battle (or no
    // unit where a unit is needed).
    bool Read(std::istream& in, const OrderOfBattle& oob, bool withDisplaySide,
              std::string* why = nullptr);
    // The date, a blank, the probability, a blank, the group.
    bool Write(std::ostream& out) const;
    // A deep copy, units included.
    void Assign(const ReinforcementEntry& other) { *this = other; }

    friend bool operator==(const ReinforcementEntry&, const ReinforcementEntry&) = default;
};

using ReinforcementList = IntrusiveList<ReinforcementEntry>;
