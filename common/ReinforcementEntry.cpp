/*
 * Reads and writes one scheduled reinforcement, leaving the date and the units to GameDate and
 * UnitGroup; Read must take the fields in the order in which Write puts them.
 */
#include "common/ReinforcementEntry.h"

bool ReinforcementEntry::Read(std::istream& in, const OrderOfBattle& oob, bool withDisplaySide,
                              std::string* why) {
    ReinforcementEntry e;
    if (!e.arrival.Read(in) || (in >> e.probability).fail())
        return false;
    if (!e.group.Read(in, oob, withDisplaySide, why))
        return false;
    *this = std::move(e);
    return true;
}

bool ReinforcementEntry::Write(std::ostream& out) const {
    arrival.Write(out);
    out << ' ' << probability << ' ';
    return group.Write(out);
}
