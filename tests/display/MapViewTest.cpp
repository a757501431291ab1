// The map view, the last layer, on a small battle drawn from the fixture art set (every
// cell a flat colour naming its sheet, column and row).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/FormationNode.h"
#include "common/HexGeometry.h"
#include "common/LoadRecord.h"
#include "common/SquadNode.h"
#include "common/WeaponNode.h"
#include "common/WeaponRecord.h"
#include "display/DibImage.h"
#include "display/MapView.h"
#include "platform/Clock.h"
#include "platform/HeadlessHost.h"
#include "rules/PhaseControl.h"
#include "tests/display/FixtureArt.h"
#include "tests/rules/StackHelpers.h"

namespace {

using fixture_art::CellColour;

constexpr int kSymbols = 2, kNormal = 4, kTerrain = 10;
constexpr std::int32_t kAmerican = 15;
const Colour kHexMark = CellColour(kTerrain, 1, 23);

struct MapViewTest : ::testing::Test {
    fixture_art::Set art{"mapview"};
    PhaseControl b;
    std::unique_ptr<SquadNode> squad = std::make_unique<SquadNode>(kAmerican, nullptr);
    std::unique_ptr<WeaponNode> mortar = std::make_unique<WeaponNode>(kAmerican, nullptr);
    WeaponRecord mortarRecord;
    LoadRecord load;
    std::unique_ptr<MapView> view;
    std::unique_ptr<HeadlessHost> host;
    ManualClock clock;

    MapViewTest() {
        load.minimumRange = 2;
        load.effectiveRange = 10;
        mortarRecord.crew = 3;
        mortarRecord.loads.Append(load);
        mortar->SetWeaponRecord(&mortarRecord);
        b.map = HexMap(24, 12);
        b.LoadData();
        Clock::Install(&clock);
    }
    ~MapViewTest() override {
        view.reset();
        Clock::Install(nullptr);
    }
    void Create(int width = 1300, int height = 800) {
        host = std::make_unique<HeadlessHost>(width, height);
        view = std::make_unique<MapView>(b);
        ASSERT_TRUE(view->Create(*host));
        view->SetBlinkHotSpot(false);
        view->ShowHexOutlines(false);
    }
    Colour ShownAt(int x, int y, int dx = 0, int dy = 0) const {
        return host->Screen().Pixel(view->HexCentreX(x, y) - view->ScrollOffsetX() + dx,
                                    view->HexCentreY(x, y) - view->ScrollOffsetY() + dy) &
               kColourMask;
    }
    // The mark over the hex itself (those of its neighbours reach 14 pixels from its centre).
    bool Shaded(int x, int y) const { return ShownAt(x, y, 0, 5) == kHexMark; }
};

TEST_F(MapViewTest, ShadeModesAsATable) {
    Create();
    const PlacedUnit source = PlacedUnit::PlacedUnitOfType(mortar.get());
    // Range 2 to 10 around (1, 5): nearer and farther hexes are shaded.
    view->SetShadeMode(MapShading::kHexesInRange);
    EXPECT_FALSE(Shaded(1, 6)); // no source yet: nothing shaded
    view->SetRangeSource(source, 1, 5);
    for (int x = 1; x < 22; ++x) {
        const int d = HexDistance(1, 5, x, 5);
        EXPECT_EQ(Shaded(x, 5), d < 2 || d > 10) << "distance " << d;
    }
    // Choosing it again turns shading off.
    view->SetShadeMode(MapShading::kHexesInRange);
    EXPECT_EQ(view->Shading().ShadeMode(), MapShading::kOff);
    EXPECT_FALSE(Shaded(1, 5));
    EXPECT_FALSE(Shaded(20, 5));
    // Reachable hexes: the list the frame supplies.
    view->SetShadeMode(MapShading::kReachableHexes);
    HexList reachable;
    reachable.Append(HexPos{4, 4});
    view->SetReachableHexes(reachable);
    EXPECT_FALSE(Shaded(4, 4));
    EXPECT_TRUE(Shaded(6, 4));
}

// With "Visible Hexes" a move of the hot spot repaints the whole view; otherwise only the
// two hexes.
TEST_F(MapViewTest, VisibleHexesRedrawEverythingWhenTheHotSpotMoves) {
    struct Counting : MapView {
        using MapView::MapView;
        void PaintRect(const Rect& r, bool renderTerrain) override {
            widest = std::max(widest, r.Width());
            MapView::PaintRect(r, renderTerrain);
        }
        int widest = 0;
    };
    host = std::make_unique<HeadlessHost>(1300, 800);
    auto counting = std::make_unique<Counting>(b);
    ASSERT_TRUE(counting->Create(*host));
    counting->widest = 0;
    counting->MoveHotSpot(5, 5);
    EXPECT_LT(counting->widest, 400);
    counting->SetShadeMode(MapShading::kVisibleHexes);
    counting->widest = 0;
    counting->MoveHotSpot(6, 6);
    EXPECT_GE(counting->widest, 1300);
    view = std::move(counting);
}

TEST_F(MapViewTest, BlockedAndTrailMarkersSurviveVisibleHexesShading) {
    Create();
    b.SetBlockedHex(HexPos{3, 3});
    b.RecordMove(6, 4, 6, 3); // a move north out of (6, 4)
    view->SetShadeMode(MapShading::kVisibleHexes);
    view->MoveHotSpot(8, 6);
    EXPECT_EQ(b.BlockedHex(), (HexPos{3, 3}));
    EXPECT_EQ(ShownAt(3, 3), CellColour(kSymbols, 3, 0));
    EXPECT_EQ(ShownAt(6, 4), CellColour(kSymbols, 0, 1)); // cell 12: the trail north
}

TEST_F(MapViewTest, OneRepaintDrawsTerrainCountersShadingAndFloatingTextInThatOrder) {
    rules_test::PlaceUnit(b, 5, 3, squad.get(), -1, 0);
    Create();
    view->SetRangeSource(PlacedUnit::PlacedUnitOfType(mortar.get()), 5, 3);
    view->SetShadeMode(MapShading::kHexesInRange); // shades (5, 3) itself
    view->ShowFloatingText("Hit", 5, 3, true);
    view->Redraw(false);
    EXPECT_EQ(ShownAt(5, 3), CellColour(kSymbols, 1, 3)); // backdrop 37 over all
    EXPECT_EQ(ShownAt(5, 3, 35, 0), kHexMark);            // the mark over the counter
    EXPECT_EQ(ShownAt(7, 3), CellColour(kNormal, view->TileVariant(7, 3, 6), 0));
}

TEST_F(MapViewTest, SnapshotIsThe24BitPictureOfTheVisibleCompositeBuffer) {
    Create(1000, 700);
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kv_snapshot_" + std::to_string(::getpid()) + ".bmp"))
                                 .string();
    ASSERT_TRUE(view->SaveSnapshot(path));
    DibImage image;
    ASSERT_TRUE(image.Load(path));
    EXPECT_EQ(image.Width(), 1000);
    EXPECT_EQ(image.Height(), 700);
    EXPECT_EQ(image.BitCount(), 24);
    const Surface* composite = view->CompositeBuffer();
    int differ = 0;
    for (int y = 0; y < 700; y += 7)
        for (int x = 0; x < 1000; x += 9)
            differ += (image.PixelAt(x, y) & kColourMask) != (composite->Pixel(x, y) & kColourMask);
    EXPECT_EQ(differ, 0);
    std::filesystem::remove(path);
    EXPECT_FALSE(view->SaveSnapshot("/nonexistent-folder/kv/snapshot.bmp"));
}

TEST_F(MapViewTest, NothingIsLeftAfterAReset) {
    Create();
    view->SetRangeSource(PlacedUnit::PlacedUnitOfType(mortar.get()), 5, 3);
    view->SetShadeMode(MapShading::kHexesInRange);
    view->ShowFloatingText("Hit", 5, 3, true);
    view->ShowWaypoints(true);
    view->HighlightOrganization(squad.get());
    view->ResetView();
    EXPECT_EQ(view->Shading().ShadeMode(), MapShading::kOff);
    EXPECT_EQ(view->Shading().RangeUnit().type, nullptr);
    EXPECT_FALSE(view->FloatingTextShown());
    EXPECT_FALSE(view->WaypointsShown());
    EXPECT_EQ(view->HighlightedOrg(), nullptr);
    EXPECT_FALSE(Shaded(1, 1));
}

int DifferingPixels(const Surface& a, const Surface& b) {
    if (a.GetSize() != b.GetSize())
        return -1;
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += (a.Pixel(x, y) & kColourMask) != (b.Pixel(x, y) & kColourMask);
    return n;
}

// Deferred, the hex redraws, hot spot moves, scrolls and a floating text of a run draw once
// at the end (the text over what was asked before it), and the screen shows what the same
// requests show drawn one by one.
TEST_F(MapViewTest, DeferredDrawingShowsWhatDrawingAtOnceShows) {
    Create(600, 400);
    HeadlessHost atOnceHost(600, 400);
    MapView atOnce(b);
    ASSERT_TRUE(atOnce.Create(atOnceHost));
    atOnce.SetBlinkHotSpot(false);
    atOnce.ShowHexOutlines(false);
    rules_test::PlaceUnit(b, 3, 3, squad.get(), -1, 0);
    for (MapView* v : {view.get(), &atOnce}) {
        v->smoothScroll = false;
        v->RedrawAll();
    }
    rules_test::PlaceUnit(b, 20, 10, squad.get(), -1, 0);
    rules_test::PlaceUnit(b, 19, 10, mortar.get(), -1, 0);
    auto firstRun = [](MapView& v) {
        v.RedrawHex(20, 10);
        v.MoveHotSpot(20, 10);
        v.ScrollToHex(20, 10, false); // a jump on both axes
        v.RedrawHexesWithin(19, 10, 1);
        v.ScrollToHex(21, 11, false);
        v.MoveHotSpot(19, 10);
    };
    auto secondRun = [](MapView& v) {
        v.ShowFloatingText("Hit", 19, 10, false);
        v.RedrawHex(3, 3); // off the screen
        v.MoveHotSpot(5, 4);
        v.ScrollToHex(5, 4, false);
        v.RedrawHex(5, 4);
    };
    firstRun(atOnce);
    host->ClearPresented();
    const int paints = host->PaintCount(), scrolls = host->ScrollCount();
    view->BeginDeferredDrawing();
    firstRun(*view);
    EXPECT_TRUE(host->Presented().empty());
    EXPECT_EQ(host->PaintCount(), paints);
    EXPECT_EQ(host->ScrollCount(), scrolls);
    EXPECT_EQ(view->HPos(), atOnce.HPos()) << "the position moves ahead of the picture";
    EXPECT_EQ(view->VPos(), atOnce.VPos());
    view->EndDeferredDrawing();
    EXPECT_EQ(DifferingPixels(host->Screen(), atOnceHost.Screen()), 0);

    secondRun(atOnce);
    view->BeginDeferredDrawing();
    secondRun(*view);
    view->EndDeferredDrawing();
    EXPECT_TRUE(view->FloatingTextShown());
    EXPECT_EQ(view->HPos(), atOnce.HPos());
    EXPECT_EQ(view->VPos(), atOnce.VPos());
    EXPECT_EQ(DifferingPixels(host->Screen(), atOnceHost.Screen()), 0);
}

// The waypoints' arrows and numbers that the repaint of a few hexes draws are what a redraw
// of the whole view draws there: a view whose hot spot has stepped over every hex of the map
// (on and beside the arrows, their heads and the numbers, a short arrow, one that starts
// where it ends, an arrow of each side) shows the picture of a view drawn whole with its hot
// spot where the steps ended.
TEST_F(MapViewTest, WaypointRepaintsDrawWhatAWholeRedrawDraws) {
    constexpr std::int32_t kEnemy = 0;
    FormationNode company(kAmerican, nullptr, 4), platoon(kAmerican, &company, 5);
    FormationNode enemyPlatoon(kEnemy, nullptr, 5);
    SquadNode rifles(kAmerican, &platoon), scouts(kAmerican, &company),
        enemy(kEnemy, &enemyPlatoon);
    rules_test::PlaceUnit(b, 2, 2, &rifles, -1, 0);
    rules_test::PlaceUnit(b, 4, 3, &rifles, -1, 0);
    rules_test::PlaceUnit(b, 9, 9, &scouts, -1, 0);
    rules_test::PlaceUnit(b, 20, 4, &enemy, -1, 0);
    b.waypoints.Append(AiWaypoint{&platoon, 1, HexPos(8, 4)});
    b.waypoints.Append(AiWaypoint{&platoon, 2, HexPos(15, 9)});
    b.waypoints.Append(AiWaypoint{&company, 1, HexPos(12, 6)});
    b.waypoints.Append(AiWaypoint{&rifles, 1, HexPos(3, 2)});
    b.waypoints.Append(AiWaypoint{&scouts, 1, HexPos(9, 9)}); // its units' centre: a circle
    b.waypoints.Append(AiWaypoint{&enemyPlatoon, 1, HexPos(6, 7)});
    b.waypoints.Append(AiWaypoint{&enemyPlatoon, 2, HexPos(7, 11)});
    Create(1300, 800);
    view->ShowWaypoints(true);
    for (int x = 0; x < b.map.Width(); ++x)
        for (int y = 0; y < b.map.Height(); ++y)
            view->MoveHotSpot(x, y);
    view->MoveHotSpot(10, 5);

    HeadlessHost wholeHost(1300, 800);
    MapView whole(b);
    ASSERT_TRUE(whole.Create(wholeHost));
    whole.SetBlinkHotSpot(false);
    whole.ShowHexOutlines(false);
    whole.ShowWaypoints(true);
    whole.MoveHotSpot(10, 5);
    whole.RedrawAll();
    ASSERT_EQ(view->HPos(), whole.HPos());
    ASSERT_EQ(view->VPos(), whole.VPos());
    EXPECT_EQ(DifferingPixels(host->Screen(), wholeHost.Screen()), 0);
    // The arrows are there to compare: the waypoints change the picture.
    whole.ShowWaypoints(false);
    EXPECT_GT(DifferingPixels(host->Screen(), wholeHost.Screen()), 1000);
}

} // namespace
