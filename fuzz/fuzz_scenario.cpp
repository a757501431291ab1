// Fuzzes the scenario and battle reader: any text must read without a crash, and a battle
// that reads must write a text that reads back and writes again to the same text. The
// data files it names are the small fixtures beside this target; a fuzzed path never
// reaches the file system.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "common/RuleParams.h"
#include "common/UnitDatabase.h"

namespace {

const char* const kFixtures = KV_FUZZ_SCENARIO_DIR;

class FuzzBattle : public RuleParams {
public:
    using RuleParams::RuleParams;
    bool LoadData() override {
        auto allowed = [](const String& path, const char* name) {
            return path.IsEmpty() || path == name;
        };
        if (!allowed(mapPath, "tiny.map") || !allowed(oobPath, "tiny.oob") ||
            !allowed(pdtPath, "tiny.pdt"))
            return false;
        return RuleParams::LoadData();
    }
};

const UnitDatabase& FixtureDatabase() {
    static const UnitDatabase database = [] {
        UnitDatabase db;
        db.ReadFiles(kFixtures);
        return db;
    }();
    return database;
}

// A fresh battle for each input, so that every input replays alone as it ran.
std::unique_ptr<FuzzBattle> Battle() {
    auto battle = std::make_unique<FuzzBattle>(FixtureDatabase());
    battle->SetDataFolder(kFixtures);
    return battle;
}

std::string Written(const ScenarioState& s) {
    std::ostringstream out;
    s.Write(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<FuzzBattle> first = Battle();
    std::istringstream in(text);
    if (first->ReadBattle(in)) {
        const std::string written = Written(*first);
        const std::unique_ptr<FuzzBattle> second = Battle();
        std::istringstream again(written);
        if (!second->ReadBattle(again) || Written(*second) != written)
            std::abort();
    }
    // The remote hex state reader on the same bytes, into whatever map this input loaded.
    std::istringstream hex(text);
    first->ReadHexState(hex, HexPos(0, 0), (size & 1) != 0);
    return 0;
}
