// The Command menu's unit commands on the demo's units: each command with and without Alt,
// the stack order commands' new positions, the turn commands' placement facing, wrecking
// and breakdown that change the stack while they run, removal, and the weapon load choice.

#include <gtest/gtest.h>

#include <optional>

#include "UnitsFixture.h"
#include "common/ScenarioState.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"
#include "scened/UnitCommands.h"
#include "scened/UnitPlacement.h"
#include "shell/WeaponLoadChoice.h"

namespace {

using namespace UnitCommands;
using scened_test::ListPalette;
using scened_test::UnitsTest;

// Runs the unit commands on stacks in hex (5, 5) and checks the units, the returned Outcome and
// the placement settings afterwards. A test builds its stack with Put, passes Do the selected
// positions, counted from 1 at the top, and reads the units back through At. Commands may reorder,
// add or remove units, so Outcome::select gives the selection's positions after the command, and
// later checks start from those. The numbers here are unit ids in the demo's order of battle.
constexpr std::int32_t kSquad = 11, kRifle = 12, kLeader = 9, kTruck = 102, kHowitzer = 104;
constexpr std::int32_t kCarrier = 125, kMortar = 96;
// Marks a status that must come out as it went in; 0 cannot serve for this, because it is itself
// an expected result where a flag is cleared.
constexpr std::uint32_t kKeep = 0xffffffff;

class CommandsTest : public UnitsTest {
protected:
    // Runs a command on the units at the given positions of (5, 5).
    Outcome Do(int id, std::vector<std::int32_t> positions, int step = 1) {
        return UnitCommands::Run(*b, placement, id, 5, 5, positions, step);
    }
    // The position must exist, as the node is used without a check. Fetch the unit again after a
    // command that can change the stack, since a reference to a removed unit is no longer valid.
    PlacedUnit& At(std::int32_t position) {
        return ScenarioState::NodeAt(b->StackAt(5, 5), position)->value;
    }
    // Shared by all commands of one test, because the turn and on-ground commands change it along
    // with the units.
    UnitPlacement placement;
};

// Without Alt a value moves by 1, with Alt by 10, and is then held to its limits: a squad of 5
// would reach 15 but stops at 9, effectiveness 95 stops at 100, and strength 3 less 10 stops at 1,
// not 0. Movement is stored as points used, so increasing it lowers the number. Pinned, disrupted
// and demoralized replace one another, while a pinned leader can be released though a leader
// cannot be pinned.
TEST_F(CommandsTest, EachValueCommandWithAndWithoutAlt) {
    const struct {
        const char* name;
        std::int32_t type;
        int id;
        bool alt;
        std::int32_t strength, condition, movement; // before; -1 keeps the type's
        std::uint32_t status;                       // before
        std::int32_t wantStrength, wantCondition, wantMovement;
        std::uint32_t wantStatus; // kKeep: as before
    } cases[] = {
        {"squad +1", kSquad, kIncreaseStrength, false, 5, 80, 0, 0, 6, 80, 0, kKeep},
        {"squad Alt+I stops at full strength", kSquad, kIncreaseStrength, true, 5, 80, 0, 0, 9, 80,
         0, kKeep},
        {"leader strength stays", kLeader, kIncreaseStrength, true, 1, 80, 0, 0, 1, 80, 0, kKeep},
        {"rifles have no type limit", kRifle, kIncreaseStrength, true, 7, 80, 0, 0, 17, 80, 0,
         kKeep},
        {"squad -1", kSquad, kDecreaseStrength, false, 3, 80, 0, 0, 2, 80, 0, kKeep},
        {"Alt+D on 3 gives 1", kSquad, kDecreaseStrength, true, 3, 80, 0, 0, 1, 80, 0, kKeep},
        {"leader not decreased", kLeader, kDecreaseStrength, true, 1, 80, 0, 0, 1, 80, 0, kKeep},
        {"effectiveness +1", kSquad, kIncreaseEffectiveness, false, 9, 80, 0, 0, 9, 81, 0, kKeep},
        {"effectiveness Alt stops at 100", kSquad, kIncreaseEffectiveness, true, 9, 95, 0, 0, 9,
         100, 0, kKeep},
        {"effectiveness -1", kSquad, kDecreaseEffectiveness, false, 9, 80, 0, 0, 9, 79, 0, kKeep},
        {"effectiveness Alt stops at 0", kSquad, kDecreaseEffectiveness, true, 9, 5, 0, 0, 9, 0, 0,
         kKeep},
        {"movement +1 is one used less", kSquad, kIncreaseMovement, false, 9, 80, 3, 0, 9, 80, 2,
         kKeep},
        {"movement Alt stops at none used", kSquad, kIncreaseMovement, true, 9, 80, 3, 0, 9, 80, 0,
         kKeep},
        {"movement -1 is one used more", kSquad, kDecreaseMovement, false, 9, 80, 0, 0, 9, 80, 1,
         kKeep},
        {"pinned on a demoralized squad", kSquad, kTogglePinned, false, 9, 80, 0,
         UnitStatus::kDemoralized, 9, 80, 0, UnitStatus::kPinned},
        {"pinned cleared", kSquad, kTogglePinned, false, 9, 80, 0, UnitStatus::kPinned, 9, 80, 0,
         0},
        {"pinned not on a leader", kLeader, kTogglePinned, false, 1, 80, 0, 0, 1, 80, 0, 0},
        {"a pinned leader unpinned", kLeader, kTogglePinned, false, 1, 80, 0, UnitStatus::kPinned,
         1, 80, 0, 0},
        {"disrupted clears pinned", kSquad, kToggleDisrupted, false, 9, 80, 0, UnitStatus::kPinned,
         9, 80, 0, UnitStatus::kDisrupted},
        {"demoralized clears disrupted", kSquad, kToggleDemoralized, false, 9, 80, 0,
         UnitStatus::kDisrupted, 9, 80, 0, UnitStatus::kDemoralized},
        {"fixed on a squad", kSquad, kToggleFixed, false, 9, 80, 0, 0, 9, 80, 0,
         UnitStatus::kFixed},
        {"fixed not on a weapon", kRifle, kToggleFixed, false, 7, 80, 0, 0, 7, 80, 0, 0},
        {"setup on a weapon", kRifle, kToggleSetup, false, 7, 80, 0, 0, 7, 80, 0,
         UnitStatus::kSetup},
        {"setup not on a squad", kSquad, kToggleSetup, false, 9, 80, 0, 0, 9, 80, 0, 0},
        {"gas mask on a leader", kLeader, kToggleGasMask, false, 1, 80, 0, 0, 1, 80, 0,
         UnitStatus::kGasMask},
        {"gas mask not on a truck", kTruck, kToggleGasMask, false, -1, 80, 0, 0, -1, 80, 0, 0},
        {"immobile on a truck", kTruck, kToggleImmobile, false, -1, 80, 0, 0, -1, 80, 0,
         UnitStatus::kImmobile},
        {"immobile not on a wreck", kTruck, kToggleImmobile, false, -1, 80, 0,
         UnitStatus::kDestroyed, -1, 80, 0, UnitStatus::kDestroyed},
        {"ground on men", kSquad, kToggleOnGround, false, 9, 80, 0, 0, 9, 80, 0,
         UnitStatus::kOnGround},
    };
    for (const auto& c : cases) {
        // Each case needs its unit to be the only one, or position 1 would still be the unit of
        // the case before.
        b->StackAt(5, 5).Clear();
        Put(5, 5, c.type);
        PlacedUnit& u = At(1);
        // Read before the table's values go in, so that a row with strength -1 can be compared
        // with the strength the unit was placed with.
        const std::int32_t full = u.strength;
        if (c.strength >= 0)
            u.strength = c.strength;
        u.condition = c.condition;
        u.movementUsed = c.movement;
        u.status = c.status;
        // Put back for each case, so that a true value at the end can only come from this case's
        // command.
        placement.placeOnGround = false;
        const Outcome out = Do(c.id, {1}, StepFor(c.alt));
        // A command that the unit's type does not allow, such as more strength for a leader, still
        // counts as handled and keeps the unit selected; it just changes nothing.
        EXPECT_TRUE(out.handled) << c.name;
        EXPECT_FALSE(out.hexOnly) << c.name;
        EXPECT_EQ(out.select, (std::vector<std::int32_t>{1})) << c.name;
        const PlacedUnit& v = At(1);
        EXPECT_EQ(v.strength, c.wantStrength < 0 ? full : c.wantStrength) << c.name;
        EXPECT_EQ(v.condition, c.wantCondition) << c.name;
        EXPECT_EQ(v.movementUsed, c.wantMovement) << c.name;
        EXPECT_EQ(v.status, c.wantStatus == kKeep ? c.status : c.wantStatus) << c.name;
        EXPECT_EQ(placement.placeOnGround, c.id == kToggleOnGround) << c.name;
    }
}

TEST_F(CommandsTest, MovementUsedStopsAtTheAllowanceAndMountedWeaponsKeepTheirStrength) {
    Put(5, 5, kSquad);
    const std::int32_t allowance = b->MoveAllowance(ScenarioState::NodeAt(b->StackAt(5, 5), 1));
    ASSERT_GT(allowance, 0);
    // One point below the allowance, so a step of 10 would overshoot by 9 if it were not cut off
    // at the allowance.
    At(1).movementUsed = allowance - 1;
    Do(kDecreaseMovement, {1}, 10);
    EXPECT_EQ(At(1).movementUsed, allowance);

    const WeaponNode* mounted = Type(kCarrier)->MountedWeapons()->Head()->value.get();
    ASSERT_TRUE(mounted->WeaponRecord()->HasFlag(WeaponFlags::kOnVehicle));
    // Appended directly behind the squad, which makes it position 2. Loose rifles take the full
    // step of 10, so an unchanged strength here comes from the weapon being mounted.
    b->StackAt(5, 5).Append(PlacedUnit::PlacedUnitOfType(mounted));
    const std::int32_t before = At(2).strength;
    Do(kIncreaseStrength, {2}, 10);
    EXPECT_EQ(At(2).strength, before);
}

TEST_F(CommandsTest, TurningTurnsTheUnitsAndThePlacementFacing) {
    Put(5, 5, kSquad);
    Put(5, 5, kLeader);
    // The placement facing turns one hexside per command, not one per selected unit: with two
    // units selected it still goes only from N to NE.
    Do(kTurnClockwise, {1, 2});
    EXPECT_EQ(At(1).facing, HexsideSet(HexsideSet::NE));
    EXPECT_EQ(At(2).facing, HexsideSet(HexsideSet::NE));
    EXPECT_EQ(placement.facing, HexsideSet(HexsideSet::NE));
    // Only the leader is selected, so it goes from NE over N to NW while the squad stays at NE.
    // The placement facing follows each command, whichever units are selected.
    Do(kTurnCounterClockwise, {2});
    Do(kTurnCounterClockwise, {2});
    EXPECT_EQ(At(1).facing, HexsideSet(HexsideSet::NE));
    EXPECT_EQ(At(2).facing, HexsideSet(HexsideSet::NW));
    EXPECT_EQ(placement.facing, HexsideSet(HexsideSet::NW));
    // With nothing selected only the placement facing turns.
    Do(kTurnClockwise, {});
    EXPECT_EQ(placement.facing, HexsideSet(HexsideSet::N));
}

// The moved units keep the order in which they were selected: {2, 5} puts 15 before 27, {5, 2}
// puts 27 before 15. The want column lists their new positions in that same order. A unit named
// twice moves once but is reported twice, and a position past the end of the stack is reported as
// 0 without disturbing the others.
TEST_F(CommandsTest, ToTopAndToBottomRewriteThePositions) {
    // Six squads, none of which carries another: A B C D E F.
    const std::vector<std::int32_t> squads = {11, 15, 18, 24, 27, 30};
    const struct {
        const char* name;
        int id;
        std::vector<std::int32_t> positions, want, order;
    } cases[] = {
        {"top", kToTop, {2, 5}, {1, 2}, {15, 27, 11, 18, 24, 30}},
        {"top in selection order", kToTop, {5, 2}, {1, 2}, {27, 15, 11, 18, 24, 30}},
        {"top of the top", kToTop, {1}, {1}, {11, 15, 18, 24, 27, 30}},
        {"top, one named twice", kToTop, {3, 3}, {1, 1}, {18, 11, 15, 24, 27, 30}},
        {"top, past the end", kToTop, {9, 4}, {0, 1}, {24, 11, 15, 18, 27, 30}},
        {"bottom", kToBottom, {2, 5}, {5, 6}, {11, 18, 24, 30, 15, 27}},
        {"bottom in selection order", kToBottom, {5, 2}, {5, 6}, {11, 18, 24, 30, 27, 15}},
        {"bottom of the bottom", kToBottom, {6}, {6}, {11, 15, 18, 24, 27, 30}},
    };
    for (const auto& c : cases) {
        b->StackAt(5, 5).Clear();
        for (const std::int32_t id : squads)
            Put(5, 5, id);
        // All units start on the ground, so the check below can tell a command that raises them
        // from one that leaves them down.
        for (std::int32_t p = 1; p <= 6; ++p)
            At(p).SetStatus(UnitStatus::kOnGround);
        const Outcome out = Do(c.id, c.positions);
        EXPECT_EQ(out.select, c.want) << c.name;
        EXPECT_EQ(Ids(5, 5), c.order) << c.name;
        // Units sent to the bottom rise from the ground; others keep it.
        for (const std::int32_t p : c.want) {
            // A 0 stands for a position that held no unit, so there is nothing to look up.
            if (p > 0) {
                EXPECT_EQ(At(p).HasStatus(UnitStatus::kOnGround), c.id == kToTop) << c.name;
            }
        }
    }
}

TEST_F(CommandsTest, MoveForwardAndBackwardStartFromTheFacingOrItsOpposite) {
    Put(5, 5, kSquad);
    At(1).facing = HexsideSet(HexsideSet::NE);
    // Set away from the facing on purpose: one hexside on from S would be SE or SW, so NE can only
    // have been taken from the facing. Moving backward then gives SW, the side opposite NE.
    At(1).displaySide = HexsideSet(HexsideSet::S);
    Outcome out = Do(kMoveForward, {1});
    EXPECT_TRUE(out.hexOnly);
    EXPECT_EQ(At(1).displaySide, HexsideSet(HexsideSet::NE));
    out = Do(kMoveBackward, {1});
    EXPECT_TRUE(out.hexOnly);
    EXPECT_EQ(At(1).displaySide, HexsideSet(HexsideSet::SW));
}

// Wrecking the carrier removes its mounted weapons at 2 and 3 while they are still in the
// selection. The lieutenant thereby moves from 4 to 2 and the howitzer up by two, so working
// through the old positions would hit the wrong units.
TEST_F(CommandsTest, WreckingAVehicleWithItsMountedWeaponsSelectedSkipsTheGoneWeapons) {
    ListPalette palette(*b);
    palette.Select(kCarrier);
    ASSERT_TRUE(placement.PlaceFromPalette(*b, palette, 5, 5).Placed());
    Put(5, 5, kHowitzer);
    const std::size_t units = b->StackAt(5, 5).Count();
    // The carrier, its two mounted weapons, the lieutenant and the howitzer.
    const std::int32_t howitzer = static_cast<std::int32_t>(units);
    const Outcome out = Do(kMakeWreck, {1, 2, 3, 4, howitzer});
    EXPECT_TRUE(At(1).HasStatus(UnitStatus::kDestroyed));
    EXPECT_EQ(b->StackAt(5, 5).Count(), units - 2); // the mounted weapons are gone
    // The survivors are selected by unit at their new positions.
    ASSERT_EQ(out.select.size(), 3u);
    EXPECT_EQ(At(out.select[0]).type->Id(), kCarrier);
    EXPECT_EQ(At(out.select[1]).type->Id(), 126);
    EXPECT_EQ(At(out.select[2]).type->Id(), kHowitzer);
    EXPECT_TRUE(At(out.select[2]).HasStatus(UnitStatus::kDestroyed)); // a towed gun
    // The lieutenant was selected as well, but men do not become wrecks; he only stays in the
    // selection.
    EXPECT_FALSE(At(out.select[1]).HasStatus(UnitStatus::kDestroyed));
}

TEST_F(CommandsTest, BreakdownSplitsAndSelectsTheSameUnitsAgain) {
    Put(5, 5, kSquad);
    Put(5, 5, kRifle); // 7 rifles
    Put(5, 5, kLeader);
    // The 7 rifles become 6 and 1, which adds a fourth unit to the stack. The checks go through
    // out.select because the old positions 2 and 3 need not hold the same units any more.
    const Outcome out = Do(kBreakdown, {2, 3});
    ASSERT_EQ(out.select.size(), 2u);
    EXPECT_EQ(At(out.select[0]).type->Id(), kRifle);
    EXPECT_EQ(At(out.select[0]).strength, 6);
    EXPECT_EQ(At(out.select[1]).type->Id(), kLeader);
    EXPECT_EQ(b->StackAt(5, 5).Count(), 4u); // one rifle split off
}

TEST_F(CommandsTest, RemoveTakesTheSelectionOffTheMap) {
    Put(5, 5, kSquad);
    Put(5, 5, kRifle);
    Put(5, 5, kLeader);
    // Taking away position 1 moves the leader from 3 to 2, so both units must be found before
    // either is removed; otherwise the leader would stay.
    const Outcome out = Do(kRemove, {1, 3});
    EXPECT_TRUE(out.select.empty());
    EXPECT_EQ(Ids(5, 5), (std::vector<std::int32_t>{kRifle}));
    // Run leaves these two commands to its caller and says so with handled false, unlike a command
    // that merely has no effect on the unit.
    EXPECT_FALSE(Do(kSelectLoad, {1}).handled);
    EXPECT_FALSE(Do(kDisplayPalette, {1}).handled);
}

TEST_F(CommandsTest, TheLoadChoiceRowsAndOkWithoutARowKeepsTheLoad) {
    Put(5, 5, kSquad);
    Put(5, 5, kMortar);
    Put(5, 5, kRifle);
    const WeaponRecord* record = Type(kMortar)->WeaponRecord();
    ASSERT_GT(record->loads.Count(), 1u);
    // Even with this allowance at 0 the choice has one row for each load of the record.
    b->smokeAllowance[0] = 0;
    // Positions count from 1 here, whereas ChooseSelectedLoads below takes indexes from 0, so the
    // mortar is 2 in this call and 1 in that one.
    const std::optional<WeaponLoadChoice> choice = WeaponLoadChoiceAt(*b, 5, 5, 2);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->rows.size(), record->loads.Count());
    EXPECT_FALSE(WeaponLoadChoiceAt(*b, 5, 5, 1)); // a squad
    EXPECT_FALSE(WeaponLoadChoiceAt(*b, 5, 5, 3)); // one load only

    std::vector<std::vector<int>> shown;
    // One answer for each question put through ask: row 1 first, then -1 for OK without a row. A
    // third question would read past the end.
    std::vector<std::int32_t> answers = {1, -1};
    int asked = 0;
    const auto selectInPanel = [&](const std::vector<int>& i) { shown.push_back(i); };
    const AskLoadRow ask = [&](const WeaponLoadChoice&) -> std::optional<std::int32_t> {
        return answers[static_cast<std::size_t>(asked++)];
    };
    // The squad is passed over. The mortar and the rifles are each shown alone, but only the
    // mortar leads to a question, since the rifles have a single load.
    ChooseSelectedLoads(*b, 5, 5, {0, 1, 2}, selectInPanel, ask);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(At(2).SelectedLoad(), 1);
    // Each weapon alone, then the whole selection.
    EXPECT_EQ(shown, (std::vector<std::vector<int>>{{1}, {2}, {0, 1, 2}}));
    // OK without a row keeps the load; Cancel too.
    ChooseSelectedLoads(*b, 5, 5, {1}, selectInPanel, ask);
    EXPECT_EQ(At(2).SelectedLoad(), 1);
    // An empty optional stands for Cancel, in contrast to the -1 of OK without a row.
    ChooseSelectedLoads(*b, 5, 5, {1}, selectInPanel,
                        [](const WeaponLoadChoice&) { return std::optional<std::int32_t>(); });
    EXPECT_EQ(At(2).SelectedLoad(), 1);
}

} // namespace
