#pragma once
// A text drawn on the map at a position in hex units, with the index of its font, its
// alignment (0 left, 1 centre, 2 right) and colour (0 black, 1 blue, 2 green).

#include <cstdint>
#include <istream>

#include "common/String.h"

struct MapLabel {
    double x = -1.0;
    double y = -1.0;
    std::int32_t font = 0;
    std::int32_t alignment = 0;
    std::int32_t colour = 0;
    String text;

    // One record: x, y, font, alignment, colour, one separator character, then the rest
    // of the line as the text. Returns the stream so that the caller can test its failure.
    std::istream& Read(std::istream& in);
};

// True when two labels stand at the same place (within 0.00001 hex in x and y).
bool LabelPositionsMatch(const MapLabel& a, const MapLabel& b);
