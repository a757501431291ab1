/*
 * Writes a waypoint as four integers and reads it back, the formation going by its id.
 */
#include "common/AiWaypoint.h"

#include "common/OrderOfBattle.h"

bool AiWaypoint::Read(std::istream& in, const OrderOfBattle& oob, std::string* why) {
    AiWaypoint w;
    std::int32_t id = 0;
    if ((in >> id).fail())
        return false;
    // An unknown id is no failure: the rest is still read, and the waypoint keeps a null
    // formation.
    w.formation = oob.FindNode(id);
    if (!w.formation && why)
        *why = "the order of battle has no formation of id " + std::to_string(id);
    in >> w.order;
    w.hex.Read(in);
    if (in.fail())
        return false;
    *this = w;
    return true;
}

bool AiWaypoint::Write(std::ostream& out) const {
    out << (formation ? formation->Id() : -1) << ' ' << order << ' ' << hex.x << ' ' << hex.y;
    return out.good();
}
