// The keyed battle file of a network game: it reads back only with the key it was written
// with, also when the key makes NUL bytes in the file.
#include "net/KeyedBattleFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const std::string kBattle = "Battle 7\nline two\n\tindented\n";

std::string Write(std::int32_t side, const std::string& key) {
    std::ostringstream out;
    EXPECT_TRUE(KeyedBattleFile::Write(out, side, kBattle, key));
    return out.str();
}

std::string Read(const std::string& file, const std::string& key, std::int32_t& side,
                 std::string& battle) {
    std::istringstream in(file);
    return KeyedBattleFile::Read(in, key, side, battle);
}

TEST(KeyedBattleFile, ReadsBackOnlyWithItsKey) {
    std::int32_t side = -1;
    std::string battle;
    // No key: the plain text.
    const std::string plain = Write(1, "");
    EXPECT_EQ(plain, "1\n" + kBattle);
    EXPECT_EQ(Read(plain, "", side, battle), "");
    EXPECT_EQ(side, 1);
    EXPECT_EQ(battle, kBattle);

    // A key whose characters meet the text's makes NUL bytes; the file still reads back.
    const std::string nul = Write(0, "0\nBa");
    EXPECT_NE(nul.find('\0'), std::string::npos);
    battle.clear();
    EXPECT_EQ(Read(nul, "0\nBa", side, battle), "");
    EXPECT_EQ(side, 0);
    EXPECT_EQ(battle, kBattle);

    // A wrong key, or none, reads nothing.
    const std::string keyed = Write(0, "Feldpost");
    for (const char* wrong : {"", "feldpost", "Feldpos", "x"}) {
        battle = "untouched";
        EXPECT_NE(Read(keyed, wrong, side, battle), "") << wrong;
        EXPECT_EQ(battle, "untouched") << wrong;
    }
    // A new key: the file written before it needs the old one.
    EXPECT_NE(Read(keyed, "Neu", side, battle), "");
    EXPECT_EQ(Read(keyed, "Feldpost", side, battle), "");
}

TEST(KeyedBattleFile, ChecksTheSideAndTheBytes) {
    std::int32_t side = -1;
    std::string battle;
    EXPECT_NE(Read("2\n" + kBattle, "", side, battle), "");
    EXPECT_NE(Read("-1\n" + kBattle, "", side, battle), "");
    EXPECT_NE(Read(kBattle, "", side, battle), "");
    EXPECT_NE(Read("0\nBattle \xe9t\xe9\n", "", side, battle), "") << "bytes above 127";
    EXPECT_NE(Read(std::string("0\nBa\0ttle\n", 11), "", side, battle), "") << "a NUL";
    EXPECT_NE(Read("0", "", side, battle), "");
    EXPECT_EQ(side, -1);
}

} // namespace
