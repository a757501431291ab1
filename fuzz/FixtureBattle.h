// What the fuzz targets over a battle share: the fixture folders (the target's
// KV_FUZZ_SCENARIO_DIR), the fixture battle (KV_FUZZ_BATTLE) read from its file once per run,
// and the check that every stack's units still name types of the order of battle.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "ai/AiControl.h"
#include "common/ProgramSettings.h"

namespace fuzz_fixture {

// A broken invariant stops the fuzzer on this input.
inline void Check(bool ok) {
    if (!ok)
        __builtin_trap();
}

// Points the data folder at the fixtures, once: a battle reads its database from there when
// it is made, so this comes before the target makes its first battle.
inline void UseFixtureFolder() {
    static const bool set = [] {
        ProgramSettings::Current().dataFolder = KV_FUZZ_SCENARIO_DIR;
        return true;
    }();
    (void)set;
}

// A battle whose scenario and data files come from the fixture folder.
inline void PrepareBattle(AiControl& battle) {
    battle.SetScenarioFolder(KV_FUZZ_SCENARIO_DIR);
    battle.SetDataFolder(KV_FUZZ_SCENARIO_DIR);
}

#ifdef KV_FUZZ_BATTLE
inline const std::string& FixtureBattleText() {
    static const std::string text = [] {
        std::ifstream in(KV_FUZZ_BATTLE);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}

// Prepares `battle` and reads the fixture battle into it; the fixture must read.
inline void ReadFixtureBattle(AiControl& battle) {
    PrepareBattle(battle);
    std::istringstream in(FixtureBattleText());
    Check(battle.Read(in, true));
}
#endif

inline void CheckStacksKnowTheirTypes(const AiControl& battle) {
    for (std::int32_t x = 0; x < battle.Width(); ++x)
        for (std::int32_t y = 0; y < battle.Height(); ++y)
            for (const PlacedUnit& u : battle.StackAt(x, y))
                Check(u.type && battle.oob.FindNode(u.type->Id()) == u.type);
}

} // namespace fuzz_fixture
