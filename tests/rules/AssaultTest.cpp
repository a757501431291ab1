// Assault, opportunity fire and mines played as short battle scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/HexFeature.h"
#include "common/ProgramSettings.h"
#include "tests/rules/WholeBattle.h"

namespace whole_battle {
namespace {

using Status = std::uint32_t;

class AssaultTest : public Fixture {
protected:
    AssaultTest() {
        militia = MakeSquad(kGerman, platoon[1][0].get());
        militia->SetQuality(0);
        militia->SetName("Militia");
    }

    std::string Assault(HexPos from, std::vector<int> positions, HexPos target) {
        String result;
        b->Validate(result, from.x, from.y, positions.data(), static_cast<int>(positions.size()),
                    target.x, target.y);
        if (!result.IsEmpty())
            return "refused: " + std::string(result.c_str());
        b->Resolve(result);
        return result.c_str();
    }

    bool AnyAssaultMark() const {
        for (std::int32_t x = 0; x < b->map.Width(); ++x)
            for (std::int32_t y = 0; y < b->map.Height(); ++y)
                for (const PlacedUnit& u : b->StackAt(x, y))
                    if (u.HasStatus(UnitStatus::kAssaulting))
                        return true;
        return false;
    }

    std::unique_ptr<SquadNode> militia;
};

TEST_F(AssaultTest, AttackersTakeAHexWhoseDefenderFalls) {
    SteadyDraws draws(0.99);
    ScopedGlobalRandom scoped(draws);
    const HexPos a(3, 3);
    const HexPos d = Next(3, 3, HexsideSet::N);
    Place(a.x, a.y, squad[0].get());
    Place(a.x, a.y, squad[0].get());
    Place(d.x, d.y, squad[1].get(), 1);

    EXPECT_EQ(Assault(a, {1, 2}, d), "0/1");
    EXPECT_EQ(Contents(d.x, d.y), (std::vector<std::string>{"Squad:6", "Squad:6"}));
    EXPECT_TRUE(b->StackAt(a.x, a.y).IsEmpty());
    EXPECT_EQ(b->eliminated.Count(), 1u);
    for (const PlacedUnit& u : b->StackAt(d.x, d.y)) {
        EXPECT_FALSE(u.HasStatus(UnitStatus::kPinned)) << "the victors are not pinned";
        EXPECT_EQ(u.movementUsed, 8) << "a third of the allowance";
    }
    EXPECT_FALSE(AnyAssaultMark());
}

TEST_F(AssaultTest, RefusalsLeaveNoMarks) {
    const HexPos a(3, 3);
    const HexPos d = Next(3, 3, HexsideSet::N);
    const HexPos far(6, 6);
    Place(a.x, a.y, squad[0].get());
    Place(a.x, a.y, squad[0].get(), -1, UnitStatus::kPinned);
    Place(d.x, d.y, squad[1].get());
    Place(far.x, far.y, squad[0].get());
    Place(1, 1, squad[0].get());

    EXPECT_EQ(Assault(a, {1, 2}, d), "refused: Pinned units cannot assault");
    EXPECT_FALSE(AnyAssaultMark());
    EXPECT_TRUE(b->DefendingHex().IsNone());
    EXPECT_EQ(Assault(far, {1}, d), "refused: Cannot assault from non-adjacent hex");
    EXPECT_EQ(Assault(a, {1}, HexPos(1, 1)), "refused: No enemy units in target hex");
    EXPECT_EQ(Assault(a, {}, d), "refused: No attacking units have been selected");
    EXPECT_FALSE(AnyAssaultMark());
}

TEST_F(AssaultTest, VehiclesAloneCannotAssaultVehiclesButSeeThem) {
    const HexPos a(3, 3);
    const HexPos d = Next(3, 3, HexsideSet::N);
    Place(a.x, a.y, tank[0].get());
    Place(d.x, d.y, tank[1].get());
    ASSERT_EQ(b->SightingAt(0, d.x, d.y), 0);
    EXPECT_EQ(Assault(a, {1}, d), "refused: Vehicles cannot assault other vehicles");
    EXPECT_EQ(b->SightingAt(0, d.x, d.y), 1);
    EXPECT_FALSE(AnyAssaultMark());
}

TEST_F(AssaultTest, AttackersBalkAtArmourAndArePinned) {
    // Lowest morale 4: the attackers go in only on a roll of 1 or 2; 0.99 rolls a 6.
    SteadyDraws draws(0.99);
    ScopedGlobalRandom scoped(draws);
    const HexPos a(3, 3);
    const HexPos d = Next(3, 3, HexsideSet::N);
    Place(a.x, a.y, squad[0].get());
    Place(d.x, d.y, tank[1].get());
    Place(d.x, d.y, squad[1].get());
    EXPECT_EQ(Assault(a, {1}, d), "X");
    const PlacedUnit& attacker = b->StackAt(a.x, a.y).Head()->value;
    EXPECT_TRUE(attacker.HasStatus(UnitStatus::kPinned));
    EXPECT_TRUE(attacker.HasStatus(UnitStatus::kOnGround));
    EXPECT_EQ(Contents(d.x, d.y).size(), 2u);
    EXPECT_FALSE(AnyAssaultMark());
}

TEST_F(AssaultTest, EverythingListedAfterAVehicleWithOutsideRidersIsLost) {
    // Every draw 0: the budgets are one man each, every share of them rounds to nothing,
    // and the defenders stay beside their live vehicle.
    SteadyDraws draws(0.0);
    ScopedGlobalRandom scoped(draws);
    VehicleRecord carRecord; // carries its riders outside (no room within)
    carRecord.armor = 10;
    carRecord.crew = 2;
    carRecord.speed = 12;
    carRecord.stacking = 2;
    carRecord.name = "Car";
    auto car = battle_script::Fixture::MakeVehicle(kGerman, carRecord);
    WeaponRecord mountRecord;
    mountRecord.crew = 1;
    mountRecord.flags = WeaponFlags::kOnVehicle;
    mountRecord.name = "Mount";
    auto mount = battle_script::Fixture::MakeWeapon(kGerman, mountRecord);
    const HexPos a(3, 3);
    const HexPos d = Next(3, 3, HexsideSet::N);
    Place(a.x, a.y, squad[0].get());
    Place(a.x, a.y, squad[0].get());
    Place(d.x, d.y, squad[1].get(), 3);      // on foot, listed before the car
    Place(d.x, d.y, car.get());              // crew 2
    Place(d.x, d.y, otherSquad[1].get(), 4); // riding outside
    Place(d.x, d.y, leader[1].get());        // riding outside
    Place(d.x, d.y, mount.get());            // mounted on the car: stays
    Place(d.x, d.y, truck[1].get());         // a later vehicle (crew 2) and its passengers
    Place(d.x, d.y, squad[1].get(), 2);

    // Lost after the car: 4 + 1 men, the truck's 2 crew and its 2 passengers.
    EXPECT_EQ(Assault(a, {1, 2}, d), "0/9");
    EXPECT_EQ(Contents(d.x, d.y), (std::vector<std::string>{"Squad:3", "Car:2", "Mount:1"}));
    EXPECT_EQ(b->eliminated.Count(), 4u);
    EXPECT_EQ(Contents(a.x, a.y), (std::vector<std::string>{"Squad:6", "Squad:6"}));
}

// The defenders' loss budget with and without the optional assault results. One squad of 5
// attacks (strength 100), and the defend loss values make a draw u worth 10 u before
// rounding; each second draw (0.999) rounds down.
struct BudgetCase {
    // Test names show the case, not the bytes of the parameter.
    friend void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool optionalResults;
    std::vector<double> draws;
    std::int32_t budget;
};

class DefenderBudgetTest : public AssaultTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(DefenderBudgetTest, TheOptionalResultsAverageTwoDraws) {
    const BudgetCase& c = GetParam();
    b->params.SetValue(Param::kDefendLow, 0);
    b->params.SetValue(Param::kDefendHigh, 1000);
    b->SetOptionFlags(c.optionalResults ? ScenarioState::kOptionalAssaultResults : 0);
    const HexPos a(3, 3);
    const HexPos d = Next(3, 3, HexsideSet::N);
    Place(a.x, a.y, squad[0].get(), 5);
    Place(d.x, d.y, squad[1].get());
    String refusal;
    const int positions[1] = {1};
    b->Validate(refusal, a.x, a.y, positions, 1, d.x, d.y);
    ASSERT_TRUE(refusal.IsEmpty()) << refusal.c_str();
    ASSERT_EQ(b->AttackerStrength(), 100.0);
    {
        battle_script::DrawScript draws(c.draws);
        ScopedGlobalRandom scoped(draws);
        EXPECT_EQ(b->DefenderLossBudget(), c.budget);
        EXPECT_TRUE(draws.AllUsed());
    }
    b->EndAssault(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefenderBudgetTest,
    ::testing::Values(
        BudgetCase{"OneDrawWithoutTheOption", false, {0.5, 0.999}, 5},
        BudgetCase{"EvenSumIsHalved", true, {0.25, 0.999, 0.625, 0.999}, 4},
        BudgetCase{"OddSumRoundsUpOnALowDraw", true, {0.25, 0.999, 0.5, 0.999, 0.4}, 4},
        BudgetCase{"OddSumRoundsDownOtherwise", true, {0.25, 0.999, 0.5, 0.999, 0.5}, 3}),
    [](const ::testing::TestParamInfo<BudgetCase>& info) { return std::string(info.param.name); });

// Defenders with nowhere to go: the map's corner, the other neighbours impassable.
struct RoutCase {
    // Test names show the case, not the bytes of the parameter.
    friend void PrintTo(const RoutCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Status defenderStatus;
    bool openNeighbour;
    bool defenderStays;
    bool attackersMoveIn;
    Status defenderAfter; // of the defender wherever it is, when it survives
};

class RoutTest : public AssaultTest, public ::testing::WithParamInterface<RoutCase> {};

TEST_P(RoutTest, DefendersRetreatOrRout) {
    // Every roll is a 1: the militia (morale 0) do not hold, the attackers (morale 4) press.
    SteadyDraws draws(0.0);
    ScopedGlobalRandom scoped(draws);
    const RoutCase& c = GetParam();
    const HexPos d(0, 0);
    const HexPos a = Next(0, 0, HexsideSet::S);
    HexPos open;
    for (HexsideSet dir = HexsideSet::N; dir.IsValid(); dir.Next()) {
        HexPos n;
        if (!HexNeighbour(dir, d.x, d.y, n, 8, 8) || n == a)
            continue;
        if (c.openNeighbour && open.IsNone())
            open = n;
        else
            b->SetHexFeature(n.x, n.y, HexFeature::kImpassible);
    }
    Place(a.x, a.y, squad[0].get());
    Place(d.x, d.y, militia.get(), -1, c.defenderStatus);

    EXPECT_EQ(Assault(a, {1}, d), "0/0");
    EXPECT_EQ(!b->StackAt(d.x, d.y).IsEmpty() &&
                  b->StackAt(d.x, d.y).Head()->value.type == militia.get(),
              c.defenderStays);
    EXPECT_EQ(b->StackAt(a.x, a.y).IsEmpty(), c.attackersMoveIn);
    if (!c.attackersMoveIn) {
        EXPECT_TRUE(b->StackAt(a.x, a.y).Head()->value.HasStatus(UnitStatus::kPinned));
    }
    const UnitStack& where = c.openNeighbour ? b->StackAt(open.x, open.y) : b->StackAt(d.x, d.y);
    if (c.defenderAfter != 0) {
        ASSERT_FALSE(where.IsEmpty());
        EXPECT_TRUE(where.Head()->value.HasStatus(c.defenderAfter));
    } else {
        EXPECT_EQ(b->eliminated.Count(), 1u);
    }
    if (c.openNeighbour) {
        EXPECT_EQ(b->SightingAt(0, open.x, open.y), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutTest,
    ::testing::Values(
        RoutCase{"DemoralizedAreEliminated", UnitStatus::kDemoralized, false, false, true, 0},
        RoutCase{"SteadyBreakAndStay", 0, false, true, false, UnitStatus::kDemoralized},
        RoutCase{"RetreatToTheOpenSide", 0, true, false, true, UnitStatus::kDemoralized}),
    [](const ::testing::TestParamInfo<RoutCase>& info) { return std::string(info.param.name); });

TEST_F(AssaultTest, DefendersOfTheChargeNationAreNotRouted) {
    ProgramSettings::Current().chargeNation = kGerman;
    SteadyDraws draws(0.0);
    ScopedGlobalRandom scoped(draws);
    const HexPos d(0, 0);
    const HexPos a = Next(0, 0, HexsideSet::S);
    for (HexsideSet dir = HexsideSet::N; dir.IsValid(); dir.Next()) {
        HexPos n;
        if (HexNeighbour(dir, d.x, d.y, n, 8, 8) && !(n == a))
            b->SetHexFeature(n.x, n.y, HexFeature::kImpassible);
    }
    Place(a.x, a.y, squad[0].get());
    Place(d.x, d.y, militia.get(), -1, UnitStatus::kDemoralized);
    EXPECT_EQ(Assault(a, {1}, d), "0/0");
    ProgramSettings::Reset();
    EXPECT_EQ(Contents(d.x, d.y), (std::vector<std::string>{"Militia:6"}));
}

// ---- Opportunity fire ---------------------------------------------------------------------

struct OppFireCase {
    int distance;
    double draw;
    bool drawn;
};

class OppFireTest : public Fixture, public ::testing::WithParamInterface<OppFireCase> {};

TEST_P(OppFireTest, TheChanceFallsWithDistance) {
    const OppFireCase& c = GetParam();
    SteadyDraws draws(c.draw);
    ScopedGlobalRandom scoped(draws);
    const HexPos t(3, 4);
    HexPos f = t;
    for (int i = 0; i < c.distance; ++i)
        f = Next(f.x, f.y, HexsideSet::N);
    Place(t.x, t.y, squad[0].get());
    Place(f.x, f.y, squad[1].get());
    Place(f.x, f.y, rifleType[1].get());

    EXPECT_EQ(b->CheckAfterMove(t.x, t.y), c.drawn);
    EXPECT_EQ(b->ChanceDivisor(), c.drawn ? 2 : 1);
    // Every hex of the box takes one draw, the entered hex too.
    EXPECT_GE(draws.Draws(), 64u);
    if (c.drawn) {
        EXPECT_EQ(b->FiringHex(), f);
        EXPECT_EQ(b->FirerPosition(), 2);
        EXPECT_EQ(b->SightingAt(0, f.x, f.y), 2);
        String result;
        int radius = -1;
        b->ResolvePendingFire(result, radius);
        EXPECT_FALSE(result.IsEmpty());
        EXPECT_EQ(radius, 0);
        EXPECT_FALSE(b->HasPendingFire());
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, OppFireTest,
                         ::testing::Values(OppFireCase{1, 0.4, true}, OppFireCase{1, 0.6, false},
                                           OppFireCase{2, 0.3, true}, OppFireCase{2, 0.4, false}));

TEST_F(OppFireTest, FireUnderFireBecomesRarer) {
    SteadyDraws draws(0.4);
    ScopedGlobalRandom scoped(draws);
    Place(3, 4, squad[0].get());
    const HexPos f = Next(3, 4, HexsideSet::N);
    Place(f.x, f.y, squad[1].get());
    Place(f.x, f.y, rifleType[1].get());
    EXPECT_TRUE(b->CheckAfterMove(3, 4));  // 0.4 < 1/2
    EXPECT_FALSE(b->CheckAfterMove(3, 4)); // 0.4 < 1/4 fails
    EXPECT_EQ(b->ChanceDivisor(), 1);
    EXPECT_TRUE(b->CheckAfterMove(3, 4));
}

TEST_F(OppFireTest, HoldFireAndFriendsNearTheTargetStopTheFire) {
    SteadyDraws draws(0.0);
    ScopedGlobalRandom scoped(draws);
    Place(3, 4, squad[0].get());
    const HexPos f = Next(3, 4, HexsideSet::N);
    Place(f.x, f.y, squad[1].get());
    Node* rifleNode = Place(f.x, f.y, rifleType[1].get(), -1, UnitStatus::kHoldFire);
    EXPECT_FALSE(b->CheckAfterMove(3, 4));
    rifleNode->value.ClearStatus(UnitStatus::kHoldFire);
    EXPECT_TRUE(b->CanOppFire(rifleNode, f.x, f.y, 3, 4));
    // A weapon whose blast reaches one hex would strike the firer's own squad next door.
    LoadRecord blast = rifle;
    blast.explosionRadius = 1;
    WeaponRecord launcherRecord = rifleRecord;
    launcherRecord.loads.Clear();
    launcherRecord.loads.Append(blast);
    auto launcher = battle_script::Fixture::MakeWeapon(kGerman, launcherRecord);
    Node* launcherNode = Place(f.x, f.y, launcher.get());
    EXPECT_FALSE(b->CanOppFire(launcherNode, f.x, f.y, 3, 4));
}

// The draw of the firing hex as the rule states it, one draw of the generator for every hex
// of the box in turn; the battle is only asked which hexes hold a firer. Returns the firing
// hex (none when no hex drew fire) and leaves `draws` after the box.
HexPos ReferenceFiringHex(FullBattle& b, const HexPos& t, Random& draws) {
    const std::int32_t reach = OpportunityFire::kReach;
    RandomHolder choice;
    HexPos firing;
    for (std::int32_t hx = std::max(0, t.x - reach); hx <= std::min(b.Width() - 1, t.x + reach);
         ++hx) {
        for (std::int32_t hy = std::max(0, t.y - reach);
             hy <= std::min(b.Height() - 1, t.y + reach); ++hy) {
            const std::int32_t d = HexDistance(hx, hy, t.x, t.y);
            const bool drawn = draws.Next() < 1.0 / (d + 1) / b.ChanceDivisor();
            if ((drawn || d == 0) && b.HexHasOppFirer(hx, hy, t.x, t.y) && choice.Choose())
                firing = HexPos(hx, hy);
        }
    }
    return firing;
}

// A generator of another kind than the plain one, with the same sequence.
class ForwardingRandom : public Random {
public:
    explicit ForwardingRandom(std::int32_t seed) : Random(seed) {}
    double Next() override { return Random::Next(); }
};

// Over seeded random battles (sparse and crowded, targets near the edges and in the
// middle, fire drawn and not, runs of moves under fire), the check after a move picks the
// hex that one draw per hex of the box picks, and leaves the game's generator where those
// draws leave it: with the plain generator, which passes over the draws of empty hexes in
// one step, and with a generator of another kind, which makes them one by one.
TEST_F(Fixture, OppFireDrawsAsOneDrawPerHexOfTheBox) {
    NewMap(48, 44);
    Random layout(4321);
    const auto pick = [&](std::int32_t n) { return static_cast<std::int32_t>(layout.Next() * n); };
    int fired = 0, quiet = 0;
    for (int trial = 0; trial < 160; ++trial) {
        if (trial % 20 == 0) {
            for (UnitStack& stack : b->stacks)
                stack.Clear();
            const int units = std::vector<int>{3, 30, 300, 900}[static_cast<std::size_t>(pick(4))];
            for (int i = 0; i < units; ++i) {
                const std::int32_t x = pick(b->Width()), y = pick(b->Height());
                if (pick(2) == 0) {
                    Place(x, y, squad[1].get());
                    Place(x, y, rifleType[1].get());
                } else {
                    Place(x, y, squad[0].get());
                }
            }
        }
        std::vector<HexPos> targets;
        for (std::int32_t x = 0; x < b->Width(); ++x)
            for (std::int32_t y = 0; y < b->Height(); ++y)
                if (b->HexHasUnits(x, y) && b->HexOwnerSide(x, y) == b->turn.side)
                    targets.emplace_back(x, y);
        if (targets.empty())
            continue;
        const HexPos t =
            targets[static_cast<std::size_t>(pick(static_cast<std::int32_t>(targets.size())))];
        const auto seed = static_cast<std::int32_t>(pick(1 << 30));
        Random expected(seed);
        HexPos firing;
        {
            ScopedSeedProvider choices(ScopedSeedProvider::Counting(100 + trial));
            firing = ReferenceFiringHex(*b, t, expected);
        }
        std::unique_ptr<Random> global = trial % 2 == 0 ? std::make_unique<Random>(seed)
                                                        : std::make_unique<ForwardingRandom>(seed);
        bool result = false;
        {
            ScopedGlobalRandom scoped(*global);
            ScopedSeedProvider choices(ScopedSeedProvider::Counting(100 + trial));
            result = b->CheckAfterMove(t.x, t.y);
        }
        ASSERT_EQ(result, !firing.IsNone()) << "trial " << trial;
        ASSERT_EQ(b->FiringHex(), firing) << "trial " << trial;
        ASSERT_EQ(global->CurrentSeed(), expected.CurrentSeed()) << "trial " << trial;
        (result ? fired : quiet)++;
    }
    // Both outcomes were met.
    EXPECT_GT(fired, 10);
    EXPECT_GT(quiet, 10);
}

// ---- Mines --------------------------------------------------------------------------------

TEST_F(Fixture, AMineStrikesOnlyItsVictimAndItsItems) {
    SteadyDraws draws(0.0);
    ScopedGlobalRandom scoped(draws);
    const HexPos s(3, 4);
    const HexPos t = Next(3, 4, HexsideSet::N);
    b->SetHexFeature(t.x, t.y, HexFeature::kApMine);
    // A wreck waits in the mined hex; the victim is a one-man squad with a mortar.
    Node* wreck = Place(t.x, t.y, truck[0].get());
    b->MakeWreck(wreck);
    Place(s.x, s.y, squad[0].get(), 1);
    Place(s.x, s.y, mortar[0].get(), 1);

    EXPECT_EQ(drive.Move(s.x, s.y, t.x, t.y, {1}), "");
    // One man lost (the draw adds none): the squad is gone and its mortar stays behind as
    // a group of its own; its emptied item goes, the wreck after it stays.
    EXPECT_FALSE(b->HexHasFeature(t.x, t.y, OpportunityFire::kMineFeatures));
    EXPECT_EQ(b->fortificationOwner.At(t.x, t.y), -1);
    const std::vector<std::string> after = Contents(t.x, t.y);
    EXPECT_EQ(after, (std::vector<std::string>{"Mortar:1", "Truck:0"}));
    EXPECT_EQ(b->eliminated.Count(), 1u);
}

struct MineCase {
    // Test names show the case, not the bytes of the parameter.
    friend void PrintTo(const MineCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::uint32_t mines;
    std::int32_t terrain;
    bool vehicle;
    bool strikes;
};

class MineTest : public Fixture, public ::testing::WithParamInterface<MineCase> {};

TEST_P(MineTest, WhichMinesStrike) {
    const MineCase& c = GetParam();
    SteadyDraws draws(0.0);
    ScopedGlobalRandom scoped(draws);
    b->map.Cell(2, 2).terrain = c.terrain;
    b->SetHexFeature(2, 2, c.mines);
    Place(2, 2, c.vehicle ? static_cast<const UnitNode*>(truck[0].get()) : squad[0].get());
    const int positions[1] = {1};
    EXPECT_EQ(b->MinesTriggered(positions, 1, 2, 2), c.strikes);
    EXPECT_EQ(b->MineFlag(), c.strikes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MineTest,
    ::testing::Values(MineCase{"ApMineOnLand", HexFeature::kApMine, 0, false, true},
                      MineCase{"TellerMineOnLandStrikesNothing",
                               HexFeature::kTellerMine | HexFeature::kApMine, 0, false, false},
                      MineCase{"TellerMineInShallowStrikesVehicles", HexFeature::kTellerMine, 19,
                               true, true},
                      MineCase{"TankMineIgnoresMen", HexFeature::kTankMine, 0, false, false},
                      MineCase{"NoMine", 0, 0, false, false}),
    [](const ::testing::TestParamInfo<MineCase>& info) { return std::string(info.param.name); });

TEST_F(Fixture, HeavyArmourShrugsOffApMinesAndIsImmobilisedByTankMines) {
    SteadyDraws draws(0.0);
    ScopedGlobalRandom scoped(draws);
    const int positions[1] = {1};
    Place(2, 2, tank[0].get());
    b->SetHexFeature(2, 2, HexFeature::kApMine);
    String result;
    b->ResolveMines(result, positions, 1, 2, 2);
    EXPECT_EQ(result, "0");
    EXPECT_FALSE(b->StackAt(2, 2).Head()->value.HasStatus(UnitStatus::kImmobile));
    b->SetHexFeature(2, 2, HexFeature::kTankMine);
    b->ResolveMines(result, positions, 1, 2, 2);
    EXPECT_TRUE(b->StackAt(2, 2).Head()->value.HasStatus(UnitStatus::kImmobile));
    // A truck on a tank mine is destroyed; its passengers suffer.
    Place(4, 4, truck[0].get());
    Place(4, 4, squad[0].get());
    b->SetHexFeature(4, 4, HexFeature::kTankMine);
    b->ResolveMines(result, positions, 1, 4, 4);
    EXPECT_EQ(result, "2");
    EXPECT_EQ(Contents(4, 4), (std::vector<std::string>{"Squad:6", "Truck:0"}));
    EXPECT_TRUE(b->StackAt(4, 4).Tail()->value.HasStatus(UnitStatus::kDestroyed));
}

TEST_F(Fixture, WhichSelectedUnitTheMineStrikes) {
    WeaponRecord mgRecord = rifleRecord;
    mgRecord.name = "MG";
    auto mg = battle_script::Fixture::MakeWeapon(kAmerican, mgRecord);
    struct Case {
        const char* name;
        std::vector<const UnitNode*> stack;
        std::vector<int> positions;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        // The rifle, the only unit selected, is struck; what it sheds has no carrier to go
        // to outside its own run, yet the shedding ends. Its emptied item goes.
        {"a weapon heading its stack", {rifleType[0].get(), mg.get()}, {1}, {"MG:1"}},
        // A weapon and the squad carrying it, aboard a truck that stays: none may be struck
        // by the rule, and the first unit of the selection takes the blast.
        {"the first selected unit when none qualifies",
         {truck[0].get(), squad[0].get(), rifleType[0].get()},
         {3, 2},
         {"Truck:2", "Squad:6"}},
        // Position 0 stands for the last unit: the squad there is the one the mine may
        // strike, and the weapon first in the selection is spared.
        {"the last unit named by 0",
         {mortar[0].get(), squad[0].get()},
         {1, 0},
         {"Mortar:1", "Squad:5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap(8, 8);
        SteadyDraws draws(0.0);
        ScopedGlobalRandom scoped(draws);
        for (const UnitNode* type : c.stack)
            Place(2, 2, type);
        b->SetHexFeature(2, 2, HexFeature::kApMine);
        String result;
        b->ResolveMines(result, c.positions.data(), static_cast<int>(c.positions.size()), 2, 2);
        EXPECT_EQ(result, "1");
        EXPECT_EQ(Contents(2, 2), c.after);
        EXPECT_FALSE(b->HexHasFeature(2, 2, OpportunityFire::kMineFeatures));
    }
}

TEST_F(Fixture, WhatMinesDoToALightTruck) {
    struct Case {
        const char* name;
        std::uint32_t mines;
        bool immobile;
        bool destroyed;
    };
    const Case cases[] = {
        {"booby trap alone", HexFeature::kBoobyTrap, false, false},
        {"AP mine", HexFeature::kApMine, true, false},
        {"booby trap and AP mine", HexFeature::kBoobyTrap | HexFeature::kApMine, true, false},
        {"tank mine", HexFeature::kTankMine, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap(8, 8);
        SteadyDraws draws(0.0);
        ScopedGlobalRandom scoped(draws);
        Place(2, 2, truck[0].get());
        b->SetHexFeature(2, 2, c.mines);
        const int positions[1] = {1};
        String result;
        b->ResolveMines(result, positions, 1, 2, 2);
        const PlacedUnit& t = b->StackAt(2, 2).Head()->value;
        EXPECT_EQ(t.HasStatus(UnitStatus::kImmobile), c.immobile);
        EXPECT_EQ(t.HasStatus(UnitStatus::kDestroyed), c.destroyed);
        EXPECT_FALSE(b->HexHasFeature(2, 2, OpportunityFire::kMineFeatures));
    }
}

} // namespace
} // namespace whole_battle
