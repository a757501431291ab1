// Movement paths and the opportunity-fire check on the large benchmark battle (the run
// folder's "valley.scn"), each against a plain breadth-first flood:
//
// - the reachable hexes of one squad, against a plain flood of as many hexes from the same
//   hex of the same map;
// - a greedy path with retries for it across the map, against a plain flood of as many hexes
//   as the search looked at (the hexes of its list and their neighbours), and against the
//   reference step that scans the whole list at every step;
// - the opportunity-fire check after one move of that squad, against a plain flood of the
//   whole map.
//
// Goals: the reachable flood and the path search each within 4 times their floor; the check
// after one move cheaper than one flood of the whole map (the ratios are printed).

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "rules/HexSteps.h"
#include "rules/MovePath.h"
#include "tests/support/ReferenceGreedyStep.h"

namespace {

class BenchBattle : public test_support::ReferenceGreedyStep<MovePath> {
public:
    BenchBattle() { reference = false; }
    using MovePath::GridAt;
};

struct World {
    std::unique_ptr<BenchBattle> battle;
    HexPos squad;              // a squad of side 0 that may move
    int position = 0;          // its 1-based position
    HexPos far;                // a hex across the map
    std::size_t reachable = 0; // hexes of the squad's reachable flood
    std::size_t examined = 0;  // hexes the greedy path looked at
    bool ok = false;
};

// The hexes the last search marked in the cost grid and their neighbours.
std::size_t ExaminedHexes(BenchBattle& b) {
    const std::int32_t width = b.map.Width(), height = b.map.Height();
    std::vector<char> seen(static_cast<std::size_t>(width) * height, 0);
    std::size_t n = 0;
    auto mark = [&](std::int32_t x, std::int32_t y) {
        char& s = seen[static_cast<std::size_t>(x) * height + y];
        n += s == 0 ? 1 : 0;
        s = 1;
    };
    for (std::int32_t x = 0; x < width; ++x)
        for (std::int32_t y = 0; y < height; ++y) {
            if (b.GridAt(x, y) == 0)
                continue;
            mark(x, y);
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                HexPos h;
                if (HexNeighbour(d, x, y, h, width, height))
                    mark(h.x, h.y);
            }
        }
    return n;
}

World& TheWorld() {
    static World w = [] {
        World world;
        world.battle = bench::LoadBenchBattle<BenchBattle>();
        if (!world.battle)
            return world;
        BenchBattle& b = *world.battle;
        for (std::int32_t x = 0; x < b.map.Width() && world.squad.IsNone(); ++x)
            for (std::int32_t y = 0; y < b.map.Height() && world.squad.IsNone(); ++y) {
                int p = 1;
                for (const PlacedUnit& u : b.StackAt(x, y)) {
                    if (u.type->Kind() == OobKind::kSquad && NationSide(u.type->Nation()) == 0 &&
                        u.status == 0) {
                        world.squad = HexPos(x, y);
                        world.position = p;
                        break;
                    }
                    ++p;
                }
            }
        world.far = HexPos(b.map.Width() - 1 - world.squad.x, b.map.Height() - 1 - world.squad.y);
        world.ok = !world.squad.IsNone();
        if (!world.ok) {
            std::fprintf(stderr, "no squad of side 0 found\n");
            return world;
        }
        const int positions[1] = {world.position};
        PathList list;
        b.ReachableHexes(world.squad.x, world.squad.y, positions, 1, list);
        world.reachable = list.Count();
        HexPath path;
        b.PathTowardWithRetries(world.squad.x, world.squad.y, world.far.x, world.far.y, positions,
                                1, path, false);
        world.examined = ExaminedHexes(b);
        return world;
    }();
    return w;
}

void BM_ReachableFlood(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no battle");
        return;
    }
    const int positions[1] = {w.position};
    PathList list;
    for (auto _ : state) {
        w.battle->ReachableHexes(w.squad.x, w.squad.y, positions, 1, list);
        benchmark::DoNotOptimize(list.Head());
    }
    state.counters["hexes"] = static_cast<double>(list.Count());
}
BENCHMARK(BM_ReachableFlood);

void GreedyPath(benchmark::State& state, bool reference) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no battle");
        return;
    }
    const int positions[1] = {w.position};
    HexPath path;
    w.battle->reference = reference;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.battle->PathTowardWithRetries(
            w.squad.x, w.squad.y, w.far.x, w.far.y, positions, 1, path, false));
    }
    w.battle->reference = false;
    state.counters["hexes"] = static_cast<double>(path.Count());
    state.counters["examined"] = static_cast<double>(w.examined);
}
void BM_GreedyPath(benchmark::State& state) {
    GreedyPath(state, false);
}
void BM_GreedyPathReference(benchmark::State& state) {
    GreedyPath(state, true);
}
BENCHMARK(BM_GreedyPath);
BENCHMARK(BM_GreedyPathReference);

void BM_OppFireCheck(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no battle");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(w.battle->CheckAfterMove(w.squad.x, w.squad.y));
}
BENCHMARK(BM_OppFireCheck);

// The floors: a breadth-first flood from the squad's hex through the neighbours until
// `limit` hexes are reached, in a grid of the map's size that is reset where it was marked.
// The goals' floors find neighbours with HexNeighbour; the searches find them inline
// (ForEachNeighbour), and the floors that do the same are printed beside them.
void PlainFlood(benchmark::State& state, std::size_t limit, bool inlineNeighbours = false) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no battle");
        return;
    }
    const std::int32_t width = w.battle->map.Width();
    const std::int32_t height = w.battle->map.Height();
    std::vector<std::int32_t> seen(static_cast<std::size_t>(width) * height);
    std::vector<HexPos> queue;
    queue.reserve(seen.size());
    auto at = [&](HexPos h) -> std::int32_t& {
        return seen[static_cast<std::size_t>(h.x) * height + h.y];
    };
    for (auto _ : state) {
        for (const HexPos& h : queue)
            at(h) = 0;
        queue.clear();
        queue.push_back(w.squad);
        at(w.squad) = 1;
        for (std::size_t i = 0; i < queue.size() && queue.size() < limit; ++i) {
            const HexPos h = queue[i];
            auto visit = [&](HexPos n) {
                std::int32_t& s = at(n);
                if (s == 0 && queue.size() < limit) {
                    s = at(h) + 1;
                    queue.push_back(n);
                }
            };
            if (inlineNeighbours) {
                ForEachNeighbour(h.x, h.y, width, height, [&](int, HexPos n) { visit(n); });
                continue;
            }
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next())
                if (HexPos n; HexNeighbour(d, h.x, h.y, n, width, height))
                    visit(n);
        }
        benchmark::DoNotOptimize(queue.data());
    }
    state.counters["hexes"] = static_cast<double>(queue.size());
}
void BM_PlainFlood(benchmark::State& state) {
    PlainFlood(state, SIZE_MAX);
}
void BM_FloodFloor(benchmark::State& state) {
    PlainFlood(state, TheWorld().reachable);
}
void BM_PathFloor(benchmark::State& state) {
    PlainFlood(state, TheWorld().examined);
}
void BM_FloodFloorInline(benchmark::State& state) {
    PlainFlood(state, TheWorld().reachable, true);
}
void BM_PathFloorInline(benchmark::State& state) {
    PlainFlood(state, TheWorld().examined, true);
}
BENCHMARK(BM_PlainFlood);
BENCHMARK(BM_FloodFloor);
BENCHMARK(BM_PathFloor);
BENCHMARK(BM_FloodFloorInline);
BENCHMARK(BM_PathFloorInline);

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(
        argc, argv,
        {{"reachable flood / plain flood of as many hexes", "BM_ReachableFlood", "BM_FloodFloor",
          " (goal at most 4)"},
         {"greedy path / plain flood of the hexes it looked at", "BM_GreedyPath", "BM_PathFloor",
          " (goal at most 4)"},
         {"reachable flood / the same flood, neighbours found inline", "BM_ReachableFlood",
          "BM_FloodFloorInline"},
         {"greedy path / the same flood, neighbours found inline", "BM_GreedyPath",
          "BM_PathFloorInline"},
         {"greedy path, reference scan / greedy path", "BM_GreedyPathReference", "BM_GreedyPath"},
         {"opportunity-fire check / plain flood of the map", "BM_OppFireCheck", "BM_PlainFlood",
          " (goal below 1)"}});
}
