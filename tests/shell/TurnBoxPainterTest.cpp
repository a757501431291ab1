#include "shell/TurnBoxPainter.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Whether a pixel is mostly the gold of the numbers: text is smoothed into the strip, so
// edge pixels are blends; the strips of the fixture have no green.
bool Goldish(Colour p) {
    return GreenOf(p) > 90 && RedOf(p) > 150;
}

// The bounding box of the gold pixels within a rectangle; empty when none.
Rect PixelsOf(const Surface& s, Colour, const Rect& within) {
    Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x)
            if (Goldish(s.Pixel(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.left == INT_MAX ? Rect{} : box;
}

// A picture whose two strips differ: side 0 blue, side 1 dark red.
Surface TwoStrips() {
    Surface picture(TurnBoxPainter::kWidth, 2 * TurnBoxPainter::kHeight, Rgb(0, 0, 160));
    picture.Fill(
        Rect::FromSize(0, TurnBoxPainter::kHeight, TurnBoxPainter::kWidth, TurnBoxPainter::kHeight),
        Rgb(120, 0, 0));
    return picture;
}

TEST(TurnBoxPainter, TheStripOfTheSideToMoveWithTheNumbersCentredInGold) {
    const Surface picture = TwoStrips();
    struct Case {
        std::int32_t side;
        Colour strip;
    };
    for (const Case c : {Case{0, Rgb(0, 0, 160)}, Case{1, Rgb(120, 0, 0)}}) {
        Surface out(300, 150, Rgb(255, 255, 255));
        TurnBoxPainter::Paint(out, picture, c.side, 3, 12);
        EXPECT_EQ(out.Pixel(5, 5), c.strip) << c.side;
        EXPECT_EQ(out.Pixel(260, 130), c.strip) << c.side;
        EXPECT_EQ(out.Pixel(270, 5), Rgb(255, 255, 255)); // nothing outside the box
        // Each number's gold pixels are centred horizontally on its point and hang from it:
        // the text's top is at the point, the digits a pixel or few below it.
        // The brightest pixel is the gold itself.
        bool exact = false;
        for (int y = 108; y < 137; ++y)
            for (int x = 30; x < 95; ++x)
                exact = exact || out.Pixel(x, y) == TurnBoxPainter::kTextColour;
        EXPECT_TRUE(exact);
        const Point points[2] = {TurnBoxPainter::kTurnAt, TurnBoxPainter::kLastTurnAt};
        for (const Point p : points) {
            const Rect box = PixelsOf(out, TurnBoxPainter::kTextColour,
                                      Rect{p.x - 16, p.y - 12, p.x + 16, p.y + 22});
            ASSERT_FALSE(box.Width() <= 0) << c.side << " at " << p.x;
            EXPECT_NEAR((box.left + box.right) / 2.0, p.x, 2.0) << p.x;
            EXPECT_GE(box.top, p.y) << p.x;
            EXPECT_LE(box.top, p.y + 5) << p.x;
            EXPECT_LE(box.bottom, p.y + 15) << p.x;
            EXPECT_LE(box.Height(), 14);
        }
        // "12" is wider than "3".
        const Rect turn = PixelsOf(out, TurnBoxPainter::kTextColour, Rect{28, 110, 60, 134});
        const Rect last = PixelsOf(out, TurnBoxPainter::kTextColour, Rect{62, 110, 94, 134});
        EXPECT_GT(last.Width(), turn.Width());
    }
}

TEST(TurnBoxPainter, AMissingStripOrADamagedSideLeavesItBlack) {
    const Surface topOnly(TurnBoxPainter::kWidth, TurnBoxPainter::kHeight, Rgb(0, 0, 160));
    Surface out(TurnBoxPainter::kWidth, TurnBoxPainter::kHeight);
    TurnBoxPainter::Paint(out, topOnly, 1, 1, 1);
    EXPECT_EQ(out.Pixel(5, 5), Rgb(0, 0, 0));
    TurnBoxPainter::Paint(out, TwoStrips(), -1, 1, 1);
    EXPECT_EQ(out.Pixel(5, 5), Rgb(0, 0, 0));
    EXPECT_FALSE(PixelsOf(out, TurnBoxPainter::kTextColour, out.Bounds()).Width() <= 0);
}

} // namespace
