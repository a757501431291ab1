// Line of sight and spotting.
//
// - One line-of-sight trace over about 60 hexes of open ground, against its floor: a bare
//   walk over the same hexes (the same edge crossings, each step to the neighbour inline,
//   no rules). Goal: within 2.5 times the floor.
// - A full spotting recompute on the large battle at 1, 2 and 4 times its hexes at the same
//   density (the data generator's battle with a front that many times as long and that many
//   times the stacks). Goal: its cost growing with the hexes with an exponent of at most
//   1.2 (in proportion, but for the larger battle's cache misses).
// - A full spotting recompute on a 200 x 100 battle of scattered woods and hills with 150
//   and with 300 squads a side, each reported per line it traced: its time over the number
//   of traces times one bare walk (the number of traces is a counter). Goal: each within
//   1.5. Those battles are built here through the stack operations, from a fixed seed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "bench/GrowthBattles.h"
#include "common/HexGeometry.h"
#include "common/MapTables.h"
#include "common/ParameterData.h"
#include "common/SquadNode.h"
#include "rules/CombatDamage.h"
#include "rules/HexSteps.h"

namespace {

class BenchBattle : public CombatDamage {};

struct World {
    std::unique_ptr<BenchBattle> battle = std::make_unique<BenchBattle>();
    std::unique_ptr<SquadNode> squad[2];
};

// A map of scattered woods and hills (or open ground, so that a trace runs its whole length) with
// `stacksPerSide` squads a side, the two sides in facing halves of the map.
std::unique_ptr<World> MakeWorld(std::int32_t width, std::int32_t height,
                                 std::int32_t stacksPerSide, bool rough = true) {
    auto w = std::make_unique<World>();
    BenchBattle& b = *w->battle;
    b.map = HexMap(width, height);
    b.LoadData();
    b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, 10);
    b.map.SetLevelHeight(1, 20);
    Random r(12345);
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
            const double v = r.Next();
            if (!rough)
                continue;
            if (v < 0.04)
                b.map.Cell(x, y).terrain = kTerrainTrees;
            else if (v < 0.06)
                b.map.Cell(x, y).level = 1;
        }
    }
    for (int side = 0; side < 2; ++side) {
        w->squad[side] = std::make_unique<SquadNode>(side == 0 ? 15 : 0, nullptr);
        w->squad[side]->SetStrength(6);
        for (std::int32_t i = 0; i < stacksPerSide; ++i) {
            const std::int32_t half = width / 2;
            const std::int32_t x = side * half + static_cast<std::int32_t>(r.Next() * half);
            const std::int32_t y = static_cast<std::int32_t>(r.Next() * height);
            b.PlaceUnit(PlacedUnit::PlacedUnitOfType(w->squad[side].get()), x, y);
        }
    }
    return w;
}

const HexPos kFrom(10, 40);
const HexPos kTo(70, 57);

World& OpenGround() {
    static const std::unique_ptr<World> w = MakeWorld(200, 100, 0, false);
    return *w;
}

void Trace() {
    benchmark::DoNotOptimize(
        OpenGround().battle->TracePath(kFrom.x, kFrom.y, kTo.x, kTo.y, 0, false));
}

// The floor: the same hexes, found by the same edge crossings, with nothing tested.
void BareWalk() {
    static const struct Line {
        double slope = 0, intercept = 0;
        HexsideSet sides[3];
        Line() {
            HexsideSet first, second;
            HexsideSet::Toward(kFrom.x, kFrom.y, kTo.x, kTo.y, first, second);
            HexCentreLine(kFrom.x, kFrom.y, kTo.x, kTo.y, slope, intercept);
            sides[0] = first;
            sides[1] = first.Clockwise();
            sides[2] = first.CounterClockwise();
        }
    } line;
    const HexMap& map = OpenGround().battle->map;
    HexPos h = kFrom;
    std::int32_t sum = 0;
    while (h != kTo) {
        sum += map.Cell(h.x, h.y).terrain;
        int exit = -1;
        for (HexsideSet s : line.sides) {
            if (LineOfSight::CrossesHexside(s, h.x, h.y, line.slope, line.intercept)) {
                exit = s.IndexOf();
                break;
            }
        }
        if (exit < 0 || !NeighbourAt(exit, h.x, h.y, map.Width(), map.Height(), h))
            break;
    }
    benchmark::DoNotOptimize(sum);
}

// The battles of the recompute per line traced, and the traces of one recompute of each.
struct TracedWorld {
    std::unique_ptr<World> world;
    double traces = 0;
};
TracedWorld& Scattered(std::int32_t stacksPerSide) {
    static std::map<std::int32_t, TracedWorld> worlds;
    TracedWorld& t = worlds[stacksPerSide];
    if (!t.world) {
        t.world = MakeWorld(200, 100, stacksPerSide);
        const std::int64_t before = t.world->battle->TraceCount();
        t.world->battle->RecomputeSpotting();
        t.traces = static_cast<double>(t.world->battle->TraceCount() - before);
    }
    return t;
}

BenchBattle* Growth(int scale) {
    static std::map<int, std::unique_ptr<BenchBattle>> battles;
    auto& b = battles[scale];
    if (!b)
        b = bench::LoadGrowthBattle<BenchBattle>(scale);
    return b.get();
}

void BM_LosTrace(benchmark::State& state) {
    for (auto _ : state)
        Trace();
}
void BM_LosFloor(benchmark::State& state) {
    for (auto _ : state)
        BareWalk();
}
BENCHMARK(BM_LosTrace);
BENCHMARK(BM_LosFloor);

void BM_RecomputeScattered(benchmark::State& state) {
    TracedWorld& t = Scattered(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        t.world->battle->RecomputeSpotting();
    state.counters["traces"] = t.traces;
}
BENCHMARK(BM_RecomputeScattered)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_RecomputeLarge(benchmark::State& state) {
    BenchBattle* b = Growth(static_cast<int>(state.range(0)));
    if (!b) {
        state.SkipWithError("the battle is missing");
        return;
    }
    for (auto _ : state)
        b->RecomputeSpotting();
    std::int64_t stacks = 0;
    for (std::int32_t x = 0; x < b->map.Width(); ++x)
        for (std::int32_t y = 0; y < b->map.Height(); ++y)
            stacks += b->HexHasUnits(x, y) ? 1 : 0;
    state.counters["hexes"] = static_cast<double>(b->map.Width()) * b->map.Height();
    state.counters["stacks"] = static_cast<double>(stacks);
}
BENCHMARK(BM_RecomputeLarge)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        using bench::Bound;
        const int trace = g.Add("line-of-sight trace", Trace);
        const int walk = g.Add("bare walk of its hexes", BareWalk);
        g.Ratio("trace / bare walk", trace, walk, Bound::kAtMost, 2.5);
        std::vector<int> recomputes;
        std::vector<double> hexes;
        for (int scale : bench::kGrowthScales) {
            BenchBattle* b = Growth(scale);
            if (!b)
                return;
            recomputes.push_back(g.Add("spotting recompute, large battle x" + std::to_string(scale),
                                       [b] { b->RecomputeSpotting(); }));
            hexes.push_back(bench::GrowthHexes(scale));
        }
        g.Growth("spotting recompute, growth with the hexes", recomputes, hexes, Bound::kAtMost,
                 1.2);
        for (std::int32_t stacks : {150, 300}) {
            TracedWorld& t = Scattered(stacks);
            const int recompute =
                g.Add("spotting recompute, " + std::to_string(stacks) + " squads a side",
                      [&t] { t.world->battle->RecomputeSpotting(); });
            g.Ratio("recompute per line traced / bare walk, " + std::to_string(stacks) +
                        " squads a side",
                    recompute, walk, Bound::kAtMost, 1.5, &t.traces);
        }
    });
}
