// Line of sight and spotting on a large battle.
//
// - One line-of-sight trace over about 60 hexes, against its floor: a bare walk over the
//   same hexes (the same edge crossings, no rules). Goal: within 3 times the floor.
// - A full spotting recompute on a 200 x 100 battle, then with the map's area doubled and
//   with the number of stacks doubled, each reported per line it traced: its time over the
//   number of traces times one bare walk (the number of traces is a counter). Goal: each
//   within 1.5. Doubling the area should cost at most about twice; doubling the stacks
//   doubles both the observers and the targets, so it is not compared with the first.
//   Those battles are built here through the stack operations, from a fixed seed.
// - A full spotting recompute on the large benchmark battle of the run folder ("valley.scn").

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "common/HexGeometry.h"
#include "common/MapTables.h"
#include "common/ParameterData.h"
#include "common/SquadNode.h"
#include "rules/CombatDamage.h"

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

void BM_LosTrace(benchmark::State& state) {
    auto w = MakeWorld(200, 100, 0, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(w->battle->TracePath(kFrom.x, kFrom.y, kTo.x, kTo.y, 0, false));
}
BENCHMARK(BM_LosTrace);

// The floor: the same hexes, found by the same edge crossings, with nothing tested.
void BM_LosFloor(benchmark::State& state) {
    auto w = MakeWorld(200, 100, 0, false);
    const HexMap& map = w->battle->map;
    HexsideSet first, second;
    HexsideSet::Toward(kFrom.x, kFrom.y, kTo.x, kTo.y, first, second);
    double slope = 0, intercept = 0;
    HexCentreLine(kFrom.x, kFrom.y, kTo.x, kTo.y, slope, intercept);
    const HexsideSet sides[3] = {first, first.Clockwise(), first.CounterClockwise()};
    for (auto _ : state) {
        HexPos h = kFrom;
        std::int32_t sum = 0;
        while (h != kTo) {
            sum += map.Cell(h.x, h.y).terrain;
            HexsideSet exit = HexsideSet::NoDirection;
            for (HexsideSet s : sides) {
                if (LineOfSight::CrossesHexside(s, h.x, h.y, slope, intercept)) {
                    exit = s;
                    break;
                }
            }
            if (!exit.IsValid() || !HexNeighbour(exit, h.x, h.y, h, map.Width(), map.Height()))
                break;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_LosFloor);

// Traces per recompute, by benchmark name.
std::map<std::string, double>& Traces() {
    static std::map<std::string, double> traces;
    return traces;
}

void BM_Recompute(benchmark::State& state) {
    auto w = MakeWorld(static_cast<std::int32_t>(state.range(0)),
                       static_cast<std::int32_t>(state.range(1)),
                       static_cast<std::int32_t>(state.range(2)));
    const std::int64_t before = w->battle->TraceCount();
    w->battle->RecomputeSpotting();
    const auto traces = static_cast<double>(w->battle->TraceCount() - before);
    for (auto _ : state)
        w->battle->RecomputeSpotting();
    state.counters["traces"] = traces;
    Traces()["BM_Recompute/" + std::to_string(state.range(0)) + "/" +
             std::to_string(state.range(1)) + "/" + std::to_string(state.range(2))] = traces;
}
BENCHMARK(BM_Recompute)
    ->Args({200, 100, 150})
    ->Args({200, 200, 150})
    ->Args({200, 100, 300})
    ->Unit(benchmark::kMillisecond);

void BM_RecomputeBenchBattle(benchmark::State& state) {
    static const std::unique_ptr<BenchBattle> battle = bench::LoadBenchBattle<BenchBattle>();
    if (!battle) {
        state.SkipWithError("the benchmark battle is missing");
        return;
    }
    for (auto _ : state)
        battle->RecomputeSpotting();
    std::int64_t stacks = 0;
    for (std::int32_t x = 0; x < battle->map.Width(); ++x)
        for (std::int32_t y = 0; y < battle->map.Height(); ++y)
            stacks += battle->HexHasUnits(x, y) ? 1 : 0;
    state.counters["hexes"] = static_cast<double>(battle->map.Width()) * battle->map.Height();
    state.counters["stacks"] = static_cast<double>(stacks);
}
BENCHMARK(BM_RecomputeBenchBattle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(
        argc, argv,
        {{"trace / floor", "BM_LosTrace", "BM_LosFloor", " (goal: at most 2.5)"},
         {"recompute, area doubled", "BM_Recompute/200/200/150", "BM_Recompute/200/100/150",
          " (goal: at most about 2)"},
         {"recompute per line traced / bare walk", "BM_Recompute/200/100/150", "BM_LosFloor",
          " (goal: at most 1.5)", &Traces()["BM_Recompute/200/100/150"]},
         {"recompute per line traced / bare walk, area doubled", "BM_Recompute/200/200/150",
          "BM_LosFloor", " (goal: at most 1.5)", &Traces()["BM_Recompute/200/200/150"]},
         {"recompute per line traced / bare walk, stacks doubled", "BM_Recompute/200/100/300",
          "BM_LosFloor", " (goal: at most 1.5)", &Traces()["BM_Recompute/200/100/300"]}});
}
