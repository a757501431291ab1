// The scenario editor palette's rebuild on the benchmark battle (the units its stacks,
// scheduled reinforcements and support entries hold, gathered once, then the order of
// battle's units that are left, in order) against one plain walk of the same stacks and
// order of battle that only counts their units. Goal: within 2 times the walk, the two
// measured interleaved.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "common/FormationNode.h"
#include "common/ScenarioState.h"
#include "scened/HeldUnits.h"

namespace {

ScenarioState& Battle() {
    static std::unique_ptr<ScenarioState> battle = bench::LoadBenchBattle<ScenarioState>();
    return *battle;
}

std::size_t Rebuild() {
    const std::vector<const OobNode*> units = AvailableUnits(Battle());
    benchmark::DoNotOptimize(units.data());
    return units.size();
}

std::size_t CountUnits(const OobNodeList& nodes) {
    std::size_t n = 0;
    for (const std::unique_ptr<OobNode>& node : nodes) {
        if (node->IsUnit())
            ++n;
        else if (const auto* f = dynamic_cast<const FormationNode*>(node.get()))
            n += CountUnits(f->Children());
    }
    return n;
}

// The floor.
void PlainWalk() {
    const ScenarioState& b = Battle();
    std::size_t n = 0;
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            for (const PlacedUnit& u : b.StackAt(x, y))
                n += u.type != nullptr;
    n += CountUnits(b.oob.TopNodes());
    benchmark::DoNotOptimize(n);
}

void BM_PaletteRebuild(benchmark::State& state) {
    std::size_t offered = 0;
    for (auto _ : state)
        offered = Rebuild();
    state.counters["offered"] = double(offered);
    state.counters["held"] = double(HeldUnits(Battle()).size());
}
BENCHMARK(BM_PaletteRebuild)->Unit(benchmark::kMicrosecond);

void BM_PlainWalk(benchmark::State& state) {
    for (auto _ : state)
        PlainWalk();
}
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        const int a = g.Add("palette rebuild", [] { Rebuild(); });
        const int b = g.Add("plain walk of the stacks and order of battle", PlainWalk);
        g.Ratio("palette rebuild / plain walk", a, b, bench::Bound::kAtMost, 2);
    });
}
