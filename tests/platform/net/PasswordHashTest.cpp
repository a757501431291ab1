/*
 * Checks that a password hashed by HashPassword verifies again, that stored hashes with excessive
 * costs or a bad form are refused, and that plain passwords compare exactly.
 */
#include "platform/net/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, HashesVerifyAndRefuseWhatCostsTooMuch) {
    const std::string hash = HashPassword("Kanonier 7");
    ASSERT_TRUE(IsPasswordHash(hash));
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    EXPECT_NE(HashPassword("Kanonier 7"), hash) << "each hash has its own salt";
    EXPECT_TRUE(IsAcceptablePasswordHash(hash));
    EXPECT_EQ(VerifyPassword(hash, "Kanonier 7"), PasswordCheck::Match);
    EXPECT_EQ(VerifyPassword(hash, "kanonier 7"), PasswordCheck::Mismatch);
    EXPECT_EQ(HashPassword(""), "");
    EXPECT_FALSE(IsPasswordHash("Kanonier 7"));
    // The first three each raise one cost: 4194304 KiB (4 GiB) of memory, 4000 passes, 8 lanes.
    // The rest are another Argon2 variant and two incomplete strings.
    const char* refused[] = {
        "$argon2id$v=19$m=4194304,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaA",
        "$argon2id$v=19$m=65536,t=4000,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaA",
        "$argon2id$v=19$m=65536,t=2,p=8$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaA",
        "$argon2i$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaA",
        "$argon2id$v=19$m=65536",
        "$argon2id$garbage",
    };
    for (const char* h : refused) {
        EXPECT_FALSE(IsAcceptablePasswordHash(h)) << h;
        // Refused is kept apart from Mismatch: it speaks of the hash, not of the password.
        EXPECT_EQ(VerifyPassword(h, "x"), PasswordCheck::Refused) << h;
    }
}

TEST(PasswordHash, PlainPasswordsCompareWhole) {
    EXPECT_TRUE(PlainPasswordsEqual("secret", "secret"));
    // A matching prefix is not enough; the lengths must agree too.
    EXPECT_FALSE(PlainPasswordsEqual("secret", "secre"));
    EXPECT_FALSE(PlainPasswordsEqual("secret", "Secret"));
    EXPECT_TRUE(PlainPasswordsEqual("", ""));
}

} // namespace
