#pragma once
// The kept connection of network play: settings "host" and "port" of section "Network",
// the address a caller last called and the port last used. A port that is no whole number
// from 1 to 65535 gives the session's default port; a missing host gives this machine.

#include <cstdint>
#include <string>

class SettingsStore;

struct NetworkAddressSetting {
    static constexpr const char* kSection = "Network";
    static constexpr const char* kHostKey = "host";
    static constexpr const char* kPortKey = "port";
    static constexpr const char* kDefaultHost = "127.0.0.1";

    std::string host = kDefaultHost;
    std::uint16_t port = 0;

    static NetworkAddressSetting Read(SettingsStore& settings);
    // The port alone (a host keeps the address it listens on).
    static void WritePort(SettingsStore& settings, std::uint16_t port);
    void Write(SettingsStore& settings) const;
};
