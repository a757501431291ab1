/*
 * Checks how ParameterData starts out, reads its numbers from a stream and turns rates into random
 * whole losses. FileOrder gives the indices in the order the numbers stand in a file, and FileText
 * turns that into text whose values name their own index, so a number stored in the wrong place
 * shows. The reading tests feed such text to Read, whole, cut short or altered. The loss tests
 * script the global generator, because the loss functions take none as an argument.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/ParameterData.h"
#include "common/Random.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// The indices in the order a file lists them, for a file of the given version.
std::vector<int> FileOrder(int version) {
    std::vector<int> order;
    auto run = [&](int first, int count) {
        for (int i = first; i < first + count; ++i)
            order.push_back(i);
    };
    run(0, 9);
    // Index order and file order part here, where 13 and 14 come ahead of 11 and 12, and again
    // where 173 to 177 precede 168 to 172 and 221 precedes 179.
    for (const int i : {9, 10, 13, 14, 11, 12})
        order.push_back(i);
    run(15, 88);
    run(103, 60);
    run(163, 5);
    run(173, 5);
    run(168, 5);
    order.push_back(178);
    order.push_back(221);
    run(179, 42);
    run(222, 11);
    // So far 9 + 6 + 88 + 60 + 15 + 2 + 42 + 11 = 233 numbers, all that a version 1 file has;
    // version 2 makes it 235 and version 3 makes it 236.
    if (version > 1) {
        order.push_back(233);
        order.push_back(-1); // the jungle flag
    }
    if (version > 2)
        order.push_back(234);
    return order;
}

// A file whose value for index i is 1000 + i; the flag is `jungle`.
std::string FileText(int version, int jungle = 0) {
    std::ostringstream out;
    int n = 0;
    for (const int i : FileOrder(version)) {
        const int value = i == 0 ? version : i == -1 ? jungle : 1000 + i;
        out << value << (++n % 10 == 0 ? '\n' : ' ');
    }
    return out.str();
}

// Draws that a test scripts; a draw past the script fails the test.
using ScriptedRandom = test_support::StrictScriptedRandom;

} // namespace

TEST(ParameterData, Defaults) {
    const ParameterData p;
    struct Case {
        int index;
        std::int32_t value;
    } cases[] = {{0, 3},    {1, 40},   {2, 10},   {3, 24},    {8, 5},     {9, 6},    {10, 60},
                 {11, 24},  {12, 240}, {13, 12},  {14, 120},  {15, 0},    {36, 0},   {37, 1},
                 {102, 1},  {103, 0},  {162, 0},  {163, 100}, {177, 100}, {178, 4},  {179, 0},
                 {220, 0},  {222, 20}, {223, 24}, {224, 10},  {228, 32},  {229, 10}, {230, 600},
                 {231, 30}, {232, 50}, {233, 20}, {234, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(p[c.index], c.value) << c.index;
    EXPECT_TRUE(p.JungleIndirectFire());
}

TEST(ParameterData, FileOrderDiffersFromIndexOrder) {
    ParameterData p;
    std::istringstream in(FileText(3, 1));
    ASSERT_TRUE(p.Read(in));
    EXPECT_EQ(p[0], 3);
    for (int i = 1; i < Param::kCount; ++i)
        EXPECT_EQ(p[i], 1000 + i) << i;
    EXPECT_TRUE(p.JungleIndirectFire());
}

TEST(ParameterData, OlderVersionsKeepWhatTheyLack) {
    struct Case {
        int version;
        int jungle;
        bool jungleAfter;
        std::int32_t smoke, tunnel;
    } cases[] = {
        {1, 0, false, -7, -8}, // 233 numbers: 233, the flag and 234 keep the previous file's
        {2, 0, false, 1233, -8},
        {2, 7, true, 1233, -8},
        {3, 0, false, 1233, 1234},
    };
    for (const Case& c : cases) {
        ParameterData p;
        // FileText writes no negative number here, so finding one of these afterwards proves that
        // Read left the entry alone.
        p.SetValue(Param::kSmokeHeight, -7);
        p.SetValue(Param::kTunnelMoveCost, -8);
        p.SetJungleIndirectFire(false);
        const std::string text = FileText(c.version, c.jungle);
        std::istringstream in(text);
        ASSERT_TRUE(p.Read(in)) << c.version;
        // The stored version ends as 3 after an older file too, so it does not tell which version
        // was read.
        EXPECT_EQ(p[Param::kVersion], 3);
        EXPECT_EQ(p[Param::kVehicleFireFactor], 1232);
        EXPECT_EQ(p[Param::kSmokeHeight], c.smoke) << c.version;
        EXPECT_EQ(p[Param::kTunnelMoveCost], c.tunnel) << c.version;
        EXPECT_EQ(p.JungleIndirectFire(), c.jungleAfter) << c.version;
    }
    EXPECT_EQ(FileOrder(1).size(), 233u);
}

TEST(ParameterData, ShortOrBadFileFailsKeepingWhatWasRead) {
    for (const char* tail : {"", " x"}) {
        std::string text = FileText(3);
        // 1015 is the sixteenth number and has a space on both sides, not a line break. The cut
        // leaves fifteen numbers ending in 1012; the text then either runs out or goes on with a
        // letter where a number is due.
        text = text.substr(0, text.find(" 1015 ")) + tail; // up to index 14
        ParameterData p;
        std::istringstream in(text);
        EXPECT_FALSE(p.Read(in)) << tail;
        EXPECT_EQ(p[Param::kAttackHigh], 1012);
        EXPECT_EQ(p[Param::kTerrainHeight], 0);
        EXPECT_EQ(p[Param::kVersion], 3);
    }
}

TEST(ParameterData, DivisorsOfTheRulesMustBePositive) {
    struct Case {
        int index;
        std::int32_t value;
    } cases[] = {{Param::kHardVehicleArmor, 0},
                 {Param::kHardVehicleArmor, -3},
                 {Param::kMoveImmobileFactor, 0},
                 {Param::kMoveImmobileFactor, -1}};
    for (const Case& c : cases) {
        std::istringstream source(FileText(3));
        std::ostringstream out;
        for (const int i : FileOrder(3)) {
            int value = 0;
            source >> value;
            // The flag's entry, -1, matches no tested index, so just the one divisor changes and
            // the other numbers keep their places.
            out << (i == c.index ? c.value : value) << ' ';
        }
        ParameterData p;
        const std::int32_t before = p[c.index];
        std::istringstream in(out.str());
        EXPECT_FALSE(p.Read(in)) << c.index << " " << c.value;
        EXPECT_EQ(p[c.index], before);
        EXPECT_EQ(p[Param::kTunnelMoveCost], 1234); // the rest was read
    }
}

TEST(ParameterData, RandomLossDraws) {
    // d = 2.25 whatever u1 is: the result is 3 when u2 < 0.25, else 2.
    struct Case {
        double u2;
        int result;
    } cases[] = {{0.0, 3}, {0.2499, 3}, {0.25, 2}, {0.9, 2}};
    for (const Case& c : cases) {
        // The first draw places d between the low and high rates and the second decides the
        // rounding. d is base x rate / 10000, here 100 x 225 / 10000 = 2.25.
        ScriptedRandom r({0.5, c.u2});
        ScopedGlobalRandom scope(r);
        EXPECT_EQ(RandomLoss(100, 225, 225), c.result) << c.u2;
        EXPECT_EQ(r.Draws(), 2u);
    }
    {
        ScriptedRandom r({0.5, 0.0});
        ScopedGlobalRandom scope(r);
        EXPECT_EQ(RandomLoss(100, 0, 100), 1); // d = 0.5, u2 below the fraction
    }
    const ParameterData p;
    {
        // FireLoss(0) is 0 and still takes two draws.
        ScriptedRandom r({0.7, 0.1});
        ScopedGlobalRandom scope(r);
        EXPECT_EQ(p.FireLoss(0), 0);
        EXPECT_EQ(r.Draws(), 2u);
    }
    {
        // u1 picks the point between low and high: ScaledFireLoss uses 5 x base.
        ScriptedRandom r({0.5, 0.99, 1.0 - 1e-9, 0.99, 0.0, 0.99, 0.0, 0.99});
        ScopedGlobalRandom scope(r);
        // With a base of 10000, d is the rate itself, and a whole 33 has no fraction for the
        // second draw to round up. The scaled call gets the same rates from 5 x 2000, and a first
        // draw of 0.0 gives the low rates 24 and 12.
        EXPECT_EQ(p.FireLoss(10000), 33);      // 6 + 0.5 x 54
        EXPECT_EQ(p.ScaledFireLoss(2000), 60); // d just below 60, rounded up
        EXPECT_EQ(p.AttackLoss(10000), 24);
        EXPECT_EQ(p.DefendLoss(10000), 12);
    }
    Random seeded(1234);
    ScopedGlobalRandom scope(seeded);
    for (int i = 0; i < 1000; ++i) {
        const int loss = p.FireLoss(10000);
        ASSERT_GE(loss, 6);
        ASSERT_LE(loss, 60);
    }
}
