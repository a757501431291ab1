#pragma once
// The greedy step of the path searches as it was first written: every step scans the whole
// list and costs every open neighbour again. Kept as the reference that the searches must
// match (paths, costs and tie-break draws) and as the baseline the benchmarks measure them
// against. With `reference` false the battle's own step runs.

#include <climits>
#include <cstdint>

#include "common/HexGeometry.h"
#include "rules/MovePath.h"

namespace test_support {

template <class Layer>
class ReferenceGreedyStep : public Layer {
public:
    bool reference = true;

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
