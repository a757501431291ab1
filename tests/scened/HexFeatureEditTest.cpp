// Placing and removing hex features, the mine cycle, objectives and facings.

#include <gtest/gtest.h>

#include <climits>

#include "common/HexFeature.h"
#include "common/ScenarioState.h"
#include "scened/FacingChoice.h"
#include "scened/HexFeatureEdit.h"
#include "scened/ObjectiveChoice.h"
#include "tests/common/ScenarioStateTestSupport.h"

namespace {

using namespace HexFeature;
using Redraw = HexFeatureEdit::Redraw;

// Checks how placing and removing features changes a hex's bits, owner and facing, and how dialog
// choices become objective cells and facing values. The fixture's tests work on hex (2, 1) of a 6
// by 4 state: Start writes the starting values, Place or Remove edits them, and F, Owner and
// Facing read the result back. Table rows call Start first and so do not depend on each other,
// while the mine cycle carries its bits from step to step. The other tests need no scenario.
class FeatureTest : public ::testing::Test {
protected:
    void SetUp() override { s = state_test::MakeState<ScenarioState>(6, 4); }
    std::uint32_t F() const { return s->HexFeatures(2, 1); }
    std::int32_t Owner() const { return s->fortificationOwner.At(2, 1); }
    std::int32_t Facing() const { return s->fortificationFacing.At(2, 1).Value(); }
    // Writes the three grids directly instead of through Place, so a test can begin with
    // combinations that placement would clear, such as a trench beside a bunker.
    void Start(std::uint32_t bits, std::int32_t owner = 0, std::int32_t facing = HexsideSet::SE) {
        s->features.At(2, 1) = bits;
        s->fortificationOwner.At(2, 1) = owner;
        s->fortificationFacing.At(2, 1) = HexsideSet(facing);
    }
    std::unique_ptr<ScenarioState> s;
};

TEST_F(FeatureTest, PlacementClearsWhatCannotStandBesideTheFeature) {
    const struct {
        const char* name;
        std::uint32_t before, mode, after;
        bool stamped;
        // In the stamped rows the facing survives only where a bunker or cave is left afterwards;
        // otherwise it becomes 64, the value for no facing. Rows that are not stamped leave it
        // alone.
        std::int32_t facing; // after; SE (4) kept, 64 reset
        Redraw redraw;
    } cases[] = {
        {"trench over bunker and tank mine", kBunker | kTankMine | kDestroyed, kTrench,
         kTrench | kDestroyed, true, 64, Redraw::kNeighbours},
        {"improved", kObstacles | kSewer, kImproved, kImproved | kSewer, true, 64,
         Redraw::kNeighbours},
        {"bunker keeps its facing", kTrench, kBunker, kBunker, true, 4, Redraw::kHex},
        {"cave clears passages", kSewer | kTunnel | kApMine, kCave, kCave, true, 4, Redraw::kHex},
        {"sewer clears tunnel, mines and cave", kTunnel | kTellerMine | kCave | kBunker | kTrench,
         kSewer, kSewer | kBunker | kTrench, true, 4, Redraw::kHex},
        {"sewer without bunker resets facing", kTrench, kSewer, kSewer | kTrench, true, 64,
         Redraw::kHex},
        {"mines clear fortifications", kImproved | kPillbox | kCave | kSewer | kGrappling,
         HexFeatureEdit::kMinesMode, kObstacles | kGrappling, true, 64, Redraw::kHex},
        {"grappling", kBunker, kGrappling, kBunker | kGrappling, true, 4, Redraw::kHex},
        {"impassible not stamped", 0, kImpassible, kImpassible, false, 4, Redraw::kHex},
        {"destroyed not stamped", kBunker, kDestroyed, kBunker | kDestroyed, false, 4,
         Redraw::kWholeMap},
        {"cratered", 0, kCratered, kCratered, false, 4, Redraw::kWholeMap},
        {"no mode", kBunker, 0, kBunker, false, 4, Redraw::kNone},
    };
    for (const auto& c : cases) {
        // The owner starts at -1 and side 1 places the feature, so a 1 afterwards shows that the
        // hex was stamped and a -1 that it was not.
        Start(c.before, -1);
        EXPECT_EQ(HexFeatureEdit::Place(*s, 2, 1, c.mode, 1), c.redraw) << c.name;
        EXPECT_EQ(F(), c.after) << c.name;
        EXPECT_EQ(Owner(), c.stamped ? 1 : -1) << c.name;
        EXPECT_EQ(Facing(), c.facing) << c.name;
    }
    // Off the map nothing happens.
    EXPECT_EQ(HexFeatureEdit::Place(*s, 6, 0, kBunker, 0), Redraw::kNone);
}

TEST_F(FeatureTest, RemovalClearsTheFeatureAndTheOwnerOfTheLastOwnedOne) {
    // Two rules decide the owner. Removing a fortification or grappling resets owner and facing
    // once no owned feature is left, and a mine does not count as one: grappling beside an AP mine
    // loses both. Mines mode clears the owner when its cycle reaches none, even beside a bunker,
    // and keeps the facing.
    const struct {
        const char* name;
        std::uint32_t before, mode, after;
        std::int32_t owner, facing;
    } cases[] = {
        {"trench beside bunker", kTrench | kBunker, kTrench, kBunker, 0, 4},
        {"last owned feature", kTrench, kTrench, 0, -1, 64},
        {"grappling last", kGrappling | kApMine, kGrappling, kApMine, -1, 64},
        {"bunker beside cave keeps facing", kBunker | kCave, kBunker, kCave, 0, 4},
        {"impassible", kImpassible | kTrench, kImpassible, kTrench, 0, 4},
        {"destroyed", kDestroyed | kTrench, kDestroyed, kTrench, 0, 4},
        {"obstacle beside bunker loses owner", kObstacles | kBunker, HexFeatureEdit::kMinesMode,
         kBunker, -1, 4},
        {"booby trap loses owner", kBoobyTrap, HexFeatureEdit::kMinesMode, 0, -1, 4},
        {"AP mine steps back, owner kept", kApMine, HexFeatureEdit::kMinesMode, kBoobyTrap, 0, 4},
    };
    for (const auto& c : cases) {
        Start(c.before, 0);
        EXPECT_NE(HexFeatureEdit::Remove(*s, 2, 1, c.mode), Redraw::kNone) << c.name;
        EXPECT_EQ(F(), c.after) << c.name;
        EXPECT_EQ(Owner(), c.owner) << c.name;
        EXPECT_EQ(Facing(), c.facing) << c.name;
    }
    Start(kBunker);
    // Mode 0 means that no feature is chosen, so the hex stays as it is and nothing needs
    // redrawing.
    EXPECT_EQ(HexFeatureEdit::Remove(*s, 2, 1, 0), Redraw::kNone);
    EXPECT_EQ(F(), kBunker);
}

TEST_F(FeatureTest, TheMineCycleStepsForwardToFlameMineAndBackToNone) {
    // The last value stands twice because one more placement on a flame mine leaves it there; the
    // cycle does not wrap round to none.
    const std::uint32_t forward[] = {kObstacles, kBarriers,   kBoobyTrap, kApMine,
                                     kTankMine,  kTellerMine, kFlameMine, kFlameMine};
    Start(0);
    for (const std::uint32_t bits : forward) {
        HexFeatureEdit::Place(*s, 2, 1, HexFeatureEdit::kMinesMode, 0);
        EXPECT_EQ(F(), bits);
    }
    // Goes on from the flame mine the loop above left. The way back is shorter than the way
    // forward: a booby trap steps straight to none, without passing barriers and obstacles. The
    // second 0 shows that removing from an empty hex changes nothing.
    const std::uint32_t back[] = {kTellerMine, kTankMine, kApMine, kBoobyTrap, 0, 0};
    for (const std::uint32_t bits : back) {
        HexFeatureEdit::Remove(*s, 2, 1, HexFeatureEdit::kMinesMode);
        EXPECT_EQ(F(), bits);
    }
    // Barriers with obstacles step back to none at once.
    EXPECT_EQ(HexFeatureEdit::MineStepBack(kBarriers | kObstacles | kApMine), kApMine);
}

TEST(HexFeatureEdit, ModeCommandsAndTheirToggle) {
    EXPECT_EQ(HexFeatureEdit::ModeOfCommand(404), kImproved);
    EXPECT_EQ(HexFeatureEdit::ModeOfCommand(406), 0x4881Eu);
    EXPECT_EQ(HexFeatureEdit::ModeOfCommand(409), kCave);
    EXPECT_EQ(HexFeatureEdit::ModeOfCommand(415), kCratered);
    // A command without a mode gives 0, the same value that Place and Remove treat as nothing to
    // do.
    EXPECT_EQ(HexFeatureEdit::ModeOfCommand(416), 0u);
    EXPECT_EQ(HexFeatureEdit::Toggle(0, kTrench), kTrench);
    EXPECT_EQ(HexFeatureEdit::Toggle(kTrench, kTrench), 0u);
    // Choosing another mode replaces the current one; the two are not combined.
    EXPECT_EQ(HexFeatureEdit::Toggle(kTrench, kBunker), kBunker);
}

TEST(ObjectiveChoice, TheDialogsValuesMakeACell) {
    const struct {
        std::int32_t nation, value, kind;
        ObjectiveCell cell; // value, kind, owner
    } cases[] = {
        {5, 10, 0, {10, 0, 5}},
        {-1, 10, 0, {0, -1, -1}}, // no nation: no objective
        {5, 0, 1, {0, 1, 5}},     // exit of value 0 keeps its nation
        {5, 0, 0, {0, 0, -1}},    // Normal of value 0: no nation
        {5, 0, 2, {0, 2, -1}},
        {5, -1, 0, {0, 1, 5}}, // the old files' exit
        {5, -6, 0, {5, 1, 5}}, // any negative Normal: exit of -v - 1
        {5, INT_MIN, 0, {INT_MAX, 1, 5}},
        {5, -6, 2, {-6, 2, 5}},
        {5, 7, -1, {0, -1, -1}},
    };
    // A negative Normal value v becomes an exit worth -v - 1, so -6 gives 5 and -1 gives 0.
    // INT_MIN is the edge case: negating it directly would overflow, yet the expected result is
    // INT_MAX, which -(v + 1) reaches within range. Kind 2 keeps its negative value.
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectiveChoice::Normalize(c.nation, c.value, c.kind), c.cell)
            << c.nation << ' ' << c.value << ' ' << c.kind;
    }
    // The index is held to 0 to 2, so a cell without an objective (-1) selects the first type and
    // a kind that is too large the last.
    EXPECT_EQ(ObjectiveChoice::TypeIndex(-1), 0);
    EXPECT_EQ(ObjectiveChoice::TypeIndex(2), 2);
    EXPECT_EQ(ObjectiveChoice::TypeIndex(9), 2);
}

TEST(ObjectiveChoice, NationsOfExistingFoldersSortedWithNoneFirst) {
    // The predicate stands in for the look at the disk, so the result does not depend on which
    // folders exist where the test runs.
    const auto all = ObjectiveChoice::Nations([](const std::string&) { return true; });
    // At least three entries are needed for the loop below to compare two real nations, since its
    // first pass compares the first nation with the "-- None --" entry.
    ASSERT_GT(all.size(), 2u);
    EXPECT_EQ(all.front(), std::make_pair(std::string("-- None --"), -1));
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].first, all[i].first);
    const auto none = ObjectiveChoice::Nations([](const std::string&) { return false; });
    EXPECT_EQ(none.size(), 1u);
}

TEST(FacingChoice, ButtonsAndFacings) {
    const std::int32_t dirs[] = {1, 2, 4, 8, 16, 32};
    for (int i = 0; i < 6; ++i) {
        // Each facing is a single bit, and its position gives the button: 4 is bit 2 and so button
        // 103.
        EXPECT_EQ(FacingChoice::ButtonOf(dirs[i]), 101 + i);
        EXPECT_EQ(FacingChoice::FacingOf(101 + i), dirs[i]);
    }
    EXPECT_EQ(FacingChoice::ButtonOf(64), FacingChoice::kNoneButton);
    // 3 has two bits set and is no single facing, so it selects the none button, which reads back
    // as 64 and not as 3.
    EXPECT_EQ(FacingChoice::ButtonOf(3), FacingChoice::kNoneButton);
    EXPECT_EQ(FacingChoice::FacingOf(FacingChoice::kNoneButton), 64);
}

} // namespace
