#pragma once
// How the e-mail code keeps and checks passwords, behind an interface so that net/ holds
// no cryptography of its own: SodiumPasswordHasher gives the program's (argon2id strings).

#include <string>

class PasswordHasher {
public:
    enum class Check { kMatch, kMismatch, kRefused };

    virtual ~PasswordHasher() = default;
    // The stored form of a password; empty for an empty one.
    virtual std::string Hash(const std::string& password) = 0;
    // Whether a stored line is a hash string (else it is a plain password of an older file).
    virtual bool IsHash(const std::string& stored) = 0;
    // Whether a hash may be checked at all (its cost stays within the program's own).
    virtual bool IsAcceptable(const std::string& hash) = 0;
    virtual Check Verify(const std::string& hash, const std::string& typed) = 0;
    // Plain passwords compared in constant time.
    virtual bool PlainEqual(const std::string& stored, const std::string& typed) = 0;
};
