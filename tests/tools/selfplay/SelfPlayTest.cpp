// The default battles as the computer plays them on both sides: what a player watching would
// call broken. The demo is played for eight fixed seeds: every formation on the map at the
// start moves by the sixth turn, riders get out of their carriers, the helicopter flies,
// assaults happen, both sides lose units and the battles do not all end the same way. The
// large battle is played once: both sides move and fight.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/selfplay/SelfPlay.h"

namespace {

const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

constexpr int kDemoSeeds = 8;

// The eight demo battles, played once for every test of the suite.
class DemoSelfPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        reports_ = new std::vector<PlayReport>();
        SelfPlay play(kRunDir);
        for (int seed = 1; seed <= kDemoSeeds; ++seed) {
            PlayReport report;
            std::string error;
            if (!play.Play("demo.scn", seed, report, error)) {
                ADD_FAILURE() << error;
                return;
            }
            reports_->push_back(report);
        }
    }
    static void TearDownTestSuite() {
        delete reports_;
        reports_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(reports_->size(), static_cast<std::size_t>(kDemoSeeds)); }

    static const std::vector<PlayReport>& Reports() { return *reports_; }

    // The number of battles for which the test holds.
    template <class Test>
    static int SeedsWhere(Test test) {
        int n = 0;
        for (const PlayReport& r : Reports())
            n += test(r) ? 1 : 0;
        return n;
    }

    // The table of every battle, printed with a failure.
    static std::string Tables() {
        std::ostringstream out;
        for (const PlayReport& r : Reports())
            SelfPlay::Print(out, r, false);
        return out.str();
    }

private:
    static std::vector<PlayReport>* reports_;
};

std::vector<PlayReport>* DemoSelfPlay::reports_ = nullptr;

TEST_F(DemoSelfPlay, EveryBattleEndsAtTheTurnLimit) {
    for (const PlayReport& r : Reports()) {
        EXPECT_TRUE(r.ended) << "seed " << r.seed;
        EXPECT_EQ(r.lastTurn, 12) << "seed " << r.seed;
    }
}

TEST_F(DemoSelfPlay, EveryFormationMovesByTheSixthTurn) {
    for (const PlayReport& r : Reports()) {
        EXPECT_GT(r.formations.size(), 20u);
        for (const auto& [id, f] : r.formations) {
            EXPECT_GE(f.firstMoveTurn, 1)
                << f.name << " (" << id << ") never moved, seed " << r.seed;
            EXPECT_LE(f.firstMoveTurn, SelfPlay::kOpeningTurns)
                << f.name << " (" << id << "), seed " << r.seed;
        }
    }
}

TEST_F(DemoSelfPlay, RidersGetOutAndTheHelicopterFliesInHalfTheBattles) {
    const int unloaded =
        SeedsWhere([](const PlayReport& r) { return r.Total(0).unloads + r.Total(1).unloads > 0; });
    const int flown =
        SeedsWhere([](const PlayReport& r) { return r.Total(0).flights + r.Total(1).flights > 0; });
    EXPECT_GE(unloaded * 2, kDemoSeeds) << Tables();
    EXPECT_GE(flown * 2, kDemoSeeds) << Tables();
}

TEST_F(DemoSelfPlay, AssaultsHappenInHalfTheBattles) {
    const int assaulted = SeedsWhere(
        [](const PlayReport& r) { return r.Total(0).assaults + r.Total(1).assaults > 0; });
    EXPECT_GE(assaulted * 2, kDemoSeeds) << Tables();
}

TEST_F(DemoSelfPlay, BothSidesLoseUnitsInEveryBattle) {
    for (const PlayReport& r : Reports())
        for (std::int32_t side = 0; side < 2; ++side)
            EXPECT_GT(r.Total(side).unitsLost, 0) << "side " << side << ", seed " << r.seed;
}

TEST_F(DemoSelfPlay, NotEveryBattleHasTheSameWinner) {
    std::set<std::int32_t> winners;
    for (const PlayReport& r : Reports())
        winners.insert(r.winner);
    EXPECT_GT(winners.size(), 1u) << Tables();
}

TEST(LargeSelfPlay, BothSidesMoveAndFight) {
    SelfPlay play(kRunDir);
    PlayReport r;
    std::string error;
    ASSERT_TRUE(play.Play("valley.scn", 1, r, error)) << error;
    EXPECT_TRUE(r.ended);
    std::ostringstream table;
    SelfPlay::Print(table, r, false);
    for (std::int32_t side = 0; side < 2; ++side) {
        const SideTally t = r.Total(side);
        EXPECT_GT(t.moveActions, 0) << "side " << side << '\n' << table.str();
        EXPECT_GT(t.fires, 0) << "side " << side << '\n' << table.str();
        EXPECT_GT(t.unitsLost, 0) << "side " << side << '\n' << table.str();
    }
}

} // namespace
