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

} // namespace
