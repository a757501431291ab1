#pragma once
// A support entry for the window tests that call and target support: the battle's only
// entry, of the side to move.

#include "common/FormationNode.h"
#include "common/ScenarioState.h"
#include "common/SupportEntry.h"
#include "common/UnitNode.h"

// The first unit type under a node; null when there is none.
inline const UnitNode* FirstUnitUnder(const OobNode& n) {
    if (n.Kind() != OobKind::kNone)
        return static_cast<const UnitNode*>(&n);
    if (const auto* f = dynamic_cast<const FormationNode*>(&n))
        for (const auto& c : f->Children())
            if (const UnitNode* u = FirstUnitUnder(*c))
                return u;
    return nullptr;
}

// Makes the battle's support one entry of the side to move: three of the first unit type
// of the side's first organisation, two missions, each arriving the turn after it is
// called, none called yet. Returns the entry's type; null (and no entry) when the side has
// no unit.
inline const UnitNode* OneSupportEntryOfTheSideToMove(ScenarioState& b) {
    b.support.Clear();
    const UnitNode* type = nullptr;
    for (const auto& top : b.oob.TopNodes())
        if (NationSide(top->Nation()) == b.turn.side && !type)
            type = FirstUnitUnder(*top);
    if (!type)
        return nullptr;
    SupportEntry e;
    e.type = type;
    e.number = 3;
    e.minimumDelay = 1;
    e.maximumDelay = 1;
    e.missions = 2;
    e.availableTurn = -1;
    b.support.Append(e);
    return type;
}
