/*
 * Holds integers and texts alike as strings in one map, so GetText can read what SetInt stored and
 * GetInt parses what SetText stored. ParseInt decides which texts count as integers.
 */
#include "platform/SettingsStore.h"

#include <charconv>

int SettingsStore::ParseInt(const std::string& text, int fallback) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && blank(*begin))
        ++begin;
    while (end > begin && blank(end[-1]))
        --end;
    // from_chars takes a minus sign but no plus sign.
    if (begin < end && *begin == '+') {
        ++begin;
        // Without this test "+-5" would reach from_chars as "-5" and be accepted.
        if (begin == end || *begin < '0' || *begin > '9')
            return fallback;
    }
    int v = 0;
    const auto r = std::from_chars(begin, end, v);
    // "12px" stops short of end and "99999999999" is out of range, so both give the fallback, as
    // does a text of blanks.
    return r.ec == std::errc() && r.ptr == end && begin < end ? v : fallback;
}

int MemorySettings::GetInt(const std::string& section, const std::string& key, int fallback) {
    auto it = values_.find({section, key});
    if (it == values_.end())
        return fallback;
    return ParseInt(it->second, fallback);
}

void MemorySettings::SetInt(const std::string& section, const std::string& key, int value) {
    values_[{section, key}] = std::to_string(value);
}

std::string MemorySettings::GetText(const std::string& section, const std::string& key,
                                    const std::string& fallback) {
    // find leaves the map as it was; operator[] would add an empty entry that Has then reports.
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
