/*
 * Checks two small groups of settings against an in-memory store: the network host and port, and
 * the folders for sounds, background and videos. Both fall back to defaults when nothing is
 * stored, but a bad port is replaced, while a folder is taken as written.
 */
#include "shell/NetworkAddressSetting.h"

#include <gtest/gtest.h>

#include "net/NetworkSession.h"
#include "platform/SettingsStore.h"
#include "shell/InstallFolders.h"

namespace {

// The kept port is used only when it is a port; anything else (out of range, not a number,
// missing) gives the session's default. The host is kept as written.
TEST(NetworkAddressSetting, ThePortIsKeptOnlyWhenItIsAPort) {
    // The large values catch a range check made after narrowing: 65536 would wrap to 0 in 16 bits,
    // and 4294967297 to 1 in 32 bits. "80x" shows that the whole text must be a number.
    const struct {
        const char* stored; // null: not set
        std::uint16_t port;
    } cases[] = {
        {nullptr, NetworkSession::kDefaultPort},
        {"1", 1},
        {"65535", 65535},
        {"0", NetworkSession::kDefaultPort},
        {"65536", NetworkSession::kDefaultPort},
        {"-1", NetworkSession::kDefaultPort},
        {"4294967297", NetworkSession::kDefaultPort},
        {"80x", NetworkSession::kDefaultPort},
    };
    for (const auto& c : cases) {
        MemorySettings settings;
        if (c.stored)
            settings.SetText("Network", "port", c.stored);
        EXPECT_EQ(NetworkAddressSetting::Read(settings).port, c.port)
            << (c.stored ? c.stored : "-");
    }
    MemorySettings settings;
    EXPECT_EQ(NetworkAddressSetting::Read(settings).host, "127.0.0.1");
    NetworkAddressSetting{"far.example", 4000}.Write(settings);
    const NetworkAddressSetting back = NetworkAddressSetting::Read(settings);
    EXPECT_EQ(back.host, "far.example");
    EXPECT_EQ(back.port, 4000);
    // Writing the port alone must leave the stored host as it was.
    NetworkAddressSetting::WritePort(settings, 5000);
    EXPECT_EQ(NetworkAddressSetting::Read(settings).port, 5000);
    EXPECT_EQ(NetworkAddressSetting::Read(settings).host, "far.example");
}

TEST(InstallFolders, EachFolderIsMediaUnlessSet) {
    MemorySettings settings;
    InstallFolders f = InstallFolders::Read(settings);
    EXPECT_EQ(f.sounds, "Media");
    EXPECT_EQ(f.background, "Media");
    EXPECT_EQ(f.videos, "Media");
    settings.SetText("Install", "background", "Media/Background");
    // A key set to an empty text counts as set, so the folder stays empty and does not fall back
    // to "Media".
    settings.SetText("Install", "videos", "");
    f = InstallFolders::Read(settings);
    EXPECT_EQ(f.sounds, "Media");
    EXPECT_EQ(f.background, "Media/Background");
    EXPECT_EQ(f.videos, "");
}

} // namespace
