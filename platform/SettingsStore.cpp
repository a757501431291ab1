#include "platform/SettingsStore.h"

#include <charconv>

int MemorySettings::GetInt(const std::string& section, const std::string& key, int fallback) {
    auto it = values_.find({section, key});
    if (it == values_.end())
        return fallback;
    int v = fallback;
    const std::string& s = it->second;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() ? v : fallback;
}

void MemorySettings::SetInt(const std::string& section, const std::string& key, int value) {
    values_[{section, key}] = std::to_string(value);
}

std::string MemorySettings::GetText(const std::string& section, const std::string& key,
                                    const std::string& fallback) {
    auto it = values_.find({section, key});
    return it == values_.end() ? fallback : it->second;
}

void MemorySettings::SetText(const std::string& section, const std::string& key,
                             const std::string& value) {
    values_[{section, key}] = value;
}

bool MemorySettings::Has(const std::string& section, const std::string& key) const {
    return values_.count({section, key}) != 0;
}
