#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesFixture.h"
#include "common/HexGeometry.h"
#include "common/MapTables.h"
#include "common/ParameterData.h"

namespace {

constexpr int kTreesHeight = 10;

class LineOfSightTest : public RulesFixture {
protected:
    void SetUp() override {
        NewMap(14, 14);
        b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, kTreesHeight);
        b.params.SetValue(Param::kTerrainHeight + kTerrainBrush, 1);
        b.map.SetLevelHeight(2, 100);
    }
    void Trees(HexPos h) { b.map.Cell(h.x, h.y).terrain = kTerrainTrees; }
    void Level(HexPos h, int level) { b.map.Cell(h.x, h.y).level = level; }
    // A blocking hexside on side s of h and the opposite side of its neighbour.
    void Wall(HexPos h, HexsideSet s, int layer = kLayerHedgeRow) {
        b.map.Cell(h.x, h.y).sides[layer].Add(s);
        HexPos n;
        if (HexNeighbour(s, h.x, h.y, n, b.map.Width(), b.map.Height()))
            b.map.Cell(n.x, n.y).sides[layer].Add(s.Opposite());
    }
    bool Los(HexPos o, HexPos t) { return b.HasLos(o.x, o.y, t.x, t.y, 0, true); }
};

std::string At(const char* text, HexPos h) {
    String s(text);
    FormatHexPos(s, h.x, h.y);
    return s.c_str();
}

// The lines that run exactly along hex corners, from (6, 6) in the six directions: the
// target, a hex the line crosses through its centre, and the two hexes whose common edge
// the line runs along next to the observer.
struct SpineCase {
    const char* name;
    HexPos target;
    HexPos crossed;
    HexPos pairA;
    HexPos pairB;
};

const SpineCase kSpines[] = {
    {"east", {10, 6}, {8, 6}, {7, 6}, {7, 7}},
    {"west", {2, 6}, {4, 6}, {5, 6}, {5, 7}},
    {"north-north-east", {8, 3}, {7, 5}, {6, 5}, {7, 6}},
    {"north-north-west", {4, 3}, {5, 5}, {5, 6}, {6, 5}},
    {"south-south-east", {8, 9}, {7, 8}, {7, 7}, {6, 7}},
    {"south-south-west", {4, 9}, {5, 8}, {6, 7}, {5, 7}},
};

TEST_F(LineOfSightTest, SpinesAlongHexCorners) {
    const HexPos o(6, 6);
    for (const SpineCase& c : kSpines) {
        SCOPED_TRACE(c.name);
        // The dispatch really sees a corner line.
        HexsideSet first, second;
        HexsideSet::Toward(o.x, o.y, c.target.x, c.target.y, first, second);
        EXPECT_NE(first.Value(), second.Value());

        NewMap(14, 14);
        b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, kTreesHeight);
        EXPECT_TRUE(Los(o, c.target));
        EXPECT_EQ(b.BlockedHex(), HexPos());

        // One of the two grazed hexes blocking leaves the line clear.
        Trees(c.pairA);
        EXPECT_TRUE(Los(o, c.target));
        // Both block.
        Trees(c.pairB);
        EXPECT_FALSE(Los(o, c.target));
        EXPECT_EQ(b.BlockedHex(), c.pairB);
        EXPECT_EQ(b.Reason().str(), At("Line-Of-Sight is blocked by terrain", c.pairB));

        // A hex crossed through its centre blocks alone.
        NewMap(14, 14);
        b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, kTreesHeight);
        Trees(c.crossed);
        EXPECT_FALSE(Los(o, c.target));
        EXPECT_EQ(b.BlockedHex(), c.crossed);
        // Seen from the other end the line runs along the same spine.
        EXPECT_FALSE(Los(c.target, o));
        EXPECT_EQ(b.BlockedHex(), c.crossed);
    }
}

TEST_F(LineOfSightTest, SpineCornerOfACrossedHexBlocksOnlyWithBothSides) {
    // East along row 6: (8, 6) is crossed through its west and east corners.
    const HexPos o(6, 6), t(10, 6), c(8, 6);
    Wall(c, HexsideSet::NW);
    EXPECT_TRUE(Los(o, t));
    Wall(c, HexsideSet::SW);
    EXPECT_FALSE(Los(o, t));
    // The same two hexsides meet the end of the edge before it, which is met first.
    EXPECT_EQ(b.Reason().str(), At("Line-Of-Sight is blocked by terrain", HexPos(7, 7)));
}

struct GeneralCase {
    const char* name;
    HexPos observer;
    HexPos target;
    HexPos onLine;  // a hex the line passes
    HexPos offLine; // a hex beside the line
};

TEST_F(LineOfSightTest, GeneralLinesAndTerrain) {
    const GeneralCase cases[] = {
        {"shallow east-south-east", {2, 5}, {8, 6}, {4, 5}, {4, 7}},
        {"steep north-north-east", {3, 10}, {5, 3}, {4, 6}, {2, 6}},
        {"column down", {3, 1}, {3, 6}, {3, 3}, {4, 3}},
        {"column up", {3, 9}, {3, 2}, {3, 5}, {2, 5}},
    };
    for (const GeneralCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap(14, 14);
        b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, kTreesHeight);
        b.params.SetValue(Param::kTerrainHeight + kTerrainBrush, 1);
        EXPECT_TRUE(Los(c.observer, c.target));
        Trees(c.offLine);
        EXPECT_TRUE(Los(c.observer, c.target));
        // Terrain of height exactly 1 does not block.
        b.map.Cell(c.onLine.x, c.onLine.y).terrain = kTerrainBrush;
        EXPECT_TRUE(Los(c.observer, c.target));
        Trees(c.onLine);
        EXPECT_FALSE(Los(c.observer, c.target));
        EXPECT_EQ(b.BlockedHex(), c.onLine);
        EXPECT_EQ(b.Reason().str(), At("Line-Of-Sight is blocked by terrain", c.onLine));
        // The quiet forms leave no blocked hex behind.
        EXPECT_FALSE(b.CanSee(c.observer.x, c.observer.y, c.target.x, c.target.y, 0));
        EXPECT_EQ(b.BlockedHex(), HexPos());
    }
}

TEST_F(LineOfSightTest, ElevationUpAndDown) {
    // Observer on a hill of 100 m looking down over trees (10 m) at a target 20 hexes
    // away: trees halfway are far below the line, trees next to the target reach it.
    NewMap(30, 10);
    b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, kTreesHeight);
    b.map.SetLevelHeight(2, 100);
    const HexPos hill(2, 5), low(22, 5);
    Level(hill, 2);
    Trees(HexPos(12, 5));
    EXPECT_TRUE(Los(hill, low));
    Trees(HexPos(21, 5));
    Trees(HexPos(21, 6));
    EXPECT_FALSE(Los(hill, low));
    // Looking up from the low hex the line climbs: trees next to the observer block,
    // trees three hexes on do not.
    NewMap(30, 10);
    b.params.SetValue(Param::kTerrainHeight + kTerrainTrees, kTreesHeight);
    b.map.SetLevelHeight(2, 100);
    Level(hill, 2);
    Trees(HexPos(19, 5));
    Trees(HexPos(19, 6));
    EXPECT_TRUE(Los(low, hill));
    Trees(HexPos(21, 5));
    Trees(HexPos(21, 6));
    EXPECT_FALSE(Los(low, hill));
    // A ridge between two low hexes blocks; a target aloft clears it.
    NewMap(30, 10);
    b.map.SetLevelHeight(1, 20);
    b.params.SetValue(Param::kFlyingHeight, 50);
    Level(HexPos(12, 5), 1);
    EXPECT_FALSE(b.HasLos(2, 5, 22, 5, LineOfSight::kBothOnGround, true));
    EXPECT_EQ(b.BlockedHex(), HexPos(12, 5));
    EXPECT_TRUE(b.HasLos(2, 5, 22, 5, LineOfSight::kTargetAloft, true));
    EXPECT_TRUE(b.HasLos(2, 5, 22, 5, LineOfSight::kObserverAloft, true));
}

TEST_F(LineOfSightTest, AdjacentHexesAlwaysSeeEachOther) {
    const HexPos o(4, 4), t(4, 5);
    Wall(o, HexsideSet::S, kLayerHigh);
    b.smoke.At(4, 4) = 0;
    b.smoke.At(4, 5) = 0;
    EXPECT_TRUE(Los(o, t));
    EXPECT_TRUE(b.TracePath(o.x, o.y, t.x, t.y, 0, true));
}

TEST_F(LineOfSightTest, SmokeBlocksUpToItsHeight) {
    const HexPos o(3, 1), t(3, 6);
    b.smoke.At(3, 4) = 1;
    EXPECT_FALSE(Los(o, t));
    EXPECT_EQ(b.Reason().str(), At("Line-Of-Sight is blocked by smoke", HexPos(3, 4)));
    // Looking down from 100 m the line passes above 20 m of smoke.
    Level(o, 2);
    Level(t, 2);
    b.map.Cell(3, 5).level = 2;
    b.map.Cell(3, 3).level = 2;
    b.map.Cell(3, 2).level = 2;
    b.map.Cell(3, 4).level = 2;
    EXPECT_FALSE(Los(o, t)); // level ground of 100 m all along: still in the smoke
    b.map.Cell(3, 4).level = 0;
    EXPECT_TRUE(Los(o, t));
}

TEST_F(LineOfSightTest, HexsidesBetweenHexesOnTheWay) {
    const HexPos o(3, 1), t(3, 6);
    // A hedge row on the observer's own side does not block.
    Wall(o, HexsideSet::S);
    EXPECT_TRUE(Los(o, t));
    // The same between two hexes on the way blocks on level ground.
    Wall(HexPos(3, 3), HexsideSet::S);
    EXPECT_FALSE(Los(o, t));
    EXPECT_EQ(b.BlockedHex(), HexPos(3, 3));
    EXPECT_EQ(b.Reason().str(), At("Line-Of-Sight is blocked by terrain", HexPos(3, 3)));
    // Seen from a hill the line passes above the ground of the hedge's hexes.
    Level(o, 2);
    EXPECT_TRUE(Los(o, t));
    // A wall is no obstacle to sight; a dune is.
    NewMap(14, 14);
    Wall(HexPos(3, 3), HexsideSet::S, kLayerWall);
    EXPECT_TRUE(Los(o, t));
    Wall(HexPos(3, 3), HexsideSet::S, kLayerDune);
    EXPECT_FALSE(Los(o, t));
}

TEST_F(LineOfSightTest, OwnUnitsBlockForTheirSide) {
    const HexPos o(3, 1), t(3, 6);
    Place(o.x, o.y, squad[0].get());
    Node* between = Place(3, 3, squad[0].get());
    Place(t.x, t.y, squad[1].get());
    EXPECT_TRUE(Los(o, t)); // no observer side: units never block
    EXPECT_FALSE(b.HasLosForSide(o.x, o.y, t.x, t.y, 0, false, true));
    EXPECT_EQ(b.Reason().str(), At("Line-Of-Sight is blocked by units", HexPos(3, 3)));
    EXPECT_EQ(b.LosObserverSide(), -1); // put back
    EXPECT_FALSE(b.LosFireOver());
    // Firing over them: standing squads block, squads lying on the ground do not.
    EXPECT_FALSE(b.SideSees(o.x, o.y, t.x, t.y, 0, true));
    between->value.SetStatus(UnitStatus::kOnGround);
    EXPECT_TRUE(b.SideSees(o.x, o.y, t.x, t.y, 0, true));
    EXPECT_FALSE(b.SideSees(o.x, o.y, t.x, t.y, 0, false));
    // In a bunker they never block.
    b.SetHexFeature(3, 3, HexFeature::kBunker);
    EXPECT_TRUE(b.SideSees(o.x, o.y, t.x, t.y, 0, false));
    // The enemy's units do not block their opponents' view either.
    EXPECT_TRUE(b.SideSees(t.x, t.y, o.x, o.y, 0, false));
}

TEST_F(LineOfSightTest, VisibilityRangeAndLitHexes) {
    b.visibility = 4;
    EXPECT_TRUE(Los(HexPos(3, 1), HexPos(3, 5)));
    EXPECT_FALSE(Los(HexPos(3, 1), HexPos(3, 6)));
    EXPECT_EQ(b.Reason().str(), "Range exceeds maximum visibility");
    EXPECT_EQ(b.BlockedHex(), HexPos());
    b.SetHexFeature(3, 6, HexFeature::kIlluminated);
    EXPECT_TRUE(Los(HexPos(3, 1), HexPos(3, 6)));
    // Without the range rules the distance does not matter.
    EXPECT_TRUE(b.PathClear(3, 1, 3, 9, 0));
}

TEST_F(LineOfSightTest, ReasonsOnlyWhenAsked) {
    Trees(HexPos(3, 3));
    EXPECT_FALSE(b.HasLos(3, 1, 3, 6, 0, false));
    EXPECT_EQ(b.Reason().str(), "");
    EXPECT_EQ(b.BlockedHex(), HexPos(3, 3));
    b.ClearBlockedHex();
    EXPECT_EQ(b.BlockedHex(), HexPos());
}

TEST_F(LineOfSightTest, HexesOffTheMapAreRefused) {
    EXPECT_FALSE(b.HasLos(3, 1, 20, 6, 0, true));
    EXPECT_FALSE(b.HasLos(-1, -1, 3, 6, 0, true));
    EXPECT_FALSE(b.TracePath(3, 1, 3, 14, 0, true));
    EXPECT_EQ(b.Reason().str(), "Failure of general LOS algorithm");
}

TEST_F(LineOfSightTest, LongLinesOnTallMaps) {
    // North-south lines zigzag between two columns and take about two steps a row: on an
    // open map three to four times as tall as wide, corner to corner sees both ways.
    const HexPos sizes[] = {{12, 40}, {10, 40}, {8, 30}, {5, 20}};
    for (const HexPos& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        NewMap(size.x, size.y);
        const HexPos corners[][2] = {{{0, 0}, {size.x - 1, size.y - 1}},
                                     {{size.x - 1, 0}, {0, size.y - 1}},
                                     {{1, 0}, {size.x - 2, size.y - 1}}};
        for (const auto& line : corners) {
            EXPECT_TRUE(Los(line[0], line[1])) << b.Reason().str();
            EXPECT_TRUE(Los(line[1], line[0])) << b.Reason().str();
        }
    }
}

TEST_F(LineOfSightTest, EdgeCrossingInSinglePrecision) {
    // The N edge of hex (0, 0) runs at y = 0 from x = -k1 to +k1; a line through its end
    // meets it, with the ends included.
    const double k1 = 0.28867513459481287;
    EXPECT_TRUE(LineOfSight::EdgeIntersects(1.0, -k1, -k1, 0.0, k1, 0.0));
    EXPECT_FALSE(LineOfSight::EdgeIntersects(1.0, -k1 - 1e-3, -k1, 0.0, k1, 0.0));
    // An edge parallel to the line is never met.
    EXPECT_FALSE(LineOfSight::EdgeIntersects(0.0, 0.0, -k1, 0.0, k1, 0.0));
    // A crossing a hair outside the edge, closer than single precision resolves, counts.
    EXPECT_TRUE(LineOfSight::InRangeSingle(1.0 + 1e-9, 0.5, 1.0));
    EXPECT_FALSE(LineOfSight::InRangeSingle(1.0 + 1e-6, 0.5, 1.0));
}

} // namespace
