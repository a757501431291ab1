/*
 * Adapts the platform's free password functions to the PasswordHasher interface. The class holds
 * no state: the methods forward their arguments, and Verify also translates the platform's result
 * into Check.
 */
#pragma once
// The program's password hasher over libsodium. Header-only: a program that uses it links
// kv_platform_net beside kv_net.

#include "net/PasswordHasher.h"
#include "platform/net/PasswordHash.h"

class SodiumPasswordHasher : public PasswordHasher {
public:
    std::string Hash(const std::string& password) override { return HashPassword(password); }
    bool IsHash(const std::string& stored) override { return IsPasswordHash(stored); }
    bool IsAcceptable(const std::string& hash) override { return IsAcceptablePasswordHash(hash); }
    Check Verify(const std::string& hash, const std::string& typed) override {
        switch (VerifyPassword(hash, typed)) {
        case PasswordCheck::Match:
            return Check::kMatch;
        case PasswordCheck::Mismatch:
            return Check::kMismatch;
        // Refused shares the return below the switch, so a value outside the three cases also ends
        // as kRefused and cannot pass as a match.
        case PasswordCheck::Refused:
            break;
        }
        return Check::kRefused;
    }
    bool PlainEqual(const std::string& stored, const std::string& typed) override {
        return PlainPasswordsEqual(stored, typed);
    }
};
