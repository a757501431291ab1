#include "platform/Surface.h"

#include <gtest/gtest.h>

namespace {

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kKey = Rgb(255, 0, 255);

// A surface whose pixel (x, y) holds x + 100 * y, so every copy shows where it came from.
Surface Numbered(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.SetPixel(x, y, x + 100 * y);
    return s;
}

TEST(SurfaceTest, FillIsTrimmedAndClipped) {
    Surface s(10, 10, kBlue);
    s.Fill({-5, -5, 3, 2}, kRed);
    EXPECT_EQ(s.Pixel(0, 0), kRed);
    EXPECT_EQ(s.Pixel(2, 1), kRed);
    EXPECT_EQ(s.Pixel(3, 1), kBlue);
    EXPECT_EQ(s.Pixel(2, 2), kBlue);

    std::vector<Rect> clip{{5, 5, 6, 6}, {8, 0, 9, 10}};
    s.Fill({4, 4, 10, 10}, kRed, &clip);
    EXPECT_EQ(s.Pixel(5, 5), kRed);
    EXPECT_EQ(s.Pixel(8, 9), kRed);
    EXPECT_EQ(s.Pixel(8, 3), kBlue); // inside the clip, outside the fill
    EXPECT_EQ(s.Pixel(6, 6), kBlue);
    EXPECT_EQ(s.Pixel(-1, 0), 0u);
}

TEST(SurfaceTest, BlitTrimsToBothSurfaces) {
    const Surface src = Numbered(8, 8);
    Surface dst(6, 6, kBlue);
    // Destination starts left of dst and the source reaches past src's right edge.
    dst.Blit({-2, 1, 4, 3}, src, {5, 2});
    // Column 0 of dst gets source column 7 (5 + 2); source column 8 does not exist.
    EXPECT_EQ(dst.Pixel(0, 1), 7u + 100 * 2);
    EXPECT_EQ(dst.Pixel(1, 1), kBlue);
    EXPECT_EQ(dst.Pixel(0, 2), 7u + 100 * 3);
    EXPECT_EQ(dst.Pixel(0, 3), kBlue);
    // Negative source points trim too.
    dst.Blit({2, 2, 5, 5}, src, {-1, -1});
    EXPECT_EQ(dst.Pixel(2, 2), kBlue);
    EXPECT_EQ(dst.Pixel(3, 3), 0u);
    EXPECT_EQ(dst.Pixel(4, 4), 101u);
}

TEST(SurfaceTest, OverlappingCopiesInBothDirections) {
    struct Case {
        Rect dst;
        Point src;
    };
    for (const Case& c :
         {Case{{2, 0, 10, 10}, {0, 0}}, Case{{0, 0, 8, 10}, {2, 0}}, Case{{0, 3, 10, 10}, {0, 0}},
          Case{{0, 0, 10, 7}, {0, 3}}, Case{{1, 1, 10, 10}, {0, 0}}}) {
        Surface s = Numbered(10, 10);
        const Surface before = s;
        s.CopyWithin(c.dst, c.src);
        for (int y = c.dst.top; y < c.dst.bottom; ++y)
            for (int x = c.dst.left; x < c.dst.right; ++x)
                ASSERT_EQ(s.Pixel(x, y),
                          before.Pixel(x - c.dst.left + c.src.x, y - c.dst.top + c.src.y))
                    << x << "," << y;
    }
}

TEST(SurfaceTest, KeyedBlitLeavesKeyPixelsAndIgnoresTopByte) {
    Surface sheet(3, 1);
    sheet.SetPixel(0, 0, kKey);
    sheet.SetPixel(1, 0, kRed);
    sheet.SetPixel(2, 0, kKey);
    sheet.Data()[2] = 0xff000000 | kKey; // what a drawing library may leave in the top byte
    Surface dst(3, 1, kBlue);
    BlitOptions keyed;
    keyed.keyed = true;
    keyed.key = kKey;
    dst.Blit({0, 0, 3, 1}, sheet, {0, 0}, keyed);
    EXPECT_EQ(dst.Pixel(0, 0), kBlue);
    EXPECT_EQ(dst.Pixel(1, 0), kRed);
    EXPECT_EQ(dst.Pixel(2, 0), kBlue);
    // Without the key the sheet is opaque.
    dst.Blit({0, 0, 3, 1}, sheet, {0, 0});
    EXPECT_EQ(dst.Pixel(0, 0), kKey);
}

TEST(SurfaceTest, BlitHonoursClipRectangles) {
    const Surface src = Numbered(10, 10);
    Surface dst(10, 10, kBlue);
    std::vector<Rect> clip{{0, 0, 2, 2}, {5, 5, 7, 7}};
    BlitOptions opt;
    opt.clip = &clip;
    dst.Blit(dst.Bounds(), src, {0, 0}, opt);
    EXPECT_EQ(dst.Pixel(1, 1), 101u);
    EXPECT_EQ(dst.Pixel(6, 6), 606u);
    EXPECT_EQ(dst.Pixel(3, 3), kBlue);
    EXPECT_EQ(dst.Pixel(7, 7), kBlue);
}

TEST(SurfaceTest, StretchDoublesAndHalvesByNearestPixel) {
    const Surface src = Numbered(4, 4);
    Surface big(8, 8);
    big.StretchBlit(big.Bounds(), src, src.Bounds());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(big.Pixel(x, y), src.Pixel(x / 2, y / 2));
    Surface small(2, 2);
    small.StretchBlit(small.Bounds(), src, src.Bounds());
    EXPECT_EQ(small.Pixel(0, 0), 0u);
    EXPECT_EQ(small.Pixel(1, 0), 2u);
    EXPECT_EQ(small.Pixel(1, 1), 202u);
    // A stretch whose destination starts outside keeps the proportions of the whole.
    Surface part(4, 4, kBlue);
    part.StretchBlit({-4, 0, 4, 8}, src, src.Bounds());
    EXPECT_EQ(part.Pixel(0, 0), 2u);
    EXPECT_EQ(part.Pixel(3, 2), 103u);
}

} // namespace
