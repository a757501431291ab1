// The scenario editor's map shift on the benchmark battle (every unit stack, objective,
// feature word, owner and facing moved by one column and one row, and back) against a
// plain copy of the same five grids. Goal: within 3 times the copy.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "common/ScenarioState.h"

namespace {

ScenarioState& Battle() {
    static std::unique_ptr<ScenarioState> battle = bench::LoadBenchBattle<ScenarioState>();
    return *battle;
}

void BM_ShiftMap(benchmark::State& state) {
    ScenarioState& b = Battle();
    int sign = 1;
    for (auto _ : state) {
        b.ShiftMap(sign, sign);
        sign = -sign;
        benchmark::ClobberMemory();
    }
    state.counters["hexes"] = double(b.Width()) * b.Height();
}
BENCHMARK(BM_ShiftMap)->Unit(benchmark::kMicrosecond);

void BM_PlainGridCopy(benchmark::State& state) {
    const ScenarioState& b = Battle();
    HexGrid<UnitStack> stacks;
    HexGrid<ObjectiveCell> objectives;
    HexGrid<std::uint32_t> features;
    HexGrid<std::int32_t> owners;
    HexGrid<HexsideSet> facings;
    for (auto _ : state) {
        stacks = b.stacks;
        objectives = b.objectives;
        features = b.features;
        owners = b.fortificationOwner;
        facings = b.fortificationFacing;
        benchmark::DoNotOptimize(stacks.Size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainGridCopy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunAndPrintRatios(
        argc, argv, {{"shift / copy", "BM_ShiftMap", "BM_PlainGridCopy", " (goal: at most 3)"}});
}
