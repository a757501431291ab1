// The scenario editor's map shift on the benchmark battle (every unit stack, objective,
// feature word, owner and facing moved by one column and one row, and back) against a
// plain copy of the same five grids. Goal: within 3 times the copy, the two measured
// interleaved.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "common/ScenarioState.h"

namespace {

ScenarioState& Battle() {
    static std::unique_ptr<ScenarioState> battle = bench::LoadBenchBattle<ScenarioState>();
    return *battle;
}

// One shift, alternately by (1, 1) and back.
struct Shift {
    int sign = 1;
    void Run() {
        Battle().ShiftMap(sign, sign);
        sign = -sign;
        benchmark::ClobberMemory();
    }
};

// The floor: a copy of the five grids.
struct PlainGridCopy {
    HexGrid<UnitStack> stacks;
    HexGrid<ObjectiveCell> objectives;
    HexGrid<std::uint32_t> features;
    HexGrid<std::int32_t> owners;
    HexGrid<HexsideSet> facings;
    void Run() {
        const ScenarioState& b = Battle();
        stacks = b.stacks.Cells();
        objectives = b.objectives;
        features = b.features;
        owners = b.fortificationOwner;
        facings = b.fortificationFacing;
        benchmark::DoNotOptimize(stacks.Size());
        benchmark::ClobberMemory();
    }
};

Shift shift;
PlainGridCopy copy;

void BM_ShiftMap(benchmark::State& state) {
    for (auto _ : state)
        shift.Run();
    state.counters["hexes"] = double(Battle().Width()) * Battle().Height();
}
BENCHMARK(BM_ShiftMap)->Unit(benchmark::kMicrosecond);

void BM_PlainGridCopy(benchmark::State& state) {
    for (auto _ : state)
        copy.Run();
}
BENCHMARK(BM_PlainGridCopy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        const int a = g.Add("map shift", [] { shift.Run(); });
        const int b = g.Add("plain copy of the five grids", [] { copy.Run(); });
        g.Ratio("shift / copy", a, b, bench::Bound::kAtMost, 3);
    });
}
