// Movement paths and the opportunity-fire check on the large benchmark battle (the run
// folder's "valley.scn"), each against the cheapest plain code for the same work, its
// neighbours found inline:
//
// - the reachable hexes of one squad, against a plain flood by cost that expands as many
//   hexes from the same hex, each step's cost read from the terrain table;
// - a greedy path with retries for it across the map, against a plain greedy walk of as
//   many steps from the same hex toward the same target (each step to the cheapest
//   unvisited neighbour of the hexes walked, no farther from the target than the nearest
//   reached), its costs read from the terrain table; and against the reference step that
//   scans the whole list at every step;
// - the opportunity-fire check after a squad's move within reach of enemy firers (the
//   battle with its two sides brought into contact), against a plain walk of the hexes the
//   check must look at: the box of 20 hexes around the hex entered, each with its distance,
//   one draw of the generator, and a look at its stack.
//
// Goals: the reachable flood and the path search each within 4 times their floor; the
// check within 4 times its walk. For information: each search against a plain
// breadth-first flood over as many hexes, and the check against such a flood of the whole
// map.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <queue>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "common/ParameterData.h"
#include "common/Random.h"
#include "rules/HexSteps.h"
#include "rules/MovePath.h"
#include "tests/support/ReferenceGreedyStep.h"

namespace {

class BenchBattle : public test_support::ReferenceGreedyStep<MovePath> {
public:
    BenchBattle() { reference = false; }
    using MovePath::GridAt;
};

// The first squad of side 0 that may move, column by column: its hex and 1-based position;
// false when there is none.
bool FindSquad(const BenchBattle& b, HexPos& hex, int& position) {
    for (std::int32_t x = 0; x < b.map.Width(); ++x) {
        for (std::int32_t y = 0; y < b.map.Height(); ++y) {
            int p = 1;
            for (const PlacedUnit& u : b.StackAt(x, y)) {
                if (u.type->Kind() == OobKind::kSquad && NationSide(u.type->Nation()) == 0 &&
                    u.status == 0) {
                    hex = HexPos(x, y);
                    position = p;
                    return true;
                }
                ++p;
            }
        }
    }
    return false;
}

struct World {
    std::unique_ptr<BenchBattle> battle;
    HexPos squad;              // a squad of side 0 that may move
    int position = 0;          // its 1-based position
    HexPos far;                // a hex across the map
    std::size_t reachable = 0; // hexes of the squad's reachable flood
    std::size_t walked = 0;    // hexes the greedy path's walk added
    std::size_t examined = 0;  // those and their neighbours
    // The battle with side 1 brought within a few hexes of side 0, and the squad of side 0
    // nearest to side 1, whose move the check follows.
    std::unique_ptr<BenchBattle> contact;
    HexPos front;
    int firers = 0; // hexes of enemy firers within reach of it
    bool ok = false;
};

World& TheWorld() {
    static World w = [] {
        World world;
        world.battle = bench::LoadBenchBattle<BenchBattle>();
        world.contact = bench::LoadBenchBattle<BenchBattle>();
        if (!world.battle || !world.contact)
            return world;
        BenchBattle& b = *world.battle;
        if (!FindSquad(b, world.squad, world.position)) {
            std::fprintf(stderr, "no squad of side 0 found\n");
            return world;
        }
        world.far = HexPos(b.map.Width() - 1 - world.squad.x, b.map.Height() - 1 - world.squad.y);
        const int positions[1] = {world.position};
        PathList list;
        b.ReachableHexes(world.squad.x, world.squad.y, positions, 1, list);
        world.reachable = list.Count();
        HexPath path;
        b.PathTowardWithRetries(world.squad.x, world.squad.y, world.far.x, world.far.y, positions,
                                1, path, false);
        const std::int32_t width = b.map.Width(), height = b.map.Height();
        std::vector<char> seen(static_cast<std::size_t>(width) * height, 0);
        auto mark = [&](HexPos h) {
            char& s = seen[static_cast<std::size_t>(h.x) * height + h.y];
            world.examined += s == 0 ? 1 : 0;
            s = 1;
        };
        for (std::int32_t x = 0; x < width; ++x)
            for (std::int32_t y = 0; y < height; ++y)
                if (b.GridAt(x, y) != 0) {
                    ++world.walked;
                    mark(HexPos(x, y));
                    ForEachNeighbour(x, y, width, height, [&](int, HexPos n) { mark(n); });
                }

        // Side 1's stacks 100 columns west, as in the computer phase's benchmark in contact.
        BenchBattle& c = *world.contact;
        for (std::int32_t x = 100; x < c.map.Width(); ++x)
            for (std::int32_t y = 0; y < c.map.Height(); ++y)
                if (c.HexOwnerSide(x, y) == 1 && c.StackAt(x - 100, y).IsEmpty())
                    c.StackAt(x - 100, y).Swap(c.StackAt(x, y));
        c.RecomputeSpotting();
        // The hex of side 0 within reach of the most hexes of enemy firers.
        int most = 0;
        const std::int32_t r = OpportunityFire::kReach;
        for (std::int32_t x = 0; x < c.map.Width(); ++x)
            for (std::int32_t y = 0; y < c.map.Height(); ++y) {
                if (c.HexOwnerSide(x, y) != 0)
                    continue;
                int firers = 0;
                for (std::int32_t fx = std::max(0, x - r); fx <= std::min(width - 1, x + r); ++fx)
                    for (std::int32_t fy = std::max(0, y - r); fy <= std::min(height - 1, y + r);
                         ++fy)
                        if (c.HexOwnerSide(fx, fy) == 1 && c.HexHasOppFirer(fx, fy, x, y))
                            ++firers;
                if (firers > most) {
                    most = firers;
                    world.front = HexPos(x, y);
                }
            }
        world.firers = most;
        world.ok = most > 0;
        if (!world.ok)
            std::fprintf(stderr, "no hex of side 0 within reach of enemy firers\n");
        return world;
    }();
    return w;
}

bool Ready(benchmark::State& state) {
    if (TheWorld().ok)
        return true;
    state.SkipWithError("no battle");
    return false;
}

// ---- The searches and the check -----------------------------------------------------------

PathList& FloodList() {
    static PathList list;
    return list;
}

void ReachableFlood() {
    World& w = TheWorld();
    const int positions[1] = {w.position};
    w.battle->ReachableHexes(w.squad.x, w.squad.y, positions, 1, FloodList());
    benchmark::DoNotOptimize(FloodList().Head());
}

void GreedyPath(bool reference) {
    World& w = TheWorld();
    const int positions[1] = {w.position};
    static HexPath path;
    w.battle->reference = reference;
    benchmark::DoNotOptimize(w.battle->PathTowardWithRetries(w.squad.x, w.squad.y, w.far.x, w.far.y,
                                                             positions, 1, path, false));
    w.battle->reference = false;
}

int oppFireDrawn = 0;
int oppFireChecks = 0;

void OppFireCheck() {
    World& w = TheWorld();
    const bool drawn = w.contact->CheckAfterMove(w.front.x, w.front.y);
    oppFireDrawn += drawn ? 1 : 0;
    ++oppFireChecks;
    benchmark::DoNotOptimize(drawn);
}

// Before each check: a check at a hex of side 0 far from the enemy draws no fire, which
// puts the chance divisor back to 1, as after a move that drew none.
void ResetChanceDivisor() {
    World& w = TheWorld();
    w.contact->CheckAfterMove(w.squad.x, w.squad.y);
}

// ---- The floors ---------------------------------------------------------------------------

// The terrain cost of entering (x, y), from the parameter table.
std::int32_t TerrainCost(const BenchBattle& b, std::int32_t x, std::int32_t y) {
    const std::int32_t t = b.map.TerrainUnderConditions(x, y, b.groundConditions);
    return std::max<std::int32_t>(1, b.params[Param::kInfantryTerrainCost + t]);
}

// A grid of the map's size that is reset only where it was marked.
class MarkGrid {
public:
    explicit MarkGrid(const BenchBattle& b)
        : height_(b.map.Height()),
          cells_(static_cast<std::size_t>(b.map.Width()) * b.map.Height(), 0) {
        marked_.reserve(cells_.size());
    }
    void Reset() {
        for (std::size_t i : marked_)
            cells_[i] = 0;
        marked_.clear();
    }
    std::int32_t& At(HexPos h) { return cells_[static_cast<std::size_t>(h.x) * height_ + h.y]; }
    void Mark(HexPos h, std::int32_t value) {
        const std::size_t i = static_cast<std::size_t>(h.x) * height_ + h.y;
        cells_[i] = value;
        marked_.push_back(i);
    }

private:
    std::int32_t height_;
    std::vector<std::int32_t> cells_;
    std::vector<std::size_t> marked_;
};

// A breadth-first flood from the squad's hex that expands `limit` hexes (or, with limit 0,
// the whole map).
void PlainFlood(std::size_t limit) {
    World& w = TheWorld();
    const std::int32_t width = w.battle->map.Width(), height = w.battle->map.Height();
    static MarkGrid grid(*w.battle);
    static std::vector<HexPos> queue;
    grid.Reset();
    queue.clear();
    queue.push_back(w.squad);
    grid.Mark(w.squad, 1);
    for (std::size_t i = 0; i < queue.size() && (limit == 0 || i < limit); ++i) {
        const HexPos h = queue[i];
        ForEachNeighbour(h.x, h.y, width, height, [&](int, HexPos n) {
            if (grid.At(n) == 0) {
                grid.Mark(n, 1);
                queue.push_back(n);
            }
        });
    }
    benchmark::DoNotOptimize(queue.data());
}

// A flood by cost from the squad's hex that expands `limit` hexes, the cheapest first, each
// step costing the terrain of the hex entered; the candidates wait in a list per cost.
void PlainCostFlood(std::size_t limit) {
    World& w = TheWorld();
    BenchBattle& b = *w.battle;
    const std::int32_t width = b.map.Width(), height = b.map.Height();
    static MarkGrid grid(b);
    static std::vector<std::vector<HexPos>> buckets;
    grid.Reset();
    for (auto& bucket : buckets)
        bucket.clear();
    auto push = [&](std::int32_t cost, HexPos h) {
        if (buckets.size() <= static_cast<std::size_t>(cost))
            buckets.resize(static_cast<std::size_t>(cost) + 1);
        buckets[static_cast<std::size_t>(cost)].push_back(h);
    };
    push(0, w.squad);
    std::size_t expanded = 0;
    for (std::size_t cost = 0; cost < buckets.size() && expanded < limit; ++cost) {
        for (std::size_t i = 0; i < buckets[cost].size() && expanded < limit; ++i) {
            const HexPos h = buckets[cost][i];
            if (grid.At(h) != 0)
                continue;
            grid.Mark(h, 1);
            ++expanded;
            ForEachNeighbour(h.x, h.y, width, height, [&](int, HexPos n) {
                if (grid.At(n) == 0)
                    push(static_cast<std::int32_t>(cost) + TerrainCost(b, n.x, n.y), n);
            });
        }
    }
    benchmark::DoNotOptimize(expanded);
}

// A greedy walk of `steps` steps from the squad's hex toward the target: each step to the
// cheapest unvisited neighbour of the hexes walked (a heap of candidate steps by cost) that
// lies no farther from the target than the nearest hex reached so far.
void PlainGreedyWalk(std::size_t steps) {
    World& w = TheWorld();
    BenchBattle& b = *w.battle;
    const std::int32_t width = b.map.Width(), height = b.map.Height();
    const HexPos target = w.far;
    struct Candidate {
        std::int32_t cost;
        std::int32_t order;
        std::int32_t distance;
        HexPos to;
        bool operator<(const Candidate& o) const {
            return cost != o.cost ? cost > o.cost : order > o.order;
        }
    };
    static MarkGrid grid(b);
    static std::vector<Candidate> heap;
    grid.Reset();
    heap.clear();
    std::int32_t best = HexDistance(w.squad.x, w.squad.y, target.x, target.y);
    std::int32_t order = 0;
    HexPos current = w.squad;
    std::int32_t cost = 0;
    for (std::size_t s = 0; s < steps; ++s) {
        grid.Mark(current, 1);
        if (current == target)
            break;
        ForEachNeighbour(current.x, current.y, width, height, [&](int, HexPos n) {
            if (grid.At(n) != 0)
                return;
            const std::int32_t d = HexDistance(n.x, n.y, target.x, target.y);
            if (d <= best) {
                heap.push_back({cost + TerrainCost(b, n.x, n.y), order++, d, n});
                std::push_heap(heap.begin(), heap.end());
            }
        });
        bool found = false;
        while (!heap.empty() && !found) {
            std::pop_heap(heap.begin(), heap.end());
            const Candidate c = heap.back();
            heap.pop_back();
            if (grid.At(c.to) != 0 || c.distance > best)
                continue;
            current = c.to;
            cost = c.cost;
            best = std::min(best, c.distance);
            found = true;
        }
        if (!found)
            break;
    }
    benchmark::DoNotOptimize(current);
}

// The hexes the check looks at, plainly: every hex of the box of the reach around the hex
// entered, column by column, with its distance, one draw, and the side of its stack when it
// holds units.
void PlainBoxWalk() {
    World& w = TheWorld();
    const BenchBattle& b = *w.contact;
    static Random random(1);
    const std::int32_t r = OpportunityFire::kReach;
    const HexPos t = w.front;
    std::int32_t found = 0;
    for (std::int32_t x = std::max(0, t.x - r); x <= std::min(b.map.Width() - 1, t.x + r); ++x)
        for (std::int32_t y = std::max(0, t.y - r); y <= std::min(b.map.Height() - 1, t.y + r);
             ++y) {
            const std::int32_t d = HexDistance(x, y, t.x, t.y);
            const bool drawn = random.Next() < 1.0 / (d + 1);
            if (!b.StackAt(x, y).IsEmpty() && b.HexOwnerSide(x, y) == 1)
                found += drawn ? 2 : 1;
        }
    benchmark::DoNotOptimize(found);
}

// ---- The table of single timings ----------------------------------------------------------

void Loop(benchmark::State& state, void (*work)()) {
    if (!Ready(state))
        return;
    for (auto _ : state)
        work();
}

void BM_ReachableFlood(benchmark::State& state) {
    Loop(state, ReachableFlood);
    state.counters["hexes"] = static_cast<double>(TheWorld().reachable);
}
void BM_GreedyPath(benchmark::State& state) {
    Loop(state, [] { GreedyPath(false); });
    state.counters["walked"] = static_cast<double>(TheWorld().walked);
    state.counters["examined"] = static_cast<double>(TheWorld().examined);
}
void BM_GreedyPathReference(benchmark::State& state) {
    Loop(state, [] { GreedyPath(true); });
}
void BM_OppFireCheckInReach(benchmark::State& state) {
    if (!Ready(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        ResetChanceDivisor();
        state.ResumeTiming();
        OppFireCheck();
    }
    state.counters["firers"] = TheWorld().firers;
}
void BM_CostFloodFloor(benchmark::State& state) {
    Loop(state, [] { PlainCostFlood(TheWorld().reachable); });
}
void BM_GreedyWalkFloor(benchmark::State& state) {
    Loop(state, [] { PlainGreedyWalk(TheWorld().walked); });
}
void BM_BoxWalkFloor(benchmark::State& state) {
    Loop(state, PlainBoxWalk);
}
void BM_PlainFloodOfTheMap(benchmark::State& state) {
    Loop(state, [] { PlainFlood(0); });
}
BENCHMARK(BM_ReachableFlood);
BENCHMARK(BM_GreedyPath);
BENCHMARK(BM_GreedyPathReference);
BENCHMARK(BM_OppFireCheckInReach);
BENCHMARK(BM_CostFloodFloor);
BENCHMARK(BM_GreedyWalkFloor);
BENCHMARK(BM_BoxWalkFloor);
BENCHMARK(BM_PlainFloodOfTheMap)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        if (!TheWorld().ok)
            return;
        const std::size_t reachable = TheWorld().reachable;
        const std::size_t walked = TheWorld().walked;
        const std::size_t examined = TheWorld().examined;
        const int flood = g.Add("reachable flood", ReachableFlood);
        const int floodFloor =
            g.Add("plain flood by cost, as many hexes", [=] { PlainCostFlood(reachable); });
        const int bfsReachable =
            g.Add("breadth-first flood, as many hexes", [=] { PlainFlood(reachable); });
        const int path = g.Add("greedy path", [] { GreedyPath(false); });
        const int pathFloor =
            g.Add("plain greedy walk, as many steps", [=] { PlainGreedyWalk(walked); });
        const int bfsExamined =
            g.Add("breadth-first flood of the hexes it looked at", [=] { PlainFlood(examined); });
        const int reference = g.Add("greedy path, reference scan", [] { GreedyPath(true); });
        const int check =
            g.Add("opportunity-fire check in reach", OppFireCheck, ResetChanceDivisor);
        const int box = g.Add("plain walk of the check's box", PlainBoxWalk);
        const int map = g.Add("breadth-first flood of the map", [] { PlainFlood(0); });
        using bench::Bound;
        g.Ratio("reachable flood / plain flood by cost of as many hexes", flood, floodFloor,
                Bound::kAtMost, 4);
        g.Ratio("greedy path / plain greedy walk of as many steps", path, pathFloor, Bound::kAtMost,
                4);
        g.Ratio("opportunity-fire check in reach / plain walk of its box", check, box,
                Bound::kAtMost, 4);
        g.Ratio("reachable flood / breadth-first flood of as many hexes", flood, bfsReachable);
        g.Ratio("greedy path / breadth-first flood of the hexes it looked at", path, bfsExamined);
        g.Ratio("greedy path, reference scan / greedy path", reference, path);
        g.Ratio("opportunity-fire check in reach / breadth-first flood of the map", check, map);
        g.Value(
            "checks that drew fire",
            [] { return oppFireChecks ? 100.0 * oppFireDrawn / oppFireChecks : 0; }, Bound::kNone,
            0, " %");
    });
}
