/*
 * Checks that an undo record brings back the stacks, objective and trail marks that moves changed,
 * leaves out hexes beyond the map, and is dropped when data is loaded again. Each test starts on
 * an 8 by 8 map. The shared helper records both hexes of a move before it shifts the units, since
 * undo needs their earlier contents.
 */
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace {

using Strings = std::vector<std::string>;

class MoveUndoTest : public RulesFixture {
protected:
    void SetUp() override { NewMap(8, 8); }
    void Move(HexPos from, HexPos to) {
        // Positions count from 1, so this takes the first two units of the stack.
        std::int32_t positions[2] = {1, 2};
        b.RecordMove(from.x, from.y, to.x, to.y);
        b.MoveUnits(from.x, from.y, to.x, to.y, positions, 2, true);
    }
};

TEST_F(MoveUndoTest, TwoMovesComeBackExactly) {
    const HexPos a(2, 2), m(2, 3), c(2, 4);
    Place(a.x, a.y, squad[0].get());
    Place(a.x, a.y, mg.get());
    Place(c.x, c.y, leader[0].get());
    // Copied by value, because the moves empty this stack before the comparison.
    const std::vector<PlacedUnit> before(b.StackAt(a.x, a.y).begin(), b.StackAt(a.x, a.y).end());
    b.objectives.At(c.x, c.y).kind = ObjectiveKind::kNormal;
    b.objectives.At(c.x, c.y).owner = kGerman;
    b.objectives.At(c.x, c.y).value = 5;

    Move(a, m);
    Move(m, c);
    EXPECT_TRUE(b.StackAt(a.x, a.y).IsEmpty());
    EXPECT_EQ(b.objectives.At(c.x, c.y).owner, kAmerican); // taken
    // The added 1 keeps 0 free to mean that no move left the hex.
    EXPECT_EQ(b.MovedDirection(a.x, a.y), 1 + HexsideSet(HexsideSet::S).IndexOf());

    HexList changed;
    b.ChangedHexes(changed);
    // Two moves name four hexes, but m ends one and starts the other, so it counts once.
    EXPECT_EQ(changed.Count(), 3u);
    b.Undo();
    b.Clear();
    EXPECT_EQ(std::vector<PlacedUnit>(b.StackAt(a.x, a.y).begin(), b.StackAt(a.x, a.y).end()),
              before);
    EXPECT_TRUE(b.StackAt(m.x, m.y).IsEmpty());
    EXPECT_EQ(Contents(c.x, c.y), Strings({"Leader:1"}));
    EXPECT_EQ(b.objectives.At(c.x, c.y).owner, kGerman);
    EXPECT_EQ(b.objectives.At(c.x, c.y).value, 5);
    // The trail marks are gone with the record.
    EXPECT_EQ(b.MovedDirection(a.x, a.y), 0);
    EXPECT_EQ(b.MovedDirection(m.x, m.y), 0);
    b.ChangedHexes(changed);
    EXPECT_TRUE(changed.IsEmpty());
}

TEST_F(MoveUndoTest, HexesOffTheMapAreNotRecorded) {
    b.RecordHex(20, 3);
    b.RecordMove(-1, 0, 0, 0);
    HexList changed;
    b.ChangedHexes(changed);
    EXPECT_EQ(changed.Count(), 1u); // only (0, 0)
    EXPECT_EQ(b.MovedDirection(-1, 0), 0);
}

TEST_F(MoveUndoTest, ReloadForgetsTheRecord) {
    Place(2, 2, squad[0].get());
    b.RecordHex(2, 2);
    EXPECT_TRUE(b.HasUndoRecord());
    b.map = HexMap(4, 4);
    ASSERT_TRUE(b.LoadData());
    EXPECT_FALSE(b.HasUndoRecord());
    b.Undo(); // nothing to put back, nothing read out of the smaller map
}

} // namespace
