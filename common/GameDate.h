#pragma once
// The game clock: year, month (1..12), day, hour and minute. Months have fixed lengths
// (no leap years). A new date is 1 January, 00:00 of the program's default year.

#include <cstdint>
#include <istream>
#include <ostream>

#include "common/String.h"

// The hour and the minute in two digits each, zero-filled: "07:05".
String FormatClock(std::int32_t hour, std::int32_t minute);

struct GameDate {
    std::int32_t year;
    std::int32_t month = 1;
    std::int32_t day = 1;
    std::int32_t hour = 0;
    std::int32_t minute = 0;

    // The program's default year, 1 January, 00:00.
    GameDate();
    GameDate(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
             std::int32_t minute);

    // The days of a month (1..12); 31 for a month outside that range.
    static std::int32_t MonthLength(std::int32_t month);

    void Reset() { *this = GameDate(); }
    // Sets the five fields from a dialog's boxes; a year below the title's first year is
    // raised to it.
    void SetClampedToTitle(std::int32_t year, std::int32_t month, std::int32_t day,
                           std::int32_t hour, std::int32_t minute);
    // The five integers year, month, day, hour and minute; changes only when all are read.
    bool Read(std::istream& in);
    bool Write(std::ostream& out) const;

    // Moves the clock on by some minutes, carrying fully into hours, days, months and
    // years, so the result is always a valid time of day and date.
    void Advance(std::int32_t minutes);

    bool Equals(const GameDate& other) const;
    bool Differs(const GameDate& other) const { return !Equals(other); }
    // a <= b, comparing year, month, day, hour and minute in that order.
    static bool NotAfter(const GameDate& a, const GameDate& b);
    // a < b.
    static bool Before(const GameDate& a, const GameDate& b);

    // "07:05 3 June 1944".
    String Text() const;

    friend bool operator==(const GameDate&, const GameDate&) = default;
};
