#include "shell/AutoSaveRule.h"

#include <gtest/gtest.h>

#include "shell/DialogPlacement.h"

namespace {

TEST(AutoSaveRule, SavesUnlessTheComputerPlaysOnItsOwnACallerOrAReplay) {
    struct Case {
        bool on;
        std::int32_t control, mode;
        bool replaying, saves;
    };
    const Case cases[] = {
        {true, 0, 0, false, true}, {false, 0, 0, false, false}, {true, 1, 0, false, false},
        {true, 2, 0, false, true}, {true, 0, 2, false, false},  {true, 0, 1, false, true},
        {true, 0, 3, false, true}, {true, 0, 0, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoSaveRule::ShouldSave(c.on, c.control, c.mode, c.replaying), c.saves)
            << c.on << c.control << c.mode << c.replaying;
}

TEST(DialogPlacement, TheCentreAtThreeQuartersOfTheParent) {
    EXPECT_EQ(PlaceAtThreeQuarters(Rect::FromSize(100, 50, 800, 600), Size{200, 101}),
              (Point{100 + 600 - 100, 50 + 450 - 50}));
    EXPECT_EQ(PlaceAtThreeQuarters(Rect::FromSize(0, 0, 3, 3), Size{1, 1}), (Point{2, 2}));
    // A huge parent does not overflow.
    EXPECT_EQ(PlaceAtThreeQuarters(Rect{0, 0, 2000000000, 2000000000}, Size{0, 0}),
              (Point{1500000000, 1500000000}));
}

TEST(DialogPlacement, TheScreenCornerKeepsTheWindowWhole) {
    // Small enough: 520 from the right, 360 from the bottom.
    EXPECT_EQ(PlaceInScreenCorner(Size{1280, 800}, Size{472, 340}), (Point{760, 440}));
    // Taller than 360: its bottom stays on the screen.
    EXPECT_EQ(PlaceInScreenCorner(Size{1600, 1200}, Size{472, 424}), (Point{1080, 776}));
    // Wider than 520 too.
    EXPECT_EQ(PlaceInScreenCorner(Size{1600, 1200}, Size{600, 424}), (Point{1000, 776}));
    // A screen smaller than the window: its top-left corner shows.
    EXPECT_EQ(PlaceInScreenCorner(Size{300, 200}, Size{472, 424}), (Point{0, 0}));
}

TEST(DialogPlacement, BelowThePicturesHeadline) {
    struct Case {
        Rect screen;
        Size own;
        Point expected;
    };
    const Size picture{640, 480};
    const Case cases[] = {
        // Centred it would cover the headline (picture top 160, its quarter ends at 280).
        {Rect::FromSize(0, 0, 1280, 800), Size{494, 380}, Point{393, 288}},
        // On a screen of the picture's height the headline's quarter ends at 120; the
        // window's bottom stays on the screen.
        {Rect::FromSize(0, 0, 800, 480), Size{400, 300}, Point{200, 128}},
        {Rect::FromSize(0, 0, 800, 480), Size{400, 400}, Point{200, 80}},
        // A small window centred on a large screen is below the headline already.
        {Rect::FromSize(0, 0, 1600, 1200), Size{200, 100}, Point{700, 550}},
        // A window taller than the screen keeps its top on it.
        {Rect::FromSize(10, 20, 800, 600), Size{400, 700}, Point{210, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBelowHeadline(c.screen, picture, c.own), c.expected)
            << c.screen.Width() << " x " << c.screen.Height() << ", " << c.own.height;
}

} // namespace
