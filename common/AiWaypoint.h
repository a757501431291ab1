#pragma once
// A waypoint of the computer opponent: a formation heads for a hex, waypoints taken in
// order of their numbers.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "common/HexPos.h"
#include "common/IntrusiveList.h"

class OobNode;
class OrderOfBattle;

struct AiWaypoint {
    const OobNode* formation = nullptr; // not owned
    std::int32_t order = 1;
    HexPos hex;

    // A formation id (an id that is not found gives no formation), the order number and
    // the hex. Changes only when the record is whole.
    // `why`, when given, is told an id that names no node of the order of battle (or no
    // unit where a unit is needed).
    bool Read(std::istream& in, const OrderOfBattle& oob, std::string* why = nullptr);
    // The formation's id, the order number, x and y.
    bool Write(std::ostream& out) const;

    friend bool operator==(const AiWaypoint&, const AiWaypoint&) = default;
};

using WaypointList = IntrusiveList<AiWaypoint>;
