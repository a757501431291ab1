#pragma once
// What the benchmark programs share: loading the large benchmark battle that the data
// generator writes into the run folder ("valley.scn"), and a console reporter that keeps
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
    if (!battle->StartScenarioFile(RunDir() + "/valley.scn", 0)) {
        std::fprintf(stderr, "cannot read %s/valley.scn\n", RunDir().c_str());
        return nullptr;
    }
    battle->turn.side = 0;
    return battle;
}

// Keeps each run's time per iteration, in seconds whatever unit the run reports in, so that
// the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            times[run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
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

// One line printed after the runs: "<label>: <time of a over time of b><note>". With
// `times`, b counts that many times (read after the runs): a cost per unit of work.
struct RatioLine {
    const char* label;
    const char* a;
    const char* b;
    const char* note = "";
    const double* times = nullptr;
};

// The whole main of a benchmark program that reports ratios: runs the benchmarks the
// command line selects, then prints each line.
inline int RunAndPrintRatios(int argc, char** argv, std::initializer_list<RatioLine> lines) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const RatioLine& line : lines) {
        const double times = line.times ? *line.times : 1.0;
        const double ratio = times > 0 ? Ratio(reporter, line.a, line.b) / times : 0;
        std::printf("%s: %.2f%s\n", line.label, ratio, line.note);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
