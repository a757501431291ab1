#include <algorithm>
#include <utility>

#include "common/ScenarioState.h"

namespace {

// Moves every element of one grid from (x - dx, y - dy) to (x, y); destinations whose source
// lies off the grid take `empty`. Columns are visited so that each source column is read
// before it is written (from the far side of the shift back towards its near side), and
// each column moves as one range of its rows (the grid is stored column by column).
template <class T, class Empty>
void ShiftGrid(HexGrid<T>& grid, std::int32_t dx, std::int32_t dy, const Empty& empty) {
    const std::int32_t w = grid.Width();
    const std::int32_t h = grid.Height();
    if (w <= 0 || h <= 0)
        return;
    // The destination rows that have a source row, and where that source begins.
    const std::int32_t first = std::max(dy, 0);
    const std::int32_t last = std::min(h, h + dy); // one past
    const std::int32_t from = first - dy;
    const auto column = [&](std::int32_t x) { return &grid[static_cast<std::size_t>(x) * h]; };
    for (std::int32_t i = 0; i < w; ++i) {
        const std::int32_t x = dx >= 0 ? w - 1 - i : i;
        const std::int32_t sx = x - dx;
        T* dst = column(x);
        if (sx < 0 || sx >= w || first >= last) {
            for (std::int32_t y = 0; y < h; ++y)
                empty(dst[y]);
            continue;
        }
        T* src = column(sx);
        if (dy > 0 && sx == x)
            std::move_backward(src + from, src + from + (last - first), dst + last);
        else
            std::move(src + from, src + from + (last - first), dst + first);
        for (std::int32_t y = 0; y < first; ++y)
            empty(dst[y]);
        for (std::int32_t y = last; y < h; ++y)
            empty(dst[y]);
    }
}

} // namespace

void ScenarioState::ShiftMap(std::int32_t dx, std::int32_t dy) {
    const std::int32_t w = Width();
    const std::int32_t h = Height();
    // A shift by the map's size already empties it: larger values change nothing more and
    // would overflow the arithmetic below.
    dx = std::clamp(dx, -w, w);
    dy = std::clamp(dy, -h, h);
    if (dx != 0 || dy != 0) {
        // A moved-from stack is empty; it is written again before anything reads it.
        ShiftGrid(stacks.Cells(), dx, dy, [](UnitStack& s) { s.Clear(); });
        ShiftGrid(objectives, dx, dy, [](ObjectiveCell& c) { c.Clear(); });
        ShiftGrid(features, dx, dy, [](std::uint32_t& f) { f = 0; });
        ShiftGrid(fortificationOwner, dx, dy, [](std::int32_t& o) { o = -1; });
        ShiftGrid(fortificationFacing, dx, dy,
                  [](HexsideSet& d) { d = HexsideSet(HexsideSet::NoDirection); });
    }
    for (ReinforcementEntry& entry : reinforcements) {
        HexPos& hex = entry.group.entry;
        hex.x = std::clamp(hex.x + dx, 0, std::max(w - 1, 0));
        hex.y = std::clamp(hex.y + dy, 0, std::max(h - 1, 0));
    }
    for (WaypointList::Node* node = waypoints.Head(); node;) {
        WaypointList::Node* next = node->next;
        AiWaypoint& wp = node->value;
        wp.hex.x += dx;
        wp.hex.y += dy;
        if (!OnMap(wp.hex))
            waypoints.Remove(node);
        node = next;
    }
}
