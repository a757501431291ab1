/*
 * Holds the game clock as five integers that reading and construction accept unchecked. Advance
 * brings them into range, working from minutes up to years in 64 bits and narrowing at the end.
 * Comparisons go field by field, so they follow real time only when the fields are in range. The
 * default and first years come from the current program settings.
 */
#include "common/GameDate.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <tuple>

#include "common/GameTables.h"
#include "common/ProgramSettings.h"

namespace {
// Floor division and its remainder, for carries from negative values.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Division rounds toward zero, so a negative inexact quotient needs one less: -10 / 60 gives
    // 0, corrected to -1, and FloorMod then yields 50.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
    return a - FloorDiv(a, b) * b;
}
} // namespace

String FormatClock(std::int32_t hour, std::int32_t minute) {
    char text[32];
    // Two digits is a minimum width, so unusual values print whole; even two 11-character integers
    // fit the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(hour), static_cast<int>(minute));
    return String(text);
}

GameDate::GameDate() : year(ProgramSettings::Current().defaultYear) {}

GameDate::GameDate(std::int32_t year_, std::int32_t month_, std::int32_t day_, std::int32_t hour_,
                   std::int32_t minute_)
    : year(year_), month(month_), day(day_), hour(hour_), minute(minute_) {}

std::int32_t GameDate::MonthLength(std::int32_t month) {
    static const std::int32_t lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 ? lengths[month - 1] : 31;
}

bool GameDate::Read(std::istream& in) {
    GameDate d;
    if ((in >> d.year >> d.month >> d.day >> d.hour >> d.minute).fail())
        return false;
    *this = d;
    return true;
}

bool GameDate::Write(std::ostream& out) const {
    out << year << ' ' << month << ' ' << day << ' ' << hour << ' ' << minute;
    return out.good();
}

void GameDate::SetClampedToTitle(std::int32_t year_, std::int32_t month_, std::int32_t day_,
                                 std::int32_t hour_, std::int32_t minute_) {
    // Only the year is limited; the other fields are stored as given.
    year = std::max(year_, ProgramSettings::Current().firstYear);
    month = month_;
    day = day_;
    hour = hour_;
    minute = minute_;
}

void GameDate::Advance(std::int32_t minutes) {
    // 64-bit sums: a date read from a file may hold any values.
    std::int64_t m = static_cast<std::int64_t>(minute) + minutes;
    // Going back 20 minutes from 00:10 gives m = -10: the hour drops to -1, the minute becomes 50,
    // and the next carry makes that 23:50 of the day before.
    std::int64_t h = static_cast<std::int64_t>(hour) + FloorDiv(m, 60);
    minute = static_cast<std::int32_t>(FloorMod(m, 60));
    std::int64_t d = static_cast<std::int64_t>(day) + FloorDiv(h, 24);
    hour = static_cast<std::int32_t>(FloorMod(h, 24));
    // Months count from 0 for the division, so December (11) stays in its own year.
    std::int64_t mo = static_cast<std::int64_t>(month) - 1;
    std::int64_t y = static_cast<std::int64_t>(year) + FloorDiv(mo, 12);
    mo = FloorMod(mo, 12) + 1;
    // Whole years first, so a long advance costs few steps.
    if (d < 1) {
        // Any twelve months in a row hold 365 days, so years can be traded for days without
        // touching the month. For day 0 of March, one year goes back and d becomes 365; the loop
        // below then walks on to 28 February of the starting year.
        const std::int64_t years = -d / 365 + 1;
        y -= years;
        d += 365 * years;
    }
    if (d > 365) {
        // Subtracting 1 keeps day 365 within the year, while day 366 becomes day 1 of the next.
        y += (d - 1) / 365;
        d = (d - 1) % 365 + 1;
    }
    // With d at most 365 this takes at most eleven steps.
    while (d > MonthLength(static_cast<std::int32_t>(mo))) {
        d -= MonthLength(static_cast<std::int32_t>(mo));
        if (++mo > 12) {
            mo = 1;
            ++y;
        }
    }
    day = static_cast<std::int32_t>(d);
    month = static_cast<std::int32_t>(mo);
    year = static_cast<std::int32_t>(y);
}

bool GameDate::Equals(const GameDate& other) const {
    return *this == other;
}

bool GameDate::NotAfter(const GameDate& a, const GameDate& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute) <=
           std::tie(b.year, b.month, b.day, b.hour, b.minute);
}

bool GameDate::Before(const GameDate& a, const GameDate& b) {
    return NotAfter(a, b) && !a.Equals(b);
}

String GameDate::Text() const {
    std::ostringstream out;
    out << FormatClock(hour, minute) << ' ' << day << ' ' << MonthName(month) << ' ' << year;
    return String::StringFromStream(out);
}
