/*
 * Derives a 32-byte hash from a key and a salt with libsodium and writes it as hex, giving an
 * empty string for an empty key or on failure.
 */
#include "platform/net/KeyHash.h"

#include <sodium.h>

#include <cstdio>

std::string HashSessionKey(const std::string& key, const ApplicationId& salt) {
    static_assert(sizeof(ApplicationId) == crypto_pwhash_SALTBYTES);
    if (key.empty() || sodium_init() < 0)
        return {};
    unsigned char hash[32];
    if (crypto_pwhash(hash, sizeof hash, key.data(), key.size(), salt.data(),
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    std::string out;
    // Two digits and the NUL that snprintf writes.
    char digits[3];
    for (unsigned char c : hash) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        out += digits;
    }
    return out;
}
