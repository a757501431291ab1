#pragma once
// The first map layer of the map view: the map shown, the view mode, and every
// geometric question of the layers above: hex metrics per view mode, hex centres (raised by
// elevation in 3D), the hex under a pixel, the hexes a pixel rectangle touches, outlines,
// contour polylines and hexside anchor points.
//
// Hexes have flat top and bottom edges; even columns lie half a hex lower than odd ones.
// Map pixels start at the top-left corner of the whole map picture; client pixels are map
// pixels minus the scroll offset.

#include <array>
#include <vector>

#include "common/HexMap.h"
#include "common/HexPos.h"
#include "display/DirectDrawWindow.h"
#include "display/ViewMode.h"

class HexGeometryView : public DirectDrawWindow {
public:
    // The corners of a contour line, with one draw flag per segment (segment k joins
    // point k to point k + 1).
    struct Contour {
        std::vector<Point> points;
        std::vector<bool> draw;
    };

    explicit HexGeometryView(const HexMap& map);

    const HexMap& Map() const { return *hexMap; }
    ViewMode GetViewMode() const { return viewMode; }

    int HexHeight() const;
    int HalfHexHeight() const;
    int ColumnPitch() const;
    int HalfColumnPitch() const;
    int HexEdgeHalf() const;
    int ElevationLift() const;
    int TopMargin() const;
    int SideStepX() const;
    int SideStepY() const;

    int HexCentreX(int x, int y) const;
    int HexCentreY(int x, int y) const;
    // Fractional hex coordinates (hex (x, y) covers [x, x + 1) x [y, y + 1)) to map pixels.
    int PointX(double fx) const;
    int PointY(double fx, double fy) const;
    int MapPixelWidth() const;
    int MapPixelHeight() const;

    // The hex drawn at a map pixel: the frontmost hex whose block (its top face and, in 3D,
    // its side walls) covers the pixel. A pixel that no hex covers, as off the map, gives
    // the hex of the row estimate: the nearest border hex off the map.
    HexPos PixelToHex(int px, int py) const;
    // The hexes that art drawn in the pixel rectangle may touch, with a margin.
    void PixelRectToHexRange(int px, int py, int w, int h, int& firstX, int& firstY, int& columns,
                             int& rows) const;

    std::vector<Point> HexOutline(int x, int y) const;
    std::vector<Point> InsetOutline(int x, int y) const;
    std::vector<Point> BlockOutline(int x, int y) const;
    Contour ContourPolyline(int x, int y) const;
    // The same into c, whose room is kept (a redraw works out every hex's contour).
    void ContourPolyline(int x, int y, Contour& c) const;
    // The bottom edge from bottom-left to bottom-right with its draw flag; true when the
    // edge belongs to this hex.
    bool BottomEdge(int x, int y, Point& from, Point& to, bool& draw) const;
    // 3D modes: one point per hexside, N, NE, SE, S, SW, NW.
    std::array<Point, 6> HexsideAnchors(int x, int y) const;

    int ScrollOffsetX() const { return hPos * ColumnPitch(); }
    int ScrollOffsetY() const { return vPos * HexHeight(); }
    Point ContentOffset() const override { return {ScrollOffsetX(), ScrollOffsetY()}; }

protected:
    int Level(int x, int y) const { return hexMap->ElevationLevelAt(x, y); }
    bool NeighbourLevel(int x, int y, int direction, int& level) const;

    const HexMap* hexMap;
    ViewMode viewMode = ViewMode::Normal2D;

private:
    // The column by rectangles of the column pitch and the row by the hex centres of that
    // column, a raised hex claiming the part of its top face over the hexes above it. The
    // pixel-rectangle ranges are built on it, with margins for art beyond a hex's box.
    HexPos RowEstimate(int px, int py) const;
    bool FrontHexAt(int px, int py, HexPos& hex) const;
    bool BlockContains(int x, int y, int px, int py) const;
    std::array<Point, 9> BlockCorners(int x, int y) const;
};
