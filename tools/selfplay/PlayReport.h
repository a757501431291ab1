#pragma once
// What one computer-against-computer battle did, per side and per turn: the moves (actions
// and hexes), the fires, the assaults and the units lost; which formations moved and when;
// whether riders got out and helicopters flew; and how the battle ended.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One side's figures over one turn (or over the whole battle).
struct SideTally {
    int moveActions = 0; // computer moves that took units to another hex
    int hexes = 0;       // hexes entered by those moves
    int fires = 0;       // fire resolved by the side's weapons (opportunity fire included)
    int assaults = 0;    // assaults the side made
    int unitsLost = 0;   // vehicles, squads and leaders destroyed or eliminated
    int unloads = 0;     // units that got out of a carrier
    int flights = 0;     // moves of a helicopter in the air

    SideTally& operator+=(const SideTally& t);
};

struct PlayReport {
    std::string scenario;
    int seed = 0;
    std::int32_t lastTurn = 0; // the last turn that was played
    // Index turn - 1, then side.
    std::vector<std::vector<SideTally>> turns;
    // Every formation (the parent of a unit on the map at the start), with its name, its
    // side and the first turn one of its units entered another hex (0 when none did).
    struct Formation {
        std::string name;
        std::int32_t side = 0;
        std::int32_t firstMoveTurn = 0;
    };
    std::map<std::int32_t, Formation> formations; // by order-of-battle id
    std::int32_t victorySide = 0;
    std::int32_t objectivePoints = 0; // the objectives' points for the victory side
    std::int32_t totalPoints = 0;     // objective points plus the other side's point losses
                                      // less the victory side's
    std::int32_t winner = -1;         // the side that won; -1 for a draw
    bool ended = false;               // the battle reached its turn limit

    SideTally Total(std::int32_t side) const;
};
