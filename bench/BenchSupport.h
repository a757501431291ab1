#pragma once
// What the benchmark programs share: loading the large benchmark battle that the data
// generator writes into the run folder ("bench.scn"), and a console reporter that keeps
// each run's time so that a program can print its ratios at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/ProgramSettings.h"
#include "platform/Surface.h"

namespace bench {

inline const std::string& RunDir() {
    static const std::string dir = std::string(KV_BUILD_DIR) + "/run";
    return dir;
}

// A battle of the given layer with the benchmark scenario started and side 0 to move;
// nullptr (with a note on stderr) when the scenario cannot be read.
template <class Battle>
std::unique_ptr<Battle> LoadBenchBattle() {
    ProgramSettings::Current().dataFolder = RunDir().c_str();
    auto battle = std::make_unique<Battle>();
    battle->SetDataFolder(RunDir());
    if (!battle->StartScenarioFile(RunDir() + "/bench.scn", 0)) {
        std::fprintf(stderr, "cannot read %s/bench.scn\n", RunDir().c_str());
        return nullptr;
    }
    battle->turn.side = 0;
    return battle;
}

// The floor the drawing benchmarks are measured against: a plain copy of a width x height
// buffer into another.
inline void PlainCopy(benchmark::State& state, int width, int height) {
    const Surface src(width, height, Rgb(1, 2, 3));
    Surface dst(width, height);
    for (auto _ : state) {
        dst.Blit(dst.Bounds(), src, {0, 0});
        benchmark::DoNotOptimize(dst.Data());
        benchmark::ClobberMemory();
    }
}

// Keeps each run's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// Time of run a over time of run b; 0 when either is missing.
inline double Ratio(const RatioReporter& r, const char* a, const char* b) {
    const auto ia = r.times.find(a);
    const auto ib = r.times.find(b);
    if (ia == r.times.end() || ib == r.times.end() || ib->second <= 0)
        return 0;
    return ia->second / ib->second;
}

// One line printed after the runs: "<label>: <time of a over time of b><note>".
struct RatioLine {
    const char* label;
    const char* a;
    const char* b;
    const char* note = "";
};

// The whole main of a benchmark program that reports ratios: runs the benchmarks the
// command line selects, then prints each line.
inline int RunAndPrintRatios(int argc, char** argv, std::initializer_list<RatioLine> lines) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const RatioLine& line : lines)
        std::printf("%s: %.2f%s\n", line.label, Ratio(reporter, line.a, line.b), line.note);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
