#pragma once
// The key word of the e-mail cipher: setting "cipher" of section "PBEM", "Kalvaro" unless
// set; both players need the same. A key that is empty or holds a byte outside 32..126 is
// not used (a byte above 127 would shift backwards, into control characters): the default
// stands and the caller says so.

#include <string>

class SettingsStore;

class CipherKeySetting {
public:
    static constexpr const char* kSection = "PBEM";
    static constexpr const char* kKey = "cipher";

    // The key word to use; usable is false when the setting names a key that cannot be.
    static std::string Read(SettingsStore& settings, bool& usable);
};
