#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <vector>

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

// ---- Keyed blits against a pixel-at-a-time model ---------------------------------------------

// What a keyed copy of one pixel leaves: the destination where the source is the key
// (whatever either top byte holds), the source otherwise.
Colour KeyedPixel(Colour dst, Colour src, Colour key) {
    return ((src ^ key) & kColourMask) ? src : dst;
}

// A sheet of 24 x 3 whose pixels are the key or a colour that tells where it came from, with
// the key wherever `keyAt` says; now and then a key pixel carries a top byte of its own.
Surface Sheet(const std::vector<bool>& keyAt) {
    Surface s(24, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool key = keyAt[static_cast<std::size_t>((x + y) % keyAt.size())];
            s.Row(y)[x] = key ? (x % 3 == 0 ? 0x7f000000 | kKey : kKey) : Rgb(x, y, 9);
        }
    return s;
}

// The destination: a different colour in each pixel, so that a pixel written from the wrong
// place shows.
Surface Backdrop() {
    Surface d(26, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 26; ++x)
            d.SetPixel(x, y, Rgb(100 + x, 100 + y, 200));
    return d;
}

// Every width from 1 to 17 (shorter than a vector, exactly one or two, and any remainder),
// from every start column of the sheet and to every start column of the destination modulo
// four, with the key in each single lane, in every lane, in none and in a mixed pattern.
TEST(SurfaceTest, KeyedBlitMatchesThePixelModelAtEveryWidthAndStart) {
    std::vector<std::vector<bool>> patterns;
    for (int lane = 0; lane < 4; ++lane) {
        std::vector<bool> one(4, false);
        one[static_cast<std::size_t>(lane)] = true;
        patterns.push_back(one);
    }
    patterns.push_back({true});
    patterns.push_back({false});
    patterns.push_back({true, false, false, true, true, false, true});
    BlitOptions keyed;
    keyed.keyed = true;
    keyed.key = kKey;
    for (const std::vector<bool>& pattern : patterns) {
        const Surface sheet = Sheet(pattern);
        for (int width = 1; width <= 17; ++width)
            for (int sx = 0; sx < 4; ++sx)
                for (int dx = 0; dx < 4; ++dx) {
                    Surface dst = Backdrop();
                    Surface want = Backdrop();
                    const Rect r = Rect::FromSize(dx + 1, 1, width, 2);
                    dst.Blit(r, sheet, {sx, 1}, keyed);
                    for (int y = r.top; y < r.bottom; ++y)
                        for (int x = r.left; x < r.right; ++x)
                            want.Row(y)[x] =
                                KeyedPixel(want.Row(y)[x], sheet.Row(y)[x - r.left + sx], kKey);
                    for (int y = 0; y < 5; ++y)
                        for (int x = 0; x < 26; ++x)
                            ASSERT_EQ(dst.Row(y)[x], want.Row(y)[x])
                                << "width " << width << " from " << sx << " to " << dx << " pixel "
                                << x << "," << y;
                }
    }
}

// Keyed blits trimmed by the destination's edges and cut by clip rectangles, keyed stretches
// (whose rows are gathered before they are keyed), and a blit within one surface.
TEST(SurfaceTest, ClippedTrimmedAndStretchedKeyedBlitsMatchThePixelModel) {
    const Surface sheet = Sheet({true, false, false, true, false});
    BlitOptions keyed;
    keyed.keyed = true;
    keyed.key = kKey;
    const std::vector<Rect> clip{{0, 0, 3, 5}, {5, 1, 14, 2}, {15, 0, 16, 5}, {18, 3, 25, 5}};
    struct Case {
        Rect dst;
        Rect src; // the source rectangle; of the destination's size for a plain blit
        bool clipped;
    };
    const Case cases[] = {
        {{-3, -1, 14, 3}, {2, 0, 19, 4}, false}, // trimmed at the left and the top
        {{13, 2, 30, 8}, {1, 0, 18, 6}, false},  // trimmed at the right and the bottom
        {{0, 0, 26, 5}, {0, 0, 26, 5}, true},    // source narrower than the destination
        {{1, 0, 24, 4}, {0, 0, 23, 4}, true},    // through every clip rectangle
        {{0, 0, 26, 5}, {3, 0, 16, 3}, false},   // stretched wider and taller
        {{2, 1, 9, 3}, {0, 0, 21, 3}, true},     // stretched narrower, clipped
        {{0, 0, 26, 5}, {-4, -1, 30, 4}, false}, // stretched from beyond the sheet
    };
    for (const Case& c : cases) {
        Surface dst = Backdrop();
        Surface want = Backdrop();
        BlitOptions opt = keyed;
        opt.clip = c.clipped ? &clip : nullptr;
        const bool stretch = c.src.Width() != c.dst.Width() || c.src.Height() != c.dst.Height();
        if (stretch)
            dst.StretchBlit(c.dst, sheet, c.src, opt);
        else
            dst.Blit(c.dst, sheet, {c.src.left, c.src.top}, opt);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 26; ++x) {
                if (!c.dst.Contains(x, y))
                    continue;
                bool inClip = !c.clipped;
                for (const Rect& r : clip)
                    inClip = inClip || r.Contains(x, y);
                if (!inClip)
                    continue;
                const int sx = c.src.left + (x - c.dst.left) * c.src.Width() / c.dst.Width();
                const int sy = c.src.top + (y - c.dst.top) * c.src.Height() / c.dst.Height();
                if (sx >= 0 && sy >= 0 && sx < sheet.Width() && sy < sheet.Height())
                    want.Row(y)[x] = KeyedPixel(want.Row(y)[x], sheet.Row(sy)[sx], kKey);
            }
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 26; ++x)
                ASSERT_EQ(dst.Row(y)[x], want.Row(y)[x])
                    << "case " << (&c - cases) << " pixel " << x << "," << y;
    }

    // Within one surface the rows may overlap: the copy reads the surface as it was.
    Surface self = Sheet({false, true, false});
    const Surface before = self;
    self.Blit({2, 0, 24, 3}, self, {0, 0}, keyed);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 24; ++x) {
            const Colour want =
                x < 2 ? before.Row(y)[x] : KeyedPixel(before.Row(y)[x], before.Row(y)[x - 2], kKey);
            ASSERT_EQ(self.Row(y)[x], want) << x << "," << y;
        }
}

} // namespace
