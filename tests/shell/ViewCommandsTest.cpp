// The zoom steps both frames take between the four view modes.

#include "shell/ViewCommands.h"

#include <gtest/gtest.h>

TEST(ViewCommands, ZoomStepsWalkTheModesAndStopAtTheirEnds) {
    struct Case {
        int mode, in, out;
    };
    // In: 1 -> 0 -> 3 -> 2; out: 2 -> 3 -> 0 -> 1. A mode out of range stays.
    for (const Case c : {Case{0, 3, 1}, Case{1, 0, 1}, Case{2, 2, 3}, Case{3, 2, 0},
                         Case{-1, -1, -1}, Case{4, 4, 4}}) {
        EXPECT_EQ(ViewCommands::ZoomInMode(c.mode), c.in) << c.mode;
        EXPECT_EQ(ViewCommands::ZoomOutMode(c.mode), c.out) << c.mode;
    }
}
