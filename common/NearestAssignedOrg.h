#pragma once
// The deepest organisation of a list that contains a unit: the one a player's command of
// the unit comes from when several of the player's organisations contain it.

#include "common/IntrusiveList.h"
#include "common/OobNode.h"

// Walks the list in order; an organisation containing the unit (the unit itself or an
// ancestor of it) replaces the result when there is none yet or when it lies within the
// result. Null when no organisation of the list contains the unit.
const OobNode* NearestAssignedOrg(const PtrList<const OobNode>& organisations, const OobNode* unit);
