#pragma once
// The five drop lists in which the editor's dialogs show a date: the year among the title's
// years, the month among the twelve month names, the day 1-31, the hour "00"-"23" and the
// minute "00"-"55" in steps of 5. A date is shown at the entries nearest to it (no list is
// left without a selection) and read back from the selected entries; a day the month does
// not have (31 April) is taken as it stands.

#include <string>
#include <vector>

#include "common/GameDate.h"

struct DateBoxes {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;

    // The entries selected for a date.
    static DateBoxes For(const GameDate& date);
    // The date of the selected entries (the year raised to the title's first year).
    GameDate Date() const;

    static std::vector<std::string> YearEntries();
    static std::vector<std::string> MonthEntries();
    static std::vector<std::string> DayEntries();
    static std::vector<std::string> HourEntries();
    static std::vector<std::string> MinuteEntries();
};
