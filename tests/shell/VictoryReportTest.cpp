/*
 * Checks the end-of-game report, from the loss tallies and objectives of a scenario to its cells,
 * total, outcome and winner. The total is seen from the victory side: its objective points plus
 * the other side's point losses minus its own. Four rising levels then sort the total into defeat,
 * draw or victory. Tests set the tallies directly, and Build must run again after a change because
 * its result is a snapshot.
 */
#include "shell/VictoryReport.h"

#include "tests/shell/ShellBattleFixture.h"

namespace {

class VictoryReportTest : public ShellBattleFixture {
protected:
    VictoryReportTest() {
        // Major defeat, minor defeat, minor victory, major victory.
        const std::int32_t levels[4] = {-20, -5, 10, 30};
        std::copy(levels, levels + 4, b.victoryLevels);
        b.victorySide = 0;
    }
    // Objective points of side 0 and the point losses of each side (in men).
    void Score(std::int32_t objective, std::int32_t lost0, std::int32_t lost1) {
        b.objectives.At(0, 0) = {objective, ObjectiveKind::kNormal, kAmerican};
        // Loss arrays hold two entries per kind, one for each side, so the index is the kind times
        // 2 plus the side.
        b.lossPoints[ScenarioState::kMenLoss * 2 + 0] = lost0;
        b.lossPoints[ScenarioState::kMenLoss * 2 + 1] = lost1;
    }
};

TEST(VictoryReportCell, NumbersOfAHiddenSideOnlyToTheTens) {
    struct Case {
        std::int64_t value;
        bool hidden;
        const char* text;
    };
    // A hidden number loses its last digit, and without tens only the question mark is left.
    // Division goes toward zero, so -9 gives "?" and -10 gives "-1?".
    const Case cases[] = {
        {37, false, "37"},  {37, true, "3?"}, {7, true, "?"},
        {9, true, "?"},     {10, true, "1?"}, {-9, true, "?"},
        {-10, true, "-1?"}, {0, false, "0"},  {4294967296LL, false, "4294967296"}};
    for (const Case& c : cases)
        EXPECT_EQ(VictoryReport::Cell(c.value, c.hidden), c.text) << c.value;
}

TEST_F(VictoryReportTest, TheReportsCellsTotalAndOutcome) {
    b.lossCounts[ScenarioState::kMenLoss * 2 + 1] = 37;
    b.lossCounts[ScenarioState::kMenLoss * 2 + 0] = 7;
    b.lossPoints[ScenarioState::kLeaderLoss * 2 + 1] = 4;
    b.lossPoints[ScenarioState::kVehicleLoss * 2 + 0] = 3;
    b.objectives.At(1, 1) = {6, ObjectiveKind::kNormal, kAmerican};
    auto r = VictoryReport::Build(b);
    // Cells are indexed by kind of loss first and by side second.
    EXPECT_EQ(r.count[1][1], "37");
    EXPECT_EQ(r.count[1][0], "7");
    EXPECT_EQ(r.points[2][1], "4");
    EXPECT_EQ(r.firstSide, "Allied");
    EXPECT_EQ(r.objectivePoints, "6");
    EXPECT_EQ(r.levels[0], "-20");
    EXPECT_EQ(r.levels[3], "30");
    EXPECT_EQ(r.total, 6 + 4 - 3);
    EXPECT_EQ(r.totalText, "7");
    EXPECT_EQ(r.outcome, "Draw");

    b.fog[1] = true; // the computer's Germans under fog
    r = VictoryReport::Build(b);
    EXPECT_EQ(r.count[1][1], "3?");
    EXPECT_EQ(r.count[1][0], "7");
    // The total contains the hidden side's losses, so it is masked too; 7 has no tens to show.
    EXPECT_EQ(r.totalText, "?");
}

TEST_F(VictoryReportTest, OutcomesAtAndAroundEveryLevel) {
    struct Case {
        std::int32_t objective;
        const char* outcome;
        std::int32_t winner;
    };
    // Levels are inclusive: -20 is still a major defeat and -5 a minor one, while 10 and 30
    // already are victories. A draw gives winner -1.
    const Case cases[] = {
        {-21, "Allied Major Defeat", 1},
        {-20, "Allied Major Defeat", 1},
        {-19, "Allied Minor Defeat", 1},
        {-5, "Allied Minor Defeat", 1},
        {-4, "Draw", -1},
        {9, "Draw", -1},
        {10, "Allied Minor Victory", 0},
        {29, "Allied Minor Victory", 0},
        {30, "Allied Major Victory", 0},
        {1000, "Allied Major Victory", 0},
    };
    for (const Case& c : cases) {
        b.objectives.At(0, 0) = {c.objective, ObjectiveKind::kExit, kAmerican};
        EXPECT_EQ(VictoryReport::Outcome(b, VictoryReport::Total(b)), c.outcome) << c.objective;
        EXPECT_EQ(VictoryReport::Winner(b), c.winner) << c.objective;
    }
}

TEST_F(VictoryReportTest, TheWinnerWhenBothMinorLevelsHoldIsTheOtherSide) {
    const std::int32_t levels[4] = {0, 5, 3, 9}; // a score of 4 is both
    std::copy(levels, levels + 4, b.victoryLevels);
    Score(4, 0, 0);
    // 4 is at most the minor defeat level 5 and at least the minor victory level 3. Defeat is
    // decided first, so side 1 wins.
    EXPECT_EQ(VictoryReport::Winner(b), 1);
    b.victorySide = 1; // objectives now count for the Germans: 0 points, still a defeat
    EXPECT_EQ(VictoryReport::Winner(b), 0);
    EXPECT_EQ(VictoryReport::PictureName(0), "avictory.bmp");
    EXPECT_EQ(VictoryReport::SoundName(1), "xvictory.wav");
    EXPECT_EQ(VictoryReport::PictureName(-1), "nvictory.bmp");
    EXPECT_EQ(VictoryReport::SoundName(-1), "nvictory.wav");
}

TEST_F(VictoryReportTest, TotalsOfTalliesFromFilesDoNotWrap) {
    Score(0, -2147483647 - 1, 2147483647);
    b.lossPoints[ScenarioState::kWeaponLoss * 2 + 1] = 2147483647;
    // Own losses of -2^31 are subtracted and so add 2^31, on top of twice 2^31 - 1 from the other
    // side. The sum needs 64 bits, hence the LL in the expected value.
    EXPECT_EQ(VictoryReport::Total(b), 3LL * 2147483647 + 1);
    EXPECT_EQ(VictoryReport::Build(b).totalText, "6442450942");
    EXPECT_EQ(VictoryReport::Winner(b), 0);
}

} // namespace
