#pragma once
// Off-map support: a number of units of one type that fly or fire a number of missions,
// each arriving after a random delay.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "common/IntrusiveList.h"

class OrderOfBattle;
class UnitNode;

struct SupportEntry {
    const UnitNode* type = nullptr;  // not owned
    std::int32_t number = 0;         // units
    std::int32_t minimumDelay = 0;   // turns
    std::int32_t maximumDelay = 0;   // turns
    std::int32_t missions = 0;       // left
    std::int32_t availableTurn = -1; // when the next mission arrives; -1 none

    // The type id (it must name a unit) and number, minimum delay, maximum delay,
    // missions and available turn. Changes only when the record is whole.
    // `why`, when given, is told an id that names no node of the order of battle (or no
    // unit where a unit is needed).
    bool Read(std::istream& in, const OrderOfBattle& oob, std::string* why = nullptr);
    // The type id and the five integers, blank-separated.
    bool Write(std::ostream& out) const;
    // Spends a mission: after the last one no mission is available, otherwise the next
    // arrives a turn later. Returns the missions left.
    std::int32_t UseMission();

    friend bool operator==(const SupportEntry&, const SupportEntry&) = default;
};

using SupportList = IntrusiveList<SupportEntry>;
