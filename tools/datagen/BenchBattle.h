#pragma once
// The large battle, "Battle for the Dal Valley": a 200 × 100 map, an order of battle of
// two regiments and a scenario with about 150 stacks a side, objectives on both banks of
// the river and one waypoint per platoon toward the enemy, so that the computer plays it on
// both sides, with the designer and the description the file selection dialog shows. A
// scenario of the game folder that the benchmarks and the tests of large battles read as
// well. Made from a fixed seed, so every run writes the same files.

#include <string>

// The largest scale WriteBenchBattle makes.
constexpr int kMaxBenchScale = 4;

// Writes valley.map, valley.oob and valley.scn into the folder (which must exist); the
// scenario uses the unit database and demo.pdt of the same folder. At a scale above 1 the
// map is that many times as wide and as high, and the hills, the terrain and the platoons
// of each side are as many times more as the ground is larger (a scale of 2: four times the
// hexes and the stacks), the same generator's battle with its density kept; its title says
// how much more ground it has. The benchmarks of costs that grow with a battle read it.
bool WriteBenchBattle(const std::string& folder, std::string& error, int scale = 1);
