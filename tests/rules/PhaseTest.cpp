// Leader actions, the phase sequence of a whole battle and movement paths, as battle scripts.
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/HexFeature.h"
#include "common/ObjectiveCell.h"
#include "common/ProgramSettings.h"
#include "tests/rules/WholeBattle.h"

namespace whole_battle {
namespace {

// ---- Rally ----------------------------------------------------------------------------------

struct RallyCase {
    // Test names show the case, not the bytes of the parameter.
    friend void PrintTo(const RallyCase& c, std::ostream* os) { *os << c.name; }
    // GoogleTest builds the test's name from this text, so it must be unique in the suite and hold
    // just letters, digits and underscores.
    const char* name;
    // Chooses the demoralized squad: squad[0] when true, otherSquad[0] when false, which the
    // leader rallies on a lower roll.
    bool ownPlatoon;
    bool motivator;
    double draw; // the roll is draw × 6 + 1
    bool rallies;
};

class RallyTest : public Fixture, public ::testing::WithParamInterface<RallyCase> {};

// The same call is checked for success and failure. Either way the result text stays empty and the
// leader pays; a failed roll shows just in the count and in the squad's unchanged status.
TEST_P(RallyTest, TheLeaderRalliesOnItsRating) {
    const RallyCase& c = GetParam();
    SteadyDraws draws(c.draw);
    // Declared after draws, so it is destroyed first and the global generator never outlives the
    // object it was given.
    ScopedGlobalRandom scoped(draws);
    Node* s = Place(2, 2, c.ownPlatoon ? squad[0].get() : otherSquad[0].get(), -1,
                    UnitStatus::kDemoralized);
    // The order of placing fixes the stack: squad first, leader second, motivator third. The
    // selection and the movement check below both rely on the leader being second.
    Place(2, 2, leader[0].get());
    if (c.motivator)
        Place(2, 2, motivator[0].get());
    String result;
    // Starts at a value that is neither expected count, so a call that leaves it unwritten fails
    // the test.
    int rallied = -1;
    // Selected positions count from 1, so 2 is the leader. The motivator at 3 is not selected and
    // still adds its bonus.
    const int positions[1] = {2};
    b->Rally(result, 2, 2, positions, 1, rallied);
    EXPECT_EQ(result, "");
    EXPECT_EQ(rallied, c.rallies ? 1 : 0);
    EXPECT_EQ(s->value.HasStatus(UnitStatus::kDemoralized), !c.rallies);
    // Success lowers the squad from demoralized to disrupted instead of clearing it; failure must
    // not add the disrupted mark.
    EXPECT_EQ(s->value.HasStatus(UnitStatus::kDisrupted), c.rallies);
    EXPECT_EQ(b->StackAt(2, 2).Head()->next->value.movementUsed, 8) << "the leader pays";
}

// Draws 0.0, 0.2, 0.4 and 0.55 give rolls 1, 2, 3 and 4 once the fraction is dropped: 0.55 × 6 + 1
// = 4.3. Without a motivator the own platoon rallies on 3 but not on 4, the other platoon on 1 but
// not on 2; a motivator raises each limit by one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RallyTest,
    ::testing::Values(RallyCase{"OwnPlatoonOnThree", true, false, 0.4, true},
                      RallyCase{"OwnPlatoonFailsOnFour", true, false, 0.55, false},
                      RallyCase{"MotivatorAddsOne", true, true, 0.55, true},
                      RallyCase{"OtherPlatoonOnlyOnOne", false, false, 0.0, true},
                      RallyCase{"OtherPlatoonFailsOnTwo", false, false, 0.2, false},
                      RallyCase{"OtherPlatoonMotivatorOnTwo", false, true, 0.2, true}),
    [](const ::testing::TestParamInfo<RallyCase>& info) { return std::string(info.param.name); });

// Each step removes the cause of the previous refusal or adds a new one, so the order of the calls
// matters: later steps build on the pinned squad and the spent leader.
TEST_F(Fixture, RallyRefusals) {
    String result;
    int rallied = 0;
    Place(2, 2, squad[0].get());
    Node* l = Place(2, 2, leader[0].get());
    const int leaderOnly[1] = {2};
    // Position 1 is the squad, so this selection holds no leader even though one stands in the
    // hex.
    const int squadOnly[1] = {1};
    b->Rally(result, 2, 2, leaderOnly, 1, rallied);
    EXPECT_EQ(result, "There are no Demoralized or Pinned units in current hex");
    b->StackAt(2, 2).Head()->value.SetStatus(UnitStatus::kPinned);
    b->Rally(result, 2, 2, squadOnly, 1, rallied);
    EXPECT_EQ(result, "No leaders have been selected to rally");
    // A rally costs 8 points, as the test above shows. With 17 used, the total would be 25, which
    // no longer fits.
    l->value.movementUsed = 17;
    b->Rally(result, 2, 2, leaderOnly, 1, rallied);
    EXPECT_EQ(result, "Leader has insufficient movement points to rally");
    // The leader is still short of points here, yet the message is the one about valid units, so
    // the side is checked before the movement points.
    b->turn.side = 1;
    b->Rally(result, 2, 2, leaderOnly, 1, rallied);
    EXPECT_EQ(result, "Selected hex does not contain valid units to rally");
}

TEST_F(Fixture, ChargesNeedTheChargeNation) {
    HexList redraw;
    String result;
    Place(2, 2, leader[0].get());
    const int positions[1] = {1};
    b->BerserkCharge(result, 2, 2, positions, 1, redraw);
    EXPECT_EQ(result, "Berserk attacks have not been enabled for this game");
    // These settings are global to the program, so the test must reset them before it ends or
    // later tests would run with charges enabled.
    ProgramSettings::Current().chargeNation = kAmerican;
    ProgramSettings::Current().chargeName = "Rebel";
    b->berserkLeft = 0;
    b->BerserkCharge(result, 2, 2, positions, 1, redraw);
    EXPECT_EQ(result, "Limit to number of Rebel Charge attempts has been reached");
    // One attempt is left, so the successful call must bring the counter to exactly 0.
    b->berserkLeft = 1;
    Place(3, 3, squad[0].get(), -1, UnitStatus::kPinned);
    {
        // A draw of 0.0 gives a roll of 1, the lowest there is, so the dice do not decide the
        // outcome against the charge.
        SteadyDraws draws(0.0);
        ScopedGlobalRandom scoped(draws);
        b->BerserkCharge(result, 2, 2, positions, 1, redraw);
    }
    ProgramSettings::Reset();
    EXPECT_EQ(result, "");
    EXPECT_EQ(b->berserkLeft, 0);
    // The platoon's squad within the platoon leader's command radius of 1 goes berserk.
    const bool adjacent = HexDistance(2, 2, 3, 3) <= 1;
    // The expectation follows the measured distance, so it checks both directions: inside the
    // radius the squad turns berserk, outside it must not.
    EXPECT_EQ(b->StackAt(3, 3).Head()->value.HasStatus(UnitStatus::kBerserk), adjacent);
}

// ---- The phase sequence ------------------------------------------------------------------

TEST_F(Fixture, AWholeBattleRunsToItsTurnLimit) {
    SteadyDraws draws(0.5);
    ScopedGlobalRandom scoped(draws);
    // Three turns of two sides make the six phases counted at the end.
    b->turn.finalTurn = b->turn.lastTurn = 3;
    b->victorySide = 0;
    b->victoryLevels[1] = -5; // minor defeat
    b->victoryLevels[2] = 10; // minor victory
    b->smokeAllowance[0] = 3;
    // A held normal objective (+10), a captured capture objective (+5) and an exit
    // objective the enemy holds (-3).
    b->objectives.At(1, 1) = ObjectiveCell{10, ObjectiveKind::kNormal, kAmerican};
    // The captured objective is stored as -5 yet counts +5, and the enemy's exit objective is
    // stored as 3 yet counts -3. With the 10 held, the total is 10 + 5 - 3 = 12.
    b->objectives.At(5, 5) = ObjectiveCell{-5, ObjectiveKind::kCapture, kAmerican};
    b->objectives.At(6, 6) = ObjectiveCell{3, ObjectiveKind::kExit, kGerman};
    Place(1, 1, squad[0].get());
    Place(6, 1, squad[1].get());
    // A smoke cell holds the number of the side that laid it, and -1 when empty. One cell for each
    // side shows that the phase change clears just the smoke of the side about to move.
    b->smoke.At(3, 3) = 0;
    b->smoke.At(4, 4) = 1;
    b->SetHexFeature(2, 6, HexFeature::kIlluminated);

    String notes;
    // With false the notes give what is new, which on the first turn includes the limit; with true
    // they give everything in force.
    b->ScenarioNotes(notes, false);
    EXPECT_EQ(notes, "This scenario has a Smoke Limit of 3\n");

    // Starts at 1 because the battle is already in its first phase; each successful EndPhase opens
    // one more.
    int phases = 1;
    while (drive.EndPhase()) {
        ++phases;
        if (phases == 2) {
            // The side now to move loses its smoke; lit hexes go dark.
            EXPECT_EQ(b->smoke.At(4, 4), -1);
            EXPECT_EQ(b->smoke.At(3, 3), 0);
            EXPECT_FALSE(b->HexHasFeature(2, 6, HexFeature::kIlluminated));
        }
        // Phase 3 is the first side's phase again, so turn 2 has begun. The empty text also shows
        // that ScenarioNotes replaces the string instead of appending to it.
        if (phases == 3) {
            b->ScenarioNotes(notes, false);
            EXPECT_EQ(notes, "") << "turn 2 shows only what changed";
            b->ScenarioNotes(notes, true);
            EXPECT_EQ(notes, "This scenario has a Smoke Limit of 3\n");
        }
        // Ends the test if the turn limit is ever ignored, where the loop would otherwise run on
        // without end.
        ASSERT_LE(phases, 10);
    }
    EXPECT_EQ(phases, 6);
    EXPECT_EQ(b->turn.turn, 3);
    // The EndPhase that returns false leaves the turn and side at the last phase played.
    EXPECT_EQ(b->turn.side, 1);
    EXPECT_EQ(b->turn.date.minute, 10) << "two turns of five minutes";

    // The result as the turn frame decides it: victory points plus the enemy's loss points
    // minus the own, against the minor levels.
    EXPECT_EQ(b->VictoryPoints(), 12);
    std::int32_t counts[8], points[8];
    b->GetCasualtyTallies(counts, points);
    // Even entries of the tallies belong to side 0 and odd ones to side 1, so i % 2 sums the
    // points by side.
    std::int32_t lost[2] = {0, 0};
    for (int i = 0; i < 8; ++i)
        lost[i % 2] += points[i];
    const std::int32_t score = b->VictoryPoints() + lost[1] - lost[0];
    EXPECT_GE(score, b->victoryLevels[2]) << "side 0 wins";
}

// Ending side 0's phase starts that of side 1, whose three units show the different recoveries.
// The draw gives a roll of 6, so none of them depends on a low roll.
TEST_F(Fixture, RecoveryAtThePhaseStart) {
    SteadyDraws draws(0.99);
    ScopedGlobalRandom scoped(draws);
    // The extra flag 0x80 keeps the pin through this phase start and is itself cleared by it; the
    // otherwise equal unit without it recovers.
    Node* firedAt = Place(1, 1, squad[1].get(), -1, UnitStatus::kPinned | 0x80);
    Node* quiet = Place(3, 3, squad[1].get(), -1, UnitStatus::kPinned);
    Node* charger = Place(5, 5, squad[1].get(), -1, UnitStatus::kBerserk);
    ASSERT_TRUE(drive.EndPhase());
    EXPECT_TRUE(firedAt->value.HasStatus(UnitStatus::kPinned));
    EXPECT_FALSE(firedAt->value.HasStatus(0x80));
    EXPECT_FALSE(quiet->value.HasStatus(UnitStatus::kPinned));
    // Recovery goes down one step: a pinned or berserk unit becomes disrupted, not fully fit.
    EXPECT_TRUE(quiet->value.HasStatus(UnitStatus::kDisrupted));
    EXPECT_FALSE(charger->value.HasStatus(UnitStatus::kBerserk));
    EXPECT_TRUE(charger->value.HasStatus(UnitStatus::kDisrupted));
}

TEST_F(Fixture, CommandTestsFollowTheSuperior) {
    // Rating 4 in command on rolls below 4, plus one when the captain's help comes through;
    // a roll of 4 (0.5) passes only with that help.
    SteadyDraws draws(0.5);
    ScopedGlobalRandom scoped(draws);
    Node* captainNode = Place(1, 1, captain[0].get());
    Node* platoonLeader = Place(2, 1, leader[0].get());
    HexList redraw;
    b->PhaseRecovery(redraw, false);
    // The leader's own rating would fail, since 4 is not below 4; with the captain's one added, 4
    // < 5 passes.
    EXPECT_FALSE(platoonLeader->value.HasStatus(UnitStatus::kOutOfCommand));
    EXPECT_FALSE(captainNode->value.HasStatus(UnitStatus::kOutOfCommand)) << "4 < 5";
}

TEST_F(Fixture, ASuperiorOutOfCommandGivesNoHelp) {
    // The captain (rating 5) fails on a 6; the platoon leader then needs a roll below 4.
    SteadyDraws draws(0.9);
    ScopedGlobalRandom scoped(draws);
    Node* captainNode = Place(1, 1, captain[0].get());
    Node* platoonLeader = Place(2, 1, leader[0].get());
    HexList redraw;
    b->PhaseRecovery(redraw, false);
    // The roll is 0.9 × 6 + 1 = 6.4, so 6, which is not below the captain's 5.
    EXPECT_TRUE(captainNode->value.HasStatus(UnitStatus::kOutOfCommand));
    EXPECT_TRUE(platoonLeader->value.HasStatus(UnitStatus::kOutOfCommand));
    // The marks changed: both hexes are listed, so a session sends their stacks on.
    std::set<std::pair<std::int32_t, std::int32_t>> listed;
    for (const HexPos& h : redraw)
        listed.insert({h.x, h.y});
    // Compared as a set, so the order in which the hexes are listed does not matter.
    EXPECT_EQ(listed, (std::set<std::pair<std::int32_t, std::int32_t>>{{1, 1}, {2, 1}}));
    // A second test that keeps both marks lists neither hex.
    HexList again;
    // The draw is constant, so both tests fail again and neither mark changes.
    b->PhaseRecovery(again, false);
    EXPECT_TRUE(again.IsEmpty());
}

// The enemy squad at (5, 5) must not appear, since side 0 is moving. Positions here count from 0,
// unlike the selections passed to Rally.
TEST_F(Fixture, NextStackOffersEachMovableUnitOnce) {
    Place(1, 1, squad[0].get());
    Place(1, 1, leader[0].get());
    Place(4, 2, otherSquad[0].get());
    Place(5, 5, squad[1].get());
    std::vector<std::pair<HexPos, int>> offered;
    // Carried from call to call as the point to search on from, so it must stay outside the loop.
    HexPos hex;
    for (int i = 0; i < 6; ++i) {
        // Both are reset on each pass, yet the second and third calls, entered with the same hex
        // and position, give different units. Progress within a stack is therefore remembered
        // outside these variables.
        int position = -1, found = -1;
        b->NextStack(hex, true, &position, &found);
        if (!found)
            break;
        offered.push_back({hex, position});
    }
    EXPECT_EQ(offered, (std::vector<std::pair<HexPos, int>>{
                           {HexPos(1, 1), 0}, {HexPos(1, 1), 1}, {HexPos(4, 2), 0}}));
    EXPECT_TRUE(hex.IsNone()) << "the map is exhausted";
}

// ---- Paths ----------------------------------------------------------------------------------

class PathTest : public Fixture {
protected:
    // The map must be replaced before a test places units or sets features on it; the tests use
    // coordinates up to 11.
    PathTest() { NewMap(12, 12); }

    // A wall of impassable hexes down column 5, with a gap at row `gap` (-1: none).
    void Wall(std::int32_t gap) {
        // A gap of -1 matches no row, so the wall is complete.
        for (std::int32_t y = 0; y < 12; ++y)
            if (y != gap)
                b->SetHexFeature(5, y, HexFeature::kImpassible);
    }

    // Checks that no hex is impassable and that neighbouring entries are one hex apart. An empty
    // path passes, so callers first assert that there is one.
    void ExpectConnected(const HexPath& path) {
        const HexPos* previous = nullptr;
        for (const HexPos& h : path) {
            EXPECT_FALSE(b->HexHasFeature(h.x, h.y, HexFeature::kImpassible));
            if (previous) {
                EXPECT_EQ(HexDistance(previous->x, previous->y, h.x, h.y), 1);
            }
            previous = &h;
        }
    }
};

TEST_F(PathTest, RetriesFindTheWayThroughAGapInAWall) {
    Wall(9);
    Place(2, 5, squad[0].get());
    HexPath path;
    const int positions[1] = {1};
    // The result is the distance still missing to the target, so 0 means it was reached. The gap
    // lies four rows off the direct line, which a path that just closes in on the target would
    // miss.
    EXPECT_EQ(b->PathTowardWithRetries(2, 5, 8, 5, positions, 1, path, false), 0);
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(path.Head()->value, HexPos(2, 5));
    EXPECT_EQ(path.Tail()->value, HexPos(8, 5));
    ExpectConnected(path);
}

TEST_F(PathTest, AGreedyPathStopsWhereItIsBoxedIn) {
    Wall(-1);
    Place(2, 5, squad[0].get());
    HexPath path;
    const int positions[1] = {1};
    // A single attempt, without retries: it keeps the part it managed and returns how far its end
    // is from the target.
    const std::int32_t left = b->PathToward(2, 5, 8, 5, positions, 1, path, false);
    EXPECT_EQ(left, 4) << "the wall's near side, column 4, is four hexes short";
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(path.Tail()->value.x, 4);
    ExpectConnected(path);
    // No path ever steps farther from the target than the nearest hex reached before.
    std::int32_t best = INT_MAX;
    for (const HexPos& h : path) {
        const std::int32_t d = HexDistance(h.x, h.y, 8, 5);
        // An equal distance is allowed, so the path may sidestep along the wall but not fall back.
        EXPECT_LE(d, best);
        best = std::min(best, d);
    }
}

TEST_F(PathTest, PathsAvoidOwnMinefields) {
    Place(2, 5, squad[0].get());
    // The field blocks rows 3 to 7 of column 4, across the direct line along row 5, so the path
    // has to go round it.
    for (std::int32_t y = 3; y <= 7; ++y) {
        b->SetHexFeature(4, y, HexFeature::kApMine);
        // Makes side 0 the owner of the mines, the same side as the moving squad.
        b->fortificationOwner.At(4, y) = 0;
    }
    HexPath path;
    const int positions[1] = {1};
    EXPECT_EQ(b->PathTowardWithRetries(2, 5, 7, 5, positions, 1, path, false), 0);
    for (const HexPos& h : path)
        EXPECT_FALSE(b->HexHasFeature(h.x, h.y, HexFeature::kApMine)) << h;
}

TEST_F(PathTest, TheReachableSetIsTheCheapestFlood) {
    // Terrain of four costs, an impassable hex and an enemy squad.
    const std::int32_t costs[4] = {4, 6, 9, 13};
    for (int t = 0; t < 4; ++t)
        b->params.SetValue(Param::kInfantryTerrainCost + t, costs[t]);
    // A fixed formula mixes the four terrains repeatably. At (5, 5) it gives 35 + 15 + 25 = 75,
    // and 75 % 4 = 3, the terrain that costs 13.
    for (std::int32_t x = 0; x < 12; ++x)
        for (std::int32_t y = 0; y < 12; ++y)
            b->map.Cell(x, y).terrain = (x * 7 + y * 3 + x * y) % 4;
    b->SetHexFeature(6, 6, HexFeature::kImpassible);
    Place(7, 4, squad[1].get());
    Node* mover = Place(5, 5, squad[0].get());
    const int positions[1] = {1};

    PathList list;
    b->ReachableHexes(5, 5, positions, 1, list);

    // Brute force: relax every hex until nothing changes, with the same move costs.
    const int points = b->SelectionStackPoints(5, 5, positions, 1);
    std::map<std::pair<int, int>, int> best{{{5, 5}, 0}};
    for (bool changed = true; changed;) {
        changed = false;
        // Walks a copy, because best is changed inside the loop. A cost in the copy may be out of
        // date by then, but any improvement sets changed and forces another pass.
        for (const auto& [hex, cost] : std::map<std::pair<int, int>, int>(best)) {
            for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
                HexPos n;
                // False means the neighbour would lie off the 12 by 12 map.
                if (!HexNeighbour(d, hex.first, hex.second, n, 12, 12))
                    continue;
                if (b->HexHasCombatUnits(n.x, n.y) && b->HexOwnerSide(n.x, n.y) == 1)
                    continue;
                const int c =
                    b->MoveCost(mover, hex.first, hex.second, n.x, n.y, 1, points, 1.0, false);
                // A cost of 0 marks a move that is not possible, not a free one.
                if (c == 0)
                    continue;
                auto it = best.find({n.x, n.y});
                if (it == best.end() || cost + c < it->second) {
                    best[{n.x, n.y}] = cost + c;
                    changed = true;
                }
            }
        }
    }
    std::map<std::pair<int, int>, int> expected;
    // Keeps hexes within 24 points, plus the start's direct neighbours whatever they cost, as a
    // unit may always make one step if it has not moved.
    for (const auto& [hex, cost] : best)
        if (cost <= 24 || HexDistance(hex.first, hex.second, 5, 5) == 1)
            expected[hex] = cost;
    std::map<std::pair<int, int>, int> got;
    for (const PathEntry& e : list)
        got[{e.x, e.y}] = e.cost;
    EXPECT_EQ(got, expected);
    // The map merges repeated hexes, so the list's own count has to be compared to expose
    // duplicates.
    EXPECT_EQ(list.Count(), got.size()) << "each hex once";
    EXPECT_EQ(got.count({6, 6}), 0u);
    EXPECT_EQ(got.count({7, 4}), 0u);

    // The path to a reachable hex follows the entries back to the start.
    const PathEntry& far = list.Tail()->value;
    HexPath path;
    // The length counts hexes, not moves, and includes the start.
    const int length = b->BuildPathTo(path, list, 5, 5, far.x, far.y);
    EXPECT_EQ(length, static_cast<int>(path.Count()));
    EXPECT_EQ(path.Head()->value, HexPos(5, 5));
    EXPECT_EQ(path.Tail()->value, HexPos(far.x, far.y));
    // The corner is not in the list, so the result is 0 and the path left from the previous call
    // is emptied.
    EXPECT_EQ(b->BuildPathTo(path, list, 5, 5, 0, 11), 0);
    EXPECT_TRUE(path.IsEmpty());
}

TEST_F(PathTest, AUnitThatHasNotMovedMayEnterAnyNeighbour) {
    // At 30 points this terrain alone exceeds the 24 available, so a neighbour can get into the
    // list just by the one-step exception.
    b->params.SetValue(Param::kInfantryTerrainCost + 3, 30);
    for (HexsideSet d = HexsideSet::N; d.IsValid(); d.Next()) {
        HexPos n;
        // The result can be ignored: (5, 5) is well inside the map, so all six neighbours exist.
        HexNeighbour(d, 5, 5, n, 12, 12);
        b->map.Cell(n.x, n.y).terrain = 3;
    }
    // Lying on the ground the men pay double and the two-thirds cap does not help them.
    Place(5, 5, squad[0].get(), -1, UnitStatus::kOnGround);
    const int positions[1] = {1};
    PathList list;
    b->ReachableHexes(5, 5, positions, 1, list);
    EXPECT_EQ(list.Count(), 7u) << "the hex itself and its six neighbours";
    // A single used point ends the exception, leaving the unit's own hex. The count of 1 also
    // shows that the list is refilled, not extended.
    b->StackAt(5, 5).Head()->value.movementUsed = 1;
    b->ReachableHexes(5, 5, positions, 1, list);
    EXPECT_EQ(list.Count(), 1u);
}

TEST_F(Fixture, APhaseStartListsTheDatedAndTheSpottedReleasesItCarriedOut) {
    SteadyDraws draws(0.0);
    ScopedGlobalRandom scoped(draws);
    Place(1, 1, squad[0].get(), -1, UnitStatus::kFixed);
    Place(4, 4, otherSquad[0].get(), -1, UnitStatus::kFixed);
    Place(5, 4, squad[1].get()); // the enemy stands beside the second platoon's squad
    b->SightingAt(1, 4, 4) = 2;
    ReleaseEntry byDate;
    // Due at once, and with a chance of 100 it does not depend on the draw.
    byDate.date = b->turn.date;
    byDate.chance = 100;
    byDate.formation = platoon[0][0].get();
    ReleaseEntry spotted;
    spotted.date.year = 9999; // never by date
    spotted.triggered = true;
    spotted.formation = platoon[0][1].get();
    // The order matters for the numbers below: the dated entry is first, and once it is removed
    // the spotted entry moves up from 2 to 1, which gives 1, 1 rather than 1, 2.
    b->releases.Append(byDate);
    b->releases.Append(spotted);
    String text;
    std::vector<std::int32_t> arrived, released;
    HexList redraw;
    b->BeginPhase(text, arrived, released, redraw);
    // Each entry numbered in the list as it stood when it left: the other machines remove
    // them in this order.
    EXPECT_EQ(released, (std::vector<std::int32_t>{1, 1}));
    EXPECT_TRUE(b->releases.IsEmpty());
}

} // namespace
} // namespace whole_battle
