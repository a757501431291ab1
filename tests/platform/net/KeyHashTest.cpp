/*
 * Pins HashSessionKey as a repeatable function of key and salt, with a 64-character result that
 * does not show the key.
 */
#include "platform/net/KeyHash.h"

#include <gtest/gtest.h>

namespace {

const ApplicationId kSalt = {'k', 'v', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

TEST(KeyHashTest, TheSameKeyGivesTheSameHashAndNeverItself) {
    const std::string h = HashSessionKey("tiger lily", kSalt);
    EXPECT_EQ(h.size(), 64u);
    EXPECT_EQ(h.find("tiger"), std::string::npos);
    EXPECT_EQ(HashSessionKey("tiger lily", kSalt), h);
    EXPECT_NE(HashSessionKey("tiger lilY", kSalt), h);
    // One changed salt byte is enough: the key alone must not decide the hash.
    ApplicationId other = kSalt;
    other[0] = 'x';
    EXPECT_NE(HashSessionKey("tiger lily", other), h);
    EXPECT_EQ(HashSessionKey("", kSalt), "");
}

} // namespace
