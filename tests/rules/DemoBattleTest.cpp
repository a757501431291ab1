// The demo scenario played from start to end by a fixed program of orders for both sides:
// in each phase the movable units step toward the enemy's starting centre along their greedy
// paths (each move followed by the mine and opportunity-fire checks), then the weapons that
// can hit a known enemy fire at the nearest one. Under fixed seeds the battle ends the same
// way every time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/ProgramSettings.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "tests/rules/WholeBattle.h"

namespace whole_battle {
namespace {

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

struct Outcome {
    std::string battle;
    std::int32_t victoryPoints = 0;
    std::int32_t phases = 0;
    std::int32_t moves = 0;
    std::int32_t fires = 0;
    bool ended = false;
};

HexPos EnemyCentre(FullBattle& b, std::int32_t side) {
    std::int64_t sx = 0, sy = 0, n = 0;
    for (std::int32_t x = 0; x < b.map.Width(); ++x)
        for (std::int32_t y = 0; y < b.map.Height(); ++y)
            if (b.HexHasCombatUnits(x, y) && b.HexOwnerSide(x, y) == OtherSide(side)) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? HexPos(static_cast<std::int32_t>(sx / n), static_cast<std::int32_t>(sy / n))
             : HexPos(0, 0);
}

Outcome PlayDemo(std::int32_t seed) {
    Outcome out;
    ProgramSettings::Current().dataFolder = kRunDir.c_str();
    // The game's generator first: putting it in place may make the default one, which takes
    // a seed of its own, and that seed must not come from the counted ones.
    Random game(seed);
    ScopedGlobalRandom scoped(game);
    ScopedSeedProvider seeds(ScopedSeedProvider::Counting(seed));
    FullBattle b;
    battle_script::Driver<FullBattle> drive(b);
    b.SetDataFolder(kRunDir);
    b.SetScenarioFolder(kRunDir);
    std::ifstream in(kRunDir + "/demo.scn");
    if (!in || !b.StartScenario(in, 0))
        return out;
    const HexPos goal[2] = {EnemyCentre(b, 0), EnemyCentre(b, 1)};
    for (out.phases = 1; out.phases < 100; ++out.phases) {
        const std::int32_t side = b.turn.side;
        for (int i = 0; i < 16; ++i) {
            HexPos hex;
            int position = 0, found = 0;
            b.NextStack(hex, true, &position, &found);
            if (!found)
                break;
            int selection[1] = {position + 1};
            HexPath path;
            b.PathToward(hex.x, hex.y, goal[side].x, goal[side].y, selection, 1, path, false);
            if (path.Count() < 2)
                continue;
            const HexPos step = path.Head()->next->value;
            if (drive.Move(hex.x, hex.y, step.x, step.y, {position + 1}).empty())
                ++out.moves;
        }
        for (int i = 0; i < 8; ++i) {
            HexPos hex;
            int position = 0, found = 0;
            b.NextStack(hex, false, &position, &found);
            if (!found)
                break;
            const UnitStack::Node* weapon =
                ScenarioState::NodeAt(b.StackAt(hex.x, hex.y), position + 1);
            HexPos target;
            std::int32_t nearest = 1 << 30;
            for (std::int32_t x = 0; x < b.map.Width(); ++x)
                for (std::int32_t y = 0; y < b.map.Height(); ++y) {
                    const std::int32_t d = HexDistance(hex.x, hex.y, x, y);
                    if (d < nearest && b.HexOwnerSide(x, y) == OtherSide(side) &&
                        b.HexHasKnownUnit(x, y) && b.CanHitHex(weapon, hex.x, hex.y, x, y)) {
                        nearest = d;
                        target = HexPos(x, y);
                    }
                }
            if (!target.IsNone() &&
                drive.Fire(hex.x, hex.y, target.x, target.y, {position + 1}).rfind("refused", 0))
                ++out.fires;
        }
        if (!drive.EndPhase()) {
            out.ended = true;
            break;
        }
    }
    std::ostringstream text;
    b.WriteBattle(text);
    out.battle = text.str();
    out.victoryPoints = b.VictoryPoints();
    ProgramSettings::Reset();
    return out;
}

TEST(DemoBattle, AScriptedBattleEndsTheSameWayUnderAFixedSeed) {
    const Outcome first = PlayDemo(1966);
    ASSERT_FALSE(first.battle.empty()) << "the demo scenario did not load from " << kRunDir;
    EXPECT_TRUE(first.ended);
    EXPECT_EQ(first.phases, 24) << "twelve turns of two phases";
    EXPECT_GT(first.moves, 0);
    const Outcome second = PlayDemo(1966);

    EXPECT_EQ(second.battle, first.battle);
    EXPECT_EQ(second.victoryPoints, first.victoryPoints);
    EXPECT_EQ(second.moves, first.moves);
    EXPECT_EQ(second.fires, first.fires);
}

} // namespace
} // namespace whole_battle
