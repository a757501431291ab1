#pragma once
// The battle file of a network game: the host's side in decimal, '\n' and the battle text,
// each byte combined by exclusive or with the session key's bytes in turn (the plain text
// when there is no key). Only the caller's key opens it again. The key stops no one who
// knows the format: it is a lock against mistakes, not against a reader.

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

class KeyedBattleFile {
public:
    // Writes the masked text (its length up to a NUL in it, should there be one).
    static bool Write(std::ostream& out, std::int32_t side, const std::string& battle,
                      const std::string& key);
    // Reads at most 16 MiB and unmasks it: every byte must then be printable or white space
    // and the text must start with the side 0 or 1. Empty on success with the side and the
    // battle text, else why the file was refused.
    static std::string Read(std::istream& in, const std::string& key, std::int32_t& side,
                            std::string& battle);
    // Combines the bytes with the key repeated; nothing with an empty key.
    static void XorWithKey(std::string& bytes, const std::string& key);
};
