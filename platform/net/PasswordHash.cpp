/*
 * Hashes and checks passwords with libsodium's argon2id strings, and compares plain ones through
 * digests. Work that needs the library first passes Ready, and a stored hash is checked only once
 * WithinOwnCost has accepted its parameters, because those set the memory and time a check takes.
 */
#include "platform/net/PasswordHash.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemory = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// sodium_init may be called repeatedly: it gives 1 when already initialised, and only a negative
// value is a failure.
bool Ready() {
    return sodium_init() >= 0;
}

// Whether the hash's cost parameters stay within the program's own.
bool WithinOwnCost(const std::string& hash) {
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    unsigned version = 0;
    unsigned long long memoryKiB = 0, passes = 0, lanes = 0;
    int used = 0;
    // The %n is not counted in the result and is written only when the '$' after the lanes has
    // matched, so used staying 0 means the string broke off there.
    if (std::sscanf(hash.c_str(), "$argon2id$v=%u$m=%llu,t=%llu,p=%llu$%n", &version, &memoryKiB,
                    &passes, &lanes, &used) != 4 ||
        used == 0)
        return false;
    // The string gives memory in KiB while kMemory is in bytes, hence the division. Lower costs
    // are accepted.
    return version == 19 && memoryKiB <= kMemory / 1024 && passes <= kOps && lanes == 1;
}

} // namespace

std::string HashPassword(const std::string& password) {
    if (password.empty() || !Ready())
        return {};
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOps, kMemory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

// A prefix test only: a text may pass here and still be refused by VerifyPassword.
bool IsPasswordHash(const std::string& text) {
    return text.rfind("$argon2", 0) == 0;
}

bool IsAcceptablePasswordHash(const std::string& hash) {
    return WithinOwnCost(hash);
}

PasswordCheck VerifyPassword(const std::string& hash, const std::string& password) {
    if (!Ready() || !WithinOwnCost(hash))
        return PasswordCheck::Refused;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0
               ? PasswordCheck::Match
               : PasswordCheck::Mismatch;
}

bool PlainPasswordsEqual(const std::string& a, const std::string& b) {
    if (!Ready())
        return false;
    // Fixed-size digests of both, so that neither the length nor the place of the first
    // difference shows in the time taken.
    unsigned char da[crypto_generichash_BYTES], db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.data()), a.size(),
                       nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.data()), b.size(),
                       nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}
