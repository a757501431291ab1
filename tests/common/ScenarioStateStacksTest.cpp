#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "common/ScenarioState.h"
#include "tests/common/ScenarioStateTestSupport.h"

using namespace state_test;

namespace {
using Ids_ = std::vector<std::int32_t>;

// Ids of the order of battle used below.
constexpr std::int32_t kSquadA = 3, kRifle = 4, kSquadB = 5, kLeader = 6, kTruck = 7, kTank = 8,
                       kGun = 9, kHeli = 11, kSkis = 12, kRussianSquad = 21, kRussianTruck = 24;

void Move(ScenarioState& s, HexPos from, HexPos to, std::vector<std::int32_t>& positions,
          bool face = true) {
    s.MoveUnits(from.x, from.y, to.x, to.y, positions.data(),
                static_cast<std::int32_t>(positions.size()), face);
}
} // namespace

TEST(ScenarioStateStacks, MoverGoesBeforeWhatCouldCarryIt) {
    auto s = MakeState();
    Stack(*s, 2, 1, {kSquadA});
    Stack(*s, 2, 2, {kTruck});
    std::vector<std::int32_t> sel{1};
    Move(*s, {2, 1}, {2, 2}, sel);
    EXPECT_EQ(Ids(s->StackAt(2, 2)), (Ids_{kSquadA, kTruck}));
    EXPECT_EQ(sel, (Ids_{1}));
    EXPECT_FALSE(ScenarioState::IsCarried(s->StackAt(2, 2).Head()));
    EXPECT_TRUE(s->StackAt(2, 1).IsEmpty());
}

TEST(ScenarioStateStacks, CarrierArrivesWithItsCargoInOrder) {
    auto s = MakeState();
    Stack(*s, 2, 1, {kTruck, kSquadA, kRifle, kSkis});
    Stack(*s, 2, 2, {kSquadB});
    std::vector<std::int32_t> sel{1, 2, 3, 4};
    Move(*s, {2, 1}, {2, 2}, sel);
    EXPECT_EQ(Ids(s->StackAt(2, 2)), (Ids_{kSquadB, kTruck, kSquadA, kRifle, kSkis}));
    EXPECT_EQ(sel, (Ids_{2, 3, 4, 5}));
}

TEST(ScenarioStateStacks, FacingFollowsTheMove) {
    struct Case {
        std::int32_t id;
        HexPos to;
        HexsideSet facing;
        bool hovering;
    };
    // From (2, 1): (2, 2) lies S, (3, 1) lies SE and (3, 0)... NE of an even column is (3, 1).
    const Case cases[] = {
        {kTruck, {2, 2}, HexsideSet::N, false},  // a ground vehicle backs up
        {kSquadA, {2, 2}, HexsideSet::S, false}, // men turn
        {kHeli, {2, 2}, HexsideSet::S, true},    // leaves through its rear: hovers
        {kHeli, {3, 1}, HexsideSet::NE, false},  // through a front side: no hovering
    };
    for (const Case& c : cases) {
        auto s = MakeState();
        PlacedUnit u = Unit(*s, c.id, HexsideSet::N);
        u.SetStatus(UnitStatus::kHovering);
        if (c.id != kHeli)
            u.ClearStatus(UnitStatus::kHovering);
        s->StackAt(2, 1).Append(u);
        std::vector<std::int32_t> sel{1};
        Move(*s, {2, 1}, c.to, sel);
        const PlacedUnit& moved = s->StackAt(c.to.x, c.to.y).Head()->value;
        EXPECT_EQ(moved.facing, c.facing) << c.id;
        EXPECT_EQ(moved.HasStatus(UnitStatus::kHovering), c.hovering) << c.id;
    }
}

TEST(ScenarioStateStacks, LeadersOnTopGoBeforeSquads) {
    for (bool onTop : {false, true}) {
        auto s = MakeState();
        s->leadersOnTop = onTop;
        Stack(*s, 2, 1, {kLeader});
        Stack(*s, 2, 2, {kSquadA, kSquadB});
        std::vector<std::int32_t> sel{1};
        Move(*s, {2, 1}, {2, 2}, sel);
        EXPECT_EQ(Ids(s->StackAt(2, 2)),
                  onTop ? (Ids_{kLeader, kSquadA, kSquadB}) : (Ids_{kSquadA, kSquadB, kLeader}));
    }
}

// A unit stays who it is (its serial) through moves and re-sorts of its stack; its serial
// is no part of its state: an equal unit made anew compares equal and is written alike.
TEST(ScenarioStateStacks, UnitsKeepTheirSerialsThroughMovesAndSorts) {
    auto s = MakeState();
    Stack(*s, 2, 1, {kTruck, kSquadA, kRifle, kSkis});
    Stack(*s, 2, 2, {kSquadB, kLeader});
    std::map<std::int32_t, std::uint64_t> serials; // by type id; the ids here are distinct
    for (const HexPos h : {HexPos(2, 1), HexPos(2, 2)})
        for (const PlacedUnit& u : s->StackAt(h.x, h.y))
            serials[u.type->Id()] = u.serial;
    std::set<std::uint64_t> distinct;
    for (const auto& [id, serial] : serials)
        distinct.insert(serial);
    EXPECT_EQ(distinct.size(), serials.size());
    EXPECT_EQ(distinct.count(0), 0u);
    const auto kept = [&](const UnitStack& stack) {
        for (const PlacedUnit& u : stack) {
            EXPECT_EQ(u.serial, serials[u.type->Id()]) << "unit " << u.type->Id();
        }
    };
    std::vector<std::int32_t> sel{1, 2, 3, 4};
    Move(*s, {2, 1}, {2, 2}, sel);
    ASSERT_EQ(Ids(s->StackAt(2, 2)), (Ids_{kSquadB, kLeader, kTruck, kSquadA, kRifle, kSkis}));
    kept(s->StackAt(2, 2));
    std::vector<std::int32_t> top{3, 4};
    s->MoveToTop(2, 2, top.data(), 2);
    std::vector<std::int32_t> bottom{1};
    s->MoveToBottom(2, 2, bottom.data(), 1);
    ASSERT_EQ(Ids(s->StackAt(2, 2)), (Ids_{kSquadA, kSquadB, kLeader, kRifle, kSkis, kTruck}));
    kept(s->StackAt(2, 2));

    const PlacedUnit& squad = s->StackAt(2, 2).Head()->value;
    const PlacedUnit copy = squad;
    EXPECT_EQ(copy.serial, squad.serial);
    PlacedUnit anew = Unit(*s, kSquadA);
    anew.displaySide = squad.displaySide;
    anew.facing = squad.facing;
    EXPECT_NE(anew.serial, squad.serial);
    EXPECT_EQ(anew, squad);
    std::ostringstream a, b;
    anew.Write(a);
    squad.Write(b);
    EXPECT_EQ(a.str(), b.str());
}

TEST(ScenarioStateStacks, SelectionsNamingANodeTwiceTouchItOnce) {
    auto s = MakeState();
    Stack(*s, 2, 1, {kSquadA, kSquadB});
    std::vector<std::int32_t> sel{2, 0, 2}; // 0 is the last node, also the second
    Move(*s, {2, 1}, {2, 2}, sel);
    EXPECT_EQ(Ids(s->StackAt(2, 2)), (Ids_{kSquadB}));
    EXPECT_EQ(sel, (Ids_{1, 1, 1}));
    EXPECT_EQ(Ids(s->StackAt(2, 1)), (Ids_{kSquadA}));

    std::int32_t twice[] = {1, 0, 1, 7};
    s->EliminateUnits(2, 1, twice, 4);
    EXPECT_TRUE(s->StackAt(2, 1).IsEmpty());
    EXPECT_EQ(s->eliminated.Count(), 1u);
}

TEST(ScenarioStateStacks, CaptureObjectiveChangesHandsOnce) {
    auto s = MakeState();
    ObjectiveCell& cell = s->objectives.At(2, 2);
    cell.kind = ObjectiveKind::kCapture;
    cell.value = 10;
    cell.owner = NationIndex("Russian");
    Stack(*s, 2, 1, {kSquadA});
    std::vector<std::int32_t> sel{1};
    Move(*s, {2, 1}, {2, 2}, sel);
    EXPECT_EQ(cell.owner, NationIndex("German"));
    EXPECT_EQ(cell.value, -10);

    s->StackAt(2, 2).Clear();
    Stack(*s, 2, 3, {kRussianSquad});
    std::vector<std::int32_t> back{1};
    Move(*s, {2, 3}, {2, 2}, back);
    EXPECT_EQ(cell.owner, NationIndex("German")); // captured once only
    EXPECT_EQ(cell.value, -10);

    // A normal objective follows whoever holds it; a wreck holds nothing.
    ObjectiveCell& normal = s->objectives.At(4, 1);
    normal.kind = ObjectiveKind::kNormal;
    normal.owner = NationIndex("Russian");
    PlacedUnit wreck = Unit(*s, kTank);
    wreck.SetStatus(UnitStatus::kDestroyed);
    s->StackAt(4, 1).Append(wreck);
    s->UpdateHexControl(4, 1);
    EXPECT_EQ(normal.owner, NationIndex("Russian"));
    Stack(*s, 4, 1, {kSquadA});
    s->UpdateHexControl(4, 1);
    EXPECT_EQ(normal.owner, NationIndex("German"));
}

TEST(ScenarioStateStacks, DisplaySidesSpreadAroundTheHex) {
    auto s = MakeState();
    s->PlaceUnit(Unit(*s, kSquadA, HexsideSet::N), 1, 1);
    s->PlaceUnit(Unit(*s, kSquadB, HexsideSet::N), 1, 1);
    EXPECT_EQ(s->StackAt(1, 1).At(0)->value.displaySide, HexsideSet(HexsideSet::N));
    EXPECT_EQ(s->StackAt(1, 1).At(1)->value.displaySide, HexsideSet(HexsideSet::NW));
    EXPECT_EQ(s->OccupiedSides(1, 1), HexsideSet(HexsideSet::N | HexsideSet::NW));

    // Two units moving together (an even count) take the sides beside their facing.
    Stack(*s, 3, 1, {kSquadA, kLeader});
    std::vector<std::int32_t> sel{1, 2};
    s->MoveUnits(3, 1, 2, 1, sel.data(), 2, false);
    const UnitStack& to = s->StackAt(2, 1);
    EXPECT_EQ(to.At(0)->value.displaySide, HexsideSet(HexsideSet::NW));
    EXPECT_EQ(to.At(1)->value.displaySide, HexsideSet(HexsideSet::NE));

    // A carried unit takes no side of its own.
    Stack(*s, 4, 2, {kTruck, kSquadA});
    std::int32_t both[] = {1, 2};
    s->ResetDisplaySides(4, 2, both, 2);
    EXPECT_EQ(s->OccupiedSides(4, 2), HexsideSet(HexsideSet::N));
}

TEST(ScenarioStateStacks, TalliesCountByKindAndSide) {
    auto s = MakeState();
    struct Case {
        std::int32_t id;
        std::int32_t kind;
        std::int32_t count;
        std::int32_t points;
    };
    const Case cases[] = {
        {kTank, ScenarioState::kVehicleLoss, 1, 4 * 4},  // armor 48 or more: crew x 4
        {kTruck, ScenarioState::kVehicleLoss, 1, 2 * 2}, // armor below 24: crew x 2
        {kLeader, ScenarioState::kLeaderLoss, 1, 2},
        {kGun, ScenarioState::kWeaponLoss, 1, 1 * 3 * 3}, // a towed gun: strength x crew x 3
        {kRifle, ScenarioState::kWeaponLoss, 0, 0},       // small arms are not counted
    };
    for (const Case& c : cases) {
        s->Reset();
        Stack(*s, 1, 1, {c.id});
        s->TallyAndEliminate(s->StackAt(1, 1).Head(), 1, 1);
        EXPECT_EQ(s->lossCounts[c.kind * 2 + 1], c.count) << c.id;
        EXPECT_EQ(s->lossPoints[c.kind * 2 + 1], c.points) << c.id;
        EXPECT_TRUE(s->StackAt(1, 1).IsEmpty());
    }
    // Men: a part of a squad, then the rest; a Russian squad counts for side 0.
    s->Reset();
    PlacedUnit squad = Unit(*s, kRussianSquad);
    EXPECT_FALSE(s->TallyMenLoss(squad, 4));
    EXPECT_EQ(squad.strength, 6);
    EXPECT_TRUE(s->TallyMenLoss(squad, 20));
    EXPECT_EQ(squad.strength, 0);
    std::int32_t counts[8];
    std::int32_t points[8];
    s->GetCasualtyTallies(counts, points);
    EXPECT_EQ(counts[ScenarioState::kMenLoss * 2 + 0], 10);
    EXPECT_EQ(points[ScenarioState::kMenLoss * 2 + 0], 10);
    EXPECT_EQ(counts[ScenarioState::kMenLoss * 2 + 1], 0);

    // Strength x crew x 3 is computed in 64 bits and the tallies stop at the top of their
    // range instead of wrapping round.
    s->Reset();
    Stack(*s, 1, 1, {kGun});
    s->StackAt(1, 1).Head()->value.strength = 1000000000;
    s->TallyAndEliminate(s->StackAt(1, 1).Head(), 1, 1);
    EXPECT_EQ(s->lossCounts[ScenarioState::kWeaponLoss * 2 + 1], 1000000000);
    EXPECT_EQ(s->lossPoints[ScenarioState::kWeaponLoss * 2 + 1], 2147483647);
}

TEST(ScenarioStateStacks, ExitEarnsPointsForAnExitObjective) {
    auto s = MakeState();
    ObjectiveCell& cell = s->objectives.At(5, 0);
    cell.kind = ObjectiveKind::kExit;
    cell.owner = NationIndex("German");
    Stack(*s, 5, 0, {kTruck, kSquadA, kGun, kLeader});
    std::int32_t all[] = {1, 2, 3, 4};
    s->ExitUnits(5, 0, all, 4);
    EXPECT_EQ(cell.value, 4 * 2 + 9 + 1 * 3 * 3 + 2);
    EXPECT_EQ(s->exited.Count(), 4u);
    EXPECT_TRUE(s->StackAt(5, 0).IsEmpty());

    // The points are summed in 64 bits and the objective's value stops at the top.
    Stack(*s, 5, 0, {kGun, kGun});
    for (PlacedUnit& gun : s->StackAt(5, 0))
        gun.strength = 1000000000;
    s->ExitUnits(5, 0, all, 2);
    EXPECT_EQ(cell.value, 2147483647);
}

TEST(ScenarioStateStacks, StrengthIsCountedUpTheTreeByNode) {
    auto s = MakeState();
    s->oob.SetNextFreeId(100000000); // a file may claim any next free id
    Stack(*s, 1, 1, {kSquadA, kRifle, kTruck, kLeader});
    ReinforcementEntry e;
    e.group.units.Append(Unit(*s, kRussianSquad));
    s->reinforcements.Append(e);
    ScenarioState::StrengthCounts counts;
    s->CountStrengthByNode(counts);
    auto row = [&](std::int32_t id) {
        return ScenarioState::StrengthOf(counts, s->oob.FindNode(id));
    };
    EXPECT_EQ(row(1), (ScenarioState::StrengthRow{1, 9, 1, 2}));
    EXPECT_EQ(row(2), row(1));
    EXPECT_EQ(row(kSquadA), (ScenarioState::StrengthRow{0, 9, 0, 0}));
    EXPECT_EQ(row(20), (ScenarioState::StrengthRow{0, 10, 0, 0}));
    // A node no unit credits, and no node at all, count nothing.
    EXPECT_EQ(ScenarioState::StrengthOf(counts, nullptr), (ScenarioState::StrengthRow{}));
}

TEST(ScenarioStateStacks, StrengthOfNodesWithExtremeIdsIsCountedWithoutATableOfIds) {
    auto s = MakeState();
    // Ids the file chose: the largest possible and a negative one on the formations above.
    const OobNode* squad = s->oob.FindNode(kSquadA);
    ASSERT_NE(squad, nullptr);
    ASSERT_NE(squad->Parent(), nullptr);
    squad->Parent()->SetId(2147483647);
    if (squad->Parent()->Parent())
        squad->Parent()->Parent()->SetId(-5);
    Stack(*s, 1, 1, {kSquadA, kSquadA});
    for (PlacedUnit& u : s->StackAt(1, 1))
        u.strength = 2000000000; // the sum stops at the top
    ScenarioState::StrengthCounts counts;
    s->CountStrengthByNode(counts);
    EXPECT_LE(counts.size(), 8u);
    EXPECT_EQ(ScenarioState::StrengthOf(counts, squad->Parent())[1], 2147483647);
    if (squad->Parent()->Parent()) {
        EXPECT_EQ(ScenarioState::StrengthOf(counts, squad->Parent()->Parent())[1], 2147483647);
    }
}

TEST(ScenarioStateStacks, NextPhaseResetsMovementAndMarks) {
    auto s = MakeState();
    s->turn.finalTurn = 5;
    PlacedUnit moved = Unit(*s, kSquadA);
    moved.movementUsed = 4;
    PlacedUnit wreck = Unit(*s, kTruck);
    wreck.movementUsed = 3;
    wreck.SetStatus(UnitStatus::kDestroyed | UnitStatus::kVulnerable);
    PlacedUnit heli = Unit(*s, kHeli);
    heli.SetStatus(UnitStatus::kHovering);
    PlacedUnit russian = Unit(*s, kRussianTruck);
    russian.SetStatus(UnitStatus::kVulnerable);
    PlacedUnit rifle = Unit(*s, kRifle);
    rifle.SelectLoad(0x61); // a weapon's low byte is its load, never status bits
    for (const PlacedUnit& u : {moved, wreck, heli, russian, rifle})
        s->StackAt(0, 0).Append(u);
    ASSERT_TRUE(s->NextPhase(0, 5)); // side 1 (German) now moves
    const UnitStack& st = s->StackAt(0, 0);
    EXPECT_EQ(st.At(0)->value.movementUsed, 0);
    EXPECT_TRUE(st.At(0)->value.HasStatus(UnitStatus::kMoved));
    EXPECT_EQ(st.At(1)->value.movementUsed, 3);
    EXPECT_FALSE(st.At(1)->value.HasStatus(UnitStatus::kVulnerable)); // side to move
    EXPECT_FALSE(st.At(2)->value.HasStatus(UnitStatus::kHovering));
    EXPECT_TRUE(st.At(3)->value.HasStatus(UnitStatus::kVulnerable)); // the other side
    EXPECT_EQ(st.At(4)->value.SelectedLoad(), 0x61);

    s->turn.side = 1;
    s->turn.turn = 5;
    EXPECT_FALSE(s->NextPhase(0, 5)); // the battle is over
}

TEST(ScenarioStateStacks, HexOwnerAndExchange) {
    auto s = MakeState();
    EXPECT_EQ(s->HexOwnerNation(1, 1), -1);
    PlacedUnit wreck = Unit(*s, kRussianTruck);
    wreck.SetStatus(UnitStatus::kDestroyed);
    s->StackAt(1, 1).Append(Unit(*s, kRifle));
    s->StackAt(1, 1).Append(wreck);
    EXPECT_EQ(s->HexOwnerNation(1, 1), NationIndex("German")); // only the first node is left
    Stack(*s, 1, 1, {kRussianSquad});
    EXPECT_EQ(s->HexOwnerNation(1, 1), NationIndex("Russian"));

    std::int32_t x = 0, y = 0;
    EXPECT_EQ(s->FindUnitOfType(Type(*s, kRussianSquad), x, y), 3);
    EXPECT_EQ(HexPos(x, y), HexPos(1, 1));
    EXPECT_EQ(s->FindUnitOfType(Type(*s, kTank), x, y), 0);

    UnitStack other;
    other.Append(Unit(*s, kTank));
    std::int32_t owner = 5;
    std::int32_t value = 7;
    s->ExchangeHexState(1, 1, other, owner, value);
    EXPECT_EQ(Ids(s->StackAt(1, 1)), (Ids_{kTank}));
    EXPECT_EQ(other.Count(), 3u);
    EXPECT_EQ(s->objectives.At(1, 1).owner, 5);
    EXPECT_EQ(owner, -1);
    EXPECT_EQ(value, 0);
}
