#pragma once
// The battle-file key as it travels between machines: never the typed text, only its
// argon2id hash (libsodium's interactive limits), salted with the application id so the
// same key gives the same hash on every machine and opens the host's earlier files. An
// empty key stays empty.

#include <string>

#include "platform/net/NetHello.h"

// The hash as 64 lower-case hex digits; empty for an empty key or when hashing failed.
std::string HashSessionKey(const std::string& key, const ApplicationId& salt);
