#include "shell/KeyRepeat.h"

#include <gtest/gtest.h>

namespace {

constexpr int kEsc = 27, kF = 'F';

TEST(KeyRepeatTest, HeldKeysRepeatAndEveryFreshPressCounts) {
    KeyRepeat k;
    EXPECT_FALSE(k.Pressed(kEsc, 0));  // first press
    EXPECT_TRUE(k.Pressed(kEsc, 500)); // the auto-repeat's first
    EXPECT_TRUE(k.Pressed(kEsc, 540)); // and the next ones
    k.Released(kEsc);
    EXPECT_FALSE(k.Pressed(kEsc, 560)); // pressed again after its release
    EXPECT_FALSE(k.Pressed(kF, 570));   // another key while Esc is held
    k.Released(kEsc);                   // Esc's release does not end F's press
    EXPECT_TRUE(k.Pressed(kF, 600));
}

// A release that went to another window is never seen: the next press still counts once
// the focus went away, or a second after the last press.
TEST(KeyRepeatTest, AMissedReleaseLosesNoLaterPress) {
    KeyRepeat k;
    EXPECT_FALSE(k.Pressed(kEsc, 0));
    k.Forget();
    EXPECT_FALSE(k.Pressed(kEsc, 100));
    EXPECT_FALSE(k.Pressed(kEsc, 100 + KeyRepeat::kRepeatWithinMs));
    EXPECT_FALSE(k.Pressed(kEsc, 50)); // a clock that went back is no repeat either
}

} // namespace
