#pragma once
// The settings of each title of the game family that the scenario editor serves: the game
// program it finds in its folder, the title text mixed into map checksums, the side names,
// the calendar years, the ground conditions offered, the side-swap flag, whether the 3D
// views exist and the special charge. The editor picks the first row whose program lies in
// its folder and applies it once at start-up.

#include <cstdint>
#include <span>

struct TitleSettings {
    // The game program's file name without ".exe"; also the settings profile name.
    const char* programName;
    // Mixed into every map checksum, so the editor accepts exactly the maps of the title.
    const char* title;
    const char* sideNames[2];
    // The range of every year box; a date below the first year is raised to it.
    std::int32_t firstYear;
    std::int32_t lastYear;
    // 0-5: which ground conditions a scenario offers when its map has no climate kind.
    std::int32_t groundConditionsKind;
    // When set, nations 5, 20 and 37 belong to side 1 and nation 34 to side 0.
    bool sideSwap;
    // When clear, the 3D view commands are removed and 3D view modes are refused.
    bool views3D;
    // The special charge's name; empty hides its limit field.
    const char* chargeName;

    // The compiled-in table, one row per title, in the order the editor searches it.
    static std::span<const TitleSettings> Table();
    // The first row whose program name equals the name exactly; -1 when none does.
    static std::int32_t FindProgram(const char* programName);
    // Makes this row the program-wide title settings: side names, map key, years, ground
    // conditions kind, side swap, 3D views and special charge.
    void Apply() const;
};
