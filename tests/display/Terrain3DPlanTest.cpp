// The 3D terrain plan: the painter's order and the cells each hex is drawn from.

#include "display/Terrain3DPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/HexMap.h"
#include "common/MapTables.h"
#include "display/HexGeometryView.h"

namespace {

using Sheet = Terrain3DPlan::Sheet;
using Sprite = Terrain3DPlan::Sprite;

class View3D : public HexGeometryView, public Terrain3DPlan::Queries {
public:
    using HexGeometryView::HexGeometryView;
    void SetMode(ViewMode m) { viewMode = m; }
    int TileVariant(int, int, int) const override { return 0; }
    bool UsesAltTerrainArt(int, int) const override { return alt; }
    bool HasHexOverlay(int, int) const override { return false; }
    std::int32_t GroundCondition() const override { return condition; }
    bool alt = false;
    std::int32_t condition = kConditionsNormal;
};

struct Terrain3DPlanTest : ::testing::Test {
    Terrain3DPlanTest() { view.SetMode(ViewMode::Normal3D); }
    HexMap map{8, 6};
    View3D view{map};
    Terrain3DPlan plan{view, view};

    MapCell& Cell(int x, int y) { return map.Cell(x, y); }
    std::vector<Sprite> Of(int x, int y, Sheet sheet) {
        std::vector<Sprite> all = plan.Hex(x, y), some;
        std::copy_if(all.begin(), all.end(), std::back_inserter(some),
                     [&](const Sprite& s) { return s.sheet == sheet; });
        return some;
    }
    Point Centre(int x, int y) { return {view.HexCentreX(x, y), view.HexCentreY(x, y)}; }
};

TEST_F(Terrain3DPlanTest, PaintersOrderTakesTheOddColumnsOfARowFirst) {
    const std::vector<HexPos> order = Terrain3DPlan::PaintOrder(3, 2, 4, 2);
    EXPECT_EQ(order, (std::vector<HexPos>{
                         {3, 2}, {5, 2}, {4, 2}, {6, 2}, {3, 3}, {5, 3}, {4, 3}, {6, 3}}));
    EXPECT_TRUE(Terrain3DPlan::PaintOrder(0, 0, 0, 3).empty());
}

TEST_F(Terrain3DPlanTest, GroundBlocksByTerrainAndLevel) {
    Cell(2, 2).level = 3;
    const Point c = Centre(2, 2);
    EXPECT_EQ(plan.Hex(2, 2).front(), (Sprite{Sheet::Ground, {c.x, c.y + 19}, 200, 124, 0, 372}));
    Cell(2, 2).terrain = kTerrainSand;
    EXPECT_EQ(plan.Hex(2, 2).front().sy, 16 * 124);
    Cell(2, 2).terrain = kTerrainImpassible;
    EXPECT_EQ(plan.Hex(2, 2).front().sy, 17 * 124);
    // Jungle is a bare block: no object is drawn on it, with or without lines.
    Cell(2, 2).terrain = kTerrainJungle;
    EXPECT_EQ(plan.Hex(2, 2).size(), 1u);
    Cell(2, 2).sides[kLayerTrail] = HexsideSet::N | HexsideSet::S;
    EXPECT_TRUE(Of(2, 2, Sheet::Trees).empty());
    EXPECT_TRUE(Of(2, 2, Sheet::Terrain).empty());
}

TEST_F(Terrain3DPlanTest, EscarpmentFaceOfAHigherNorthNeighbour) {
    Cell(2, 2).level = 1;
    Cell(2, 1).level = 3;
    Cell(2, 2).sides[kLayerEscarp] = HexsideSet::N;
    const std::vector<Sprite> faces = Of(2, 2, Sheet::HexSides);
    ASSERT_EQ(faces.size(), 1u);
    const Point c = Centre(2, 2);
    EXPECT_EQ(faces[0], (Sprite{Sheet::HexSides, {c.x, c.y - 43 + 12 - 24}, 126, 100, 0, 100}));
    // A cliff three levels up across the north-east side.
    Cell(3, 2).level = 4; // NE of an even column, which lies half a hex lower
    Cell(2, 2).sides[kLayerCliff] = HexsideSet::NE;
    const std::vector<Sprite> both = Of(2, 2, Sheet::HexSides);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1],
              (Sprite{Sheet::HexSides, {c.x + 75, c.y - 43 + 12 - 4}, 126, 100, 126, 500}));
    // A neighbour that is not higher shows no face.
    Cell(2, 1).level = 1;
    EXPECT_EQ(Of(2, 2, Sheet::HexSides).size(), 1u);
}

TEST_F(Terrain3DPlanTest, BridgesOnlyForRoadsOnTheNorthernSides) {
    Cell(3, 3).terrain = kTerrainWater;
    struct Case {
        int side, axis;
    };
    for (const Case c : {Case{HexsideSet::S, -1}, Case{HexsideSet::SW, -1}, Case{HexsideSet::N, 0},
                         Case{HexsideSet::NE | HexsideSet::S, 1}, Case{HexsideSet::SE, 2}}) {
        Cell(3, 3).sides[kLayerSecondary] = c.side;
        const std::vector<Sprite> bridges = Of(3, 3, Sheet::Bridges);
        if (c.axis < 0) {
            EXPECT_TRUE(bridges.empty()) << c.side;
        } else {
            ASSERT_EQ(bridges.size(), 1u) << c.side;
            EXPECT_EQ(bridges[0].sx, 200 * c.axis);
        }
        // No road tile is laid over the water.
        EXPECT_TRUE(Of(3, 3, Sheet::SecondaryRoad).empty());
    }
}

TEST_F(Terrain3DPlanTest, LinesUseTheMapsOwnMasksAndJoinTheirPartners) {
    Cell(2, 2).sides[kLayerTrail] = HexsideSet::N | HexsideSet::S;
    view.condition = kConditionsSnow; // snow hides the trail in 2D, not here
    const std::vector<Sprite> trails = Of(2, 2, Sheet::Trails);
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(trails[0].centre, Centre(2, 2));
    const int tile = Terrain3DPlan::MaskTile(9);
    EXPECT_EQ(tile, 2);
    EXPECT_EQ((Point{trails[0].sx, trails[0].sy}), (Point{164 * (tile % 6), 86 * (tile / 6)}));
    // A trail joins the secondary road of its hex.
    Cell(2, 2).sides[kLayerSecondary] = HexsideSet::NE;
    const int joined = Terrain3DPlan::MaskTile(9 | 2);
    EXPECT_EQ(Of(2, 2, Sheet::Trails)[0].sx, 164 * (joined % 6));
    EXPECT_EQ(Of(2, 2, Sheet::SecondaryRoad).size(), 1u);
}

TEST_F(Terrain3DPlanTest, OpeningTilesForWoodsCrossedByLines) {
    Cell(4, 2).terrain = kTerrainTrees;
    EXPECT_EQ(Of(4, 2, Sheet::Trees)[0].sy, 0); // plain woods
    Cell(4, 2).sides[kLayerStream] = HexsideSet::N | HexsideSet::NE;
    // Row 0 of the trees table (mask 3) starts with tile 1: column 1 of row 2.
    const std::vector<Sprite> trees = Of(4, 2, Sheet::Trees);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ((Point{trees[0].sx, trees[0].sy}), (Point{200, 250}));
    // Destroyed woods keep their own art.
    view.alt = true;
    EXPECT_EQ(Of(4, 2, Sheet::Terrain).back().sy, 15 * 125);
    EXPECT_TRUE(Of(4, 2, Sheet::Trees).empty());
}

// A water hex with land all round: rules 1 (N and NE, N and NW), 3 (SW with NW), 4 (S with
// SW, then SE land) and 6 (NE land) of the shore pieces.
TEST_F(Terrain3DPlanTest, WaterHexWithLandAllRound) {
    Cell(3, 3).terrain = kTerrainWater;
    std::vector<Point> sources;
    for (const Sprite& s : Of(3, 3, Sheet::Edges))
        sources.push_back({s.sx, s.sy});
    EXPECT_EQ(sources,
              (std::vector<Point>{{230, 28}, {131, 28}, {41, 0}, {491, 0}, {575, 0}, {336, 0}}));
    // Sand is no shore land; water to the south ends the pieces at rule 5.
    Cell(3, 4).terrain = kTerrainSand;
    Cell(4, 3).terrain = kTerrainWater; // SE of an odd column
    sources.clear();
    for (const Sprite& s : Of(3, 3, Sheet::Edges))
        sources.push_back({s.sx, s.sy});
    EXPECT_EQ(sources, (std::vector<Point>{{230, 28}, {131, 28}, {41, 0}, {327, 87}}));
}

TEST_F(Terrain3DPlanTest, HalfSizeOffsetsAreHalved) {
    view.SetMode(ViewMode::Half3D);
    Cell(3, 3).terrain = kTerrainWater;
    const Point c = Centre(3, 3);
    const std::vector<Sprite> all = plan.Hex(3, 3);
    EXPECT_EQ(all.front().centre, (Point{c.x, c.y + 10}));
    EXPECT_EQ(Of(3, 3, Sheet::Edges)[0].centre, (Point{c.x + 25, c.y - 3}));
    EXPECT_EQ(Of(3, 3, Sheet::Edges)[0].width, 100); // sizes stay full-size
}

TEST_F(Terrain3DPlanTest, IndustrialNeighbourIsRedrawnInsideThisHex) {
    Cell(2, 1).terrain = kTerrainIndustrial; // N: not overlapped
    Cell(1, 2).terrain = kTerrainIndustrial; // NW of an even column
    const std::vector<Sprite> over = Of(2, 2, Sheet::Terrain);
    ASSERT_EQ(over.size(), 1u);
    const Point n = Centre(1, 2);
    EXPECT_EQ(over[0], (Sprite{Sheet::Terrain, {n.x, n.y - 19}, 200, 125, 0, 250, HexPos{2, 2}}));
    Cell(1, 2).level = 1; // another level: no overlap
    EXPECT_TRUE(Of(2, 2, Sheet::Terrain).empty());
}

TEST_F(Terrain3DPlanTest, HexsideFeaturesStandOnTheBackSidesAndTheBorder) {
    Cell(2, 2).sides[kLayerHedge] = HexsideSet::N | HexsideSet::S;
    Cell(2, 5).sides[kLayerHedge] = HexsideSet::S; // on the bottom border
    const Point c = Centre(2, 2);
    const std::vector<Sprite> inner = Of(2, 2, Sheet::Sides);
    ASSERT_EQ(inner.size(), 1u); // S is the neighbour's N side
    EXPECT_EQ(inner[0], (Sprite{Sheet::Sides, {c.x, c.y - 43}, 108, 64, 108, 128}));
    const std::vector<Sprite> border = Of(2, 5, Sheet::Sides);
    ASSERT_EQ(border.size(), 1u);
    EXPECT_EQ(border[0].centre, (Point{Centre(2, 5).x, Centre(2, 5).y + 43}));
    // A higher north neighbour carries the hedge on its own edge.
    Cell(2, 1).level = 2;
    const Point n = Centre(2, 1);
    EXPECT_EQ(Of(2, 2, Sheet::Sides)[0].centre, (Point{n.x, n.y + 43}));
}

} // namespace
