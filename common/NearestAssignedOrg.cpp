/*
 * Picks the deepest listed organisation that contains a unit.
 */
#include "common/NearestAssignedOrg.h"

const OobNode* NearestAssignedOrg(const PtrList<const OobNode>& organisations,
                                  const OobNode* unit) {
    const OobNode* nearest = nullptr;
    if (!unit)
        return nullptr;
    // Null entries are skipped; a division and its company listed in either order give the
    // company.
    for (const OobNode* org : organisations)
        if (org && unit->IsWithin(org) && (!nearest || org->IsWithin(nearest)))
            nearest = org;
    return nearest;
}
