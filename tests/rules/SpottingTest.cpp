#include <gtest/gtest.h>

#include <algorithm>

#include "RulesFixture.h"
#include "common/MapTables.h"
#include "common/ParameterData.h"

namespace {

class SpottingTest : public RulesFixture {
protected:
    void SetUp() override {
        NewMap(16, 10);
        b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, 10);
        b.params.SetValue(Param::kTerrainHeight + kTerrainBrush, 1);
    }
    static bool Listed(const HexList& list, HexPos h) {
        return std::count(list.begin(), list.end(), h) == 1;
    }
    // A draw from 0 to n - 1.
    std::int32_t Pick(std::int32_t n) { return static_cast<std::int32_t>(random.Next() * n); }
    // No units, side 0 under fog or not, and trees and lit hexes scattered.
    void ScatterGround() {
        for (UnitStack& stack : b.stacks)
            stack.Clear();
        b.fog[0] = Pick(2) == 0;
        for (std::int32_t x = 0; x < b.Width(); ++x)
            for (std::int32_t y = 0; y < b.Height(); ++y) {
                b.map.Cell(x, y).terrain = Pick(6) == 0 ? kTerrainTrees : kTerrainClear;
                b.ClearHexFeature(x, y, HexFeature::kIlluminated);
                if (Pick(25) == 0)
                    b.SetHexFeature(x, y, HexFeature::kIlluminated);
            }
    }
    Random random{31};
};

TEST_F(SpottingTest, EachSideSeesTheOtherWhereTheLineIsClear) {
    Place(2, 5, squad[0].get());
    Place(8, 5, squad[1].get());
    b.RecomputeSpotting();
    EXPECT_EQ(b.SightingAt(0, 8, 5), 2);
    EXPECT_EQ(b.SightingAt(1, 2, 5), 2);
    EXPECT_EQ(b.SightingAt(0, 2, 5), 2); // own hex with combat units
    EXPECT_TRUE(b.IsSpotted(8, 5, -1));

    // Trees in the way: neither sees the other.
    b.map.Cell(5, 5).terrain = kTerrainTrees;
    b.map.Cell(5, 6).terrain = kTerrainTrees;
    b.map.Cell(5, 4).terrain = kTerrainTrees;
    b.RecomputeSpotting();
    EXPECT_EQ(b.SightingAt(0, 8, 5), 0);
    EXPECT_EQ(b.SightingAt(1, 2, 5), 0);
    EXPECT_FALSE(b.IsSpotted(8, 5, 0));
}

TEST_F(SpottingTest, HiddenObserversGiveLevelOne) {
    // Side 0 is under fog and its squad is concealed: the enemy does not know it, so what
    // it sees is only seen, not spotted.
    b.fog[0] = true;
    Place(2, 5, squad[0].get(), -1, UnitStatus::kConcealed);
    Place(8, 5, squad[1].get());
    b.RecomputeSpotting();
    EXPECT_EQ(b.SightingAt(0, 8, 5), 1);
    EXPECT_EQ(b.SpotLevel(8, 5, 0), 1);
    EXPECT_EQ(b.SpotLevel(2, 5, 1), 2);
}

TEST_F(SpottingTest, LitHexIsSeenFromBeyondTheRange) {
    b.visibility = 3;
    Place(1, 5, squad[0].get());
    Place(12, 5, squad[1].get());
    b.RecomputeSpotting();
    EXPECT_EQ(b.SightingAt(0, 12, 5), 0);
    b.SetHexFeature(12, 5, HexFeature::kIlluminated);
    b.RecomputeSpotting();
    EXPECT_EQ(b.SightingAt(0, 12, 5), 2);
    EXPECT_EQ(b.SightingAt(1, 1, 5), 0); // the dark hex stays unseen
}

TEST_F(SpottingTest, EmptyHexesWithFeaturesAreSeenFromOccupiedHexes) {
    Place(2, 5, squad[0].get());
    b.SetHexFeature(6, 5, HexFeature::kTrench);
    b.SetHexFeature(6, 2, HexFeature::kSewer); // not a visible feature
    b.RecomputeSpotting();
    EXPECT_EQ(b.SightingAt(0, 6, 5), 2);
    EXPECT_EQ(b.SightingAt(1, 6, 5), 0);
    EXPECT_EQ(b.SightingAt(0, 6, 2), 0);
}

// SpotLevel against the plain walk of every hex of the view box, over random battles: both
// sides scattered, trees in the way, a short view range clipped at the edges, lit hexes,
// concealed units under fog.
TEST_F(SpottingTest, SpotLevelAgreesWithAWalkOfEveryHexOfTheBox) {
    b.visibility = 4;
    const std::int32_t w = b.Width(), h = b.Height();
    int seenOnce = 0;
    for (int round = 0; round < 30; ++round) {
        ScatterGround();
        for (int i = 1 + Pick(round < 10 ? 4 : 40); i > 0; --i)
            Place(Pick(w), Pick(h), squad[Pick(2)].get(), -1,
                  Pick(3) == 0 ? UnitStatus::kConcealed : 0);
        for (std::int32_t x = 0; x < w; ++x) {
            for (std::int32_t y = 0; y < h; ++y) {
                for (std::int32_t side = 0; side < 2; ++side) {
                    std::int32_t xMin, xMax, yMin, yMax;
                    b.ViewBox(x, y, xMin, xMax, yMin, yMax);
                    int expected = 0;
                    for (std::int32_t kx = xMin; kx <= xMax && expected < 2; ++kx)
                        for (std::int32_t ky = yMin; ky <= yMax && expected < 2; ++ky)
                            if (b.HexHasUnits(kx, ky) && b.HexOwnerSide(kx, ky) == side &&
                                b.HexHasCombatUnits(kx, ky) &&
                                b.CanSee(kx, ky, x, y,
                                         b.HexHasFlyingAircraft(kx, ky)
                                             ? LineOfSight::kTargetAloft
                                             : LineOfSight::kBothOnGround))
                                expected = std::max(expected, b.HexHasKnownUnit(kx, ky) ? 2 : 1);
                    ASSERT_EQ(b.SpotLevel(x, y, side), expected)
                        << "round " << round << " hex " << x << "," << y << " side " << side;
                    seenOnce += expected == 1;
                }
            }
        }
    }
    EXPECT_GT(seenOnce, 0); // level 1 was met, not only 0 and 2
}

// Whatever the layout, the recompute leaves each occupied hex with the level its enemy's
// own look at it gives, whether the hex holds combat units or a weapon alone, and each hex
// with combat units seen by its own side.
TEST_F(SpottingTest, RecomputeGivesEveryOccupiedHexTheLevelItsEnemySeesItAt) {
    b.visibility = 4;
    random.Seed(57);
    const std::int32_t w = b.Width(), h = b.Height();
    int seen = 0;
    for (int round = 0; round < 30; ++round) {
        ScatterGround();
        b.fog[1] = Pick(2) == 0;
        for (int i = 2 + Pick(40); i > 0; --i) {
            const std::int32_t x = Pick(w), y = Pick(h);
            if (b.HexHasUnits(x, y))
                continue;
            if (Pick(4) == 0)
                Place(x, y, mortar.get()); // side 0's weapon alone: no combat units
            else
                Place(x, y, squad[Pick(2)].get(), -1, Pick(3) == 0 ? UnitStatus::kConcealed : 0);
        }
        b.RecomputeSpotting();
        for (std::int32_t x = 0; x < w; ++x)
            for (std::int32_t y = 0; y < h; ++y) {
                if (!b.HexHasUnits(x, y))
                    continue;
                const std::int32_t side = b.HexOwnerSide(x, y), enemy = 1 - side;
                ASSERT_EQ(b.SightingAt(enemy, x, y), b.SpotLevel(x, y, enemy))
                    << "round " << round << " hex " << x << "," << y;
                if (b.HexHasCombatUnits(x, y)) {
                    ASSERT_EQ(b.SightingAt(side, x, y), 2);
                }
                seen += b.SightingAt(enemy, x, y) != 0;
            }
    }
    EXPECT_GT(seen, 0);
}

// On a long front every column holds stacks above and below a hex's view box: the
// recompute looks at those within the box, up to its first and last rows, and at no other.
// A hex holding only a weapon is seen by its own side only from its own combat units in its
// box (their looks do not write it), so each edge row is tried alone.
TEST_F(SpottingTest, RecomputeLooksToTheEdgesOfTheViewBoxInLongColumns) {
    NewMap(12, 60);
    b.visibility = 4; // rows 26 to 34 around (5, 30), as far as it sees down its column
    Place(5, 30, mortar.get());
    const std::int32_t outside[] = {2, 20, 25, 35, 41, 58};
    for (const std::int32_t y : outside) {
        Place(5, y, squad[0].get());
        Place(6, y, squad[0].get());
    }
    b.RecomputeSpotting();
    EXPECT_EQ(b.SightingAt(0, 5, 30), 0);
    for (const HexPos edge : {HexPos(5, 26), HexPos(5, 34), HexPos(6, 28), HexPos(6, 32)}) {
        Place(edge.x, edge.y, squad[0].get());
        b.RecomputeSpotting();
        EXPECT_EQ(b.SightingAt(0, 5, 30), 2) << "seen from " << edge.x << "," << edge.y;
        b.StackAt(edge.x, edge.y).Clear();
    }
}

TEST_F(SpottingTest, UpdateSpottedFillsOnlyUnseenHexesAndMarksThem) {
    Place(2, 5, squad[0].get());
    Place(8, 5, squad[1].get());
    b.UpdateSpotted(8, 5, -1);
    EXPECT_EQ(b.SightingAt(0, 8, 5), 2);
    EXPECT_TRUE(b.IsSpotChanged(8, 5));
    HexList changed;
    b.RedrawDiff(changed);
    EXPECT_FALSE(b.IsSpotChanged(8, 5));
    EXPECT_TRUE(Listed(changed, HexPos(8, 5))); // marked, even though the recompute agrees
    // Off the map nothing happens.
    b.UpdateSpotted(40, 5, -1);
    b.SpotArea(-3, 2, 2, 0);
}

TEST_F(SpottingTest, RedrawListHoldsEveryHexWhoseViewChanged) {
    Place(2, 5, squad[0].get());
    Node* enemy = Place(8, 5, squad[1].get());
    HexList changed;
    b.RedrawDiff(changed);
    EXPECT_TRUE(Listed(changed, HexPos(8, 5)));
    EXPECT_TRUE(Listed(changed, HexPos(2, 5)));

    // The enemy moves behind trees: its old hex and its new one change for side 0.
    b.map.Cell(12, 2).terrain = kTerrainTrees;
    for (std::int32_t x = 9; x <= 11; ++x)
        for (std::int32_t y = 0; y < 10; ++y)
            b.map.Cell(x, y).terrain = kTerrainTrees;
    std::int32_t positions[1] = {1};
    (void)enemy;
    b.MoveUnits(8, 5, 9, 5, positions, 1, true);
    positions[0] = 1;
    b.MoveUnits(9, 5, 10, 5, positions, 1, true);
    HexList again;
    again.Append(HexPos(0, 0)); // already listed by the caller
    b.RedrawDiff(again);
    EXPECT_TRUE(Listed(again, HexPos(8, 5)));
    EXPECT_TRUE(Listed(again, HexPos(0, 0)));
    EXPECT_FALSE(Listed(again, HexPos(3, 3))); // nothing changed there
    EXPECT_EQ(b.SightingAt(0, 10, 5), 0);
}

TEST_F(SpottingTest, ConcealmentHoldsAndIsLostAsTheRulesSay) {
    b.map.Cell(8, 5).terrain = kTerrainBrush; // height 1
    b.map.Cell(8, 2).terrain = kTerrainTrees;
    Place(2, 5, squad[0].get());
    Node* lying = Place(8, 5, squad[1].get(), -1, UnitStatus::kOnGround);
    Node* standing = Place(8, 7, squad[1].get());
    Node* inTrees = Place(8, 2, squad[1].get());
    Node* tankInTrees = Place(8, 2, truck[1].get());
    b.ConcealAll();
    EXPECT_TRUE(lying->value.HasStatus(UnitStatus::kConcealed));
    EXPECT_FALSE(standing->value.HasStatus(UnitStatus::kConcealed));
    EXPECT_TRUE(inTrees->value.HasStatus(UnitStatus::kConcealed));
    EXPECT_FALSE(tankInTrees->value.HasStatus(UnitStatus::kConcealed));

    // Side 0 sees every enemy hex: those that may hide stay hidden, the rest show.
    standing->value.SetStatus(UnitStatus::kConcealed);
    HexList changed;
    b.RedrawDiff(changed);
    EXPECT_EQ(b.SightingAt(0, 8, 5), 2);
    EXPECT_EQ(b.SightingAt(0, 8, 7), 2);
    EXPECT_TRUE(lying->value.HasStatus(UnitStatus::kConcealed));
    EXPECT_TRUE(inTrees->value.HasStatus(UnitStatus::kConcealed));
    EXPECT_FALSE(standing->value.HasStatus(UnitStatus::kConcealed));
    EXPECT_TRUE(Listed(changed, HexPos(8, 7)));

    // Getting up in the brush gives the squad away.
    lying->value.ClearStatus(UnitStatus::kOnGround);
    HexList next;
    b.UpdateConcealment(next);
    EXPECT_FALSE(lying->value.HasStatus(UnitStatus::kConcealed));
    EXPECT_TRUE(Listed(next, HexPos(8, 5)));
}

TEST_F(SpottingTest, UnseenUnitsHideAgain) {
    b.map.Cell(8, 2).terrain = kTerrainTrees;
    Node* inTrees = Place(8, 2, squad[1].get());
    Node* weapon = Place(8, 2, mg.get());
    HexList changed;
    b.RedrawDiff(changed); // nobody of side 0 looks
    EXPECT_TRUE(inTrees->value.HasStatus(UnitStatus::kConcealed));
    EXPECT_TRUE(weapon->value.HasStatus(UnitStatus::kConcealed)); // its owner hides
    EXPECT_TRUE(Listed(changed, HexPos(8, 2)));
}

} // namespace
