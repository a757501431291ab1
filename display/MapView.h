#pragma once
// The map view the frames create: the last layer of the chain, over the battle. It adds
// the Shade menu's shading, the line-of-sight blocked marker and the movement trails, the
// computer opponent's waypoint arrows (the scenario editor shows them), and the snapshot
// of the visible picture.

#include <cstdint>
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
    // The arrows and numbers of the waypoints that reach into the painted rectangle, in list
    // order (all arrows first, then all numbers).
    void DrawWaypoints(const Rect& mapRect);
    bool WaypointShown(const AiWaypoint& w) const;
    void DrawMarker(int cell2D, int cell3D, int x, int y);
    // The centre of the owner's units, (-1, -1) when it has none; remembered per owner.
    HexPos WaypointCentre(const OobNode* owner);
    // A waypoint as drawn: its owner, number and hex, the hex its arrow starts from
    // ((-1, -1): no arrow), and in the map's pixels (of the view mode the arrows were found
    // in) its arrow's ends and size and the box of its number.
    struct WaypointArrow {
        AiWaypoint waypoint;
        HexPos from;
        Point start, end;
        int size = 0;
        bool hasArrow = false; // an owner and a start on the map
        Rect numberBox;
    };
    // The waypoints in list order with their arrows, found when none are kept (or the view
    // mode changed), with the index of the cells they reach.
    const std::vector<WaypointArrow>& WaypointArrows();
    // Which waypoints' arrows and numbers may reach each square cell of a grid over the map's
    // pixels, so that a repaint looks at only the waypoints near what it paints: an arrow is
    // listed in every cell its box (grown by its size and the pen) meets, a number in every
    // cell its box meets. The cells of a rectangle outside the grid are its edge cells.
    struct WaypointCells {
        static constexpr int kCell = 256;
        Point origin;
        int columns = 0, rows = 0;
        std::vector<std::vector<std::uint32_t>> arrows, numbers;
        void Build(const std::vector<WaypointArrow>& waypoints);
        // The waypoints of the cells that `r` meets, in list order, each once.
        void Near(const Rect& r, bool numbersWanted, std::vector<std::uint32_t>& out) const;
        void CellRange(const Rect& r, int& x0, int& y0, int& x1, int& y1) const;
    };

    PhaseControl& phases;
    MapShading shading;
    Pen sidePens[2] = {{PenStyle::Solid, 2, Rgb(0, 0, 255)}, {PenStyle::Solid, 2, Rgb(255, 0, 0)}};
    Font waypointFont{"MS Sans Serif", 14, Font::kBold};
    bool showWaypoints = false;
    std::unordered_map<const OobNode*, HexPos> waypointCentres;
    std::vector<WaypointArrow> waypointArrows;
    bool waypointArrowsFound = false;
    ViewMode waypointArrowsMode = ViewMode::Normal2D;
    WaypointCells waypointCells;
    std::vector<std::uint32_t> nearWaypoints; // room for a repaint's waypoints
};
