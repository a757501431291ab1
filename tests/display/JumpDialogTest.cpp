// The jump dialog's window on a headless host: its size for a map, the miniature drawn on
// paint and on its timer, and a click turned into a map point that ends the dialog.
#include <gtest/gtest.h>

#include "display/JumpDialog.h"
#include "display/MouseView.h"
#include "platform/HeadlessHost.h"
#include "tests/display/FixtureArt.h"

namespace {

struct SizeCase {
    int mapWidth, mapHeight;
    Size expected;
};

TEST(JumpDialogTest, SizesTheWindowByTheMapsShape) {
    const SizeCase cases[] = {
        {40, 30, {266, 240}},                       // 533 x 480, then halved for a small map
        {120, 40, {640, 256}},                      // wide and large: as computed
        {80, 60, {399, 360}},                       // a middling map: three quarters of 533 x 480
        {100, 200, {200, 480}}, {800, 1, {640, 1}}, // would be 0 high
        {1, 800, {1, 480}},                         // would be 0 wide
        {0, 0, {200, 240}},                         // no map: sized as a single hex
        {-5, 3, {66, 240}},                         // a negative width as one column
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(JumpDialog::DialogSize(c.mapWidth, c.mapHeight), c.expected)
            << c.mapWidth << " x " << c.mapHeight;
}

struct JumpDialogWindowTest : ::testing::Test {
    fixture_art::Set art{"jump"};
    HexMap map{40, 30};
    MouseView view{map};
    HeadlessHost viewHost{600, 400};

    void SetUp() override { ASSERT_TRUE(view.Create(viewHost)); }
};

TEST_F(JumpDialogWindowTest, DrawsTheMiniatureAndEndsWithTheClickedMapPoint) {
    JumpDialog jump(view);
    const Size size = jump.DialogSize();
    ASSERT_EQ(size, (Size{266, 240}));
    HeadlessHost host(size.width, size.height);
    ASSERT_TRUE(jump.Create(host));
    EXPECT_EQ(host.TimerPeriod(JumpDialog::kRedrawTimer), 1000u);

    // Painted and redrawn by the timer: the screen shows the view's own miniature.
    host.Update();
    jump.OnPaint({0, 0, size.width, size.height});
    Surface expected(size.width, size.height);
    {
        Canvas dc(expected);
        view.DrawMiniature(dc, size.width, size.height);
    }
    for (Point p : {Point{5, 5}, Point{size.width / 2, size.height / 2},
                    Point{size.width - 3, size.height - 3}})
        EXPECT_EQ(host.Screen().Pixel(p.x, p.y) & kColourMask,
                  expected.Pixel(p.x, p.y) & kColourMask);
    host.Resize(1, 1); // a fresh screen: only the timer draws it again
    host.Resize(size.width, size.height);
    ASSERT_NE(host.Screen().Pixel(size.width / 2, size.height / 2) & kColourMask,
              expected.Pixel(size.width / 2, size.height / 2) & kColourMask);
    EXPECT_TRUE(host.FireTimer(JumpDialog::kRedrawTimer));
    EXPECT_EQ(host.Screen().Pixel(size.width / 2, size.height / 2) & kColourMask,
              expected.Pixel(size.width / 2, size.height / 2) & kColourMask);

    // The middle of the miniature is the middle of the map.
    MouseEvent click;
    click.action = MouseAction::LeftDown;
    click.pos = {size.width / 2, size.height / 2};
    host.SendMouse(click);
    EXPECT_EQ(host.EndedDialog(), DialogResult::Ok);
    EXPECT_FALSE(host.TimerRunning(JumpDialog::kRedrawTimer));
    const Point r = jump.Result();
    EXPECT_EQ(r.x, size.width / 2 * view.MapPixelWidth() / size.width);
    EXPECT_EQ(r.y, size.height / 2 * view.MapPixelHeight() / size.height);
    EXPECT_NEAR(r.x, view.MapPixelWidth() / 2, view.MapPixelWidth() / size.width + 1);
    EXPECT_NEAR(r.y, view.MapPixelHeight() / 2, view.MapPixelHeight() / size.height + 1);

    // The frame then centres the map view there.
    view.JumpToMapPoint(r);
    EXPECT_EQ(view.HotSpot(), view.PixelToHex(r.x, r.y));
}

TEST_F(JumpDialogWindowTest, AOneRowMapStillConvertsClicks) {
    HexMap flat(800, 1);
    MouseView wide(flat);
    HeadlessHost wideHost(300, 200);
    ASSERT_TRUE(wide.Create(wideHost));
    JumpDialog jump(wide);
    const Size size = jump.DialogSize();
    ASSERT_EQ(size.height, 1);
    HeadlessHost host(size.width, size.height);
    ASSERT_TRUE(jump.Create(host));
    jump.OnPaint({0, 0, size.width, size.height});
    MouseEvent click;
    click.action = MouseAction::LeftDown;
    click.pos = {size.width - 1, 0};
    host.SendMouse(click);
    EXPECT_EQ(host.EndedDialog(), DialogResult::Ok);
    EXPECT_LT(jump.Result().x, wide.MapPixelWidth());
    EXPECT_EQ(jump.Result().y, 0);
}

} // namespace
