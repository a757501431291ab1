#pragma once
// What the machines of a session hold in common of each hex (its units, objective,
// features and smoke; not the sighting values, which each side keeps for itself), as it
// stood at the last phase end or, for a hex this machine sent since, as that message
// carried it. A machine ending its phase sends the state of every hex that differs, so that
// a change no command message carried (a computer's working marks, a unit gone to ground by
// a rule that announced nothing, a state sent and then changed again) cannot leave the
// machines apart.

#include <string>
#include <vector>

#include "common/HexPos.h"

class ScenarioState;

class SharedHexes {
public:
    // Takes the state of every hex of the map.
    void Snapshot(const ScenarioState& battle);
    // Takes the state of one hex (a message carried it as it stands); nothing off the map
    // or without a snapshot of this map.
    void Note(const ScenarioState& battle, const HexPos& hex);
    // The hexes whose state differs from the snapshot (all of them without one), column by
    // column.
    std::vector<HexPos> Changed(const ScenarioState& battle) const;

    static std::string KeyOf(const ScenarioState& battle, const HexPos& hex);

private:
    std::int32_t width_ = 0, height_ = 0;
    std::vector<std::string> keys_; // x * height + y
};
