#pragma once
// Off-map support as the editor makes it: which units may be support (artillery, aircraft
// and helicopters), the values the add dialog offers for a unit, the entry built from the
// dialog's texts, and the row that lists an entry.

#include <cstdint>
#include <string>

#include "common/SupportEntry.h"

class OobNode;
class UnitNode;

// A weapon whose record has Indirect Fire; a vehicle whose record has Aircraft or
// Helicopter, or whose first mounted weapon's record has Indirect Fire (a vehicle without
// mounted weapons is decided by its own flags). Formations, squads and leaders are not.
bool IsSupportCapable(const OobNode* node);

// "<nation>, <name> (x<number>) Min Delay = <min>, Max Delay = <max>, Missions = <missions>"
// and ", AVAILABLE" when the entry's availability is 1.
std::string SupportRowText(const SupportEntry& entry);

struct SupportDefaults {
    std::int32_t minimumDelay = 1;
    std::int32_t maximumDelay = 3;
    std::int32_t number = 1;
    std::int32_t missions = 1;
    bool availableFirstTurn = false;

    // Aircraft 6 to 9 turns, helicopters 3 to 4, other vehicles 1 to 3, one of each;
    // weapons 1 to 3 turns, as many as the type's full strength.
    static SupportDefaults For(const UnitNode& unit);

    // The add dialog's texts as they close, each read as an integer (letters give 0,
    // numbers beyond the 32-bit range are held at its ends).
    struct Boxes {
        std::string minimumDelay, maximumDelay, number, missions;
        bool availableFirstTurn = false;
    };
    // The entry of a unit: availability 1 when available in the first turn, else -1.
    static SupportEntry Entry(const UnitNode& unit, const Boxes& boxes);
};
