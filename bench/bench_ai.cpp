// One whole computer phase with no step delay, both sides played by the computer: on the
// demo scenario (the run folder's "demo.scn"), and on the large benchmark battle at 1, 2
// and 4 times its hexes at the same density (the data generator's battle with a front that
// many times as long and that many times the platoons), with its sides apart as the
// scenario sets them and brought into contact (side 1's stacks 100 columns west, within a
// few hexes of side 0, so that the phase's fire passes have targets). The scenarios carry
// their own waypoints, so every platoon has a move to make. Beside it, the distance grid
// that each computer phase starts with, on the same three battles.
//
// Each phase of the table prints the time spent in each step state, the worst single step,
// and the line-of-sight traces and path searches the computer asked for. Goals: the
// phase's cost growing with the battle's hexes with an exponent of at most 1.3, apart and
// in contact; the distance grid's with at most 1.2 (in proportion, but for the larger
// battle's cache misses); the worst single step under 50 ms on
// the large battle, apart and in contact, so that the window never seems to hang; and the
// phase on the large battle at least 3 times faster than the same phase with the reference
// greedy step that scans the whole list at every step (which must play the same phase).
// For information: the large phase over one walk of every hex and unit of the map, and the
// distance grid over a plain breadth-first flood of the map from the same hexes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "ai/AiStepLoop.h"
#include "ai/AiStepView.h"
#include "bench/BenchSupport.h"
#include "bench/Goals.h"
#include "bench/GrowthBattles.h"
#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "rules/HexSteps.h"
#include "tests/support/ReferenceGreedyStep.h"

namespace {

class NullView : public AiStepView {
public:
    bool turnOver = false;
    void AdvancePhase() override { turnOver = true; }
};

struct PhaseReport {
    double stateMs[7] = {};
    double worstMs = 0;
    const char* worstState = "";
    std::int64_t steps = 0;
    std::int64_t losTraces = 0;
    std::int64_t pathSearches = 0;
    std::int32_t seed = 0; // the game generator's state at the end of the phase
};

using ReferenceAi = test_support::ReferenceGreedyStep<AiControl>;

// Side 1's stacks 100 columns west, into the hexes there that are empty.
void BringIntoContact(AiControl& b) {
    for (std::int32_t x = 100; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            if (b.HeldBy(x, y, 1) && b.StackAt(x - 100, y).IsEmpty())
                b.StackAt(x - 100, y).Swap(b.StackAt(x, y));
    b.RecomputeSpotting();
    b.RebuildDistanceGrid();
}

// The scenario at `path` with both sides played by the computer, every phase from the
// same seeds; `contact` brings its sides into contact, `reference` plays it with the
// reference greedy step.
std::unique_ptr<AiControl> LoadBattle(const std::string& path, bool contact = false,
                                      bool reference = false) {
    ProgramSettings::Current().dataFolder = bench::RunDir().c_str();
    SeedRandom(4242);
    SetSeedProvider(ScopedSeedProvider::Counting(77));
    std::unique_ptr<AiControl> b;
    if (reference)
        b = std::make_unique<ReferenceAi>();
    else
        b = std::make_unique<AiControl>();
    b->SetDataFolder(bench::RunDir());
    const AiSideControl sides[2] = {{1, 0}, {1, 0}};
    if (path.empty() || !b->StartScenarioFile(path, sides, 0)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return nullptr;
    }
    if (contact)
        BringIntoContact(*b);
    return b;
}

std::string DemoScenario() {
    return bench::RunDir() + "/demo.scn";
}
std::string LargeScenario(int scale) {
    return bench::GrowthFolder::Get().Scenario(scale);
}

PhaseReport RunPhase(AiControl& b) {
    NullView view;
    AiStepLoop loop(b, view);
    loop.Speed().Fastest();
    b.ResetCounters();
    PhaseReport r;
    while (!view.turnOver && r.steps < 1000000) {
        const double t0 = bench::ProcessorSeconds();
        loop.RunAiSteps();
        const double ms = (bench::ProcessorSeconds() - t0) * 1e3;
        // The time goes to the state that acted (or, at the end, to the last one).
        const AiStepState s = view.turnOver ? AiStepState::kFirePass2 : loop.State();
        r.stateMs[static_cast<int>(s)] += ms;
        if (ms > r.worstMs) {
            r.worstMs = ms;
            r.worstState = StepStateName(s);
        }
        ++r.steps;
    }
    r.losTraces = b.Counters().losTraces;
    r.pathSearches = b.Counters().pathSearches;
    r.seed = GlobalRandom().CurrentSeed();
    return r;
}

// One phase of a battle, loaded afresh before each run (outside the timing) and dropped
// before the next load.
struct Phase {
    std::string label;
    std::function<std::string()> scenario;
    bool contact = false;
    bool reference = false;
    std::unique_ptr<AiControl> battle;
    PhaseReport last;

    bool Prepare() {
        battle.reset();
        battle = LoadBattle(scenario(), contact, reference);
        return battle != nullptr;
    }
    void Run() {
        if (battle)
            last = RunPhase(*battle);
    }
};

std::vector<std::unique_ptr<Phase>>& Phases() {
    static std::vector<std::unique_ptr<Phase>> phases;
    return phases;
}

Phase& PhaseOf(const std::string& label, std::function<std::string()> scenario,
               bool contact = false, bool reference = false) {
    for (auto& p : Phases())
        if (p->label == label)
            return *p;
    Phases().push_back(std::make_unique<Phase>());
    Phase& p = *Phases().back();
    p.label = label;
    p.scenario = std::move(scenario);
    p.contact = contact;
    p.reference = reference;
    return p;
}

Phase& Demo() {
    return PhaseOf("demo", DemoScenario);
}
Phase& Large(int scale, bool contact) {
    const std::string label = std::string("large") +
                              (scale > 1 ? " x" + std::to_string(scale) : "") +
                              (contact ? ", in contact" : "");
    return PhaseOf(
        label, [scale] { return LargeScenario(scale); }, contact);
}
Phase& LargeReference() {
    return PhaseOf(
        "large, reference greedy step", [] { return LargeScenario(1); }, false, true);
}

void PhaseBenchmark(benchmark::State& state, Phase& phase) {
    for (auto _ : state) {
        state.PauseTiming();
        if (!phase.Prepare()) {
            state.SkipWithError("battle not found");
            return;
        }
        state.ResumeTiming();
        phase.Run();
    }
    phase.battle.reset();
    state.counters["steps"] = static_cast<double>(phase.last.steps);
    state.counters["worst_ms"] = phase.last.worstMs;
    state.counters["los"] = static_cast<double>(phase.last.losTraces);
    state.counters["paths"] = static_cast<double>(phase.last.pathSearches);
}

void BM_PhaseDemo(benchmark::State& s) {
    PhaseBenchmark(s, Demo());
}
void BM_PhaseLarge(benchmark::State& s) {
    PhaseBenchmark(s, Large(static_cast<int>(s.range(0)), false));
}
void BM_PhaseLargeContact(benchmark::State& s) {
    PhaseBenchmark(s, Large(static_cast<int>(s.range(0)), true));
}
void BM_PhaseLargeReference(benchmark::State& s) {
    PhaseBenchmark(s, LargeReference());
}
BENCHMARK(BM_PhaseDemo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhaseLarge)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PhaseLargeContact)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_PhaseLargeReference)->Unit(benchmark::kMillisecond)->Iterations(2);

// The distance grid of the battles at each scale, side 0 to move.
AiControl* GridBattle(int scale) {
    static std::map<int, std::unique_ptr<AiControl>> battles;
    auto& b = battles[scale];
    if (!b)
        b = LoadBattle(LargeScenario(scale));
    return b.get();
}

void RebuildGrid(int scale) {
    AiControl* b = GridBattle(scale);
    b->RebuildDistanceGrid();
    benchmark::DoNotOptimize(b->EnemyDistance(0, 0));
}

// The floor of the distance grid: a breadth-first flood of the whole map from the hexes of
// side 1's stacks, neighbours found inline.
void PlainDistanceFlood(int scale) {
    AiControl& b = *GridBattle(scale);
    const std::int32_t width = b.Width(), height = b.Height();
    static std::vector<std::int32_t> grid;
    static std::vector<HexPos> queue;
    grid.assign(static_cast<std::size_t>(width) * height, INT32_MAX);
    queue.clear();
    for (std::int32_t x = 0; x < width; ++x)
        for (std::int32_t y = 0; y < height; ++y)
            if (b.HeldBy(x, y, 1)) {
                grid[static_cast<std::size_t>(x) * height + y] = 0;
                queue.push_back(HexPos(x, y));
            }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const HexPos h = queue[i];
        const std::int32_t d = grid[static_cast<std::size_t>(h.x) * height + h.y] + 1;
        ForEachNeighbour(h.x, h.y, width, height, [&](int, HexPos n) {
            std::int32_t& g = grid[static_cast<std::size_t>(n.x) * height + n.y];
            if (g == INT32_MAX) {
                g = d;
                queue.push_back(n);
            }
        });
    }
    benchmark::DoNotOptimize(grid.data());
}

void BM_DistanceGrid(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    if (!GridBattle(scale)) {
        state.SkipWithError("battle not found");
        return;
    }
    for (auto _ : state)
        RebuildGrid(scale);
}
BENCHMARK(BM_DistanceGrid)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// One walk over every hex and unit of the large battle.
void MapWalk() {
    AiControl& b = *GridBattle(1);
    std::int64_t n = 0;
    for (std::int32_t x = 0; x < b.Width(); ++x)
        for (std::int32_t y = 0; y < b.Height(); ++y)
            if (b.HeldBy(x, y, 0))
                for (const PlacedUnit& u : b.StackAt(x, y))
                    n += u.strength;
    benchmark::DoNotOptimize(n);
}

void PrintReport(const Phase& p) {
    const PhaseReport& r = p.last;
    std::printf("%s: %lld steps, worst step %.2f ms (%s), %lld line-of-sight traces, %lld path "
                "searches\n  ms by state:",
                p.label.c_str(), static_cast<long long>(r.steps), r.worstMs, r.worstState,
                static_cast<long long>(r.losTraces), static_cast<long long>(r.pathSearches));
    for (int s = 0; s < 6; ++s)
        std::printf(" %s %.1f", StepStateName(static_cast<AiStepState>(s)), r.stateMs[s]);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals(bench::Timing::kCpu, 15, 0.02);
    return bench::RunWithGoals(argc, argv, goals, [](bench::Goals& g) {
        for (const auto& p : Phases())
            if (p->last.steps > 0)
                PrintReport(*p);
        if (!GridBattle(1) || !GridBattle(2) || !GridBattle(4))
            return;
        auto add = [&](Phase& p) {
            return g.Add(
                "phase, " + p.label, [&p] { p.Run(); }, [&p] { p.Prepare(); });
        };
        std::vector<int> apart, contact, grid;
        std::vector<double> hexes;
        for (int scale : bench::kGrowthScales) {
            apart.push_back(add(Large(scale, false)));
            contact.push_back(add(Large(scale, true)));
            grid.push_back(
                g.Add("distance grid x" + std::to_string(scale), [scale] { RebuildGrid(scale); }));
            hexes.push_back(bench::GrowthHexes(scale));
        }
        const int reference = add(LargeReference());
        const int flood = g.Add("plain flood of the large map from side 1's stacks",
                                [] { PlainDistanceFlood(1); });
        const int walk = g.Add("walk of the large map's hexes and units", MapWalk);
        using bench::Bound;
        g.Growth("phase apart, growth with the hexes", apart, hexes, Bound::kAtMost, 1.3);
        g.Growth("phase in contact, growth with the hexes", contact, hexes, Bound::kAtMost, 1.3);
        g.Growth("distance grid, growth with the hexes", grid, hexes, Bound::kAtMost, 1.2);
        Phase& large = Large(1, false);
        Phase& largeContact = Large(1, true);
        g.Value(
            "worst single step, large battle", [&large] { return large.last.worstMs; },
            Bound::kBelow, 50, " ms");
        g.Value(
            "worst single step, large battle in contact",
            [&largeContact] { return largeContact.last.worstMs; }, Bound::kBelow, 50, " ms");
        g.Ratio("large phase, reference greedy step / greedy step", reference, apart[0],
                Bound::kAtLeast, 3);
        g.Value(
            "the reference plays the same phase (1 yes, 0 no)",
            [&large] {
                const PhaseReport& a = large.last;
                const PhaseReport& r = LargeReference().last;
                return a.steps == r.steps && a.losTraces == r.losTraces &&
                               a.pathSearches == r.pathSearches && a.seed == r.seed
                           ? 1.0
                           : 0.0;
            },
            Bound::kAtLeast, 1, "");
        g.Ratio("distance grid / plain flood of the map from the same hexes", grid[0], flood);
        g.Ratio("large phase / walk of the map's hexes and units", apart[0], walk);
    });
}
