/*
 * Masks a battle's text with a repeating key and, on reading, unmasks it and checks that it looks
 * like a battle. Write and Read share XorWithKey, which undoes itself when run again with the same
 * key. Read sets the side and the battle only after its last check, so a refusal leaves both as
 * they were.
 */
#include "net/KeyedBattleFile.h"

#include <cctype>

#include "net/PbemFile.h"

void KeyedBattleFile::XorWithKey(std::string& bytes, const std::string& key) {
    if (key.empty())
        return;
    // The key starts over when it runs out: with a key of 3 bytes, byte 3 is combined with key
    // byte 0.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
}

bool KeyedBattleFile::Write(std::ostream& out, std::int32_t side, const std::string& battle,
                            const std::string& key) {
    std::string text = std::to_string(side) + '\n' + battle;
    // The cut has to come before the masking, which itself makes a NUL wherever a text byte equals
    // its key byte.
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    XorWithKey(text, key);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

std::string KeyedBattleFile::Read(std::istream& in, const std::string& key, std::int32_t& side,
                                  std::string& battle) {
    std::string text;
    if (!PbemFile::ReadAll(in, text))
        return "unreadable, or larger than 16 MiB";
    XorWithKey(text, key);
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!std::isprint(c) && !std::isspace(c))
            return "not the text of a battle: a wrong key, or none";
    }
    const std::size_t end = text.find('\n');
    if (end == std::string::npos)
        return "no side";
    std::string first = text.substr(0, end);
    // White space around the side is dropped, so "1\r" reads as side 1, while "01" is refused.
    while (!first.empty() && std::isspace(static_cast<unsigned char>(first.back())))
        first.pop_back();
    const std::size_t start = first.find_first_not_of(" \t");
    if (start == std::string::npos || (first.substr(start) != "0" && first.substr(start) != "1"))
        return "no side 0 or 1";
    side = first[start] - '0';
    battle = text.substr(end + 1);
    return {};
}
