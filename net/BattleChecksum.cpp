#include "net/BattleChecksum.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "common/PlacedUnit.h"
#include "common/ScenarioState.h"

namespace {

// FNV-1a over 64 bits.
void Mix(std::uint64_t& h, std::string_view s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
}

// A unit record (tag 1) ends with the unit's status; the computer opponent's working marks
// in it belong to the machine whose computer plays that side.
std::string WithoutComputerMarks(std::string_view line) {
    const std::size_t blank = line.rfind(' ');
    std::uint32_t status = 0;
    const char* first = line.data() + blank + 1;
    const char* last = line.data() + line.size();
    if (blank == std::string_view::npos || std::from_chars(first, last, status).ptr != last)
        return std::string(line);
    status &= ~(UnitStatus::kAiMarkA | UnitStatus::kAiMarkB);
    return std::string(line.substr(0, blank + 1)) + std::to_string(status);
}

} // namespace

std::uint64_t BattleChecksum(const ScenarioState& battle) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::ostringstream header;
    battle.WriteHeader(header);
    Mix(h, header.str());
    std::ostringstream records;
    battle.WriteRecords(records);
    const std::string text = records.str();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        // Tag 3 is a sighting record, tag 12 a waypoint of the computer opponent (each
        // machine's computer plans for the side it plays itself).
        if (line.substr(0, 2) != "3 " && line.substr(0, 3) != "12 ") {
            Mix(h, line.substr(0, 2) == "1 " ? WithoutComputerMarks(line) : line);
            Mix(h, "\n");
        }
        start = end + 1;
    }
    return h;
}

std::string ChecksumText(std::uint32_t phase, std::uint64_t checksum) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%u %016llx", phase, static_cast<unsigned long long>(checksum));
    return buf;
}

bool ParseChecksumText(const std::string& text, std::uint32_t& phase, std::uint64_t& checksum) {
    const char* p = text.data();
    const char* end = p + text.size();
    auto r = std::from_chars(p, end, phase);
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != ' ')
        return false;
    auto r2 = std::from_chars(r.ptr + 1, end, checksum, 16);
    return r2.ec == std::errc() && r2.ptr == end && end - (r.ptr + 1) == 16;
}
