#pragma once
// What the editor's dialogs make of the texts typed into them: numbers read as the C
// library's atoi reads them but held at the ends of the 32-bit range, "%d" reads that leave
// the value unchanged when nothing parses (and "%d %d" reads of two numbers), and one-line texts
// (titles, the author, file names) whose line ends become blanks.

#include <cstdint>
#include <string>

struct EditText {
    // Leading blanks, a sign and digits; 0 when there are none; saturated.
    static std::int32_t ToInt(const std::string& text);
    // As ToInt, but false (and `value` untouched) when no digit follows.
    static bool ScanInt(const std::string& text, std::int32_t& value);
    // Two numbers as "%d %d" reads them (blanks between them optional): true only when both
    // are there. Each number read is stored, so a text of one number sets only `first`.
    static bool ScanIntPair(const std::string& text, std::int32_t& first, std::int32_t& second);
    // CR and LF become blanks.
    static std::string OneLine(std::string text);
    // At most `limit` characters.
    static std::string Cut(const std::string& text, std::size_t limit);
};
