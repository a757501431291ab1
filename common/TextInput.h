#pragma once
// Small readers shared by the data-file formats: names are whole lines (or the rest of a
// line after the record's numbers), compared exactly. A carriage return left at the end of
// a line by a file saved on another system is not part of the name.

#include <cstdint>
#include <istream>
#include <string>

#include "common/String.h"

// Reads the rest of the line as a name; carriage returns at its end are dropped.
std::istream& ReadNameLine(std::istream& in, String& name);

// Drops one character (the separator after a record's last number), then reads the rest of
// the line as a name. The separator may be the newline, putting the name on the next line.
std::istream& ReadNameTail(std::istream& in, String& name);

// Skips blank characters (only ' ', not tabs or newlines).
void SkipBlanks(std::istream& in);

// The 1-based number of the line that the stream's position lies in, for a reader's report
// of where it stopped: the stream is read again from its start up to there (its error
// state is cleared first, its position kept). 0 when the stream cannot seek.
std::int64_t LineAtPosition(std::istream& in);

// The decimal integer at the start of the text, as the C library reads one: white space, a
// sign, then the digits up to the first other character; 0 when no number stands there.
// Reading stops once the magnitude passes `limit` (at most 10^17), so a long run of digits
// gives a value beyond +-limit rather than an overflow.
std::int64_t LeadingInteger(const std::string& text, std::int64_t limit);
