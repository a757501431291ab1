#pragma once
// What the benchmark programs share: the run folder, and loading the large benchmark battle
// that the data generator writes into it ("valley.scn"). Their goals are measured by
// bench/Goals.h.

#include <benchmark/benchmark.h>

#include <cstdio>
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

} // namespace bench
