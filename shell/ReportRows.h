#pragma once
// The rows of the location and objective lists, built from the battle without any window.
// Each row keeps the hex that choosing it centres the map on.

#include <string>
#include <vector>

#include "common/HexPos.h"

class ScenarioState;

namespace ReportRows {

struct HexRow {
    std::string text;
    HexPos hex; // (-1, -1): the row moves nothing
};

// The map's labels but those of font 0, in list order: "text (x, y)", the position cut to
// whole hexes. A label whose position lies off the map is listed and moves nothing; one
// beyond the range of whole numbers reads "?" for that coordinate.
std::vector<HexRow> Locations(const ScenarioState& battle);
// Every objective hex, column by column: owner's nation, one or two tabs so the positions
// line up, "(x, y) \tvalue = v" with x and y in 4 places and v in 3.
std::vector<HexRow> Objectives(const ScenarioState& battle);

} // namespace ReportRows
