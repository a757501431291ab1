// Fuzzes the scenario editor's read of a scenario file: the game's reader, then the author
// and description lines. Any text must read without a crash, and a scenario that reads
// must write a file that reads back, author and description included, and writes again to
// the same bytes. The data files it names are the scenario reader's small fixtures; a
// fuzzed path never reaches the file system.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "common/ProgramSettings.h"
#include "rules/PhaseControl.h"
#include "scened/ScenarioFileLines.h"

namespace {

const char* const kFixtures = KV_FUZZ_SCENARIO_DIR;

class FuzzScenario : public PhaseControl {
public:
    bool LoadData() override {
        auto allowed = [](const String& path, const char* name) {
            return path.IsEmpty() || path == name;
        };
        if (!allowed(mapPath, "tiny.map") || !allowed(oobPath, "tiny.oob") ||
            !allowed(pdtPath, "tiny.pdt"))
            return false;
        return PhaseControl::LoadData();
    }
};

// A fresh scenario for each input, so that every input replays alone as it ran.
std::unique_ptr<FuzzScenario> Scenario() {
    ProgramSettings::Current().dataFolder = kFixtures;
    auto s = std::make_unique<FuzzScenario>();
    s->SetDataFolder(kFixtures);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<FuzzScenario> first = Scenario();
    ScenarioFileLines lines;
    std::istringstream in(text);
    if (!lines.Read(*first, in))
        return 0;
    std::ostringstream once;
    if (!lines.Write(*first, once))
        return 0;
    const std::unique_ptr<FuzzScenario> second = Scenario();
    ScenarioFileLines again;
    std::istringstream back(once.str());
    if (!again.Read(*second, back) || again.author != lines.author ||
        again.description != lines.description)
        std::abort();
    std::ostringstream twice;
    if (!again.Write(*second, twice) || twice.str() != once.str())
        std::abort();
    return 0;
}
