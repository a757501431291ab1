// Movement paths and the opportunity-fire check on the large benchmark battle (the run
// folder's "bench.scn"), against a plain breadth-first flood of the same map:
//
// - the reachable hexes of one squad, and a greedy path for it across the map;
// - the opportunity-fire check after one move of that squad;
// - the floor: a breadth-first flood of every hex of the map through its neighbours.
//
// Goals: the reachable flood within 3 times the plain flood; the check after one move
// cheaper than one plain flood (both ratios are printed).

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/GameTables.h"
#include "common/HexGeometry.h"
#include "rules/MovePath.h"

namespace {

class BenchBattle : public MovePath {};

struct World {
    std::unique_ptr<BenchBattle> battle;
    HexPos squad;     // a squad of side 0 that may move
    int position = 0; // its 1-based position
    HexPos far;       // a hex across the map
    bool ok = false;
};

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
        if (!world.ok)
            std::fprintf(stderr, "no squad of side 0 found\n");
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

void BM_GreedyPath(benchmark::State& state) {
    World& w = TheWorld();
    if (!w.ok) {
        state.SkipWithError("no battle");
        return;
    }
    const int positions[1] = {w.position};
    HexPath path;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.battle->PathTowardWithRetries(
            w.squad.x, w.squad.y, w.far.x, w.far.y, positions, 1, path, false));
    }
    state.counters["hexes"] = static_cast<double>(path.Count());
}
BENCHMARK(BM_GreedyPath);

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

// The floor: every hex of the map reached once through its neighbours, breadth first.
void BM_PlainFlood(benchmark::State& state) {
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
    for (auto _ : state) {
        std::fill(seen.begin(), seen.end(), 0);
        queue.clear();
        queue.push_back(w.squad);
        seen[static_cast<std::size_t>(w.squad.x) * height + w.squad.y] = 1;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const HexPos h = queue[i];
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                HexPos n;
                if (!HexNeighbour(d, h.x, h.y, n, width, height))
                    continue;
                std::int32_t& s = seen[static_cast<std::size_t>(n.x) * height + n.y];
                if (s == 0) {
                    s = seen[static_cast<std::size_t>(h.x) * height + h.y] + 1;
                    queue.push_back(n);
                }
            }
        }
        benchmark::DoNotOptimize(queue.data());
    }
    state.counters["hexes"] = static_cast<double>(queue.size());
}
BENCHMARK(BM_PlainFlood);

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(
        argc, argv,
        {{"reachable flood / plain flood", "BM_ReachableFlood", "BM_PlainFlood",
          " (goal at most 3)"},
         {"greedy path / plain flood", "BM_GreedyPath", "BM_PlainFlood"},
         {"opportunity-fire check / plain flood", "BM_OppFireCheck", "BM_PlainFlood",
          " (goal below 1)"}});
}
