#pragma once
// A withdrawal: on its turn a formation leaves the battle.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "common/IntrusiveList.h"

class OobNode;
class OrderOfBattle;

struct WithdrawalEntry {
    std::int32_t turn = 1;
    const OobNode* formation = nullptr; // not owned

    // The turn and a formation id; the formation must exist. Changes only when whole.
    // `why`, when given, is told an id that names no node of the order of battle (or no
    // unit where a unit is needed).
    bool Read(std::istream& in, const OrderOfBattle& oob, std::string* why = nullptr);
    // The turn and the formation's id.
    bool Write(std::ostream& out) const;

    friend bool operator==(const WithdrawalEntry&, const WithdrawalEntry&) = default;
};

using WithdrawalList = IntrusiveList<WithdrawalEntry>;
