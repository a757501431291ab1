// The jump map and mouse layers of the map view on a headless host, drawn from the fixture
// art set.
#include <gtest/gtest.h>

#include "common/MapTables.h"
#include "display/MouseView.h"
#include "platform/HeadlessHost.h"
#include "tests/display/FixtureArt.h"

namespace {

using fixture_art::CellColour;

// First arguments of CellColour in the miniature test: kNormal for the ground block, kTerrain for
// the water pass.
constexpr int kNormal = 4, kTerrain = 10;

// Counts the callbacks the view makes.
struct Calls {
    int click = 0, doubleClick = 0, right = 0, dragEnd = 0;
    int Click() { return ++click; }
    int DoubleClick() { return ++doubleClick; }
    int Right() { return ++right; }
    int DragEnd() { return ++dragEnd; }
};

struct MouseViewTest : ::testing::Test {
    fixture_art::Set art{"mouse"};
    // The scroll and miniature tests rely on this size: column 40 is the first one off the map,
    // and an 80 pixel miniature gives each column 2 pixels. The map is declared before the view,
    // which is constructed from it.
    HexMap map{40, 20};
    MouseView view{map};
    HeadlessHost host{600, 500};
    Calls calls;

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test works on a view that
        // was not created.
        ASSERT_TRUE(view.Create(host));
        view.SetClickCallback(std::make_unique<MemberCallbackFor<Calls>>(&calls, &Calls::Click));
        view.SetDoubleClickCallback(
            std::make_unique<MemberCallbackFor<Calls>>(&calls, &Calls::DoubleClick));
        view.SetRightClickCallback(
            std::make_unique<MemberCallbackFor<Calls>>(&calls, &Calls::Right));
        view.SetDragEndCallback(
            std::make_unique<MemberCallbackFor<Calls>>(&calls, &Calls::DragEnd));
    }
    // Hex centres are in map coordinates, so the scroll offset is taken off. The result holds for
    // the scroll position at the time of the call; after a scroll it must be computed again.
    Point ClientPointOf(HexPos h) const {
        return {view.HexCentreX(h.x, h.y) - view.ScrollOffsetX(),
                view.HexCentreY(h.x, h.y) - view.ScrollOffsetY()};
    }
    // The event goes in through the host, so the path from host to view is tested too.
    void Send(MouseAction a, Point p) {
        MouseEvent e;
        e.action = a;
        e.pos = p;
        host.SendMouse(e);
    }
    // Pixels the drawing leaves alone keep the fill colour.
    Surface Miniature(int w, int h) {
        Surface s(w, h, Rgb(1, 2, 3));
        Canvas dc(s);
        view.DrawMiniature(dc, w, h);
        return s;
    }
};

TEST_F(MouseViewTest, PressesReleasesAndRightClicksReportHexes) {
    struct Step {
        MouseAction action;
        Point at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks, doubleClicks, rights, dragEnds;
        HexPos hotSpot, target;
    };
    // Both points are computed once, before the loop, so ResetView has to leave the scroll
    // position where it is now for them to fall on the same hexes in each case.
    const Point a = ClientPointOf({3, 3}), b = ClientPointOf({5, 4});
    // The client area is 600 wide, so x = 700 is past its right edge.
    const Point outside{700, 100};
    // A left press sets the hot spot and counts one click, wherever the release lands. The target
    // follows the last event inside the client area. A drag end needs a press still in force and a
    // release on another hex: once the release fell outside or the capture was lost, the later
    // release at b moves the target to (5, 4) but counts nothing.
    const Case cases[] = {
        {"press and release on one hex",
         {{MouseAction::LeftDown, a}, {MouseAction::LeftUp, a}},
         1,
         0,
         0,
         0,
         {3, 3},
         {3, 3}},
        {"drag from A to B",
         {{MouseAction::LeftDown, a}, {MouseAction::LeftUp, b}},
         1,
         0,
         0,
         1,
         {3, 3},
         {5, 4}},
        {"release without a press", {{MouseAction::LeftUp, b}}, 0, 0, 0, 0, {0, 0}, {5, 4}},
        {"release outside the client area",
         {{MouseAction::LeftDown, a}, {MouseAction::LeftUp, outside}, {MouseAction::LeftUp, b}},
         1,
         0,
         0,
         0,
         {3, 3},
         {5, 4}},
        {"capture lost",
         {{MouseAction::LeftDown, a}, {MouseAction::CaptureLost, b}, {MouseAction::LeftUp, b}},
         1,
         0,
         0,
         0,
         {3, 3},
         {5, 4}},
        {"double click",
         {{MouseAction::LeftDown, a},
          {MouseAction::LeftUp, a},
          {MouseAction::LeftDouble, a},
          {MouseAction::LeftUp, a}},
         1,
         1,
         0,
         0,
         {3, 3},
         {3, 3}},
        {"right click", {{MouseAction::RightDown, b}}, 0, 0, 1, 0, {0, 0}, {5, 4}},
        // The second of two quick right presses comes as a double click alone.
        {"two quick right clicks",
         {{MouseAction::RightDown, b},
          {MouseAction::RightUp, b},
          {MouseAction::RightDouble, b},
          {MouseAction::RightUp, b}},
         0,
         0,
         2,
         0,
         {0, 0},
         {5, 4}},
    };
    for (const Case& c : cases) {
        // Without the reset, the right click cases would find the hot spot left at (3, 3) by an
        // earlier case instead of (0, 0).
        view.ResetView();
        // Assigning in place keeps the address the callbacks hold, so they need not be set again.
        calls = {};
        for (const Step& s : c.steps)
            Send(s.action, s.at);
        EXPECT_EQ(calls.click, c.clicks) << c.name;
        EXPECT_EQ(calls.doubleClick, c.doubleClicks) << c.name;
        EXPECT_EQ(calls.right, c.rights) << c.name;
        EXPECT_EQ(calls.dragEnd, c.dragEnds) << c.name;
        EXPECT_EQ(view.HotSpot(), c.hotSpot) << c.name;
        EXPECT_EQ(view.TargetHex(), c.target) << c.name;
        // Holds for the lone right press too, which has no release: a right press does not count
        // as the button being down.
        EXPECT_FALSE(view.ButtonDown()) << c.name;
    }
}

TEST_F(MouseViewTest, AClickBeyondTheMapsRightEdgeTakesTheRightmostHex) {
    // Six columns do not fill a 600 pixel client area, which leaves room to click beside the map;
    // the fixture's 40 columns would. Column 5 is the last, and the row of the click is kept.
    HexMap narrow(6, 20);
    MouseView small(narrow);
    HeadlessHost wide(600, 500);
    ASSERT_TRUE(small.Create(wide));
    MouseEvent e;
    e.action = MouseAction::RightDown;
    e.pos = {small.HexCentreX(5, 4) + 100, small.HexCentreY(5, 4)};
    wide.SendMouse(e);
    EXPECT_EQ(small.TargetHex(), HexPos(5, 4));
}

TEST_F(MouseViewTest, ScrollToHexKeepsTheMiddleHalfAndStepsSmoothly) {
    int c = 0, r = 0;
    view.VisibleHexCount(c, r); // 10 columns, 6 rows
    ASSERT_EQ(c, 10);
    ASSERT_EQ(r, 6);
    view.smoothScroll = false;
    // With 10 columns and 6 rows, the middle half runs from about column 2 to 7 and row 1 to 4, so
    // (5, 3) needs no scroll.
    view.ScrollToHex(5, 3, false); // already in the middle half
    EXPECT_EQ(view.HPos(), 0);
    EXPECT_EQ(view.VPos(), 0);
    // The last argument true centres the hex whether or not it is in view: 20 - 10 / 2 = 15 and 10
    // - 6 / 2 = 7.
    view.ScrollToHex(20, 10, true);
    EXPECT_EQ(view.HPos(), 15);
    EXPECT_EQ(view.VPos(), 7);
    // Three columns right of and two rows below the middle half: five single-cell steps.
    view.smoothScroll = true;
    // The count is a running total, so the test compares differences. The hex is (15 + 7 + 3, 7 +
    // 4 + 2) = (25, 13), which moves the view from (15, 7) to (18, 9).
    const int before = host.ScrollCount();
    view.ScrollToHex(15 + 3 * c / 4 + 3, 7 + 3 * r / 4 + 2, false);
    EXPECT_EQ(host.ScrollCount() - before, 5);
    EXPECT_EQ(view.HPos(), 18);
    EXPECT_EQ(view.VPos(), 9);
    view.ScrollToHex(-1, 4, true); // off the map: nothing
    view.ScrollToHex(40, 4, false);
    EXPECT_EQ(view.HPos(), 18);
}

TEST_F(MouseViewTest, RepaintsAHexAndItsNeighboursOnly) {
    host.ClearPresented();
    view.RedrawHexesWithin(6, 6, 1);
    // One presented entry for the hex and one for each of its six neighbours.
    EXPECT_EQ(host.Presented().size(), 7u);
    host.ClearPresented();
    // Column 60 is off the map. The list is cleared first, or the seven entries from above would
    // remain.
    view.RedrawHexesWithin(60, 6, 1);
    EXPECT_TRUE(host.Presented().empty());
}

TEST_F(MouseViewTest, JumpToAMapPointCentresAndSelectsItsHex) {
    // Takes a map point, so no scroll offset is subtracted. Centring gives 30 - 5 = 25 and 12 - 3
    // = 9.
    view.JumpToMapPoint({view.HexCentreX(30, 12), view.HexCentreY(30, 12)});
    EXPECT_EQ(view.HotSpot(), HexPos(30, 12));
    EXPECT_EQ(view.HPos(), 25);
    EXPECT_EQ(view.VPos(), 9);
}

TEST_F(MouseViewTest, MiniatureIsBuiltOncePerSizeAndAfterAGroundChange) {
    Miniature(200, 100);
    Miniature(200, 100);
    EXPECT_EQ(view.MiniaturesBuilt(), 1);
    Miniature(160, 100);
    EXPECT_EQ(view.MiniaturesBuilt(), 2);
    // The size stays 160 x 100, so the third build can come from the changed ground condition
    // alone.
    view.SetGroundCondition(1, false);
    Miniature(160, 100);
    EXPECT_EQ(view.MiniaturesBuilt(), 3);
}

TEST_F(MouseViewTest, MiniatureSamplesGroundShowsARiverBetweenSampleColumnsAndTheMarks) {
    for (int y = 0; y < 20; ++y)
        map.Cell(3, y).terrain = kTerrainWater; // column 3: the grid samples 0, 2, 4, ...
    map.Cell(10, 10).level = 2;
    // Moved before the drawing, since the miniature shows the hot spot's mark.
    view.MoveHotSpot(30, 15);
    const Surface s = Miniature(80, 100);
    // The block at (20, 52 + 2) samples hex (20 x 40 / 80, (52 + 2 - 2) x 20 / 100): level 2.
    EXPECT_EQ(s.Pixel(21, 55), CellColour(kNormal, 0, 2, true));
    // The water pass: hex (3, 8) at (3 x 80 / 40, 8 x 100 / 20 - 2).
    EXPECT_EQ(s.Pixel(7, 39), CellColour(kTerrain, view.TileVariant(3, 8, 6), 2, true));
    // The hot spot's mark and the view rectangle.
    const Point mark =
        view.ScaleToMiniature(view.HexCentreX(30, 15), view.HexCentreY(30, 15), 80, 100);
    // Three pixels left of the centre must still be red, so the mark reaches at least that far.
    EXPECT_EQ(s.Pixel(mark.x - 3, mark.y), Rgb(255, 0, 0));
    // Read from the view's present offsets, so the check finds the rectangle wherever the view
    // stands. The size passed must match the miniature's, 80 x 100.
    const Point corner = view.ScaleToMiniature(view.ScrollOffsetX(), view.ScrollOffsetY(), 80, 100);
    EXPECT_EQ(s.Pixel(corner.x + 1, corner.y + 1), Rgb(255, 51, 0));
}

TEST_F(MouseViewTest, ExplosionSheetsByViewMode) {
    ASSERT_NE(view.ExplosionSheet(), nullptr);
    EXPECT_EQ(view.ExplosionSheet()->Width(), 64 * 20);
    // The sheet depends on the view mode, so it is fetched again after the switch; at half size
    // its width drops from 1280 to 640.
    view.SwitchViewMode(ViewMode::Half2D, true);
    ASSERT_NE(view.ExplosionSheet(), nullptr);
    EXPECT_EQ(view.ExplosionSheet()->Width(), 32 * 20);
}

} // namespace
