/*
 * Reads, writes and spends off-map support records, whose unit type is a pointer in memory and an
 * id in the file.
 */
#include "common/SupportEntry.h"

#include "common/OrderOfBattle.h"
#include "common/UnitNode.h"

bool SupportEntry::Read(std::istream& in, const OrderOfBattle& oob, std::string* why) {
    SupportEntry e;
    std::int32_t id = 0;
    in >> id >> e.number >> e.minimumDelay >> e.maximumDelay >> e.missions >> e.availableTurn;
    // A short or malformed record fails here with why untouched.
    if (in.fail())
        return false;
    const OobNode* node = oob.FindNode(id);
    if (!node || !node->IsUnit()) {
        if (why)
            *why = OrderOfBattle::kNoUnitOfId + std::to_string(id);
        return false;
    }
    e.type = node->AsUnit();
    *this = e;
    return true;
}

bool SupportEntry::Write(std::ostream& out) const {
    out << (type ? type->Id() : -1) << ' ' << number << ' ' << minimumDelay << ' ' << maximumDelay
        << ' ' << missions << ' ' << availableTurn;
    return out.good();
}

// From 2 missions and turn 5, one call leaves 1 and turn 6, the next 0 and turn -1.
std::int32_t SupportEntry::UseMission() {
    --missions;
    if (missions <= 0)
        availableTurn = -1;
    else
        ++availableTurn;
    return missions;
}
