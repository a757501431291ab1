#include "common/AiWaypoint.h"

#include "common/OrderOfBattle.h"

bool AiWaypoint::Read(std::istream& in, const OrderOfBattle& oob) {
    AiWaypoint w;
    std::int32_t id = 0;
    if ((in >> id).fail())
        return false;
    w.formation = oob.FindNode(id);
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
