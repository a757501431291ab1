/*
 * Draws lines, shapes and text through a Canvas onto a Surface held in memory, then checks the
 * result by reading pixels back. Count and InkBox reduce a picture to a number or a box, so a test
 * can state exact geometry; the small cases share one white fixture surface and the text cases
 * make larger ones. Two things outlive a single canvas: the text recording, switched on the Canvas
 * class, and the layout cache, one for each thread. Tests that touch these put them back before
 * they end.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/TextLayoutCache.h"

namespace {

constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kBlack = 0;
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kGreen = Rgb(0, 255, 0);

// The comparison adds 0 or 1 for each pixel. Only an exact match counts, so a blended shade of c
// would be missed.
int Count(const Surface& s, Colour c) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            n += s.Pixel(x, y) == c;
    return n;
}

// The box holding every pixel that is not the background.
Rect InkBox(const Surface& s, Colour background) {
    // The box starts inside out, so the first differing pixel sets all four sides. Right and
    // bottom are exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}. With no such pixel the
    // inverted start value comes back, not an empty box at the origin.
    Rect box{s.Width(), s.Height(), 0, 0};
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

struct CanvasTest : ::testing::Test {
    // GoogleTest builds a new fixture for each TEST_F, so every one of them starts on 40 x 30
    // white pixels.
    Surface surface{40, 30, kWhite};
};

TEST_F(CanvasTest, ThinLinesLeaveOutTheirEndPoint) {
    Canvas c(surface);
    c.SetPen({PenStyle::Solid, 1, kRed});
    c.MoveTo(2, 3);
    c.LineTo(12, 3);
    EXPECT_EQ(Count(surface, kRed), 10);
    EXPECT_EQ(surface.Pixel(2, 3), kRed);
    EXPECT_EQ(surface.Pixel(11, 3), kRed);
    EXPECT_EQ(surface.Pixel(12, 3), kWhite);
    // A diagonal touches one pixel per step.
    c.SetPen({PenStyle::Solid, 1, kGreen});
    c.MoveTo(0, 10);
    c.LineTo(5, 15);
    // The line covers (0, 10) to (4, 14). The count of five below then proves that its end point
    // (5, 15) stayed white.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(surface.Pixel(i, 10 + i), kGreen);
    EXPECT_EQ(Count(surface, kGreen), 5);
}

// Thin lines wholly inside the surface and one clip rectangle are drawn without asking of
// each pixel whether it shows; lines that leave the surface or cross the clip's edges are
// asked of each. Both give the pixels of the same line: those of lines drawn whole on a
// larger surface, where the clip lets them show.
TEST_F(CanvasTest, ThinLinesShowWhereTheClipAndTheSurfaceLetThem) {
    // The end points run from -6 to 45 across and from -9 to 40 down. Shifted by 30 they become 24
    // to 75 and 21 to 70, all inside the 100 x 90 surface, so the reference lines are never cut by
    // an edge.
    constexpr int kShift = 30;
    Surface whole(40 + 2 * kShift, 30 + 2 * kShift, kWhite);
    Canvas all(whole);
    all.SetPen({PenStyle::Solid, 1, kRed});
    // The clip lacks a square in the middle and a strip two pixels wide at x = 30 and 31. The
    // start points (15, 15) and (30, 20) lie in these gaps, so some lines begin hidden.
    const Region clip = Region::FromRect({0, 0, 40, 30})
                            .Subtract(Region::FromRect({10, 10, 20, 20}))
                            .Subtract(Region::FromRect({30, 0, 32, 30}));
    Canvas c(surface);
    c.SetClipRegion(&clip);
    c.SetPen({PenStyle::Solid, 1, kRed});
    const Point from[] = {{15, 15}, {3, 4}, {25, 5}, {35, 25}, {30, 20}};
    const Point to[] = {{-6, -9}, {45, 2}, {37, 40}, {5, 33},  {8, 12}, {28, 7},
                        {15, 3},  {1, 28}, {39, 0},  {24, 15}, {22, 25}};
    for (const Point a : from)
        for (const Point b : to) {
            c.MoveTo(a.x, a.y);
            c.LineTo(b.x, b.y);
            all.MoveTo(a.x + kShift, a.y + kShift);
            all.LineTo(b.x + kShift, b.y + kShift);
        }
    int shown = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const Colour expected =
                clip.Contains(x, y) ? whole.Pixel(x + kShift, y + kShift) : kWhite;
            ASSERT_EQ(surface.Pixel(x, y), expected) << x << "," << y;
            shown += expected == kRed;
        }
    // Guards against a hollow pass: two surfaces left blank would agree at every pixel.
    EXPECT_GT(shown, 100);
}

// The origin is added to each point, so (100, 0) lands on (0, 10). The first segment gives five
// pixels and the second three, starting with the corner at (5, 10); the last point, (5, 13), is
// left out, which makes eight.
TEST_F(CanvasTest, ViewportOriginMovesDrawing) {
    Canvas c(surface);
    c.SetViewportOrigin({-100, 10});
    c.SetPen({PenStyle::Solid, 1, kRed});
    c.Polyline({{100, 0}, {105, 0}, {105, 3}});
    EXPECT_EQ(surface.Pixel(0, 10), kRed);
    EXPECT_EQ(surface.Pixel(4, 10), kRed);
    EXPECT_EQ(surface.Pixel(5, 10), kRed);
    EXPECT_EQ(surface.Pixel(5, 12), kRed);
    EXPECT_EQ(surface.Pixel(5, 13), kWhite);
    EXPECT_EQ(Count(surface, kRed), 8);
}

TEST_F(CanvasTest, WidePensAreAsWideAsAsked) {
    for (int width : {2, 3}) {
        surface.Fill(kWhite);
        Canvas c(surface);
        c.SetPen({PenStyle::Solid, width, kRed});
        c.MoveTo(5, 10);
        c.LineTo(30, 10);
        int thickness = 0;
        // Column 15 is far from both ends of the line, so the shape of the ends cannot affect the
        // thickness.
        for (int y = 0; y < surface.Height(); ++y)
            thickness += surface.Pixel(15, y) == kRed;
        EXPECT_EQ(thickness, width);
    }
}

TEST_F(CanvasTest, RectangleOutlineAndFill) {
    Canvas c(surface);
    c.SetPen({PenStyle::Solid, 1, kBlack});
    c.SetBrush({BrushStyle::Solid, kGreen});
    c.Rectangle({2, 2, 12, 8});
    EXPECT_EQ(InkBox(surface, kWhite), (Rect{2, 2, 12, 8}));
    // The rectangle is 10 x 6 with exclusive right and bottom. A one pixel outline leaves 8 x 4 =
    // 32 green pixels inside and takes the other 28 itself.
    EXPECT_EQ(Count(surface, kGreen), 8 * 4);
    EXPECT_EQ(Count(surface, kBlack), 10 * 6 - 8 * 4);
    // A hollow brush keeps what is inside.
    c.SetBrush({BrushStyle::Null, 0});
    c.SetPen({PenStyle::Solid, 2, kRed});
    // The two pixel pen grows inwards from the corner (20, 10): it covers (21, 11) and stops
    // before (22, 12).
    c.Rectangle({20, 10, 30, 20});
    EXPECT_EQ(surface.Pixel(21, 11), kRed);
    EXPECT_EQ(surface.Pixel(22, 12), kWhite);
}

TEST_F(CanvasTest, ClipRegionLimitsEveryShape) {
    Canvas c(surface);
    const Region clip =
        Region::FromRect({0, 0, 40, 30}).Subtract(Region::FromRect({10, 10, 20, 20}));
    c.SetClipRegion(&clip);
    c.FillRect({5, 5, 25, 25}, {BrushStyle::Solid, kRed});
    c.SetBrush({BrushStyle::Solid, kGreen});
    c.Ellipse({8, 8, 22, 22});
    c.SetPen({PenStyle::Solid, 3, kBlack});
    // The wide line crosses the whole hole at mid height. Pixel (9, 15), the last one before the
    // hole, shows that it was drawn at all.
    c.MoveTo(0, 15);
    c.LineTo(40, 15);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            ASSERT_EQ(surface.Pixel(x, y), kWhite);
    EXPECT_EQ(surface.Pixel(5, 5), kRed);
    EXPECT_EQ(surface.Pixel(9, 15), kBlack);
    // Restoring a saved state brings back the clip it had.
    c.Save();
    // Lifting the clip after Save gives Restore something to undo. If it did not, the fill below
    // would turn the hole red.
    c.SetClipRegion(nullptr);
    c.Restore();
    c.FillRect({10, 10, 20, 20}, {BrushStyle::Solid, kRed});
    EXPECT_EQ(surface.Pixel(15, 12), kWhite);
}

TEST_F(CanvasTest, PolygonFillsInsideItsCorners) {
    Canvas c(surface);
    c.SetPen({PenStyle::Null, 1, 0});
    c.SetBrush({BrushStyle::Solid, kGreen});
    // At y = 6 the left edge from (5, 15) to (10, 5) is at x = 9.5, so (6, 6) lies in the cut
    // corner although it is within the bounding box.
    c.Polygon({{10, 5}, {20, 5}, {25, 15}, {20, 25}, {10, 25}, {5, 15}});
    EXPECT_EQ(surface.Pixel(15, 15), kGreen);
    EXPECT_EQ(surface.Pixel(6, 6), kWhite);
    EXPECT_EQ(InkBox(surface, kWhite), (Rect{5, 5, 25, 25}));
}

TEST_F(CanvasTest, TextAlignmentPlacesTheExtent) {
    Surface big(300, 80, kWhite);
    Canvas c(big);
    c.SetFont({"Arial", 24, Font::kNormal});
    c.SetBackgroundMode(BackgroundMode::Opaque);
    c.SetBackgroundColour(kGreen);
    const Size ext = c.TextExtent("Hill 112");
    EXPECT_GT(ext.width, 40);
    EXPECT_NEAR(ext.height, 24, 1); // the line height asked for, give or take rounding
    // Opaque text fills its whole extent with the background colour.
    c.SetTextAlign(TextAlign::Right | TextAlign::Top);
    c.TextOut(200, 10, "Hill 112");
    // With right and top alignment the point (200, 10) is the top right corner of the extent, and
    // column 200 itself stays unpainted.
    const Rect box = InkBox(big, kWhite);
    EXPECT_EQ(box, (Rect{200 - ext.width, 10, 200, 10 + ext.height}));

    // Transparent text leaves the background and is centred on its point.
    big.Fill(kWhite);
    c.SetBackgroundMode(BackgroundMode::Transparent);
    c.SetTextColour(kBlack);
    c.SetTextAlign(TextAlign::Centre | TextAlign::Baseline);
    c.TextOut(150, 50, "NE");
    const Rect ink = InkBox(big, kWhite);
    EXPECT_EQ(Count(big, kGreen), 0);
    EXPECT_LE(ink.bottom, 51); // the letters sit on the baseline
    EXPECT_GT(ink.top, 50 - 24);
    // Alignment centres the measured extent while InkBox sees only the painted pixels, so the two
    // centres may differ slightly.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 150, 2);
}

TEST_F(CanvasTest, TextRecordKeepsEachTextWithItsPlaceAndLook) {
    std::vector<CanvasText> record;
    // Recording is set before the canvas exists and belongs to the class, not to c. It has to be
    // switched off while the vector is still alive.
    Canvas::RecordTexts(&record);
    Canvas c(surface);
    c.SetViewportOrigin({-5, 2});
    c.SetFont({"Arial", 18, Font::kBold});
    c.SetTextColour(kRed);
    c.SetBackgroundMode(BackgroundMode::Transparent);
    c.SetTextAlign(TextAlign::Centre | TextAlign::Baseline);
    c.TextOut(20, 10, "NE");
    c.SetTextColour(kGreen);
    c.DrawText("12", {0, 0, 30, 20}, TextFormat::Centre | TextFormat::VCentre);
    // Switched off ahead of the assertions, since a failed ASSERT leaves the test at once and
    // would skip it.
    Canvas::RecordTexts(nullptr);
    c.TextOut(1, 1, "not recorded");

    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].text, "NE");
    EXPECT_EQ(record[0].at, (Point{15, 12})); // surface pixels
    EXPECT_FALSE(record[0].inBox);
    EXPECT_EQ(record[0].align, TextAlign::Centre | TextAlign::Baseline);
    EXPECT_EQ(record[0].colour, kRed);
    EXPECT_EQ(record[0].font, (Font{"Arial", 18, Font::kBold}));
    EXPECT_EQ(record[0].background, BackgroundMode::Transparent);
    EXPECT_EQ(record[1].text, "12");
    EXPECT_TRUE(record[1].inBox);
    // The box is moved by the viewport origin like a point: {0, 0, 30, 20} plus (-5, 2). For boxed
    // text, align holds TextFormat flags instead of TextAlign ones.
    EXPECT_EQ(record[1].box, (Rect{-5, 2, 25, 22}));
    EXPECT_EQ(record[1].align, TextFormat::Centre | TextFormat::VCentre);
    EXPECT_EQ(record[1].colour, kGreen);
}

TEST(FontTest, FacesMapToInstalledFamilies) {
    EXPECT_EQ(InstalledFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(InstalledFontFamily("MS Sans Serif"), "DejaVu Sans");
    EXPECT_EQ(InstalledFontFamily("Small Font"), "DejaVu Sans");
    // A name with no substitute comes back unchanged.
    EXPECT_EQ(InstalledFontFamily("DejaVu Serif"), "DejaVu Serif");
}

// Were the Latin-1 byte dropped, the last two widths would be equal, hence the comparison with the
// word lacking that letter.
TEST(FontTest, BoldIsWiderAndLatin1TextIsDrawn) {
    Surface s(200, 40, Rgb(255, 255, 255));
    Canvas c(s);
    c.SetFont({"Arial", 18, Font::kNormal});
    const int normal = c.TextExtent("Panzergrenadier").width;
    c.SetFont({"Arial", 18, Font::kBold});
    EXPECT_GT(c.TextExtent("Panzergrenadier").width, normal);
    // "M\xfcnster" in Latin-1 is not UTF-8; it still measures as seven letters.
    EXPECT_GT(c.TextExtent("M\xfcnster").width, c.TextExtent("Mnster").width);
}

// Texts in several fonts, placements and backgrounds, some clipped and some Latin-1.
void DrawSampleTexts(Surface& s) {
    Canvas c(s);
    const Font fonts[] = {{"Arial", 12, Font::kNormal},
                          {"MS Sans Serif", 14, Font::kBold},
                          {"Arial", 18, Font::kBold, true, false},
                          {"Small Fonts", -9, Font::kNormal, false, true}};
    // The escape \xfc ends at the n because n is no hex digit; a following letter from a to f
    // would be taken into it.
    const char* texts[] = {"Rifle Squad", "4-6-7", "M\xfcnster", "", "12", "Rifle Squad"};
    const Region clip = Region::FromRect({0, 0, 300, 200})
                            .Subtract(Region::FromPolygon({{40, 20}, {140, 60}, {60, 140}}));
    // Runs on across the fonts, from 0 to 23, and picks both the row and the look. Text 5, for
    // example, is transparent, red and clipped. The last box ends at 23 * 9 + 20 = 227, so callers
    // need a surface at least that high.
    int y = 0;
    for (const Font& f : fonts) {
        c.SetFont(f);
        for (const char* t : texts) {
            c.SetBackgroundMode(y % 3 ? BackgroundMode::Transparent : BackgroundMode::Opaque);
            c.SetBackgroundColour(kGreen);
            c.SetTextColour(y % 2 ? kRed : kBlack);
            c.SetClipRegion(y % 4 == 1 ? &clip : nullptr);
            c.SetTextAlign(TextAlign::Centre | TextAlign::Baseline);
            c.TextOut(150, 12 + y * 9, t);
            c.DrawText(t, {4, y * 9, 120, y * 9 + 20}, TextFormat::Right | TextFormat::VCentre);
            EXPECT_EQ(c.TextExtent(t).width == 0, *t == 0) << t;
            ++y;
        }
    }
}

TEST(TextLayoutCacheTest, KeptLayoutsDrawTheSamePixelsAsACanvasOwnLayout) {
    // Earlier tests on this thread may have left layouts here, so the cache is emptied before
    // anything is counted.
    TextLayoutCache& cache = TextLayoutCache::ForThisThread();
    cache.Clear();
    cache.SetEnabled(false);
    Surface own(300, 230, kWhite);
    DrawSampleTexts(own);
    EXPECT_EQ(cache.Count(), 0u);
    ASSERT_GT(own.Width() * own.Height() - Count(own, kWhite), 2000); // the texts drew
    cache.SetEnabled(true);
    // Shaped on this canvas, then taken from the cache by another.
    Surface first(300, 230, kWhite), again(300, 230, kWhite);
    // Each text is placed twice and measured once, yet all three uses share one entry. The empty
    // text has an entry too, and the repeated "Rifle Squad" adds none.
    DrawSampleTexts(first);
    EXPECT_EQ(cache.Count(), 20u); // five different texts in four fonts
    DrawSampleTexts(again);
    EXPECT_EQ(cache.Count(), 20u);
    for (const Surface* s : {&first, &again})
        for (int y = 0; y < own.Height(); ++y)
            for (int x = 0; x < own.Width(); ++x)
                ASSERT_EQ(s->Pixel(x, y), own.Pixel(x, y)) << x << "," << y;
}

TEST(TextLayoutCacheTest, TheLeastRecentlyUsedLayoutGoesWhenFull) {
    TextLayoutCache& cache = TextLayoutCache::ForThisThread();
    cache.Clear();
    const Font font{"Arial", 12, Font::kNormal};
    const TextLayout kept = cache.Find(font, "kept");
    for (std::size_t i = 0; i < TextLayoutCache::kCapacity + 10; ++i) {
        cache.Find(font, "kept"); // used again and again: never the oldest
        cache.Find(font, std::to_string(i));
    }
    EXPECT_EQ(cache.Count(), TextLayoutCache::kCapacity);
    EXPECT_EQ(cache.Find(font, "kept").layout, kept.layout);
    // Beside "kept" only the 511 newest numbers fit.
    EXPECT_FALSE(cache.Holds(font, "0"));
    EXPECT_FALSE(cache.Holds(font, "10"));
    // The loop ends at number 521, so the newest 511 are 11 to 521. As "11" is next to go, finding
    // it also shows that asking for "0" and "10" added nothing.
    EXPECT_TRUE(cache.Holds(font, "11"));
    EXPECT_FALSE(cache.Holds({"Arial", 13, Font::kNormal}, "kept"));
    // "0" went long ago; shaped anew it measures as before.
    Surface s(60, 30, kWhite);
    Canvas c(s);
    c.SetFont(font);
    // Measuring through a canvas fills this same cache, as the next check shows.
    const Size zero = c.TextExtent("0");
    EXPECT_TRUE(cache.Holds(font, "0"));
    cache.SetEnabled(false);
    EXPECT_EQ(c.TextExtent("0"), zero);
    // The cache outlives this test, so it is left enabled and empty for the next one.
    cache.SetEnabled(true);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
}

} // namespace
