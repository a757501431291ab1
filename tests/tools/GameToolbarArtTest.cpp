// The game's toolbar strips: a glyph of its own for every button of the three layouts, each
// told apart from every other also when the toolbar greys it, in the layouts' order.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "shell/ToolbarLayout.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/GameToolbarArt.h"

namespace {

constexpr int kSize = 20;
constexpr Colour kWhite = Rgb(255, 255, 255);

// The buttons of the layouts, separators left out: the complete bar (strip 3), the 800
// pixel one (strip 2) and the smallest (strip 1).
std::vector<int> Buttons(int bitmap) {
    const ToolbarLayout layout = bitmap == 3   ? ToolbarLayout::ForScreen(1024, true)
                                 : bitmap == 2 ? ToolbarLayout::ForScreen(800, false)
                                               : ToolbarLayout::ForScreen(640, false);
    EXPECT_EQ(layout.bitmap, bitmap);
    std::vector<int> ids;
    for (const int id : layout.entries)
        if (id)
            ids.push_back(id);
    return ids;
}

// One glyph alone, drawn as the strips draw it; `drawn` tells whether it had one of its own.
Surface DrawAlone(int id, bool& drawn) {
    artgen::ArtSet set;
    set.AddOpaque("glyph.bmp", kSize, kSize, kWhite,
                  [&](artgen::Paint& p) { drawn = artgen::DrawGameToolbarGlyph(p.Cr(), id); });
    return set.Sheets().front().pixels;
}

int Distance(Colour a, Colour b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
    return d;
}

// Pixels of two 20 x 20 cells (at ax and bx) that differ visibly; greyed: only the pixels
// the toolbar keeps when it greys a disabled button (the others take the face colour).
int Differing(const Surface& a, int ax, const Surface& b, int bx, bool greyed) {
    int n = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if ((!greyed || (x + y) % 2 == 1) &&
                Distance(a.Pixel(ax + x, y) & kColourMask, b.Pixel(bx + x, y) & kColourMask) > 90)
                ++n;
    return n;
}

TEST(GameToolbarArtTest, EveryButtonHasAGlyphTellableFromEveryOtherAlsoGreyed) {
    std::set<int> ids;
    for (const int bitmap : {1, 2, 3})
        for (const int id : Buttons(bitmap))
            ids.insert(id);
    ASSERT_GE(ids.size(), 30u);
    const Surface blank = Surface(kSize, kSize, kWhite);
    std::vector<std::pair<int, Surface>> glyphs;
    for (const int id : ids) {
        bool drawn = false;
        glyphs.emplace_back(id, DrawAlone(id, drawn));
        EXPECT_TRUE(drawn) << "no glyph for command " << id;
        // Enough ink to read, and enough of it left on a greyed button.
        EXPECT_GE(Differing(glyphs.back().second, 0, blank, 0, false), 40) << id;
        EXPECT_GE(Differing(glyphs.back().second, 0, blank, 0, true), 20) << id;
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            const auto& [a, sa] = glyphs[i];
            const auto& [b, sb] = glyphs[j];
            // The closest pair are the zoom lenses, told apart by the bar of the plus.
            EXPECT_GE(Differing(sa, 0, sb, 0, false), 14) << a << " looks like " << b;
            EXPECT_GE(Differing(sa, 0, sb, 0, true), 7) << a << " greyed looks like " << b;
        }
}

TEST(GameToolbarArtTest, CommandsWithoutAGlyphFallBackToARoundel) {
    bool drawn = true;
    const Surface roundel = DrawAlone(9999, drawn);
    EXPECT_FALSE(drawn);
    EXPECT_GT(Differing(roundel, 0, Surface(kSize, kSize, kWhite), 0, false), 40);
}

TEST(GameToolbarArtTest, StripsHoldTheLayoutsButtonsInOrder) {
    artgen::ArtSet set;
    artgen::AddResources(set);
    for (const int bitmap : {1, 2, 3}) {
        const std::string path = "res/kvToolbar" + std::to_string(bitmap) + ".bmp";
        const artgen::Sheet* strip = set.Find(path);
        ASSERT_NE(strip, nullptr) << path;
        const std::vector<int> ids = Buttons(bitmap);
        ASSERT_EQ(strip->pixels.Width(), kSize * int(ids.size())) << path;
        EXPECT_EQ(strip->pixels.Height(), kSize) << path;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            bool drawn = false;
            EXPECT_EQ(Differing(strip->pixels, kSize * int(i), DrawAlone(ids[i], drawn), 0, false),
                      0)
                << path << " cell " << i << " is not command " << ids[i];
        }
    }
}

} // namespace
