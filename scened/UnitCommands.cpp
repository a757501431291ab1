/*
 * Carries out one editor command on the selected units of a hex and reports what to show selected
 * afterwards. Run turns stack positions into nodes first, then either hands the positions to the
 * scenario, for changes of order, facing, display side and removal, or edits the nodes one by one.
 * Nodes matter where a command adds or removes stack entries, because positions shift while a node
 * still names its unit. Some commands also change the placement settings, so that units placed
 * next follow them. Values are clamped here, command by command.
 */
#include "scened/UnitCommands.h"

#include <algorithm>

#include "common/VehicleRecord.h"
#include "common/WeaponRecord.h"
#include "rules/PhaseControl.h"
#include "scened/UnitPlacement.h"

namespace UnitCommands {

namespace {

using Node = ScenarioState::Node;

std::int32_t KindOf(const PlacedUnit& u) {
    return u.type ? u.type->Kind() : OobKind::kNone;
}

const WeaponRecord* WeaponOf(const PlacedUnit& u) {
    return u.type ? u.type->WeaponRecord() : nullptr;
}

// A state bit toggled unit by unit: cleared where set, else set where `may` allows, with
// the `excluded` bits cleared.
template <class May>
void ToggleBit(const std::vector<Node*>& nodes, std::uint32_t bit, std::uint32_t excluded,
               May may) {
    // Each unit is switched by its own state, so a mixed selection comes out reversed, not
    // uniform. The permission is asked only before setting: a bit that is already set can be
    // cleared on a unit of any kind.
    for (Node* n : nodes) {
        PlacedUnit& u = n->value;
        if (u.HasStatus(bit)) {
            u.ClearStatus(bit);
        } else if (may(u)) {
            u.SetStatus(bit);
            u.ClearStatus(excluded);
        }
    }
}

bool IsSquad(const PlacedUnit& u) {
    return KindOf(u) == OobKind::kSquad;
}

// Leaders keep their strength, and so do weapons on vehicles unless they are single-use or suicide
// weapons.
void IncreaseStrength(PlacedUnit& u, int step) {
    const std::int32_t kind = KindOf(u);
    if (kind == OobKind::kLeader)
        return;
    if (const WeaponRecord* w = WeaponOf(u);
        w && kind == OobKind::kWeapon && w->HasFlag(WeaponFlags::kOnVehicle) &&
        !w->HasFlag(WeaponFlags::kSingleUse | WeaponFlags::kSuicide))
        return;
    std::int32_t limit = PlacedUnit::kMaxStrength; // beyond it the file would not read back
    // Squads and vehicles can't grow past their type's full strength; a kind other than kNone
    // means that u.type is set, so it can be read here.
    if (kind == OobKind::kSquad || kind == OobKind::kVehicle)
        limit = std::min(limit, u.type->Strength());
    // The outer max keeps a strength already above the limit from being lowered. With a limit of
    // 10 and a step of 10, 8 becomes 10, while 12 stays 12.
    u.strength = std::max(u.strength, std::min(limit, u.strength + step));
}

// The live nodes of a selection resolved before a command that changes the stack: those
// still in it, by their new positions.
std::vector<std::int32_t> PositionsOf(const UnitStack& stack, const std::vector<Node*>& nodes) {
    std::vector<std::int32_t> positions;
    // PositionOf gives 0 for a node no longer in the stack, and such a node is left out. The
    // pointers are only passed on for the search here, not read.
    for (const Node* n : nodes)
        if (const std::int32_t p = ScenarioState::PositionOf(stack, n))
            positions.push_back(p);
    return positions;
}

} // namespace

Outcome Run(PhaseControl& s, UnitPlacement& placement, int id, std::int32_t x, std::int32_t y,
            const std::vector<std::int32_t>& positions, int step) {
    Outcome out;
    out.handled = true;
    // Off the map the command still counts as handled, with nothing changed and nothing selected.
    if (!static_cast<const ScenarioState&>(s).OnMap(x, y))
        return out;
    // A copy, because the scenario's calls take a writable array; after To Top and To Bottom the
    // positions to select are read from it again.
    std::vector<std::int32_t> p = positions;
    const auto count = static_cast<std::int32_t>(p.size());
    // Must come before the switch, while the positions still name the units that were selected.
    const std::vector<Node*> nodes = s.ResolveSelection(x, y, p.data(), count);
    out.select = p;
    switch (id) {
    case kToTop:
        s.MoveToTop(x, y, p.data(), count);
        out.select = p;
        break;
    case kToBottom:
        s.MoveToBottom(x, y, p.data(), count);
        out.select = p;
        break;
    case kTurnClockwise:
        s.TurnUnitsClockwise(x, y, p.data(), count);
        // The placement turns from its own facing, not from that of the units, and does so even
        // when nothing is selected.
        placement.facing = placement.facing.Clockwise();
        break;
    case kTurnCounterClockwise:
        s.TurnUnitsCounterClockwise(x, y, p.data(), count);
        placement.facing = placement.facing.CounterClockwise();
        break;
    case kMoveForward:
        s.ResetDisplaySides(x, y, p.data(), count);
        out.hexOnly = true;
        break;
    case kMoveBackward:
        s.ResetDisplaySidesBackward(x, y, p.data(), count);
        out.hexOnly = true;
        break;
    case kToggleOnGround:
        s.ApplyToggleGround(x, y, nodes);
        // Flips by itself, so it can differ from the state the units end up in.
        placement.placeOnGround = !placement.placeOnGround;
        break;
    case kIncreaseStrength:
        for (Node* n : nodes)
            IncreaseStrength(n->value, step);
        break;
    case kDecreaseStrength:
        // Strength stops at 1, so this command can't use a unit up: 4 less 10 gives 1. Leaders are
        // passed over, as in IncreaseStrength.
        for (Node* n : nodes)
            if (KindOf(n->value) != OobKind::kLeader)
                n->value.strength = std::max(1, n->value.strength - step);
        break;
    case kIncreaseEffectiveness:
        for (Node* n : nodes)
            n->value.condition = std::min(PlacedUnit::kMaxCondition, n->value.condition + step);
        break;
    case kDecreaseEffectiveness:
        for (Node* n : nodes)
            n->value.condition = std::max(0, n->value.condition - step);
        break;
    // The unit stores movement used, not movement left, so more movement means a smaller number: 4
    // used with a step of 10 becomes 0.
    case kIncreaseMovement:
        for (Node* n : nodes)
            n->value.movementUsed = std::max(0, n->value.movementUsed - step);
        break;
    case kDecreaseMovement:
        // Use rises to the allowance at most: with an allowance of 8, 5 used and a step of 10 give
        // 8. The outer max leaves a unit already beyond its allowance as it is.
        for (Node* n : nodes)
            n->value.movementUsed = std::max(
                n->value.movementUsed, std::min(s.MoveAllowance(n), n->value.movementUsed + step));
        break;
    case kToggleFixed:
        ToggleBit(nodes, UnitStatus::kFixed, 0, [](const PlacedUnit& u) { return !u.IsWeapon(); });
        break;
    case kToggleDisrupted:
        // Disrupted, pinned and demoralized exclude one another: setting one clears the other two,
        // while clearing one sets nothing in its place. The next two cases keep the same rule.
        ToggleBit(nodes, UnitStatus::kDisrupted, UnitStatus::kPinned | UnitStatus::kDemoralized,
                  IsSquad);
        break;
    case kTogglePinned:
        ToggleBit(nodes, UnitStatus::kPinned, UnitStatus::kDemoralized | UnitStatus::kDisrupted,
                  IsSquad);
        break;
    case kToggleDemoralized:
        ToggleBit(nodes, UnitStatus::kDemoralized, UnitStatus::kPinned | UnitStatus::kDisrupted,
                  IsSquad);
        break;
    case kToggleSetup:
        ToggleBit(nodes, UnitStatus::kSetup, 0, [](const PlacedUnit& u) { return u.IsWeapon(); });
        break;
    case kToggleGasMask:
        ToggleBit(nodes, UnitStatus::kGasMask, 0, [](const PlacedUnit& u) {
            return KindOf(u) == OobKind::kSquad || KindOf(u) == OobKind::kLeader;
        });
        break;
    case kMakeWreck: {
        // Wrecking a vehicle takes its mounted weapons off the stack: each unit is looked
        // for again before it is touched, and the survivors are selected by unit.
        UnitStack& stack = s.StackAt(x, y);
        for (Node* n : nodes) {
            // The position test must stand first: a node may have left the stack when an earlier
            // vehicle was wrecked, and its value may be read only once it has been found there.
            if (!ScenarioState::PositionOf(stack, n) || n->value.HasStatus(UnitStatus::kDestroyed))
                continue;
            if (KindOf(n->value) == OobKind::kVehicle) {
                s.WreckVehicle(n, x, y);
            } else if (const WeaponRecord* w = WeaponOf(n->value);
                       w && w->HasFlag(WeaponFlags::kTowedGun)) {
                // A towed gun only gets the destroyed bit and stays in the stack; units that are
                // neither vehicles nor towed guns are left unchanged.
                n->value.SetStatus(UnitStatus::kDestroyed);
            }
        }
        out.select = PositionsOf(stack, nodes);
        break;
    }
    case kToggleImmobile:
        // A wreck can't be made immobile, though a bit it already has can still be cleared.
        ToggleBit(nodes, UnitStatus::kImmobile, 0, [](const PlacedUnit& u) {
            return KindOf(u) == OobKind::kVehicle && !u.HasStatus(UnitStatus::kDestroyed);
        });
        break;
    case kBreakdown: {
        // The pieces go before the unit, so the units are selected again by unit.
        for (Node* n : nodes) {
            const PlacedUnit& u = n->value;
            const WeaponRecord* w = WeaponOf(u);
            // A unit of strength 1 has nothing to split, and vehicles and the weapons on them stay
            // whole. A unit without a weapon record passes the last test.
            if (u.strength > 1 && KindOf(u) != OobKind::kVehicle &&
                (!w || !w->HasFlag(WeaponFlags::kOnVehicle)))
                s.SplitOff(n, x, y, u.condition);
        }
        // A unit at position 2 whose piece goes in before it now stands at 3, and is found there
        // by its node.
        out.select = PositionsOf(s.StackAt(x, y), nodes);
        break;
    }
    case kRemove:
        s.RemoveUnits(x, y, p.data(), count);
        // The old positions would now name other units or none.
        out.select.clear();
        break;
    default:
        // The weapon load and palette ids end here too, so the caller can tell that nothing was
        // run.
        out.handled = false;
        break;
    }
    return out;
}

} // namespace UnitCommands
