#pragma once
// The e-mail passwords as they are kept in a battle file: libsodium's argon2id string of
// each password (own salt, the program's interactive cost), never the typed text. A stored
// line that is no such string is a password from an older file, compared as it stands.

#include <string>

enum class PasswordCheck { Match, Mismatch, Refused };

// The argon2id string of the password; empty for an empty password or when hashing failed.
std::string HashPassword(const std::string& password);
// Whether the text is a password hash string (it starts with "$argon2").
bool IsPasswordHash(const std::string& text);
// Whether a hash string may be checked: well formed, and asking for no more memory, passes or
// lanes than the program's own (a crafted file could otherwise ask for gigabytes or hours).
bool IsAcceptablePasswordHash(const std::string& hash);
// Checks a typed password against a hash string. A hash that asks for more memory, more
// passes or more lanes than the program's own, or that is malformed, is refused without
// checking.
PasswordCheck VerifyPassword(const std::string& hash, const std::string& password);
// Whether two plain passwords are equal, in time that does not depend on where they differ.
bool PlainPasswordsEqual(const std::string& a, const std::string& b);
