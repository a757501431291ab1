// The terrain layer's 3D views on a headless host, drawn from the fixture art set: every
// cell is a flat colour naming its sheet, column and row.
#include <gtest/gtest.h>

#include "common/HexsideSet.h"
#include "common/MapTables.h"
#include "display/TerrainView.h"
#include "platform/HeadlessHost.h"
#include "platform/Prompts.h"
#include "tests/display/FixtureArt.h"

namespace {

using fixture_art::CellColour;

constexpr int kNormal3D = 52, kSoft3D = 54, kTrees3D = 60, kHexSides3D = 82;

class Probe : public TerrainView {
public:
    using TerrainView::TerrainView;
    const BitmapSurface* Ground3D() const { return ground3D.full.get(); }
    const BitmapSurface* Terrain3D() const { return terrain3D.full.get(); }
};

struct TerrainView3DTest : ::testing::Test {
    fixture_art::Set art{"terrain3d"};
    ScriptedPrompts prompts;
    HexMap map{12, 9};
    std::unique_ptr<Probe> view;
    HeadlessHost host{800, 600};

    void SetUp() override { Prompts::Install(&prompts); }
    void TearDown() override {
        view.reset();
        Prompts::Install(nullptr);
    }
    // The view in full-size 3D, centred on (6, 4), without outlines.
    void Create() {
        view = std::make_unique<Probe>(map);
        ASSERT_TRUE(view->Create(host));
        view->ShowHexOutlines(false);
        view->SetViewMode(ViewMode::Normal3D, 6, 4);
    }
    Colour ShownAt(int x, int y, int dx = 0, int dy = 0) const {
        return host.Screen().Pixel(view->HexCentreX(x, y) - view->ScrollOffsetX() + dx,
                                   view->HexCentreY(x, y) - view->ScrollOffsetY() + dy) &
               kColourMask;
    }
    Colour Ground(int x, int y) const {
        return CellColour(kNormal3D, view->TileVariant(x, y, 6), map.Cell(x, y).level);
    }
};

// Within a row the odd columns are painted first: where the blocks of columns 4 and 5
// overlap, the lower-lying even column 4, painted after 5, shows.
TEST_F(TerrainView3DTest, PaintersOrderPaintsTheEvenColumnsOfARowLast) {
    map.Cell(4, 3).level = 1;
    map.Cell(5, 3).level = 2;
    Create();
    EXPECT_EQ(ShownAt(4, 3, 75, -30), Ground(4, 3));
    // Where the odd column's block stands alone it shows.
    EXPECT_EQ(ShownAt(5, 3), Ground(5, 3));
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(TerrainView3DTest, EscarpmentFaceOfAHexTwoLevelsHigher) {
    map.Cell(4, 3).level = 2;
    map.Cell(4, 4).sides[kLayerEscarp].Add(HexsideSet::N);
    Create();
    EXPECT_EQ(ShownAt(4, 4, 0, -55), CellColour(kHexSides3D, 0, 1));
    // Without the escarpment the higher hex's own block shows there.
    map.Cell(4, 4).sides[kLayerEscarp] = HexsideSet();
    view->RedrawAll();
    EXPECT_EQ(ShownAt(4, 4, 0, -55), Ground(4, 3));
}

TEST_F(TerrainView3DTest, JungleIsABareBlockWhereWoodsStandOnTheirs) {
    map.Cell(4, 4).terrain = kTerrainJungle;
    map.Cell(6, 4).terrain = kTerrainTrees;
    Create();
    EXPECT_EQ(ShownAt(4, 4, 0, -19), Ground(4, 4));
    EXPECT_EQ(ShownAt(6, 4, 0, -19), CellColour(kTrees3D, view->TileVariant(6, 4, 6), 0));
}

TEST_F(TerrainView3DTest, SheetsLoadOnceOnTheFirstSwitchAndTheViewCentresAsAsked) {
    view = std::make_unique<Probe>(map);
    ASSERT_TRUE(view->Create(host));
    EXPECT_EQ(view->Ground3D(), nullptr); // 2D at creation: no 3D sheets
    view->SetViewMode(ViewMode::Normal3D, 6, 4);
    const BitmapSurface* terrain = view->Terrain3D();
    ASSERT_NE(terrain, nullptr);
    int columns = 0, rows = 0;
    view->VisibleHexCount(columns, rows);
    EXPECT_EQ(view->HPos(), std::max(0, 6 - columns / 2));
    view->SetViewMode(ViewMode::Normal2D, 6, 4);
    view->SetViewMode(ViewMode::Half3D, 6, 4);
    EXPECT_EQ(view->Terrain3D(), terrain); // not loaded again
    // A new ground condition replaces the ground of the loaded 3D sheets.
    view->SetViewMode(ViewMode::Normal3D, 6, 4);
    view->SetGroundCondition(1, true);
    EXPECT_EQ(ShownAt(6, 4), CellColour(kSoft3D, view->TileVariant(6, 4, 6), 0));
}

TEST_F(TerrainView3DTest, HexMarkAndClipRegionsOfRaisedNeighbours) {
    map.Cell(4, 5).level = 2; // S of (4, 4)
    Create();
    view->DrawHexMark(6, 4, true);
    view->Redraw(false);
    const int cy = view->HexCentreY(6, 4);
    EXPECT_EQ(ShownAt(6, 4, 0, 19 - cy % 2), CellColour(kNormal3D, 1, 17));
    // The clip region of (4, 4) leaves out the block of its higher south neighbour.
    const auto region = view->HexClipRegion3D(4, 4);
    const int ox = view->ScrollOffsetX(), oy = view->ScrollOffsetY();
    const int cx4 = view->HexCentreX(4, 4) - ox, cy4 = view->HexCentreY(4, 4) - oy;
    EXPECT_TRUE(region->Contains(cx4, cy4 - 30));
    EXPECT_FALSE(region->Contains(cx4, cy4 + 40)); // under the raised block
    const auto units = view->UnitClipRegion3D(4, 4);
    EXPECT_TRUE(units->Contains(cx4 - 140, cy4 - 80));
    EXPECT_FALSE(units->Contains(cx4, cy4 + 40));
    EXPECT_TRUE(view->HexClipRegion3D(6, 4)->Contains(view->HexCentreX(6, 4) - ox,
                                                      view->HexCentreY(6, 4) - oy + 40));
}

} // namespace
