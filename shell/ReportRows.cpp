/*
 * Builds the two lists by scanning the battle's labels and its objective grid, pairing each line
 * of text with a hex. Label positions are floating-point and need checking before they become map
 * indexes, while objective positions come from the scan itself and are on the map by construction.
 */
#include "shell/ReportRows.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "common/GameTables.h"
#include "common/ScenarioState.h"

namespace ReportRows {

namespace {

// The whole part of a coordinate, when it has one that fits an int.
bool WholePart(double v, int& out) {
    if (!std::isfinite(v))
        return false;
    const double t = std::trunc(v);
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. Truncation goes towards zero, so 12.9 gives 12 and -0.5 gives 0.
    if (t < static_cast<double>(std::numeric_limits<int>::min()) ||
        t > static_cast<double>(std::numeric_limits<int>::max()))
        return false;
    out = static_cast<int>(t);
    return true;
}

} // namespace

std::vector<HexRow> Locations(const ScenarioState& battle) {
    std::vector<HexRow> rows;
    for (const MapLabel& label : battle.map.Labels()) {
        if (label.font == 0)
            continue;
        int x = 0, y = 0;
        const bool hasX = WholePart(label.x, x);
        const bool hasY = WholePart(label.y, y);
        HexRow row;
        row.text = label.text.str() + " (" + (hasX ? std::to_string(x) : "?") + ", " +
                   (hasY ? std::to_string(y) : "?") + ")";
        // Both parts must be known before OnMap is asked, since a failed one still holds its
        // initial 0.
        if (hasX && hasY && battle.OnMap(x, y))
            row.hex = {x, y};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<HexRow> Objectives(const ScenarioState& battle) {
    std::vector<HexRow> rows;
    for (int x = 0; x < battle.Width(); ++x) {
        for (int y = 0; y < battle.Height(); ++y) {
            const ObjectiveCell& cell = battle.objectives.At(x, y);
            if (cell.kind == ObjectiveKind::kNone)
                continue;
            const char* nation = NationName(cell.owner);
            char place[64];
            std::snprintf(place, sizeof place, "(%4d, %4d) \tvalue = %3d", x, y, cell.value);
            std::string text = nation;
            // The length is counted in bytes: a name of 8 gets two tabs, one of 9 a single tab.
            text += std::strlen(nation) < 9 ? "\t\t" : "\t";
            text += place;
            rows.push_back({std::move(text), {x, y}});
        }
    }
    return rows;
}

} // namespace ReportRows
