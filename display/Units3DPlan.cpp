/*
 * Turns a hex's stack into the figures the 3D views draw. Figures first walks the linked nodes to
 * settle which unit holds each hexside, then goes over the sides in drawing order to choose each
 * unit's cell. Squads and leaders take part of their look from the nodes after them, so the
 * stack's order matters. Each figure points at its node, so the result must not outlive the stack.
 */
#include "display/Units3DPlan.h"

#include <algorithm>

#include "common/GameTables.h"
#include "common/OobNode.h"
#include "common/ScenarioState.h"
#include "common/UnitNode.h"
#include "common/WeaponRecord.h"
#include "display/WeaponArtLists.h"

namespace {

int KindOf(const UnitStack::Node* node) {
    // A null node gives kNone, so callers can test the end of the stack without a check of their
    // own.
    return node && node->value.type ? node->value.type->Kind() : OobKind::kNone;
}

// The facing as an index 0..5; a unit without a single facing is drawn facing north.
int FacingIndex(const PlacedUnit& unit) {
    return unit.facing.IsSingleDirection() ? unit.facing.IndexOf() : 0;
}

} // namespace

int Units3DPlan::SquadSheet(const UnitStack::Node* squad, const WeaponArtLists& lists) {
    // The walk ends at the first node that is not a weapon, so weapons behind the next squad or
    // leader never count for this one.
    for (const UnitStack::Node* p = squad ? squad->next : nullptr;
         p && KindOf(p) == OobKind::kWeapon; p = p->next) {
        const WeaponRecord* record = p->value.type->WeaponRecord();
        if (!record)
            continue;
        const int sheet = lists.SquadSheetFrom(*record);
        if (sheet >= 0)
            return sheet;
    }
    return WeaponArtLists::kDefaultSheet;
}

int Units3DPlan::LeaderRow(const UnitStack::Node* leader) {
    const UnitStack::Node* next = leader ? leader->next : nullptr;
    if (KindOf(next) != OobKind::kWeapon)
        return 0;
    const WeaponRecord* record = next->value.type->WeaponRecord();
    return record && record->HasFlag(WeaponFlags::kRadio) ? 2 : 1;
}

std::vector<Units3DPlan::Figure> Units3DPlan::Figures(const UnitStack& stack,
                                                      const WeaponArtLists& lists) {
    const UnitStack::Node* atSide[6] = {};
    for (const UnitStack::Node* p = stack.Head(); p; p = p->next) {
        // The single-direction test also keeps the index below within the six entries.
        if (!p->value.type || ScenarioState::IsCarried(p) ||
            !p->value.displaySide.IsSingleDirection())
            continue;
        atSide[p->value.displaySide.IndexOf()] = p;
    }
    std::vector<Figure> figures;
    for (const int side : kSideOrder) {
        const UnitStack::Node* p = atSide[side];
        if (!p)
            continue;
        const PlacedUnit& unit = p->value;
        const int f = FacingIndex(unit);
        // On the ground, men use the same facings six columns further on: facing 2 gives column 2
        // + 6 = 8.
        const int ground = unit.HasStatus(UnitStatus::kOnGround) ? 6 : 0;
        Figure figure{
            p,     side, Kind::Weapon, CounterArtNation(unit.type->Nation()), 0, f, 0, false,
            false, -1};
        switch (unit.type->Kind()) {
        case OobKind::kVehicle:
            figure.kind = Kind::Vehicle;
            figure.row = unit.type->Picture();
            figure.wreck = unit.HasStatus(UnitStatus::kDestroyed);
            break;
        case OobKind::kLeader:
            figure.kind = Kind::Leader;
            figure.sheet = WeaponArtLists::kLeaderSheet;
            figure.column = f + ground;
            figure.row = LeaderRow(p);
            figure.basePlate = true;
            break;
        case OobKind::kSquad:
            figure.kind = Kind::Squad;
            figure.sheet = SquadSheet(p, lists);
            figure.column = f + ground;
            // A strength of 5 shares row 3, and a negative one row 0.
            figure.row = std::clamp(unit.strength, 0, 3);
            figure.basePlate = true;
            // Pinned wins when both statuses are set.
            figure.statusSymbol = unit.HasStatus(UnitStatus::kPinned)        ? 28
                                  : unit.HasStatus(UnitStatus::kDemoralized) ? 29
                                                                             : -1;
            break;
        default:
            figure.sheet = lists.WeaponSheet(unit.type->WeaponRecord());
            break;
        }
        figures.push_back(figure);
    }
    return figures;
}
