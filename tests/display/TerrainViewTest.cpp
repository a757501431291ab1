// The terrain layer of the map view on a headless host, drawn from the fixture art set:
// every cell is a flat colour naming its sheet, column and row.
#include <gtest/gtest.h>

#include "common/HexsideSet.h"
#include "common/MapTables.h"
#include "display/TerrainView.h"
#include "platform/HeadlessHost.h"
#include "platform/Prompts.h"
#include "tests/display/FixtureArt.h"

namespace {

using fixture_art::CellColour;

// Builds a TerrainView over a small hex map and checks the colours that reach the headless screen.
// A test edits map cells, Create draws the view from the fixture art, and ShownAt reads a pixel
// back; because a cell's colour names its sheet, column and row, one comparison proves which art
// was painted. Map edits made after Create stay invisible until the terrain is rendered again, so
// setup comes first. Labels are checked through the canvas's text record, and scrolling by
// comparing whole buffers.
constexpr int kSymbols = 2, kNormal = 4, kSoft = 6, kSnow = 8, kTerrain = 10, kTrees = 12,
              kSides = 32;

struct TerrainViewTest : ::testing::Test {
    explicit TerrainViewTest(std::vector<std::string> leaveOut = {}) : art("terrain", leaveOut) {}
    fixture_art::Set art;
    ScriptedPrompts prompts;
    HexMap map{12, 8};
    std::unique_ptr<TerrainView> view;
    HeadlessHost host{600, 500};

    void SetUp() override { Prompts::Install(&prompts); }
    void TearDown() override {
        // The view goes first, while the prompts are still installed. Left to the destructor, it
        // would outlive the host, which is declared after it and so destroyed before it.
        view.reset();
        Prompts::Install(nullptr);
    }
    void Create() {
        view = std::make_unique<TerrainView>(map);
        ASSERT_TRUE(view->Create(host));
    }
    // What the screen shows at a point of hex (x, y), relative to its centre.
    Colour ShownAt(int x, int y, int dx = 0, int dy = 0) const {
        // Hex centres are map positions, so the scroll offset is taken off to reach screen pixels.
        // The mask drops the bits outside the colour before a test compares.
        return host.Screen().Pixel(view->HexCentreX(x, y) - view->ScrollOffsetX() + dx,
                                   view->HexCentreY(x, y) - view->ScrollOffsetY() + dy) &
               kColourMask;
    }
    void SetTerrain(int x, int y, int terrain, int level = 0) {
        map.Cell(x, y).terrain = terrain;
        map.Cell(x, y).level = level;
    }
    // Marks the side on this cell only. A feature recorded by both hexes of a shared side needs a
    // second call for the neighbour.
    void AddSide(int x, int y, int layer, int sides) { map.Cell(x, y).sides[layer].Add(sides); }
};

TEST_F(TerrainViewTest, GroundAndTerrainArtByTerrainCode) {
    struct Case {
        int terrain, level, sheet, row;
    };
    // Clear ground takes its row from the level, so level 2 expects row 2 of the ground sheet. The
    // other codes expect a fixed row of the terrain sheet.
    const Case cases[] = {{kTerrainClear, 2, kNormal, 2},   {kTerrainField, 0, kTerrain, 8},
                          {kTerrainBrush, 0, kTerrain, 33}, {kTerrainMarsh, 0, kTerrain, 22},
                          {kTerrainHard, 0, kTerrain, 20},  {kTerrainRicePaddy, 0, kTerrain, 10},
                          {kTerrainTown, 0, kTerrain, 7},   {kTerrainOrchard, 0, kTerrain, 21}};
    // Case i on hex (1 + i mod 5, 1 + 2 (i div 5)): no two cases side by side.
    auto hexOf = [](int i) { return HexPos(1 + 2 * (i % 5), 1 + 2 * (i / 5)); };
    // The stride of two leaves a free hex between cases: case 7, the orchard, lands on (1 + 2 * 2,
    // 1 + 2 * 1) = (5, 3).
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        SetTerrain(hexOf(i).x, hexOf(i).y, cases[i].terrain, cases[i].level);
    Create();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const int hx = hexOf(i).x, hy = hexOf(i).y;
        EXPECT_EQ(ShownAt(hx, hy), CellColour(c.sheet, view->TileVariant(hx, hy, 6), c.row))
            << "terrain " << c.terrain;
    }
    EXPECT_TRUE(prompts.Messages().empty());
    ASSERT_NE(view->SymbolSurface(), nullptr);
    // With cells 64 pixels wide and high, pixel (64, 64) is the first one of column 1, row 1.
    EXPECT_EQ(view->SymbolSurface()->Pixels()->Pixel(64, 64), CellColour(kSymbols, 1, 1));
    ASSERT_NE(view->SymbolBitmap(), nullptr);
    EXPECT_EQ(view->SymbolBitmap()->Width(), 64 * 12);
}

TEST_F(TerrainViewTest, TileVariantsDependOnTheHexOnly) {
    Create();
    // Same x + y and same y: the same generator state.
    EXPECT_EQ(view->TileVariant(3, 2, 6), view->TileVariant(3, 2, 6));
    std::vector<int> seen;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 8; ++y) {
            const int v = view->TileVariant(x, y, 6);
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 6);
            seen.push_back(v);
        }
    EXPECT_GT(std::count(seen.begin(), seen.end(), seen[0]), 0);
    // A generator stuck on one value would count all 96 hexes here and fail.
    EXPECT_LT(std::count(seen.begin(), seen.end(), seen[0]), static_cast<long>(seen.size()));
}

TEST_F(TerrainViewTest, OpeningTileCarriesTheTrail) {
    SetTerrain(4, 3, kTerrainTrees);
    AddSide(4, 3, kLayerTrail, HexsideSet::N | HexsideSet::S);
    Create();
    const Colour c = ShownAt(4, 3);
    ASSERT_EQ(RedOf(c), kTrees);
    // Undoes the colour coding with six tiles to a row: column 2 of row 1 is tile 2 + 6 * 1 = 8.
    const int tile = GreenOf(c) + 6 * BlueOf(c);
    // 9 is bits 0 and 3, the openings the N and S trail needs. Testing just these two allows a
    // tile with further openings.
    EXPECT_EQ(view->TileMask(tile) & 9, 9) << tile;
    EXPECT_EQ(view->PickOpeningTile(4, 3), tile);
}

TEST_F(TerrainViewTest, ShoreCellsAndTheHedgeDrawnOnceByTheEvenHex) {
    for (int x = 2; x <= 6; ++x)
        for (int y = 2; y <= 6; ++y)
            SetTerrain(x, y, kTerrainWater);
    // Must follow the loop, which would turn the hex back to water. The lake's middle hex (4, 4)
    // then has a shore on its N side alone.
    SetTerrain(4, 3, kTerrainClear); // land to the N of (4, 4)
    // Both hexes record the same shared side, so a view that drew each hex's own sides would paint
    // the hedge twice.
    AddSide(8, 4, kLayerHedge, HexsideSet::N);
    AddSide(8, 3, kLayerHedge, HexsideSet::S);
    Create();
    // The shore of the N side: cell 1 of row 4, 10 pixels above the centre.
    EXPECT_EQ(ShownAt(4, 4, 0, -35), CellColour(kSides, 1, 4));
    EXPECT_EQ(ShownAt(4, 4, 0, 25), CellColour(kTerrain, view->TileVariant(4, 4, 6), 2));
    // The hedge: cell 1 of row 1 by the lower hex, never cell 0 by the upper one.
    EXPECT_EQ(ShownAt(8, 4, 0, -35), CellColour(kSides, 1, 1));
    const Surface& t = *view->TerrainBuffer();
    int lowerCells = 0;
    // Scans the whole buffer, since a hedge drawn from the upper hex could lie anywhere around the
    // side; a single pixel of its cell fails the test.
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 600; ++x)
            lowerCells += (t.Pixel(x, y) & kColourMask) == CellColour(kSides, 0, 1);
    EXPECT_EQ(lowerCells, 0);
}

TEST_F(TerrainViewTest, BridgesByRoadKindAndAxis) {
    SetTerrain(3, 3, kTerrainWater);
    AddSide(3, 3, kLayerPrimary, HexsideSet::N | HexsideSet::S);
    SetTerrain(5, 3, kTerrainShallow);
    AddSide(5, 3, kLayerSecondary, HexsideSet::NE | HexsideSet::SW);
    Create();
    EXPECT_EQ(ShownAt(3, 3), CellColour(kTerrain, 0, 16));
    EXPECT_EQ(ShownAt(5, 3), CellColour(kTerrain, 4, 15));
}

TEST_F(TerrainViewTest, GroundConditionsPickTheirSheets) {
    SetTerrain(2, 2, kTerrainClear, 1);
    Create();
    // The variant depends on the hex and not on the sheet, so the same column is expected under
    // every condition, and level 1 keeps the row at 1.
    const int v = view->TileVariant(2, 2, 6);
    // The fixture has no mud sheet: mud takes the soft ground.
    for (auto [condition, sheet] : {std::pair{2, kSoft}, std::pair{3, kSnow}, std::pair{4, kSnow},
                                    std::pair{1, kSoft}, std::pair{0, kNormal}}) {
        // The last step goes from soft ground back to condition 0, so the normal sheet has to
        // return after being replaced.
        view->SetGroundCondition(condition, true);
        EXPECT_EQ(ShownAt(2, 2), CellColour(sheet, v, 1)) << condition;
    }
}

struct MissingSheetsTest : TerrainViewTest {
    MissingSheetsTest() : TerrainViewTest({"Map/2DTerrain", "Map/2DSymbols"}) {}
};

TEST_F(MissingSheetsTest, AMissingSheetDrawsNothingAndSaysNothing) {
    SetTerrain(2, 2, kTerrainField);
    Create();
    // With the terrain sheet left out, the field's art is skipped and the level 0 ground beneath
    // stays visible.
    EXPECT_EQ(ShownAt(2, 2), CellColour(kNormal, view->TileVariant(2, 2, 6), 0));
    EXPECT_EQ(view->SymbolSurface(), nullptr);
    EXPECT_EQ(view->SymbolBitmap(), nullptr);
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(TerrainViewTest, LabelsAndCompassAsTexts) {
    auto* label = map.Labels().Append(MapLabel{3.5, 2.5, 1, 2, 1, "Hill 112"});
    map.Labels().Append(MapLabel{5.5, 3.5, 9, 7, 5, "Ford"}); // damaged font, alignment, colour
    ASSERT_NE(label, nullptr);
    Create();
    std::vector<CanvasText> texts;
    Canvas::RecordTexts(&texts);
    view->ShowLocationLabels(true);
    // Ends the recording, so that later drawing no longer adds to the local vector.
    Canvas::RecordTexts(nullptr);
    EXPECT_EQ(view->CompassAnchor(), HexPos(1, 1));
    std::vector<std::string> words;
    const CanvasText* hill = nullptr;
    const CanvasText* ford = nullptr;
    for (const CanvasText& t : texts) {
        // The plus sign stands at the label's anchor: after the words when they are right-aligned,
        // before them when left-aligned.
        if (t.text == "Hill 112 +")
            hill = &t;
        else if (t.text == "+ Ford")
            ford = &t;
        else
            words.push_back(t.text);
    }
    EXPECT_EQ(words, (std::vector<std::string>{"N", "NE", "SE", "S", "SW", "NW"}));
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill->at, (Point{view->PointX(3.5), view->PointY(3.5, 2.5)}));
    EXPECT_EQ(hill->align, TextAlign::Right | TextAlign::Baseline);
    EXPECT_EQ(hill->colour, Rgb(0, 0, 255));
    EXPECT_EQ(hill->font, (Font{"Arial", 36, Font::kBold})); // index + 1 at full size
    ASSERT_NE(ford, nullptr);
    // The damaged values fall back one by one: font index 9 to height 60, colour 5 to black, and
    // alignment 7 to left.
    EXPECT_EQ(ford->font, (Font{"Arial", 60, Font::kBold}));
    EXPECT_EQ(ford->colour, Rgb(0, 0, 0));
    EXPECT_EQ(ford->align, TextAlign::Left | TextAlign::Baseline);
    EXPECT_EQ(ShownAt(1, 1), CellColour(kSymbols, 3, 3)); // the compass rose

    // An orientation outside the table names no directions, only the labels stay.
    map.SetCompass(9);
    // Drops the first recording, so the count of 2 covers just the two labels of the redraw.
    texts.clear();
    Canvas::RecordTexts(&texts);
    view->Redraw(false);
    Canvas::RecordTexts(nullptr);
    EXPECT_EQ(texts.size(), 2u);
}

TEST_F(TerrainViewTest, HalfSizeViewUsesTheHalfSheets) {
    SetTerrain(2, 2, kTerrainClear, 3);
    Create();
    view->SetViewMode(ViewMode::Half2D, 2, 2);
    EXPECT_EQ(view->GetViewMode(), ViewMode::Half2D);
    EXPECT_EQ(ShownAt(2, 2), CellColour(kNormal, view->TileVariant(2, 2, 6), 3, true));
}

TEST_F(TerrainViewTest, OneCellScrollComposesAsAFullRedraw) {
    // Puts one feature in each column, at mixed levels: x = 4 gives row 20 % 8 = 4, a town at
    // level 1.
    for (int x = 0; x < 12; ++x)
        SetTerrain(x, (x * 5) % 8, x % 2 ? kTerrainTrees : kTerrainTown, x % 3);
    AddSide(6, 2, kLayerTrail, HexsideSet::N | HexsideSet::SE);
    Create();
    view->ScrollTo(1, 0);
    view->ScrollTo(1, 1);
    // A copy, because RedrawAll draws into the same buffer and a reference would compare it with
    // itself.
    const Surface scrolled = *view->CompositeBuffer();
    view->RedrawAll();
    const Surface& full = *view->CompositeBuffer();
    int differing = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 600; ++x)
            differing += scrolled.Pixel(x, y) != full.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(TerrainViewTest, RedrawHexRecomposesWithoutRenderingAndIgnoresOffMapHexes) {
    SetTerrain(3, 2, kTerrainField);
    Create();
    const Colour before = ShownAt(3, 2);
    SetTerrain(3, 2, kTerrainHard);
    view->RedrawHex(3, 2);
    // The map already says hard ground, but the pixel still shows the field until RedrawAll
    // renders the terrain anew.
    EXPECT_EQ(ShownAt(3, 2), before);
    host.ClearPresented();
    view->RedrawHex(-1, 3);
    // Columns run from 0 to 11, so 12 is the first one past the edge.
    view->RedrawHex(12, 0);
    view->MoveHotSpot(40, 40);
    EXPECT_TRUE(host.Presented().empty());
    view->RedrawAll();
    EXPECT_EQ(ShownAt(3, 2), CellColour(kTerrain, view->TileVariant(3, 2, 6), 20));
}

TEST_F(TerrainViewTest, HotSpotBlinksOnTheTimerAndMovesWithOneRepaintWhenStill) {
    Create();
    view->MoveHotSpot(2, 2);
    // Half a hex above the centre lies the hex's top edge, where the marker's red line is looked
    // for.
    const int top = -view->HalfHexHeight();
    EXPECT_EQ(ShownAt(2, 2, 0, top), Rgb(255, 0, 0));
    EXPECT_EQ(host.TimerPeriod(TerrainView::kBlinkTimer), 500u);
    host.FireTimer(TerrainView::kBlinkTimer);
    EXPECT_NE(ShownAt(2, 2, 0, top), Rgb(255, 0, 0));
    host.FireTimer(TerrainView::kBlinkTimer);
    EXPECT_EQ(ShownAt(2, 2, 0, top), Rgb(255, 0, 0));
    host.ClearPresented();
    // The hot spot is already here, yet the call still presents once. The record was cleared just
    // before, so the blinks do not count.
    view->MoveHotSpot(2, 2);
    EXPECT_EQ(host.Presented().size(), 1u);
}

} // namespace
