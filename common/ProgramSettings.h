#pragma once
// The program-wide settings that each program sets once at start-up and everything else
// only reads: the side names, the side-swap flag of the nation table, the map key text,
// the title, the default year of a new date, the title's years, ground-conditions kind and
// 3D views flag, the special charge and the unit database's folder and checksum totals.
// Tests set their own and put the defaults back with Reset.

#include <cstdint>

#include "common/String.h"

struct ProgramSettings {
    // Names of side 0 and side 1.
    String sideNames[2] = {"Allied", "Axis"};
    // When set, nations 5, 20 and 37 belong to side 1 and nation 34 to side 0.
    bool sideSwap = false;
    // Mixed into every map checksum: a map file opens only in the program it was made for.
    String mapKey = "Kalvaro";
    // The program's title word.
    String title;
    // The year of a new date (0 in the game).
    std::int32_t defaultYear = 0;
    // The title's calendar: the range of the editor's year boxes (0 when no title is set).
    std::int32_t firstYear = 0;
    std::int32_t lastYear = 0;
    // Which ground conditions a scenario offers when its map has no climate kind (0-5).
    std::int32_t groundConditionsKind = 0;
    // Whether the 3D views exist (the game never shows them).
    bool views3D = false;
    // The special charge: its name (empty when the title has none) and its nation (-1 none).
    String chargeName;
    std::int32_t chargeNation = -1;
    // The folder of the unit database files; empty means the current folder.
    String dataFolder;
    // The expected checksum totals of "Loads.dat", "Weapons.dat" and "Vehicles.dat"; 0
    // switches the test off for its file.
    std::int32_t unitDatabaseTotals[3] = {0, 0, 0};

    // The one instance.
    static ProgramSettings& Current();
    // Puts every setting back to its default.
    static void Reset();
};
