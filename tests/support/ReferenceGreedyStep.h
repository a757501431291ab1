#pragma once
// The greedy step of the path searches as it was first written: every step scans the whole
// list and costs every open neighbour again. Kept as the reference that the searches must
// match (paths, costs and tie-break draws) and as the baseline the benchmarks measure them
// against. With `reference` false the battle's own step runs. ReferenceReachable is the
// flood of reachable hexes written the same way, a scan of the whole list for each entry.

#include <climits>
#include <cstdint>

#include "common/HexGeometry.h"
#include "rules/MovePath.h"

namespace test_support {

template <class Layer>
class ReferenceGreedyStep : public Layer {
public:
    bool reference = true;

    // The reachable hexes as ReachableHexes finds them, by the cheapest step over every open
    // entry in list order and its neighbours from N clockwise, the first found on equal costs.
    void ReferenceReachable(std::int32_t x, std::int32_t y, const int* positions, int count,
                            PathList& list) {
        list.Clear();
        this->ReachableHexes(x, y, positions, count, list); // sets up the mover
        if (list.IsEmpty())
            return;
        list.Clear();
        this->ClearGrid();
        const std::int32_t w = this->map.Width(), h = this->map.Height();
        auto add = [&](const PathEntry& e) { return this->AddEntry(list, e); };
        const PathEntry* start = add(PathEntry{x, y, 0, nullptr});
        if (this->Mover().movementUsed == 0) {
            this->SetMoverFacing(*start);
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                HexPos n;
                if (!HexNeighbour(d, x, y, n, w, h))
                    continue;
                if (const std::int32_t c = this->PathMoveCost(*start, n.x, n.y); c != 0)
                    add(PathEntry{n.x, n.y, c, start});
            }
        }
        for (;;) {
            bool have = false;
            PathEntry next;
            for (const PathEntry& p : list)
                for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                    HexPos n;
                    if (!HexNeighbour(d, p.x, p.y, n, w, h) || this->GridAt(n.x, n.y) != 0)
                        continue;
                    this->SetMoverFacing(p);
                    const std::int32_t c = this->PathMoveCost(p, n.x, n.y);
                    if (c != 0 && (!have || c + p.cost < next.cost)) {
                        next = PathEntry{n.x, n.y, c + p.cost, &p};
                        have = true;
                    }
                }
            if (!have || next.cost > this->Remaining())
                return;
            add(next);
        }
    }

protected:
    bool GreedyStep(PathList& list, std::int32_t& best, PathEntry& next,
                    std::int32_t slack) override {
        if (!reference)
            return Layer::GreedyStep(list, best, next, slack);
        constexpr std::int32_t kUnvisited = 0, kOpen = 1, kExpanded = 2;
        const HexPos target = this->Target();
        std::int32_t lowest = INT_MAX;
        std::int32_t chosenDistance = 0;
        bool have = false;
        for (PathList::Node* node = list.Head(); node; node = node->next) {
            const PathEntry& p = node->value;
            if (this->GridAt(p.x, p.y) == kExpanded)
                continue;
            this->GridAt(p.x, p.y) = kExpanded;
            int ties = 1;
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                HexPos n;
                if (!HexNeighbour(d, p.x, p.y, n, this->map.Width(), this->map.Height()) ||
                    this->GridAt(n.x, n.y) != kUnvisited)
                    continue;
                this->GridAt(p.x, p.y) = kOpen;
                const std::int32_t g = HexDistance(n.x, n.y, target.x, target.y);
                if (g > best + slack)
                    continue;
                this->SetMoverFacing(p);
                std::int32_t l =
                    slack > 0 ? this->FallbackCost(p, n.x, n.y) : this->PathStepCost(p, n.x, n.y);
                if (l == 0)
                    continue;
                l += p.cost;
                if (l < lowest) {
                    lowest = l;
                    next = PathEntry{n.x, n.y, l, &p};
                    chosenDistance = g;
                    have = true;
                    ties = 2;
                } else if (l == lowest) {
                    if (this->StepTies().Next() < 1.0 / ties) {
                        next = PathEntry{n.x, n.y, l, &p};
                        chosenDistance = g;
                    }
                    ++ties;
                }
            }
        }
        if (!have) {
            if (slack > 0)
                ++best;
            return false;
        }
        best = slack > 0 ? chosenDistance : std::min(best, chosenDistance);
        return true;
    }
};

} // namespace test_support
