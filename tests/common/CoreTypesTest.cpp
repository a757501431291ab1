/*
 * Pins down the exact results of the low-level helpers: text, random numbers, linked lists, hex
 * positions and ranges, callbacks and the wait cursor. Expected seeds and buffer lengths are
 * exact, so a change in arithmetic or truncation fails here. The random tests share process-wide
 * state, the global generator and the seed provider. They therefore reseed or replace the global
 * generator before they compare its draws, which keeps them independent of test order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/HexPos.h"
#include "common/HexRange.h"
#include "common/IntrusiveList.h"
#include "common/MemberCallback.h"
#include "common/Random.h"
#include "common/SeedSource.h"
#include "common/String.h"
#include "common/WaitCursor.h"
#include "tests/support/ScriptedRandom.h"

TEST(String, NeverNullAndSelfOperations) {
    String empty;
    EXPECT_STREQ(empty.c_str(), "");
    String fromNull(static_cast<const char*>(nullptr));
    EXPECT_STREQ(fromNull.c_str(), "");

    String s("abc");
    s.AssignString(s);
    EXPECT_EQ(s, "abc");
    s.Append(nullptr).Append("");
    EXPECT_EQ(s, "abc");
    // Source and destination are the same buffer, so the append has to cope with that buffer
    // growing or moving while it is being read.
    s.AppendString(s);
    EXPECT_EQ(s, "abcabc");
    s.Assign(nullptr);
    EXPECT_EQ(s.Length(), 0u);

    EXPECT_EQ(Concat(nullptr, "x"), "x");
    EXPECT_EQ(Concat("x", nullptr), "x");
    EXPECT_EQ(ConcatTextString("a", String("b")), "ab");
    EXPECT_EQ(ConcatStringText(String("a"), "b"), "ab");
    EXPECT_TRUE(StringDiffersText(String("a"), "A")); // bytewise, case matters
}

TEST(String, ReadLineKeepsAtMostTheBufferAndLeavesTheRest) {
    const std::string longLine(12000, 'x');
    std::istringstream in(longLine + "y\nnext\n");
    String s;
    ASSERT_TRUE(s.ReadLine(in));
    EXPECT_EQ(s.Length(), 10239u);
    String rest;
    // The first read stops at 10239 characters and leaves the remainder in the stream. Of the
    // 12001 characters before the newline, 1762 are left for this read: 1761 times x, then the y.
    ASSERT_TRUE(rest.ReadLine(in));
    EXPECT_EQ(rest.str(), std::string(12000 - 10239, 'x') + "y");
    ASSERT_TRUE(rest.ReadLine(in));
    EXPECT_EQ(rest, "next");
    EXPECT_FALSE(rest.ReadLine(in));
    EXPECT_EQ(rest, "");
}

TEST(String, ReadLineAtTheBufferBoundary) {
    // Up to 10239 characters a line is read whole with its newline; one more leaves the
    // last character for the next read.
    struct Case {
        std::size_t length;
        std::size_t kept;
        std::string next;
    } cases[] = {{10238, 10238, "next"}, {10239, 10239, "next"}, {10240, 10239, "x"}};
    for (const Case& c : cases) {
        std::istringstream in(std::string(c.length, 'x') + "\nnext\n");
        String s;
        ASSERT_TRUE(s.ReadLine(in)) << c.length;
        EXPECT_EQ(s.Length(), c.kept) << c.length;
        ASSERT_TRUE(s.ReadLine(in)) << c.length;
        EXPECT_EQ(s, c.next.c_str()) << c.length;
    }
}

TEST(String, ReadLineLastLineWithoutNewlineAndOtherDelimiter) {
    std::istringstream in("a,b");
    String s;
    EXPECT_TRUE(s.ReadLine(in, ','));
    EXPECT_EQ(s, "a");
    // Reaching the end of the input after at least one character is not a failure, so a last line
    // without its delimiter still counts.
    EXPECT_FALSE(s.ReadLine(in, ',').fail());
    EXPECT_EQ(s, "b");
}

TEST(String, ReadWordStopsAt1023Characters) {
    std::istringstream in("  first " + std::string(1100, 'w'));
    String s;
    s.ReadWord(in);
    EXPECT_EQ(s, "first");
    s.ReadWord(in);
    // A long word is cut, not dropped: 1023 characters now and the other 77 from the next call, so
    // one word of input can come out as two.
    EXPECT_EQ(s.Length(), 1023u);
    s.ReadWord(in);
    EXPECT_EQ(s.Length(), 1100u - 1023u);
}

TEST(String, FromStreamTakesTheText) {
    std::ostringstream out;
    out << "Hex " << 3;
    String s = String::StringFromStream(out);
    EXPECT_EQ(s, "Hex 3");
    EXPECT_EQ(out.str(), "");
}

TEST(Random, BitExactSequence) {
    Random r(0);
    // One step computes seed * 1103515245 + 12345, and the draw is the low 31 bits of the new seed
    // divided by 2^31. From seed 0 the product vanishes and leaves 12345.
    EXPECT_DOUBLE_EQ(r.Next(), 12345.0 / 2147483648.0);
    EXPECT_EQ(r.CurrentSeed(), 12345);
    // The second step overflows 32 bits: 12345 * 1103515245 + 12345 mod 2^32.
    const std::uint32_t expected = 12345u * 1103515245u + 12345u;
    r.Next();
    EXPECT_EQ(static_cast<std::uint32_t>(r.CurrentSeed()), expected);
    // From seed 1 the low 31 bits run as in the classic C library example generator; the
    // second and fourth seeds have the top bit set and are stored negative.
    Random one(1);
    for (const std::uint32_t low : {1103527590u, 377401575u, 662824084u, 1147902781u, 2035015474u})
        EXPECT_EQ(one.Next(), low / 2147483648.0) << low;
    EXPECT_EQ(static_cast<std::uint32_t>(one.CurrentSeed()), 4182499122u);
    Random neg(-1);
    // The new seed is -1103515245 + 12345, which is negative. Dropping its sign bit leaves
    // 1043980748, so the draw is about 0.486 and not below zero.
    const double v = neg.Next();
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
}

// Discarding n draws leaves the generator where n draws leave it, for runs that cross
// many binary digits and seeds whose products wrap; a scripted generator is stepped
// through its own script.
TEST(Random, DiscardLeavesTheStateOfAsManyDraws) {
    // The smallest seed is written as -2147483647 - 1 because 2147483648 does not fit an int, and
    // the braced list needs a single element type.
    for (const std::int32_t seed : {0, 1, -1, 12345, 0x7fffffff, -2147483647 - 1})
        for (const std::uint32_t n : {0u, 1u, 2u, 3u, 7u, 64u, 1000u, 1681u, 65537u}) {
            Random drawn(seed), discarded(seed);
            for (std::uint32_t i = 0; i < n; ++i)
                drawn.Next();
            discarded.Discard(n);
            EXPECT_EQ(discarded.CurrentSeed(), drawn.CurrentSeed()) << seed << " " << n;
            EXPECT_EQ(discarded.Next(), drawn.Next()) << seed << " " << n;
        }
    test_support::ScriptedRandom scripted({0.1, 0.2, 0.3, 0.4});
    scripted.Discard(2);
    EXPECT_DOUBLE_EQ(scripted.Next(), 0.3);
}

TEST(Random, ClockFormulaAndInjectableSeed) {
    // The 16-bit halves trade places: 0x5678 moves to the top and 0x1234 is added below it, giving
    // 0x56781234.
    EXPECT_EQ(ClockSeedOf(0x12345678), static_cast<std::int32_t>(0x56780000u + 0x1234u));
    // The arithmetic shift of a negative time keeps only 15 bits of the high half.
    EXPECT_EQ(ClockSeedOf(-1), static_cast<std::int32_t>(0xffff0000u + 0x7fffu));
    ScopedSeedProvider fixed([] { return 77; });
    Random r;
    EXPECT_EQ(r.CurrentSeed(), 77);
}

TEST(Random, GlobalGeneratorAndRandomInt) {
    SeedRandom(5);
    Random copy(5);
    EXPECT_DOUBLE_EQ(RandomUniform(), copy.Next());
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RandomInt(1), 1);
        const int d = RandomInt(6);
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 6);
    }
}

namespace {
// Scripted draws; a draw past the script fails the test.
using ScriptedRandom = test_support::StrictScriptedRandom;
} // namespace

TEST(Random, ScopedGlobalReplacement) {
    test_support::ScriptedRandom scripted({0.5, 0.99});
    {
        ScopedGlobalRandom use(scripted);
        // The result is the whole part of draw * n, plus 1: 0.5 * 6 = 3 gives 4, and 0.99 * 6 =
        // 5.94 gives 6.
        EXPECT_EQ(RandomInt(6), 4);
        EXPECT_EQ(RandomInt(6), 6);
    }
    EXPECT_NE(&GlobalRandom(), &scripted);
}

TEST(RandomHolder, TieBreakFollowsTheReservoirRule) {
    // Draws 0.9, 0.4, 0.2: the first is always taken (0.9 < 1), the second needs < 1/2,
    // the third < 1/3.
    RandomHolder holder(std::make_unique<ScriptedRandom>(std::vector<double>{0.9, 0.4, 0.34}));
    EXPECT_TRUE(holder.Choose());
    EXPECT_TRUE(holder.Choose());
    // 0.34 lies just above 1/3, so the third candidate is refused. Taking the k-th candidate with
    // chance 1/k leaves all candidates seen so far equally likely to be the one held.
    EXPECT_FALSE(holder.Choose());
    RandomHolder single(123);
    EXPECT_TRUE(single.Choose());
}

TEST(RandomHolder, DoesNotTouchTheGlobalGenerator) {
    SeedRandom(42);
    RandomHolder holder(7);
    holder.Choose();
    holder.Choose();
    Random reference(42);
    EXPECT_DOUBLE_EQ(RandomUniform(), reference.Next());
}

namespace {
std::vector<int> Values(const IntrusiveList<int>& list) {
    return std::vector<int>(list.begin(), list.end());
}
// Checks the link invariants: the head's prev is the tail, others point back.
void ExpectLinked(const IntrusiveList<int>& list) {
    const auto* head = list.Head();
    if (!head)
        return;
    const IntrusiveList<int>::Node* last = head;
    // The next chain ends in null while prev wraps from head to tail, so a forward walk must
    // follow next. With a single node the loop does not run and the head must be its own prev.
    for (const auto* p = head->next; p; p = p->next) {
        EXPECT_EQ(p->prev, last);
        last = p;
    }
    EXPECT_EQ(head->prev, last);
    EXPECT_EQ(list.Tail(), last);
}
} // namespace

TEST(IntrusiveList, AppendPushFrontInsertBeforeRemove) {
    IntrusiveList<int> list;
    list.InsertBefore(nullptr, 1); // a null node appends
    list.Append(3);
    auto* three = list.Tail();
    list.InsertBefore(three, 2);
    list.InsertBefore(list.Head(), 0); // new head keeps the tail as its prev
    ExpectLinked(list);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.Head()->prev, three);

    list.PushFront(-1);
    list.Remove(list.Tail());
    list.Remove(list.Head());
    list.Remove(list.At(1));
    ExpectLinked(list);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 2}));
    EXPECT_EQ(list.Take(list.Head()), 0);
    EXPECT_EQ(list.Take(list.Head()), 2);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Tail(), nullptr);
}

TEST(IntrusiveList, CopyIsDeepAndAppendAllKeepsOrder) {
    IntrusiveList<IntrusiveList<int>> outer;
    IntrusiveList<int> inner;
    inner.Append(1);
    inner.Append(2);
    outer.Append(inner);
    IntrusiveList<IntrusiveList<int>> copy(outer);
    copy.Head()->value.Append(3);
    EXPECT_EQ(Values(outer.Head()->value), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(copy.Head()->value), (std::vector<int>{1, 2, 3}));

    // Appending a list to itself must stop at the tail it had at the start; a walk to the null
    // next would chase the nodes it adds and never end.
    inner.AppendAll(inner);
    ExpectLinked(inner);
    EXPECT_EQ(Values(inner), (std::vector<int>{1, 2, 1, 2}));
    HexList hexes;
    hexes.Append(HexPos(1, 2));
    HexList more;
    more.Append(HexPos(0, 0));
    more.AppendAll(hexes);
    EXPECT_EQ(more.Tail()->value, HexPos(1, 2));
}

TEST(HexRange, EmptyUntilARealHexIsIncluded) {
    HexRange r;
    EXPECT_TRUE(r.IsEmpty());
    // (-1, -1) is no hex and must not widen the range, or both minimums would stay at -1 through
    // the later calls.
    r.Include(-1, -1);
    EXPECT_TRUE(r.IsEmpty());
    r.Include(4, 2);
    EXPECT_FALSE(r.IsEmpty());
    r.Include(1, 7);
    EXPECT_EQ(r.xMin, 1);
    EXPECT_EQ(r.xMax, 4);
    EXPECT_EQ(r.yMin, 2);
    EXPECT_EQ(r.yMax, 7);
    // The arguments run xMin, yMin, xMax, yMax, and they replace the earlier bounds instead of
    // widening them.
    r.Set(0, 1, 2, 3);
    EXPECT_EQ(r.yMin, 1);
    EXPECT_EQ(r.xMax, 2);
}

TEST(HexPos, TextForm) {
    std::istringstream in("3 -1");
    HexPos h;
    h.Read(in);
    EXPECT_EQ(h, HexPos(3, -1));
    std::ostringstream out;
    out << HexPos(10, 20);
    EXPECT_EQ(out.str(), "10 20");
    EXPECT_TRUE(HexPos().IsNone());
}

namespace {
struct Target {
    int calls = 0;
    int Hit() { return ++calls; }
};
} // namespace

TEST(MemberCallbackAndWaitCursor, Basics) {
    Target t;
    MemberCallbackFor<Target> cb(&t, &Target::Hit);
    MemberCallback& base = cb;
    EXPECT_EQ(base.Invoke(), 1);
    EXPECT_EQ(base.Invoke(), 2);

    { WaitCursor nothingInstalled; } // with no display it does nothing

    int shows = 0;
    int restores = 0;
    static int token;
    WaitCursor::InstallHooks({[&]() -> void* {
                                  ++shows;
                                  return &token;
                              },
                              [&](void* p) {
                                  EXPECT_EQ(p, &token);
                                  ++restores;
                              }});
    {
        WaitCursor w;
        // Only the first Restore reaches the hook. The second call and the destructor find nothing
        // left to restore, so the count stays at 1.
        w.Restore();
        w.Restore();
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(restores, 1);
    // The hooks capture shows and restores by reference, so they must be removed before these
    // locals go out of scope.
    WaitCursor::InstallHooks({});
}

TEST(Random, TouchingTheGlobalGeneratorTakesNoSeed) {
    ScopedSeedProvider counting(ScopedSeedProvider::Counting(100));
    Random other;
    GlobalRandom();
    RandomUniform();
    Random next;
    // The provider counts up from 100: other takes 100 and next takes 101. Had creating or using
    // the global generator asked for a seed, next would be higher. InitGlobalRandom does ask, and
    // gets 102.
    EXPECT_EQ(next.CurrentSeed(), other.CurrentSeed() + 1);
    InitGlobalRandom();
    EXPECT_EQ(GlobalRandom().CurrentSeed(), 102);
}
