#pragma once
// The map view the frames create: the last layer of the chain, over the battle. It adds
// the Shade menu's shading, the line-of-sight blocked marker and the movement trails, the
// computer opponent's waypoint arrows (the scenario editor shows them), and the snapshot
// of the visible picture.

#include <string>

#include "display/AnimationView.h"
#include "display/MapShading.h"

class PhaseControl;

class MapView : public AnimationView {
public:
    explicit MapView(PhaseControl& battle);

    void PaintRect(const Rect& mapRect, bool renderTerrain) override;
    void ResetView() override;
    void MoveHotSpot(int x, int y) override;

    // Shading; each redraws as the Shade menu expects.
    void SetShadeMode(std::int32_t mode);
    void SetRangeSource(const PlacedUnit& unit, int x, int y);
    void SetReachableHexes(const HexList& hexes);
    const MapShading& Shading() const { return shading; }
    bool HexPassesShade(int x, int y) const { return shading.HexPassesShade(x, y, hotSpot); }

    void ShowWaypoints(bool on);
    bool WaypointsShown() const { return showWaypoints; }

    // Writes what the client area shows of the composite buffer as a 24-bit bitmap file,
    // replacing the file only when the whole picture was written; false when it was not.
    bool SaveSnapshot(const std::string& path);

protected:
    void DrawLosBlockedMarker();
    void DrawMoveMarkers();
    void DrawShading(const Rect& mapRect);
    void DrawWaypoints();
    bool WaypointShown(const AiWaypoint& w) const;
    void DrawMarker(int cell2D, int cell3D, int x, int y);

    PhaseControl& phases;
    MapShading shading;
    Pen sidePens[2] = {{PenStyle::Solid, 2, Rgb(0, 0, 255)}, {PenStyle::Solid, 2, Rgb(255, 0, 0)}};
    Font waypointFont{"MS Sans Serif", 14, Font::kBold};
    bool showWaypoints = false;
};
