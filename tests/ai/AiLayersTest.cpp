// The choices of the computer-opponent layers on small battles: the distance grid and fog
// of war, fire passes and targets, assault odds, movement toward waypoints, transports,
// helicopters and gliders, and who plays each side in battle files.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "AiTestSupport.h"
#include "common/HexFeature.h"
#include "common/HexGeometry.h"
#include "common/MapTables.h"
#include "common/ObjectiveCell.h"
#include "common/ParameterData.h"

namespace ai_test {
namespace {

// ---- Base: distance grid, fog of war, visibility -------------------------------------------

class AiBaseTest : public AiFixture {};

TEST_F(AiBaseTest, DistanceGridSeedsOnLiveEnemyStacksAndVisibleEntries) {
    NewMap(10, 6);
    Place(7, 3, squad[1].get());
    Node* wreck = Place(2, 2, truck[1].get());
    wreck->value.status |= UnitStatus::kDestroyed;
    wreck->value.strength = 0;
    b.SetAutomatic(0, false);
    EXPECT_EQ(b.EnemyDistance(7, 3), 0);
    EXPECT_EQ(b.EnemyDistance(5, 3), 2);
    EXPECT_EQ(b.EnemyDistance(2, 2), HexDistance(2, 2, 7, 3)) << "a wreck is no seed";
    EXPECT_EQ(b.EnemyDistance(-1, 0), DistanceGrid::kUnreached);

    // An enemy reinforcement's entry counts, unless fog of war hides the enemy.
    ReinforcementEntry r;
    r.group.entry = HexPos(0, 0);
    r.group.units.Append(PlacedUnit::PlacedUnitOfType(squad[1].get()));
    b.reinforcements.Append(r);
    b.RebuildDistanceGrid();
    EXPECT_EQ(b.EnemyDistance(0, 0), 0);
    b.SetFogOfWar(1, true);
    SeeAll();
    b.RebuildDistanceGrid();
    EXPECT_EQ(b.EnemyDistance(0, 0), HexDistance(0, 0, 7, 3));
}

TEST_F(AiBaseTest, NoEnemyLeavesEveryHexUnreachedAndOtherSideDoesNotRebuild) {
    NewMap(6, 4);
    Place(1, 1, squad[0].get());
    b.SetAutomatic(0, false);
    for (std::int32_t x = 0; x < 6; ++x)
        for (std::int32_t y = 0; y < 4; ++y)
            EXPECT_EQ(b.EnemyDistance(x, y), DistanceGrid::kUnreached);
    // Side 1 is not to move: switching it on does not rebuild the grid for it.
    Place(4, 2, squad[1].get());
    b.SetAutomatic(1, false);
    EXPECT_EQ(b.EnemyDistance(4, 2), DistanceGrid::kUnreached);
}

// Fog of war hides a side's units from the person playing against it, not from the
// computer's distances: every enemy stack with combat units counts, seen or not, and the
// enemy's entry hexes count unless the enemy itself plays hidden.
TEST_F(AiBaseTest, UnderFogOfWarUnseenEnemiesAndEntriesStillCount) {
    NewMap(10, 6);
    Place(3, 3, squad[1].get()); // unseen by side 0
    Place(8, 3, squad[1].get()); // seen
    b.SightingAt(0, 8, 3) = 1;
    ReinforcementEntry r;
    r.group.entry = HexPos(0, 0);
    r.group.units.Append(PlacedUnit::PlacedUnitOfType(squad[1].get()));
    b.reinforcements.Append(r);
    b.SetAutomaticWithFog(0);
    EXPECT_EQ(b.EnemyDistance(8, 3), 0);
    EXPECT_EQ(b.EnemyDistance(3, 3), 0) << "the unseen stack counts";
    EXPECT_EQ(b.EnemyDistance(0, 0), 0) << "the computer's own fog hides no entry";
    b.SetFogOfWar(1, true);
    b.RebuildDistanceGrid();
    EXPECT_EQ(b.EnemyDistance(0, 0), HexDistance(0, 0, 3, 3)) << "a hidden enemy's entry";
}

TEST_F(AiBaseTest, HexShowsUnitsAndActionsOnlyWhereTheOpponentSpotted) {
    NewMap(6, 4);
    Place(1, 1, squad[0].get());
    EXPECT_TRUE(b.HexShowsUnits(1, 1));
    EXPECT_FALSE(b.HexShowsUnits(2, 2));
    b.SetAutomaticWithFog(0);
    EXPECT_TRUE(b.IsHiddenByFog(0));
    EXPECT_TRUE(b.IsAiSide(0));
    EXPECT_FALSE(b.IsAiSide(1));
    EXPECT_FALSE(b.HexShowsUnits(1, 1));
    EXPECT_FALSE(b.IsShownToOpponent(1, 1));
    b.SightingAt(1, 1, 1) = 1;
    EXPECT_TRUE(b.IsShownToOpponent(1, 1));
    EXPECT_FALSE(b.IsShownToOpponent(-3, 1));
    b.SetManual(0);
    EXPECT_TRUE(b.IsShownToOpponent(4, 3));
}

TEST_F(AiBaseTest, SupportIsBookedOnceForAComputerSideWithACaller) {
    NewMap(8, 4);
    // A leader with a radio may call support.
    WeaponRecord radio;
    radio.flags = WeaponFlags::kRadio;
    radio.name = "Radio";
    auto radioType = MakeWeapon(kAmerican, radio);
    Place(1, 1, leader[0].get());
    Place(1, 1, radioType.get());
    SupportEntry first, second;
    first.type = squad[0].get();
    first.missions = 2;
    first.minimumDelay = first.maximumDelay = 2;
    second = first;
    b.support.Append(first);
    b.support.Append(second);
    b.turn.turn = 3;
    b.RequestSupport();
    EXPECT_EQ(b.support.Head()->value.availableTurn, -1) << "manual side books nothing";
    b.aiControl[0] = 1;
    b.RequestSupport();
    EXPECT_EQ(b.support.Head()->value.availableTurn, 5);
    EXPECT_EQ(b.support.Tail()->value.availableTurn, -1) << "one entry per call";
    b.RequestSupport();
    EXPECT_EQ(b.support.Tail()->value.availableTurn, 5);
    b.support.Tail()->value.availableTurn = 7;
    b.support.Head()->value.availableTurn = 9;
    b.RequestSupport(); // both pending: nothing new
    EXPECT_EQ(b.support.Head()->value.availableTurn, 9);
    EXPECT_EQ(b.support.Tail()->value.availableTurn, 7);
}

// ---- Fire ---------------------------------------------------------------------------------

class AiFireTest : public AiFixture {
protected:
    void SetUp() override {
        NewMap(14, 5);
        b.SetAutomatic(0, false);
    }
    // The firer and target of the next fire of a pass from the first hex of scan order 0.
    bool Next(std::int32_t pass, HexPos& firing, HexPos& target, int& position) {
        b.SetScanOrder(0);
        return b.NextFire(firing, target, position, pass);
    }
    // A leader with a radio, who may call support.
    void PlaceCaller(std::int32_t x, std::int32_t y) {
        radio.flags = WeaponFlags::kRadio;
        radio.name = "Radio";
        radioType = MakeWeapon(kAmerican, radio);
        Place(x, y, leader[0].get());
        Place(x, y, radioType.get());
    }
    void AddSupport(const UnitNode* type, std::int32_t impacts, std::int32_t missions,
                    std::int32_t arrival) {
        SupportEntry e;
        e.type = type;
        e.number = impacts;
        e.missions = missions;
        e.availableTurn = arrival;
        b.support.Append(e);
    }
    // The next support call; false when none.
    bool NextCall(HexPos& target, HexPos& caller) {
        return b.NextSupportCall(supportUnit, impacts, supportWeapon, supportLoad, target, caller);
    }

    WeaponRecord radio;
    std::unique_ptr<WeaponNode> radioType;
    const UnitNode* supportUnit = nullptr;
    int impacts = 0, supportWeapon = -1, supportLoad = -1;
};

TEST_F(AiFireTest, EachPassChoosesItsFirers) {
    ScriptedRandom draws({0.1});
    ScopedGlobalRandom scripted(draws);
    // (2,0): a squad with a machine gun that has not moved; (2,2): a mortar team; (2,4): a
    // squad with a machine gun that has moved.
    Place(2, 0, squad[0].get());
    Place(2, 0, mg[0].get());
    Place(2, 2, squad[0].get());
    Place(2, 2, mortar.get());
    Place(2, 4, squad[0].get())->value.movementUsed = 2;
    Place(2, 4, mg[0].get())->value.movementUsed = 2;
    Place(7, 2, squad[1].get());
    SeeAll();
    b.RebuildDistanceGrid();

    HexPos firing, target;
    int position = 0;
    ASSERT_TRUE(Next(0, firing, target, position));
    EXPECT_EQ(firing, HexPos(2, 2)) << "indirect fire only";
    EXPECT_EQ(position, 2);
    EXPECT_EQ(target, HexPos(7, 2));

    ASSERT_TRUE(Next(1, firing, target, position));
    EXPECT_EQ(firing, HexPos(2, 0)) << "unmoved weapons and indirect fire";
    EXPECT_EQ(position, 2);

    // Pass 1 never takes the gun that moved; pass 2 takes any weapon.
    b.StackAt(2, 0).Clear();
    b.StackAt(2, 2).Clear();
    EXPECT_FALSE(Next(1, firing, target, position));
    ASSERT_TRUE(Next(2, firing, target, position));
    EXPECT_EQ(firing, HexPos(2, 4));
    EXPECT_EQ(target, HexPos(7, 2));
}

TEST_F(AiFireTest, NearestTargetMostlyAndNeverAnUnseenOne) {
    Place(2, 2, squad[0].get());
    Place(2, 2, mg[0].get());
    Place(5, 2, squad[1].get()); // 3 away
    Place(8, 2, squad[1].get()); // 6 away
    SeeAll();
    b.RebuildDistanceGrid();
    HexPos firing, target;
    int position = 0;
    {
        ScriptedRandom draws({0.1}); // below 0.75: the nearest
        ScopedGlobalRandom scripted(draws);
        ASSERT_TRUE(Next(2, firing, target, position));
        EXPECT_EQ(target, HexPos(5, 2));
    }
    // Under fog of war the nearer stack, not seen, is no target.
    b.SetAutomaticWithFog(0);
    b.SightingAt(0, 5, 2) = 0;
    {
        ScriptedRandom draws({0.1});
        ScopedGlobalRandom scripted(draws);
        ASSERT_TRUE(Next(2, firing, target, position));
        EXPECT_EQ(target, HexPos(8, 2));
    }
    b.SightingAt(0, 8, 2) = 0;
    {
        ScriptedRandom draws({0.1});
        ScopedGlobalRandom scripted(draws);
        EXPECT_FALSE(Next(2, firing, target, position));
    }
}

TEST_F(AiFireTest, NoFireWhereTheBlastWouldReachOwnUnits) {
    ScriptedRandom draws({0.1});
    ScopedGlobalRandom scripted(draws);
    LoadRecord big = mortarLoad;
    big.explosionRadius = 2;
    mortarRecord.loads.Clear();
    mortarRecord.loads.Append(big);
    Place(1, 2, squad[0].get());
    Place(1, 2, mortar.get());
    Place(8, 2, squad[1].get());
    Place(9, 2, squad[0].get()); // next to the target
    SeeAll();
    b.RebuildDistanceGrid();
    HexPos firing, target;
    int position = 0;
    EXPECT_FALSE(Next(2, firing, target, position));
    b.StackAt(9, 2).Clear();
    EXPECT_TRUE(Next(2, firing, target, position));
}

TEST_F(AiFireTest, SmokeWaitsForBudgetUnlessSingleUse) {
    ScriptedRandom draws({0.1});
    ScopedGlobalRandom scripted(draws);
    WeaponRecord smokeRecord;
    smokeRecord.crew = 1;
    smokeRecord.name = "Smoke Mortar";
    smokeRecord.loads.Append(smokeLoad);
    auto smokeGun = MakeWeapon(kAmerican, smokeRecord);
    Place(2, 2, squad[0].get());
    Place(2, 2, smokeGun.get());
    Place(6, 2, squad[1].get());
    SeeAll();
    b.RebuildDistanceGrid();
    HexPos firing, target;
    int position = 0;
    b.smokeAllowance[0] = 2;
    b.smokeBudget = 0;
    EXPECT_FALSE(Next(2, firing, target, position));
    b.smokeBudget = 1;
    ASSERT_TRUE(Next(2, firing, target, position));
    EXPECT_EQ(target, HexPos(6, 2));
    EXPECT_EQ(b.smokeBudget, 0);
}

// The budgets are half of what the side to move has left, rounded up, taken from a battle
// only when its read succeeded: the largest allowance gives half of it, and one beyond the
// range fails the read and leaves no budget.
TEST_F(AiFireTest, BudgetsComeOnlyFromABattleThatRead) {
    std::ostringstream out;
    ASSERT_TRUE(b.WriteBattle(out));
    const std::string text = out.str();
    // Line 7: victory side, options, visibility, conditions, background, smoke 0, smoke 1,
    // berserk, illumination 0, illumination 1.
    const auto withAllowances = [&](const std::string& values) {
        std::istringstream lines(text);
        std::string result, line;
        for (int n = 1; std::getline(lines, line); ++n) {
            if (n == 7) {
                std::istringstream fields(line);
                std::string f[5];
                for (std::string& field : f)
                    fields >> field;
                line = f[0] + ' ' + f[1] + ' ' + f[2] + ' ' + f[3] + ' ' + f[4] + ' ' + values;
            }
            result += line + '\n';
        }
        return result;
    };
    struct Case {
        const char* values;
        bool reads;
        std::int32_t smoke, illumination;
    } const cases[] = {
        {"9999 0 0 9998 0", true, 5000, 4999},
        {"-9999 0 0 -1 0", true, -4999, 0},
        {"7 0 0 0 0", true, 4, 0},
        {"2147483647 0 0 2147483647 0", false, 0, 0},
        {"3 0 0 2147483648 0", false, 0, 0},
    };
    for (const Case& c : cases) {
        b.smokeBudget = b.illuminationBudget = 77;
        std::istringstream in(withAllowances(c.values));
        EXPECT_EQ(b.ReadBattle(in, true), c.reads) << c.values;
        EXPECT_EQ(b.smokeBudget, c.smoke) << c.values;
        EXPECT_EQ(b.illuminationBudget, c.illumination) << c.values;
    }
}

TEST_F(AiFireTest, SupportWaitsForItsArrivalAndUnderFogFindsUnseenEnemiesToo) {
    PlaceCaller(1, 1);
    Place(8, 1, squad[1].get());  // never spotted
    Place(11, 3, squad[1].get()); // spotted
    b.SightingAt(0, 11, 3) = 2;
    AddSupport(mortar.get(), 2, 3, 2);
    b.SetAutomaticWithFog(0);
    HexPos target, caller;
    EXPECT_FALSE(NextCall(target, caller)) << "not yet";
    b.turn.turn = 2;
    ASSERT_TRUE(NextCall(target, caller));
    EXPECT_EQ(supportUnit, mortar.get());
    EXPECT_EQ(impacts, 2);
    EXPECT_EQ(caller, HexPos(1, 1));
    EXPECT_TRUE(target == HexPos(8, 1) || target == HexPos(11, 3));
    EXPECT_EQ(b.support.Head()->value.missions, 2);
    // The next mission comes a turn later; under fog of war too any enemy stack with combat
    // units may then be its target, seen or not.
    EXPECT_FALSE(NextCall(target, caller));
    b.turn.turn = 3;
    b.StackAt(11, 3).Clear();
    ASSERT_TRUE(NextCall(target, caller));
    EXPECT_EQ(target, HexPos(8, 1));
}

// The margin that keeps a support mission's blast off the computer's own units is the
// blast at the target: a caller standing in shallow water does not shrink it.
TEST_F(AiFireTest, SupportBlastMarginIsTheTargetsWhereverTheCallerStands) {
    NewMap(40, 5);
    b.SetAutomatic(0, false);
    SeeAll();
    LoadRecord shell = mortarLoad;
    shell.explosionRadius = 3;
    WeaponRecord batteryRecord;
    batteryRecord.crew = 2;
    batteryRecord.name = "Battery";
    batteryRecord.loads.Append(shell);
    auto battery = MakeWeapon(kAmerican, batteryRecord);
    b.map.Cell(1, 2).terrain = kTerrainShallow;
    PlaceCaller(1, 2);
    HexPos cursor(0, 0);
    int position = 0, found = 0;
    ASSERT_TRUE(b.FindSupportCaller(cursor, position, found));
    const int scatter =
        (b.CallerScatterSteps(1, 2, position) + b.OffboardScatterSteps(battery.get())) / 2;
    // The target lies beyond the blast from the caller, an own squad beyond the scatter
    // margin but within the blast on the other side.
    const std::int32_t tx = scatter + 5, own = tx + scatter + 2;
    ASSERT_LT(own + 2, 40);
    Place(tx, 2, squad[1].get());
    Place(own, 2, squad[0].get());
    AddSupport(battery.get(), 1, 2, 1);
    HexPos target, caller;
    EXPECT_FALSE(NextCall(target, caller)) << "fired at " << target.x << ", " << target.y;
    // Beyond the blast the target is taken.
    b.StackAt(own, 2).Clear();
    Place(own + 2, 2, squad[0].get());
    ASSERT_TRUE(NextCall(target, caller));
    EXPECT_EQ(target, HexPos(tx, 2));
}

// ---- Assault ------------------------------------------------------------------------------

class AiAssaultTest : public AiFixture {
protected:
    void SetUp() override {
        NewMap(8, 6);
        for (int i : {Param::kAttackLow, Param::kAttackHigh, Param::kDefendLow, Param::kDefendHigh})
            b.params.SetValue(i, 10);
        b.SetAutomatic(0, false);
        SeeAll();
    }
};

TEST_F(AiAssaultTest, TakenWithTheOddsAndDeclinedAgainstThem) {
    Place(3, 2, squad[1].get());
    Place(3, 3, squad[0].get());
    Place(3, 3, squad[0].get());
    b.RebuildDistanceGrid();
    b.SetScanOrder(0);
    HexPos defender;
    ASSERT_TRUE(b.NextAssault(defender));
    EXPECT_EQ(defender, HexPos(3, 2));
    EXPECT_GT(b.AttackerStrength(), b.DefenderStrength());
    b.EndAssault(false);

    // Three defenders against two attackers: declined, and the marks are gone.
    Place(3, 2, squad[1].get());
    Place(3, 2, squad[1].get());
    b.SetScanOrder(0);
    EXPECT_FALSE(b.NextAssault(defender));
    EXPECT_TRUE(b.DefendingHex().IsNone());
    for (const PlacedUnit& u : b.StackAt(3, 3))
        EXPECT_FALSE(u.HasStatus(UnitStatus::kAssaulting));
}

TEST_F(AiAssaultTest, NotOutOfBetterCoverUnlessAnObjectiveIsAtStake) {
    b.params.SetValue(Param::kTerrainProtection + kTerrainTrees, 2);
    b.map.Cell(3, 3).terrain = kTerrainTrees;
    Place(3, 2, squad[1].get());
    for (int i = 0; i < 3; ++i)
        Place(3, 3, squad[0].get());
    b.RebuildDistanceGrid();
    b.SetScanOrder(0);
    HexPos defender;
    EXPECT_FALSE(b.WorthAttacking(3, 3, 3, 2));
    EXPECT_FALSE(b.NextAssault(defender));
    b.objectives.At(3, 2).kind = ObjectiveKind::kNormal;
    EXPECT_TRUE(b.WorthAttacking(3, 3, 3, 2));
    b.SetScanOrder(0);
    EXPECT_TRUE(b.NextAssault(defender));
}

// Fog of war does not hide the enemy next to the computer's stacks from its assaults.
TEST_F(AiAssaultTest, UnseenEnemyIsAssaultedUnderFogToo) {
    Place(3, 2, squad[1].get());
    for (int i = 0; i < 3; ++i)
        Place(3, 3, squad[0].get());
    b.SetAutomaticWithFog(0);
    b.SightingAt(0, 3, 2) = 0;
    b.SetScanOrder(0);
    HexPos defender;
    ASSERT_TRUE(b.NextAssault(defender));
    EXPECT_EQ(defender, HexPos(3, 2));
}

// ---- Movement -----------------------------------------------------------------------------

class AiMovementTest : public AiFixture {
protected:
    void SetUp() override {
        NewMap(16, 5);
        b.SetAutomatic(0, false);
        SeeAll();
    }
};

TEST_F(AiMovementTest, SquadMovesTowardItsWaypointThenPassesEnd) {
    Place(1, 2, squad[0].get());
    Waypoint(0, 12, 2);
    const int moves = MoveAll();
    EXPECT_GE(moves, 1);
    const HexPos at = Where(squad[0].get());
    EXPECT_LT(HexDistance(at.x, at.y, 12, 2), 11) << "came nearer";
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front().front(), HexPos(1, 2));
    EXPECT_EQ(paths.front().back(), at);
    // Once the passes are over every mark is cleared and the pass starts again.
    EXPECT_EQ(b.pass, 0);
    for (const PlacedUnit& u : b.StackAt(at.x, at.y))
        EXPECT_FALSE(u.HasStatus(AiMovement::kAiDone));
}

TEST_F(AiMovementTest, FarWaypointBehindAnImpassableHexOnTheWayIsStillApproached) {
    NewMap(40, 5);
    b.SetAutomatic(0, false);
    SeeAll();
    Place(1, 2, squad[0].get());
    Waypoint(0, 36, 2);
    // An impassable hex on the straight line, a few hexes ahead.
    b.SetHexFeature(6, 2, HexFeature::kImpassible);
    EXPECT_GE(MoveAll(), 1);
    const HexPos at = Where(squad[0].get());
    EXPECT_LT(HexDistance(at.x, at.y, 36, 2), 35) << "came nearer";
}

// The tie-breaks of the path searches, so that a search can be made again from the same
// draws.
struct TieAccess : AiControl {
    using MovePath::NearestTies;
    using MovePath::StepTies;
};

// The walk searches the whole way to its target, then goes as far as its movement takes it:
// its route is the search's from the stack to the target, also where the straight line runs
// into a pocket (open toward the walker, its back 8 hexes ahead and the target 83 hexes
// ahead); where that search finds no way past the pocket, the stack stays.
TEST_F(AiMovementTest, WalkTakesTheRouteOfTheSearchToTheTargetPastAPocket) {
    struct Case {
        const char* name;
        bool water;       // else impassable hexes
        std::int32_t row; // of the walker in column 2
        bool found;       // the search finds a way
    };
    const Case cases[] = {
        {"a pocket of water, the walker a row off its axis", true, 4, true},
        {"a pocket of impassable hexes, the walker a row off its axis", false, 4, true},
        {"a pocket of water, the walker on its axis", true, 5, false},
        {"a pocket of impassable hexes, the walker on its axis", false, 5, false},
    };
    Random& (MovePath::*stepTies)() = &TieAccess::StepTies;
    Random& (MovePath::*nearestTies)() = &TieAccess::NearestTies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap(90, 11);
        b.SetAutomatic(0, false);
        SeeAll();
        // A pocket open to the west around row 5: its back in column 10, its sides in rows 2
        // and 8 of columns 8 and 9.
        std::vector<HexPos> pocket;
        for (std::int32_t y = 2; y <= 8; ++y)
            pocket.push_back(HexPos(10, y));
        for (std::int32_t x = 8; x < 10; ++x) {
            pocket.push_back(HexPos(x, 2));
            pocket.push_back(HexPos(x, 8));
        }
        for (const HexPos& h : pocket) {
            if (c.water)
                b.map.Cell(h.x, h.y).terrain = kTerrainWater;
            else
                b.SetHexFeature(h.x, h.y, HexFeature::kImpassible);
        }
        const HexPos from(2, c.row), to(85, 5);
        Place(from.x, from.y, squad[0].get());
        int positions[AiMovement::kMaxSelection] = {1};
        int count = 1;
        // The search from the stack to the target, then the walk from the same draws.
        const std::int32_t stepSeed = (b.*stepTies)().CurrentSeed();
        const std::int32_t nearestSeed = (b.*nearestTies)().CurrentSeed();
        HexList searched;
        ASSERT_EQ(b.SearchPath(searched, positions, count, from, to), c.found);
        (b.*stepTies)().Seed(stepSeed);
        (b.*nearestTies)().Seed(nearestSeed);
        HexList walked;
        ASSERT_EQ(b.WalkPath(walked, positions, count, from, to), c.found);
        if (!c.found) {
            EXPECT_TRUE(walked.IsEmpty());
            EXPECT_EQ(Where(squad[0].get()), from);
            continue;
        }
        const std::vector<HexPos> route(searched.begin(), searched.end());
        const std::vector<HexPos> steps(walked.begin(), walked.end());
        ASSERT_GT(steps.size(), 1u);
        ASSERT_LE(steps.size(), route.size());
        EXPECT_EQ(steps, std::vector<HexPos>(route.begin(), route.begin() + steps.size()));
        EXPECT_EQ(Where(squad[0].get()), steps.back());
    }
}

TEST_F(AiMovementTest, WaypointNotYetDueOrLoneSquadHoldingAnObjectiveStays) {
    Place(1, 2, squad[0].get());
    Waypoint(0, 12, 2, 3); // due on turn 3
    EXPECT_EQ(MoveAll(), 0);
    b.turn.turn = 3;
    // A lone squad on a normal objective within 4 hexes of the enemy holds it.
    b.objectives.At(1, 2).kind = ObjectiveKind::kNormal;
    Place(4, 2, squad[1].get());
    b.RebuildDistanceGrid();
    EXPECT_EQ(MoveAll(), 0);
    EXPECT_EQ(Where(squad[0].get()), HexPos(1, 2));
}

// A leader sorted ahead of an amphibious vehicle into the selection does not stand in for
// the vehicle when the target is checked: a waypoint on a bridge over water stays the
// target, where the leader would have been turned back to dry land.
TEST_F(AiMovementTest, AmphibiousVehicleWithItsLeaderKeepsAWaterWaypoint) {
    VehicleRecord amphibianRecord = truckRecord;
    amphibianRecord.flags = VehicleFlags::kAmphibious;
    amphibianRecord.name = "Amphibian";
    auto amphibian = MakeVehicle(kAmerican, amphibianRecord);
    amphibian->SetParent(platoon[0].get());
    b.map.Cell(6, 2).terrain = kTerrainWater;
    b.map.Cell(6, 1).sides[kLayerPrimary] = HexsideSet(HexsideSet::S);
    b.map.Cell(6, 2).sides[kLayerPrimary] = HexsideSet(HexsideSet::N | HexsideSet::S);
    b.map.Cell(6, 3).sides[kLayerPrimary] = HexsideSet(HexsideSet::N);
    Place(6, 1, leader[0].get());
    Place(6, 1, amphibian.get());
    Waypoint(0, 6, 2);
    MoveAll();
    EXPECT_EQ(Where(amphibian.get()), HexPos(6, 2));
    EXPECT_EQ(Where(leader[0].get()), HexPos(6, 2));
}

TEST_F(AiMovementTest, TruckLoadsCarriesItsRidersAndUnloadsNearTheLastWaypoint) {
    Place(1, 2, squad[0].get());
    Place(1, 2, truck[0].get());
    ASSERT_FALSE(b.IsLoaded(b.StackAt(1, 2).Tail()));
    int load[AiMovement::kMaxSelection] = {2, 1};
    int count = 2;
    ASSERT_TRUE(b.TryLoadUnits(1, 2, load, count)) << b.ActionMessage();
    ASSERT_TRUE(b.IsLoaded(b.StackAt(1, 2).Head()));
    Waypoint(0, 9, 2);
    MoveAll();
    const HexPos truckAt = Where(truck[0].get());
    const HexPos squadAt = Where(squad[0].get());
    EXPECT_NE(truckAt, HexPos(1, 2)) << "the truck moved";
    EXPECT_LT(HexDistance(truckAt.x, truckAt.y, 9, 2), 5);
    ASSERT_FALSE(squadAt.IsNone());
    const Node* squadNode = nullptr;
    for (const Node* n = b.StackAt(squadAt.x, squadAt.y).Head(); n; n = n->next)
        if (n->value.type == squad[0].get())
            squadNode = n;
    ASSERT_NE(squadNode, nullptr);
    EXPECT_FALSE(b.IsRider(squadNode)) << "the riders got off";
}

TEST_F(AiMovementTest, LoadedTruckFarFromEnemyAndWaypointKeepsItsRiders) {
    Place(1, 2, truck[0].get());
    Place(1, 2, squad[0].get()); // after the truck: aboard it
    Waypoint(0, 14, 2);
    int count = 2;
    HexPos riders;
    int sel[AiMovement::kMaxSelection] = {1, 2};
    count = 2;
    EXPECT_FALSE(b.UnloadAtEnd(1, 2, riders, sel, count));
    EXPECT_TRUE(b.IsLoaded(b.StackAt(1, 2).Head()));
}

TEST_F(AiMovementTest, HelicopterFliesToItsLastWaypointLandsThenUnloadsAndLeaves) {
    ScriptedRandom draws({0.999});
    ScopedGlobalRandom scripted(draws);
    Place(1, 2, heli.get());
    Place(1, 2, squad[0].get());
    Waypoint(0, 5, 2);
    MoveAll();
    const HexPos heliAt = Where(heli.get());
    ASSERT_FALSE(heliAt.IsNone());
    EXPECT_EQ(heliAt, HexPos(5, 2));
    const Node* h = b.StackAt(heliAt.x, heliAt.y).Head();
    while (h && h->value.type != heli.get())
        h = h->next;
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->value.HasStatus(UnitStatus::kOnGround)) << "landed";
    // The unloading comes with a later call; then the helicopter heads off the map.
    MoveAll();
    const HexPos squadAt = Where(squad[0].get());
    ASSERT_FALSE(squadAt.IsNone());
    bool riding = false;
    for (const Node* n = b.StackAt(squadAt.x, squadAt.y).Head(); n; n = n->next)
        if (n->value.type == squad[0].get())
            riding = b.IsRider(n);
    EXPECT_FALSE(riding);
    bool leaving = false;
    for (const Node* n = b.StackAt(heliAt.x, heliAt.y).Head(); n; n = n->next)
        if (n->value.type == heli.get())
            leaving = n->value.HasStatus(AiMovement::kAiLeaving);
    EXPECT_TRUE(leaving || Where(heli.get()) != heliAt);
}

TEST_F(AiMovementTest, GliderLandsAtItsWaypointAndStays) {
    ScriptedRandom draws({0.999});
    ScopedGlobalRandom scripted(draws);
    Place(1, 2, glider.get());
    Place(1, 2, squad[0].get());
    Waypoint(0, 7, 2);
    MoveAll();
    MoveAll();
    const HexPos at = Where(glider.get());
    ASSERT_EQ(at, HexPos(7, 2));
    for (const PlacedUnit& u : b.StackAt(at.x, at.y)) {
        if (u.type == glider.get()) {
            EXPECT_TRUE(u.HasStatus(UnitStatus::kOnGround));
            EXPECT_FALSE(u.HasStatus(AiMovement::kAiLeaving)) << "a glider stays";
        }
    }
    const HexPos squadAt = Where(squad[0].get());
    const Node* n = b.StackAt(squadAt.x, squadAt.y).Head();
    while (n && n->value.type != squad[0].get())
        n = n->next;
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(b.IsRider(n));
}

// ---- Control ------------------------------------------------------------------------------

class AiControlTest : public AiFixture {};

TEST_F(AiControlTest, ControlLinesWrittenAndReadBack) {
    NewMap(6, 4);
    b.SetAutomaticWithFog(1);
    std::ostringstream out;
    ASSERT_TRUE(b.WriteBattle(out));
    const std::string text = out.str();
    EXPECT_EQ(text.substr(text.size() - 8), "0 0\n1 1\n");
    std::istringstream in(text);
    b.SetManual(1);
    ASSERT_TRUE(b.ReadBattle(in, true));
    EXPECT_TRUE(b.ComputerControls(1));
    EXPECT_TRUE(b.IsHiddenByFog(1));
    EXPECT_FALSE(b.ComputerControls(0));
    // Without the two lines the read fails; "1 7" is automatic with fog.
    std::string cut = text.substr(0, text.size() - 8);
    std::istringstream missing(cut);
    EXPECT_FALSE(b.ReadBattle(missing, true));
    std::istringstream odd(cut + "1 7\n0 0\n");
    ASSERT_TRUE(b.ReadBattle(odd, true));
    EXPECT_TRUE(b.ComputerControls(0));
    EXPECT_TRUE(b.IsHiddenByFog(0));
    String caption;
    b.Describe(caption);
    EXPECT_NE(caption.str().find(" A/I Control"), std::string::npos);
    b.Reset();
    EXPECT_FALSE(b.ComputerControls(0));
    EXPECT_FALSE(b.IsHiddenByFog(0));
}

// An order of battle read from text: two platoons of side 0 and one of side 1.
const char* kTwoPlatoons = "1\n"
                           "20\n"
                           "American C 1 A Company\n"
                           "    Begin\n"
                           "    P 2 1st Platoon\n"
                           "        Begin\n"
                           "        S 3 9 4 2 Rifle Squad\n"
                           "        End\n"
                           "    P 4 2nd Platoon\n"
                           "        Begin\n"
                           "        S 5 9 4 2 Rifle Squad\n"
                           "        End\n"
                           "    End\n"
                           "North-Kalvaroese P 6 Enemy Platoon\n"
                           "    Begin\n"
                           "    S 7 9 4 2 Enemy Squad\n"
                           "    End\n";

TEST_F(AiControlTest, EachPlatoonGetsTheObjectiveNearestToItsUnits) {
    NewMap(12, 6);
    std::istringstream oobText(kTwoPlatoons);
    ASSERT_TRUE(b.oob.Read(oobText));
    const UnitNode* first = b.oob.FindNode(3)->AsUnit();
    const UnitNode* second = b.oob.FindNode(5)->AsUnit();
    ASSERT_TRUE(first && second);
    b.PlaceUnit(PlacedUnit::PlacedUnitOfType(first), 2, 2);
    b.PlaceUnit(PlacedUnit::PlacedUnitOfType(second), 9, 4);
    b.objectives.At(3, 4) = ObjectiveCell{10, ObjectiveKind::kNormal, kGerman};
    b.objectives.At(10, 1) = ObjectiveCell{10, ObjectiveKind::kCapture, kGerman};
    b.objectives.At(2, 3) = ObjectiveCell{10, ObjectiveKind::kExit, kGerman}; // never a target
    b.SetAutomatic(0, false);
    ASSERT_EQ(b.waypoints.Count(), 2u);
    EXPECT_EQ(b.FirstWaypoint(b.oob.FindNode(2))->hex, HexPos(3, 4));
    EXPECT_EQ(b.FirstWaypoint(b.oob.FindNode(4))->hex, HexPos(10, 1));
    EXPECT_EQ(b.FirstWaypoint(b.oob.FindNode(6)), nullptr);
    // A second switch keeps exactly the waypoints there are.
    b.SetManual(0);
    b.SetAutomatic(0, false);
    EXPECT_EQ(b.waypoints.Count(), 2u);
    // A side that holds any objective gets none.
    b.waypoints.Clear();
    b.objectives.At(0, 0) = ObjectiveCell{5, ObjectiveKind::kNormal, kAmerican};
    b.SetAutomatic(0, false);
    EXPECT_TRUE(b.waypoints.IsEmpty());
}

// The computer places its own platoons from where their units stand, whatever the enemy
// sees: under fog of war every platoon, seen or not, gets the waypoint it gets without fog
// (the objective nearest its units; from the corner (0, 0) both would go to (3, 4)).
TEST_F(AiControlTest, UnderFogEveryPlatoonSeenOrNotGetsTheObjectiveNearestToItsUnits) {
    struct Case {
        const char* name;
        bool fog;
        bool firstSeen, secondSeen; // by the enemy (side 1)
    };
    const Case cases[] = {
        {"without fog, both seen", false, true, true},
        {"without fog, neither seen", false, false, false},
        {"under fog, both seen", true, true, true},
        {"under fog, neither seen", true, false, false},
        {"under fog, only the second seen", true, false, true},
    };
    std::istringstream oobText(kTwoPlatoons);
    ASSERT_TRUE(b.oob.Read(oobText));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap(12, 6);
        b.waypoints.Clear();
        b.PlaceUnit(PlacedUnit::PlacedUnitOfType(b.oob.FindNode(3)->AsUnit()), 9, 4);
        b.PlaceUnit(PlacedUnit::PlacedUnitOfType(b.oob.FindNode(3)->AsUnit()), 9, 5);
        b.PlaceUnit(PlacedUnit::PlacedUnitOfType(b.oob.FindNode(5)->AsUnit()), 2, 2);
        b.objectives.At(3, 4) = ObjectiveCell{10, ObjectiveKind::kNormal, kGerman};
        b.objectives.At(10, 1) = ObjectiveCell{10, ObjectiveKind::kCapture, kGerman};
        b.SightingAt(1, 9, 4) = b.SightingAt(1, 9, 5) = c.firstSeen ? 2 : 0;
        b.SightingAt(1, 2, 2) = c.secondSeen ? 2 : 0;
        b.SetAutomatic(0, c.fog);
        ASSERT_EQ(b.waypoints.Count(), 2u);
        EXPECT_EQ(b.FirstWaypoint(b.oob.FindNode(2))->hex, HexPos(10, 1));
        EXPECT_EQ(b.FirstWaypoint(b.oob.FindNode(4))->hex, HexPos(3, 4));
        b.SetManual(0);
    }
}

} // namespace
} // namespace ai_test
