// Changes and summaries of the hex stacks: moving, placing, removing, exiting and
// eliminating units, display sides, hex control, casualty tallies and the phase reset.

#include <algorithm>

#include "common/FormationNode.h"
#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/SaturateToInt32.h"
#include "common/ScenarioState.h"

namespace {

// A unit may have no type. The four readers below then give kNone, null or kNoNation, so the code
// that uses them tests the result and does not look at u.type itself.
std::int32_t KindOf(const PlacedUnit& u) {
    return u.type ? u.type->Kind() : OobKind::kNone;
}

const VehicleRecord* VehicleOf(const PlacedUnit& u) {
    return u.type ? u.type->VehicleRecord() : nullptr;
}

const WeaponRecord* WeaponOf(const PlacedUnit& u) {
    return u.type ? u.type->WeaponRecord() : nullptr;
}

std::int32_t NationOf(const PlacedUnit& u) {
    return u.type ? u.type->Nation() : kNoNation;
}

bool IsDestroyed(const PlacedUnit& u) {
    return u.HasStatus(UnitStatus::kDestroyed);
}

} // namespace

// ---- Hex queries ----------------------------------------------------------------------

std::int32_t ScenarioState::HexOwnerNation(std::int32_t x, std::int32_t y) const {
    // The first unit from the head that is neither a weapon, nor destroyed, nor a vehicle with
    // crew 0 gives the nation. If the stack holds nothing else, the head unit still decides, so a
    // hex with one wreck belongs to the wreck's nation. Only an empty stack, or a deciding unit
    // without a type, gives no nation for want of a unit.
    const UnitStack& stack = StackAt(x, y);
    if (stack.IsEmpty())
        return kNoNation;
    for (const PlacedUnit& u : stack) {
        if (KindOf(u) == OobKind::kWeapon || IsDestroyed(u))
            continue;
        const VehicleRecord* v = VehicleOf(u);
        if (v && v->crew == 0)
            continue;
        return NationOf(u);
    }
    return NationOf(stack.Head()->value);
}

// Weapons, flying units, wrecks and whatever rides in a flying vehicle do not hold ground.
// UpdateHexControl relies on this, so flying over an objective does not take it.
bool ScenarioState::HexHasGroundOccupants(std::int32_t x, std::int32_t y) const {
    for (const Node* n = StackAt(x, y).Head(); n; n = n->next) {
        const PlacedUnit& u = n->value;
        if (KindOf(u) != OobKind::kWeapon && !u.IsFlying() && !IsDestroyed(u) &&
            !IsAboardFlyingVehicle(n))
            return true;
    }
    return false;
}

bool ScenarioState::MayShowHexContents(std::int32_t x, std::int32_t y) const {
    if (HexShowsUnits(x, y))
        return true;
    const std::int32_t side = HexOwnerSide(x, y);
    const bool ownerHidden = side == -1 || IsHiddenByFog(side);
    // If the owner is side 0 or 1 and hidden, the second half of this test already holds. It
    // decides only for a hex without an owning side, whose contents are withheld as soon as either
    // side is under fog.
    if (ownerHidden && (IsHiddenByFog(0) || IsHiddenByFog(1)))
        return false;
    return true;
}

// The fortification's owner is asked first, then the side of the stack, and either one is enough.
// The test for 0 or 1 comes before the fog query, so an owner of -1 is never passed to it.
bool ScenarioState::IsHexOfHumanSide(std::int32_t x, std::int32_t y) const {
    const std::int32_t owner = fortificationOwner.At(x, y);
    if ((owner == 0 || owner == 1) && !IsHiddenByFog(owner))
        return true;
    const std::int32_t side = HexOwnerSide(x, y);
    return (side == 0 || side == 1) && !IsHiddenByFog(side);
}

std::int32_t ScenarioState::EnemyViewOfHex(std::int32_t x, std::int32_t y) const {
    // An empty hex has no owning side and so no enemy; the answer is then 0 and the sightings are
    // not read.
    const std::int32_t enemy = OtherSide(HexOwnerSide(x, y));
    if (enemy < 0)
        return 0;
    return SightingAt(enemy, x, y);
}

// Carrying is not stored: it follows from stack order alone. A unit counts as carried when any
// unit nearer the head could carry it, even with others between them, so every edit that reorders
// a stack can change who is a passenger.
bool ScenarioState::IsCarried(const Node* node) {
    for (const Node* p = NodeBefore(node); p; p = NodeBefore(p))
        if (CanCarry(p->value.type, node->value.type))
            return true;
    return false;
}

// The nearest vehicle towards the head decides alone, whether or not it could carry the unit;
// vehicles further up are not considered.
bool ScenarioState::IsAboardFlyingVehicle(const Node* node) {
    for (const Node* p = NodeBefore(node); p; p = NodeBefore(p))
        if (KindOf(p->value) == OobKind::kVehicle)
            return p->value.IsFlying();
    return false;
}

// Searches column by column and returns the position in the stack counted from 1, or 0 when no
// unit has this type. On 0, x and y keep their old values. Test for 0 before handing the result to
// NodeAt, where 0 names the tail.
std::int32_t ScenarioState::FindUnitOfType(const OobNode* type, std::int32_t& x,
                                           std::int32_t& y) const {
    for (std::int32_t i = 0; i < Width(); ++i) {
        for (std::int32_t j = 0; j < Height(); ++j) {
            std::int32_t pos = 1;
            for (const PlacedUnit& u : StackAt(i, j)) {
                if (u.type == type) {
                    x = i;
                    y = j;
                    return pos;
                }
                ++pos;
            }
        }
    }
    return 0;
}

// Positions count from 1 at the head, and 0 is shorthand for the tail. In a stack of three, 1
// gives the first node, and both 3 and 0 give the last. Negative positions give null.
ScenarioState::Node* ScenarioState::NodeAt(UnitStack& stack, std::int32_t position) {
    if (position == 0)
        return stack.Tail();
    if (position < 0)
        return nullptr;
    return stack.At(static_cast<std::size_t>(position - 1));
}

// The cast is sound because the other overload only looks the node up and changes nothing.
const ScenarioState::Node* ScenarioState::NodeAt(const UnitStack& stack, std::int32_t position) {
    return NodeAt(const_cast<UnitStack&>(stack), position);
}

std::int32_t ScenarioState::PositionOf(const UnitStack& stack, const Node* node) {
    std::int32_t pos = 1;
    for (const Node* p = stack.Head(); p; p = p->next, ++pos)
        if (p == node)
            return pos;
    return 0;
}

std::vector<const ScenarioState::Node*> ScenarioState::Selection(std::int32_t x, std::int32_t y,
                                                                 const std::int32_t* positions,
                                                                 std::int32_t count) const {
    // ResolveSelection does not alter the scenario, so casting const away is harmless; the nodes
    // are handed out as const again below.
    const std::vector<Node*> nodes =
        const_cast<ScenarioState*>(this)->ResolveSelection(x, y, positions, count);
    return std::vector<const Node*>(nodes.begin(), nodes.end());
}

// Turns positions into nodes, in the order of the selection and not of the stack. For a stack of
// three, the positions {3, 0, 1} give the third node and then the first, as 3 and 0 are the same
// node. An off-map hex or null positions give an empty list, which lets callers loop over the
// result without their own map test.
std::vector<ScenarioState::Node*> ScenarioState::ResolveSelection(std::int32_t x, std::int32_t y,
                                                                  const std::int32_t* positions,
                                                                  std::int32_t count) {
    std::vector<Node*> nodes;
    if (!OnMap(x, y) || !positions)
        return nodes;
    UnitStack& stack = StackAt(x, y);
    for (std::int32_t i = 0; i < count; ++i) {
        Node* n = NodeAt(stack, positions[i]);
        // A position named twice is one node: it must be moved or freed only once.
        if (n && std::find(nodes.begin(), nodes.end(), n) == nodes.end())
            nodes.push_back(n);
    }
    return nodes;
}

namespace {
// Which of the distinct nodes each entry of a selection names (-1: none).
std::vector<std::ptrdiff_t> NamedNodes(const UnitStack& stack, const std::int32_t* positions,
                                       std::int32_t count,
                                       const std::vector<ScenarioState::Node*>& nodes) {
    // Must run before the stack is changed, while the positions still mean what the caller meant.
    // With {3, 0, 1} on a stack of three the result is {0, 0, 1}. The count becomes a size here,
    // so it must not be negative; the callers return early for that.
    std::vector<std::ptrdiff_t> named(static_cast<std::size_t>(count), -1);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto it =
            std::find(nodes.begin(), nodes.end(), ScenarioState::NodeAt(stack, positions[i]));
        if (it != nodes.end())
            named[static_cast<std::size_t>(i)] = it - nodes.begin();
    }
    return named;
}

// Rewrites each entry to the new position of the node it named (0 when it named none).
void RewritePositions(const UnitStack& stack, std::int32_t* positions,
                      const std::vector<std::ptrdiff_t>& named,
                      const std::vector<const ScenarioState::Node*>& moved) {
    // Call this once all nodes have landed: each insertion shifts the positions of the units
    // behind it, so numbers taken earlier would be stale.
    for (std::size_t i = 0; i < named.size(); ++i)
        positions[i] =
            named[i] < 0
                ? 0
                : ScenarioState::PositionOf(stack, moved[static_cast<std::size_t>(named[i])]);
}
} // namespace

// ---- Stack edits ------------------------------------------------------------------------

void ScenarioState::MoveUnits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              std::int32_t* positions, std::int32_t count, bool faceAlongMove) {
    if (!OnMap(x1, y1) || !OnMap(x2, y2) || !positions || count <= 0)
        return;
    const HexsideSet d = HexsideSet::FromAdjacent(x1, y1, x2, y2);
    UnitStack& from = StackAt(x1, y1);
    UnitStack& to = StackAt(x2, y2);
    std::vector<Node*> nodes = ResolveSelection(x1, y1, positions, count);
    // Which of the distinct nodes each entry names, so that it can be given the node's new
    // position.
    const std::vector<std::ptrdiff_t> named = NamedNodes(from, positions, count, nodes);

    if (faceAlongMove) {
        for (Node* n : nodes) {
            PlacedUnit& u = n->value;
            const HexsideSet f = u.facing;
            // Without a valid direction between the two hexes there is nothing to face along, so
            // facing and hover status stay as they were.
            if (!d.IsValid())
                continue;
            // A flying unit that leaves through a side other than its front three hovers.
            if (u.IsFlying()) {
                // This compares with the facing held before the move, so it has to come before
                // facing is overwritten below.
                if (f == d || f == d.CounterClockwise() || f == d.Clockwise())
                    u.ClearStatus(UnitStatus::kHovering);
                else
                    u.SetStatus(UnitStatus::kHovering);
            }
            // A ground vehicle moving straight back backs up and keeps its facing.
            const bool groundVehicle = KindOf(u) == OobKind::kVehicle && !u.IsFlying();
            if (!(groundVehicle && d == f.Opposite()))
                u.facing = d;
        }
    }

    // Done while the units are still in the old stack: IsCarried then sees their old carriers, and
    // the sides in use at the destination are those of the units already there, not the stale
    // sides of the arrivals.
    AssignDisplaySides(nodes, x2, y2, false);

    std::vector<const Node*> landed(nodes.size(), nullptr); // the new node of each
    auto stopsWalk = [&](const PlacedUnit& mover, const PlacedUnit& u) {
        // The mover goes before any unit that could carry it, so it does not become its
        // passenger; a leader goes before the squads when leaders are kept on top; and
        // wrecks and bridge vehicles stay at the bottom.
        if (CanCarry(u.type, mover.type))
            return true;
        if (leadersOnTop && KindOf(mover) == OobKind::kLeader && KindOf(u) == OobKind::kSquad)
            return true;
        const VehicleRecord* v = VehicleOf(u);
        return v && (IsDestroyed(u) || v->HasFlag(VehicleFlags::kBridge));
    };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Taking a unit out destroys its old node, so nodes[i] must not be used afterwards. The
        // other selected nodes stay valid, because the stack is a linked list.
        PlacedUnit mover = from.Take(nodes[i]);
        Node* stop = to.Head();
        while (stop && !stopsWalk(mover, stop->value))
            stop = stop->next;
        // Read the type before the mover is moved from in the next statement; the loop below still
        // needs it.
        const OobNode* carrier = mover.type;
        landed[i] = to.InsertBefore(stop, std::move(mover));
        // What the mover carries comes right behind it.
        while (i + 1 < nodes.size() && CanCarry(carrier, nodes[i + 1]->value.type)) {
            // Cargo follows only if it comes directly after its carrier in the selection, and each
            // unit is tested against the first carrier, not against the unit before it. All go
            // before the same stop, so they keep their order: a vehicle and two squads it can
            // carry, moved onto a lone wreck, end as vehicle, squad, squad, wreck.
            ++i;
            landed[i] = to.InsertBefore(stop, from.Take(nodes[i]));
        }
    }

    RewritePositions(to, positions, named, landed);
    // Only the entered hex is updated. The hex that was left keeps its owner even when it is now
    // empty.
    UpdateHexControl(x2, y2);
}

// The display side is chosen before the unit joins the stack, so its own side does not count as
// taken. Hex control is not touched here; PlaceGroup updates it once after its last unit.
void ScenarioState::PlaceUnit(const PlacedUnit& unit, std::int32_t x, std::int32_t y) {
    if (!OnMap(x, y))
        return;
    PlacedUnit copy = unit;
    AssignDisplaySide(copy, x, y);
    StackAt(x, y).Append(std::move(copy));
}

void ScenarioState::PlaceGroup(UnitGroup& group, std::vector<std::int32_t>& positions,
                               std::int32_t x, std::int32_t y) {
    // The positions are cleared even for an off-map hex, in which case the group keeps its units.
    positions.clear();
    if (!OnMap(x, y))
        return;
    while (UnitList::Node* n = group.units.Head()) {
        PlaceUnit(n->value, x, y);
        // The unit was just appended, so the stack's size is its position. A group of three placed
        // on a stack of two yields 3, 4 and 5, and later appends do not disturb these numbers.
        positions.push_back(static_cast<std::int32_t>(StackAt(x, y).Count()));
        group.units.Remove(n);
    }
    UpdateHexControl(x, y);
}

void ScenarioState::RemoveUnits(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                std::int32_t count) {
    // The pointer is null only off the map, where the selection is empty and the loop never uses
    // it.
    UnitStack* stack = OnMap(x, y) ? &StackAt(x, y) : nullptr;
    for (Node* n : ResolveSelection(x, y, positions, count))
        stack->Remove(n);
}

// The node must be in the stack of this hex, which must be on the map. The carrier's type and the
// following node are read first because removal frees the node. Units are then removed up to the
// first one the carrier could not carry.
void ScenarioState::RemoveWithCargo(std::int32_t x, std::int32_t y, Node* node) {
    UnitStack& stack = StackAt(x, y);
    const OobNode* carrier = node->value.type;
    Node* next = node->next;
    stack.Remove(node);
    while (next && CanCarry(carrier, next->value.type)) {
        Node* after = next->next;
        stack.Remove(next);
        next = after;
    }
}

void ScenarioState::EliminateUnits(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                   std::int32_t count) {
    std::vector<Node*> nodes = ResolveSelection(x, y, positions, count);
    // Units are recorded while their nodes still exist, then removed in a second pass. Weapons are
    // removed without a record.
    for (Node* n : nodes)
        if (KindOf(n->value) != OobKind::kWeapon)
            eliminated.Append(n->value);
    for (Node* n : nodes)
        StackAt(x, y).Remove(n);
}

void ScenarioState::EliminateUnit(std::int32_t x, std::int32_t y, Node* node) {
    if (!node || !OnMap(x, y))
        return;
    if (KindOf(node->value) != OobKind::kWeapon)
        eliminated.Append(node->value);
    StackAt(x, y).Remove(node);
}

void ScenarioState::ExitUnits(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                              std::int32_t count) {
    // Summed in 64 bits and saturated only when added to the cell. A vehicle with crew 5 gives 20,
    // a squad of strength 6 gives 6, a leader 2, and a gun entry of strength 2 and crew 4 gives
    // 24, together 52.
    std::int64_t points = 0;
    for (Node* n : ResolveSelection(x, y, positions, count)) {
        const PlacedUnit& u = n->value;
        exited.Append(u);
        switch (KindOf(u)) {
        case OobKind::kVehicle:
            if (const VehicleRecord* v = VehicleOf(u))
                points += 4 * std::int64_t(v->crew);
            break;
        case OobKind::kSquad:
            points += u.strength;
            break;
        case OobKind::kLeader:
            points += 2;
            break;
        case OobKind::kWeapon:
            if (const WeaponRecord* w = WeaponOf(u))
                if (w->HasFlag(WeaponFlags::kTowedGun | WeaponFlags::kFixedGun))
                    points += std::int64_t(u.strength) * w->crew * 3;
            break;
        default:
            break;
        }
    }
    if (!OnMap(x, y))
        return;
    // The hex owner is derived from the stack, so this check has to run before RemoveUnits. Points
    // are credited only on an exit objective whose owner is on the same side as the units in the
    // hex.
    ObjectiveCell& cell = objectives.At(x, y);
    if (cell.kind == ObjectiveKind::kExit &&
        NationSide(cell.owner) == NationSide(HexOwnerNation(x, y)))
        cell.value = SaturateToInt32(cell.value + points);
    RemoveUnits(x, y, positions, count);
}

void ScenarioState::TurnUnitsClockwise(std::int32_t x, std::int32_t y,
                                       const std::int32_t* positions, std::int32_t count) {
    for (Node* n : ResolveSelection(x, y, positions, count))
        n->value.TurnClockwise();
}

void ScenarioState::TurnUnitsCounterClockwise(std::int32_t x, std::int32_t y,
                                              const std::int32_t* positions, std::int32_t count) {
    for (Node* n : ResolveSelection(x, y, positions, count))
        n->value.TurnCounterClockwise();
}

// The given positions are rewritten to follow the units. In a stack A B C D, selecting {4, 2}
// pushes B, then D, giving D B A C and the positions {1, 2}.
void ScenarioState::MoveToTop(std::int32_t x, std::int32_t y, std::int32_t* positions,
                              std::int32_t count) {
    if (!OnMap(x, y) || !positions || count <= 0)
        return;
    UnitStack& stack = StackAt(x, y);
    const std::vector<Node*> nodes = ResolveSelection(x, y, positions, count);
    const std::vector<std::ptrdiff_t> named = NamedNodes(stack, positions, count, nodes);
    // Pushed to the head last first, so that they end on top in selection order.
    std::vector<const Node*> moved(nodes.size());
    for (std::size_t k = nodes.size(); k-- > 0;)
        moved[k] = stack.PushFront(stack.Take(nodes[k]));
    RewritePositions(stack, positions, named, moved);
}

void ScenarioState::MoveToBottom(std::int32_t x, std::int32_t y, std::int32_t* positions,
                                 std::int32_t count) {
    if (!OnMap(x, y) || !positions || count <= 0)
        return;
    UnitStack& stack = StackAt(x, y);
    const std::vector<Node*> nodes = ResolveSelection(x, y, positions, count);
    const std::vector<std::ptrdiff_t> named = NamedNodes(stack, positions, count, nodes);
    std::vector<const Node*> moved(nodes.size());
    // Appending in selection order keeps that order at the bottom. In a stack A B C D, selecting
    // {1, 3} gives B D A C and the positions {3, 4}.
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        PlacedUnit u = stack.Take(nodes[k]);
        u.ClearStatus(UnitStatus::kOnGround);
        moved[k] = stack.Append(std::move(u));
    }
    RewritePositions(stack, positions, named, moved);
}

// Tells whether the candidate comes after the placed unit in the same formation, with nothing in
// between except units the placed one can carry. Among the children V, S1, S2, V2, S3, where V can
// carry the S units but not V2, S2 follows V and S3 does not.
bool ScenarioState::IsAttachedFollower(const OobNode* placed, const OobNode* candidate) {
    if (!placed || !candidate || !CanCarry(placed, candidate))
        return false;
    const auto* formation = dynamic_cast<const FormationNode*>(placed->Parent());
    if (!formation)
        return false;
    bool after = false;
    for (const std::unique_ptr<OobNode>& child : formation->Children()) {
        const OobNode* c = child.get();
        if (!after) {
            after = c == placed;
            continue;
        }
        if (c == candidate)
            return true;
        if (!c->IsUnit() || !CanCarry(placed, c))
            return false;
    }
    return false;
}

void ScenarioState::ExchangeHexState(std::int32_t x, std::int32_t y, UnitStack& stack,
                                     std::int32_t& ownerNation, std::int32_t& objectiveValue) {
    if (!OnMap(x, y))
        return;
    // As everything is swapped, a second call with the same arguments restores the hex. The kind
    // of the objective is not exchanged, and an off-map hex leaves the arguments unchanged.
    StackAt(x, y).Swap(stack);
    ObjectiveCell& cell = objectives.At(x, y);
    std::swap(cell.owner, ownerNation);
    std::swap(cell.value, objectiveValue);
}

// Sides are compared, not nations, so an allied nation entering the hex does not replace the
// recorded owner. Exit objectives never change hands here.
void ScenarioState::UpdateHexControl(std::int32_t x, std::int32_t y) {
    if (!OnMap(x, y) || !HexHasGroundOccupants(x, y))
        return;
    ObjectiveCell& cell = objectives.At(x, y);
    const std::int32_t occupant = HexOwnerNation(x, y);
    if (NationSide(cell.owner) == NationSide(occupant))
        return;
    if (cell.kind == ObjectiveKind::kNormal) {
        cell.owner = occupant;
    } else if (cell.kind == ObjectiveKind::kCapture && cell.value > 0) {
        cell.owner = occupant;
        // The negative value marks the objective as taken: 50 becomes -50, and the test above then
        // fails for every later entry, so it changes hands only once. A normal objective can
        // change hands any number of times.
        cell.value = -cell.value;
    }
}

// ---- Tallies ------------------------------------------------------------------------------

namespace {
// Each kind has two neighbouring slots, one per side, so kind 2 of side 1 lands in slot 5. Every
// side other than 0, including none, is put in the second slot.
std::int32_t TallyIndex(std::int32_t kind, const PlacedUnit& u) {
    const std::int32_t side = NationSide(NationOf(u)) == 0 ? 0 : 1;
    return kind * 2 + side;
}
} // namespace

void ScenarioState::TallyVehicleLoss(const PlacedUnit& unit) {
    const std::int32_t i = TallyIndex(kVehicleLoss, unit);
    lossCounts[i] += 1;
    if (const VehicleRecord* v = VehicleOf(unit)) {
        // The factor per crew member is 4 for helicopters and for armor of 48 or more, 2 for armor
        // below 24, and 3 between. A crew of 5 behind armor 30 costs 15 points.
        std::int32_t f = 3;
        if (v->HasFlag(VehicleFlags::kHelicopter) || v->armor >= 48)
            f = 4;
        else if (v->armor < 24)
            f = 2;
        lossPoints[i] += v->crew * f;
    }
}

bool ScenarioState::TallyMenLoss(PlacedUnit& unit, std::int32_t n) {
    // The loss is limited to the men present, and a negative n counts as 0. With strength 6, a
    // loss of 10 takes 6 and returns true; a loss of 4 leaves 2 and returns false.
    const std::int32_t m = std::max(0, std::min(n, unit.strength));
    const bool whole = m == unit.strength;
    unit.strength -= m;
    const std::int32_t i = TallyIndex(kMenLoss, unit);
    lossCounts[i] += m;
    lossPoints[i] += m;
    return whole;
}

void ScenarioState::TallyLeaderLoss(PlacedUnit& unit) {
    unit.strength = 0;
    const std::int32_t i = TallyIndex(kLeaderLoss, unit);
    lossCounts[i] += 1;
    lossPoints[i] += 2;
}

void ScenarioState::TallyWeaponLoss(const PlacedUnit& unit) {
    const WeaponRecord* w = WeaponOf(unit);
    if (!w || !w->HasFlag(WeaponFlags::kTowedGun | WeaponFlags::kFixedGun))
        return;
    const std::int32_t i = TallyIndex(kWeaponLoss, unit);
    // Strength is widened before the multiplication, so the product cannot wrap before it is
    // saturated. Strength 2 with crew 4 adds 2 to the count and 24 to the points.
    lossCounts[i] = SaturateToInt32(std::int64_t(lossCounts[i]) + unit.strength);
    lossPoints[i] = SaturateToInt32(lossPoints[i] + std::int64_t(unit.strength) * w->crew * 3);
}

// Returns true when nothing of the unit remains. Only a squad can survive, and only for squads
// does n matter; the other kinds are lost as a whole.
bool ScenarioState::TallyLoss(PlacedUnit& unit, std::int32_t n) {
    switch (KindOf(unit)) {
    case OobKind::kVehicle:
        TallyVehicleLoss(unit);
        return true;
    case OobKind::kSquad:
        return TallyMenLoss(unit, n);
    case OobKind::kLeader:
        TallyLeaderLoss(unit);
        return true;
    case OobKind::kWeapon:
        TallyWeaponLoss(unit);
        return true;
    default:
        return true;
    }
}

void ScenarioState::TallyAndEliminate(Node* node, std::int32_t x, std::int32_t y) {
    if (!node)
        return;
    // Tally first, because the elimination frees the node. The tally also sets the strength of
    // squads and leaders to 0, so that is what their eliminated records hold.
    TallyLoss(node->value, node->value.strength);
    EliminateUnit(x, y, node);
}

void ScenarioState::GetCasualtyTallies(std::int32_t counts[8], std::int32_t points[8]) const {
    for (int i = 0; i < 8; ++i) {
        counts[i] = lossCounts[i];
        points[i] = lossPoints[i];
    }
}

void ScenarioState::CountStrengthByNode(StrengthCounts& counts) const {
    counts.clear();
    auto credit = [&counts](const PlacedUnit& u) {
        if (!u.type)
            return;
        const std::int32_t kind = u.type->Kind();
        // The kind serves as the index into the row below, so anything outside this range must be
        // dropped here.
        if (kind < OobKind::kVehicle || kind > OobKind::kWeapon)
            return;
        const bool counted = kind == OobKind::kVehicle || kind == OobKind::kLeader;
        if (!counted && u.type->Id() < 0)
            return;
        // Vehicles and leaders count as one each, squads and weapons by strength. The amount goes
        // to the unit's own node and to every ancestor: a squad of 6 two levels below the root
        // adds 6 to three nodes.
        const std::int32_t amount = counted ? 1 : u.strength;
        for (const OobNode* n = u.type; n; n = n->Parent()) {
            std::int32_t& cell = counts[n][static_cast<std::size_t>(kind)];
            // Strengths come from files: the sum stops at the top instead of wrapping.
            cell = SaturateToInt32(std::int64_t{cell} + amount);
        }
    };
    // Units on the map and those still waiting as reinforcements are counted; the exited and
    // eliminated lists are not.
    for (const UnitStack& stack : stacks)
        for (const PlacedUnit& u : stack)
            credit(u);
    for (const ReinforcementEntry& e : reinforcements)
        for (const PlacedUnit& u : e.group.units)
            credit(u);
}

ScenarioState::StrengthRow ScenarioState::StrengthOf(const StrengthCounts& counts,
                                                     const OobNode* node) {
    const auto it = counts.find(node);
    return it == counts.end() ? StrengthRow{0, 0, 0, 0} : it->second;
}

// ---- Phase change -------------------------------------------------------------------------

bool ScenarioState::NextPhase(std::int32_t firstSide, std::int32_t minutesPerTurn) {
    // When the turn does not advance, the units are left untouched. Once it has, turn.side is the
    // side whose phase begins, which the loop below depends on.
    if (!turn.Advance(firstSide, minutesPerTurn))
        return false;
    for (UnitStack& stack : stacks) {
        for (PlacedUnit& u : stack) {
            // Using movement in the ended phase becomes the moved status, so the status must be
            // derived before the counter is lost. Wrecks are skipped and keep their counter.
            if (u.movementUsed > 0 && !IsDestroyed(u)) {
                u.movementUsed = 0;
                u.SetStatus(UnitStatus::kMoved);
            }
            u.ClearStatus(UnitStatus::kHovering);
            if (NationSide(NationOf(u)) == turn.side)
                u.ClearStatus(UnitStatus::kVulnerable);
        }
    }
    return true;
}

// ---- Display sides ------------------------------------------------------------------------

HexsideSet ScenarioState::OccupiedSides(std::int32_t x, std::int32_t y) const {
    HexsideSet used(0);
    for (const Node* n = StackAt(x, y).Head(); n; n = n->next)
        if (!IsCarried(n) && n->value.displaySide.IsSingleDirection())
            used.Add(n->value.displaySide);
    return used;
}

namespace {
// The first of base turned by the offsets that is not used; base when all are.
HexsideSet FirstFreeSide(HexsideSet base, const int* offsets, int n, HexsideSet used) {
    // The order of the offsets is the order of preference. When every side tried is taken, the
    // unit shares the base side with another one.
    for (int i = 0; i < n; ++i) {
        const HexsideSet side = base.Rotated(offsets[i]);
        if (side.IsSingleDirection() && !used.Contains(side))
            return side;
    }
    return base;
}
} // namespace

void ScenarioState::AssignDisplaySide(PlacedUnit& unit, std::int32_t x, std::int32_t y) const {
    // These offsets reach all six sides, from the facing outwards to the side opposite, so a side
    // is shared only when the hex is full.
    static constexpr int kOffsets[] = {0, -1, 1, -2, 2, 3};
    unit.displaySide = FirstFreeSide(unit.facing, kOffsets, 6, OccupiedSides(x, y));
}

void ScenarioState::AssignDisplaySides(const std::vector<Node*>& nodes, std::int32_t x,
                                       std::int32_t y, bool opposite) {
    std::vector<Node*> top;
    for (Node* n : nodes)
        if (!IsCarried(n))
            top.push_back(n);
    // An even group leaves the facing side free at first: two units facing alike in an empty hex
    // get the sides turned by -1 and 1. An odd group starts on the facing, so three get 0, -1 and
    // 1. An offset of 6 is a full turn, back to the base, and the side opposite the base is never
    // tried.
    static constexpr int kEven[] = {-1, 1, -2, 2, 6, 0};
    static constexpr int kOdd[] = {0, -1, 1, -2, 2, 6};
    const int* offsets = top.size() % 2 == 0 ? kEven : kOdd;
    HexsideSet used = OccupiedSides(x, y);
    for (Node* n : top) {
        const HexsideSet base = opposite ? n->value.facing.Opposite() : n->value.facing;
        const HexsideSet side = FirstFreeSide(base, offsets, 6, used);
        n->value.displaySide = side;
        // Marks the side at once, so the next unit of the same group avoids it.
        if (side.IsSingleDirection())
            used.Add(side);
    }
}

namespace {
// The uncarried nodes of a selection lose their display sides, then get new ones.
void ReassignDisplaySides(ScenarioState& s, std::int32_t x, std::int32_t y,
                          const std::int32_t* positions, std::int32_t count, bool opposite) {
    std::vector<ScenarioState::Node*> top;
    for (ScenarioState::Node* n : s.ResolveSelection(x, y, positions, count)) {
        if (!ScenarioState::IsCarried(n)) {
            // All old sides are cleared before any new one is chosen. Otherwise the units would
            // find their own former sides occupied and be pushed off them.
            n->value.displaySide = HexsideSet(HexsideSet::NoDirection);
            top.push_back(n);
        }
    }
    s.AssignDisplaySides(top, x, y, opposite);
}
} // namespace

void ScenarioState::ResetDisplaySides(std::int32_t x, std::int32_t y, const std::int32_t* positions,
                                      std::int32_t count) {
    ReassignDisplaySides(*this, x, y, positions, count, false);
}

void ScenarioState::ResetDisplaySidesBackward(std::int32_t x, std::int32_t y,
                                              const std::int32_t* positions, std::int32_t count) {
    ReassignDisplaySides(*this, x, y, positions, count, true);
}

void ScenarioState::RecomputeHexDisplaySides(std::int32_t x, std::int32_t y) {
    // Walks from the head, so the earlier unit keeps a contested side and the later one moves to
    // the first free side counted from N. Sides without a clash are kept. A passenger's side is
    // never changed, but it counts as used for the units behind it. With no side free, the unit
    // keeps the one it has.
    HexsideSet used(0);
    for (Node* n = StackAt(x, y).Head(); n; n = n->next) {
        PlacedUnit& u = n->value;
        if (!IsCarried(n) && used.Contains(u.displaySide)) {
            for (HexsideSet side(HexsideSet::N); side.IsValid(); side.Next()) {
                if (!used.Contains(side)) {
                    u.displaySide = side;
                    break;
                }
            }
        }
        if (u.displaySide.IsSingleDirection())
            used.Add(u.displaySide);
    }
}

void ScenarioState::RecomputeDisplaySides() {
    for (std::int32_t x = 0; x < Width(); ++x)
        for (std::int32_t y = 0; y < Height(); ++y)
            RecomputeHexDisplaySides(x, y);
}
