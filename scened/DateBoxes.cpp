/*
 * Converts between a game date and the selected positions of five drop lists, and builds the texts
 * those lists show. For and Date both count years from the current settings' firstYear, as
 * YearEntries does, so positions taken before those settings change no longer match the list. A
 * round trip keeps the minute only to its five-minute step.
 */
#include "scened/DateBoxes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"

namespace {

// An empty list gives 0: the upper bound is held at 0 or more, because std::clamp needs bounds in
// order.
int Clamped(std::int64_t index, int count) {
    return static_cast<int>(std::clamp<std::int64_t>(index, 0, std::max(count - 1, 0)));
}

std::string Number(const char* format, int v) {
    char text[16];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

} // namespace

DateBoxes DateBoxes::For(const GameDate& date) {
    const ProgramSettings& p = ProgramSettings::Current();
    DateBoxes b;
    // Widening before the subtraction keeps an extreme year from overflowing 32 bits.
    b.year = Clamped(std::int64_t{date.year} - p.firstYear, p.lastYear - p.firstYear + 1);
    b.month = Clamped(std::int64_t{date.month} - 1, 12);
    b.day = Clamped(std::int64_t{date.day} - 1, 31);
    b.hour = Clamped(date.hour, 24);
    // The division picks the step at or below the minute: 58 / 5 is 11, the entry "55".
    b.minute = Clamped(date.minute / 5, 12);
    return b;
}

GameDate DateBoxes::Date() const {
    GameDate date;
    date.SetClampedToTitle(ProgramSettings::Current().firstYear + year, month + 1, day + 1, hour,
                           minute * 5);
    return date;
}

std::vector<std::string> DateBoxes::YearEntries() {
    const ProgramSettings& p = ProgramSettings::Current();
    std::vector<std::string> e;
    for (std::int32_t y = p.firstYear; y <= p.lastYear; ++y)
        e.push_back(Number("%d", y));
    return e;
}

std::vector<std::string> DateBoxes::MonthEntries() {
    std::vector<std::string> e;
    for (int m = 1; m <= 12; ++m)
        e.emplace_back(MonthName(m));
    return e;
}

std::vector<std::string> DateBoxes::DayEntries() {
    std::vector<std::string> e;
    for (int d = 1; d <= 31; ++d)
        e.push_back(Number("%d", d));
    return e;
}

std::vector<std::string> DateBoxes::HourEntries() {
    std::vector<std::string> e;
    for (int h = 0; h < 24; ++h)
        e.push_back(Number("%02d", h));
    return e;
}

std::vector<std::string> DateBoxes::MinuteEntries() {
    std::vector<std::string> e;
    for (int m = 0; m < 60; m += 5)
        e.push_back(Number("%02d", m));
    return e;
}
