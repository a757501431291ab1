#pragma once
// The battles of the growth benchmarks: the large battle at 1, 2 and 4 times its hexes at
// the same density, from the data generator that writes the large battle itself (its front
// that many times as long: its rows repeated in that many bands, with that many times the
// platoons, objectives and terrain, each platoon as far from its waypoint as in the large
// battle).
// Each is written on first use into a folder of the process's own under the system's
// temporary folder, removed at the program's end; the unit database and the parameter data
// come from the run folder.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/BenchSupport.h"
#include "common/ProgramSettings.h"
#include "tools/datagen/BenchBattle.h"

namespace bench {

// The scales the growth benchmarks measure at, and the hexes of the battle at each.
constexpr int kGrowthScales[] = {1, 2, 4};
inline double GrowthHexes(int scale) {
    return 200.0 * 100.0 * scale;
}

class GrowthFolder {
public:
    static GrowthFolder& Get() {
        static GrowthFolder folder;
        return folder;
    }
    // The scenario of the battle at `scale`, written on the first call; empty when it
    // could not be written.
    std::string Scenario(int scale) {
        const std::filesystem::path dir = root_ / ("x" + std::to_string(scale));
        const std::string scenario = (dir / "valley.scn").string();
        std::error_code ec;
        if (std::filesystem::is_regular_file(scenario, ec))
            return scenario;
        std::filesystem::create_directories(dir, ec);
        std::string error;
        if (ec || !WriteBenchBattle(dir.string(), error, 1, scale)) {
            std::fprintf(stderr, "cannot write the battle of scale %d in %s: %s\n", scale,
                         dir.c_str(), ec ? ec.message().c_str() : error.c_str());
            return "";
        }
        return scenario;
    }
    ~GrowthFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    GrowthFolder(const GrowthFolder&) = delete;
    GrowthFolder& operator=(const GrowthFolder&) = delete;

private:
    GrowthFolder()
        : root_(std::filesystem::temp_directory_path() /
                ("kv-bench-growth-" + std::to_string(::getpid()))) {}
    std::filesystem::path root_;
};

// A battle of the given layer with the battle of `scale` started and side 0 to move;
// nullptr (with a note on stderr) when it cannot be read.
template <class Battle>
std::unique_ptr<Battle> LoadGrowthBattle(int scale) {
    const std::string scenario = GrowthFolder::Get().Scenario(scale);
    ProgramSettings::Current().dataFolder = RunDir().c_str();
    auto battle = std::make_unique<Battle>();
    battle->SetDataFolder(RunDir());
    if (scenario.empty() || !battle->StartScenarioFile(scenario, 0)) {
        std::fprintf(stderr, "cannot read the battle of scale %d\n", scale);
        return nullptr;
    }
    battle->turn.side = 0;
    return battle;
}

} // namespace bench
