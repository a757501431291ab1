#pragma once
// The map view the frames create: the last layer of the chain, over the battle. It adds
// the Shade menu's shading, the line-of-sight blocked marker and the movement trails, the
// computer opponent's waypoint arrows (the scenario editor shows them), and the snapshot
// of the visible picture.

#include <string>
#include <unordered_map>
#include <vector>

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
    // The arrows of an owner's first waypoint start at the centre of its units, the others
    // at the owner's earlier waypoint. Both are found once and kept for the next paints:
    // whoever changes the units, the scheduled groups or the waypoints calls this (a reset
    // and switching the waypoints also forget them).
    void DropWaypointCentres() {
        waypointCentres.clear();
        waypointArrows.clear();
        waypointArrowsFound = false;
    }

    // Writes what the client area shows of the composite buffer as a 24-bit bitmap file,
    // replacing the file only when the whole picture was written; false when it was not.
    bool SaveSnapshot(const std::string& path);

protected:
    void DrawLosBlockedMarker();
    void DrawMoveMarkers();
    void DrawShading(const Rect& mapRect);
    // The arrows and numbers of the waypoints that reach into the painted rectangle.
    void DrawWaypoints(const Rect& mapRect);
    bool WaypointShown(const AiWaypoint& w) const;
    void DrawMarker(int cell2D, int cell3D, int x, int y);
    // The centre of the owner's units, (-1, -1) when it has none; remembered per owner.
    HexPos WaypointCentre(const OobNode* owner);
    // A waypoint as drawn: its owner, number and hex, and the hex its arrow starts from
    // ((-1, -1): no arrow).
    struct WaypointArrow {
        AiWaypoint waypoint;
        HexPos from;
    };
    // The waypoints in list order with their arrows' starts, found when none are kept.
    const std::vector<WaypointArrow>& WaypointArrows();

    PhaseControl& phases;
    MapShading shading;
    Pen sidePens[2] = {{PenStyle::Solid, 2, Rgb(0, 0, 255)}, {PenStyle::Solid, 2, Rgb(255, 0, 0)}};
    Font waypointFont{"MS Sans Serif", 14, Font::kBold};
    bool showWaypoints = false;
    std::unordered_map<const OobNode*, HexPos> waypointCentres;
    std::vector<WaypointArrow> waypointArrows;
    bool waypointArrowsFound = false;
};
