// A battle that a scratch battle read is taken over by another battle object in place of
// a second read: the same battle as a read of the text, on the demo and the large
// benchmark battle; a read that cannot be taken over changes nothing.
#include "net/ScratchBattle.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "common/HexFeature.h"
#include "net/BattleChecksum.h"
#include "tests/net/PbemTestSupport.h"

namespace session_test {
namespace {

std::string Text(const AiControl& battle) {
    std::ostringstream out;
    battle.WriteBattle(out);
    return out.str();
}

std::unique_ptr<AiControl> Started(const std::string& scenario) {
    UseRunFolder();
    auto battle = std::make_unique<AiControl>();
    battle->SetDataFolder(kRunDir);
    const AiSideControl sides[2] = {};
    if (!battle->StartScenarioFile(kRunDir + "/" + scenario, sides, 0))
        return nullptr;
    return battle;
}

void ExpectSameBattle(const AiControl& a, const AiControl& b) {
    EXPECT_EQ(BattleChecksum(a), BattleChecksum(b));
    EXPECT_EQ(Text(a), Text(b));
    EXPECT_EQ(a.params.Values(), b.params.Values());
    EXPECT_EQ(a.map.Checksum(), b.map.Checksum());
    EXPECT_EQ(a.oob.NextFreeId(), b.oob.NextFreeId());
    EXPECT_EQ(a.SideControl(1), b.SideControl(1));
}

// Changes a hex's grids, the tallies and the allowances, so that no value of the battle's
// text is what a battle of the scenario holds.
void Scribble(AiControl& battle) {
    const std::int32_t x = battle.Width() / 2, y = battle.Height() / 2;
    battle.SightingAt(0, x, y) = 2;
    battle.SightingAt(1, x + 1, y) = 1;
    battle.smoke.At(x, y + 1) = 1;
    battle.fortificationOwner.At(x + 1, y + 1) = 0;
    battle.SetHexFeature(x, y, HexFeature::kIlluminated);
    battle.lossCounts[3] += 4;
    battle.lossPoints[3] += 9;
    battle.smokeAllowance[1] = 3;
    battle.illuminationAllowance[0] = 2;
    battle.berserkLeft = 5;
    battle.backgroundSound = 2;
    battle.visibility = 17;
    battle.title = String("Scribbled");
}

struct AdoptCase {
    const char* text;  // the scenario of the text read
    const char* prior; // the scenario that both battles held before
};

class AdoptRead : public ::testing::TestWithParam<AdoptCase> {};

TEST_P(AdoptRead, EqualsAReadOfTheSameText) {
    // The text: a turn played, its hexes and tallies changed, side 1 to the computer
    // under fog; the battles that read it held another scenario.
    PbemMachine source("adopt-source", GameMode::kEmail, GetParam().text);
    ASSERT_TRUE(source.loaded);
    source.PlayTurn();
    Scribble(source.battle);
    source.battle.SetAutomaticWithFog(1);
    const std::string played = Text(source.battle);

    auto fresh = Started(GetParam().prior), taker = Started(GetParam().prior);
    ASSERT_TRUE(fresh && taker);
    std::istringstream in(played);
    ASSERT_TRUE(fresh->ReadBattle(in, true));
    ScratchBattle scratch(*taker);
    std::istringstream check(played);
    ASSERT_TRUE(scratch.ReadBattle(check, true));
    ASSERT_TRUE(taker->AdoptReadBattle(scratch, true));
    ExpectSameBattle(*taker, *fresh);
    EXPECT_TRUE(taker->ComputerControls(1));

    // The scratch battle, left with the taker's former battle, reads and gives again.
    const std::string start = Text(*Started(GetParam().prior));
    std::istringstream again(start), againCheck(start);
    ASSERT_TRUE(fresh->ReadBattle(again, true));
    ASSERT_TRUE(scratch.ReadBattle(againCheck, true));
    ASSERT_TRUE(taker->AdoptReadBattle(scratch, true));
    ExpectSameBattle(*taker, *fresh);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, AdoptRead,
                         ::testing::Values(AdoptCase{"demo.scn", "valley.scn"},
                                           AdoptCase{"valley.scn", "demo.scn"}),
                         [](const auto& info) {
                             const std::string name = info.param.text;
                             return name.substr(0, name.find('.'));
                         });

TEST(AdoptRead, IsRefusedUnlessBothReadTheSameData) {
    auto taker = Started("demo.scn");
    ASSERT_TRUE(taker);
    const std::string before = Text(*taker);
    PbemMachine source("adopt-source", GameMode::kEmail);
    ASSERT_TRUE(source.loaded);
    source.PlayTurn();
    const std::string played = Text(source.battle);

    struct Case {
        const char* what;
        std::string text;
        std::string dataFolder;
    } cases[] = {
        {"another data folder", played, kRunDir + "/."},
        {"no parameter file named",
         [&] {
             std::string t = played;
             const std::string pdt = source.battle.pdtPath.str();
             t.replace(t.find(pdt + "\n"), pdt.size(), "");
             return t;
         }(),
         kRunDir},
    };
    for (const Case& c : cases) {
        ScratchBattle scratch(*taker);
        scratch.SetDataFolder(c.dataFolder);
        std::istringstream in(c.text);
        ASSERT_TRUE(scratch.ReadBattle(in, true)) << c.what;
        EXPECT_FALSE(taker->CanAdoptRead(scratch)) << c.what;
        EXPECT_FALSE(taker->AdoptReadBattle(scratch, true)) << c.what;
        EXPECT_EQ(Text(*taker), before) << c.what;
    }
    EXPECT_FALSE(taker->AdoptReadBattle(*taker, true));
    EXPECT_EQ(Text(*taker), before);
}

} // namespace
} // namespace session_test
