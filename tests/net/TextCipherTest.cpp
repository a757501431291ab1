#include "net/TextCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ShiftCase {
    const char* key;
    std::string plain;
    std::string coded;
};

TEST(TextCipher, ShiftsTable) {
    const ShiftCase cases[] = {
        {"K", "A", "-"},     // 65 + 75 = 140 wraps to 45
        {"K", "AB", "-B"},   // past the key's end one character takes shift 0
        {"K", "ABA", "-B-"}, // and the key starts again
        {"_", " ", "!"},     // '_' shifts by 96, not by its code 95
        {"K", "3", "~"},     // 126 is the last code kept as it stands
        {"K", "4", " "},     // 127 wraps to 32
        {"K", "\x7f", "k"},  // 127 itself is shifted
        {" ", "~", "?"},     // 126 + 32 wraps to 63
        {"K", "\tA", "\t-"}, // control characters pass and take no shift
        {"K",
         "\xc3"
         "A",
         "\xc3-"}, // bytes above 127 pass and take no shift
        {"", "Plain text", "Plain text"},
    };
    for (const ShiftCase& c : cases) {
        TextCipher cipher;
        cipher.SetKey(c.key);
        EXPECT_EQ(cipher.Encode(c.plain), c.coded) << c.key << " / " << c.plain;
        cipher.SetKey(c.key);
        std::string back = c.coded;
        cipher.Decode(back);
        // 127 comes back as the printable code it was shifted onto, every other as it was.
        if (c.plain != "\x7f") {
            EXPECT_EQ(back, c.plain) << c.key << " / " << c.coded;
        }
    }
}

TEST(TextCipher, OnePositionRunsAcrossLinesAndRestoresEveryPrintable) {
    std::string all;
    for (int c = 32; c <= 126; ++c)
        all += static_cast<char>(c);
    const std::vector<std::string> lines = {all, "a", "", "Battle 7\t\xe9t\xe9", all + all};
    TextCipher writer;
    writer.SetKey(TextCipher::kDefaultKey);
    std::vector<std::string> coded;
    for (const std::string& line : lines)
        coded.push_back(writer.Encode(line));
    // The second line's one character continues the key where the first stopped.
    TextCipher fresh;
    fresh.SetKey(TextCipher::kDefaultKey);
    EXPECT_NE(coded[1], fresh.Encode("a")) << "95 characters end off the key's start";
    TextCipher reader;
    reader.SetKey(TextCipher::kDefaultKey);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (char ch : coded[i])
            EXPECT_NE(static_cast<unsigned char>(ch), 127u);
        std::string back = coded[i];
        reader.Decode(back);
        EXPECT_EQ(back, lines[i]) << "line " << i;
    }
}

TEST(TextCipher, UsableKeys) {
    EXPECT_TRUE(TextCipher::IsUsableKey("Kalvaro"));
    EXPECT_TRUE(TextCipher::IsUsableKey(" ~_"));
    EXPECT_FALSE(TextCipher::IsUsableKey(""));
    EXPECT_FALSE(TextCipher::IsUsableKey("Kal\tvaro"));
    EXPECT_FALSE(TextCipher::IsUsableKey("K\x7f"));
    EXPECT_FALSE(TextCipher::IsUsableKey("K\xc3\xa9"));
}

} // namespace
