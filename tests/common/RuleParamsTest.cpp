/*
 * Tests the rule questions asked of a scenario, from stacking, morale and movement to ownership,
 * counters and the loading of the parameter file. Each test takes a new state from MakeState,
 * fills hexes and asks about the nodes it gets through At. The order within a stack carries
 * meaning: a squad placed after a truck rides in it, and a rifle belongs to the squad before it,
 * so reordering the appended units changes the expected results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/RuleParams.h"
#include "tests/common/ScenarioStateTestSupport.h"
#include "tests/support/FifoFile.h"

using namespace state_test;

namespace {
constexpr std::int32_t kSquadA = 3, kRifle = 4, kSquadB = 5, kLeader = 6, kTruck = 7, kTank = 8,
                       kGun = 9, kCharge = 10, kHeli = 11, kRussianSquad = 21;

const ScenarioState::Node* At(const RuleParams& s, std::int32_t x, std::int32_t y, int i) {
    return s.StackAt(x, y).At(static_cast<std::size_t>(i));
}
} // namespace

TEST(RuleParams, StackingCountsWhatIsNotCarried) {
    auto s = MakeState();
    PlacedUnit squad = Unit(*s, kSquadA);
    s->StackAt(1, 1).Append(Unit(*s, kTruck));
    s->StackAt(1, 1).Append(squad);
    EXPECT_EQ(s->StackPoints(1, 1), 4); // the truck's stacking; the squad rides
    EXPECT_TRUE(ScenarioState::IsCarried(At(*s, 1, 1, 1)));

    Stack(*s, 2, 2, {kSquadA, kSquadB, kLeader}); // 9 + 8 + 1
    EXPECT_EQ(s->StackPoints(2, 2), 18);
    s->params.SetValue(Param::kStackingMax, 18);
    // The limit itself is allowed: 18 points with none added pass, and one more exceeds it.
    EXPECT_TRUE(s->ExceedsStacking(1, 2, 2));
    EXPECT_FALSE(s->ExceedsStacking(0, 2, 2));
    // Positions here count from 1, unlike the index of At, so 1 and 3 are the first squad and the
    // leader: 9 + 1 = 10.
    std::int32_t sel[] = {1, 3};
    EXPECT_EQ(s->SelectionStackPoints(2, 2, sel, 2), 10);
    EXPECT_FALSE(s->WithinRoadStacking(2, 2)); // road stacking 10
    EXPECT_TRUE(s->WithinRoadStacking(1, 1));

    // A flying helicopter takes no stacking.
    Stack(*s, 3, 3, {kHeli});
    EXPECT_EQ(s->StackPoints(3, 3), 0);
}

TEST(RuleParams, SpecialLoadsStopAtTheNextUnit) {
    auto s = MakeState();
    PlacedUnit charge = Unit(*s, kCharge);
    charge.strength = 2;
    s->StackAt(1, 1).Append(Unit(*s, kSquadA));
    s->StackAt(1, 1).Append(charge);
    s->StackAt(1, 1).Append(Unit(*s, kSquadB));
    EXPECT_EQ(s->SpecialLoadPoints(At(*s, 1, 1, 0), false), 2);
    EXPECT_EQ(s->SpecialLoadPoints(At(*s, 1, 1, 0), true), 0);
    // Nothing follows this squad, and the charge ahead of it counts for the squad before.
    EXPECT_EQ(s->SpecialLoadPoints(At(*s, 1, 1, 2), false), 0);
    EXPECT_FALSE(s->HexHasSpecialLoad(1, 1));
    EXPECT_EQ(RuleParams::CurrentLoad(At(*s, 1, 1, 1))->name, "Clear");
    // A load index past the end of the weapon's loads gives its first load.
    s->StackAt(1, 1).At(1)->value.SelectLoad(5);
    EXPECT_EQ(RuleParams::CurrentLoad(At(*s, 1, 1, 1))->name, "Clear");
    EXPECT_EQ(RuleParams::CurrentLoad(At(*s, 1, 1, 0)), nullptr);
}

TEST(RuleParams, UnitValues) {
    auto s = MakeState();
    PlacedUnit tank = Unit(*s, kTank);
    tank.condition = 50;
    PlacedUnit pinned = Unit(*s, kSquadA); // quality 4
    pinned.condition = 40;
    pinned.SetStatus(UnitStatus::kPinned);
    PlacedUnit berserk = Unit(*s, kSquadB);
    berserk.condition = 60;
    berserk.SetStatus(UnitStatus::kDisrupted | UnitStatus::kBerserk);
    for (const PlacedUnit& u : {tank, pinned, berserk})
        s->StackAt(0, 0).Append(u);
    // The percentage lies halfway between 100 and the condition, (100 + 50) / 2 = 75, and the
    // division drops the fraction of 7.5.
    EXPECT_EQ(s->MoveAllowance(At(*s, 0, 0, 0)), 7);   // 10 x 75 / 100
    EXPECT_EQ(s->EffectiveMorale(At(*s, 0, 0, 1)), 0); // 4 - 2 - 2
    EXPECT_EQ(s->EffectiveMorale(At(*s, 0, 0, 2)), 2); // 4 - 1 - 1
    EXPECT_EQ(s->MoveAllowance(At(*s, 0, 0, 2)), 48);
    EXPECT_EQ(s->CrewPoints(At(*s, 0, 0, 0)), 10);

    // The allowance is computed in 64 bits: a condition no file may hold still gives the
    // product's value, not a wrapped one (12 x 1,000,000,050 / 100).
    PlacedUnit truck = Unit(*s, kTruck);
    truck.condition = 2000000000;
    s->StackAt(1, 0).Append(truck);
    EXPECT_EQ(s->MoveAllowance(At(*s, 1, 0, 0)), 120000006);
}

TEST(RuleParams, OwnersAndRiders) {
    auto s = MakeState();
    PlacedUnit pinned = Unit(*s, kSquadA);
    pinned.SetStatus(UnitStatus::kPinned);
    s->StackAt(1, 1).Append(pinned);
    s->StackAt(1, 1).Append(Unit(*s, kSquadB));
    s->StackAt(1, 1).Append(Unit(*s, kRifle));
    const auto* rifle = At(*s, 1, 1, 2);
    // Ownership goes to the nearest squad before the rifle, while the factors below come from the
    // pinned squad further up.
    EXPECT_EQ(RuleParams::OwnerOf(rifle), At(*s, 1, 1, 1));
    EXPECT_DOUBLE_EQ(s->OwnerStateFactor(rifle), 0.5); // passes over the good squad
    EXPECT_DOUBLE_EQ(s->OwnerStateFactorSevere(rifle), 0.25);
    EXPECT_TRUE(s->IsWeaponManned(rifle));
    EXPECT_EQ(s->OwnerSide(rifle), 1);
    EXPECT_EQ(s->AttachedWeaponCount(At(*s, 1, 1, 1)), 1);
    EXPECT_EQ(RuleParams::OwnerOf(At(*s, 1, 1, 0)), nullptr);

    Stack(*s, 2, 2, {kTruck, kSquadA, kRifle});
    const auto* truck = At(*s, 2, 2, 0);
    EXPECT_TRUE(s->IsLoaded(truck));
    EXPECT_TRUE(s->HasPassengers(truck));
    // Only the squad's 9 points count and the rifle it holds adds none; with 1 to spare, the
    // truck's capacity is 10.
    EXPECT_EQ(s->CarriedLoad(truck), 9);
    EXPECT_EQ(s->SpareCapacity(truck), 1);
    EXPECT_TRUE(s->IsRider(At(*s, 2, 2, 1)));
    EXPECT_FALSE(s->IsUnembarked(At(*s, 2, 2, 1)));
    EXPECT_EQ(RuleParams::CarrierOf(At(*s, 2, 2, 2)), At(*s, 2, 2, 1));

    // Firing over own men on the ground is for vehicles and their riders, under its rule.
    EXPECT_FALSE(s->RiderMayFire(At(*s, 2, 2, 1)));
    s->SetOptionFlags(ScenarioState::kVehicleFireOver);
    EXPECT_TRUE(s->RiderMayFire(At(*s, 2, 2, 1)));
    EXPECT_TRUE(s->RiderMayFire(truck));
    EXPECT_FALSE(s->RiderMayFire(At(*s, 1, 1, 1)));
}

TEST(RuleParams, HexTestsAndCounters) {
    auto s = MakeState();
    // Finding no enemy is reported as one past the search limit, 20 + 1 = 21, so the result is a
    // number even then.
    EXPECT_EQ(s->NearestEnemyDistance(2, 2, 0), 21); // none within min(50, 20)
    Stack(*s, 4, 2, {kSquadA});
    EXPECT_EQ(s->NearestEnemyDistance(2, 2, 0), 2);
    EXPECT_EQ(s->NearestEnemyDistance(2, 2, 1), 21);
    EXPECT_TRUE(s->IsExitHex(0, 1));
    EXPECT_FALSE(s->IsExitHex(2, 1));
    // (2, 1) was no exit hex a moment ago; it becomes one because the hex beside it is now
    // impassible.
    s->SetHexFeature(3, 1, HexFeature::kImpassible);
    EXPECT_TRUE(s->IsExitHex(2, 1));

    Stack(*s, 1, 1, {kSquadA, kRifle, kSquadB, kLeader, kTruck});
    EXPECT_EQ(s->ShownCounterCount(1, 1), 4);
    // Counters are numbered from 1 and skip the rifle, so five units give four counters and the
    // fourth is the truck at index 4.
    EXPECT_EQ(s->ShownCounterAt(1, 1, 1), At(*s, 1, 1, 0));
    EXPECT_EQ(s->ShownCounterAt(1, 1, 4), At(*s, 1, 1, 4));
    Stack(*s, 3, 3, {kGun, kRussianSquad});
    EXPECT_EQ(s->ShownCounterCount(3, 3), 1); // a crewed gun at the head
    EXPECT_EQ(s->ShownCounterAt(3, 3, 1), At(*s, 3, 3, 0));
    EXPECT_TRUE(s->HexHasVisibleStack(3, 3));
    EXPECT_EQ(s->SideAt(Type(*s, kGun), 3, 3), 0); // the Russian squad holds the hex
}

TEST(RuleParams, LoadDataReadsTheParameterFile) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("kv-rules-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so its
    // nine numbers are written out before LoadData opens it.
    std::ofstream(dir / "p.pdt") << "1 33 10 24 12 3 3 3 5\n";
    auto s = MakeState();
    s->SetScenarioFolder(dir.string());
    s->pdtPath = "p.pdt";
    EXPECT_FALSE(s->LoadData()); // the file ends early
    // Entry 1 was read before the numbers ran out and keeps its 33: a failed load does not roll
    // back.
    EXPECT_EQ(s->params[Param::kStackingMax], 33);
    s->pdtPath = "missing.pdt";
    EXPECT_FALSE(s->LoadData());
    s->pdtPath = "";
    EXPECT_TRUE(s->LoadData());
}

TEST(RuleParams, AParameterPathNamingAPipeFailsTheLoad) {
    test_support::FifoFile fifo("p.pdt");
    ASSERT_TRUE(fifo.Made());
    auto s = MakeState();
    s->pdtPath = fifo.Path().string();
    // Opening a pipe for reading can wait for a writer without end, so coming back at all is part
    // of the test. The expected optional holds false, which an empty optional does not equal.
    EXPECT_EQ(fifo.ReturnsInTime([&] { return s->LoadData(); }), std::optional<bool>(false));
}
