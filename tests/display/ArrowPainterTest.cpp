// Waypoint arrows: the outline's points along and across the line, and the circle of a
// waypoint on its own start.

#include <gtest/gtest.h>

#include <vector>

#include "display/ArrowPainter.h"
#include "platform/Canvas.h"

namespace {

TEST(ArrowPainter, OutlineRunsAlongTheLine) {
    // Eastwards, 100 long, size 20: across is down the screen on the right-hand side.
    EXPECT_EQ(ArrowPainter::Outline({10, 50}, {110, 50}, 20), (std::vector<Point>{{10, 50},
                                                                                  {10, 60},
                                                                                  {90, 60},
                                                                                  {90, 70},
                                                                                  {110, 50},
                                                                                  {90, 30},
                                                                                  {90, 40},
                                                                                  {10, 40},
                                                                                  {10, 50}}));
    // Southwards: along is +y, across is -x.
    const std::vector<Point> south = ArrowPainter::Outline({0, 0}, {0, 60}, 10);
    ASSERT_EQ(south.size(), 9u);
    EXPECT_EQ(south[4], (Point{0, 60}));
    EXPECT_EQ(south[3], (Point{-10, 50}));
    EXPECT_EQ(south[5], (Point{10, 50}));
    // A diagonal keeps the tip on the end point and the shaft's ends square to the line.
    const std::vector<Point> diagonal = ArrowPainter::Outline({0, 0}, {30, 40}, 10);
    EXPECT_EQ(diagonal[4], (Point{30, 40}));
    EXPECT_EQ(diagonal[1], (Point{-4, 3}));
    EXPECT_EQ(diagonal[7], (Point{4, -3}));
    EXPECT_TRUE(ArrowPainter::Outline({5, 5}, {5, 5}, 10).empty());
}

TEST(ArrowPainter, DrawsTheOutlineHollowOrACircleWhenThePointsCoincide) {
    const Colour white = Rgb(255, 255, 255), blue = Rgb(0, 0, 255);
    Surface surface(200, 120);
    surface.Fill(white);
    {
        Canvas canvas(surface);
        canvas.SetPen({PenStyle::Solid, 1, blue});
        ArrowPainter::DrawArrow(canvas, {10, 50}, {110, 50}, 20);
        ArrowPainter::DrawArrow(canvas, {160, 60}, {160, 60}, 40);
    }
    EXPECT_EQ(surface.Pixel(50, 60), blue);  // the shaft's edge
    EXPECT_EQ(surface.Pixel(50, 50), white); // hollow inside
    EXPECT_EQ(surface.Pixel(100, 50), white);
    EXPECT_EQ(surface.Pixel(10, 55), blue); // the shaft's back
    // The circle of radius 30 around (160, 60).
    EXPECT_EQ(surface.Pixel(160, 30), blue);
    EXPECT_EQ(surface.Pixel(190, 60) == blue || surface.Pixel(189, 60) == blue, true);
    EXPECT_EQ(surface.Pixel(160, 60), white);
    EXPECT_EQ(surface.Pixel(160, 5), white);
}

} // namespace
