#pragma once
// The large benchmark battle: a 200 × 100 map, an order of battle of two regiments and a
// scenario with about 150 stacks a side. Made from a fixed seed, so every run writes the
// same files.

#include <string>

// Writes bench.map, bench.oob and bench.scn into the folder (which must exist); the
// scenario uses the unit database and demo.pdt of the same folder.
bool WriteBenchBattle(const std::string& folder, std::string& error);
