#pragma once
// The victory report and the winner at the end of a battle, from the battle without any
// window: the losses of both sides by kind, the victory side's objective points, the total
// against the scenario's levels and the outcome. A side the fog of war hides shows its
// numbers only to the tens ("3?" for 37, "?" below 10). Sums are taken in 64 bits: the
// tallies come from files.

#include <cstdint>
#include <string>

class PhaseControl;

namespace VictoryReport {

// Loss kinds in the order of the tallies: vehicles, men, leaders, weapons.
constexpr int kKinds = 4;

struct Report {
    std::string count[kKinds][2]; // [kind][side]
    std::string points[kKinds][2];
    std::string firstSide;       // the victory side's name
    std::string objectivePoints; // its objective points
    std::string levels[4];       // major defeat, minor defeat, minor victory, major victory
    std::int64_t total = 0;
    std::string totalText;
    std::string outcome;
};

// A number as a side that may be hidden shows it.
std::string Cell(std::int64_t value, bool hidden);
// Objective points plus the other side's point losses minus the victory side's.
std::int64_t Total(const PhaseControl& battle);
// "<side> Major Defeat", "<side> Minor Defeat", "<side> Major Victory", "Draw" or
// "<side> Minor Victory" for a total against the levels.
std::string Outcome(const PhaseControl& battle, std::int64_t total);
Report Build(const PhaseControl& battle);

// The winner when the turn limit is passed: the other side at or below the minor-defeat
// level (first, so it wins when both levels hold), the victory side at or above the
// minor-victory level, else -1 (a draw). The major levels play no part.
std::int32_t Winner(const PhaseControl& battle);
// The picture and sound of an outcome: "avictory" for side 0, "xvictory" for side 1,
// "nvictory" for a draw, with ".bmp" or ".wav".
std::string PictureName(std::int32_t winner);
std::string SoundName(std::int32_t winner);

} // namespace VictoryReport
