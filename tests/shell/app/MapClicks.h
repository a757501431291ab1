#pragma once
// Where a player clicks on the game's map: the screen point of a hex the map shows, and the
// moves a side's stacks could make into an empty neighbouring hex that the map shows too.
// The window tests and the drivers of the game's processes find their clicks with these.

#include <wx/gdicmn.h>

#include <optional>
#include <utility>
#include <vector>

#include "ai/AiControl.h"
#include "common/HexsideSet.h"
#include "platform/wx/WxWindowHost.h"
#include "shell/game/GameMapView.h"
#include "shell/game/MainFrame.h"

namespace map_clicks {

// The screen point of a hex's centre, when the map shows it clear of the edges.
inline std::optional<wxPoint> HexOnScreen(MainFrame& frame, HexPos h) {
    const GameMapView& map = frame.Map();
    const wxPoint p(map.HexCentreX(h.x, h.y) - map.ScrollOffsetX(),
                    map.HexCentreY(h.x, h.y) - map.ScrollOffsetY());
    wxWindow* area = frame.MapWindow()->DrawingArea();
    const wxSize size = area->GetClientSize();
    if (p.x < 24 || p.y < 24 || p.x > size.x - 24 || p.y > size.y - 24)
        return std::nullopt;
    return area->ClientToScreen(p);
}

// Whether some combat unit of the hex may move at all (neither fixed in place nor immobile).
inline bool HasMobileUnit(const AiControl& b, std::int32_t x, std::int32_t y) {
    for (const PlacedUnit& u : b.StackAt(x, y))
        if (u.IsCombatUnit() && !u.HasStatus(UnitStatus::kFixed) &&
            !u.HasStatus(UnitStatus::kImmobile))
            return true;
    return false;
}

// Pairs of a hex holding the side's combat units, some of them mobile, and an empty
// neighbour, both on the screen.
inline std::vector<std::pair<HexPos, HexPos>> MoveTries(MainFrame& frame, std::int32_t side) {
    const AiControl& b = frame.Battle();
    std::vector<std::pair<HexPos, HexPos>> tries;
    for (std::int32_t y = 0; y < b.map.Height(); ++y)
        for (std::int32_t x = 0; x < b.map.Width(); ++x) {
            if (!b.HexHasCombatUnits(x, y) || b.HexOwnerSide(x, y) != side ||
                !HasMobileUnit(b, x, y) || !HexOnScreen(frame, HexPos(x, y)))
                continue;
            for (std::int32_t d = HexsideSet::N; d <= HexsideSet::NW; d <<= 1) {
                std::int32_t nx = 0, ny = 0;
                if (b.map.Neighbour(d, x, y, nx, ny) && b.StackAt(nx, ny).Count() == 0 &&
                    HexOnScreen(frame, HexPos(nx, ny)))
                    tries.emplace_back(HexPos(x, y), HexPos(nx, ny));
            }
        }
    return tries;
}

} // namespace map_clicks
