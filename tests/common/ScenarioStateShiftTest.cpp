// Shifting everything on the map by columns and rows.

#include <gtest/gtest.h>

#include <climits>

#include "common/HexFeature.h"
#include "common/ScenarioState.h"
#include "tests/common/ScenarioStateTestSupport.h"

namespace {

using namespace state_test;

// Checks that ShiftMap moves a hex's units, objective, features and fortification together, while
// sighting and smoke stay put. The fixture builds a fresh 6 by 5 state for a test; Mark fills a
// hex with values derived from one id, and after the shift ExpectMark looks for them at the new
// place. ExpectEmpty and Occupied show that nothing was left behind or copied twice. Reinforcement
// entries and waypoints are covered too, as are shifts far larger than the map.
class ShiftTest : public ::testing::Test {
protected:
    static constexpr int kW = 6, kH = 5;
    void SetUp() override { s = MakeState<ScenarioState>(kW, kH); }
    void Mark(int x, int y, int id) {
        Stack(*s, x, y, {id});
        s->objectives.At(x, y) = ObjectiveCell{id, 0, 1};
        s->features.At(x, y) = HexFeature::kBunker | static_cast<std::uint32_t>(id);
        // Gives 0 or 1, so a marked hex always differs from the -1 of an empty one.
        s->fortificationOwner.At(x, y) = id % 2;
        s->fortificationFacing.At(x, y) = HexsideSet(HexsideSet::SW);
    }
    void ExpectMark(int x, int y, int id) {
        // Comparing the whole list also catches units left over from the hex's earlier contents.
        EXPECT_EQ(Ids(s->StackAt(x, y)), std::vector<std::int32_t>{id}) << x << ',' << y;
        EXPECT_EQ(s->objectives.At(x, y).value, id);
        EXPECT_EQ(s->features.At(x, y), HexFeature::kBunker | static_cast<std::uint32_t>(id));
        EXPECT_EQ(s->fortificationOwner.At(x, y), id % 2);
        EXPECT_EQ(s->fortificationFacing.At(x, y).Value(), HexsideSet::SW);
    }
    int Occupied() const {
        int n = 0;
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < kH; ++y)
                n += s->HexHasUnits(x, y) ? 1 : 0;
        return n;
    }
    void ExpectEmpty(int x, int y) {
        EXPECT_FALSE(s->HexHasUnits(x, y)) << x << ',' << y;
        EXPECT_EQ(s->objectives.At(x, y), ObjectiveCell());
        EXPECT_EQ(s->features.At(x, y), 0u);
        EXPECT_EQ(s->fortificationOwner.At(x, y), -1);
        EXPECT_EQ(s->fortificationFacing.At(x, y).Value(), HexsideSet::NoDirection);
    }
    std::unique_ptr<ScenarioState> s;
};

TEST_F(ShiftTest, ByTwoColumnsAndOneRowUp) {
    Mark(3, 3, 3);
    Mark(kW - 1, 2, 5); // the last column goes off the map
    Mark(0, 0, 21);     // row 0 goes off the top
    // Lands on (3, 3), which the first mark leaves in the same shift, so a hex must be read before
    // it is overwritten.
    Mark(1, 4, 22);
    s->sighting[0].At(3, 3) = 7;
    s->smoke.At(3, 3) = 1;
    s->ShiftMap(2, -1);
    ExpectMark(5, 2, 3);
    ExpectMark(3, 3, 22);
    EXPECT_EQ(Occupied(), 2);
    // Uncovered hexes are empty: the two left columns and the bottom row.
    ExpectEmpty(0, 2);
    ExpectEmpty(1, 0);
    ExpectEmpty(4, kH - 1);
    // Sighting and smoke stay where they were.
    EXPECT_EQ(s->sighting[0].At(3, 3), 7);
    EXPECT_EQ(s->smoke.At(3, 3), 1);
}

TEST_F(ShiftTest, EveryDirectionMovesEachHexOnce) {
    // Signs are mixed because an in-place copy is order-dependent: for {1, 0}, going up from
    // column 0 would smear that column across the map.
    const int shifts[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 3}, {-3, -2}, {1, -4}, {-2, 1}};
    for (const auto& d : shifts) {
        // Starts again from a new state, since the previous shift left uncovered hexes behind.
        SetUp();
        // One unit in every hex: the unit's type tells its starting column.
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < kH; ++y)
                s->objectives.At(x, y) = ObjectiveCell{x * 10 + y, 0, 1};
        s->ShiftMap(d[0], d[1]);
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < kH; ++y) {
                // The hex that should have landed here: for {2, 3}, (5, 4) is filled from (3, 1)
                // and expects 31.
                const int sx = x - d[0], sy = y - d[1];
                const bool from = sx >= 0 && sx < kW && sy >= 0 && sy < kH;
                EXPECT_EQ(s->objectives.At(x, y).value, from ? sx * 10 + sy : 0)
                    << d[0] << ',' << d[1] << " at " << x << ',' << y;
            }
    }
}

TEST_F(ShiftTest, ReinforcementsAreHeldOnTheMapAndWaypointsOffItDeleted) {
    ReinforcementEntry r;
    r.group.entry = {4, 1};
    s->reinforcements.Append(r);
    r.group.entry = {0, 4};
    s->reinforcements.Append(r);
    AiWaypoint w;
    w.formation = s->oob.FindNode(1);
    w.hex = {4, 1};
    s->waypoints.Append(w);
    w.hex = {1, 3};
    s->waypoints.Append(w);
    s->ShiftMap(3, -2);
    // (4, 1) would go to (7, -1), so each coordinate is held at the nearest edge.
    EXPECT_EQ(s->reinforcements.At(0)->value.group.entry, HexPos(5, 0));
    EXPECT_EQ(s->reinforcements.At(1)->value.group.entry, HexPos(3, 2));
    ASSERT_EQ(s->waypoints.Count(), 1u);
    EXPECT_EQ(s->waypoints.Head()->value.hex, HexPos(4, 1));
}

TEST_F(ShiftTest, HugeShiftsEmptyTheMapWithoutOverflow) {
    Mark(2, 2, 3);
    ReinforcementEntry r;
    r.group.entry = {2, 2};
    s->reinforcements.Append(r);
    // Adding 2 to INT_MAX, or negating INT_MIN, does not fit in an int.
    s->ShiftMap(INT_MAX, INT_MIN);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(s->reinforcements.Head()->value.group.entry, HexPos(kW - 1, 0));
    Mark(2, 2, 3);
    s->ShiftMap(0, 0);
    ExpectMark(2, 2, 3);
}

} // namespace
