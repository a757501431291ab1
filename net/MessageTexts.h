#pragma once
// The texts of the command messages that carry battle state, built from this machine's
// battle: what the broadcasts send and the receivers read back.

#include <cstdint>
#include <string>
#include <vector>

#include "common/HexPos.h"

class ScenarioState;
struct PlacedUnit;

namespace MessageTexts {

// 'g', 'h' or 'o': the hex and its state.
std::string HexState(char op, const ScenarioState& battle, const HexPos& hex);
// 'x': both hexes of a move and their states, one line each.
std::string Move(const ScenarioState& battle, const HexPos& from, const HexPos& to);
// 'v': the tallies.
std::string Tallies(const ScenarioState& battle);
// 'G': one eliminated unit.
std::string Eliminated(const PlacedUnit& unit);
// 'b': the objective of a hex.
std::string Objective(const ScenarioState& battle, const HexPos& hex);
// 'f': the firing positions and both hexes.
std::string Fire(const std::vector<int>& positions, const HexPos& firer, const HexPos& target);
// A message of an opcode and numbers: "l12 5".
std::string Numbers(char op, const std::vector<std::int64_t>& values);
// A message of an opcode, numbers and a trailing text after one blank: "F3 4 Hit".
std::string WithText(char op, const std::vector<std::int64_t>& values, const std::string& text);

} // namespace MessageTexts
