#pragma once
// A checksum of the battle that every machine of a session can compare: the battle text
// without the sighting records (each machine sees its own), without the lines of who plays
// each side (each machine plays its own) and without the computer opponent's waypoints and
// working marks of the units (each machine's computer keeps its own for the side it plays).

#include <cstdint>
#include <string>

class ScenarioState;

std::uint64_t BattleChecksum(const ScenarioState& battle);
// The checksum as the text of a checksum frame: the phase count, one blank, 16 hex digits.
std::string ChecksumText(std::uint32_t phase, std::uint64_t checksum);
// Reads a checksum frame's text; false when it is not of that form.
bool ParseChecksumText(const std::string& text, std::uint32_t& phase, std::uint64_t& checksum);
