#pragma once
// Who plays each side, as the two lines that end a battle file: side 0 then side 1, each
// with the side's control value (0 manual, 1 automatic) and its fog-of-war flag (0 or 1),
// separated by one blank and ended by a line feed.

#include <cstdint>
#include <istream>
#include <ostream>

struct AiSideControl {
    std::int32_t control = 0; // 0 manual, otherwise the computer plays the side
    std::uint8_t fog = 0;     // 1: the side plays hidden by fog of war

    friend bool operator==(const AiSideControl&, const AiSideControl&) = default;
};

namespace AiControlLines {
// True when the stream is still good.
bool Write(std::ostream& out, const AiSideControl sides[2]);
// Reads both lines; any non-zero fog value counts as fog. False when a line is missing or
// not numbers; a side is changed only when its line was read whole.
bool Read(std::istream& in, AiSideControl sides[2]);
} // namespace AiControlLines
