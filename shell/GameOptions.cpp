/*
 * Moves the options between a GameOptions object and the store by walking one table that pairs
 * each key with a member pointer, so Read and Write cover the same options. The row with the null
 * key stands for the one integer option, which both handle apart. The rule bits are not part of
 * the struct and travel through two keys of their own.
 */
#include "shell/GameOptions.h"

#include "platform/SettingsStore.h"

namespace {

const char* const kSection = "Options";

// Every truth-valued option with its key, in the order the settings are written.
struct Entry {
    const char* key;
    bool GameOptions::*member;
};

// "initial" is written between "save" and "last"; its place in this table is marked by a
// null key.
const Entry kEntries[] = {
    {"intro", &GameOptions::intro},
    {"prompt", &GameOptions::prompt},
    {"beep", &GameOptions::beep},
    {"blink", &GameOptions::blink},
    {"smooth", &GameOptions::smooth},
    {"sound", &GameOptions::sound},
    {"background", &GameOptions::background},
    {"song", &GameOptions::song},
    {"outlines", &GameOptions::outlines},
    {"save", &GameOptions::save},
    {nullptr, nullptr},
    {"last", &GameOptions::last},
    {"auto", &GameOptions::autoScroll},
    {"complete", &GameOptions::complete},
    {"highlight", &GameOptions::highlight},
    {"encrypt", &GameOptions::encrypt},
    {"ask", &GameOptions::ask},
    {"unload", &GameOptions::unload},
    {"company", &GameOptions::company},
    {"contours", &GameOptions::contours},
    {"nato", &GameOptions::nato},
    {"altlabels", &GameOptions::altlabels},
    {"single", &GameOptions::single},
    {"leaders", &GameOptions::leaders},
    {"fast", &GameOptions::fast},
};

} // namespace

void GameOptions::Read(SettingsStore& store) {
    // The fallbacks come from a fresh object, so what this object held before the call has no
    // influence.
    const GameOptions defaults;
    for (const Entry& e : kEntries) {
        if (!e.key) {
            const int v = store.GetInt(kSection, "initial", defaults.initial);
            // Both 4 and -1 read as 0, the 2D normal view.
            initial = v >= 0 && v <= 3 ? v : 0;
            continue;
        }
        this->*e.member = store.GetInt(kSection, e.key, defaults.*e.member ? 1 : 0) != 0;
    }
}

void GameOptions::Write(SettingsStore& store) const {
    for (const Entry& e : kEntries) {
        if (!e.key)
            store.SetInt(kSection, "initial", initial);
        else
            store.SetInt(kSection, e.key, this->*e.member ? 1 : 0);
    }
}

std::int32_t ReadRuleOptions(SettingsStore& store) {
    const auto low = static_cast<std::uint32_t>(store.GetInt(kSection, "rules", 0));
    const auto high = static_cast<std::uint32_t>(store.GetInt(kSection, "rules32", 0));
    // The high half is shifted as unsigned, so a negative "rules32" is no problem. For 0x12345,
    // "rules" holds the whole value and "rules32" holds 1; 0x12345 | 0x10000 gives 0x12345 again.
    // For -1 both keys hold -1 and the OR has all bits set, again -1.
    return static_cast<std::int32_t>(low | (high << 16));
}

void WriteRuleOptions(SettingsStore& store, std::int32_t rules) {
    store.SetInt(kSection, "rules", rules);
    store.SetInt(kSection, "rules32", rules >> 16);
}
