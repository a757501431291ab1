#pragma once
// The release of a fixed formation: from its date on, the formation's units may move with
// the given chance in percent; once triggered the release is spent.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "common/GameDate.h"
#include "common/IntrusiveList.h"

class OobNode;
class OrderOfBattle;

struct ReleaseEntry {
    GameDate date;
    std::int32_t chance = 100;          // percent
    const OobNode* formation = nullptr; // not owned
    bool triggered = false;

    // The date, the chance and a formation id. A chance below 1 marks the release
    // triggered, its chance being the negated value. The formation must exist. Changes
    // only when the entry is whole.
    // `why`, when given, is told an id that names no node of the order of battle (or no
    // unit where a unit is needed).
    bool Read(std::istream& in, const OrderOfBattle& oob, std::string* why = nullptr);
    // The date, a blank, the chance (negated when triggered), a blank, the formation's id
    // and a newline.
    bool Write(std::ostream& out) const;

    friend bool operator==(const ReleaseEntry&, const ReleaseEntry&) = default;
};

using ReleaseList = IntrusiveList<ReleaseEntry>;
