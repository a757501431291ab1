#pragma once
// The values of the reinforcement dialog: the arrival date, probability (%), arrival hex,
// scatter and protection of a reinforcement being scheduled or changed, shown as the
// dialog's texts and read back from its boxes when it closes with OK. Also the frame's
// defaults for the next Add Reinforcement.

#include <cstdint>
#include <string>

#include "common/GameDate.h"
#include "common/HexPos.h"
#include "scened/DateBoxes.h"

class ScenarioState;
struct ReinforcementEntry;

struct ReinforceDialogState {
    GameDate date;
    std::int32_t probability = 100;
    std::int32_t protection = 0;
    std::int32_t scatter = 0;
    std::int32_t flags = 0;
    HexPos location;
    // False when the location text did not give two numbers.
    bool locationRead = true;

    // The defaults after a scenario is made or read: its start date, protection 0,
    // scatter 0, probability 100 and flags 0.
    static ReinforceDialogState Defaults(const GameDate& start);
    // An entry's values, located at its arrival hex.
    static ReinforceDialogState Of(const ReinforcementEntry& entry);

    std::string ProbabilityText() const;
    std::string ProtectionText() const;
    std::string ScatterText() const;
    // "x y".
    std::string LocationText() const;

    // What the dialog's boxes hold when it closes.
    struct Boxes {
        DateBoxes date;
        std::string probability, location, scatter, protection;
    };
    // The date from the boxes; probability, protection and scatter as numbers (a text that
    // gives none leaves the value as it was), the location as two numbers; flags become 0.
    void ReadBoxes(const Boxes& b);

    // Why the values cannot make an entry of the scenario: "Reinforcement probability is
    // invalid" outside 0..100, "Reinforcement arrival hex is invalid" for a location off
    // the map or not read; null when they can.
    const char* Refusal(const ScenarioState& scenario) const;
    // The date, probability, protection, scatter, flags and arrival hex into an entry.
    void ApplyTo(ReinforcementEntry& entry) const;
};
