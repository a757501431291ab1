/*
 * Runs CipherKeySetting::Read over stored key words: an unset one gives the default and counts as
 * usable, printable ASCII is taken as stored, and an empty text, a control character or a
 * non-ASCII byte gives the default and reports it unusable.
 */
#include "shell/CipherKeySetting.h"

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"

namespace {

TEST(CipherKeySetting, TheKeyWordComesFromTheSettingsWhenUsable) {
    const struct {
        const char* stored; // null: not set
        const char* used;
        bool usable;
    } cases[] = {
        {nullptr, "Kalvaro", true},
        {"Feldpost 44", "Feldpost 44", true},
        {"", "Kalvaro", false},
        {"tab\there", "Kalvaro", false},
        {"caf\xc3\xa9", "Kalvaro", false},
        {"\x7f", "Kalvaro", false},
    };
    for (const auto& c : cases) {
        MemorySettings settings;
        if (c.stored)
            settings.SetText("PBEM", "cipher", c.stored);
        // Starts as the opposite of the expected answer, so a Read that never sets the flag fails.
        bool usable = !c.usable;
        EXPECT_EQ(CipherKeySetting::Read(settings, usable), c.used) << (c.stored ? c.stored : "-");
        EXPECT_EQ(usable, c.usable) << (c.stored ? c.stored : "-");
    }
}

} // namespace
