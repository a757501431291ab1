#pragma once
// The header dialog's values and lists: the title, the start date and time, the first
// side, the turns, visibility, ground conditions, background sounds, the special-charge,
// smoke and illumination limits and the victory levels; filled from the scenario, read
// back from the dialog's boxes and stored into the scenario on OK.
//
// Every list index the dialog selects is the stored value brought into the list's range,
// so no list is ever left without a selection.

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "common/String.h"
#include "common/TurnRecord.h"

class ScenarioState;

// Whether the climate kind offers the ground conditions (0 Normal ... 4 Frozen).
bool GroundConditionAllowed(std::int32_t kind, std::int32_t condition);

struct HeaderDialogState {
    static constexpr std::size_t kMaxTitle = 255;

    String title;
    TurnRecord turn;
    std::int32_t visibility = 0;
    std::int32_t groundConditions = 0;
    std::int32_t background = 0;
    std::int32_t chargeLimit = 0;
    std::array<std::int32_t, 4> victoryLevels{};
    std::array<std::int32_t, 2> smokeLimits{};
    std::array<std::int32_t, 2> illuminationLimits{};
    // The map's climate kind, or the title's ground-conditions kind when the map has none.
    std::int32_t climateKind = 0;

    static HeaderDialogState FromScenario(const ScenarioState& s);
    // Stores every value; the first side also becomes the victory side.
    void ApplyTo(ScenarioState& s) const;

    // The lists.
    static std::vector<std::string> YearEntries();
    static std::vector<std::string> MonthEntries();
    static std::vector<std::string> DayEntries();
    static std::vector<std::string> HourEntries();
    static std::vector<std::string> MinuteEntries();
    static std::vector<std::string> SideEntries();
    std::vector<std::pair<std::string, std::int32_t>> ConditionEntries() const;
    // The lines of "sounds.dat" ("+" at a line's start is not shown); "Default" when the
    // file gave no line (or there is none: null).
    static std::vector<std::string> BackgroundEntries(std::istream* soundsDat);

    // The entries selected for the stored values.
    int YearIndex() const;
    int MonthIndex() const;
    int DayIndex() const;
    int HourIndex() const;
    int MinuteIndex() const;
    int SideIndex() const;
    int ConditionIndex() const;
    int BackgroundIndex(int entries) const;

    // What the dialog's boxes hold when it closes.
    struct Boxes {
        std::string title;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, side = 0;
        std::string turns;
        std::string visibility;
        std::int32_t conditions = 0; // the selected entry's data
        int background = 0;
        std::string chargeLimit;
        std::array<std::string, 4> victoryLevels;
        std::array<std::string, 2> smokeLimits;
        std::array<std::string, 2> illuminationLimits;
    };
    void ReadBoxes(const Boxes& b);

    // The dialog's refusal of a Turns text that no scenario file may hold (a last turn
    // below 1 or above the readers' limit; an empty text reads as 0), or "" when it is fine.
    static std::string TurnsRefusal(const std::string& turns);
};
