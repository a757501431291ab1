/*
 * Carries the host and port between the settings store and the struct; the port is checked when it
 * is read.
 */
#include "shell/NetworkAddressSetting.h"

#include "net/NetworkSession.h"
#include "platform/SettingsStore.h"

NetworkAddressSetting NetworkAddressSetting::Read(SettingsStore& settings) {
    NetworkAddressSetting s;
    s.host = settings.GetText(kSection, kHostKey, kDefaultHost);
    const int kept = settings.GetInt(kSection, kPortKey, NetworkSession::kDefaultPort);
    // The range is tested on the int before the cast, since 65536 cast to 16 bits would become 0.
    s.port = kept >= 1 && kept <= 65535 ? static_cast<std::uint16_t>(kept)
                                        : NetworkSession::kDefaultPort;
    return s;
}

void NetworkAddressSetting::WritePort(SettingsStore& settings, std::uint16_t port) {
    settings.SetInt(kSection, kPortKey, port);
}

void NetworkAddressSetting::Write(SettingsStore& settings) const {
    settings.SetText(kSection, kHostKey, host);
    WritePort(settings, port);
}
