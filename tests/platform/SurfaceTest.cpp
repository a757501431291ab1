#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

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

// Rows of every width up to 80 (one pixel, pairs, halves, one vector or more, a few, and the
// loop of four with its overlapping end), from and to every start modulo four.
TEST(SurfaceTest, PlainBlitsCopyRowsOfEveryWidth) {
    const Surface src = Numbered(90, 3);
    for (int width = 1; width <= 80; ++width)
        for (int sx = 0; sx < 4; ++sx)
            for (int dx = 0; dx < 4; ++dx) {
                Surface dst(90, 4, kRed);
                dst.Blit(Rect::FromSize(dx + 1, 1, width, 2), src, {sx, 1});
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 90; ++x) {
                        const bool in = x > dx && x <= dx + width && y >= 1 && y < 3;
                        ASSERT_EQ(dst.Pixel(x, y), in ? src.Pixel(x - dx - 1 + sx, y) : kRed)
                            << "width " << width << " from " << sx << " to " << dx << " pixel " << x
                            << "," << y;
                    }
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

// ---- Keyed blits that copy the source's opaque runs ------------------------------------------

// A sheet of 40 x 24 with long opaque runs, so that its rows keep their runs: row y has the
// key at column y (a key in every position across the rows, some with a top byte of their
// own), rows 20 to 23 are all key, none, two keys apart and the key at both ends.
Surface RunSheet() {
    Surface s(40, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            bool key = x == y;
            if (y == 20)
                key = true;
            else if (y == 21)
                key = false;
            else if (y == 22)
                key = x == 9 || x == 10 || x == 30;
            else if (y == 23)
                key = x == 0 || x == 39;
            s.Row(y)[x] = key ? ((x + y) % 5 == 0 ? 0x3a000000 | kKey : kKey) : Rgb(x, y, 7);
        }
    return s;
}

// Checks dst against want everywhere, after blitting src's rectangle at sp to r of want
// through the pixel model (within the clip rectangles, when given).
void ExpectModelBlit(const Surface& dst, Surface want, const Rect& r, const Surface& src, Point sp,
                     const std::vector<Rect>* clip, const std::string& what) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, want.Height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, want.Width()); ++x) {
            bool inClip = !clip;
            for (const Rect& c : clip ? *clip : std::vector<Rect>{})
                inClip = inClip || c.Contains(x, y);
            const int sx = x - r.left + sp.x, sy = y - r.top + sp.y;
            if (inClip && sx >= 0 && sy >= 0 && sx < src.Width() && sy < src.Height())
                want.Row(y)[x] = KeyedPixel(want.Row(y)[x], src.Row(sy)[sx], kKey);
        }
    for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x)
            ASSERT_EQ(dst.Row(y)[x], want.Row(y)[x]) << what << " pixel " << x << "," << y;
}

// Every width from 1 to 17 from every start column to four destination columns, for each
// row's key position, the first time (each pixel tested) and again (the runs copied); then
// trimmed at every edge and cut by clip rectangles.
TEST(SurfaceTest, KeyedBlitsOfOpaqueRunsMatchThePixelModel) {
    const Surface sheet = RunSheet();
    BlitOptions keyed;
    keyed.keyed = true;
    keyed.key = kKey;
    for (int pass = 0; pass < 2; ++pass)
        for (int width = 1; width <= 17; ++width)
            for (int sx = 0; sx + width <= 40; ++sx)
                for (int dx = 0; dx < 4; ++dx) {
                    Surface dst = Backdrop();
                    const Rect r = Rect::FromSize(dx + 1, 0, width, 5);
                    dst.Blit(r, sheet, {sx, (sx + width) % 20}, keyed);
                    ExpectModelBlit(dst, Backdrop(), r, sheet, {sx, (sx + width) % 20}, nullptr,
                                    "width " + std::to_string(width) + " from " +
                                        std::to_string(sx) + " to " + std::to_string(dx));
                }

    // A row of twenty runs, searched for rather than counted.
    Surface wide(200, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 200; ++x)
            wide.Row(y)[x] = (x + y) % 10 == 0 ? kKey : Rgb(x, y, 3);
    for (int pass = 0; pass < 2; ++pass)
        for (int width = 1; width <= 17; ++width)
            for (int sx = 0; sx + width <= 200; sx += 3) {
                Surface dst = Backdrop();
                const Rect r = Rect::FromSize(2, 0, width, 5);
                dst.Blit(r, wide, {sx, 0}, keyed);
                ExpectModelBlit(dst, Backdrop(), r, wide, {sx, 0}, nullptr,
                                "wide, width " + std::to_string(width) + " from " +
                                    std::to_string(sx));
            }

    const std::vector<Rect> clip{{0, 0, 3, 5}, {5, 1, 14, 2}, {15, 0, 16, 5}, {18, 3, 25, 5}};
    struct Case {
        Rect dst;
        Point src;
        bool clipped;
    };
    const Case cases[] = {
        {{-3, -1, 14, 3}, {2, 0}, false},   // trimmed at the left and the top
        {{13, 2, 30, 8}, {30, 18}, false},  // trimmed at the right and the bottom
        {{0, 0, 26, 5}, {20, 19}, false},   // the sheet's rows 19 to 23
        {{1, 0, 24, 5}, {5, 3}, true},      // through every clip rectangle
        {{0, 0, 26, 5}, {30, 20}, true},    // past the sheet's right edge, clipped
        {{-10, -2, 26, 5}, {-4, -1}, true}, // from before the sheet's corner
    };
    for (const Case& c : cases)
        for (int pass = 0; pass < 2; ++pass) {
            Surface dst = Backdrop();
            BlitOptions opt = keyed;
            opt.clip = c.clipped ? &clip : nullptr;
            dst.Blit(c.dst, sheet, c.src, opt);
            ExpectModelBlit(dst, Backdrop(), c.dst, sheet, c.src, opt.clip,
                            "case " + std::to_string(&c - cases));
        }
}

// Many rectangles of one sheet blitted whole, each worked out once and then copied by its
// pieces: every width from 1 to 17 and height from 1 to 5 from many corners, blitted again
// and again in an order that mixes them (more rectangles than the sheet keeps pieces for, so
// they are dropped and found again), unclipped, inside a clip rectangle that holds them,
// cut by clip rectangles and trimmed by the destination.
TEST(SurfaceTest, KeyedBlitsOfManyRectanglesOfOneSheetMatchThePixelModel) {
    const Surface sheet = RunSheet();
    BlitOptions keyed;
    keyed.keyed = true;
    keyed.key = kKey;
    const std::vector<Rect> holding{{0, 0, 2, 2}, {0, 0, 26, 5}};
    const std::vector<Rect> cutting{{0, 0, 3, 5}, {5, 1, 14, 2}, {15, 0, 16, 5}, {18, 3, 25, 5}};
    struct Way {
        const char* what;
        const std::vector<Rect>* clip;
        Point to;
    };
    const Way ways[] = {
        {"unclipped", nullptr, {1, 0}},
        {"inside a clip rectangle", &holding, {3, 0}},
        {"cut by clip rectangles", &cutting, {2, 0}},
        {"trimmed", nullptr, {-2, -1}},
    };
    Surface dst = Backdrop();
    for (int pass = 0; pass < 3; ++pass)
        for (int width = 1; width <= 17; ++width)
            for (int height = 1; height <= 5; ++height)
                for (int sx = (width + pass) % 3; sx + width <= 40; sx += 2)
                    for (int sy = (sx + height) % 4; sy + height <= 24; sy += 3) {
                        const Way& way = ways[(sx + sy + width + pass) % 4];
                        const Rect r = Rect::FromSize(way.to.x + sx % 5, way.to.y, width, height);
                        const Surface before = dst;
                        BlitOptions opt = keyed;
                        opt.clip = way.clip;
                        dst.Blit(r, sheet, {sx, sy}, opt);
                        ExpectModelBlit(dst, before, r, sheet, {sx, sy}, way.clip,
                                        std::string(way.what) + ", pass " + std::to_string(pass) +
                                            ", " + std::to_string(width) + " x " +
                                            std::to_string(height) + " from " + std::to_string(sx) +
                                            "," + std::to_string(sy));
                        if (HasFatalFailure())
                            return;
                    }
}

// Once a sheet's runs are known, every way of changing its pixels or the key makes the next
// keyed blits follow the new pixels.
TEST(SurfaceTest, KeyedBlitsFollowTheSourceAfterItChanges) {
    const Surface other = Numbered(40, 24);
    struct Change {
        const char* what;
        std::function<void(Surface&)> change;
    };
    const Change changes[] = {
        {"SetPixel", [](Surface& s) { s.SetPixel(12, 2, Rgb(1, 2, 3)); }},
        {"SetPixel to the key", [](Surface& s) { s.SetPixel(14, 2, kKey); }},
        {"a row written", [](Surface& s) { s.Row(3)[0] = Rgb(4, 5, 6); }},
        {"the pixels written", [](Surface& s) { s.Data()[2 * 40 + 2] = Rgb(4, 5, 6); }},
        {"a pointer kept and written after a blit",
         [](Surface& s) {
             Colour* p = s.Data();
             Surface scratch(4, 4);
             BlitOptions o;
             o.keyed = true;
             o.key = kKey;
             scratch.Blit(scratch.Bounds(), s, {0, 0}, o);
             p[1 * 40 + 1] = Rgb(7, 7, 7);
         }},
        {"a rectangle filled",
         [](Surface& s) {
             s.Fill({5, 1, 9, 4}, kKey);
         }},
        {"filled", [](Surface& s) { s.Fill(Rgb(9, 9, 9)); }},
        {"blitted into",
         [&](Surface& s) {
             s.Blit({0, 0, 8, 4}, other, {3, 3});
         }},
        {"stretched into",
         [&](Surface& s) {
             s.StretchBlit({0, 0, 20, 4}, other, {0, 0, 10, 2});
         }},
        {"copied within",
         [](Surface& s) {
             s.CopyWithin({0, 0, 10, 4}, {20, 20});
         }},
        {"assigned", [&](Surface& s) { s = other; }},
        {"drawn on by a canvas",
         [](Surface& s) {
             Canvas dc(s);
             dc.SetPen({PenStyle::Null, 1, 0});
             dc.SetBrush({BrushStyle::Solid, Rgb(0, 128, 0)});
             dc.Ellipse({2, 0, 30, 5});
         }},
    };
    BlitOptions keyed;
    keyed.keyed = true;
    keyed.key = kKey;
    const Rect r{0, 0, 26, 5};
    // Rectangles of the sheet blitted whole, whose pieces are kept: the changed corner, the
    // sheet's changed rows further right, and rows the changes mostly leave alone.
    struct Cell {
        Rect dst;
        Point src;
    };
    const Cell cells[] = {{r, {0, 0}}, {{2, 0, 19, 5}, {9, 1}}, {{1, 1, 10, 5}, {5, 19}}};
    for (const Change& c : changes) {
        Surface sheet = RunSheet();
        for (int i = 0; i < 3; ++i) // the runs are found by the second blit
            for (const Cell& cell : cells) {
                Surface dst = Backdrop();
                dst.Blit(cell.dst, sheet, cell.src, keyed);
            }
        c.change(sheet);
        for (int pass = 0; pass < 3; ++pass)
            for (const Cell& cell : cells) {
                Surface dst = Backdrop();
                dst.Blit(cell.dst, sheet, cell.src, keyed);
                ExpectModelBlit(dst, Backdrop(), cell.dst, sheet, cell.src, nullptr,
                                std::string(c.what) + ", pass " + std::to_string(pass) + ", cell " +
                                    std::to_string(&cell - cells));
            }
    }

    // A canvas left open draws after the sheet's blits; while it lives and after it ends,
    // the blits show what it drew.
    Surface sheet = RunSheet();
    {
        Canvas dc(sheet);
        for (int step = 0; step < 3; ++step) {
            dc.SetBrush({BrushStyle::Solid, step % 2 ? kKey : kRed});
            dc.Ellipse({step * 6, 0, step * 6 + 8, 5}); // drawn by cairo, past the surface
            for (int pass = 0; pass < 3; ++pass) {
                Surface dst = Backdrop();
                dst.Blit(r, sheet, {0, 0}, keyed);
                ExpectModelBlit(dst, Backdrop(), r, sheet, {0, 0}, nullptr, "open canvas");
            }
        }
    }
    for (int pass = 0; pass < 3; ++pass) {
        Surface dst = Backdrop();
        dst.Blit(r, sheet, {0, 0}, keyed);
        ExpectModelBlit(dst, Backdrop(), r, sheet, {0, 0}, nullptr, "after the canvas");
    }

    // Another key: the runs of the old one no longer hold.
    Surface keyedTwice = RunSheet();
    keyedTwice.Fill({0, 0, 40, 1}, kBlue);
    for (int i = 0; i < 3; ++i) {
        Surface dst = Backdrop();
        dst.Blit(r, keyedTwice, {0, 0}, keyed);
    }
    BlitOptions blueKey = keyed;
    blueKey.key = kBlue;
    for (int pass = 0; pass < 3; ++pass) {
        Surface dst = Backdrop();
        dst.Blit(r, keyedTwice, {0, 0}, blueKey);
        Surface want = Backdrop();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 26; ++x)
                want.Row(y)[x] = KeyedPixel(want.Row(y)[x], keyedTwice.Row(y)[x], kBlue);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 26; ++x)
                ASSERT_EQ(dst.Row(y)[x], want.Row(y)[x]) << "blue key pixel " << x << "," << y;
    }
    // And back to the first key.
    for (int pass = 0; pass < 3; ++pass) {
        Surface dst = Backdrop();
        dst.Blit(r, keyedTwice, {0, 0}, keyed);
        ExpectModelBlit(dst, Backdrop(), r, keyedTwice, {0, 0}, nullptr, "the first key again");
    }
}

} // namespace
