// What the network-session tests read of a headless peer: the run folder it plays in and
// the battle checksum it prints at each phase end ("checksum PHASE HEX").
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace netpeer_test {

inline const std::string kRunDir = std::string(KV_BUILD_DIR) + "/run";

// The checksum lines among a peer's lines, by phase.
inline std::map<std::string, std::string> Checksums(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> sums;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string word, phase, hex;
        if (in >> word >> phase >> hex && word == "checksum")
            sums[phase] = hex;
    }
    return sums;
}

// The same of a peer's whole output.
inline std::map<std::string, std::string> Checksums(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return Checksums(lines);
}

// The same of a peer run as a process of its own.
inline std::map<std::string, std::string> Checksums(const test_support::ChildProcess& c) {
    return Checksums(c.Lines());
}

} // namespace netpeer_test
