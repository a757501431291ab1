// Masked bitmaps, save-unders and strip animations.
#include <gtest/gtest.h>

#include "display/MaskedBitmap.h"
#include "display/SpriteAnimation.h"

namespace {

constexpr Colour kKey = Rgb(255, 0, 255);
// Differs from the key and from the dot colours, so a pixel still showing it was not drawn over.
constexpr Colour kGround = Rgb(10, 20, 30);

// A strip of 4 cells of 4 x 4 pixels: cell i has a 2 x 2 dot of colour i + 1 in its middle.
Surface Strip(Colour key) {
    // The dots stay clear of the cell borders, so the top left pixel keeps the key colour that
    // FromBitmap picks up.
    Surface s(16, 4, key);
    for (int i = 0; i < 4; ++i)
        s.Fill({4 * i + 1, 1, 4 * i + 3, 3}, static_cast<Colour>(i + 1));
    return s;
}

TEST(MaskedBitmapTest, TopLeftColourIsTransparentEvenWhenBlack) {
    for (Colour key : {kKey, Colour(0)}) {
        Surface strip = Strip(key);
        if (key == 0)
            strip.Fill({1, 1, 3, 3}, Rgb(200, 0, 0));
        const MaskedBitmap m = MaskedBitmap::FromBitmap(strip);
        EXPECT_EQ(m.Key(), key);
        Surface dc(4, 4, kGround);
        m.Draw(dc, {0, 0, 4, 4}, {0, 0});
        EXPECT_EQ(dc.Pixel(0, 0), kGround);
        EXPECT_NE(dc.Pixel(1, 1), kGround);
    }
}

TEST(SpriteAnimationTest, FourFramesThenTheEnd) {
    const MaskedBitmap sheet = MaskedBitmap::FromBitmap(Strip(kKey));
    Surface dc(10, 10, kGround);
    SpriteAnimation a(4, 4);
    // With -1 there is no frame to go back to, so the animation ends after its 4 frames.
    a.Start(dc, {3, 3, 7, 7}, &sheet, {0, 0}, 4, -1);
    for (int i = 0; i < 4; ++i) {
        // Each step puts back what the last frame covered, then draws the next. The target starts
        // at (3, 3), so the dot begins at (4, 4) while the transparent corner keeps the ground.
        EXPECT_TRUE(a.RestoreAndStep(dc));
        EXPECT_EQ(dc.Pixel(4, 4), Colour(i + 1));
        EXPECT_EQ(dc.Pixel(3, 3), kGround);
    }
    EXPECT_FALSE(a.RestoreAndStep(dc));
    EXPECT_EQ(dc.Pixel(4, 4), kGround); // the last frame is erased, nothing drawn
}

TEST(SpriteAnimationTest, RestartFrameLoops) {
    const MaskedBitmap sheet = MaskedBitmap::FromBitmap(Strip(kKey));
    Surface dc(10, 10, kGround);
    SpriteAnimation a(4, 4);
    // Restart frame 2 counts from 0: after colour 4 the run returns to the cell of colour 3.
    a.Start(dc, {0, 0, 4, 4}, &sheet, {0, 0}, 4, 2);
    std::vector<Colour> shown;
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(a.RestoreAndStep(dc));
        shown.push_back(dc.Pixel(1, 1));
    }
    EXPECT_EQ(shown, (std::vector<Colour>{1, 2, 3, 4, 3, 4, 3, 4}));
}

} // namespace

#include "common/WaitCursor.h"
#include "display/BusyCursor.h"
#include "platform/Prompts.h"

namespace {

TEST(BusyCursorTest, WaitCursorShowsThePromptsBusyCursor) {
    ScriptedPrompts prompts;
    Prompts::Install(&prompts);
    InstallBusyCursorHooks();
    {
        // The inner block ends the wait cursor's life before the depth is checked again.
        WaitCursor wait;
        EXPECT_EQ(prompts.BusyDepth(), 1);
    }
    EXPECT_EQ(prompts.BusyDepth(), 0);
    // The hooks and the installed pointer outlive this test, but `prompts` is a local, so both are
    // taken back before it goes.
    WaitCursor::InstallHooks({});
    Prompts::Install(nullptr);
}

} // namespace
