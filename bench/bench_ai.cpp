// One whole computer phase with no step delay, on the demo scenario and on the large
// benchmark battle (the run folder's "demo.scn" and "valley.scn"), and on the large battle
// with its map's area doubled (the same units on a map twice as wide). Both scenarios carry
// their own waypoints, so every platoon has a move to make.
//
// Each run prints the time spent in each step state, the worst single step, and the
// line-of-sight traces and path searches the computer asked for. Goals: the worst single
// step under 50 ms on the large battle, so the window never seems to hang; the phase's
// cost growing no faster than linearly with the map's area (ratio at most about 2); and the
// phase on the large battle at least 3 times faster than the same phase with the reference
// greedy step that scans the whole list at every step (which must play the same phase). The
// floor is one walk over every hex and unit of the map, which any phase must make.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiControl.h"
#include "ai/AiStepLoop.h"
#include "ai/AiStepView.h"
#include "bench/BenchSupport.h"
#include "common/GameTables.h"
#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "common/SeedSource.h"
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

// The battle with both sides played by the computer; `widen` doubles the map's width,
// keeping every unit, objective and feature where it was.
// `contact` brings the two sides of the large battle within a few hexes of each other (side
// 1's stacks move 100 columns west), so that the phase's fire passes have targets.
// `reference` plays it with the reference greedy step.
std::unique_ptr<AiControl> LoadBattle(const std::string& name, bool widen, bool contact = false,
                                      bool reference = false) {
    ProgramSettings::Current().dataFolder = bench::RunDir().c_str();
    SeedRandom(4242);
    std::unique_ptr<AiControl> b;
    if (reference)
        b = std::make_unique<ReferenceAi>();
    else
        b = std::make_unique<AiControl>();
    b->SetDataFolder(bench::RunDir());
    const AiSideControl sides[2] = {{1, 0}, {1, 0}};
    if (!b->StartScenarioFile(bench::RunDir() + "/" + name, sides, 0)) {
        std::fprintf(stderr, "cannot read %s/%s\n", bench::RunDir().c_str(), name.c_str());
        return nullptr;
    }
    if (contact) {
        for (std::int32_t x = 100; x < b->Width(); ++x)
            for (std::int32_t y = 0; y < b->Height(); ++y)
                if (b->HeldBy(x, y, 1) && b->StackAt(x - 100, y).IsEmpty())
                    b->StackAt(x - 100, y).Swap(b->StackAt(x, y));
        b->RecomputeSpotting();
        b->RebuildDistanceGrid();
    }
    if (widen) {
        const std::int32_t w = b->Width(), h = b->Height();
        HexGrid<UnitStack> stacks = b->stacks;
        HexGrid<ObjectiveCell> objectives = b->objectives;
        HexGrid<std::uint32_t> features = b->features;
        b->map.Resize(w * 2, h);
        b->mapPath = b->oobPath = b->pdtPath = "";
        b->LoadData();
        for (std::int32_t x = 0; x < w; ++x) {
            for (std::int32_t y = 0; y < h; ++y) {
                for (const PlacedUnit& u : stacks.At(x, y))
                    b->StackAt(x, y).Append(u);
                b->objectives.At(x, y) = objectives.At(x, y);
                b->features.At(x, y) = features.At(x, y);
            }
        }
        b->RecomputeSpotting();
        b->RebuildDistanceGrid();
    }
    return b;
}

PhaseReport RunPhase(AiControl& b) {
    NullView view;
    AiStepLoop loop(b, view);
    loop.Speed().Fastest();
    b.ResetCounters();
    PhaseReport r;
    using Clock = std::chrono::steady_clock;
    while (!view.turnOver && r.steps < 1000000) {
        const auto t0 = Clock::now();
        loop.RunAiSteps();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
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

std::map<std::string, PhaseReport>& Reports() {
    static std::map<std::string, PhaseReport> reports;
    return reports;
}

void PhaseBenchmark(benchmark::State& state, const char* scenario, bool widen, const char* label,
                    bool contact = false, bool reference = false) {
    PhaseReport last;
    for (auto _ : state) {
        state.PauseTiming();
        // Every phase starts from the same seeds, so that the reference plays the same one.
        ScopedSeedProvider seeds(ScopedSeedProvider::Counting(77));
        std::unique_ptr<AiControl> b = LoadBattle(scenario, widen, contact, reference);
        if (!b) {
            state.SkipWithError("battle not found");
            return;
        }
        state.ResumeTiming();
        last = RunPhase(*b);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(last.steps);
    state.counters["worst_ms"] = last.worstMs;
    state.counters["los"] = static_cast<double>(last.losTraces);
    state.counters["paths"] = static_cast<double>(last.pathSearches);
    Reports()[label] = last;
}

void BM_PhaseDemo(benchmark::State& s) {
    PhaseBenchmark(s, "demo.scn", false, "demo");
}
void BM_PhaseLarge(benchmark::State& s) {
    PhaseBenchmark(s, "valley.scn", false, "large");
}
void BM_PhaseLargeReference(benchmark::State& s) {
    PhaseBenchmark(s, "valley.scn", false, "large, reference greedy step", false, true);
}
void BM_PhaseLargeWide(benchmark::State& s) {
    PhaseBenchmark(s, "valley.scn", true, "large, area doubled");
}
void BM_PhaseLargeContact(benchmark::State& s) {
    PhaseBenchmark(s, "valley.scn", false, "large, in contact", true);
}
void BM_PhaseLargeContactWide(benchmark::State& s) {
    PhaseBenchmark(s, "valley.scn", true, "large, in contact, area doubled", true);
}
BENCHMARK(BM_PhaseDemo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhaseLarge)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PhaseLargeReference)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PhaseLargeWide)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PhaseLargeContact)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PhaseLargeContactWide)->Unit(benchmark::kMillisecond)->Iterations(2);

// The floor: one walk over every hex and unit of the large battle.
void BM_MapWalkFloor(benchmark::State& state) {
    std::unique_ptr<AiControl> b = LoadBattle("valley.scn", false);
    if (!b) {
        state.SkipWithError("battle not found");
        return;
    }
    for (auto _ : state) {
        std::int64_t n = 0;
        for (std::int32_t x = 0; x < b->Width(); ++x)
            for (std::int32_t y = 0; y < b->Height(); ++y)
                if (b->HeldBy(x, y, 0))
                    for (const PlacedUnit& u : b->StackAt(x, y))
                        n += u.strength;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_MapWalkFloor)->Unit(benchmark::kMicrosecond);

void PrintReport(const std::string& label, const PhaseReport& r) {
    std::printf("%s: %lld steps, worst step %.2f ms (%s), %lld line-of-sight traces, %lld path "
                "searches\n  ms by state:",
                label.c_str(), static_cast<long long>(r.steps), r.worstMs, r.worstState,
                static_cast<long long>(r.losTraces), static_cast<long long>(r.pathSearches));
    for (int s = 0; s < 6; ++s)
        std::printf(" %s %.1f", StepStateName(static_cast<AiStepState>(s)), r.stateMs[s]);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [label, r] : Reports())
        PrintReport(label, r);
    for (const char* label : {"large", "large, in contact"})
        if (const auto it = Reports().find(label); it != Reports().end())
            std::printf("worst single step, %s: %.2f ms (goal: under 50)\n", label,
                        it->second.worstMs);
    std::printf(
        "phase, area doubled: %.2f (goal: at most about 2)\n",
        bench::Ratio(reporter, "BM_PhaseLargeWide/iterations:2", "BM_PhaseLarge/iterations:2"));
    std::printf("phase in contact, area doubled: %.2f (goal: at most about 2)\n",
                bench::Ratio(reporter, "BM_PhaseLargeContactWide/iterations:2",
                             "BM_PhaseLargeContact/iterations:2"));
    const auto large = Reports().find("large");
    const auto reference = Reports().find("large, reference greedy step");
    if (large != Reports().end() && reference != Reports().end()) {
        const PhaseReport& a = large->second;
        const PhaseReport& r = reference->second;
        const bool same = a.steps == r.steps && a.losTraces == r.losTraces &&
                          a.pathSearches == r.pathSearches && a.seed == r.seed;
        std::printf("large phase, reference greedy step / greedy step: %.2f (goal: at least 3; "
                    "%s)\n",
                    bench::Ratio(reporter, "BM_PhaseLargeReference/iterations:2",
                                 "BM_PhaseLarge/iterations:2"),
                    same ? "the same phase played" : "THE PHASES DIFFER");
    }
    std::printf("large phase / map walk floor: %.0f\n",
                bench::Ratio(reporter, "BM_PhaseLarge/iterations:2", "BM_MapWalkFloor"));
    benchmark::Shutdown();
    return 0;
}
