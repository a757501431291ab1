#pragma once
// The large battle, "Battle for the Dal Valley": a 200 × 100 map, an order of battle of
// two regiments and a scenario with about 150 stacks a side, objectives on both banks of
// the river and one waypoint per platoon toward the enemy, so that the computer plays it on
// both sides, with the designer and the description the file selection dialog shows. A
// scenario of the game folder that the benchmarks and the tests of large battles read as
// well. Made from a fixed seed, so every run writes the same files.

#include <string>

// Writes valley.map, valley.oob and valley.scn into the folder (which must exist); the
// scenario uses the unit database and demo.pdt of the same folder (or of the data folder).
// With a scale above 1 the battle is that many times larger at the same density, for the
// benchmarks of how costs grow with a battle: the front runs `scale` times as far (the map
// `scale` times as many rows, as many columns), with as many more hills, woods, roads,
// platoons and objectives, the platoons laid out and sent forward as in the large battle.
// Scale 1 writes the large battle itself.
bool WriteBenchBattle(const std::string& folder, std::string& error, int scale = 1);
