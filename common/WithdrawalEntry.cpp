/*
 * Reads and writes a withdrawal as a turn and a formation id, turning the id into a node pointer
 * through the order of battle.
 */
#include "common/WithdrawalEntry.h"

#include "common/OrderOfBattle.h"

bool WithdrawalEntry::Read(std::istream& in, const OrderOfBattle& oob, std::string* why) {
    WithdrawalEntry e;
    std::int32_t id = 0;
    // An unreadable number fails without a message in `why`.
    if ((in >> e.turn >> id).fail())
        return false;
    e.formation = oob.FindNode(id);
    if (!e.formation) {
        if (why)
            *why = "the order of battle has no formation of id " + std::to_string(id);
        return false;
    }
    *this = e;
    return true;
}

bool WithdrawalEntry::Write(std::ostream& out) const {
    out << turn << ' ' << (formation ? formation->Id() : -1);
    return out.good();
}
