// Greedy paths, paths with retries and the flood of reachable hexes, all driven by the
// movement costs of one simulated mover.

#include "rules/MovePath.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <vector>

#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/LeaderNode.h"
#include "common/SquadNode.h"
#include "common/VehicleNode.h"
#include "rules/HexSteps.h"
#include "rules/UnitTraits.h"

using namespace UnitTraits;

namespace {

constexpr std::int32_t kUnvisited = 0;
constexpr std::int32_t kOpen = 1;
constexpr std::int32_t kExpanded = 2;
constexpr std::uint32_t kMines = 0x4801C;
// A retry walk ends after this many steps; a boxed-in walk tries this many detour steps.
constexpr int kMaxSteps = 100;
constexpr int kMaxFallbacks = 10;

} // namespace

MovePath::MovePath() {
    moverStack_.Append(PlacedUnit());
    moverTraits_ = TraitsOf(moverStack_.Head());
}

MovePath::~MovePath() = default;

bool MovePath::LoadData() {
    const bool ok = PhaseControl::LoadData();
    ClearGrid();
    stepCosts_.Clear();
    return ok;
}

void MovePath::ClearGrid() {
    const bool reshaped = grid_.Reshape(map.Width(), map.Height(), kUnvisited);
    if (walkIndex_.Reshape(map.Width(), map.Height(), 0) || reshaped) {
        grid_.Fill(kUnvisited);
        walkIndex_.Fill(0);
    } else {
        for (const HexPos& h : touched_) {
            grid_.At(h.x, h.y) = kUnvisited;
            walkIndex_.At(h.x, h.y) = 0;
        }
    }
    touched_.clear();
}

const PathEntry* MovePath::AddEntry(PathList& list, const PathEntry& entry) {
    GridAt(entry.x, entry.y) = kOpen;
    touched_.push_back(HexPos(entry.x, entry.y));
    return &list.Append(entry)->value;
}

// ---- The mover ----------------------------------------------------------------------------

void MovePath::MakeUnitOfKind(const UnitNode* type, std::int32_t nation) {
    const std::int32_t kind = type ? type->Kind() : OobKind::kSquad;
    if (kind == OobKind::kVehicle) {
        auto vehicle = std::make_unique<VehicleNode>(nation, nullptr);
        vehicle->SetVehicleRecord(type->VehicleRecord());
        ownedType_ = std::move(vehicle);
    } else if (kind == OobKind::kLeader) {
        ownedType_ = std::make_unique<LeaderNode>(nation, nullptr);
    } else {
        auto squad = std::make_unique<SquadNode>(nation, nullptr);
        if (type && kind == OobKind::kSquad)
            squad->SetStrength(type->Strength());
        ownedType_ = std::move(squad);
    }
    moverStack_.Clear();
    moverStack_.Append(PlacedUnit::PlacedUnitOfType(ownedType_.get()));
    moverFacing_ = moverStack_.Head()->value.facing;
}

bool MovePath::PrepareMover(std::int32_t x, std::int32_t y, const int* positions, int count,
                            bool keepGround) {
    selectionCount_ = count;
    selectionPoints_ = SelectionStackPoints(x, y, positions, count);
    std::vector<StackNode*> nodes;
    SelectedNodes(x, y, positions, count, nodes);
    const StackNode* unit = nullptr;
    for (const StackNode* n : nodes)
        if (!IsWeapon(n->value)) {
            unit = n;
            break;
        }
    if (!unit) {
        MakeUnitOfKind(nullptr, HexOwnerNation(x, y));
        overloadFactor_ = 1.0;
        outsideRiders_ = false;
        remaining_ = MoveAllowance(moverStack_.Head());
        return false;
    }
    PlacedUnit copy = unit->value;
    if (!keepGround)
        copy.ClearStatus(UnitStatus::kOnGround);
    moverStack_.Clear();
    moverStack_.Append(copy);
    moverFacing_ = copy.facing;
    overloadFactor_ = OverloadFactor(unit);
    outsideRiders_ = IsLoadedTransport(unit);
    remaining_ = MoveAllowance(moverStack_.Head()) - copy.movementUsed;
    return true;
}

void MovePath::SetMoverFacing(const PathEntry& p) {
    PlacedUnit& mover = moverStack_.Head()->value;
    if (p.parent)
        mover.facing = HexsideSet::FromAdjacent(p.parent->x, p.parent->y, p.x, p.y);
    else
        mover.facing = moverFacing_;
}

void MovePath::StartSearch() {
    if (++searchStamp_ == 0) {
        // After four billion searches: every hex's stack is worked out afresh.
        stackMemo_.fill(StackMemo{});
        searchStamp_ = 1;
    }
    const StackNode* mover = moverStack_.Head();
    moverTraits_ = TraitsOf(mover);
    const PlacedUnit& u = mover->value;
    // A pinned or demoralized mover's costs depend on where the enemy stands.
    keepStepCosts_ = !u.HasStatus(UnitStatus::kPinned | UnitStatus::kDemoralized);
    if (!keepStepCosts_)
        return;
    StepCostTable::Mover m;
    m.vehicle = moverTraits_.vehicle;
    m.man = moverTraits_.man;
    m.flying = moverTraits_.flying;
    m.hasRecord = moverTraits_.record != nullptr;
    m.vehicleFlags = moverTraits_.record ? moverTraits_.record->flags : 0;
    m.armor = moverTraits_.record ? moverTraits_.record->armor : 0;
    m.side = moverTraits_.side;
    m.status = u.status;
    m.conditionsPercent = moverTraits_.conditionsPercent;
    m.allowance = moverTraits_.allowance;
    m.count = selectionCount_;
    m.points = selectionPoints_;
    m.factor = overloadFactor_;
    m.externalRiders = outsideRiders_;
    keepStepCosts_ = stepCosts_.Select(m, map, groundConditions, params);
}

// ---- Costs --------------------------------------------------------------------------------

std::int32_t MovePath::PathStepCost(const PathEntry& p, std::int32_t nx, std::int32_t ny,
                                    int direction) {
    const StackNode* mover = moverStack_.Head();
    if (nx == target_.x && ny == target_.y)
        return HexMoveCost(moverTraits_, mover, p.x, p.y, nx, ny, selectionCount_, selectionPoints_,
                           overloadFactor_, outsideRiders_);
    // The side's own minefields are avoided.
    if (HexHasFeature(nx, ny, kMines) && fortificationOwner.At(nx, ny) == turn.side)
        return 0;
    std::int32_t c = StepMoveCost(p, nx, ny, direction);
    // Men pay triple for obstacles they know of.
    if (c != 0 && !moverTraits_.vehicle && HexHasFeature(nx, ny, HexFeature::kObstacles) &&
        (fortificationOwner.At(nx, ny) == turn.side || SightingAt(turn.side, nx, ny) != 0))
        c *= 3;
    return c;
}

std::int32_t MovePath::FallbackCost(const PathEntry& p, std::int32_t nx, std::int32_t ny) {
    const StackNode* mover = moverStack_.Head();
    if (nx == target_.x && ny == target_.y)
        return HexMoveCost(moverTraits_, mover, p.x, p.y, nx, ny, 0, 0, 1.0, false);
    std::int32_t c = MoveCost(moverTraits_, mover, p.x, p.y, nx, ny, selectionCount_,
                              selectionPoints_, overloadFactor_, outsideRiders_);
    if (c == 0)
        c = HexMoveCost(moverTraits_, mover, p.x, p.y, nx, ny, selectionCount_, selectionPoints_,
                        1.0, outsideRiders_);
    return c;
}

std::int32_t MovePath::PathMoveCost(const PathEntry& p, std::int32_t nx, std::int32_t ny,
                                    int direction) {
    // An empty hex holds no combat units, shown or not.
    if (HexHasUnits(nx, ny) && HexShowsUnits(nx, ny) && HexHasCombatUnits(nx, ny) &&
        SideOfHex(nx, ny) != turn.side)
        return 0;
    return StepMoveCost(p, nx, ny, direction);
}

bool MovePath::OccupiedStackKey(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                std::uint32_t& key) {
    const bool into = HexHasUnits(x2, y2);
    // What MoveCost reads of the stacks: the side holding the hex entered, its stack points
    // (stacking, road stacking) and a flying aircraft in it, which an empty hex answers with
    // -1, 0 and none; and a bridge vehicle spanning the step in either hex. The stacks stand
    // still during a search, so what the hex entered answers is worked out once a search.
    std::uint32_t entered = 0;
    if (into) {
        const auto hex = static_cast<std::uint32_t>(x2 * map.Height() + y2);
        StackMemo& memo = stackMemo_[hex % stackMemo_.size()];
        if (memo.stamp != searchStamp_ || memo.hex != hex) {
            const std::int32_t side = UnitActions::SideOfHex(x2, y2);
            const std::int32_t points = StackPoints(x2, y2);
            constexpr std::int32_t kMaxPoints = (1 << 27) - 1;
            const std::uint32_t value = side < -1 || side > 2 || points < 0 || points > kMaxPoints
                                            ? kNoKey
                                            : static_cast<std::uint32_t>(side + 1) |
                                                  (HexHasFlyingAircraft(x2, y2) ? 4u : 0u) |
                                                  (static_cast<std::uint32_t>(points) << 4);
            memo = StackMemo{searchStamp_, hex, value};
        }
        entered = memo.value;
        if (entered == kNoKey)
            return false;
    }
    key = entered | (HasBridgeVehicleAlong(x1, y1, x2, y2) ? 8u : 0u);
    return true;
}

std::int32_t MovePath::StepMoveCost(const PathEntry& p, std::int32_t nx, std::int32_t ny,
                                    int direction) {
    const StackNode* mover = moverStack_.Head();
    auto compute = [&] {
        return MoveCost(moverTraits_, mover, p.x, p.y, nx, ny, selectionCount_, selectionPoints_,
                        overloadFactor_, outsideRiders_);
    };
    // A vehicle backing up pays double, so its steps against its facing are costed anew (the
    // facing matters to no other cost).
    std::uint32_t stacks = 0;
    if (!keepStepCosts_ || direction < 0 ||
        (moverTraits_.vehicle && mover->value.facing == HexsideSet(1 << ((direction + 3) % 6))) ||
        ((HexHasUnits(p.x, p.y) || HexHasUnits(nx, ny)) &&
         !OccupiedStackKey(p.x, p.y, nx, ny, stacks)))
        return compute();
    const StepCostTable::Answer a = stepCosts_.Get(
        p.x, p.y, direction, HexFeatures(p.x, p.y), HexFeatures(nx, ny), stacks, [&] {
            // The refusal text the step leaves, told apart from the one it found.
            static constexpr char kNone[] = "";
            const char* before = ActionMessage();
            UnitActions::Refuse(kNone);
            const std::int32_t c = compute();
            if (ActionMessage() != kNone)
                return StepCostTable::Answer{c, ActionMessage()};
            UnitActions::Refuse(before);
            return StepCostTable::Answer{c, nullptr};
        });
    if (a.refusal)
        UnitActions::Refuse(a.refusal);
    return a.cost;
}

// ---- Greedy paths -------------------------------------------------------------------------

// The greedy step gives what a scan of the whole list would give: over every entry in list
// order and its neighbours from N clockwise, the cheapest step to an unvisited hex within
// best + slack, where a step as cheap as the cheapest met before it replaces the choice when
// a draw is below 1 / n (n counting from 1 again at each entry, 2 after a cheaper step).
// Instead of scanning, each step of each entry is costed once and kept in a tree in scan
// order, and only the steps a scan would find as cheap as the cheapest so far are visited:
// the same choices and the same draws, in the same order.

void MovePath::AddWalkEntry(const PathEntry* entry) {
    const auto index = static_cast<std::int32_t>(walk_.size());
    walk_.emplace_back();
    WalkEntry& w = walk_.back();
    w.entry = entry;
    walkIndex_.At(entry->x, entry->y) = index + 1;
    ForEachNeighbour(entry->x, entry->y, map.Width(), map.Height(), [&](int direction, HexPos n) {
        Step& step = w.steps[direction];
        step.to = n;
        if (GridAt(n.x, n.y) == kUnvisited) {
            // Only steps into hexes unvisited now are ever queued (a visited hex stays
            // visited), so only they need their distance.
            step.distance = HexDistance(n.x, n.y, target_.x, target_.y);
            ++w.unvisited;
        } else if (const std::int32_t k = walkIndex_.At(n.x, n.y) - 1; k >= 0) {
            // An entry beside the new one loses an unvisited neighbour, and its queued step
            // into the new entry's hex is dropped.
            if (--walk_[static_cast<std::size_t>(k)].unvisited == 0)
                closed_.push_back(k);
            if (const std::int32_t q = k * 6 + (direction + 3) % 6;
                k < queued_ && q < queue_.Size())
                queue_.Set(q, ScanMinTree::kEmpty);
        }
    });
    if (w.unvisited == 0)
        closed_.push_back(index);
}

bool MovePath::StepCost(WalkEntry& w, int direction, std::int32_t slack, std::int32_t& cost) {
    const int kind = slack > 0 ? 1 : 0;
    Step& step = w.steps[direction];
    if (!step.costed[kind]) {
        // The mover faces as it would on reaching the entry; set once for the entry's steps.
        if (facingOf_ != w.entry) {
            SetMoverFacing(*w.entry);
            facingOf_ = w.entry;
        }
        const std::int32_t c = kind ? FallbackCost(*w.entry, step.to.x, step.to.y)
                                    : PathStepCost(*w.entry, step.to.x, step.to.y, direction);
        step.refused[kind] = c == 0;
        step.cost[kind] = c + w.entry->cost;
        step.costed[kind] = true;
    }
    cost = step.cost[kind];
    return !step.refused[kind];
}

void MovePath::QueueSteps(std::int32_t index) {
    WalkEntry& w = walk_[static_cast<std::size_t>(index)];
    for (int direction = 0; direction < 6; ++direction) {
        const Step& step = w.steps[direction];
        if (step.to.IsNone() || GridAt(step.to.x, step.to.y) != kUnvisited ||
            step.distance > queueLimit_)
            continue;
        if (std::int32_t c = 0; StepCost(w, direction, queueSlack_, c))
            queue_.Set(index * 6 + direction, c);
    }
}

void MovePath::FillQueue(std::int32_t slack, std::int32_t limit) {
    if (slack != queueSlack_ || limit > queueLimit_) {
        queue_.Clear();
        queued_ = 0;
        queueSlack_ = slack;
        visited_.clear();
    }
    queueLimit_ = limit;
    for (; queued_ < static_cast<std::int32_t>(walk_.size()); ++queued_)
        QueueSteps(queued_);
}

bool MovePath::GreedyStep(PathList&, std::int32_t& best, PathEntry& next, std::int32_t slack) {
    // A scan marks the entries without unvisited neighbours expanded.
    for (const std::int32_t k : closed_) {
        const PathEntry* e = walk_[static_cast<std::size_t>(k)].entry;
        GridAt(e->x, e->y) = kExpanded;
    }
    closed_.clear();
    // A queue filled for another kind of step, or for a smaller distance, is filled again.
    const std::int32_t limit = best + slack;
    FillQueue(slack, limit);

    std::int32_t lowest = 0;
    std::int32_t chosen = -1;
    std::int32_t entry = -1;
    int ties = 1;
    auto visit = [&](std::int32_t p, std::int32_t l) {
        if (p / 6 != entry) {
            entry = p / 6;
            ties = 1;
        }
        if (chosen < 0 || l < lowest) {
            lowest = l;
            chosen = p;
            ties = 2;
        } else {
            if (stepTies_.Next() < 1.0 / ties)
                chosen = p;
            ++ties;
        }
    };
    // Since the last step the queue has only lost steps (emptied, or too far now) and gained
    // steps after all others, so the scan visits the steps the last one visited, up to the
    // first of them that is gone: those are visited again without searching the tree.
    std::int32_t from = 0;
    std::size_t kept = 0;
    for (; kept < visited_.size(); ++kept) {
        const std::int32_t p = visited_[kept];
        const std::int32_t l = queue_.Value(p);
        if (l == ScanMinTree::kEmpty ||
            walk_[static_cast<std::size_t>(p / 6)].steps[p % 6].distance > limit)
            break;
        visit(p, l);
        from = p + 1;
    }
    visited_.resize(kept);
    for (;;) {
        const std::int32_t p =
            queue_.FirstAtMost(from, chosen < 0 ? ScanMinTree::kEmpty - 1 : lowest);
        if (p < 0)
            break;
        // Steps into hexes since visited are dropped as the hexes are added.
        const Step& step = walk_[static_cast<std::size_t>(p / 6)].steps[p % 6];
        if (step.distance > limit) {
            queue_.Set(p, ScanMinTree::kEmpty);
            continue;
        }
        visit(p, queue_.Value(p));
        visited_.push_back(p);
        from = p + 1;
    }
    if (chosen < 0) {
        if (slack > 0)
            ++best;
        return false;
    }
    const WalkEntry& w = walk_[static_cast<std::size_t>(chosen / 6)];
    const Step& step = w.steps[chosen % 6];
    next = PathEntry{step.to.x, step.to.y, lowest, w.entry};
    best = slack > 0 ? step.distance : std::min(best, step.distance);
    return true;
}

void MovePath::GreedyWalk(PathList& list, bool withRetries) {
    std::int32_t best = HexDistance(start_.x, start_.y, target_.x, target_.y);
    PathEntry current{start_.x, start_.y, 0, nullptr};
    walk_.clear();
    facingOf_ = nullptr;
    closed_.clear();
    visited_.clear();
    queue_.Clear();
    queued_ = 0;
    queueSlack_ = -1;
    queueLimit_ = -1;
    int steps = 0;
    for (;;) {
        AddWalkEntry(AddEntry(list, current));
        if (current.x == target_.x && current.y == target_.y)
            return;
        if (withRetries && steps >= kMaxSteps)
            return;
        PathEntry next;
        ++steps;
        if (GreedyStep(list, best, next, 0)) {
            current = next;
            continue;
        }
        if (!withRetries)
            return;
        bool found = false;
        for (int k = 0; k < kMaxFallbacks && steps < kMaxSteps && !found; ++k) {
            ++steps;
            found = GreedyStep(list, best, next, 1);
        }
        if (!found)
            return;
        current = next;
    }
}

const PathEntry* MovePath::NearestEntry(const PathList& list) {
    const PathEntry* chosen = nullptr;
    std::int32_t bestDistance = 0;
    std::int32_t bestCost = 0;
    int ties = 2;
    for (const PathEntry& e : list) {
        const std::int32_t d = HexDistance(e.x, e.y, target_.x, target_.y);
        if (!chosen || d < bestDistance || (d == bestDistance && e.cost < bestCost)) {
            chosen = &e;
            bestDistance = d;
            bestCost = e.cost;
            ties = 2;
        } else if (d == bestDistance && e.cost == bestCost) {
            if (nearestTies_.Next() < 1.0 / ties)
                chosen = &e;
            ++ties;
        }
    }
    return chosen;
}

void MovePath::BuildPath(HexPath& path, const PathList& list) {
    path.Clear();
    if (list.IsEmpty())
        return;
    const PathEntry* last = &list.Tail()->value;
    const PathEntry* end = last->x == target_.x && last->y == target_.y ? last : NearestEntry(list);
    for (const PathEntry* e = end; e; e = e->parent)
        path.PushFront(HexPos(e->x, e->y));
}

std::int32_t MovePath::PathToward(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2, const int* positions, int count, HexPath& path,
                                  bool keepGround) {
    return GreedyPath(x1, y1, x2, y2, positions, count, path, keepGround, false);
}

std::int32_t MovePath::PathTowardWithRetries(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                             std::int32_t y2, const int* positions, int count,
                                             HexPath& path, bool keepGround) {
    return GreedyPath(x1, y1, x2, y2, positions, count, path, keepGround, true);
}

std::int32_t MovePath::GreedyPath(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2, const int* positions, int count, HexPath& path,
                                  bool keepGround, bool withRetries) {
    start_ = HexPos(x1, y1);
    target_ = HexPos(x2, y2);
    path.Clear();
    if (!map.Contains(x1, y1) || !map.Contains(x2, y2))
        return HexDistance(x1, y1, x2, y2);
    PrepareMover(x1, y1, positions, count, keepGround);
    ClearGrid();
    StartSearch();
    PathList list;
    GreedyWalk(list, withRetries);
    BuildPath(path, list);
    return HexDistance(path.Tail()->value.x, path.Tail()->value.y, x2, y2);
}

std::int32_t MovePath::PathForUnitType(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2, const UnitNode* type, HexPath& path) {
    start_ = HexPos(x1, y1);
    target_ = HexPos(x2, y2);
    path.Clear();
    if (!map.Contains(x1, y1) || !map.Contains(x2, y2))
        return HexDistance(x1, y1, x2, y2);
    selectionCount_ = 1;
    selectionPoints_ = 0;
    overloadFactor_ = 1.0;
    outsideRiders_ = false;
    remaining_ = 0;
    std::int32_t nation = HexOwnerNation(x1, y1);
    if (nation == -1 && type)
        nation = type->Nation();
    MakeUnitOfKind(type, nation);
    ClearGrid();
    StartSearch();
    PathList list;
    GreedyWalk(list, false);
    BuildPath(path, list);
    return HexDistance(path.Tail()->value.x, path.Tail()->value.y, x2, y2);
}

// ---- Reachable hexes ----------------------------------------------------------------------

void MovePath::ReachableHexes(std::int32_t x, std::int32_t y, const int* positions, int count,
                              PathList& list) {
    start_ = HexPos(x, y);
    target_ = HexPos();
    if (!map.Contains(x, y) || !PrepareMover(x, y, positions, count, true)) {
        list.Clear();
        return;
    }
    ClearGrid();
    StartSearch();
    Flood(list);
}

void MovePath::Flood(PathList& list) {
    // The cheapest step over every open entry and its unvisited neighbours, the first found
    // on equal costs (entries in list order, neighbours from N clockwise). The cost from an
    // entry to a neighbour is fixed once the entry is in the list, so the candidates wait
    // in a queue ordered by cost, then entry, then direction: unique to each candidate, so
    // the order the queue gives them in is the only one there is. Steps beyond the
    // movement left are never taken, so the queue drops them.
    floodQueue_.Reset(remaining_);
    floodEntries_.clear();
    // The list's nodes of the last flood are written over in order, and those left over
    // freed at the end: the list ends as a cleared one filled afresh would, without a node
    // made and freed for each hex. An entry points only to entries written before it.
    PathList::Node* reuse = list.Head();
    auto add = [&](const PathEntry& entry) -> const PathEntry* {
        if (!reuse)
            return AddEntry(list, entry);
        GridAt(entry.x, entry.y) = kOpen;
        touched_.push_back(HexPos(entry.x, entry.y));
        reuse->value = entry;
        const PathEntry* written = &reuse->value;
        reuse = reuse->next;
        return written;
    };
    auto expand = [&](const PathEntry* p) {
        const auto index = static_cast<std::uint32_t>(floodEntries_.size());
        floodEntries_.push_back(p);
        bool facingSet = false;
        ForEachNeighbour(p->x, p->y, map.Width(), map.Height(), [&](int direction, HexPos n) {
            if (GridAt(n.x, n.y) != kUnvisited)
                return;
            if (!facingSet) {
                SetMoverFacing(*p);
                facingSet = true;
            }
            const std::int32_t c = PathMoveCost(*p, n.x, n.y, direction);
            if (c != 0)
                floodQueue_.Push(p->cost + c, index, direction, n);
        });
    };

    const PathEntry* start = add(PathEntry{start_.x, start_.y, 0, nullptr});
    // The start and its six neighbours at most.
    std::array<const PathEntry*, 7> initial{start};
    std::size_t initialCount = 1;
    // A unit that has not moved may always enter an adjacent hex.
    if (moverStack_.Head()->value.movementUsed == 0) {
        SetMoverFacing(*start);
        for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
            HexPos n;
            if (!HexNeighbour(d, start_.x, start_.y, n, map.Width(), map.Height()))
                continue;
            const std::int32_t c = PathMoveCost(*start, n.x, n.y, d.IndexOf());
            if (c != 0)
                initial[initialCount++] = add(PathEntry{n.x, n.y, c, start});
        }
    }
    for (std::size_t i = 0; i < initialCount; ++i)
        expand(initial[i]);
    for (FloodQueue::Candidate c; floodQueue_.Pop(c);) {
        if (GridAt(c.to.x, c.to.y) != kUnvisited)
            continue;
        expand(add(PathEntry{c.to.x, c.to.y, c.cost, floodEntries_[c.entry]}));
    }
    while (reuse) {
        PathList::Node* next = reuse->next;
        list.Remove(reuse);
        reuse = next;
    }
}

int MovePath::BuildPathTo(HexPath& path, const PathList& list, std::int32_t x1, std::int32_t y1,
                          std::int32_t x2, std::int32_t y2) const {
    path.Clear();
    const PathEntry* end = nullptr;
    for (const PathEntry& e : list)
        if (e.x == x2 && e.y == y2) {
            end = &e;
            break;
        }
    if (!end)
        return 0;
    int length = 0;
    for (const PathEntry* e = end; e; e = e->parent) {
        path.PushFront(HexPos(e->x, e->y));
        ++length;
        if (e->x == x1 && e->y == y1)
            return length;
    }
    path.Clear();
    return 0;
}
