#include "net/RemoteMessage.h"

#include <gtest/gtest.h>

namespace {

// Every opcode: its text parses, and the parsed message writes the same text back.
TEST(RemoteMessageTest, EveryOpcodeRoundTrips) {
    const std::string hexState = "1 15 0 2 6 100 0 0 2 1 -1 0 0 0";
    const std::string tallies = "0 1 0 0\n0 3 0 0\n2 0 0 1\n5 0 0 2\n 3 4 4 2 2";
    const char* texts[] = {
        "A30",
        "B12 5 2 1 0",
        "C1 0",
        "C1",
        "D3 4",
        "E1 7 8 3",
        "F7 8 Squad breaks!",
        "F7 8 ",
        "G15 0 2 6 100 0 256",
        "J4 4 15",
        "a9 10",
        "b9 10 25 0",
        "b9 10 0 -1",
        "c01Hello over there",
        "c10",
        "d1 4294967295 Anna",
        "e7 0 Bert Berg",
        "f2 1 3 4 4 9 9",
        "f0 4 4 9 9",
        "i0",
        "i3",
        "j2",
        "k",
        "ksecret key\nwith two lines",
        "l12 5",
        "m42 0 1 6 6 1",
        "p",
        "q",
        "r0",
        "S2 146 4 0 1 3 2",
        "s1\n7\nA battle\n...",
        "t0 2 3\n11\n12\n13",
        "t1 5 0",
        "u1 3 Cleo",
        "w2",
        "y0 1",
        "z",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto m = RemoteMessage::Parse(text);
        ASSERT_TRUE(m) << RemoteMessage::Refusal(text);
        EXPECT_EQ(m->Text(), text);
    }
    // Records keep their text for the battle to read.
    for (char op : {'g', 'h', 'o'}) {
        const std::string text = std::string(1, op) + "3 4 " + hexState;
        auto m = RemoteMessage::Parse(text);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->records, std::vector<std::string>{hexState});
        EXPECT_EQ(m->Text(), text);
    }
    const std::string move = "x3 4 " + hexState + "\n3 5 0 0 0 -1 0 0 0";
    auto x = RemoteMessage::Parse(move);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->values, (std::vector<std::int64_t>{3, 4, 3, 5}));
    EXPECT_EQ(x->records.size(), 2u);
    EXPECT_EQ(x->Text(), move);
    auto v = RemoteMessage::Parse("v" + tallies);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->records, std::vector<std::string>{tallies});
}

TEST(RemoteMessageTest, FieldsAsTheyAreRead) {
    auto l = RemoteMessage::Parse("l12 5");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->values, (std::vector<std::int64_t>{12, 5}));

    auto f = RemoteMessage::Parse("F7 8 Hit");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->text, "Hit");

    // A name runs to the end of its line.
    auto d = RemoteMessage::Parse("d1 9 Anna\nrest");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "Anna");
    EXPECT_EQ(d->Id(1), 9u);

    auto c = RemoteMessage::Parse("c10We attack at dawn");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->values, (std::vector<std::int64_t>{1, 0}));
    EXPECT_EQ(c->text, "We attack at dawn");

    auto t = RemoteMessage::Parse("t1 4 2\n30\n31");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->values, (std::vector<std::int64_t>{1, 4, 2, 30, 31}));
}

// Each text is refused whole: none of it may be applied.
TEST(RemoteMessageTest, RefusesIncompleteAndOutOfRangeMessages) {
    const char* texts[] = {
        "",                    // nothing
        "#1 2",                // unknown opcode
        "l12",                 // half a hex
        "lx y",                // unreadable
        "g3",                  // hex without its second number
        "x3 4 0 0 0 -1 0 0 0", // only hex A of a move
        "t0 2 3\n11\n12",      // a short assignment
        "t2 2 0",              // no such side
        "t0 -2 0",             // negative player id
        "d1 4294967296 A",     // player id over 32 bits
        "d2 3 Anna",           // no such side
        "e3 5 Anna",           // no such side
        "u-1 3 Anna",          // no such side
        "y1 2",                // no such side
        "y-1 0",               // negative position
        "s2\nbattle",          // no such side
        "s0 battle",           // no line break before the battle
        "f129",                // too many fire positions for the limit
        "f2 1",                // fewer positions than counted
        "f1 -1 3 3 4 4",       // negative position
        "i-1",                 // negative entry numbers
        "r-2",
        "w-3",
        "B1 1 -1 0 0",   // negative stack position
        "E2 1 1 1",      // no such side
        "E0 1 1 -1",     // negative radius
        "m1 -1 0 2 2 0", // negative weapon index
        "m1 0 -1 2 2 0", // negative load index
        "A99999999999",  // minutes out of range
        "A1441",
        "A-1",
        "c2x", // chat flags must be digits 0 or 1
        "c0",
        "j",
        "D5",
        "b1 1 10", // no owner nation
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(RemoteMessage::Parse(text));
        EXPECT_FALSE(RemoteMessage::Refusal(text).empty());
    }
}

TEST(RemoteMessageTest, CleanTextDropsControlsAndCutsOnCharacterBoundaries) {
    EXPECT_EQ(CleanText("A\tn\x01n\na|", 79), "Anna");
    EXPECT_EQ(CleanText(std::string(100, 'x'), 79).size(), 79u);
    // "é" is two bytes: a cut through it drops it whole.
    const std::string text = std::string(78, 'x') + "\xc3\xa9";
    EXPECT_EQ(CleanText(text, 79), std::string(78, 'x'));
    EXPECT_EQ(CleanText(text, 80), text);
    EXPECT_EQ(CleanText("", 10), "");
}

} // namespace
